#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "CommandChooser.h"
#include "GridView.h"
#include "StringGridModel.h"
#include "WindowFixture.h"

// The command chooser over the program table: where it appears, what it writes, when the table
// grows, and that it keeps working during a run.
class CommandChooserTest : public QObject {
    Q_OBJECT

private slots:
    void ClickShowsTheChooserOverTheCommandCell();
    void CommandForTheLastRowAddsANumberedRow();
    void ChosenItemIsWritten_data();
    void ChosenItemIsWritten();
    void ClickInOtherColumnsLeavesTheChooser();
    void ScrolledTableTakesTheRowUnderTheChooser();
    void TypedTextShorterThanTwoCharactersWritesNothing();
    void KeyboardAloneEntersACommand();
    void ChangeDuringARunIsExecutedWhenReached();
    void RowNumbersStayBesideTheirRows();
    void WheelOverTheClosedChooserScrollsTheTable();
    void TypedMnemonicPicksItsExactItem_data();
    void TypedMnemonicPicksItsExactItem();
    void RowsAlreadyRunTakeEveryLaterEdit();
    void WindowShortCutsReachTheirActionsFromTheOpenList();
    void ShowsTheCellsCommandAfterChangesAndWritesWhatIsTyped();
    void UpAndDownMoveToAnotherRowAndChangeNothing();
    void EditingKeysActOnTheTableFromTheChooser();
};

namespace {

// The chooser and the program table of a window, worked as a user works them.
struct Chooser {
    const WindowFixture& f;
    GridView* table = f.Find<GridView>("SGrdComands");
    CommandChooser* box = f.Find<CommandChooser>("CBoxComands");
    QFrame* panel = f.Find<QFrame>("PnlComands");

    QRect CellRect(int gridCol, int gridRow) const {
        return table->visualRect(table->model()->index(gridRow - 1, gridCol - 1));
    }
    // A click through the window system, so an opened list takes the release as it would.
    void Click(int gridCol, int gridRow) const {
        const QPoint inView = CellRect(gridCol, gridRow).center();
        const QPoint inWindow = table->viewport()->mapTo(f.window.get(), inView);
        QTest::mouseClick(f.window->windowHandle(), Qt::LeftButton, {}, inWindow);
    }
    bool ListOpen() const { return box->view()->isVisible(); }
    // Picks an item from the open list with the keyboard.
    void Choose(const QString& item) const {
        QAbstractItemView* list = box->view();
        QVERIFY(list->isVisible());
        list->setCurrentIndex(list->model()->index(box->findText(item), 0));
        QTest::keyClick(list->window()->windowHandle(), Qt::Key_Return);
    }
    void CloseList() const {
        QTest::keyClick(box->view()->window()->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!ListOpen());
    }
    QString Cell(int gridRow) const {
        return QString::fromStdString(f.machine().Comands.Cell(lof::kCommandCol, gridRow));
    }
    int Rows() const { return f.machine().Comands.RowCount(); }
};

// What the screen shows of a widget now, as painted so far (offscreen: the window's store).
QImage OnScreen(const WindowFixture& f, QWidget* widget) {
    QTest::qWait(50);  // pending paints reach the store
    const QPoint at = widget->mapTo(f.window.get(), QPoint(0, 0));
    return f.window->screen()
        ->grabWindow(f.window->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// True when a repaint of the whole window changes nothing that the widget shows: nothing
// stale stands on the screen.
bool ShowsItsState(const WindowFixture& f, QWidget* widget) {
    const QImage before = OnScreen(f, widget);
    f.window->update();
    for (QWidget* child : f.window->findChildren<QWidget*>()) child->update();
    return OnScreen(f, widget) == before;
}

}  // namespace

void CommandChooserTest::ClickShowsTheChooserOverTheCommandCell() {
    WindowFixture f;
    Chooser c{f};
    f.machine().Comands.SetCell(lof::kCommandCol, 3, "JG");
    f.files().ProgramSaved = true;
    c.Click(1, 3);
    QVERIFY(c.box->isVisible());
    QVERIFY(c.ListOpen());
    QVERIFY(!f.files().ProgramSaved);
    // The cell's command, marked in the open list.
    QCOMPARE(c.box->currentText(), QStringLiteral("JG Усл. переход"));
    QCOMPARE(c.box->view()->currentIndex().row(), c.box->findText("JG Усл. переход"));
    // Exactly over the cell, as the view lays it out.
    const QRect cell = c.CellRect(1, 3);
    const QPoint cellInPanel = c.table->viewport()->mapTo(c.panel, cell.topLeft());
    QCOMPARE(c.box->geometry(), QRect(cellInPanel, QSize(71, 21)));
    QCOMPARE(cell.width() + GridView::kGridLine, 72);
    // With a 1-pixel panel bevel and a 2-pixel grid border this is the laid-out place.
    QCOMPARE(c.box->pos(), QPoint(54, 3 + 21 * 3));
    QVERIFY(f.boxes->boxes.empty());
}

void CommandChooserTest::CommandForTheLastRowAddsANumberedRow() {
    WindowFixture f;
    Chooser c{f};
    c.Click(1, 9);
    c.Choose(QStringLiteral("L Загр."));
    QCOMPARE(c.Cell(9), QStringLiteral("L "));
    QCOMPARE(c.Rows(), 11);
    f.Settle();
    QCOMPARE(c.table->model()->headerData(9, Qt::Vertical).toString(), QStringLiteral("10"));
    QCOMPARE(f.machine().Comands.Cell(lof::kNumberCol, 11), "11");  // shows at the next growth
    QVERIFY(!c.box->isVisible());
    QVERIFY(!f.files().ProgramSaved);
    // The edited cell stays current and the table has the keyboard again.
    QCOMPARE(c.table->currentIndex(), c.table->model()->index(8, 0));
    QVERIFY(c.table->hasFocus());

    c.Click(1, 9);  // the row that was the last: no further row
    c.Choose(QStringLiteral("A Добавить"));
    QCOMPARE(c.Cell(9), QStringLiteral("A "));
    QCOMPARE(c.Rows(), 11);
    c.Click(1, 10);  // the new last row grows the table again
    c.Choose(QStringLiteral("H Останова"));
    QCOMPARE(c.Rows(), 12);
    f.Settle();
    QCOMPARE(c.table->model()->headerData(10, Qt::Vertical).toString(), QStringLiteral("11"));
}

void CommandChooserTest::ChosenItemIsWritten_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("cell");
    // Row 4 is not the last row; on the last row (9) the blank item adds no row either.
    QTest::newRow("St") << 4 << "St Помест. в память" << QStringLiteral("St");
    QTest::newRow("JG") << 4 << "JG Усл. переход" << QStringLiteral("JG");
    QTest::newRow("JZ") << 4 << "JZ Усл. переход" << QStringLiteral("JZ");
    QTest::newRow("J") << 4 << "J Безусл. переход" << QStringLiteral("J ");
    QTest::newRow("S") << 4 << "S Отнять" << QStringLiteral("S ");
    QTest::newRow("W") << 4 << "W Записать" << QStringLiteral("W ");
    QTest::newRow("blank on the last row") << 9 << "  " << QStringLiteral("  ");
}

void CommandChooserTest::ChosenItemIsWritten() {
    QFETCH(int, row);
    QFETCH(QString, item);
    QFETCH(QString, cell);
    WindowFixture f;
    Chooser c{f};
    QCOMPARE(c.box->count(), 13);
    c.Click(1, row);
    c.Choose(item);
    QCOMPARE(c.Cell(row), cell);
    QCOMPARE(c.Rows(), 10);
    QVERIFY(!c.box->isVisible());
}

void CommandChooserTest::ClickInOtherColumnsLeavesTheChooser() {
    WindowFixture f;
    Chooser c{f};
    for (const int column : {2, 3}) {
        f.files().ProgramSaved = true;
        c.Click(column, 2);
        QVERIFY(!f.files().ProgramSaved);
        QVERIFY(!c.box->isVisible());
    }
    c.Click(1, 5);
    c.CloseList();
    const QPoint shownAt = c.box->pos();
    c.Click(3, 2);
    QVERIFY(c.box->isVisible());
    QCOMPARE(c.box->pos(), shownAt);
    // Its list opens again, and a choice goes to the row it covers.
    c.box->showPopup();
    c.Choose(QStringLiteral("R Считать"));
    QCOMPARE(c.Cell(5), QStringLiteral("R "));
    QVERIFY(c.Cell(2).isEmpty());
}

void CommandChooserTest::ScrolledTableTakesTheRowUnderTheChooser() {
    WindowFixture f;
    Chooser c{f};
    f.machine().Comands.SetRowCount(40);
    f.Settle();
    c.table->verticalScrollBar()->setValue(4);
    QCOMPARE(c.table->TopRow(), 5);
    c.Click(1, 7);
    QCOMPARE(c.box->y(), 3 + 21 * 3);
    QCOMPARE(c.box->y(), c.table->viewport()->mapTo(c.panel, c.CellRect(1, 7).topLeft()).y());
    c.Choose(QStringLiteral("M Умножить"));
    QCOMPARE(c.Cell(7), QStringLiteral("M "));

    c.Click(1, 7);
    c.table->verticalScrollBar()->setValue(6);  // two rows further; the chooser stays put
    QCOMPARE(c.box->y(), 3 + 21 * 3);
    c.Choose(QStringLiteral("D Делить"));
    QCOMPARE(c.Cell(9), QStringLiteral("D "));
    QCOMPARE(c.Cell(7), QStringLiteral("M "));
}

void CommandChooserTest::TypedTextShorterThanTwoCharactersWritesNothing() {
    WindowFixture f;
    Chooser c{f};
    f.machine().Comands.SetCell(lof::kCommandCol, 1, "W ");
    c.Click(1, 1);
    c.CloseList();
    QLineEdit* edit = c.box->lineEdit();
    QVERIFY(edit->hasFocus());  // typing goes to the chooser's edit field
    QWindow* window = f.window->windowHandle();
    edit->selectAll();
    QTest::keyClick(window, Qt::Key_Backspace);  // emptied: nothing written yet
    QCOMPARE(c.Cell(1), QStringLiteral("W "));
    QTest::keyClick(window, 'J');
    QCOMPARE(c.Cell(1), QStringLiteral("W "));
    QVERIFY(c.box->isVisible());
    QVERIFY(!f.files().ProgramSaved);
    QTest::keyClick(window, 'G');
    QCOMPARE(c.Cell(1), QStringLiteral("JG"));
    QVERIFY(!c.box->isVisible());
}

void CommandChooserTest::KeyboardAloneEntersACommand() {
    WindowFixture f;
    Chooser c{f};
    c.table->setFocus();
    c.table->setCurrentIndex(c.table->model()->index(1, 1));  // row 2, operand
    QTest::keyClick(f.window->windowHandle(), Qt::Key_Left);  // onto the command cell
    QVERIFY(c.box->isVisible());
    QVERIFY(c.ListOpen());
    QCOMPARE(c.box->y(), c.table->viewport()->mapTo(c.panel, c.CellRect(1, 2).topLeft()).y());
    QWindow* list = c.box->view()->window()->windowHandle();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(c.Cell(2), QStringLiteral("L "));
    QVERIFY(c.table->hasFocus());
    QWindow* window = f.window->windowHandle();
    QTest::keyClick(window, Qt::Key_Right);  // on to the operand, and type it
    QTest::keyClick(window, '=');
    QTest::keyClick(window, '7');
    QTest::keyClick(window, Qt::Key_Return);
    QCOMPARE(f.machine().Comands.Cell(lof::kOperandCol, 2), "=7");
}

void CommandChooserTest::ChangeDuringARunIsExecutedWhenReached() {
    WindowFixture f;
    Chooser c{f};
    f.WriteProgram({{"L ", "=5"}, {"W ", ""}, {"J ", "9"}});
    f.Press(Qt::Key_F9);
    QVERIFY(!f.machine().Comands.Typing());
    c.Click(1, 9);  // the last row, empty: the run would end there
    QVERIFY(c.box->isVisible());
    c.Choose(QStringLiteral("H Останова"));
    QCOMPARE(c.Cell(9), QStringLiteral("H "));
    QCOMPARE(c.Rows(), 11);
    f.FastTimer();
    QTRY_COMPARE(f.boxes->Texts(), QStringList{"Information: Конец программы"});
    QCOMPARE(f.Find<QLineEdit>("LEdtOut")->text(), QStringLiteral("5 "));
}

void CommandChooserTest::RowNumbersStayBesideTheirRows() {
    WindowFixture f;
    Chooser c{f};
    QHeaderView* numbers = c.table->verticalHeader();
    c.Click(1, 9);
    c.Choose(QStringLiteral("L Загр."));
    c.Click(1, 10);
    c.Choose(QStringLiteral("A Добавить"));
    f.Settle();
    const QRect row10 = c.CellRect(1, 10);
    QCOMPARE(numbers->logicalIndexAt(row10.center().y()), 9);
    QVERIFY(ShowsItsState(f, numbers));

    // Labels that change while the table is scrolled show beside their rows.
    f.machine().Comands.SetRowCount(40);
    f.Settle();
    c.table->verticalScrollBar()->setValue(3);
    QVERIFY(ShowsItsState(f, numbers));
    f.machine().Comands.SetCell(lof::kNumberCol, 8, "восемь");
    f.machine().Comands.SetCell(lof::kNumberCol, 41, "41");
    f.machine().Comands.SetRowCount(41);
    f.Settle();
    QVERIFY(ShowsItsState(f, numbers));

    // The register table's labels as it grows past its view and scrolls.
    GridView* registry = f.Find<GridView>("SGrdRegistry");
    f.WriteProgram({{"L ", "=3"}, {"St", "40"}});
    f.Press(Qt::Key_F8);
    f.Press(Qt::Key_F8);
    f.Settle();
    registry->scrollToBottom();
    QVERIFY(ShowsItsState(f, registry->verticalHeader()));
    QCOMPARE(registry->model()->headerData(40, Qt::Vertical).toString(), QStringLiteral("40"));
}

void CommandChooserTest::WheelOverTheClosedChooserScrollsTheTable() {
    WindowFixture f;
    Chooser c{f};
    f.machine().Comands.SetRowCount(40);
    f.machine().Comands.SetCell(lof::kCommandCol, 2, "St");
    for (int row = 3; row < 20; ++row) f.machine().Comands.SetCell(lof::kCommandCol, row, "W ");
    f.Settle();
    c.Click(1, 2);
    c.CloseList();
    QVERIFY(c.box->isVisible());
    const QPoint inBox = c.box->rect().center();
    QWheelEvent notch(inBox, c.box->mapToGlobal(inBox), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(c.box, &notch);
    QCOMPARE(c.Cell(2), QStringLiteral("St"));
    QVERIFY(c.table->verticalScrollBar()->value() > 0);
    // It shows the command of the row now under it, the one it would write.
    QVERIFY(c.box->TargetRow() > 2);
    QCOMPARE(c.box->currentText(), QStringLiteral("W Записать"));
}

void CommandChooserTest::TypedMnemonicPicksItsExactItem_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell");
    QTest::newRow("S") << "S" << QStringLiteral("S ");
    QTest::newRow("St") << "St" << QStringLiteral("St");
    QTest::newRow("J") << "J" << QStringLiteral("J ");
    QTest::newRow("JG") << "JG" << QStringLiteral("JG");
    QTest::newRow("JZ") << "JZ" << QStringLiteral("JZ");
    QTest::newRow("L") << "L" << QStringLiteral("L ");
    QTest::newRow("no mnemonic: first item that begins so") << "Sx" << QStringLiteral("S ");
}

void CommandChooserTest::TypedMnemonicPicksItsExactItem() {
    QFETCH(QString, typed);
    QFETCH(QString, cell);
    WindowFixture f;
    Chooser c{f};
    c.Click(1, 3);
    QVERIFY(c.ListOpen());
    QWindow* list = c.box->view()->window()->windowHandle();
    QTest::keyClicks(c.box->view(), typed);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(c.Cell(3), cell);
}

// A row the machine has run and keeps decoded takes an edit by typing, by the chooser, by Open
// and by New the next time it is reached.
void CommandChooserTest::RowsAlreadyRunTakeEveryLaterEdit() {
    WindowFixture f;
    Chooser c{f};
    f.WriteProgram({{"L ", "=1"}, {"W ", ""}, {"J ", "1"}});
    auto* output = f.Find<QLineEdit>("LEdtOut");
    const auto step = [&f](int times) {
        for (int i = 0; i < times; ++i) f.Press(Qt::Key_F8);
    };
    step(3);  // L, W, J: row 1 is next again
    QCOMPARE(output->text(), QStringLiteral("1 "));

    c.table->setFocus();
    c.table->setCurrentIndex(c.table->model()->index(0, 1));  // row 1, operand
    QWindow* window = f.window->windowHandle();
    QTest::keyClick(window, '=');
    QTest::keyClick(window, '2');
    QTest::keyClick(window, Qt::Key_Return);
    QCOMPARE(f.machine().Comands.Cell(lof::kOperandCol, 1), "=2");
    step(3);
    QCOMPARE(output->text(), QStringLiteral("1 2 "));

    c.Click(1, 1);
    c.Choose(QStringLiteral("A Добавить"));
    QCOMPARE(c.Cell(1), QStringLiteral("A "));
    step(3);
    QCOMPARE(output->text(), QStringLiteral("1 2 4 "));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nine.lof"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("0\r\n\r\nL  =9 \r\nW   \r\nJ  1 \r\n");
    file.close();
    f.dialogs->answers.push_back(path.toStdString());
    f.window->AcOpenExecute();
    step(2);
    QCOMPARE(output->text(), QStringLiteral("9 "));  // Open ended the run: a fresh one

    f.window->AcNewExecute();
    step(1);
    QCOMPARE(f.boxes->Texts(), QStringList{"Warning: Не указана команда"});
}

// The chooser left open over a row follows every change of the table and shows that row's
// command; typed and entered, a command is written exactly as typed.
void CommandChooserTest::ShowsTheCellsCommandAfterChangesAndWritesWhatIsTyped() {
    WindowFixture f;
    Chooser c{f};
    f.WriteProgram({{"R ", ""}, {"W ", ""}, {"JZ", "20"}});
    f.Settle();
    c.Click(1, 3);
    QCOMPARE(c.box->currentText(), QStringLiteral("JZ Усл. переход"));
    c.CloseList();
    f.Press(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Equal));  // a row inserted above row 3
    QVERIFY(c.box->isVisible());
    QCOMPARE(c.box->TargetRow(), 3);
    QCOMPARE(c.box->currentText(), QStringLiteral("  "));
    // Typing replaces what it shows; Enter takes the typed command, one letter and its blank.
    QWindow* window = f.window->windowHandle();
    QTest::keyClick(window, 'S');
    QTest::keyClick(window, Qt::Key_Return);
    QCOMPARE(c.Cell(3), QStringLiteral("S "));
    QCOMPARE(c.Cell(4), QStringLiteral("JZ"));
    QVERIFY(!c.box->isVisible());

    c.Click(1, 4);
    c.CloseList();
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_Z));  // the typed command undone
    QCOMPARE(c.Cell(3), QString());
    QCOMPARE(c.box->currentText(), QStringLiteral("JZ Усл. переход"));
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_Z));  // the inserted row gone: JZ moves up
    QCOMPARE(c.box->currentText(), QStringLiteral("  "));
    f.window->AcNewExecute();
    QVERIFY(!c.box->isVisible());
}

// Up and Down on the closed chooser go to the previous or next row, as in the table; they
// write nothing.
void CommandChooserTest::UpAndDownMoveToAnotherRowAndChangeNothing() {
    WindowFixture f;
    Chooser c{f};
    f.WriteProgram({{"R ", ""}, {"W ", ""}, {"H ", ""}});
    f.files().Document.Stored("saved.lof");
    c.Click(1, 2);
    c.CloseList();
    QWindow* window = f.window->windowHandle();
    QTest::keyClick(window, Qt::Key_Down);
    QTRY_VERIFY(c.ListOpen());
    QCOMPARE(c.box->TargetRow(), 3);
    QCOMPARE(c.box->currentText(), QStringLiteral("H Останова"));
    c.CloseList();
    QTest::keyClick(window, Qt::Key_Up);
    QTRY_VERIFY(c.ListOpen());
    QCOMPARE(c.box->TargetRow(), 2);
    c.CloseList();
    QCOMPARE(c.Cell(2), QStringLiteral("W "));
    QCOMPARE(c.Cell(3), QStringLiteral("H "));
    QVERIFY(!f.files().Document.Modified());
    QCOMPARE(f.window->windowTitle(), QStringLiteral("ЛОФ Машина - saved.lof"));
}

// Paste, cut, undo and redo act on the program table while the chooser has the keyboard.
void CommandChooserTest::EditingKeysActOnTheTableFromTheChooser() {
    WindowFixture f;
    Chooser c{f};
    f.WriteProgram({{"R ", ""}, {"A ", "=1"}, {"W ", ""}});
    f.Settle();
    QApplication::clipboard()->setText(QStringLiteral("R\t\t\nA\t=1\t\nW\t\t\n"));
    c.Click(1, 5);
    c.CloseList();
    QVERIFY(c.box->lineEdit()->hasFocus());
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_V));
    QCOMPARE(c.Cell(5), QStringLiteral("R "));
    QCOMPARE(c.Cell(6), QStringLiteral("A "));
    QCOMPARE(c.Cell(7), QStringLiteral("W "));
    QCOMPARE(c.box->currentText(), QStringLiteral("R Считать"));
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(c.Cell(5), QString());
    QCOMPARE(c.Cell(7), QString());
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(c.Cell(7), QStringLiteral("W "));
    c.Click(1, 6);
    c.CloseList();
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_X));
    QCOMPARE(c.Cell(6), QString());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("A \n"));
    // A key whose action is off does nothing in the edit field either.
    f.simulator->Program().History().clear();
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(c.box->currentText(), QStringLiteral("  "));
}

QTEST_MAIN(CommandChooserTest)
// A click on a command cell opens the list, which has the keyboard: F5 and F8 still reach the
// window's actions, closing the list.
void CommandChooserTest::WindowShortCutsReachTheirActionsFromTheOpenList() {
    WindowFixture f;
    Chooser c{f};
    f.WriteProgram({{"L ", "=1"}, {"A ", "=1"}, {"H ", ""}});
    c.Click(1, 2);
    QTRY_VERIFY(c.ListOpen());
    QWindow* list = c.box->view()->window()->windowHandle();
    QTest::keyClick(list, Qt::Key_F5);
    QTRY_VERIFY(!c.ListOpen());
    QVERIFY(f.run().RowBreakpoints().Has(2));
    c.Click(1, 1);
    QTRY_VERIFY(c.ListOpen());
    QTest::keyClick(c.box->view()->window()->windowHandle(), Qt::Key_F8);
    QTRY_VERIFY(!c.ListOpen());
    QCOMPARE(f.machine().StepCounter, 2);
    QCOMPARE(c.Cell(1), QStringLiteral("L "));  // the list wrote nothing
}

#include "CommandChooserTest.moc"

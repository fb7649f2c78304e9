/*
 * Performs edits of the program table with key presses, clicks and sent events on a window, then
 * compares the machine's cells, the clipboard, the status text, the undo history and the bytes of
 * saved files. Each test builds its WindowFixture first and an Editing helper on it second,
 * because the helper keeps a reference to the fixture and looks up the table at once. The usual
 * path is Open to load a program from a temporary file, ClickNumber to pick rows, a key to act on
 * them, and Rows to read the outcome. The clipboard is shared by the whole process, so a test that
 * reads it copies or cuts first.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QUrl>

#include "GridView.h"
#include "ProgramEditor.h"
#include "ProgramFileDrop.h"
#include "StringGridModel.h"
#include "WindowFixture.h"

// The menu "Правка" and the program table edited through the window as a user does it: rows
// selected by their numbers, the clipboard, rows inserted and deleted with the jumps kept
// right, undo and redo, and programs opened from outside.
class ProgramEditingTest : public QObject {
    Q_OBJECT

private slots:
    void MenuStandsBetweenFileAndViewWithItsKeys();
    void CopyOfRowsPickedByTheirNumbers();
    void InsertedRowRenumbersTheJumpsAndUndoGivesBackTheFile();
    // Qt Test pairs this slot with the one below by the suffix _data and runs that one once for
    // each row added here. Renaming one without the other breaks the pairing, and QFETCH then
    // finds no values.
    void InsertAndDeleteAtTheEdgesAndAroundAJumpToItself_data();
    void InsertAndDeleteAtTheEdgesAndAroundAJumpToItself();
    void PasteOfTabSeparatedLinesAndOfProgramLines();
    void CutEmptiesTheCellsInOneUndoStep();
    void TypingAndTheChooserAreUndoStepsOfTheirOwn();
    void RightClickOnTheNumbersOffersTheRowItems();
    void RunningLocksTheEditingItems();
    void ProgramNamedFromOutsideOpensWithoutTheDialog();
    void DroppedProgramOpens();
};

namespace {

// R, JZ 5, A 1, St 1, J 1, W, H: the sum of the input numbers up to a zero.
const QByteArray kProgram =
    "1\r\nTask\r\n3 0\r\nR   \r\nJZ 6 to the end\r\nA  1 \r\nSt 1 \r\nJ  1 \r\nW   \r\nH   \r\n";
// The keys of "Вставить строку" and "Удалить строки".
const QKeySequence kInsertRowKey(Qt::CTRL | Qt::ALT | Qt::Key_Equal);
const QKeySequence kDeleteRowsKey(Qt::CTRL | Qt::ALT | Qt::Key_Minus);

// Must be declared after the fixture it is given, so that it is destroyed first: it holds a
// reference to the fixture and a plain pointer to a table inside that window.
struct Editing {
    explicit Editing(WindowFixture& fixture) : f(fixture) {}

    WindowFixture& f;
    // The folder and its files are deleted together with this helper, so a path from WriteFile
    // must not be used after the helper is gone.
    QTemporaryDir folder;
    // Initialised from f, which works because members are initialised in the order of declaration;
    // f has to stay above this line.
    GridView* table = f.Find<GridView>("SGrdComands");

    QString Path(const char* name) const { return folder.filePath(QLatin1String(name)); }

    // The bytes are flushed and the file closed when the local QFile is destroyed on return, so
    // the caller can hand the path to the window straight away. A file that cannot be created ends
    // the whole test run, not just one test.
    QString WriteFile(const char* name, const QByteArray& bytes) const {
        QFile file(Path(name));
        if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", name);
        file.write(bytes);
        return file.fileName();
    }
    QByteArray ReadFile(const QString& path) const {
        QFile file(path);
        // A failed read gives a text that none of the expected programs equals, so the comparison
        // fails and its message shows the reason.
        if (!file.open(QIODevice::ReadOnly)) return "(missing)";
        return file.readAll();
    }
    // Open through the menu's key, the dialog answering with the file.
    QString Open(const QByteArray& bytes) const {
        const QString path = WriteFile("prog.lof", bytes);
        // The answer is queued before the key is pressed, because the dialog is asked while the
        // key is being handled.
        f.dialogs->answers.push_back(path.toStdString());
        f.Press(QKeySequence(Qt::Key_F3));
        WindowFixture::Settle();
        return path;
    }
    // F2 after a change of the program: it asks for the name, and is given the same one.
    void SaveAgain(const QString& path) const {
        f.dialogs->answers.push_back(path.toStdString());
        f.Press(QKeySequence(Qt::Key_F2));
    }
    // A click on a row's number through the window system.
    void ClickNumber(int gridRow, Qt::KeyboardModifiers keys = {},
                     Qt::MouseButton button = Qt::LeftButton) const {
        // Grid rows count from 1 and header sections from 0, so grid row 2 is section 1. The
        // section's top plus half a row height is the middle of the number, and the header's
        // position follows scrolling. The point is then mapped into the window, since the click
        // goes to the window's handle and not to the header itself.
        QHeaderView* numbers = table->verticalHeader();
        const int y = numbers->sectionViewportPosition(gridRow - 1) + GridView::kRowHeight / 2;
        const QPoint inWindow = numbers->viewport()->mapTo(f.window.get(), QPoint(10, y));
        QTest::mouseClick(f.window->windowHandle(), button, keys, inWindow);
    }
    // Reads the machine's own table and not the view's model, so a comparison shows that the edit
    // reached the program itself. Row 1 is the first command; row 0 is not a program row.
    QString Cell(int col, int gridRow) const {
        return QString::fromStdString(f.machine().Comands.Cell(col, gridRow));
    }
    // The shown rows' commands (without a one-letter command's blank) and operands, joined.
    QStringList Rows() const {
        // The table keeps an empty row after the last command, so a program of two commands gives
        // three entries, the last one empty. The trim turns "L " and "=1" into "L=1", while
        // numbers and comments are left out and need checks of their own.
        QStringList rows;
        for (int row = 1; row < f.machine().Comands.RowCount(); ++row)
            rows << Cell(lof::kCommandCol, row).trimmed() + Cell(lof::kOperandCol, row);
        return rows;
    }
    QAction* Action(const char* name) const { return f.Find<QAction>(name); }
    QString Status() const { return f.Find<QLabel>("StatusPanel0")->text(); }
    // The stack's count includes steps that were undone and can still be redone, and a macro
    // counts as one. An undo therefore does not lower it, but a new edit made after an undo drops
    // the undone steps.
    QUndoStack* History() const { return &f.simulator->Program().History(); }
};

}  // namespace

void ProgramEditingTest::MenuStandsBetweenFileAndViewWithItsKeys() {
    WindowFixture f;
    Editing e{f};
    QStringList titles;
    for (QAction* menu : f.window->menuBar()->actions()) titles << menu->text();
    QCOMPARE(titles.mid(0, 3), (QStringList{"Файл", "Правка", "Вид"}));

    const struct {
        const char* name;
        const char* caption;
        QList<QKeySequence> keys;
    } items[] = {
        {"AcUndo", "Отменить", {QKeySequence(Qt::CTRL | Qt::Key_Z)}},
        {"AcRedo",
         "Повторить",
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}},
        {"AcCut", "Вырезать", {QKeySequence(Qt::CTRL | Qt::Key_X)}},
        {"AcCopy", "Копировать", {QKeySequence(Qt::CTRL | Qt::Key_C)}},
        {"AcPaste", "Вставить", {QKeySequence(Qt::CTRL | Qt::Key_V)}},
        {"AcInsertRow",
         "Вставить строку",
         {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Equal),
          QKeySequence(Qt::CTRL | Qt::ALT | Qt::KeypadModifier | Qt::Key_Plus)}},
        {"AcDeleteRows", "Удалить строки", {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Minus)}},
        {"AcSelectAll", "Выделить всё", {QKeySequence(Qt::CTRL | Qt::Key_A)}},
    };
    QMenu* menu = f.Find<QMenu>("MEdit");
    for (const auto& item : items) {
        QAction* action = e.Action(item.name);
        QVERIFY(menu->actions().contains(action));
        QCOMPARE(action->text(), QString::fromUtf8(item.caption));
        // Checks that the key is among the action's shortcuts, so further shortcuts on the same
        // action do not fail the test.
        for (const QKeySequence& key : item.keys) QVERIFY(action->shortcuts().contains(key));
        // Its hint reaches the status bar while the pointer is on the item.
        QVERIFY(!action->toolTip().isEmpty());
        // Emits the action's hovered signal directly, so no pointer has to be moved and the menu
        // need not be open.
        action->hover();
        QCOMPARE(e.Status(), action->toolTip());
    }
    // In their order, in four groups: undo, the clipboard, rows, selection.
    QStringList shown;
    // Separators become "|" in the list, so one comparison covers both the order of the items and
    // the borders of the groups.
    for (const QAction* action : menu->actions())
        shown << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
    QCOMPARE(shown, QStringList({"AcUndo", "AcRedo", "|", "AcCut", "AcCopy", "AcPaste", "|",
                                 "AcInsertRow", "AcDeleteRows", "|", "AcSelectAll"}));
}

void ProgramEditingTest::CopyOfRowsPickedByTheirNumbers() {
    WindowFixture f;
    Editing e{f};
    e.Open(kProgram);
    e.ClickNumber(2);
    e.ClickNumber(3, Qt::ShiftModifier);
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_C));
    // A copied row is its command, operand and comment parted by tabs, without the row number. The
    // command keeps its padding blank, as in "A ", and an empty comment still leaves its tab, so
    // every line has two.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("JZ\t6\tto the end\nA \t1\t\n"));

    // Dragging over the numbers from row 4 up to row 2.
    QHeaderView* numbers = e.table->verticalHeader();
    auto at = [&](int row) {
        return QPoint(10, numbers->sectionViewportPosition(row - 1) + GridView::kRowHeight / 2);
    };
    QTest::mousePress(numbers->viewport(), Qt::LeftButton, {}, at(4));
    // The move is built by hand to state that the left button is held: the button that changed is
    // none, the buttons that are down include the left one. The header extends the selection only
    // during such a drag.
    QMouseEvent move(QEvent::MouseMove, at(2), numbers->viewport()->mapToGlobal(at(2)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(numbers->viewport(), &move);
    QTest::mouseRelease(numbers->viewport(), Qt::LeftButton, {}, at(2));
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_C));
    // The drag ran upwards, yet the rows are copied from top to bottom, in the order of the table.
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("JZ\t6\tto the end\nA \t1\t\nSt\t1\t\n"));

    // Select all: every shown row, the empty last one included.
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_A));
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_C));
    // The program has seven commands; with the empty row below them that makes eight lines, each
    // with its line break.
    QCOMPARE(QApplication::clipboard()->text().count(QLatin1Char('\n')), 8);
}

// The blank row goes in above the picked row 2. JZ 5 pointed at H, which moves from row 5 to row
// 6, so it becomes JZ 6; J 1 points above the new row and stays. That is one renumbered jump, the
// number the status bar shows.
void ProgramEditingTest::InsertedRowRenumbersTheJumpsAndUndoGivesBackTheFile() {
    WindowFixture f;
    Editing e{f};
    const QByteArray original = "0\r\n\r\nR   \r\nJZ 5 \r\nW   \r\nJ  1 \r\nH   \r\n";
    const QString path = e.Open(original);
    e.ClickNumber(2);
    f.Press(kInsertRowKey);
    WindowFixture::Settle();
    QCOMPARE(e.Rows(), (QStringList{"R", "", "JZ6", "W", "J1", "H", ""}));
    QCOMPARE(e.Cell(lof::kNumberCol, 7), QStringLiteral("7"));
    QCOMPARE(e.table->model()->rowCount(), 7);
    QCOMPARE(e.Status(), QStringLiteral("Перенумеровано переходов: 1"));
    e.SaveAgain(path);
    // The inserted row is saved as a line of four blanks, so the jumps in the file still count it
    // as a row.
    QCOMPARE(e.ReadFile(path),
             QByteArray("0\r\n\r\nR   \r\n    \r\nJZ 6 \r\nW   \r\nJ  1 \r\nH   \r\n"));

    f.Press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    e.SaveAgain(path);
    // Compared byte for byte, so undo has to bring back the padding and the old jump operand as
    // well as the number of rows.
    QCOMPARE(e.ReadFile(path), original);
    QCOMPARE(e.table->model()->rowCount(), 6);

    // Redo by either key, then the keypad's plus inserts too.
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(e.Cell(lof::kOperandCol, 3), QStringLiteral("6"));
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    f.Press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    QCOMPARE(e.Cell(lof::kOperandCol, 3), QStringLiteral("6"));
    e.ClickNumber(1);
    // The keypad modifier is part of the key sequence, so this goes through the action's second
    // shortcut and not through the one with the equals sign.
    QTest::keyClick(f.window->windowHandle(), Qt::Key_Plus,
                    Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier);
    QCOMPARE(e.Rows().mid(0, 5), (QStringList{"", "R", "", "JZ7", "W"}));
    // The second insertion stands above everything: R moves from row 1 to row 2, so the jump to it
    // becomes J 2, and JZ 6 becomes JZ 7. The jump itself is now in row 6.
    QCOMPARE(e.Cell(lof::kOperandCol, 6), QStringLiteral("2"));
    // The first insertion, undone and redone twice, is still one step; the keypad's insertion is
    // the second.
    QCOMPARE(e.History()->count(), 2);
}

// A jump follows the row it points at. An insertion at or above the target adds one to the
// operand; a deletion above the target lowers it by the rows removed there. A jump to a deleted
// row ends up at the row that takes the place of the deleted block. L =1 holds a value and not a
// row, so it stays in every case, while JG *1 is renumbered like a plain jump.
void ProgramEditingTest::InsertAndDeleteAtTheEdgesAndAroundAJumpToItself_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("insert");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("renumbered");
    // Rows: J 3, L =1, J 3 (to itself), JG *1, H.
    QTest::newRow("insert at the first row")
        << 1 << 1 << true << QStringList{"", "J4", "L=1", "J4", "JG*2", "H", ""} << 3;
    // Both jumps point at row 3, which is pushed down to row 4, so both change, the jump to itself
    // included. Row 1 does not move, so JG *1 keeps its operand: two renumbered.
    QTest::newRow("insert at the jump to itself")
        << 3 << 3 << true << QStringList{"J4", "L=1", "", "J4", "JG*1", "H", ""} << 2;
    QTest::newRow("insert below the jump to itself")
        << 4 << 4 << true << QStringList{"J3", "L=1", "J3", "", "JG*1", "H", ""} << 0;
    QTest::newRow("insert at the last, empty row")
        << 6 << 6 << true << QStringList{"J3", "L=1", "J3", "JG*1", "H", "", ""} << 0;
    // The jump to itself moves from row 3 to row 2 and becomes J 2. JG *1 pointed at the deleted
    // row and now reaches the row that took its number, so its operand stays. The deleted jump is
    // not counted: one renumbered.
    QTest::newRow("delete the first row")
        << 1 << 1 << false << QStringList{"L=1", "J2", "JG*1", "H", ""} << 1;
    // The target of the first J 3 is gone, but the row after it moves up into number 3, so the
    // operand stays and nothing is counted.
    QTest::newRow("delete the jump to itself")
        << 3 << 3 << false << QStringList{"J3", "L=1", "JG*1", "H", ""} << 0;
    // Rows 2 to 4 go, and the target 3 lies among them. The first row after the block, H, becomes
    // row 2, so the remaining jump is changed to J 2.
    QTest::newRow("delete the rows around the target")
        << 2 << 4 << false << QStringList{"J2", "H", ""} << 1;
    QTest::newRow("delete the last row")
        << 5 << 5 << false << QStringList{"J3", "L=1", "J3", "JG*1", ""} << 0;
}

void ProgramEditingTest::InsertAndDeleteAtTheEdgesAndAroundAJumpToItself() {
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, insert);
    QFETCH(QStringList, rows);
    QFETCH(int, renumbered);
    WindowFixture f;
    Editing e{f};
    e.Open("0\r\n\r\nJ  3 \r\nL  =1 \r\nJ  3 self\r\nJG *1 \r\nH   \r\n");
    const QStringList before = e.Rows();
    e.ClickNumber(first);
    // With a single row the first click is the whole selection; a range is extended by a second
    // click with Shift.
    if (last != first) e.ClickNumber(last, Qt::ShiftModifier);
    f.Press(insert ? kInsertRowKey : kDeleteRowsKey);
    WindowFixture::Settle();
    QCOMPARE(e.Rows(), rows);
    // The status text is expected for a count of zero too, so an edit that changes no jump still
    // reports.
    QCOMPARE(e.Status(), QStringLiteral("Перенумеровано переходов: %1").arg(renumbered));
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // One undo must bring back both the rows and the operands; if the renumbering were a step of
    // its own, one press would leave a mixture.
    QCOMPARE(e.Rows(), before);
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(e.Rows(), rows);
}

void ProgramEditingTest::PasteOfTabSeparatedLinesAndOfProgramLines() {
    WindowFixture f;
    Editing e{f};
    const QString path = e.Open("0\r\n\r\nH   \r\n");
    QApplication::clipboard()->setText(QStringLiteral("L\t=7\t\nW\t\t\n"));
    e.ClickNumber(1);
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_V));
    WindowFixture::Settle();
    // The first line overwrites H and the second fills the empty last row, so the table grows by a
    // new empty row.
    QCOMPARE(e.Rows(), (QStringList{"L=7", "W", ""}));
    // The clipboard held "L" without a blank; the paste pads a one-letter command to two
    // characters, the form in which a loaded file holds it.
    QCOMPARE(e.Cell(lof::kCommandCol, 1), QStringLiteral("L "));
    e.SaveAgain(path);
    QCOMPARE(e.ReadFile(path), QByteArray("0\r\n\r\nL  =7 \r\nW   \r\n"));

    // Program lines as a file holds them, pasted below, growing the table.
    QApplication::clipboard()->setText(QStringLiteral("St 1 keep\r\nJZ 9 \r\nH  \r\n"));
    e.ClickNumber(3);
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_V));
    WindowFixture::Settle();
    // These lines have no tabs and are split as program lines. JZ 9 keeps its operand although the
    // program has only five commands: pasted jumps are taken as written.
    QCOMPARE(e.Rows(), (QStringList{"L=7", "W", "St1", "JZ9", "H", ""}));
    QCOMPARE(e.Cell(lof::kCommentCol, 3), QStringLiteral("keep"));
    QCOMPARE(e.table->model()->rowCount(), 6);
    QCOMPARE(e.Cell(lof::kNumberCol, 6), QStringLiteral("6"));

    // An empty clipboard pastes nothing.
    QApplication::clipboard()->clear();
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_V));
    // Still the two earlier pastes: a paste of nothing must not leave an empty step that the user
    // would have to undo.
    QCOMPARE(e.History()->count(), 2);

    f.Press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(e.Rows(), (QStringList{"L=7", "W", ""}));
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(e.Rows(), (QStringList{"H", ""}));
}

void ProgramEditingTest::CutEmptiesTheCellsInOneUndoStep() {
    WindowFixture f;
    Editing e{f};
    e.Open(kProgram);
    e.ClickNumber(2);
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_X));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("JZ\t6\tto the end\n"));
    // Cutting empties the cells but keeps the row, so the rows below keep their numbers and no
    // jump has to change.
    QCOMPARE(e.Rows().at(1), QString());
    QCOMPARE(e.Cell(lof::kCommentCol, 2), QString());
    QCOMPARE(e.History()->count(), 1);
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(e.Cell(lof::kCommentCol, 2), QStringLiteral("to the end"));
}

void ProgramEditingTest::TypingAndTheChooserAreUndoStepsOfTheirOwn() {
    WindowFixture f;
    Editing e{f};
    e.Open("0\r\n\r\nL  =1 \r\n");
    // Typing an operand into the cell editor.
    const QModelIndex operand = e.table->model()->index(0, 1);
    // The keys below go to the window and reach whichever widget has the focus, so the cell must
    // be current and the table focused before the typing starts.
    e.table->setCurrentIndex(operand);
    e.table->setFocus();
    for (const char key : {'=', '4', '2'}) QTest::keyClick(f.window->windowHandle(), key);
    // The cell editor is a child of the table's viewport; finding it shows that the first key
    // opened it and that the text was not written straight into the cell.
    QVERIFY(e.table->viewport()->findChild<QLineEdit*>());
    QTest::keyClick(f.window->windowHandle(), Qt::Key_Return);
    QCOMPARE(e.Cell(lof::kOperandCol, 1), QStringLiteral("=42"));
    // Three typed characters make one step, recorded when Return commits the editor.
    QCOMPARE(e.History()->count(), 1);

    // The chooser in the last row: the command and the grown table are one step.
    const QRect cell = e.table->visualRect(e.table->model()->index(1, 0));
    QTest::mouseClick(f.window->windowHandle(), Qt::LeftButton, {},
                      e.table->viewport()->mapTo(f.window.get(), cell.center()));
    auto* chooser = f.Find<QComboBox>("CBoxComands");
    // The list may open after the click has been handled, so the check is repeated for a while
    // before it fails.
    QTRY_VERIFY(chooser->view()->isVisible());
    chooser->view()->setCurrentIndex(chooser->model()->index(chooser->findText("W Записать"), 0));
    // The open list is a window of its own, so Return is sent to that window's handle and not to
    // the main one.
    QTest::keyClick(chooser->view()->window()->windowHandle(), Qt::Key_Return);
    QCOMPARE(e.Rows(), (QStringList{"L=42", "W", ""}));
    QCOMPARE(e.History()->count(), 2);

    f.Press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(e.Rows(), (QStringList{"L=42", ""}));
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(e.Rows(), (QStringList{"L=1", ""}));
    // Both steps are undone and loading the file left none of its own, so nothing remains to undo.
    QVERIFY(!e.Action("AcUndo")->isEnabled());
}

void ProgramEditingTest::RightClickOnTheNumbersOffersTheRowItems() {
    WindowFixture f;
    Editing e{f};
    e.Open(kProgram);
    QMenu* menu = f.window->Editor().RowsMenu();
    QStringList items;
    for (QAction* item : menu->actions())
        if (!item->isSeparator()) items << item->text();
    QCOMPARE(items, (QStringList{"Вставить строку", "Удалить строки", "Вырезать", "Копировать",
                                 "Вставить"}));
    // A right click outside the selection selects its row first, then opens the menu there.
    e.ClickNumber(2);
    e.ClickNumber(3, {}, Qt::RightButton);
    QHeaderView* numbers = e.table->verticalHeader();
    const QPoint at(10, numbers->sectionViewportPosition(2) + 5);
    // The menu is requested by an event of its own, sent here by hand to the same row as the right
    // click before it. Section 2 of the header is grid row 3.
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, numbers->viewport()->mapToGlobal(at));
    QApplication::sendEvent(numbers->viewport(), &request);
    QTRY_VERIFY(menu->isVisible());
    menu->hide();
    e.Action("AcCopy")->trigger();
    // Only row 3 is copied: the right click replaced the selection of row 2 and did not extend it.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("A \t1\t\n"));
}

void ProgramEditingTest::RunningLocksTheEditingItems() {
    WindowFixture f;
    Editing e{f};
    e.Open(kProgram);
    e.ClickNumber(2);
    // Undo is enabled only when there is a step to undo, so a row is inserted first; otherwise the
    // check before the run would fail.
    f.Press(kInsertRowKey);
    const char* changing[] = {"AcUndo", "AcCut", "AcPaste", "AcInsertRow", "AcDeleteRows"};
    for (const char* name : changing) QVERIFY2(e.Action(name)->isEnabled(), name);

    f.Find<QAction>("AcPlay")->trigger();
    for (const char* name : changing) QVERIFY2(!e.Action(name)->isEnabled(), name);
    QVERIFY(e.Action("AcCopy")->isEnabled());
    QVERIFY(e.Action("AcSelectAll")->isEnabled());
    const QStringList rows = e.Rows();
    // The keys are pressed as well, since a disabled action must also ignore its shortcut.
    // Comparing the rows shows that neither key reached the program.
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_Z));
    f.Press(kDeleteRowsKey);
    QCOMPARE(e.Rows(), rows);

    f.Find<QAction>("AcPause")->trigger();
    for (const char* name : changing) QVERIFY2(e.Action(name)->isEnabled(), name);
}

void ProgramEditingTest::ProgramNamedFromOutsideOpensWithoutTheDialog() {
    WindowFixture f;
    Editing e{f};
    const QString path = e.WriteFile("prog.lof", kProgram);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    f.window->OpenProgramFile(path);
    QVERIFY(f.dialogs->asked.empty());
    QCOMPARE(e.Rows().at(1), QStringLiteral("JZ6"));
    // With the file removed, reading it back below succeeds only if F2 really wrote it again.
    QFile::remove(path);
    f.Press(QKeySequence(Qt::Key_F2));  // opened, so saved at once
    QVERIFY(f.dialogs->asked.empty());
    QCOMPARE(e.ReadFile(path), kProgram);

    // A file that cannot be read: its box, and the window as it was before.
    WindowFixture fresh;
    Editing other{fresh};
    fresh.window->OpenProgramFile(other.Path("missing.lof"));
    QCOMPARE(fresh.boxes->Texts(), (QStringList{"Error: File not found."}));
    // The starting table has nine empty rows, and the failed opening must neither fill nor shorten
    // it.
    QCOMPARE(other.Rows(), QStringList(9, QString()));
}

void ProgramEditingTest::DroppedProgramOpens() {
    WindowFixture f;
    Editing e{f};
    const QString path = e.WriteFile("dropped.lof", kProgram);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // Dropped on the input line, which would take a text: the program opens instead.
    auto* input = f.Find<QLineEdit>("LEdtDate");
    const QPoint at = input->rect().center();
    // The events go to the input line itself, the widget under the pointer, in the order of a real
    // drag: the entry has to be accepted before a drop may follow.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(input, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(input, &drop);
    // The input line shows the third line of the program file. Had it taken the drop as text, the
    // file's address would stand here.
    QCOMPARE(input->text(), QStringLiteral("3 0"));
    QCOMPARE(e.Rows().at(0), QStringLiteral("R"));
    QCOMPARE(QString::fromStdString(f.files().FileName), path);

    // Anything else is no program.
    QMimeData other;
    // This file is named but not created; the answer for it is an empty path, which marks a drop
    // that holds no program.
    other.setUrls({QUrl::fromLocalFile(e.Path("notes.txt"))});
    QVERIFY(ProgramFileDrop::ProgramFileOf(&other).isEmpty());
}

// Supplies main with a QApplication and runs the private slots. The include after it brings in the
// meta-object code, needed because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(ProgramEditingTest)
#include "ProgramEditingTest.moc"

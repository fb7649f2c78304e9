/*
 * Drives a shown main window with keys, clicks, hovers and wheel events and checks what appears in
 * its tables, status bar and companion windows. Tests that need the window build their own
 * WindowFixture, change the machine's tables or press keys, let the views settle and then read the
 * widgets back. The message box, placement and translation tests work without the fixture. Small
 * helpers turn table cells into model indexes and viewport rectangles, so the tests can speak in
 * the machine's own columns and rows. Qt Test runs the slots in the order they are declared, which
 * matters for the last one.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

#include "GridView.h"
#include "HelpWindow.h"
#include "QtMessageBoxes.h"
#include "QtRussianTranslation.h"
#include "StatisticsWindow.h"
#include "StringGridModel.h"
#include "UnitAbout.h"
#include "WindowFixture.h"
#include "WindowPlacement.h"
#include "WindowZoom.h"

// The window as a student meets it: the keyboard, the tables' scrolling, long cell texts, the
// run followed in the tables, the zoom, the help window's place and Qt's texts in Russian.
class WindowUseTest : public QObject {
    Q_OBJECT

private slots:
    void TabMovesBetweenTheControls();
    void CutCellTextShowsAsToolTip();
    void LongCellIsShownShortButKeptWhole();
    void FollowingKeepsTheRunInView();
    void ZoomScalesTheWholeWindow();
    void EveryWindowFitsTheScreenAtEveryZoom();
    void MessageBoxIconGrowsWithTheZoom();
    void HelpWindowGoesBesideTheMainWindow_data();
    void HelpWindowGoesBesideTheMainWindow();
    void QtTextsAreRussian();  // last: the translation stays installed
};

namespace {

// Takes the column and row as the machine's tables count them, so CellIndex(comands, kCommentCol,
// 1) is the cell that Comands.SetCell(kCommentCol, 1, ...) writes. The model counts differently,
// hence the conversion.
QModelIndex CellIndex(GridView* table, int gridCol, int gridRow) {
    return table->model()->index(StringGridModel::ModelRow(gridRow),
                                 StringGridModel::ModelColumn(gridCol));
}

// True only when the whole cell lies inside the viewport; a cell cut by the edge counts as out of
// view.
bool InView(GridView* table, int gridCol, int gridRow) {
    return table->viewport()->rect().contains(
        table->visualRect(CellIndex(table, gridCol, gridRow)));
}

// Scales the corner and the size apart, because QRect's right edge is left + width - 1. For (98,
// 2, 30, 26) doubled this gives a width of 60, while doubling the right edge 127 to 254 would give
// 254 - 196 + 1 = 59.
QRect Times(const QRect& rect, int scale) { return {rect.topLeft() * scale, rect.size() * scale}; }

// A font's size in the unit it was given in.
int FontSize(const QWidget* widget) {
    // QFont::pixelSize() is -1 for a font set in points, so the point size is used then. Two
    // results can be compared only if both fonts were given in the same unit.
    const QFont font = widget->font();
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSize();
}

// Sends the tool tip event straight to the viewport, where item views handle it, so the test needs
// neither a real pointer nor the hover delay. The position is in viewport coordinates, as
// visualRect gives it.
void HoverForToolTip(GridView* table, int gridCol, int gridRow) {
    const QPoint at = table->visualRect(CellIndex(table, gridCol, gridRow)).center();
    QHelpEvent event(QEvent::ToolTip, at, table->viewport()->mapToGlobal(at));
    QApplication::sendEvent(table->viewport(), &event);
}

}  // namespace

void WindowUseTest::TabMovesBetweenTheControls() {
    WindowFixture f;
    auto* memo = f.Find<QPlainTextEdit>("MemoProblem");
    // The expected tab order. The forward loop runs i from 1 to 4 and takes i % 4, so it visits 1,
    // 2, 3 and then 0: the fourth Tab must come round to the memo.
    const QList<QWidget*> order = {memo, f.Find<QLineEdit>("LEdtDate"),
                                   f.Find<GridView>("SGrdComands"), f.Find<QLineEdit>("EdtSpeed")};
    memo->setFocus();
    const QString statement = memo->toPlainText();
    for (int i = 1; i <= order.size(); ++i) {
        f.Press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order[i % order.size()]);
    }
    QCOMPARE(memo->toPlainText(), statement);  // no tab character typed
    // Starts from the memo, where the forward loop ended, so the first step back must wrap to the
    // speed box at index 3, and the last returns to the memo.
    for (int i = order.size() - 1; i >= 0; --i) {
        // Shift+Tab reaches a Qt widget as Key_Backtab with Shift held, so that is what is sent.
        f.Press(QKeySequence(Qt::SHIFT | Qt::Key_Backtab));
        QCOMPARE(QApplication::focusWidget(), order[i]);
    }
    // The speed box reached by the keyboard works with it.
    f.Find<QLineEdit>("EdtSpeed")->setFocus();
    f.Press(Qt::Key_Up);
    QCOMPARE(f.run().CheckedLevel(), 3);
}

void WindowUseTest::CutCellTextShowsAsToolTip() {
    WindowFixture f;
    auto* comands = f.Find<GridView>("SGrdComands");
    const std::string comment = "прибавить число из регистра 12 к сумматору и проверить";
    f.machine().Comands.SetCell(lof::kCommentCol, 1, comment);
    f.machine().Comands.SetCell(lof::kOperandCol, 2, "=5");
    f.Settle();
    // The comment is longer than its column is wide, so the tool tip must give the text in full.
    HoverForToolTip(comands, lof::kCommentCol, 1);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString::fromStdString(comment));
    HoverForToolTip(comands, lof::kOperandCol, 2);  // fits its cell: no tool tip
    // Polled, because QToolTip hides its label after a short delay and not at once.
    QTRY_VERIFY(!QToolTip::isVisible());
}

void WindowUseTest::LongCellIsShownShortButKeptWhole() {
    WindowFixture f;
    auto* comands = f.Find<GridView>("SGrdComands");
    std::string whole;
    // Makes 100000 characters in 150000 bytes. With two-byte and one-byte characters alternating,
    // a cut made by bytes could fall inside a letter, and the check for the replacement character
    // below would catch it.
    for (int i = 0; i < 50000; ++i) whole += "ж1";  // two-byte letters and one-byte digits
    whole += "конец";
    f.machine().Comands.SetCell(lof::kCommentCol, 1, whole);
    f.Settle();
    const QModelIndex cell = CellIndex(comands, lof::kCommentCol, 1);
    const QString shown = cell.data(Qt::DisplayRole).toString();
    // The extra character is the ellipsis (U+2026) that marks the cut.
    QCOMPARE(shown.size(), StringGridModel::kShownLength + 1);
    QVERIFY(shown.endsWith(QChar(0x2026)));
    QVERIFY(shown.startsWith(QStringLiteral("ж1ж1")));
    QVERIFY(!shown.contains(QChar::ReplacementCharacter));
    // The edit role must carry the whole text: if it gave the shortened one, opening and closing
    // the editor would cut the cell in the machine.
    QCOMPARE(cell.data(Qt::EditRole).toString(), QString::fromStdString(whole));

    // An edit of the cell gets and hands back the whole text.
    comands->setFocus();
    comands->setCurrentIndex(cell);
    comands->edit(cell);
    auto* editor = comands->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    // 50000 pairs of characters and the five letters of the last word: 2 * 50000 + 5 = 100005.
    QCOMPARE(editor->text().size(), static_cast<qsizetype>(100005));
    // Puts the cursor at the end with nothing selected, so the typed x is added to the text and
    // does not replace a selection.
    editor->end(false);
    QTest::keyClick(editor, 'x');
    QTest::keyClick(editor, Qt::Key_Return);
    // Polled, as a delegate may commit the text only after the Return key event has been handled.
    QTRY_COMPARE(f.machine().Comands.Cell(lof::kCommentCol, 1), whole + "x");
}

void WindowUseTest::FollowingKeepsTheRunInView() {
    WindowFixture f;
    auto* comands = f.Find<GridView>("SGrdComands");
    auto* registry = f.Find<GridView>("SGrdRegistry");
    // The program uses rows 50 and 51, so the table is made long enough for them and for them to
    // lie outside the view at the start.
    f.machine().Comands.SetRowCount(60);
    f.WriteProgram({{"J ", "50"}});
    f.machine().Comands.SetCell(lof::kCommandCol, 50, "L ");
    f.machine().Comands.SetCell(lof::kOperandCol, 50, "=7");
    f.machine().Comands.SetCell(lof::kCommandCol, 51, "St");
    f.machine().Comands.SetCell(lof::kOperandCol, 51, "300");
    f.Settle();
    // One pass of the program: the jump goes from row 1 to 50, the load moves on to 51 and the
    // store to 52. The counter thus names the row that comes next, and 52 proves that all three
    // steps were done.
    auto threeSteps = [&] {
        for (int i = 0; i < 3; ++i) f.Press(Qt::Key_F8);
        f.Settle();
        QCOMPARE(f.machine().StepCounter, 52);
    };

    threeSteps();  // not followed: the tables stay where they were
    QCOMPARE(comands->verticalScrollBar()->value(), 0);
    QCOMPARE(registry->verticalScrollBar()->value(), 0);
    QVERIFY(!InView(comands, lof::kCommandCol, 51));

    f.Press(QKeySequence(Qt::CTRL | Qt::Key_F2));  // Break
    // Shortens the register table again, so that in the second pass the store to register 300 has
    // to bring its row back before the table can scroll to it.
    f.tables().Registry.SetRowCount(10);
    f.Settle();
    f.Find<QAction>("MFollow")->trigger();
    QVERIFY(f.Find<QAction>("MFollow")->isChecked());
    threeSteps();
    QVERIFY(InView(comands, lof::kCommandCol, 51));
    // Register 0 stands in grid row 1, so register 300 is in row 301.
    QVERIFY(InView(registry, 1, 301));  // register 300, newly shown
    QVERIFY(f.boxes->boxes.empty());
}

void WindowUseTest::ZoomScalesTheWholeWindow() {
    WindowFixture f;
    TFrmLof& w = *f.window;
    auto* comands = f.Find<GridView>("SGrdComands");
    auto* registry = f.Find<GridView>("SGrdRegistry");
    auto* chooser = f.Find<QComboBox>("CBoxComands");
    // Given to the window before the zoom changes, so expectScale can check that the box is scaled
    // along with it. It is declared after the fixture and so destroyed first, which takes it off
    // its parent's list of children before the window goes.
    TAboutBox about(&w);
    w.SetAboutBox(&about);
    // What the title bar and borders add to the window. The laid-out sizes count them, while
    // minimumSize() does not, so expectScale adds this back.
    const QSize frame = w.frameGeometry().size() - w.size();
    const QSize screen = w.screen()->availableGeometry().size();
    const int fontSize = comands->font().pixelSize();

    // Short cuts step through the levels and the status bar says where it is.
    const QList<std::pair<QKeySequence, int>> steps = {
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), 125},
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), 150},
        {QKeySequence(Qt::CTRL | Qt::Key_Minus), 125},
        {QKeySequence(Qt::CTRL | Qt::Key_0), 100},
        {QKeySequence(Qt::CTRL | Qt::Key_Minus), 100},
    };
    // Goes 100, 125, 150, 125, 100; the last Ctrl+Minus finds the lowest level and must leave it
    // at 100.
    for (const auto& [keys, percent] : steps) {
        f.Press(keys);
        QCOMPARE(w.Zoom().Percent(), percent);
    }
    QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Масштаб 100 %"));

    // 200 %: rows of 40 pixels, columns twice as wide, fonts, pictures and boxes twice as big.
    for (int i = 0; i < 4; ++i) f.Find<QAction>("MZoomIn")->trigger();
    // Four steps up from 100: 125, 150, 175, 200.
    QCOMPARE(w.Zoom().Percent(), 200);
    QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Масштаб 200 %"));
    // The message stands alone: the panels stay hidden under it once the rescaled status bar
    // has laid itself out again, and come back when it goes.
    QTest::qWait(50);
    QVERIFY(!f.Find<QLabel>("StatusPanel0")->isVisible());
    QVERIFY(!f.Find<QLabel>("StatusPanel1")->isVisible());
    w.statusBar()->clearMessage();
    QVERIFY(f.Find<QLabel>("StatusPanel0")->isVisible());
    QVERIFY(f.Find<QLabel>("StatusPanel1")->isVisible());
    // Checks the laid-out sizes at a whole-number scale. The grid line is added after the
    // multiplication because it keeps its width: the 71 pixel column is 142 plus one line at scale
    // 2. The minimum size is held to the screen, since a doubled window may be larger than the
    // screen.
    auto expectScale = [&](int scale) {
        QCOMPARE(comands->rowHeight(0), 20 * scale + GridView::kGridLine);
        QCOMPARE(comands->verticalHeader()->width(), 50 * scale + GridView::kGridLine);
        QCOMPARE(comands->horizontalHeader()->height(), 20 * scale + GridView::kGridLine);
        const QList<int> widths = {71, 70, 165};
        for (int column = 0; column < widths.size(); ++column)
            QCOMPARE(comands->columnWidth(column), widths[column] * scale + GridView::kGridLine);
        QCOMPARE(registry->columnWidth(0), 138 * scale + GridView::kGridLine);
        QCOMPARE(registry->FrozenView()->rowHeight(0), 20 * scale + GridView::kGridLine);
        QCOMPARE(comands->font().pixelSize(), fontSize * scale);
        QCOMPARE(f.Find<QToolButton>("SBtnPlay")->iconSize(), QSize(20, 20) * scale);
        QCOMPARE(f.Find<QToolButton>("SBtnPlay")->geometry(), Times(QRect(98, 2, 30, 26), scale));
        QCOMPARE(f.Find<QLineEdit>("LEdtDate")->geometry(), Times(QRect(56, 19, 305, 21), scale));
        QCOMPARE(f.Find<QPlainTextEdit>("MemoProblem")->height(), 40 * scale);
        QCOMPARE(w.minimumSize() + frame, (QSize(612, 476) * scale).boundedTo(screen));
        QCOMPARE(about.size(), QSize(298, 213) * scale);
        QCOMPARE(about.OKButton->geometry(), Times(QRect(111, 180, 75, 25), scale));
    };
    expectScale(2);
    QCOMPARE(w.frameGeometry().size(), (QSize(612, 477) * 2).boundedTo(screen));

    // The chooser opens over a command cell of the new size, in the new font.
    const QModelIndex cell = CellIndex(comands, lof::kCommandCol, 2);
    // The click goes to the window's handle, so the cell's centre has to be turned from viewport
    // into window coordinates.
    const QPoint inWindow = comands->viewport()->mapTo(&w, comands->visualRect(cell).center());
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, inWindow);
    QVERIFY(chooser->isVisible());
    QCOMPARE(chooser->size(), QSize(71, 21) * 2);
    QCOMPARE(chooser->view()->font().pixelSize(), fontSize * 2);
    // The list is a popup window of its own, so Escape goes to that window and closes it before
    // the test goes on.
    QTest::keyClick(chooser->view()->window()->windowHandle(), Qt::Key_Escape);

    // The help window made now comes at the present zoom.
    f.Press(Qt::Key_F1);
    auto* help = w.findChild<HelpWindow*>();
    QVERIFY(help);
    // Kept from 200 % and compared at the end with the size at 100 %, which must be half of it.
    // The window is only closed here; its pointer is used again after the zoom has changed.
    const int helpFont = FontSize(help->HelpText);
    help->close();
    // Shortcuts need the main window active again, so the test waits for that before it sends
    // Ctrl+0.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    // Ctrl with the wheel over the window, a notch at a time.
    auto wheel = [&](int delta) {
        const QPoint at = comands->viewport()->rect().center();
        QWheelEvent notch(at, comands->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(comands->viewport(), &notch);
    };
    // Qt gives 120 units for one wheel notch. One notch up goes from 200 to 250, and two down go
    // through 200 to 175.
    wheel(120);
    QCOMPARE(w.Zoom().Percent(), 250);
    wheel(-120);
    wheel(-120);
    QCOMPARE(w.Zoom().Percent(), 175);
    QCOMPARE(comands->verticalScrollBar()->value(), 0);  // the wheel zoomed, it did not scroll

    // Back to 100 %: the laid-out sizes again, the help window's text too.
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_0));
    expectScale(1);
    const int helpFontNow = FontSize(help->HelpText);
    QCOMPARE(helpFont, 2 * helpFontNow);
    QCOMPARE(w.frameGeometry().size(), QSize(612, 477));
    // The first panel takes the window's width less 100 pixels, 512 here.
    QCOMPARE(f.Find<QLabel>("StatusPanel0")->width(), 612 - 100);
    QVERIFY(f.boxes->boxes.empty());
}

// At every level the windows stay within the screen, and the status bar shows its clock whole.
void WindowUseTest::EveryWindowFitsTheScreenAtEveryZoom() {
    WindowFixture f;
    TFrmLof& w = *f.window;
    const QRect screen = w.screen()->availableGeometry();
    w.move(screen.topLeft());  // the laid-out start lies past the edge of the test's screen
    f.Press(Qt::Key_F1);
    f.Find<QAction>("MStatistics")->trigger();
    // The companion windows are opened before the loop and stay open, so each level tests the
    // rescaling of windows already shown.
    QList<QWidget*> windows{&w, w.findChild<HelpWindow*>(), w.findChild<StatisticsWindow*>()};
    auto* clock = f.Find<QLabel>("StatusPanel1");
    for (int level = 0; level < static_cast<int>(WindowZoom::kPercents.size()); ++level) {
        // The first pass tests the zoom the window starts with; each later one goes up a single
        // level, so the loop ends at the highest.
        if (level > 0) f.Find<QAction>("MZoomIn")->trigger();
        // The zoom message hides the status panels, so it is cleared before the clock is looked
        // at.
        w.statusBar()->clearMessage();
        WindowFixture::Settle();
        const QString at = QStringLiteral("at %1 %").arg(w.Zoom().Percent());
        for (QWidget* window : windows)
            QVERIFY2(screen.contains(window->frameGeometry()),
                     qPrintable(at + QLatin1Char(' ') + window->objectName()));
        QVERIFY2(clock->isVisible(), qPrintable(at));
        const QRect clockInWindow(clock->mapTo(&w, QPoint(0, 0)), clock->size());
        QVERIFY2(w.rect().contains(clockInWindow), qPrintable(at));
        QVERIFY2(
            clock->contentsRect().width() >= clock->fontMetrics().horizontalAdvance(clock->text()),
            qPrintable(at));
    }
}

void WindowUseTest::MessageBoxIconGrowsWithTheZoom() {
    QtMessageBoxes boxes;
    QList<QSize> icons;
    for (const double scale : {1.0, 2.5}) {
        // The scale is captured by value because the box keeps the function after this call.
        boxes.SetScale([scale] { return scale; });
        // Queued before Warning is called, because that call blocks until the box is closed. The
        // timer fires in the box's own event loop, where it notes the icon's size and clicks the
        // button that lets Warning return.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // Divides out the screen's pixel ratio, so the sizes compare the same on a
            // high-density screen.
            icons << box->iconPixmap().deviceIndependentSize().toSize();
            box->buttons().front()->click();
        });
        boxes.Warning(QStringLiteral("Не указана команда"));
    }
    QCOMPARE(icons.size(), 2);
    QVERIFY(!icons[0].isEmpty());
    QCOMPARE(icons[1], icons[0] * 2.5);
}

// Fills the table from which the test below runs once per row. Rectangles are given as x, y,
// width, height; "size" is what the help window would like, and "expected" may be smaller.
void WindowUseTest::HelpWindowGoesBesideTheMainWindow_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("mainWindow");
    QTest::addColumn<QRect>("table");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("expected");
    const QRect wide(0, 0, 1920, 1080);
    const QRect screen(0, 0, 1280, 1024);
    const QRect start(228, 111, 612, 477);  // the main window where it starts
    const QRect startTable(240, 200, 390, 250);
    const QSize help(640, 620);
    // The main window ends at 228 + 612 = 840, and 840 + 640 = 1480 still fits in 1920. The tops
    // are aligned at 111.
    QTest::newRow("room to the right")
        << wide << start << startTable << help << QRect(840, 111, 640, 620);
    // The right side has only 1920 - 1812 = 108 pixels, so the window goes left, to 1200 - 640 =
    // 560.
    QTest::newRow("room to the left only")
        << wide << QRect(1200, 111, 612, 477) << QRect(1212, 200, 390, 250) << help
        << QRect(560, 111, 640, 620);
    // Neither 338 pixels on the right nor 330 on the left hold 640, but below, 360 + 620 = 980
    // fits in 1024.
    QTest::newRow("room below only")
        << screen << QRect(330, 20, 612, 340) << QRect(340, 100, 390, 200) << help
        << QRect(330, 360, 640, 620);
    // No side holds the full size. Below, 640 by 436 remain (279040 pixels), on the right 440 by
    // 620 (272800), so below wins.
    QTest::newRow("at the start: smaller, below, where the most of it fits")
        << screen << start << startTable << help << QRect(228, 588, 640, 436);
    // With the taller wish the right side offers 440 by 1024, more than the 640 by 436 below. The
    // full screen height is used, so the top moves to 0.
    QTest::newRow("larger than the screen: smaller, to the right")
        << screen << start << startTable << QSize(640, 1240) << QRect(840, 0, 440, 1024);
    // Only 50 pixels are free on the left, right and below. The table ends at 60 + 390 = 450, and
    // 450 + 640 = 1090 fits in 1100.
    QTest::newRow("no side has room: beside the table, over the registers")
        << QRect(0, 0, 1100, 800) << QRect(50, 100, 1000, 650) << QRect(60, 180, 390, 250) << help
        << QRect(450, 100, 640, 620);
    // Free are 212 pixels on the right, 200 on the left and 191 below, each short of the 240 by
    // 200 the test passes. Beside the table it would end at 602 + 640 = 1242, past 1024, so it is
    // set at 1024 - 640 = 384.
    QTest::newRow("no room anywhere: the screen's right edge")
        << QRect(0, 0, 1024, 768) << QRect(200, 100, 612, 477) << QRect(212, 180, 390, 250) << help
        << QRect(384, 100, 640, 620);
    // From a top of 600 it would reach 1220, so it is raised to 1080 - 620 = 460.
    QTest::newRow("low main window: kept on the screen")
        << wide << QRect(228, 600, 612, 477) << QRect(240, 700, 390, 250) << help
        << QRect(840, 460, 640, 620);
    // Catches arithmetic that takes the screen to begin at 0, 0: the top is lowered from 10 to the
    // work area's 30.
    QTest::newRow("work area not at the origin")
        << QRect(1920, 30, 1920, 1050) << QRect(1930, 10, 612, 477) << QRect(1940, 90, 390, 250)
        << help << QRect(2542, 30, 640, 620);
}

void WindowUseTest::HelpWindowGoesBesideTheMainWindow() {
    QFETCH(QRect, screen);
    QFETCH(QRect, mainWindow);
    QFETCH(QRect, table);
    QFETCH(QSize, size);
    QFETCH(QRect, expected);
    QCOMPARE(CompanionWindowPlace(mainWindow, table, size, QSize(240, 200), screen), expected);
}

void WindowUseTest::QtTextsAreRussian() {
    QVERIFY(InstallQtRussianTranslation());
    // Made after the translation is installed, because the standard buttons take their texts when
    // they are created.
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
    QCOMPARE(buttons.button(QDialogButtonBox::Open)->text(), QStringLiteral("Открыть"));
    // The window's own boxes keep their one button "OK".
    TAboutBox about;
    QCOMPARE(about.OKButton->text(), QStringLiteral("OK"));
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(WindowUseTest)
#include "WindowUseTest.moc"

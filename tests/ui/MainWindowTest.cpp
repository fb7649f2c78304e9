/*
 * Works the main window through its menus, buttons, short cuts and timers, and reads the result
 * back from the named widgets and the machine's state. Tests build a fresh WindowFixture, except
 * the one that needs real message boxes; its file dialogs take their answers from a queue that
 * must be filled before the action, and its boxes are recorded instead of shown. ExpectRunState
 * compares the window with one of three run states and is shared by the run tests. Where a call
 * blocks, in a real box or the application's loop, the timers that look and close are queued
 * first.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "ApplicationTitle.h"
#include "GridView.h"
#include "HelpWindow.h"
#include "ProblemMemo.h"
#include "QtMessageBoxes.h"
#include "StringGridModel.h"
#include "UnitAbout.h"
#include "UpDown.h"
#include "WindowFixture.h"

// The main window as the user finds it and works it: start-up state, layout, menus, short cuts,
// the run commands, the speed controls, the view toggles, the size rule and the error report.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void StartsWithItsLaidOutState();
    void EveryComponentCarriesItsName();
    void MenusHoldTheirItemsAndShortCuts();
    void TablesDrawInTheWindowFont();
    void RunCommandsThroughMenuButtonAndShortCut();
    void DisabledActionsIgnoreTheirShortCuts();
    void OpenedProgramRunsByTheTimerToItsEnd();
    void WarningEndsTheRun();
    void FaultOfATickIsReportedOnceAndPausesTheRun();
    void FileErrorIsReportedAndWorkGoesOn();
    void ErrorReportAppendsAFullStop_data();
    void ErrorReportAppendsAFullStop();
    void SpeedControls_data();
    void SpeedControls();
    void ViewTogglesHideAndRestoreTheirControls();
    void StepLeavesTheFocusAloneWhileTheStatementIsHidden();
    void SizeRequests_data();
    void SizeRequests();
    void F2SavesAtOnceWhileTheSaveButtonAsks();
    void ProblemIsSavedAsTheLinesItShows();
    void StatusPanelShowsTheHintUnderThePointer();
    void RunAndClockGoOnBehindAMessageBox();
    void AboutBoxIsModalAndTheSameEachTime();
    void HelpOpensWithoutStoppingTheRun();
    void ExitAndClosingEndTheLoopAtOnce();  // last: it runs the application's loop
};

namespace {

// The run actions that are enabled, whether the program table can be edited, and whether the run
// timer ticks. The constants below fill it by position, so the order of the fields matters.
struct RunState {
    bool play, pause, step, brk, typing, timer;
};

// A failing QCOMPARE returns from this helper only. The failure is recorded, but the calling test
// runs on.
void ExpectRunState(const WindowFixture& f, const RunState& expected) {
    QCOMPARE(f.Find<QAction>("AcPlay")->isEnabled(), expected.play);
    QCOMPARE(f.Find<QAction>("AcPause")->isEnabled(), expected.pause);
    QCOMPARE(f.Find<QAction>("AcStep")->isEnabled(), expected.step);
    QCOMPARE(f.Find<QAction>("AcBreak")->isEnabled(), expected.brk);
    // Menu items and tool buttons carry their action's state.
    QCOMPARE(f.Find<QAction>("AcPlay")->isEnabled(), expected.play);
    QCOMPARE(f.Find<QToolButton>("SBtnPause")->isEnabled(), expected.pause);
    QCOMPARE(f.Find<QAction>("AcStep")->isEnabled(), expected.step);
    QCOMPARE(f.Find<QToolButton>("SBtnBreak")->isEnabled(), expected.brk);
    // Typing is checked at both ends: the flag in the cell store and the edit triggers of the view
    // that follows it.
    QCOMPARE(f.machine().Comands.Typing(), expected.typing);
    QCOMPARE(f.Find<GridView>("SGrdComands")->editTriggers() != QAbstractItemView::NoEditTriggers,
             expected.typing);
    QCOMPARE(f.Find<QTimer>("Timer")->isActive(), expected.timer);
}

// Nothing has been run: Run and Step are on, and there is nothing to pause or break off.
constexpr RunState kFresh{true, false, true, false, true, false};
// The only state in which the timer ticks, and the only one that locks the table against typing.
constexpr RunState kRunning{false, true, false, true, false, true};
// Differs from kFresh in Break alone, so that field tells a run that was stopped midway from one
// not yet begun.
constexpr RunState kPaused{true, false, true, true, true, false};

QString PanelText(const WindowFixture& f) { return f.Find<QLabel>("StatusPanel0")->text(); }

// Writes a program file (ASCII only, so no recoding is needed) and returns its path.
QString WriteProgramFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
    const QString path = dir.filePath(name);
    QFile file(path);
    // A QVERIFY can't be used in a function that returns a value, so a failed write ends the
    // program through qFatal. The file is closed by its destructor on return, before a test opens
    // the path.
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    file.write(text);
    return path;
}

}  // namespace

// The clock writes the time in the user's format: the suite pins a Russian user's, whatever
// the locale it runs under, so the time it reads back has a known form.
void MainWindowTest::initTestCase() {
    // Changes the locale for QLocale objects made by default afterwards, so it has to run before a
    // window exists. QTest calls this slot ahead of the tests.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void MainWindowTest::StartsWithItsLaidOutState() {
    WindowFixture f;
    TFrmLof& w = *f.window;
    QCOMPARE(w.windowTitle(), QStringLiteral("ЛОФ Машина"));
    QCOMPARE(w.objectName(), QStringLiteral("FrmLof"));
    QCOMPARE(w.pos(), QPoint(228, 111));
    // One pixel higher than the smallest frame allowed, 612 by 476, which SizeRequests checks.
    QCOMPARE(w.frameGeometry().size(), QSize(612, 477));

    // Program table: header texts, rows 1 to 9 shown, the number 10 held one row past the end.
    auto* comands = f.Find<GridView>("SGrdComands");
    QAbstractItemModel* program = comands->model();
    QCOMPARE(program->rowCount(), 9);
    QStringList headers;
    for (int c = 0; c < program->columnCount(); ++c)
        headers << program->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, QStringList({"Команда", "Операнд", "Коментарии"}));
    QCOMPARE(comands->GridModel()->CornerText(), QStringLiteral("Номер"));
    // The model leaves out the store's header row, so model row r shows store row r + 1. With nine
    // rows shown, the store's row 10 is the first one past the end.
    for (int r = 0; r < 9; ++r)
        QCOMPARE(program->headerData(r, Qt::Vertical).toString(), QString::number(r + 1));
    QCOMPARE(f.machine().Comands.Cell(0, 10), "10");

    // Register table: "Сумматор" and registers 1 to 8, all values empty.
    auto* registry = f.Find<GridView>("SGrdRegistry");
    QAbstractItemModel* registers = registry->model();
    QCOMPARE(registry->GridModel()->CornerText(), QStringLiteral("Регистр"));
    QCOMPARE(registers->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Значение"));
    QCOMPARE(registers->rowCount(), 9);
    QCOMPARE(registers->headerData(0, Qt::Vertical).toString(), QStringLiteral("Сумматор"));
    for (int r = 1; r < 9; ++r) {
        QCOMPARE(registers->headerData(r, Qt::Vertical).toString(), QString::number(r));
        QVERIFY(registers->data(registers->index(r, 0)).toString().isEmpty());
    }

    // Run actions, speed, timers, boxes.
    QVERIFY(f.Find<QAction>("AcPlay")->isEnabled());
    QVERIFY(!f.Find<QAction>("AcPause")->isEnabled());
    QVERIFY(f.Find<QAction>("AcStep")->isEnabled());
    QVERIFY(!f.Find<QAction>("AcBreak")->isEnabled());
    // The box begins with the digit. It turns to a word such as "Средне" only once the level has
    // changed, as the SpeedControls rows show.
    QCOMPARE(f.Find<QLineEdit>("EdtSpeed")->text(), QStringLiteral("2"));
    QCOMPARE(f.Find<UpDown>("UDSpeed")->Position(), 2);
    QVERIFY(f.Find<QAction>("MAverage")->isChecked());
    auto* timer = f.Find<QTimer>("Timer");
    QVERIFY(!timer->isActive());
    // The interval that belongs to level 2: 2500 ms less 500 ms for each level.
    QCOMPARE(timer->interval(), 1500);
    auto* clock = f.Find<QTimer>("Time");
    QVERIFY(clock->isActive());
    QCOMPARE(clock->interval(), 1000);
    QCOMPARE(f.Find<QPlainTextEdit>("MemoProblem")->toPlainText(),
             QStringLiteral("Условие задачи:"));
    QVERIFY(f.Find<QLineEdit>("LEdtSk")->text().isEmpty());
    QVERIFY(f.Find<QLineEdit>("LEdtDate")->text().isEmpty());
    QVERIFY(f.Find<QLineEdit>("LEdtOut")->text().isEmpty());
    QVERIFY(!f.Find<QComboBox>("CBoxComands")->isVisible());
    QVERIFY(f.machine().Comands.Typing());
    QVERIFY(!f.files().ProgramSaved);
    QVERIFY(f.run().FreshRun);
    // StepCounter holds the row to be run next, counted from 1.
    QCOMPARE(f.machine().StepCounter, 1);

    // Status bar: the hint panel 500 wide, the clock written at once.
    QCOMPARE(f.Find<QLabel>("StatusPanel0")->width(), 500);
    const QString text = f.Find<QLabel>("StatusPanel1")->text();
    const QTime shown = QTime::fromString(text, QStringLiteral("H:mm:ss"));
    QVERIFY2(shown.isValid(), qPrintable(text));
    // The clock was written a moment before it is read, and the second may have turned in between,
    // hence the two seconds allowed.
    QVERIFY(qAbs(shown.secsTo(QTime::currentTime())) <= 2);
    QVERIFY(f.boxes->boxes.empty());
}

// One window serves every name: looking names up changes nothing in it.
void MainWindowTest::EveryComponentCarriesItsName() {
    // Pairs of object name and class. The class is checked with inherits(), so a derived class
    // passes as well, and "QObject" for AcLst accepts an object of whatever kind.
    const QList<std::pair<const char*, const char*>> components = {
        {"ToolBar", "QToolBar"},      {"SBtnNew", "QToolButton"},
        {"SBtnOpen", "QToolButton"},  {"SBtnSave", "QToolButton"},
        {"TBtnDivider1", "QFrame"},   {"SBtnPlay", "QToolButton"},
        {"SBtnPause", "QToolButton"}, {"SBtnStep", "QToolButton"},
        {"SBtnBreak", "QToolButton"}, {"TBtnDivider2", "QFrame"},
        {"PnlSpeed", "QFrame"},       {"EdtSpeed", "QLineEdit"},
        {"UDSpeed", "UpDown"},        {"MemoProblem", "QPlainTextEdit"},
        {"PnlWork", "QFrame"},        {"PnlDate", "QFrame"},
        {"LEdtSk", "QLineEdit"},      {"LEdtDate", "QLineEdit"},
        {"PnlAns", "QFrame"},         {"LEdtOut", "QLineEdit"},
        {"PnlRegistry", "QFrame"},    {"SGrdRegistry", "GridView"},
        {"PnlComands", "QFrame"},     {"SGrdComands", "GridView"},
        {"CBoxComands", "QComboBox"}, {"StatusBar", "QStatusBar"},
        {"MainMenu", "QMenuBar"},     {"Timer", "QTimer"},
        {"Time", "QTimer"},           {"AcLst", "QObject"},
        {"AcNew", "QAction"},         {"AcOpen", "QAction"},
        {"AcSaveAs", "QAction"},      {"AcPlay", "QAction"},
        {"AcPause", "QAction"},       {"AcStep", "QAction"},
        {"AcBreak", "QAction"},
    };
    WindowFixture f;
    for (const auto& [name, kind] : components) {
        const QList<QObject*> found = f.Named(name);
        // Fails for a missing name and for a doubled one. It also returns before front() could be
        // called on an empty list.
        QVERIFY2(found.size() == 1, name);
        QVERIFY2(found.front()->inherits(kind), name);
    }
}

void MainWindowTest::MenusHoldTheirItemsAndShortCuts() {
    WindowFixture f;
    // What one menu entry must show. An empty key sequence means that the entry has no short cut.
    struct Item {
        const char* name;
        const char* caption;
        QKeySequence shortCut;
    };
    // Entries are compared by position, so a new menu item needs its line here in the same place.
    // Entries such as "_file" have no caption or short cut but still take up a position.
    const QList<std::pair<const char*, QList<Item>>> menus = {
        {"MFile",
         {{"AcNew", "Новый", {}},
          {"AcOpen", "Открыть", QKeySequence(Qt::Key_F3)},
          {"MSave", "Сохранить", QKeySequence(Qt::Key_F2)},
          {"AcSaveAs", "Сохранить как...", {}},
          {"_file", "", {}},
          {"MExit", "Выход", {}}}},
        {"MView",
         {{"MPnlTools", "Панель инструментов", {}},
          {"MMemo", "Условие задачи", {}},
          {"MStatBar", "Строка состояния", {}},
          {"_view1", "", {}},
          {"MFollow", "Следить за выполнением", {}},
          {"MStatistics", "Статистика", {}},
          {"_view2", "", {}},
          {"MZoomIn", "Увеличить", QKeySequence(Qt::CTRL | Qt::Key_Plus)},
          {"MZoomOut", "Уменьшить", QKeySequence(Qt::CTRL | Qt::Key_Minus)},
          {"MZoomReset", "Обычный размер", QKeySequence(Qt::CTRL | Qt::Key_0)}}},
        {"MStart",
         {{"AcPlay", "Запустить", QKeySequence(Qt::Key_F9)},
          {"AcPause", "Пауза", {}},
          {"AcRunToEnd", "Выполнить до конца", QKeySequence(Qt::SHIFT | Qt::Key_F9)},
          {"AcRunToCursor", "Выполнить до курсора", QKeySequence(Qt::Key_F4)},
          {"_start", "", {}},
          {"AcStep", "Пошагово", QKeySequence(Qt::Key_F8)},
          {"AcStepBack", "Шаг назад", QKeySequence(Qt::SHIFT | Qt::Key_F8)},
          {"AcBreak", "Прервать", QKeySequence(Qt::CTRL | Qt::Key_F2)},
          {"_debug", "", {}},
          {"AcBreakpoint", "Точка останова", QKeySequence(Qt::Key_F5)},
          {"_cases", "", {}},
          {"MCheckCases", "Проверить на тестах...", QKeySequence(Qt::CTRL | Qt::Key_T)},
          {"MAddCase", "Добавить тест", {}}}},
        {"MSpeed",
         {{"MVeryFast", "Очень быстро", {}},
          {"MFast", "Быстро", {}},
          {"MAverage", "Средне", {}},
          {"MSlow", "Медленно", {}},
          {"MVerySlow", "Очень медленно", {}}}},
        {"MHelp",
         {{"MInf", "Справка", QKeySequence(Qt::Key_F1)},
          {"_help", "", {}},
          {"MAbout", "О программе...", {}}}},
    };
    QStringList titles;
    for (QAction* action : f.Find<QMenuBar>("MainMenu")->actions()) titles << action->text();
    // "Правка" is checked only as a title; its items are not in the table above.
    QCOMPARE(titles, QStringList({"Файл", "Правка", "Вид", "Пуск", "Скорость", "Помощь"}));
    for (const auto& [menuName, items] : menus) {
        const QList<QAction*> actions = f.Find<QMenu>(menuName)->actions();
        // The counts must agree first, as the loop indexes both lists with the same i.
        QCOMPARE(actions.size(), items.size());
        for (int i = 0; i < items.size(); ++i) {
            QCOMPARE(actions[i]->objectName(), QString::fromUtf8(items[i].name));
            QCOMPARE(actions[i]->text(), QString::fromUtf8(items[i].caption));
            QCOMPARE(actions[i]->shortcut(), items[i].shortCut);
            // An action may own an icon, provided that the menu doesn't draw it.
            QVERIFY(actions[i]->icon().isNull() ||
                    !actions[i]->isIconVisibleInMenu());  // no pictures
        }
    }
    for (const char* check : {"MPnlTools", "MMemo", "MStatBar"}) {
        QVERIFY(f.Find<QAction>(check)->isCheckable());
        QVERIFY(f.Find<QAction>(check)->isChecked());
    }
    QVERIFY(f.Find<QAction>("MFollow")->isCheckable());
    QVERIFY(!f.Find<QAction>("MFollow")->isChecked());
    // The second short cut of the action, for keyboards where plus needs Shift on the equals key.
    // value(1) gives an empty sequence if there is no second one, and the comparison fails.
    QCOMPARE(f.Find<QAction>("MZoomIn")->shortcuts().value(1),
             QKeySequence(Qt::CTRL | Qt::Key_Equal));
}

void MainWindowTest::TablesDrawInTheWindowFont() {
    WindowFixture f;
    // Both tables are changed and settled first, so that the fonts are checked in their later
    // state and not only as first laid out.
    f.machine().Comands.SetRowCount(40);
    f.tables().ShowRegister(30);
    f.Settle();
    const QFont windowFont = f.window->font();
    QCOMPARE(windowFont.pixelSize(), 11);
    // Every part paints with its own font: headers, their viewports, the frozen rows' view.
    for (const char* table : {"SGrdComands", "SGrdRegistry"}) {
        auto* grid = f.Find<GridView>(table);
        // findChildren goes down through all levels, which brings in viewports and headers, but it
        // leaves out the grid itself; that is added next.
        QList<QWidget*> parts = grid->findChildren<QWidget*>();
        parts << grid;
        for (const QWidget* part : parts) {
            QVERIFY2(part->font() == windowFont,
                     qPrintable(QString("%1 %2").arg(table, part->metaObject()->className())));
        }
    }
}

void MainWindowTest::RunCommandsThroughMenuButtonAndShortCut() {
    WindowFixture f;
    // Loads 1, adds 1 and then jumps back to row 2, so the program has no end and the run stays in
    // whatever state the commands put it.
    f.WriteProgram({{"L ", "=1"}, {"A ", "=1"}, {"J ", "2"}});
    ExpectRunState(f, kFresh);

    f.Press(Qt::Key_F9);  // Run by its short cut
    ExpectRunState(f, kRunning);
    QVERIFY(!f.run().FreshRun);

    // The pause comes well within the first 1500 ms interval, so no tick has run a row yet. The
    // step below relies on this when it expects row 1.
    f.ClickOn(f.Find<QToolButton>("SBtnPause"));
    ExpectRunState(f, kPaused);
    QVERIFY(!f.run().FreshRun);

    f.Find<QAction>("AcStep")->trigger();  // Step from the menu
    QCOMPARE(f.Find<QLineEdit>("LEdtSk")->text(), QStringLiteral("1"));
    QCOMPARE(PanelText(f), QStringLiteral("Загрузить в сумматор"));
    f.ClickOn(f.Find<QToolButton>("SBtnStep"));
    // The box shows the row just run, while StepCounter already names the next: after row 2 they
    // stand at 2 and 3. The accumulator is also 2 here, but only because 1 + 1 makes it so.
    QCOMPARE(f.Find<QLineEdit>("LEdtSk")->text(), QStringLiteral("2"));
    QCOMPARE(f.machine().Accumulator(), 2);
    QCOMPARE(f.machine().StepCounter, 3);
    ExpectRunState(f, kPaused);

    f.ClickOn(f.Find<QToolButton>("SBtnPlay"));
    ExpectRunState(f, kRunning);
    QCOMPARE(f.machine().StepCounter, 3);  // the run goes on where it stood

    f.Press(QKeySequence(Qt::CTRL | Qt::Key_F2));  // Break
    ExpectRunState(f, kFresh);
    QVERIFY(f.run().FreshRun);
    QCOMPARE(f.machine().StepCounter, 1);
    // Break sends the program back to row 1 but leaves the number of the last row run on show. A
    // program that reaches its end clears it.
    QCOMPARE(f.Find<QLineEdit>("LEdtSk")->text(), QStringLiteral("2"));
    QVERIFY(f.boxes->boxes.empty());
}

void MainWindowTest::DisabledActionsIgnoreTheirShortCuts() {
    WindowFixture f;
    f.WriteProgram({{"L ", "=1"}, {"A ", "=1"}, {"J ", "2"}});
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_F2));  // Break is off before a run
    QVERIFY(f.run().FreshRun);
    // A single step from the fresh state counts as the start of a run: it leaves the window paused
    // at row 2, with Break enabled.
    f.Press(Qt::Key_F8);
    QCOMPARE(f.machine().StepCounter, 2);
    ExpectRunState(f, kPaused);
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_F2));  // a paused run is broken off
    ExpectRunState(f, kFresh);
    QCOMPARE(f.machine().StepCounter, 1);
    QVERIFY(f.run().FreshRun);

    f.Press(Qt::Key_F8);
    f.Press(Qt::Key_F9);
    // Had the key worked, row 2 would have run, leaving StepCounter at 3 and the box at "2".
    f.Press(Qt::Key_F8);  // Step is off while running
    QCOMPARE(f.machine().StepCounter, 2);
    QCOMPARE(f.Find<QLineEdit>("LEdtSk")->text(), QStringLiteral("1"));
    f.Press(Qt::Key_F9);  // so is Run
    ExpectRunState(f, kRunning);
}

void MainWindowTest::OpenedProgramRunsByTheTimerToItsEnd() {
    QTemporaryDir dir;
    // The file starts with the number of problem lines, here 1, then has those lines, the input
    // data and one line for each program row. The eight rows read a number, leave the loop on
    // zero, and otherwise add register 7 and store the sum back there.
    const QString path = WriteProgramFile(dir, QStringLiteral("sum.lof"),
                                          "1\r\n"
                                          "Sum of the numbers up to 0\r\n"
                                          "3 4 5 0\r\n"
                                          "R   read\r\n"
                                          "JZ 6 zero ends\r\n"
                                          "A  7 add the sum\r\n"
                                          "St 7 keep it\r\n"
                                          "J  1 next\r\n"
                                          "L  7 the sum\r\n"
                                          "W   \r\n"
                                          "H   \r\n");
    WindowFixture f;
    // The answer must be waiting before F3 is pressed, because the action asks for the name at
    // once.
    f.dialogs->answers.push_back(path.toStdString());
    f.Press(Qt::Key_F3);
    QCOMPARE(f.dialogs->asked, std::vector<std::string>{"open"});
    QCOMPARE(f.dialogs->folders.front(), lof::FileCommands::DefaultFolder());
    QVERIFY(f.files().ProgramSaved);
    QCOMPARE(f.Find<QLineEdit>("LEdtDate")->text(), QStringLiteral("3 4 5 0"));
    QCOMPARE(f.Find<QPlainTextEdit>("MemoProblem")->toPlainText(),
             QStringLiteral("Sum of the numbers up to 0"));
    QCOMPARE(f.Find<GridView>("SGrdComands")->model()->rowCount(), 9);  // 8 rows and one more

    f.Press(Qt::Key_F9);
    // Called after the run has started, so that the wait below takes little time instead of 1500
    // ms for each row.
    f.FastTimer();
    QTRY_COMPARE(f.boxes->boxes.size(), std::size_t{1});
    QCOMPARE(f.boxes->Texts(), QStringList{"Information: Конец программы"});
    // The input 3 4 5 0 takes register 7 through 3, 7 and 12. The zero then jumps to row 6, which
    // loads the 12 for row 7 to print; a blank follows each printed number.
    QCOMPARE(f.Find<QLineEdit>("LEdtOut")->text(), QStringLiteral("12 "));
    ExpectRunState(f, kFresh);
    QVERIFY(f.Find<QLineEdit>("LEdtSk")->text().isEmpty());
    // The program uses register 7, which is among the eight shown from the start, so the table has
    // no need to grow.
    QCOMPARE(f.Find<GridView>("SGrdRegistry")->model()->rowCount(), 9);
}

void MainWindowTest::WarningEndsTheRun() {
    WindowFixture f;
    f.Press(Qt::Key_F8);  // row 1 holds no command
    QCOMPARE(f.boxes->Texts(), QStringList{"Warning: Не указана команда"});
    QCOMPARE(f.boxes->boxes.front().caption, QStringLiteral("Warning"));
    // A warning ends the run and returns to the fresh state, whereas a fault such as a division by
    // zero leaves it paused.
    ExpectRunState(f, kFresh);
    QVERIFY(f.run().FreshRun);
}

void MainWindowTest::FaultOfATickIsReportedOnceAndPausesTheRun() {
    WindowFixture f;
    // Row 1 loads 1 and row 2 divides it by the constant 0, so the fault comes on the second tick.
    f.WriteProgram({{"L ", "=1"}, {"D ", "=0"}});
    f.Press(Qt::Key_F9);
    f.FastTimer();
    QTRY_COMPARE(f.boxes->boxes.size(), std::size_t{1});
    // Gives a timer that was left running the chance to report again. The count alone, taken right
    // after the first box, would not show that.
    QTest::qWait(30);  // further ticks would report again
    QCOMPARE(f.boxes->boxes.size(), std::size_t{1});
    const RecordingBoxes::Box& box = f.boxes->boxes.front();
    QCOMPARE(box.kind, QStringLiteral("Error"));
    QCOMPARE(box.caption, QStringLiteral("ЛОФ Машина"));
    QCOMPARE(box.text, QStringLiteral("Division by zero."));
    // The state is paused and not fresh: the timer has stopped, typing is allowed again, and
    // StepCounter still points to the row that failed, so the user can correct it and go on.
    ExpectRunState(f, kPaused);
    QVERIFY(!f.run().FreshRun);
    QCOMPARE(f.machine().StepCounter, 2);  // the faulting row, ready to be mended
}

void MainWindowTest::FileErrorIsReportedAndWorkGoesOn() {
    QTemporaryDir dir;
    WindowFixture f;
    // The temporary folder is new and empty, so the name is sure not to exist.
    const std::string missing = dir.filePath("missing.lof").toStdString();
    f.dialogs->answers.push_back(missing);
    f.Find<QAction>("AcOpen")->trigger();
    // The system's message, and below it the file and the cause.
    QCOMPARE(f.boxes->Texts(),
             QStringList{"Error: File not found.\nНе удалось открыть «" +
                         QString::fromStdString(missing) + "»: такого файла нет."});
    // The name is taken over even though the file could not be opened.
    QCOMPARE(f.files().FileName, missing);
    // The window goes on working.
    f.WriteProgram({{"L ", "=4"}});
    f.Press(Qt::Key_F8);
    QCOMPARE(f.machine().Accumulator(), 4);
}

// The rows fit a rule by character order: a last character above "." in the code table gets a full
// stop, so letters, digits and Cyrillic do, while "!", "-" and "." itself do not. An empty text
// stays empty.
void MainWindowTest::ErrorReportAppendsAFullStop_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Integer overflow"
                            << "Integer overflow.";
    QTest::newRow("digit") << "I/O error 32"
                           << "I/O error 32.";
    QTest::newRow("Cyrillic") << "Ошибка"
                              << "Ошибка.";
    QTest::newRow("full stop") << "Done."
                               << "Done.";
    QTest::newRow("sorts before the stop") << "Stop!"
                                           << "Stop!";
    QTest::newRow("hyphen") << "a -"
                            << "a -";
    QTest::newRow("empty") << ""
                           << "";
}

void MainWindowTest::ErrorReportAppendsAFullStop() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    WindowFixture f;
    f.window->ShowException(text);
    QCOMPARE(f.boxes->boxes.size(), std::size_t{1});
    QCOMPARE(f.boxes->boxes.front().caption, ApplicationTitle());
    QCOMPARE(f.boxes->boxes.front().text, shown);
}

// Each row starts from level 2. The interval is 2500 - 500 * level, so level 3 gives 1000 ms.
// Steps past either end stop there: three ups from 2 would make 5 but give 4, and three downs give
// 0.
void MainWindowTest::SpeedControls_data() {
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("interval");
    QTest::newRow("up arrow") << QStringList{"up"} << "Быстро" << 3 << 1000;
    QTest::newRow("up then down") << QStringList{"up", "down"} << "Средне" << 2 << 1500;
    QTest::newRow("up past the top") << QStringList{"up", "up", "up"} << "Очень быстро" << 4 << 500;
    QTest::newRow("down past the bottom")
        << QStringList{"down", "down", "down"} << "Очень медленно" << 0 << 2500;
    QTest::newRow("Up key in the box") << QStringList{"key up"} << "Быстро" << 3 << 1000;
    QTest::newRow("Down key in the box") << QStringList{"key down"} << "Медленно" << 1 << 2000;
    QTest::newRow("menu") << QStringList{"MSlow"} << "Медленно" << 1 << 2000;
    // Choosing the level already set changes nothing, so the box keeps its digit. Going up and
    // down again also ends at level 2, but with the word "Средне".
    QTest::newRow("current level from the menu") << QStringList{"MAverage"} << "2" << 2 << 1500;
    QTest::newRow("menu then arrow") << QStringList{"MVeryFast", "down"} << "Быстро" << 3 << 1000;
}

void MainWindowTest::SpeedControls() {
    QFETCH(QStringList, inputs);
    QFETCH(QString, box);
    QFETCH(int, level);
    QFETCH(int, interval);
    WindowFixture f;
    auto* edit = f.Find<QLineEdit>("EdtSpeed");
    // An input is an arrow button ("up", "down"), a key pressed in the box ("key up", "key down")
    // or, failing those, the name of a menu action.
    for (const QString& input : inputs) {
        if (input == "up" || input == "down") {
            QTest::mouseClick(f.Find<QToolButton>(input == "up" ? "UpArrow" : "DownArrow"),
                              Qt::LeftButton);
        } else if (input.startsWith("key")) {
            QTest::mouseClick(edit, Qt::LeftButton);  // the box takes the focus by a click
            QVERIFY(edit->hasFocus());
            QTest::keyClick(edit, input == "key up" ? Qt::Key_Up : Qt::Key_Down);
        } else {
            f.Find<QAction>(input.toLatin1())->trigger();
        }
    }
    QCOMPARE(edit->text(), box);
    QCOMPARE(f.Find<UpDown>("UDSpeed")->Position(), level);
    // Ordered from slowest to fastest, so that an item's index is its level and exactly one item
    // can match.
    static const char* const kItems[] = {"MVerySlow", "MSlow", "MAverage", "MFast", "MVeryFast"};
    for (int item = 0; item < 5; ++item)
        QCOMPARE(f.Find<QAction>(kItems[item])->isChecked(), item == level);
    QCOMPARE(f.Find<QTimer>("Timer")->interval(), interval);
    // A new speed sets the interval only; it must not start the run.
    QVERIFY(!f.Find<QTimer>("Timer")->isActive());
}

void MainWindowTest::ViewTogglesHideAndRestoreTheirControls() {
    WindowFixture f;
    auto* tools = f.Find<QToolBar>("ToolBar");
    auto* memo = f.Find<QPlainTextEdit>("MemoProblem");
    auto* work = f.Find<QFrame>("PnlWork");
    auto* status = f.Find<QStatusBar>("StatusBar");
    // The controls may have different parents, so their positions are compared in the window's
    // coordinates.
    const auto inWindowY = [&f](QWidget* widget) {
        return widget->mapTo(f.window.get(), QPoint(0, 0)).y();
    };
    const int toolsY = inWindowY(tools);
    const int memoY = inWindowY(memo);
    const int workHeight = work->height();

    f.Find<QAction>("MPnlTools")->trigger();
    // Hiding a widget only asks for a new layout, which is done when events are handled. Sizes and
    // positions read before that would be the old ones.
    f.Settle();
    QVERIFY(!f.Find<QAction>("MPnlTools")->isChecked());
    QVERIFY(tools->isHidden());
    QCOMPARE(inWindowY(memo), toolsY);  // the memo moves up to the top edge
    f.Find<QAction>("MPnlTools")->trigger();
    f.Settle();
    QVERIFY(tools->isVisible());
    QCOMPARE(inWindowY(tools), toolsY);
    QCOMPARE(inWindowY(memo), memoY);

    f.Find<QAction>("MMemo")->trigger();
    f.Settle();
    QVERIFY(memo->isHidden());
    // A hidden widget keeps its last size, so memo->height() is still the height it gave up to the
    // work panel. The status bar is checked in the same way further down.
    QCOMPARE(work->height(), workHeight + memo->height());
    f.Find<QAction>("MMemo")->trigger();
    f.Settle();
    QVERIFY(memo->isVisible());
    QCOMPARE(work->height(), workHeight);

    f.Find<QAction>("MStatBar")->trigger();
    f.Settle();
    QVERIFY(status->isHidden());
    QCOMPARE(work->height(), workHeight + status->height());
    auto* clock = f.Find<QLabel>("StatusPanel1");
    clock->clear();
    // The tick is called directly, which avoids waiting a second for the clock. The label was
    // cleared first, so a text there can only come from this call.
    f.window->TimeTimer();  // a hidden bar still gets the time
    QVERIFY(!clock->text().isEmpty());
    f.Find<QAction>("MStatBar")->trigger();
    f.Settle();
    QVERIFY(status->isVisible());
    QCOMPARE(work->height(), workHeight);
}

void MainWindowTest::StepLeavesTheFocusAloneWhileTheStatementIsHidden() {
    WindowFixture f;
    f.WriteProgram({{"L ", "=5"}});
    auto* memo = f.Find<QPlainTextEdit>("MemoProblem");
    f.Press(Qt::Key_F8);
    // While the problem text is visible, a step moves the focus into it. The second half checks
    // that this is left out when it is hidden.
    QVERIFY(memo->hasFocus());

    f.Find<QAction>("MMemo")->trigger();
    f.Find<GridView>("SGrdComands")->setFocus();
    // Sets the same row to run again. Row 2 is empty, and a step there would bring up the warning
    // about a missing command.
    f.machine().StepCounter = 1;
    f.Press(Qt::Key_F8);
    // This is the number of the row that ran, not the 5 that it loaded.
    QCOMPARE(f.Find<QLineEdit>("LEdtSk")->text(), QStringLiteral("1"));
    QVERIFY(f.Find<GridView>("SGrdComands")->hasFocus());
    QVERIFY(f.boxes->boxes.empty());
}

// Sizes are those of the whole frame, and width and height are limited separately: 500 by 600
// becomes 612 by 600, with the height kept.
void MainWindowTest::SizeRequests_data() {
    QTest::addColumn<QSize>("request");
    QTest::addColumn<QSize>("result");
    QTest::newRow("larger") << QSize(800, 600) << QSize(800, 600);
    QTest::newRow("exactly the minimum") << QSize(612, 476) << QSize(612, 476);
    QTest::newRow("too narrow, tall enough") << QSize(500, 600) << QSize(612, 600);
    QTest::newRow("too low, wide enough") << QSize(700, 400) << QSize(700, 476);
    QTest::newRow("too small both ways") << QSize(300, 200) << QSize(612, 476);
}

void MainWindowTest::SizeRequests() {
    QFETCH(QSize, request);
    QFETCH(QSize, result);
    WindowFixture f;
    TFrmLof& w = *f.window;
    // resize() and minimumSize() leave out the window frame, while the sizes in the table include
    // it. This difference converts between the two.
    const QSize frame = w.frameGeometry().size() - w.size();
    // The window manager is told the real minimum, so every size down to it is reachable again
    // after a large one.
    QCOMPARE(w.minimumSize() + frame, QSize(612, 476));
    // The window is made large first, so that a small request really has to shrink it. The size is
    // awaited because a window system may apply it later.
    for (const QSize size : {QSize(1262, 900), request}) {
        w.resize(size - frame);  // as a drag of the frame asks
        QTRY_COMPARE(w.frameGeometry().size(), size.expandedTo(QSize(612, 476)));
    }
    QCOMPARE(w.frameGeometry().size(), result);
    // After a resize the hint panel is 100 narrower than the frame: 700 for a frame of 800. At the
    // smallest width this gives 512, not the 500 it has at start-up.
    QCOMPARE(f.Find<QLabel>("StatusPanel0")->width(), result.width() - 100);
    w.showMaximized();
    w.showNormal();
    // Maximizing and restoring must not lose the minimum size.
    QCOMPARE(w.minimumSize() + frame, QSize(612, 476));
}

void MainWindowTest::F2SavesAtOnceWhileTheSaveButtonAsks() {
    QTemporaryDir dir;
    // Given without an ending; the file on disk gets ".lof" added.
    const QString name = dir.filePath("program");
    WindowFixture f;
    f.dialogs->answers.push_back(name.toStdString());
    f.Press(Qt::Key_F2);  // nothing saved yet: Save asks for a name
    QCOMPARE(f.dialogs->asked.size(), std::size_t{1});
    QVERIFY(QFileInfo::exists(name + ".lof"));
    QVERIFY(f.files().ProgramSaved);

    // With the file removed, its return proves that the second F2 wrote it, and the unchanged
    // count of questions proves that it did so without asking.
    QFile::remove(name + ".lof");
    f.Press(Qt::Key_F2);  // saved and unchanged: written at once
    QCOMPARE(f.dialogs->asked.size(), std::size_t{1});
    QVERIFY(QFileInfo::exists(name + ".lof"));

    // An empty answer stands for a cancelled dialog. Only the fact that the button asks matters
    // here, although the program is already saved.
    f.dialogs->answers.push_back(std::nullopt);
    f.ClickOn(f.Find<QToolButton>("SBtnSave"));
    QCOMPARE(f.dialogs->asked, (std::vector<std::string>{"save", "save"}));  // Save As
    QVERIFY(f.boxes->boxes.empty());
}

void MainWindowTest::ProblemIsSavedAsTheLinesItShows() {
    QTemporaryDir dir;
    WindowFixture f;
    // 203 characters in a single paragraph, too long for one line of the box. The blank after each
    // word lets the test see whether wrapping loses characters.
    const QString paragraph = QStringLiteral("word ").repeated(40) + QStringLiteral("end");
    f.Find<QPlainTextEdit>("MemoProblem")->setPlainText(paragraph + "\n\nlast\n");
    const QString first = dir.filePath("first.lof");
    f.dialogs->answers.push_back(first.toStdString());
    f.window->AcSaveAsExecute();
    auto read = [](const QString& path) {
        QFile file(path);
        // A file that can't be opened reads as empty. Its line count then comes out as 0 and the
        // check of the count fails.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QList<QByteArray> lines = read(first).split('\n');
    const int count = lines.front().trimmed().toInt();
    // The paragraph wraps in the box: each shown line is a line of the file. The final line
    // break adds no line.
    QVERIFY2(count >= 4, lines.front().constData());
    QByteArray wrapped;
    // Splitting at the line feed leaves the carriage return on each piece, and chopped(1) takes it
    // off. Joined without anything between them, the pieces must give the paragraph back, blanks
    // included.
    for (int i = 1; i <= count - 2; ++i) wrapped += lines[i].chopped(1);  // less the CR
    QCOMPARE(QString::fromLatin1(wrapped), paragraph);
    QCOMPARE(lines[count - 1], QByteArray("\r"));
    QCOMPARE(lines[count], QByteArray("last\r"));

    // Read back, each line stands on its own and is saved as it was.
    f.dialogs->answers.push_back(first.toStdString());
    f.window->AcOpenExecute();
    // The wrapped lines are now separate paragraphs, and each must still fit on one line. If one
    // wrapped again, the count would grow with every save.
    QCOMPARE(f.Find<ProblemMemo>("MemoProblem")->ShownLines().size(), std::size_t(count));
    const QString second = dir.filePath("second.lof");
    f.dialogs->answers.push_back(second.toStdString());
    f.window->AcSaveAsExecute();
    QCOMPARE(read(second), read(first));
    QVERIFY(f.boxes->boxes.empty());
}

void MainWindowTest::StatusPanelShowsTheHintUnderThePointer() {
    WindowFixture f;
    auto* table = f.Find<GridView>("SGrdComands");
    QTest::mouseMove(f.Find<QToolButton>("SBtnNew"));
    // The hint arrives through events after the pointer has moved, so the text is awaited.
    QTRY_COMPARE(PanelText(f), QStringLiteral("Новый"));
    QTest::mouseMove(f.Find<QToolButton>("SBtnSave"));
    QTRY_COMPARE(PanelText(f), QStringLiteral("Сохранить"));
    QTest::mouseMove(f.Find<QToolBar>("ToolBar"), QPoint(500, 30));  // the bar itself
    QTRY_COMPARE(PanelText(f), QStringLiteral("Пнель инструментов. Её можно спрятать."));
    QTest::mouseMove(table->viewport(), QPoint(100, 50));  // neither it nor its panels hint
    QTRY_COMPARE(PanelText(f), QString());
    QTest::mouseMove(f.Find<QPlainTextEdit>("MemoProblem")->viewport());
    QTRY_COMPARE(PanelText(f), QStringLiteral("Условие задачи ЛОФ машины. Его можно спрятать."));
    QTest::mouseMove(f.Find<QStatusBar>("StatusBar"), QPoint(5, 5));
    QTRY_COMPARE(PanelText(f), QStringLiteral("Строка состояния. Её можно спрятать."));

    // A step's text stays until the pointer reaches a control with another hint.
    QTest::mouseMove(f.Find<QLineEdit>("EdtSpeed"));
    QTRY_COMPARE(PanelText(f), QStringLiteral("Скорость"));
    f.WriteProgram({{"L ", "=5"}});
    f.window->AcStepExecute();
    QCOMPARE(PanelText(f), QStringLiteral("Загрузить в сумматор"));
    QTest::mouseMove(f.Find<UpDown>("UDSpeed"));
    // A fixed wait, because nothing is supposed to change. QTRY_COMPARE would pass at once, before
    // an unwanted hint could arrive.
    QTest::qWait(20);
    QCOMPARE(PanelText(f), QStringLiteral("Загрузить в сумматор"));
    QTest::mouseMove(table->viewport(), QPoint(120, 60));
    QTRY_COMPARE(PanelText(f), QString());
}

void MainWindowTest::RunAndClockGoOnBehindAMessageBox() {
    // The real boxes: their own event loop must go on serving both timers.
    auto scripted = std::make_unique<ScriptedDialogs>();
    QTemporaryDir dir;
    // Filled before the dialogs are moved into the window, as the local pointer is empty after
    // that.
    scripted->answers.push_back(dir.filePath("missing.lof").toStdString());
    // Declared before the window, so it is destroyed after it; the window works on this object by
    // reference.
    Simulator simulator;
    TFrmLof window(simulator, nullptr, std::move(scripted));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Adds 1 and jumps back to row 1, so the accumulator goes up by one every two ticks for as
    // long as the run goes on.
    simulator.Machine().Comands.SetCell(lof::kCommandCol, 1, "A ");
    simulator.Machine().Comands.SetCell(lof::kOperandCol, 1, "=1");
    simulator.Machine().Comands.SetCell(lof::kCommandCol, 2, "J ");
    simulator.Machine().Comands.SetCell(lof::kOperandCol, 2, "1");
    window.AcPlayExecute();
    simulator.RunTimer()->setInterval(1);
    auto* clock = window.findChild<QLabel*>("StatusPanel1");

    int sumAtOpen = -1;
    int sumLater = -1;
    QString clockAtOpen;
    QString clockLater;
    QString boxText;
    // Runs once the error box has its event loop going, since the test doesn't return to a loop
    // before that. It takes the values that the later looks are compared with.
    QTimer::singleShot(0, [&] {
        sumAtOpen = simulator.Machine().Accumulator();
        clockAtOpen = clock->text();
    });
    // Looks until both went on (or 10 s passed, on a machine under load), then closes the box.
    QElapsedTimer waited;
    waited.start();
    QTimer watch;
    // The run ticks every millisecond but the clock only once a second, so several looks are
    // needed before both have changed.
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        sumLater = simulator.Machine().Accumulator();
        clockLater = clock->text();
        const bool wentOn = sumLater > sumAtOpen && clockLater != clockAtOpen;
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Waits for the next look while there is no box, or while something has yet to move. After
        // ten seconds the box is closed all the same, so that the checks below fail and the test
        // doesn't hang.
        if (!box || (!wentOn && waited.elapsed() < 10'000)) return;
        boxText = box->windowTitle() + ": " + box->text();
        watch.stop();
        // Ends the box's own loop, which lets AcOpenExecute() return.
        box->buttons().front()->click();
    });
    QTimer::singleShot(0, &watch, qOverload<>(&QTimer::start));
    window.AcOpenExecute();  // fails: the error box is open until the timer above closes it
    QVERIFY2(boxText.startsWith(QStringLiteral("ЛОФ Машина: File not found.\n")),
             qPrintable(boxText));
    QVERIFY2(sumLater > sumAtOpen, qPrintable(QString("%1 %2").arg(sumAtOpen).arg(sumLater)));
    QVERIFY(clockLater != clockAtOpen);
    QVERIFY(simulator.RunTimer()->isActive());
}

void MainWindowTest::AboutBoxIsModalAndTheSameEachTime() {
    WindowFixture f;
    // Declared after the fixture, so it is destroyed first and takes itself off its parent, the
    // window. In the other order the window would try to delete an object on the stack.
    TAboutBox about(f.window.get());
    f.window->SetAboutBox(&about);
    f.WriteProgram({{"A ", "=1"}, {"J ", "1"}});
    QStringList seen;
    for (int showing = 0; showing < 2; ++showing) {
        // Must be queued before the trigger below, which doesn't return until the box is closed.
        QTimer::singleShot(50, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            seen << (modal == &about ? about.windowTitle() + " " + about.ProductName->text()
                                     : QStringLiteral("no About box"));
            // The window's short cuts and buttons do nothing behind it.
            f.Press(Qt::Key_F9);
            f.ClickOn(f.Find<QToolButton>("SBtnPlay"));
            seen << (f.Find<QTimer>("Timer")->isActive() ? "running" : "fresh");
            about.accept();
        });
        f.Find<QAction>("MAbout")->trigger();
    }
    // Two entries for each showing: the title with the product name, then "fresh", because neither
    // F9 nor the Run button got through to the window.
    QCOMPARE(seen, QStringList({"О программе... ЛОФ Машина", "fresh", "О программе... ЛОФ Машина",
                                "fresh"}));

    // A run goes on behind it.
    f.window->AcPlayExecute();
    f.FastTimer();
    int sumAtOpen = 0;
    // Fires inside the box's loop and notes the sum there. The second timer closes the box 100 ms
    // later, and the sum must have grown in between.
    QTimer::singleShot(0, [&] { sumAtOpen = f.machine().Accumulator(); });
    QTimer::singleShot(100, &about, &QDialog::accept);
    f.window->MAboutClick();
    QVERIFY(f.machine().Accumulator() > sumAtOpen);
}

void MainWindowTest::HelpOpensWithoutStoppingTheRun() {
    WindowFixture f;
    f.WriteProgram({{"A ", "=1"}, {"J ", "1"}});
    f.Press(Qt::Key_F9);
    f.Press(Qt::Key_F1);
    auto* help = f.window->findChild<HelpWindow*>();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QVERIFY(!help->isModal());
    QVERIFY(f.Find<QTimer>("Timer")->isActive());
    f.FastTimer();
    // The sum grows only on every other tick, so reaching 4 takes seven of them, all with the help
    // window open.
    QTRY_VERIFY(f.machine().Accumulator() > 3);
    f.Find<QAction>("MInf")->trigger();  // the same window again
    // A second call must bring back the window that exists and not add another child.
    QCOMPARE(f.window->findChildren<HelpWindow*>().size(), 1);
}

void MainWindowTest::ExitAndClosingEndTheLoopAtOnce() {
    WindowFixture f;
    f.WriteProgram({{"A ", "=1"}, {"J ", "1"}});
    f.Find<QPlainTextEdit>("MemoProblem")->setPlainText("changed");
    f.Press(Qt::Key_F9);  // during a run, with unsaved changes
    // Queued before exec(), which blocks; the action is triggered by the very loop it is meant to
    // end.
    QTimer::singleShot(0, f.Find<QAction>("MExit"), &QAction::trigger);
    // A guard: if the exit fails, the loop ends after five seconds with code 1 and the comparison
    // reports it, where the test would otherwise hang.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });  // not reached when it works
    QCOMPARE(QCoreApplication::exec(), 0);
    // No question about the changed text or the running program may come up on the way out.
    QVERIFY(f.boxes->boxes.empty());

    // The loop is started a second time to check that closing the window ends it just as the menu
    // item does.
    QTimer::singleShot(0, f.window.get(), &QWidget::close);
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"

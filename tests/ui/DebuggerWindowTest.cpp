#include <QAction>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <array>
#include <string>
#include <vector>

#include "GridView.h"
#include "OutputLine.h"
#include "StatisticsWindow.h"
#include "StringGridModel.h"
#include "WindowFixture.h"

// The debugger as the student uses it in the window: breakpoints through the keys and the
// edit menu, runs at full speed driven by the event loop, run to cursor, step back, the
// statistics window and the written register's highlight.
class DebuggerWindowTest : public QObject {
    Q_OBJECT

private slots:
    void BreakpointsFollowRowEditsAndGoWithNew();
    void RunToEndEndsEachWay_data();
    void RunToEndEndsEachWay();
    void RunToEndShowsProgressAndTakesPauseAndBreak();
    void RunToCursorPausesBeforeTheCurrentRow();
    void OutputLineKeepsUpWithAFullSpeedRun();
    void StepBackRestoresWhatEachStepChanged();
    void StatisticsWindowShowsTheRun();
    void LastWrittenRegisterIsHighlightedUntilTheNextStep();
};

namespace {

const QKeySequence kRunToEnd(Qt::SHIFT | Qt::Key_F9);
const QKeySequence kStepBack(Qt::SHIFT | Qt::Key_F8);

QAction* Action(const WindowFixture& f, const char* name) { return f.Find<QAction>(name); }

QString PanelText(const WindowFixture& f) { return f.Find<QLabel>("StatusPanel0")->text(); }

// Puts the program table's current cell on a row's command, as a click would.
void SetCurrentRow(const WindowFixture& f, int row) {
    auto* table = f.Find<GridView>("SGrdComands");
    table->setCurrentIndex(
        table->model()->index(StringGridModel::ModelRow(row), StringGridModel::ModelColumn(1)));
}

bool HasMark(const WindowFixture& f, int row) {
    auto* model = f.Find<GridView>("SGrdComands")->model();
    return !model->headerData(StringGridModel::ModelRow(row), Qt::Vertical, Qt::DecorationRole)
                .isNull();
}

std::vector<int> MarkedRows(const WindowFixture& f) {
    std::vector<int> rows;
    for (int row = 1; row < f.machine().Comands.RowCount(); ++row)
        if (HasMark(f, row)) rows.push_back(row);
    return rows;
}

std::vector<int> BreakpointRows(const WindowFixture& f) {
    const auto& rows = f.run().RowBreakpoints().Rows();
    return {rows.begin(), rows.end()};
}

// Lets the event loop run the slices until the run at full speed has ended or paused.
bool FullSpeedRunOver(const WindowFixture& f) {
    QDeadlineTimer deadline(20000);
    while (f.run().FullSpeed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    f.Settle();
    return !f.run().FullSpeed();
}

}  // namespace

void DebuggerWindowTest::BreakpointsFollowRowEditsAndGoWithNew() {
    WindowFixture f;
    f.WriteProgram(
        {{"L ", "=1"}, {"A ", "=1"}, {"A ", "=2"}, {"A ", "=3"}, {"W ", ""}, {"H ", ""}});
    SetCurrentRow(f, 3);
    f.Press(Qt::Key_F5);
    QCOMPARE(BreakpointRows(f), std::vector<int>{3});
    QCOMPARE(MarkedRows(f), std::vector<int>{3});

    SetCurrentRow(f, 2);  // a row inserted above the breakpoint's row moves it down
    Action(f, "AcInsertRow")->trigger();
    QCOMPARE(BreakpointRows(f), std::vector<int>{4});
    QCOMPARE(MarkedRows(f), std::vector<int>{4});
    SetCurrentRow(f, 4);  // deleting its row takes it away ...
    Action(f, "AcDeleteRows")->trigger();
    QCOMPARE(BreakpointRows(f), std::vector<int>{});
    QCOMPARE(MarkedRows(f), std::vector<int>{});
    Action(f, "AcUndo")->trigger();  // ... and undoing the deletion brings it back
    QCOMPARE(BreakpointRows(f), std::vector<int>{4});
    Action(f, "AcUndo")->trigger();
    QCOMPARE(BreakpointRows(f), std::vector<int>{3});
    QCOMPARE(MarkedRows(f), std::vector<int>{3});
    Action(f, "AcRedo")->trigger();
    QCOMPARE(MarkedRows(f), std::vector<int>{4});
    f.WriteProgram({{"L ", "=1"}, {"A ", "=0"}});  // the inserted row

    // The row 4 breakpoint stops a run before "A =2", which now stands there.
    f.Press(kRunToEnd);
    QVERIFY(FullSpeedRunOver(f));
    QCOMPARE(f.run().State(), lof::RunState::Paused);
    QCOMPARE(PanelText(f), QString("Остановка в строке 4"));
    QCOMPARE(f.machine().StepCounter, 4);
    QCOMPARE(f.machine().Accumulator(), 2);
    QCOMPARE(f.machine().Comands.Selection(), (lof::GridRect{1, 4, 3, 4}));  // about to execute
    QVERIFY(f.boxes->boxes.empty());
    // Stepping back over the step made from the stop shows the stop again.
    f.Press(Qt::Key_F8);
    QCOMPARE(f.machine().Comands.Selection(), (lof::GridRect{1, 4, 3, 4}));
    QCOMPARE(f.machine().Accumulator(), 4);
    f.Press(kStepBack);
    QCOMPARE(PanelText(f), QString("Остановка в строке 4"));
    QCOMPARE(f.machine().Comands.Selection(), (lof::GridRect{1, 4, 3, 4}));
    f.Press(kStepBack);
    QCOMPARE(f.machine().Comands.Selection(), (lof::GridRect{1, 2, 3, 2}));
    QCOMPARE(f.machine().StepCounter, 3);
    // F5 again takes it off, and once more puts it back.
    SetCurrentRow(f, 4);
    f.Press(Qt::Key_F5);
    QCOMPARE(MarkedRows(f), std::vector<int>{});
    f.Press(Qt::Key_F5);
    QCOMPARE(MarkedRows(f), std::vector<int>{4});

    // A run at the timer's pace stops there too, and Run goes on through it to the end.
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_F2));
    f.FastTimer();
    SetCurrentRow(f, 1);
    f.Press(Qt::Key_F9);
    QTRY_COMPARE(f.run().State(), lof::RunState::Paused);
    QCOMPARE(PanelText(f), QString("Остановка в строке 4"));
    QCOMPARE(f.machine().Comands.Selection(), (lof::GridRect{1, 4, 3, 4}));
    f.Press(Qt::Key_F9);
    QTRY_COMPARE(f.run().State(), lof::RunState::Fresh);
    QCOMPARE(f.boxes->Texts(), QStringList{"Information: Конец программы"});
    QCOMPARE(f.Find<QLineEdit>("LEdtOut")->text(), QString("7 "));

    f.window->AcNewExecute();
    QCOMPARE(BreakpointRows(f), std::vector<int>{});
    QCOMPARE(MarkedRows(f), std::vector<int>{});
}

void DebuggerWindowTest::RunToEndEndsEachWay_data() {
    QTest::addColumn<QString>("last");  // the command after a 3,000-turn loop
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<QString>("status");
    // Counts register 1 down from 3000, then row 7.
    QTest::newRow("halt") << "H "
                          << "Information: Конец программы" << false << "";
    QTest::newRow("no command") << ""
                                << "Warning: Не указана команда" << false << "";
    QTest::newRow("fault") << "D =0"
                           << "Error: Division by zero." << true << "";
    QTest::newRow("breakpoint") << "break"
                                << "" << true << "Остановка в строке 7";
}

void DebuggerWindowTest::RunToEndEndsEachWay() {
    QFETCH(QString, last);
    QFETCH(QString, box);
    QFETCH(bool, paused);
    QFETCH(QString, status);
    WindowFixture f;
    f.Find<QLineEdit>("LEdtDate")->setText("3000");
    f.WriteProgram({{"R ", ""}, {"St", "1"}, {"L ", "1"}, {"S ", "=1"}, {"St", "1"}, {"JG", "3"}});
    const bool breakpoint = last == "break";
    const std::string row7 = breakpoint ? "H" : last.toStdString();
    f.machine().Comands.SetCell(lof::kCommandCol, 7,
                                row7.substr(0, std::min<size_t>(2, row7.size())));
    f.machine().Comands.SetCell(lof::kOperandCol, 7, row7.size() > 2 ? row7.substr(2) : "");
    if (breakpoint) f.run().RowBreakpoints().Toggle(7);

    f.Press(kRunToEnd);
    QVERIFY(FullSpeedRunOver(f));
    QCOMPARE(f.boxes->Texts(), box.isEmpty() ? QStringList() : QStringList{box});
    QCOMPARE(f.run().State(), paused ? lof::RunState::Paused : lof::RunState::Fresh);
    // The steps done count the step that ended the run, not a stop before a row.
    QCOMPARE(f.run().FullSpeedSteps(), std::uint64_t{2 + 4 * 3000} + (breakpoint ? 0 : 1));
    QCOMPARE(Action(f, "AcStepBack")->isEnabled(), paused);
    QCOMPARE(Action(f, "AcRunToEnd")->isEnabled(), true);
    QCOMPARE(Action(f, "AcBreak")->isEnabled(), paused);
    if (!status.isEmpty()) QCOMPARE(PanelText(f), status);
    if (paused) QCOMPARE(f.machine().StepCounter, 7);
    // A stop shows the last row executed; a fault the row that faulted, as a tick does.
    QCOMPARE(f.Find<QLineEdit>("LEdtSk")->text(), QString(!paused ? "" : breakpoint ? "6" : "7"));
}

void DebuggerWindowTest::RunToEndShowsProgressAndTakesPauseAndBreak() {
    WindowFixture f;
    f.WriteProgram({{"A ", "=1"}, {"J ", "1"}});  // never ends
    f.Press(kRunToEnd);
    // Running: Run and its fellows are not offered, Pause and Break are.
    for (const char* off : {"AcPlay", "AcStep", "AcRunToEnd", "AcRunToCursor", "AcStepBack"})
        QVERIFY2(!Action(f, off)->isEnabled(), off);
    for (const char* on : {"AcPause", "AcBreak"}) QVERIFY2(Action(f, on)->isEnabled(), on);
    QVERIFY(!f.machine().Comands.Typing());

    // Slice after slice the window shows how far the run has come.
    QTRY_VERIFY(f.run().FullSpeedSteps() > 0);
    const std::uint64_t early = f.run().FullSpeedSteps();
    QTRY_VERIFY(f.run().FullSpeedSteps() > early);
    QVERIFY(PanelText(f).startsWith("Выполнено шагов: "));
    QVERIFY(f.Find<QLineEdit>("LEdtSk")->text() == "1" ||
            f.Find<QLineEdit>("LEdtSk")->text() == "2");

    f.ClickOn(f.Find<QToolButton>("SBtnPause"));
    QCOMPARE(f.run().State(), lof::RunState::Paused);
    const std::uint64_t paused = f.run().FullSpeedSteps();
    QTest::qWait(50);
    QCOMPARE(f.run().FullSpeedSteps(), paused);  // no slice after Pause
    QVERIFY(Action(f, "AcStepBack")->isEnabled());
    QVERIFY(f.machine().Comands.Typing());

    f.Press(kRunToEnd);  // goes on with the same run
    QTRY_VERIFY(f.run().FullSpeedSteps() > paused);
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_F2));
    QCOMPARE(f.run().State(), lof::RunState::Fresh);
    const std::uint64_t broken = f.run().FullSpeedSteps();
    QTest::qWait(50);
    QCOMPARE(f.run().FullSpeedSteps(), broken);
    QCOMPARE(f.machine().StepCounter, 1);
    QVERIFY(!Action(f, "AcStepBack")->isEnabled());
    QVERIFY(f.boxes->boxes.empty());
}

// A run that writes at every turn: while it goes, the line shows the end of its output (the
// whole line would take longer to lay out than a slice takes); paused, all of it.
void DebuggerWindowTest::OutputLineKeepsUpWithAFullSpeedRun() {
    WindowFixture f;
    f.WriteProgram({{"A ", "=1"}, {"W ", ""}, {"J ", "1"}});  // never ends
    auto* output = f.Find<QLineEdit>("LEdtOut");
    // The line as it first shows the end of the output, and all the run had written then: a
    // fast build may reach the output limit before a look at the line would find it running.
    QString shown;
    std::string written;
    const QMetaObject::Connection watch =
        QObject::connect(output, &QLineEdit::textChanged, [&](const QString& text) {
            if (shown.isEmpty() && text.startsWith(u'…')) {
                shown = text;
                written = f.run().Output();
            }
        });
    f.Press(kRunToEnd);
    QTRY_VERIFY(!shown.isEmpty());
    QObject::disconnect(watch);
    const QString tail = shown.mid(1);
    QVERIFY(tail.size() <= OutputLine::kFullSpeedTail);
    // From the start of a number to the blank after the last one written (the run may have
    // written more since the line was shown).
    const QString whole = QString::fromStdString(written);
    QVERIFY(tail.endsWith(u' '));
    const qsizetype at = whole.lastIndexOf(tail);
    QVERIFY(at > 0);
    QCOMPARE(whole[at - 1], u' ');

    f.ClickOn(f.Find<QToolButton>("SBtnPause"));
    QTRY_VERIFY(!output->text().startsWith(u'…'));
    QCOMPARE(output->text(), QString::fromStdString(f.run().Output()));
    QVERIFY(output->text().startsWith("1 2 3 4 5 "));
    const qsizetype paused = output->text().size();
    for (int step = 0; step < 3; ++step) f.Press(kStepBack);  // a turn back: one W
    WindowFixture::Settle();
    QCOMPARE(output->text(), QString::fromStdString(f.run().Output()));
    QVERIFY(output->text().size() < paused);

    // Going on, it pauses with an error once the line passes the limit, all of it shown.
    f.boxes->boxes.clear();
    f.Press(kRunToEnd);
    QTRY_VERIFY_WITH_TIMEOUT(!f.boxes->boxes.empty(), 60'000);
    QCOMPARE(f.boxes->boxes.back().text, "Превышен предел выходных данных: 1000000 байт.");
    QCOMPARE(f.run().State(), lof::RunState::Paused);
    WindowFixture::Settle();
    QCOMPARE(output->text().size(), static_cast<qsizetype>(f.run().Output().size()));
    QVERIFY(output->text().size() > static_cast<qsizetype>(lof::RunControl::kMaxOutput));
}

void DebuggerWindowTest::RunToCursorPausesBeforeTheCurrentRow() {
    WindowFixture f;
    f.WriteProgram({{"L ", "=0"}, {"A ", "=1"}, {"St", "1"}, {"J ", "2"}});
    SetCurrentRow(f, 3);
    f.Press(Qt::Key_F4);
    QVERIFY(FullSpeedRunOver(f));
    QCOMPARE(f.run().State(), lof::RunState::Paused);
    QCOMPARE(f.machine().StepCounter, 3);
    QCOMPARE(f.machine().Accumulator(), 1);
    QCOMPARE(f.machine().Registers[1], 0);  // row 3 has not executed
    // It shows where it stopped as a breakpoint does: the row about to execute.
    QCOMPARE(f.machine().Comands.Selection(), (lof::GridRect{1, 3, 3, 3}));
    QCOMPARE(PanelText(f), QStringLiteral("Остановка в строке 3"));
    QVERIFY(Action(f, "AcRunToCursor")->isEnabled());
    QVERIFY(f.boxes->boxes.empty());

    // Again from there: once round the loop, back before row 3.
    SetCurrentRow(f, 3);
    f.Press(Qt::Key_F4);
    QVERIFY(FullSpeedRunOver(f));
    QCOMPARE(f.machine().StepCounter, 3);
    QCOMPARE(f.machine().Accumulator(), 2);
    QCOMPARE(f.machine().Registers[1], 1);
    // A step from the stop, stepped back, shows the stop again; the step before it what it
    // showed.
    f.Press(Qt::Key_F8);
    f.Press(kStepBack);
    QCOMPARE(PanelText(f), QStringLiteral("Остановка в строке 3"));
    QCOMPARE(f.machine().Comands.Selection(), (lof::GridRect{1, 3, 3, 3}));
    f.Press(kStepBack);
    QCOMPARE(PanelText(f), QStringLiteral("Безусловный переход"));
    QCOMPARE(f.machine().Comands.Selection(), (lof::GridRect{1, 4, 3, 4}));
}

namespace {

// Everything a step shows or changes, as the student sees it and as the machine holds it.
struct Shown {
    std::array<std::int32_t, lof::kRegisterCount> registers;
    int counter;
    std::string input, output, stepBox, status;
    std::vector<std::string> registerTable;
    int registerTableModelRows;
    lof::GridRect selection;
    QModelIndex current;
    friend bool operator==(const Shown&, const Shown&) = default;
};

Shown Take(const WindowFixture& f) {
    f.Settle();
    Shown shown{f.machine().Registers,
                f.machine().StepCounter,
                std::string(f.machine().RemainingInput()),
                f.Find<QLineEdit>("LEdtOut")->text().toStdString(),
                f.Find<QLineEdit>("LEdtSk")->text().toStdString(),
                PanelText(f).toStdString(),
                {},
                f.Find<GridView>("SGrdRegistry")->model()->rowCount(),
                f.machine().Comands.Selection(),
                f.Find<GridView>("SGrdComands")->currentIndex()};
    const lof::StringGrid& table = f.tables().Registry;
    for (int row = 0; row < table.RowCount(); ++row)
        shown.registerTable.push_back(table.Cell(0, row) + '|' + table.Cell(1, row));
    return shown;
}

}  // namespace

void DebuggerWindowTest::StepBackRestoresWhatEachStepChanged() {
    WindowFixture f;
    f.Find<QLineEdit>("LEdtDate")->setText("7 -3");
    // A read, a store that grows the register table, a write, an addition, a taken jump, an
    // indirect store and a write.
    f.WriteProgram({{"R ", ""},
                    {"St", "12"},
                    {"W ", ""},
                    {"R ", ""},
                    {"A ", "12"},
                    {"JG", "8"},
                    {"H ", ""},
                    {"St", "*12"},
                    {"W ", ""},
                    {"H ", ""}});
    // A broken run leaves the step box and the status text that the next run's first step
    // finds: stepping back over that step shows them again.
    f.Press(Qt::Key_F8);
    f.Press(Qt::Key_F8);
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_F2));
    QVERIFY(!Action(f, "AcStepBack")->isEnabled());

    std::vector<Shown> before;
    for (int step = 0; step < 8; ++step) {
        before.push_back(Take(f));
        f.Press(Qt::Key_F8);
        QVERIFY(Action(f, "AcStepBack")->isEnabled());
    }
    const Shown last = Take(f);
    QCOMPARE(last.output, std::string("7 4 "));
    QCOMPARE(last.registers[7], 4);  // St *12 wrote register 7
    QCOMPARE(last.registerTableModelRows, 13);
    QVERIFY(before.front().stepBox == "2" && !before.front().status.empty());
    // Before its first step the run's fresh start loaded the input tape anew.
    before.front().input = "7 -3 ";
    while (!before.empty()) {
        f.Press(kStepBack);
        const Shown now = Take(f);
        const Shown& then = before.back();
        const QString where = QString("back before step %1").arg(before.size());
        QVERIFY2(now.registers == then.registers, qPrintable(where));
        QVERIFY2(now.counter == then.counter, qPrintable(where));
        QCOMPARE(now.input, then.input);
        QCOMPARE(now.output, then.output);
        QCOMPARE(now.stepBox, then.stepBox);
        QCOMPARE(now.status, then.status);
        QCOMPARE(now.registerTable, then.registerTable);
        QCOMPARE(now.registerTableModelRows, then.registerTableModelRows);
        QVERIFY2(now.selection == then.selection, qPrintable(where));
        QCOMPARE(now.current, then.current);
        QVERIFY(now == then);
        before.pop_back();
    }
    QVERIFY(!Action(f, "AcStepBack")->isEnabled());
    QCOMPARE(f.run().State(), lof::RunState::Paused);
    // Stepped forward again, the run does what it did.
    for (int step = 0; step < 8; ++step) f.Press(Qt::Key_F8);
    QVERIFY(Take(f) == last);
}

void DebuggerWindowTest::StatisticsWindowShowsTheRun() {
    WindowFixture f;
    f.Find<QLineEdit>("LEdtDate")->setText("3");
    f.WriteProgram(
        {{"R ", ""}, {"St", "3"}, {"L ", "3"}, {"S ", "=1"}, {"St", "3"}, {"JG", "3"}, {"H ", ""}});
    f.Press(kRunToEnd);
    QVERIFY(FullSpeedRunOver(f));
    QCOMPARE(f.boxes->Texts(), QStringList{"Information: Конец программы"});
    // Each row number tells how often its row has executed.
    auto* comands = f.Find<GridView>("SGrdComands")->model();
    QCOMPARE(comands->headerData(StringGridModel::ModelRow(3), Qt::Vertical, Qt::ToolTipRole),
             QVariant("Выполнено раз: 3"));
    QCOMPARE(comands->headerData(StringGridModel::ModelRow(8), Qt::Vertical, Qt::ToolTipRole),
             QVariant("Выполнено раз: 0"));

    Action(f, "MStatistics")->trigger();
    auto* statistics = f.Find<StatisticsWindow>("StatisticsWindow");
    QVERIFY(statistics->isVisible());
    QVERIFY(!statistics->isModal());
    // R 3 costs 2, St 3 costs 4, the three turns 13, 11 and 9, H 1.
    QCOMPARE(statistics->Steps->text(), QString("15"));
    QCOMPARE(statistics->UniformCost->text(), QString("15"));
    QCOMPARE(statistics->LogarithmicCost->text(), QString("40"));
    QCOMPARE(statistics->HighestRegister->text(), QString("3"));
    QAbstractItemModel* counts = statistics->RowCounts->model();
    QStringList rows;
    for (int row = 0; row < counts->rowCount(); ++row)
        rows << QString("%1 %2 %3")
                    .arg(counts->index(row, 0).data().toString(),
                         counts->index(row, 1).data().toString(),
                         counts->index(row, 2).data().toString());
    QCOMPARE(rows, QStringList({"1 R 1", "2 St 3 1", "3 L 3 3", "4 S =1 3", "5 St 3 3", "6 JG 3 3",
                                "7 H 1"}));

    // Shown, it follows the steps of the next run made in the main window.
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.Press(Qt::Key_F8);
    QCOMPARE(statistics->Steps->text(), QString("1"));
    QCOMPARE(statistics->LogarithmicCost->text(), QString("2"));
    QCOMPARE(statistics->HighestRegister->text(), QString("нет"));
    QCOMPARE(counts->rowCount(), 1);
    f.Press(Qt::Key_F8);
    QCOMPARE(statistics->Steps->text(), QString("2"));
    QCOMPARE(statistics->HighestRegister->text(), QString("3"));
    f.Press(kStepBack);
    QCOMPARE(statistics->Steps->text(), QString("1"));
    QCOMPARE(statistics->HighestRegister->text(), QString("нет"));
    // The menu item brings the same window back.
    statistics->close();
    Action(f, "MStatistics")->trigger();
    QCOMPARE(f.window->findChildren<StatisticsWindow*>().size(), 1);
    QVERIFY(statistics->isVisible());
}

void DebuggerWindowTest::LastWrittenRegisterIsHighlightedUntilTheNextStep() {
    WindowFixture f;
    f.WriteProgram({{"L ", "=4"}, {"St", "5"}, {"L ", "=1"}, {"St", "2"}});
    auto* registry = f.Find<GridView>("SGrdRegistry")->model();
    auto highlighted = [&] {
        std::vector<int> rows;
        for (int row = 0; row < registry->rowCount(); ++row)
            if (registry->index(row, 0).data(Qt::BackgroundRole).isValid())
                rows.push_back(StringGridModel::GridRow(row));
        return rows;
    };
    f.Press(Qt::Key_F8);
    QCOMPARE(highlighted(), std::vector<int>{});
    f.Press(Qt::Key_F8);  // St 5: register 5's row
    QCOMPARE(highlighted(), std::vector<int>{6});
    f.Press(Qt::Key_F8);
    QCOMPARE(highlighted(), std::vector<int>{});
    f.Press(Qt::Key_F8);
    QCOMPARE(highlighted(), std::vector<int>{3});
    f.Press(kStepBack);
    QCOMPARE(highlighted(), std::vector<int>{});
    f.Press(kStepBack);
    QCOMPARE(highlighted(), std::vector<int>{6});
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_F2));
    QCOMPARE(highlighted(), std::vector<int>{});
    // A run at full speed that pauses shows what its last step wrote.
    SetCurrentRow(f, 3);
    f.Press(Qt::Key_F4);
    QVERIFY(FullSpeedRunOver(f));
    QCOMPARE(highlighted(), std::vector<int>{6});
}

QTEST_MAIN(DebuggerWindowTest)
#include "DebuggerWindowTest.moc"

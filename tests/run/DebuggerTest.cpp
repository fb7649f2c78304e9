#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Breakpoints.h"
#include "FakeRunWindow.h"
#include "ProgramTableChange.h"
#include "RunControl.h"

namespace lof {
namespace {

using testing::RunFixture;
using testing::WriteProgram;
using Box = testing::FakeRunWindow::Box;
using BoxKind = testing::FakeRunWindow::BoxKind;

TEST(Breakpoints, FollowInsertedAndDeletedRows) {
    StringGrid comands(kProgramColumns, 12);
    Breakpoints breakpoints;
    for (const int row : {2, 5, 8}) EXPECT_TRUE(breakpoints.Toggle(row));
    EXPECT_FALSE(breakpoints.Toggle(8));
    breakpoints.Toggle(8);

    const TableChange insert = InsertRows(comands, 5, 2);
    breakpoints.Apply(insert);
    EXPECT_EQ(breakpoints.Rows(), (std::set<int>{2, 7, 10}));
    breakpoints.Revert(insert);
    EXPECT_EQ(breakpoints.Rows(), (std::set<int>{2, 5, 8}));

    const TableChange remove = DeleteRows(comands, 4, 5);  // row 5 goes, 8 moves up
    const std::vector<int> gone = breakpoints.Apply(remove);
    EXPECT_EQ(gone, std::vector<int>{5});
    EXPECT_EQ(breakpoints.Rows(), (std::set<int>{2, 6}));
    EXPECT_TRUE(breakpoints.Has(6));
    EXPECT_FALSE(breakpoints.Has(8));
    EXPECT_FALSE(breakpoints.Has(5));
    // Undoing the deletion brings the deleted row's breakpoint back with the row.
    breakpoints.Revert(remove, gone);
    EXPECT_EQ(breakpoints.Rows(), (std::set<int>{2, 5, 8}));
    EXPECT_TRUE(breakpoints.Has(5));
    breakpoints.Apply(remove);

    breakpoints.Apply(WriteCells(comands, kCommandCol, 1, {{"L "}}));  // no rows move
    EXPECT_EQ(breakpoints.Rows(), (std::set<int>{2, 6}));
    breakpoints.Clear();
    EXPECT_TRUE(breakpoints.Rows().empty());
    EXPECT_FALSE(breakpoints.Has(2));
}

class DebuggerTest : public ::testing::Test, protected RunFixture {
protected:
    // Everything run control shows of a run.
    struct Display {
        std::string stepBox, status, output;
        GridRect selection;
        std::vector<std::string> registerTable;
        int counter;
        std::int32_t accumulator;
        friend bool operator==(const Display&, const Display&) = default;
    };
    Display Shown() const {
        Display display{window.stepBox,
                        window.status,
                        window.outputLine,
                        machine.Comands.Selection(),
                        testing::RegisterTableTexts(tables),
                        machine.StepCounter,
                        machine.Accumulator()};
        return display;
    }
};

// Counts down from the input, writing each number, through a register that grows the table.
const std::vector<std::pair<std::string, std::string>> kCountDown = {
    {"R ", ""}, {"St", "40"}, {"W ", ""}, {"S ", "=1"}, {"JG", "2"}, {"H ", ""}};

TEST_F(DebuggerTest, ATickPausesBeforeABreakpointAndResumesThroughIt) {
    WriteProgram(machine, kCountDown);
    window.inputLine = "2";
    control.RowBreakpoints().Toggle(3);
    control.AcPlayExecute();
    EXPECT_EQ(Tick(), RunEnd::Continued);  // R
    EXPECT_EQ(Tick(), RunEnd::Continued);  // St 40
    const StepResult stop = control.TimerTimer();
    EXPECT_TRUE(stop.Stopped);
    EXPECT_EQ(control.State(), RunState::Paused);
    EXPECT_EQ(window.status, "Остановка в строке 3");
    EXPECT_EQ(machine.StepCounter, 3);
    EXPECT_EQ(window.outputLine, "");
    EXPECT_EQ(machine.Comands.Selection(), (GridRect{kCommandCol, 3, kCommentCol, 3}));
    // Stepping back over the step made from the stop shows the stop again.
    StepOnce();
    EXPECT_EQ(machine.Comands.Selection(), (GridRect{kCommandCol, 3, kCommentCol, 3}));
    EXPECT_TRUE(control.AcStepBackExecute());
    EXPECT_EQ(window.status, "Остановка в строке 3");
    EXPECT_EQ(machine.Comands.Selection(), (GridRect{kCommandCol, 3, kCommentCol, 3}));
    EXPECT_EQ(window.outputLine, "");

    control.AcPlayExecute();  // resumed: row 3 executes
    EXPECT_EQ(Tick(), RunEnd::Continued);
    EXPECT_EQ(window.outputLine, "2 ");
    Tick();
    Tick();
    Tick();  // St 40 again
    EXPECT_TRUE(control.TimerTimer().Stopped);
    // Step on the breakpoint's row executes it.
    EXPECT_EQ(StepOnce(), RunEnd::Continued);
    EXPECT_EQ(window.outputLine, "2 1 ");
}

TEST_F(DebuggerTest, AFullSpeedRunShowsWhatTheTicksShow) {
    WriteProgram(machine, kCountDown);
    window.inputLine = "3";
    control.AcPlayExecute();
    for (int i = 0; i < 9; ++i) Tick();
    const Display ticked = Shown();
    control.AcBreakExecute();

    control.AcRunToEndExecute();
    EXPECT_EQ(control.State(), RunState::Running);
    EXPECT_FALSE(timer.enabled);
    EXPECT_EQ(Slice(4), RunEnd::Continued);
    EXPECT_EQ(Slice(5), RunEnd::Continued);
    EXPECT_EQ(Shown(), ticked);
    EXPECT_EQ(control.FullSpeedSteps(), 9u);
    EXPECT_EQ(control.State(), RunState::Running);

    EXPECT_EQ(Slice(1000), RunEnd::Halt);
    EXPECT_EQ(window.boxes, (std::vector<Box>{{BoxKind::Information, "Конец программы"}}));
    EXPECT_EQ(window.outputLine, "3 2 1 ");
    EXPECT_EQ(control.State(), RunState::Fresh);
    EXPECT_FALSE(control.FullSpeed());
    EXPECT_EQ(window.stepBox, "");
}

TEST_F(DebuggerTest, AFullSpeedRunEndsAsARunEnds) {
    // A warning: no operand in row 3.
    WriteProgram(machine, {{"L ", "=1"}, {"A ", "=1"}, {"A ", ""}});
    control.AcRunToEndExecute();
    EXPECT_EQ(Slice(100), RunEnd::NoOperand);
    EXPECT_EQ(window.boxes.back(), (Box{BoxKind::Warning, "Не указан операнд"}));
    EXPECT_EQ(control.State(), RunState::Fresh);

    // A fault pauses the run on the faulting row and is thrown.
    WriteProgram(machine, {{"L ", "=1"}, {"D ", "=0"}});
    control.AcRunToEndExecute();
    EXPECT_THROW(control.RunSlice(100), MachineFault);
    EXPECT_EQ(control.State(), RunState::Paused);
    EXPECT_EQ(machine.StepCounter, 2);
    EXPECT_EQ(window.stepBox, "2");

    // Pause and Break between slices. Break keeps the accumulator (1).
    control.AcBreakExecute();
    WriteProgram(machine, {{"A ", "=1"}, {"J ", "1"}});
    control.AcRunToEndExecute();
    Slice(10);
    control.AcPauseExecute();
    EXPECT_EQ(control.State(), RunState::Paused);
    EXPECT_EQ(Slice(10), RunEnd::Continued);  // a paused run does not go on
    EXPECT_EQ(machine.Accumulator(), 6);
    control.AcRunToEndExecute();  // resumed
    Slice(10);
    EXPECT_EQ(machine.Accumulator(), 11);
    control.AcBreakExecute();
    EXPECT_EQ(control.State(), RunState::Fresh);
    EXPECT_FALSE(control.FullSpeed());
}

TEST_F(DebuggerTest, FullSpeedPausesAtBreakpointsAndAtTheCursor) {
    WriteProgram(machine, {{"A ", "=1"}, {"A ", "=1"}, {"St", "1"}, {"J ", "1"}});
    control.RowBreakpoints().Toggle(3);
    control.AcRunToEndExecute();
    const StepResult stop = control.RunSlice(1000);
    EXPECT_TRUE(stop.Stopped);
    EXPECT_EQ(control.State(), RunState::Paused);
    EXPECT_EQ(window.status, "Остановка в строке 3");
    EXPECT_EQ(machine.Accumulator(), 2);

    control.AcRunToEndExecute();  // executes row 3, stops there again a turn later
    EXPECT_TRUE(control.RunSlice(1000).Stopped);
    EXPECT_EQ(machine.Accumulator(), 4);
    EXPECT_EQ(machine.Registers[1], 2);

    control.AcRunToCursorExecute(2);
    const StepResult cursor = control.RunSlice(1000);
    EXPECT_TRUE(cursor.Stopped);
    EXPECT_EQ(cursor.Row, 2);
    EXPECT_EQ(control.State(), RunState::Paused);
    EXPECT_EQ(machine.Accumulator(), 5);
    // It shows where it stopped as a breakpoint does: the row about to execute is selected.
    EXPECT_EQ(window.status, "Остановка в строке 2");
    EXPECT_EQ(machine.Comands.Selection(), (GridRect{kCommandCol, 2, kCommentCol, 2}));
    control.AcRunToCursorExecute(2);  // from the cursor row: a whole turn
    control.RunSlice(1000);
    EXPECT_EQ(window.status, "Остановка в строке 3");
    // The cursor stop was for that run only: without the breakpoint nothing stops.
    control.RowBreakpoints().Toggle(3);
    control.AcRunToEndExecute();
    EXPECT_FALSE(control.RunSlice(1000).Stopped);
}

// A program that writes at every turn would fill the memory at full speed.
TEST_F(DebuggerTest, AFullSpeedRunPausesOnceItsOutputPassesTheLimit) {
    WriteProgram(machine, {{"W ", ""}, {"J ", "1"}});
    control.AcRunToEndExecute();
    EXPECT_THROW(
        {
            while (control.FullSpeed()) control.RunSlice(100'000);
        },
        OutputLimitExceeded);
    EXPECT_EQ(control.State(), RunState::Paused);
    EXPECT_EQ(control.Output().size(), RunControl::kMaxOutput + 2);  // "0 " each W
    EXPECT_EQ(window.outputLine, control.Output());
    EXPECT_EQ(machine.StepCounter, 2);
    // Going on, the next write pauses it again.
    control.AcRunToEndExecute();
    EXPECT_THROW(control.RunSlice(100), OutputLimitExceeded);
    // 500,001 writes and the jumps between them, then J and W.
    EXPECT_EQ(control.Measures().Uniform, RunControl::kMaxOutput + 3);
    EXPECT_EQ(control.Output().size(), RunControl::kMaxOutput + 4);
    EXPECT_TRUE(control.CanStepBack());
    // A run past the limit still ends as a run ends.
    machine.Comands.SetCell(kCommandCol, 1, "H ");
    control.AcRunToEndExecute();
    EXPECT_EQ(Slice(100), RunEnd::Halt);
}

TEST_F(DebuggerTest, StepBackRestoresWhatEachStepChanged) {
    WriteProgram(machine, kCountDown);
    window.inputLine = "3";
    window.status = "Готово";
    window.stepBox = "7";
    control.RowBreakpoints().Toggle(4);
    std::vector<Display> before;
    // Steps, ticks and slices mixed, through a breakpoint stop.
    before.push_back(Shown());
    StepOnce();
    before.push_back(Shown());
    StepOnce();
    before.push_back(Shown());
    control.AcPlayExecute();
    Tick();  // W
    EXPECT_TRUE(control.TimerTimer().Stopped);
    before.push_back(Shown());
    control.AcRunToEndExecute();
    for (int i = 0; i < 4; ++i) {
        Slice(1);
        before.push_back(Shown());
    }
    EXPECT_EQ(window.outputLine, "3 2 ");
    control.AcPauseExecute();
    EXPECT_TRUE(control.CanStepBack());
    EXPECT_EQ(control.LastWrittenRegisterRow(), -1);  // W
    before.pop_back();

    for (std::size_t i = before.size(); i-- > 0;) {
        ASSERT_TRUE(control.AcStepBackExecute());
        EXPECT_EQ(Shown(), before[i]) << "step " << i + 1;
        if (i == 2) {
            EXPECT_EQ(control.LastWrittenRegisterRow(), 41);  // St 40
        }
    }
    EXPECT_FALSE(control.CanStepBack());
    EXPECT_FALSE(control.AcStepBackExecute());
    EXPECT_EQ(window.stepBox, "7");
    EXPECT_EQ(window.status, "Готово");

    // Going on after stepping back runs the same way again.
    control.AcRunToEndExecute();
    EXPECT_EQ(Slice(1000), RunEnd::Continued);  // the breakpoint
    EXPECT_EQ(window.status, "Остановка в строке 4");
    EXPECT_EQ(window.outputLine, "3 ");
}

TEST_F(DebuggerTest, StepsAtFullSpeedAreUndoneAsTheyRanAfterAnEdit) {
    WriteProgram(machine, {{"A ", "=1"}, {"St", "1"}, {"J ", "1"}});
    control.AcRunToEndExecute();
    Slice(5);
    const Display before = Shown();
    Slice(1);  // A =1
    control.AcPauseExecute();
    machine.Comands.SetCell(kOperandCol, 1, "=100");  // paused, the program can be edited
    ASSERT_TRUE(control.AcStepBackExecute());
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(control.Measures().Uniform, 5u);
}

TEST_F(DebuggerTest, NoStepBackWhileRunningOrAcrossRuns) {
    WriteProgram(machine, {{"A ", "=1"}, {"H ", ""}});
    control.AcPlayExecute();
    Tick();
    EXPECT_FALSE(control.CanStepBack());
    EXPECT_FALSE(control.AcStepBackExecute());
    EXPECT_EQ(machine.Accumulator(), 1);
    Tick();  // the halt ends the run
    EXPECT_FALSE(control.CanStepBack());
    StepOnce();
    control.AcBreakExecute();
    EXPECT_FALSE(control.AcStepBackExecute());
}

TEST_F(DebuggerTest, StatisticsOfTheCurrentRun) {
    WriteProgram(machine, {{"L ", "=2"}, {"St", "7"}, {"S ", "=1"}, {"JG", "2"}, {"H ", ""}});
    control.AcRunToEndExecute();
    control.RunSlice(7);
    const RunMeasures& statistics = control.Measures();
    // L =2: 2; St 7 with 2, 1: 2+3, 1+3; S =1 with 2, 1: 2+1, 1+1; JG with 1: 1.
    EXPECT_EQ(statistics.Uniform, 7u);
    EXPECT_EQ(statistics.Logarithmic, 2u + 5u + 3u + 1u + 4u + 2u + 1u);
    EXPECT_EQ(statistics.HighestRegister, 7);
    EXPECT_EQ(statistics.ExecutedRows(),
              (std::vector<std::pair<int, std::uint64_t>>{{1, 1}, {2, 2}, {3, 2}, {4, 2}}));
    EXPECT_EQ(control.RowCount(2), 2u);
    EXPECT_EQ(control.LastWrittenRegisterRow(), -1);  // S writes no register row
    control.AcPauseExecute();
    control.AcStepBackExecute();
    control.AcStepBackExecute();
    EXPECT_EQ(control.LastWrittenRegisterRow(), 8);  // St 7
    EXPECT_EQ(control.Measures().Uniform, 5u);
    // A new run starts its figures afresh.
    control.AcBreakExecute();
    control.AcStepExecute();
    EXPECT_EQ(control.Measures().Uniform, 1u);
    EXPECT_EQ(control.Measures().HighestRegister, -1);
}

}  // namespace
}  // namespace lof

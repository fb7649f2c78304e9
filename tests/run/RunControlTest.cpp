#include <gtest/gtest.h>

#include "FakeRunWindow.h"
#include "RunControl.h"

namespace lof {
namespace {

using testing::RunFixture;
using testing::WriteProgram;
using Box = testing::FakeRunWindow::Box;
using BoxKind = testing::FakeRunWindow::BoxKind;

class RunControlTest : public ::testing::Test, protected RunFixture {
protected:
    // The enabled states of Run, Pause, Step, Break, the typing option and the timer.
    struct Controls {
        bool play, pause, step, brk, typing, timer;
        friend bool operator==(const Controls&, const Controls&) = default;
    };
    Controls Now() const {
        return {control.Enabled(RunAction::Play), control.Enabled(RunAction::Pause),
                control.Enabled(RunAction::Step), control.Enabled(RunAction::Break),
                machine.Comands.Typing(),         timer.enabled};
    }
    static constexpr Controls kIdle{true, false, true, false, true, false};
    static constexpr Controls kRunning{false, true, false, true, false, true};
    static constexpr Controls kPaused{true, false, true, true, true, false};
};

TEST_F(RunControlTest, StatesAndTheirActions) {
    WriteProgram(machine, {{"L ", "=1"}, {"A ", "=1"}, {"A ", "=1"}, {"H ", ""}});
    EXPECT_EQ(control.State(), RunState::Fresh);
    EXPECT_EQ(Now(), kIdle);

    control.AcPlayExecute();  // Fresh -> Running, nothing executes yet
    EXPECT_EQ(control.State(), RunState::Running);
    EXPECT_EQ(Now(), kRunning);
    EXPECT_EQ(machine.StepCounter, 1);
    EXPECT_EQ(window.stepBox, "");

    control.TimerTimer();  // Running -> Running
    EXPECT_EQ(machine.StepCounter, 2);
    control.AcPauseExecute();  // Running -> Paused
    EXPECT_EQ(control.State(), RunState::Paused);
    EXPECT_EQ(Now(), kPaused);
    EXPECT_FALSE(control.FreshRun);

    control.AcStepExecute();  // Paused -> Paused
    EXPECT_EQ(control.State(), RunState::Paused);
    EXPECT_EQ(machine.StepCounter, 3);
    control.AcPlayExecute();  // Paused -> Running, no fresh start
    EXPECT_EQ(machine.StepCounter, 3);
    control.TimerTimer();
    EXPECT_EQ(machine.Accumulator(), 3);

    control.TimerTimer();  // the halt: ResetMachine breaks the run before its box
    EXPECT_EQ(control.State(), RunState::Fresh);
    EXPECT_EQ(Now(), kIdle);
    EXPECT_EQ(machine.StepCounter, 1);
}

TEST_F(RunControlTest, FreshStartLoadsTheTapeAndClearsTheOutput) {
    WriteProgram(machine, {{"R ", ""}, {"W ", ""}, {"R ", ""}, {"W ", ""}, {"H ", ""}});
    window.inputLine = "4 9";
    window.outputLine = "old output";
    control.AcStepExecute();  // Step from Fresh: fresh start, then one command
    EXPECT_EQ(window.outputLine, "");
    EXPECT_EQ(machine.RemainingInput(), "9 ");
    EXPECT_EQ(control.State(), RunState::Paused);
    EXPECT_EQ(Now(), kPaused);

    // Run, Pause, Run continues with the rest of the tape and the output so far.
    control.AcPlayExecute();
    control.TimerTimer();
    control.AcPauseExecute();
    window.inputLine = "100";  // takes effect only at the next fresh start
    control.AcPlayExecute();
    control.TimerTimer();
    control.TimerTimer();
    EXPECT_EQ(window.outputLine, "4 9 ");
    control.TimerTimer();                  // halt
    EXPECT_EQ(window.outputLine, "4 9 ");  // the output stays after the end

    window.inputLine = "";
    control.AcStepExecute();
    EXPECT_EQ(machine.RemainingInput(), " ");  // an empty input line gives one blank
    EXPECT_EQ(window.outputLine, "");
}

TEST_F(RunControlTest, BreakKeepsRegistersAndRestartsAtRowOne) {
    WriteProgram(machine, {{"L ", "=6"}, {"St", "3"}, {"H ", ""}});
    window.outputLine = "x";
    control.AcPlayExecute();
    control.TimerTimer();
    control.TimerTimer();
    control.AcBreakExecute();
    EXPECT_EQ(control.State(), RunState::Fresh);
    EXPECT_EQ(Now(), kIdle);
    EXPECT_EQ(machine.StepCounter, 1);
    EXPECT_EQ(window.stepBox, "2");  // still the last row executed
    EXPECT_EQ(machine.Registers[3], 6);
    EXPECT_EQ(tables.Registry.Cell(1, 4), "6");
    EXPECT_EQ(machine.Comands.Selection(), (GridRect{1, 2, 3, 2}));

    control.AcPlayExecute();  // a new run: fresh start again
    EXPECT_EQ(window.outputLine, "");
    EXPECT_EQ(machine.Registers[3], 6);
}

TEST_F(RunControlTest, RunEndsResetTheMachineBeforeTheirBoxes) {
    struct Case {
        const char* command;
        const char* operand;
        RunEnd end;
        Box box;
    };
    const Box noCommand{BoxKind::Warning, "Не указана команда"};
    const Box noOperand{BoxKind::Warning, "Не указан операнд"};
    const Case cases[] = {
        {"", "=1", RunEnd::NoCommand, noCommand},
        {"  ", "=1", RunEnd::NoCommand, noCommand},
        {" L", "=1", RunEnd::NoCommand, noCommand},
        {"L ", "", RunEnd::NoOperand, noOperand},
        {"St", "", RunEnd::NoOperand, noOperand},
        {"A ", "", RunEnd::NoOperand, noOperand},
        {"S ", "", RunEnd::NoOperand, noOperand},
        {"M ", "", RunEnd::NoOperand, noOperand},
        {"D ", "", RunEnd::NoOperand, noOperand},
        {"J ", "", RunEnd::NoOperand, noOperand},
        {"JG", "", RunEnd::NoOperand, noOperand},
        {"JZ", "", RunEnd::NoOperand, noOperand},
        {"q", "", RunEnd::NoOperand, noOperand},
        {"L ", "5 ", RunEnd::NoOperand, noOperand},
        {"L ", "=", RunEnd::NoOperand, noOperand},
        {"L ", "=x", RunEnd::NoOperand, noOperand},
        {"L ", "99999999999", RunEnd::NoOperand, noOperand},
        {"H ", "", RunEnd::Halt, {BoxKind::Information, "Конец программы"}},
    };
    for (const auto& c : cases) {
        window.boxes.clear();
        control.FreshRun = false;  // a run under way
        window.stepBox = "x";
        machine.Accumulator() = 3;
        machine.Registers[10] = 3;
        machine.Registers[11] = 3;
        tables.Registry.SetRowCount(30);
        tables.Registry.SetCell(1, 5, "3");
        WriteProgram(machine, {{c.command, c.operand}});
        machine.StepCounter = 1;
        EXPECT_EQ(Tick(), c.end) << c.command << '|' << c.operand;
        EXPECT_EQ(window.boxes, std::vector<Box>{c.box}) << c.command << '|' << c.operand;
        // ResetMachine ran before the box: the run is broken off and the first registers cleared.
        EXPECT_TRUE(control.FreshRun);
        EXPECT_EQ(Now(), kIdle);
        EXPECT_EQ(machine.StepCounter, 1);
        EXPECT_EQ(window.stepBox, "");
        EXPECT_EQ(machine.Accumulator(), 0);
        EXPECT_EQ(machine.Registers[10], 0);
        EXPECT_EQ(machine.Registers[11], 3);  // registers past 10 are kept
        EXPECT_EQ(tables.Registry.RowCount(), 10);
        EXPECT_EQ(tables.Registry.Cell(1, 5), "");
    }
}

TEST_F(RunControlTest, ResetKeepsTextsOfRowsPastTheFirstTen) {
    WriteProgram(machine, {{"L ", "=8"}, {"St", "12"}, {"H ", ""}});
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_EQ(tables.Registry.RowCount(), 10);
    tables.Registry.SetRowCount(14);  // as a later run that grows it to 14 rows again
    EXPECT_EQ(tables.Registry.Cell(1, 13), "8");
    EXPECT_EQ(tables.Registry.Cell(1, 10), "");
    EXPECT_EQ(machine.Registers[12], 8);  // registers past 10 survive the end of a run
}

TEST_F(RunControlTest, TheWindowShowsTheStepAroundIt) {
    WriteProgram(machine, {{"L ", "=3"}, {"W ", ""}, {"D ", "=0"}});
    window.status = "a hint";
    StepOnce();
    EXPECT_EQ(window.focusRequests, 1);
    EXPECT_EQ(window.stepBox, "1");
    EXPECT_EQ(window.status, "Загрузить в сумматор");
    StepOnce();
    EXPECT_EQ(window.outputLine, "3 ");
    EXPECT_EQ(window.status, "Записать");
    // A faulting step has shown its row, and the fault leaves the status text.
    EXPECT_THROW(StepOnce(), MachineFault);
    EXPECT_EQ(window.focusRequests, 3);
    EXPECT_EQ(window.stepBox, "3");
    EXPECT_EQ(window.status, "Записать");
    EXPECT_TRUE(window.boxes.empty());
}

TEST_F(RunControlTest, FaultOfATickPausesTheRunAtTheFaultingRow) {
    WriteProgram(machine, {{"L ", "=1"}, {"D ", "=0"}, {"H ", ""}});
    control.AcPlayExecute();
    control.TimerTimer();
    EXPECT_THROW(control.TimerTimer(), MachineFault);
    EXPECT_EQ(control.State(), RunState::Paused);
    EXPECT_EQ(Now(), kPaused);
    EXPECT_EQ(machine.StepCounter, 2);

    // Mend the row and go on with the same run.
    machine.Comands.SetCell(kOperandCol, 2, "=1");
    control.AcPlayExecute();
    control.TimerTimer();
    EXPECT_EQ(machine.StepCounter, 3);
}

TEST_F(RunControlTest, FaultOfAStepStaysPaused) {
    WriteProgram(machine, {{"A ", "=1"}});
    machine.Accumulator() = INT32_MAX;
    EXPECT_THROW(control.AcStepExecute(), MachineFault);
    EXPECT_EQ(control.State(), RunState::Paused);
    EXPECT_EQ(Now(), kPaused);
}

TEST_F(RunControlTest, PausedRunIsBrokenOffBackToRowOne) {
    WriteProgram(machine, {{"L ", "=1"}, {"A ", "=1"}, {"H ", ""}});
    control.AcStepExecute();
    control.AcStepExecute();
    ASSERT_EQ(Now(), kPaused);
    control.AcBreakExecute();
    EXPECT_EQ(control.State(), RunState::Fresh);
    EXPECT_EQ(Now(), kIdle);
    EXPECT_EQ(machine.StepCounter, 1);

    // A step that ends the run leaves nothing to break.
    WriteProgram(machine, {{"H ", ""}});
    control.AcStepExecute();
    EXPECT_EQ(control.State(), RunState::Fresh);
    EXPECT_EQ(Now(), kIdle);
}

}  // namespace
}  // namespace lof

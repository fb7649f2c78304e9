/*
 * Runs whole programs without a window and checks what the result keeps: the end, message, output,
 * step count, accumulator and row. A helper lays the rows out in a grid and another runs them on a
 * new runner, so no test sees the registers of an earlier one. The step and output limits are set
 * low where a test is about them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Machine.h"
#include "ProgramRunner.h"
#include "StringGrid.h"

namespace lof {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

StringGrid Program(const Rows& rows) {
    StringGrid program(kProgramColumns, kStartRows);
    // Programs start in row 1, so the first pair of a list is what "J 1" jumps to.
    int row = 1;
    for (const auto& [command, operand] : rows) {
        program.SetCell(kCommandCol, row, command);
        program.SetCell(kOperandCol, row, operand);
        ++row;
    }
    // Leaves one blank row after the last command. A program that runs off its end reaches that
    // row and ends there for want of a command.
    program.SetRowCount(row + 1);
    return program;
}

RunResult RunProgram(const Rows& rows, const std::string& input = "",
                     std::uint64_t maxSteps = ProgramRunner::kDefaultMaxSteps) {
    ProgramRunner runner(Program(rows), input);
    return runner.Run(maxSteps);
}

// A program and all that its result must hold. The steps include the one that ended the run,
// whether by a halt, a warning or a fault.
struct EndCase {
    const char* name;
    Rows rows;
    std::string input;
    RunEnd end;
    std::string message;
    std::string output;
    std::uint64_t steps;
    std::int32_t accumulator;
    int row;
};

// Every way a run ends, with what the result keeps of it: the accumulator the run ended
// with and the row that ended it.
TEST(ProgramRunner, EveryEndWithItsMessageAccumulatorAndRow) {
    // A lone "=" counts as no operand. 2147483647 + 1 leaves INT32_MIN in the accumulator although
    // the step faults, while a failed division or load leaves the old value. The jump to row 0 is
    // counted as a step and faults with the row already at 0. The endless loop runs A, J, A, J, A
    // in its 5 steps: accumulator 3, and row 2 is next.
    const std::vector<EndCase> cases = {
        {"halt",
         {{"L ", "=5"}, {"W ", ""}, {"H ", ""}},
         "",
         RunEnd::Halt,
         "Конец программы",
         "5 ",
         3,
         5,
         3},
        {"no command",
         {{"L ", "=7"}, {"  ", ""}},
         "",
         RunEnd::NoCommand,
         "Не указана команда",
         "",
         2,
         7,
         2},
        {"past the last row",
         {{"L ", "=7"}},
         "",
         RunEnd::NoCommand,
         "Не указана команда",
         "",
         2,
         7,
         2},
        {"no operand",
         {{"L ", "=3"}, {"A ", "="}},
         "",
         RunEnd::NoOperand,
         "Не указан операнд",
         "",
         2,
         3,
         2},
        {"bad input",
         {{"R ", ""}, {"W ", ""}, {"R ", ""}},
         "4",
         RunEnd::BadInput,
         "Неверные входные данные",
         "4 ",
         3,
         4,
         3},
        {"overflow wraps the sum first",
         {{"L ", "=2147483647"}, {"A ", "=1"}},
         "",
         RunEnd::Fault,
         "Integer overflow.",
         "",
         2,
         INT32_MIN,
         2},
        {"division by zero",
         {{"L ", "=1"}, {"D ", "=0"}},
         "",
         RunEnd::Fault,
         "Division by zero.",
         "",
         2,
         1,
         2},
        {"range check",
         {{"L ", "=9"}, {"L ", "1001"}},
         "",
         RunEnd::Fault,
         "Range check error.",
         "",
         2,
         9,
         2},
        {"jump to row 0 faults in the advance",
         {{"J ", "0"}},
         "",
         RunEnd::Fault,
         "Integer overflow.",
         "",
         1,
         0,
         0},
        {"step limit",
         {{"A ", "=1"}, {"J ", "1"}},
         "",
         RunEnd::StepLimit,
         "Превышен предел шагов: 5",
         "",
         5,
         3,
         2},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Five steps are enough for the other programs, which end within three, so the limit shows
        // in the last case alone.
        const RunResult result = RunProgram(c.rows, c.input, 5);
        EXPECT_EQ(result.End, c.end);
        EXPECT_EQ(result.Message, c.message);
        EXPECT_EQ(result.Output, c.output);
        EXPECT_EQ(result.Steps, c.steps);
        EXPECT_EQ(result.Accumulator, c.accumulator);
        EXPECT_EQ(result.Row, c.row);
    }
}

TEST(ProgramRunner, TheLimitCountsTheStepThatEndsTheRun) {
    const Rows program = {{"L ", "=1"}, {"W ", ""}, {"H ", ""}};
    // The halt is the third step, so a limit of 3 lets the program finish and a limit of 2 stops
    // it just before.
    EXPECT_EQ(RunProgram(program, "", 3).End, RunEnd::Halt);
    const RunResult stopped = RunProgram(program, "", 2);
    EXPECT_EQ(stopped.End, RunEnd::StepLimit);
    EXPECT_EQ(stopped.Output, "1 ");
    EXPECT_EQ(stopped.Row, 3);  // the row that would have run next
}

// The output kept stops short of the write that would pass the limit.
TEST(ProgramRunner, TheOutputLimitEndsTheRunBeforeTheWriteThatPassesIt) {
    ProgramRunner runner(Program({{"L ", "=-2000000000"}, {"W ", ""}, {"J ", "2"}}), "");
    // Two writes make 24 bytes and a third would make 36, over the 30 allowed. The steps are L, W,
    // J, W, J, W: the sixth is counted and its row reported, though its number is left out of the
    // output.
    const RunResult result = runner.Run(1000, 30);  // each write is 12 bytes
    EXPECT_EQ(result.End, RunEnd::OutputLimit);
    EXPECT_EQ(result.Message, "Превышен предел выходных данных: 30 байт");
    EXPECT_EQ(result.Output, "-2000000000 -2000000000 ");
    EXPECT_EQ(result.Steps, 6u);
    EXPECT_EQ(result.Row, 2);
    EXPECT_EQ(ExitStatus(RunEnd::OutputLimit), 3);
    EXPECT_EQ(EndKey(RunEnd::OutputLimit), "output-limit");
}

// Registers 11 to 1000 outlive a run in the window; every runner is a fresh machine.
TEST(ProgramRunner, EachRunnerStartsOnAFreshMachine) {
    // The program adds 1 to what register 20 holds, so a register kept from the first run would
    // make the second write "2 ".
    const Rows countUp = {{"L ", "20"}, {"A ", "=1"}, {"St", "20"}, {"W ", ""}, {"H ", ""}};
    EXPECT_EQ(RunProgram(countUp).Output, "1 ");
    EXPECT_EQ(RunProgram(countUp).Output, "1 ");
}

// The fresh start puts one blank after the input line; reads take numbers apart at blanks.
TEST(ProgramRunner, ReadsTheInputLineThroughTheFreshStart) {
    const Rows echo = {{"R ", ""}, {"W ", ""}, {"R ", ""}, {"W ", ""}, {"H ", ""}};
    // Several blanks between two numbers are accepted, and the -4 at the very end is ended by the
    // added blank.
    EXPECT_EQ(RunProgram(echo, "3   -4").Output, "3 -4 ");
    // A blank at the start of the line is not skipped, so this input fails although both its
    // numbers are well formed.
    EXPECT_EQ(RunProgram(echo, " 3 4").End, RunEnd::BadInput);
}

}  // namespace
}  // namespace lof

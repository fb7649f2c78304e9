/*
 * Steps two small register programs to their end and checks the end reason, the output line and
 * the state left behind. Each test builds its own fixture, so registers carry over only between
 * runs within one test.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FakeRunWindow.h"
#include "RunControl.h"

namespace lof {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// Steps a whole program from Fresh to its end and returns the output line.
struct ProgramRun : testing::RunFixture {
    RunEnd StepToEnd(const Rows& rows, const std::string& input, int limit = 10000) {
        testing::WriteProgram(machine, rows);
        window.inputLine = input;
        for (int i = 0; i < limit; ++i) {
            const RunEnd end = StepOnce();
            if (end != RunEnd::Continued) return end;
        }
        // ADD_FAILURE does not leave the function, so a program that loops still needs a return
        // value here.
        ADD_FAILURE() << "no end after " << limit << " steps";
        return RunEnd::Continued;
    }
};

// Register 1 is added before anything is stored in it, so the sum relies on it starting at zero.
const Rows kSumUntilZero = {
    {"R ", ""},  {"JZ", "6"}, {"A ", "1"}, {"St", "1"},
    {"J ", "1"}, {"L ", "1"}, {"W ", ""},  {"H ", ""},
};

// Register 1 counts down and register 2 holds the product; input 0 jumps from row 6 to row 14 with
// the product still 1.
const Rows kFactorial = {
    {"R ", ""},  {"St", "1"}, {"L ", "=1"}, {"St", "2"}, {"L ", "1"},  {"JZ", "14"},
    {"L ", "2"}, {"M ", "1"}, {"St", "2"},  {"L ", "1"}, {"S ", "=1"}, {"St", "1"},
    {"J ", "5"}, {"L ", "2"}, {"W ", ""},   {"H ", ""},
};

TEST(Programs, SumOfInputsUntilZero) {
    ProgramRun run;
    EXPECT_EQ(run.StepToEnd(kSumUntilZero, "3 4  5 0"), RunEnd::Halt);
    EXPECT_EQ(run.window.outputLine, "12 ");
    EXPECT_EQ(run.window.boxes.back().text, "Конец программы");
    EXPECT_EQ(run.control.State(), RunState::Fresh);
    EXPECT_EQ(run.tables.Registry.RowCount(), 10);
    EXPECT_EQ(run.window.stepBox, "");
}

TEST(Programs, SumRunsOutOfInput) {
    ProgramRun run;
    EXPECT_EQ(run.StepToEnd(kSumUntilZero, "3 4"), RunEnd::BadInput);
    EXPECT_EQ(run.window.outputLine, "");
}

TEST(Programs, FactorialAndASecondRunOnTheSameMachine) {
    ProgramRun run;
    EXPECT_EQ(run.StepToEnd(kFactorial, "10"), RunEnd::Halt);
    EXPECT_EQ(run.window.outputLine, "3628800 ");
    EXPECT_EQ(run.StepToEnd(kFactorial, "0"), RunEnd::Halt);
    EXPECT_EQ(run.window.outputLine, "1 ");
}

// The product 13 * 12 * ... * 4 is 1037836800; times 3 it is 3113510400, above the 32-bit maximum
// of 2147483647.
TEST(Programs, FactorialOverflowFaultsAtTheMultiply) {
    ProgramRun run;
    EXPECT_THROW(run.StepToEnd(kFactorial, "13"), MachineFault);
    EXPECT_EQ(run.machine.StepCounter, 8);
    EXPECT_EQ(run.control.State(), RunState::Paused);
}

}  // namespace
}  // namespace lof

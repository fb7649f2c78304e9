#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "Machine.h"
#include "ProgramRows.h"
#include "ShownTables.h"

namespace lof {
namespace {

using testing::WriteProgram;

TEST(BitLength, CountsBinaryDigitsOfTheMagnitude) {
    EXPECT_EQ(BitLength(0), 1);
    EXPECT_EQ(BitLength(1), 1);
    EXPECT_EQ(BitLength(2), 2);
    EXPECT_EQ(BitLength(-7), 3);
    EXPECT_EQ(BitLength(8), 4);
    EXPECT_EQ(BitLength(INT32_MAX), 31);
    EXPECT_EQ(BitLength(INT32_MIN), 32);
}

// One command in row 1 on a machine whose accumulator is 5 (l = 3), register 3 holds 12
// (l = 4), register 12 holds -1 (l = 1), register 4 holds 2000 (names no register), and the
// input is "300" (l = 9).
struct CostCase {
    const char* command;
    const char* operand;
    std::uint32_t cost;  // hand-computed
    bool completes;
};

// Names each case by its row, so that the suite's test names do not change from run to run.
void PrintTo(const CostCase& c, std::ostream* os) { *os << '[' << c.command << c.operand << ']'; }

class CostTable : public ::testing::TestWithParam<CostCase> {};

TEST_P(CostTable, CountsWhatTheCommandReadsWhenItCompletes) {
    const CostCase& c = GetParam();
    // The shown step, the loop of a run nobody watches and the traced loop.
    enum class Way { Step, Measured, Traced };
    for (const Way way : {Way::Step, Way::Measured, Way::Traced}) {
        SCOPED_TRACE(static_cast<int>(way));
        Machine machine;
        ShownTables tables(machine);
        tables.WriteHeaders();
        machine.Measuring = true;
        machine.LoadInputTape("300");
        machine.Registers[0] = 5;
        machine.Registers[3] = 12;
        machine.Registers[12] = -1;
        machine.Registers[4] = 2000;
        WriteProgram(machine, {{c.command, c.operand}});
        if (c.completes) {
            EXPECT_EQ(machine.NextStepCost(), c.cost);
        }
        const std::vector<std::uint8_t> noStops(Machine::kCounterRows);
        std::uint64_t steps = 0;
        try {
            if (way == Way::Step) machine.ExecuteStep();
            if (way == Way::Measured) machine.RunMeasured(steps, 1);
            if (way == Way::Traced) machine.RunTraced(steps, 1, noStops.data(), -1);
        } catch (const MachineFault&) {
        }
        EXPECT_EQ(machine.Measures.Uniform, c.completes ? 1u : 0u);
        EXPECT_EQ(machine.Measures.Logarithmic, c.completes ? c.cost : 0u);
        EXPECT_EQ(machine.Measures.RowCount(1), c.completes ? 1u : 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachCommandAndMode, CostTable,
    ::testing::Values(
        // L: t.  "=3": l(3) = 2; "3": 2 + l(12); "*3": 2 + 4 + l(-1); another prefix as "n".
        CostCase{"L ", "=3", 2, true}, CostCase{"L ", "3", 6, true}, CostCase{"L ", "*3", 7, true},
        CostCase{"L ", "#3", 6, true}, CostCase{"L ", "=-2147483648", 32, true},
        CostCase{"L ", "=0", 1, true},
        // St: l(c(0)) + l(n) (+ l(c(n)) indirect); "=n" and another prefix change nothing.
        CostCase{"St", "3", 3 + 2, true}, CostCase{"St", "*3", 3 + 2 + 4, true},
        CostCase{"St", "=3", 1, true}, CostCase{"St", "#3", 1, true},
        // A, S, M, D: l(c(0)) + t.
        CostCase{"A ", "=3", 3 + 2, true}, CostCase{"S ", "3", 3 + 6, true},
        CostCase{"M ", "*3", 3 + 7, true}, CostCase{"D ", "=3", 3 + 2, true},
        CostCase{"A ", "#3", 1, true},
        // R: the number read; W, JG, JZ: l(c(0)); J and H: 1; an unknown command: 1.
        CostCase{"R ", "", 9, true}, CostCase{"W ", "", 3, true}, CostCase{"J ", "5", 1, true},
        CostCase{"JG", "5", 3, true}, CostCase{"JZ", "5", 3, true}, CostCase{"H ", "", 1, true},
        CostCase{"Q ", "=7", 1, true},
        // Warnings and faults add nothing.
        CostCase{"", "", 0, false}, CostCase{"L ", "", 0, false}, CostCase{"D ", "=0", 0, false},
        CostCase{"L ", "*4", 0, false}, CostCase{"St", "1001", 0, false}));

TEST(RunMeasures, FollowAStoreLoopInEveryLoop) {
    // Counts register 1 from 3 down to 0 through register 2 as a pointer: R, St 2, L =1,
    // St *2 ... each mode, then H.
    const std::vector<std::pair<std::string, std::string>> program = {
        {"R ", ""},  {"St", "1"}, {"L ", "1"},  {"S ", "=1"},
        {"St", "1"}, {"JG", "3"}, {"St", "*1"}, {"H ", ""}};
    RunMeasures shown;
    {
        Machine machine;
        ShownTables tables(machine);
        tables.WriteHeaders();
        machine.Measuring = true;
        machine.LoadInputTape("3");
        WriteProgram(machine, program);
        while (machine.ExecuteStep().End == RunEnd::Continued) {
        }
        shown = machine.Measures;
    }
    // R 3: 2; St 1: 2+1; then per turn with c(1) = k: L 1: 1+l(k); S =1: l(k)+1; St 1:
    // l(k-1)+1; JG: l(k-1). Turns k = 3, 2, 1; St *1 with c(1) = 0: 1+1+1; H: 1.
    const std::uint64_t turns =
        (1 + 2 + 2 + 1 + 2 + 1 + 2) + (1 + 2 + 2 + 1 + 1 + 1 + 1) + (1 + 1 + 1 + 1 + 1 + 1 + 1);
    EXPECT_EQ(shown.Uniform, 2u + 12u + 2u);
    EXPECT_EQ(shown.Logarithmic, 2u + 3u + turns + 3u + 1u);
    EXPECT_EQ(shown.RowCount(3), 3u);
    EXPECT_EQ(shown.RowCount(8), 1u);
    EXPECT_EQ(shown.HighestRegister, 1);

    // The loops of a run nobody watches and of a traced run count the same.
    for (const bool traced : {false, true}) {
        Machine machine;
        ShownTables tables(machine);
        tables.WriteHeaders();
        machine.LoadInputTape("3");
        WriteProgram(machine, program);
        const std::vector<std::uint8_t> noStops(Machine::kCounterRows);
        std::uint64_t steps = 0;
        const StepResult& end = traced ? machine.RunTraced(steps, 100, noStops.data(), -1)
                                       : machine.RunMeasured(steps, 100);
        EXPECT_EQ(end.End, RunEnd::Halt);
        EXPECT_EQ(machine.Measures.Uniform, shown.Uniform);
        EXPECT_EQ(machine.Measures.Logarithmic, shown.Logarithmic);
        EXPECT_EQ(machine.Measures.RowCounts, shown.RowCounts);
        EXPECT_EQ(machine.Measures.HighestRegister, 1);
    }
}

}  // namespace
}  // namespace lof

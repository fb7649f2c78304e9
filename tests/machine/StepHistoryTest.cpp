#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Machine.h"
#include "ProgramRows.h"

namespace lof {
namespace {

using testing::WriteProgram;

// Everything a step may change that the machine holds.
struct MachineState {
    std::array<std::int32_t, kRegisterCount> registers;
    int counter;
    std::string input;
    int tableRows;
    std::vector<std::string> tableTexts;  // label and value of every visible row
    GridRect selection;
    std::uint64_t uniform;
    std::uint64_t logarithmic;
    int highest;
    std::uint8_t status;
    friend bool operator==(const MachineState&, const MachineState&) = default;
};

MachineState StateOf(Machine& machine) {
    return {machine.Registers,
            machine.StepCounter,
            std::string(machine.RemainingInput()),
            machine.Registry.RowCount(),
            testing::RegisterTableTexts(machine),
            machine.Comands.Selection(),
            machine.Measures.Uniform,
            machine.Measures.Logarithmic,
            machine.Measures.HighestRegister,
            machine.StatusCode()};
}

// R, a store that grows the register table, W, an indirect store (on the second turn into
// the accumulator), a load of a shown register, arithmetic, conditional jumps, one back.
const std::vector<std::pair<std::string, std::string>> kProgram = {
    {"R ", ""},  {"St", "30"}, {"W ", ""},   {"L ", "=7"}, {"St", "*30"}, {"L ", "30"},
    {"A ", "2"}, {"St", "2"},  {"S ", "=3"}, {"JG", "10"}, {"JZ", "2"},   {"H ", ""}};

class StepBackTest : public ::testing::TestWithParam<bool> {
protected:
    StepBackTest() {
        machine.WriteTableHeaders();
        machine.Measuring = true;
        machine.RecordsHistory = true;
        machine.LoadInputTape("3 5");
        WriteProgram(machine, kProgram);
    }
    // One step: shown (ExecuteStep) or traced (RunTraced, one step a call).
    StepEnd Step() {
        if (!GetParam()) return machine.ExecuteStep().End;
        std::uint64_t steps = 0;
        return machine.RunTraced(steps, 1, noStops.data(), -1).End;
    }
    Machine machine;
    std::vector<std::uint8_t> noStops = std::vector<std::uint8_t>(Machine::kCounterRows);
};

TEST_P(StepBackTest, EachUndoRestoresTheStateBeforeTheStep) {
    std::vector<MachineState> before;
    std::vector<int> rows;
    for (int i = 0; i < 40; ++i) {
        before.push_back(StateOf(machine));
        rows.push_back(machine.StepCounter);
        ASSERT_EQ(Step(), StepEnd::Continued);
    }
    ASSERT_EQ(machine.History.Size(), before.size());
    for (std::size_t i = before.size(); i-- > 0;) {
        const std::optional<UndoneStep> undone = machine.UndoStep();
        ASSERT_TRUE(undone);
        EXPECT_EQ(undone->Row, rows[i]);
        EXPECT_EQ(undone->RowBefore, i > 0 ? rows[i - 1] : -1);
        EXPECT_EQ(undone->Wrote, rows[i] == 3);
        MachineState state = StateOf(machine);
        // The first step's selection was set by nobody: run control restores it.
        if (i == 0) state.selection = before[0].selection;
        EXPECT_EQ(state, before[i]) << "undoing step " << i + 1 << " in row " << rows[i];
    }
    EXPECT_FALSE(machine.UndoStep());
}

INSTANTIATE_TEST_SUITE_P(ShownAndTraced, StepBackTest, ::testing::Bool());

TEST(StepHistory, KeepsTheNewestStepsUpToItsLimit) {
    Machine machine;
    machine.WriteTableHeaders();
    WriteProgram(machine, {{"A ", "=1"}, {"St", "1"}, {"J ", "1"}});
    const std::vector<std::uint8_t> noStops(Machine::kCounterRows);
    std::uint64_t steps = 0;
    const std::uint64_t total = StepHistory::kUndoable + 1000;
    machine.RunTraced(steps, total, noStops.data(), -1);
    ASSERT_EQ(steps, total);
    EXPECT_GE(StepHistory::kUndoable, 1'000'000u);
    EXPECT_EQ(machine.History.Size(), StepHistory::kUndoable);
    for (std::uint64_t i = 0; i < StepHistory::kUndoable; ++i) ASSERT_TRUE(machine.UndoStep());
    EXPECT_FALSE(machine.UndoStep());
    // Back at the oldest step kept: 1000 steps from the start.
    EXPECT_EQ(machine.Measures.Uniform, 1000u);
    EXPECT_EQ(machine.StepCounter, 1000 % 3 + 1);
    EXPECT_EQ(machine.Accumulator(), 334);
    // Steps after a drop are undone again up to the new floor.
    machine.RunTraced(steps = 0, 5, noStops.data(), -1);
    EXPECT_EQ(machine.History.Size(), 5u);
    machine.History.Clear();
    EXPECT_FALSE(machine.UndoStep());
}

TEST(RunTraced, StopsBeforeAStopRowExceptThePassRow) {
    Machine machine;
    machine.WriteTableHeaders();
    WriteProgram(machine, {{"A ", "=1"}, {"A ", "=1"}, {"J ", "1"}});
    std::vector<std::uint8_t> stops(Machine::kCounterRows);
    stops[2] = 1;
    std::uint64_t steps = 0;
    const StepResult first = machine.RunTraced(steps, 100, stops.data(), -1);
    EXPECT_TRUE(first.Stopped);
    EXPECT_EQ(first.Row, 2);
    EXPECT_EQ(steps, 1u);
    EXPECT_EQ(machine.StepCounter, 2);
    // Resumed on the stop row it executes it, and stops there on the next turn.
    const StepResult second = machine.RunTraced(steps, 100, stops.data(), 2);
    EXPECT_TRUE(second.Stopped);
    EXPECT_EQ(steps, 4u);
    EXPECT_EQ(machine.Accumulator(), 3);
    EXPECT_EQ(machine.Comands.Selection().Top, 1);  // the last row executed
    EXPECT_EQ(machine.Registry.Cell(1, 1), "3");
}

}  // namespace
}  // namespace lof

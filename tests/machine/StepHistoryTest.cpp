#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Commands.h"
#include "Machine.h"
#include "ProgramRows.h"
#include "ShownTables.h"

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

MachineState StateOf(Machine& machine, const ShownTables& tables) {
    return {machine.Registers,
            machine.StepCounter,
            std::string(machine.RemainingInput()),
            tables.Registry.RowCount(),
            testing::RegisterTableTexts(tables),
            machine.Comands.Selection(),
            machine.Measures.Uniform,
            machine.Measures.Logarithmic,
            machine.Measures.HighestRegister,
            static_cast<std::uint8_t>(machine.LastStatus())};
}

// R, a store that grows the register table, W, an indirect store (on the second turn into
// the accumulator), a load of a shown register, arithmetic, conditional jumps, one back.
const std::vector<std::pair<std::string, std::string>> kProgram = {
    {"R ", ""},  {"St", "30"}, {"W ", ""},   {"L ", "=7"}, {"St", "*30"}, {"L ", "30"},
    {"A ", "2"}, {"St", "2"},  {"S ", "=3"}, {"JG", "10"}, {"JZ", "2"},   {"H ", ""}};

constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

// How a test makes its steps: shown (ExecuteStep), traced (RunTraced) or watched
// (RunWatched, recorded when the first is undone), one step a call.
enum class Way { Shown, Traced, Watched };

class StepBackTest : public ::testing::TestWithParam<Way> {
protected:
    StepBackTest() {
        tables.WriteHeaders();
        machine.Measuring = true;
        machine.RecordsHistory = true;
        machine.LoadInputTape("3 5");
        WriteProgram(machine, kProgram);
    }
    RunEnd Step() {
        std::uint64_t steps = 0;
        switch (GetParam()) {
            case Way::Shown:
                return machine.ExecuteStep().End;
            case Way::Traced:
                return machine.RunTraced(steps, 1, noStops.data(), -1).End;
            case Way::Watched:
                return machine.RunWatched(steps, 1, {}, -1, written, kNoLimit).End;
        }
        return RunEnd::Halt;
    }
    Machine machine;
    ShownTables tables{machine};
    std::vector<std::uint8_t> noStops = std::vector<std::uint8_t>(Machine::kCounterRows);
    std::string written;
};

TEST_P(StepBackTest, EachUndoRestoresTheStateBeforeTheStep) {
    std::vector<MachineState> before;
    std::vector<int> rows;
    for (int i = 0; i < 40; ++i) {
        before.push_back(StateOf(machine, tables));
        rows.push_back(machine.StepCounter);
        ASSERT_EQ(Step(), RunEnd::Continued);
    }
    EXPECT_TRUE(machine.CanUndoStep());
    if (GetParam() != Way::Watched) {
        ASSERT_EQ(machine.History.Size(), before.size());
    }
    for (std::size_t i = before.size(); i-- > 0;) {
        const std::optional<UndoneStep> undone = machine.UndoStep();
        ASSERT_TRUE(undone);
        EXPECT_EQ(undone->Row, rows[i]);
        EXPECT_EQ(undone->RowBefore, i > 0 ? rows[i - 1] : -1);
        EXPECT_EQ(undone->Wrote, rows[i] == 3);
        MachineState state = StateOf(machine, tables);
        // The first step's selection was set by nobody: run control restores it.
        if (i == 0) state.selection = before[0].selection;
        EXPECT_EQ(state, before[i]) << "undoing step " << i + 1 << " in row " << rows[i];
    }
    EXPECT_FALSE(machine.UndoStep());
}

INSTANTIATE_TEST_SUITE_P(EachWay, StepBackTest,
                         ::testing::Values(Way::Shown, Way::Traced, Way::Watched));

TEST(StepHistory, KeepsTheNewestStepsUpToItsLimit) {
    Machine machine;
    ShownTables tables(machine);
    tables.WriteHeaders();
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
    ShownTables tables(machine);
    tables.WriteHeaders();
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
    EXPECT_EQ(tables.Registry.Cell(1, 1), "3");
}

// Watched steps are recorded from a copy of the machine taken before them: long after the
// last copy, across copies dropped, and up to a step that faulted, the history is the one
// the traced run records.
TEST(RunWatched, RecordsTheHistoryTheTracedRunRecords) {
    // An indirect store that is not shown, a register shown once, a table that grows.
    const std::vector<std::pair<std::string, std::string>> program = {
        {"A ", "=1"}, {"St", "*5"}, {"St", "3"}, {"L ", "=40"},
        {"St", "5"},  {"L ", "3"},  {"J ", "1"}};
    const std::vector<std::uint8_t> noStops(Machine::kCounterRows);
    // The registers' cells show values before the runs: a copy has to keep them.
    const auto start = [&](Machine& machine, ShownTables& tables) {
        tables.WriteHeaders();
        WriteProgram(machine, program);
        for (int i = 0; i < 9; ++i) machine.ExecuteStep();
    };
    // The longest is run again from a later copy, the oldest steps run again still undoable.
    for (const std::uint64_t total : {std::uint64_t{10}, Machine::kWatchSpan + 3,
                                      StepHistory::kCapacity + 3 * Machine::kWatchSpan}) {
        Machine traced, watched;
        ShownTables tracedTables(traced), watchedTables(watched);
        start(traced, tracedTables);
        start(watched, watchedTables);
        std::uint64_t tracedSteps = 0, watchedSteps = 0;
        std::string written;
        traced.RunTraced(tracedSteps, total, noStops.data(), -1);
        // In slices, as run control makes them.
        while (watchedSteps < total)
            watched.RunWatched(watchedSteps, std::min(total, watchedSteps + 100'003), {}, -1,
                               written, kNoLimit);
        ASSERT_EQ(StateOf(watched, watchedTables), StateOf(traced, tracedTables))
            << total << " steps";
        watched.RecordWatchedSteps();
        ASSERT_EQ(watched.History.Size(), traced.History.Size()) << total << " steps";
        ASSERT_EQ(StateOf(watched, watchedTables), StateOf(traced, tracedTables));
        for (std::uint64_t undone = 0; traced.CanUndoStep(); ++undone) {
            const std::optional<UndoneStep> expected = traced.UndoStep();
            const std::optional<UndoneStep> got = watched.UndoStep();
            ASSERT_TRUE(got);
            ASSERT_EQ(got->Row, expected->Row);
            ASSERT_EQ(got->RowBefore, expected->RowBefore);
            ASSERT_EQ(got->StatusBefore, expected->StatusBefore);
            if (undone % 100'000 == 0 || !traced.CanUndoStep()) {
                ASSERT_EQ(StateOf(watched, watchedTables), StateOf(traced, tracedTables))
                    << undone << " undone";
            }
        }
        EXPECT_FALSE(watched.CanUndoStep());
    }
}

// However many steps a watched run makes, it ends showing what the same steps made one by one
// show: unrecognised commands keep the status text before them.
TEST(RunWatched, EndsShowingWhatTheSameStepsMadeOneByOneShow) {
    const std::vector<std::pair<std::string, std::string>> program = {
        {"L ", "=2"}, {"Q ", "1"}, {"St", "1"}, {"Q ", "=5"},
        {"S ", "=1"}, {"Q ", "1"}, {"JG", "2"}, {"H ", ""}};
    for (std::uint64_t count = 1; count <= 14; ++count) {  // the 14th halts
        Machine shown, watched;
        ShownTables shownTables(shown), watchedTables(watched);
        for (auto [machine, tables] :
             {std::pair{&shown, &shownTables}, {&watched, &watchedTables}}) {
            tables->WriteHeaders();
            WriteProgram(*machine, program);
        }
        shown.Measuring = true;
        for (std::uint64_t i = 0; i < count; ++i) shown.ExecuteStep();
        std::uint64_t steps = 0;
        std::string written;
        watched.RunWatched(steps, count, {}, -1, written, kNoLimit);
        ASSERT_EQ(steps, count);
        EXPECT_EQ(StateOf(watched, watchedTables), StateOf(shown, shownTables))
            << count << " steps";
    }
}

TEST(RunWatched, RecordsTheStepThatFaulted) {
    Machine machine;
    ShownTables tables(machine);
    tables.WriteHeaders();
    WriteProgram(machine, {{"L ", "=2147483640"}, {"A ", "=5"}, {"J ", "2"}});
    std::uint64_t steps = 0;
    std::string written;
    EXPECT_THROW(machine.RunWatched(steps, 100, {}, -1, written, kNoLimit), MachineFault);
    EXPECT_EQ(steps, 4u);
    EXPECT_EQ(machine.Accumulator(), -2147483646);  // stored wrapped
    ASSERT_TRUE(machine.UndoStep());
    EXPECT_EQ(machine.Accumulator(), 2147483645);
    EXPECT_EQ(machine.StepCounter, 2);
    EXPECT_EQ(machine.Measures.Uniform, 3u);
}

TEST(RunWatched, WritesAndGoesOn) {
    Machine machine;
    ShownTables tables(machine);
    tables.WriteHeaders();
    WriteProgram(machine, {{"L ", "=7"}, {"W ", ""}, {"A ", "=1"}, {"W ", ""}, {"H ", ""}});
    std::uint64_t steps = 0;
    std::string written = "6 ";
    EXPECT_EQ(machine.RunWatched(steps, 100, {}, -1, written, kNoLimit).End, RunEnd::Halt);
    EXPECT_EQ(steps, 5u);
    EXPECT_EQ(written, "6 7 8 ");
    EXPECT_EQ(machine.NewestStep()->Row, 5);

    // It leaves at the write that makes the output longer than allowed.
    WriteProgram(machine, {{"A ", "=1"}, {"W ", ""}, {"J ", "1"}});
    machine.StepCounter = 1;
    machine.Accumulator() = 0;
    written.clear();
    const StepResult& write = machine.RunWatched(steps = 0, 100, {}, -1, written, 5);
    EXPECT_TRUE(write.Wrote);
    EXPECT_EQ(write.Row, 2);
    EXPECT_EQ(steps, 8u);
    EXPECT_EQ(written, "1 2 3 ");
    EXPECT_EQ(machine.StepCounter, 3);
}

TEST(RunWatched, StopsBeforeAStopRowAndLeavesTheRowAsItWas) {
    Machine machine;
    ShownTables tables(machine);
    tables.WriteHeaders();
    WriteProgram(machine, {{"A ", "=1"}, {"A ", "=1"}, {"J ", "1"}});
    const std::vector<int> stops = {2, 2, 9};
    std::uint64_t steps = 0;
    std::string written;
    const StepResult first = machine.RunWatched(steps, 100, stops, -1, written, kNoLimit);
    EXPECT_TRUE(first.Stopped);
    EXPECT_EQ(first.Row, 2);
    EXPECT_EQ(steps, 1u);
    // Resumed on the stop row it executes it, and stops there on the next turn.
    const StepResult second = machine.RunWatched(steps, 100, stops, 2, written, kNoLimit);
    EXPECT_TRUE(second.Stopped);
    EXPECT_EQ(steps, 4u);
    EXPECT_EQ(machine.Accumulator(), 3);
    EXPECT_EQ(machine.Comands.Selection().Top, 1);  // the last row executed
    EXPECT_EQ(tables.Registry.Cell(1, 1), "3");
    EXPECT_EQ(machine.NewestStep()->Row, 1);
    // Outside RunWatched the row is the program's again.
    EXPECT_EQ(StatusText(machine.ExecuteStep().Status), CommandFor(CommandId::Add).StatusText);
    EXPECT_EQ(machine.Accumulator(), 4);
    // The pass row counts only where the run stands.
    machine.StepCounter = 1;
    EXPECT_TRUE(machine.RunWatched(steps = 0, 100, stops, 2, written, kNoLimit).Stopped);
    EXPECT_EQ(steps, 1u);
}

}  // namespace
}  // namespace lof

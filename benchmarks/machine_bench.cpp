#include <benchmark/benchmark.h>

#include "Machine.h"

namespace {

// A window that shows nothing.
class NullWindow : public lof::MachineWindow {
public:
    void FocusProblem() override {}
    void SetStepBox(std::string_view) override {}
    void AppendOutput(std::string_view) override {}
    void SetStatusText(std::string_view) override {}
    void ShowWarning(std::string_view) override {}
    void ShowInformation(std::string_view) override {}
    void Break() override {}
};

void WriteRow(lof::Machine& machine, int row, const char* command, const char* operand) {
    machine.Comands.SetCell(lof::kCommandCol, row, command);
    machine.Comands.SetCell(lof::kOperandCol, row, operand);
}

// A counting loop that never ends: load, add, store, compare, jump back.
void BM_ExecuteStepLoop(benchmark::State& state) {
    NullWindow window;
    lof::Machine machine(window);
    machine.WriteTableHeaders();
    WriteRow(machine, 1, "L ", "1");
    WriteRow(machine, 2, "A ", "=1");
    WriteRow(machine, 3, "St", "1");
    WriteRow(machine, 4, "S ", "=1000000");
    WriteRow(machine, 5, "JZ", "7");
    WriteRow(machine, 6, "J ", "1");
    WriteRow(machine, 7, "St", "*2");
    WriteRow(machine, 8, "J ", "1");
    for (auto _ : state) {
        machine.ExecuteStep();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExecuteStepLoop);

// A store to register 1000 on a fresh 10-row register table: the table grows to 1002 rows
// and every label is written anew.
void BM_StoreGrowsRegisterTable(benchmark::State& state) {
    NullWindow window;
    lof::Machine machine(window);
    machine.WriteTableHeaders();
    WriteRow(machine, 1, "St", "1000");
    for (auto _ : state) {
        state.PauseTiming();
        machine.Registry.SetRowCount(lof::kStartRows);
        machine.StepCounter = 1;
        state.ResumeTiming();
        machine.ExecuteStep();
    }
}
BENCHMARK(BM_StoreGrowsRegisterTable)->Unit(benchmark::kMicrosecond);

}  // namespace

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "Machine.h"

namespace {

void WriteRow(lof::Machine& machine, int row, const char* command, const char* operand) {
    machine.Comands.SetCell(lof::kCommandCol, row, command);
    machine.Comands.SetCell(lof::kOperandCol, row, operand);
}

// A counting loop that never ends: load, add, store, compare, jump back; with the tables
// shown, as in the window.
void BM_ExecuteStepLoop(benchmark::State& state) {
    lof::Machine machine;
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
    lof::Machine machine;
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

// R on an input line of n numbers: the time per R must not grow with the line.
void BM_ReadTape(benchmark::State& state) {
    const auto numbers = state.range(0);
    std::string line;
    for (std::int64_t i = 0; i < numbers; ++i) line += std::to_string(1000 + i % 9000) + ' ';
    lof::Machine machine;
    machine.ShowsTables = false;
    WriteRow(machine, 1, "R ", "");
    WriteRow(machine, 2, "J ", "1");
    std::int64_t reads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        machine.LoadInputTape(line);
        machine.StepCounter = 1;
        state.ResumeTiming();
        for (std::int64_t i = 0; i < numbers; ++i) {
            machine.ExecuteStep();  // R
            machine.ExecuteStep();  // J
        }
        reads += numbers;
    }
    state.SetItemsProcessed(reads);
    state.counters["s/R"] = benchmark::Counter(
        static_cast<double>(reads), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}
BENCHMARK(BM_ReadTape)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

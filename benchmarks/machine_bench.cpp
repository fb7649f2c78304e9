#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "IntegerText.h"
#include "Machine.h"
#include "ShownTables.h"

namespace {

void WriteRow(lof::Machine& machine, int row, const char* command, const char* operand) {
    machine.Comands.SetCell(lof::kCommandCol, row, command);
    machine.Comands.SetCell(lof::kOperandCol, row, operand);
}

// A counting loop that never ends: load, add, store, compare, jump back; with the tables
// shown, as in the window.
void BM_ExecuteStepLoop(benchmark::State& state) {
    lof::Machine machine;
    lof::ShownTables tables(machine);
    tables.WriteHeaders();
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
    lof::ShownTables tables(machine);
    tables.WriteHeaders();
    WriteRow(machine, 1, "St", "1000");
    for (auto _ : state) {
        state.PauseTiming();
        tables.Registry.SetRowCount(lof::kStartRows);
        machine.StepCounter = 1;
        state.ResumeTiming();
        machine.ExecuteStep();
    }
}
BENCHMARK(BM_StoreGrowsRegisterTable)->Unit(benchmark::kMicrosecond);

// Numbers as a program meets them: argument 0 gives small counters (0 to 999), argument 1
// the whole signed 32-bit range.
std::vector<std::int32_t> SampleNumbers(std::int64_t wholeRange) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<std::int32_t> small(0, 999);
    std::uniform_int_distribution<std::int32_t> whole(INT32_MIN, INT32_MAX);
    std::vector<std::int32_t> numbers(1024);
    for (auto& n : numbers) n = wholeRange ? whole(random) : small(random);
    return numbers;
}

// Writing a number into a cell's reused text, as a step does for the accumulator.
void BM_WriteIntegerText(benchmark::State& state) {
    const std::vector<std::int32_t> numbers = SampleNumbers(state.range(0));
    std::string cell;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lof::AssignIntegerText(cell, numbers[i++ % numbers.size()]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteIntegerText)->Arg(0)->Arg(1);

// Reading an operand or a register's text, with the leading blanks and sign it may have.
void BM_ReadIntegerText(benchmark::State& state) {
    std::vector<std::string> texts;
    for (const std::int32_t n : SampleNumbers(state.range(0)))
        texts.push_back((texts.size() % 3 == 0 ? "  " : "") + std::to_string(n));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lof::ReadIntegerText(texts[i++ % texts.size()]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadIntegerText)->Arg(0)->Arg(1);

}  // namespace

// R on an input line of n numbers: the time per R must not grow with the line.
void BM_ReadTape(benchmark::State& state) {
    const auto numbers = state.range(0);
    std::string line;
    for (std::int64_t i = 0; i < numbers; ++i) line += std::to_string(1000 + i % 9000) + ' ';
    lof::Machine machine;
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

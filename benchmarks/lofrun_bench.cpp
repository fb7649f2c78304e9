#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LargeFiles.h"
#include "Machine.h"
#include "ProgramRunner.h"
#include "StringGrid.h"

namespace {

// Counts register 1 down from the first input number to 0: two set-up steps, four steps
// a turn (load, subtract, store, conditional jump) and the halt.
constexpr const char* kCountDownRows[][2] = {{"R ", ""},  {"St", "1"}, {"L ", "1"}, {"S ", "=1"},
                                             {"St", "1"}, {"JG", "3"}, {"H ", ""}};

std::uint64_t CountDownSteps(std::int64_t turns) {
    return 2 + 4 * static_cast<std::uint64_t>(turns) + 1;
}

lof::StringGrid CountDownProgram() {
    lof::StringGrid program(lof::kProgramColumns, lof::kStartRows);
    int row = 1;
    for (const auto& [command, operand] : kCountDownRows) {
        program.SetCell(lof::kCommandCol, row, command);
        program.SetCell(lof::kOperandCol, row, operand);
        ++row;
    }
    return program;
}

void CountSteps(benchmark::State& state, std::uint64_t steps) {
    state.SetItemsProcessed(static_cast<std::int64_t>(steps));
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
    state.counters["ns/step"] = benchmark::Counter(
        static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The engine alone: one fresh runner a run, as lof-run makes it.
void BM_EngineCountDown(benchmark::State& state) {
    const lof::StringGrid program = CountDownProgram();
    const std::string turns = std::to_string(state.range(0));
    std::uint64_t steps = 0;
    for (auto _ : state) {
        lof::ProgramRunner runner(program, turns);
        const lof::RunResult result = runner.Run(100'000'000);
        if (result.End != lof::RunEnd::Halt) state.SkipWithError("the loop did not halt");
        steps += result.Steps;
    }
    CountSteps(state, steps);
}
BENCHMARK(BM_EngineCountDown)->Arg(250'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// The floor: the least an interpreter of this machine does a step. The program is decoded
// before the run into an opcode and a number a row, and a step is one switch with the step
// limit, the register bounds and the overflow checks the machine has too.
enum class FloorOp : std::uint8_t { Read, Store, Load, SubtractLiteral, JumpIfGreater, Halt };
struct FloorRow {
    FloorOp Op;
    std::int32_t N;
};

std::uint64_t FloorRun(const std::vector<FloorRow>& program, std::int32_t input,
                       std::uint64_t maxSteps) {
    std::array<std::int32_t, lof::kRegisterCount> registers{};
    std::int32_t acc = 0;
    std::uint16_t counter = 1;
    std::uint64_t steps = 0;
    for (;;) {
        if (steps == maxSteps) return steps;
        ++steps;
        const FloorRow& row = program[counter];
        switch (row.Op) {
            case FloorOp::Read:
                acc = input;
                break;
            case FloorOp::Store:
                if (row.N < 0 || row.N >= lof::kRegisterCount) return 0;
                registers[static_cast<std::size_t>(row.N)] = acc;
                break;
            case FloorOp::Load:
                if (row.N < 0 || row.N >= lof::kRegisterCount) return 0;
                acc = registers[static_cast<std::size_t>(row.N)];
                break;
            case FloorOp::SubtractLiteral:
                if (__builtin_sub_overflow(acc, row.N, &acc)) return 0;
                break;
            case FloorOp::JumpIfGreater:
                if (acc > 0) counter = static_cast<std::uint16_t>(row.N - 1);
                break;
            case FloorOp::Halt:
                benchmark::DoNotOptimize(registers);
                return steps;
        }
        if (counter == 65535) return 0;
        ++counter;
    }
}

void BM_FloorCountDown(benchmark::State& state) {
    const std::vector<FloorRow> program = {{FloorOp::Halt, 0},  // row 0 is never run
                                           {FloorOp::Read, 0},  {FloorOp::Store, 1},
                                           {FloorOp::Load, 1},  {FloorOp::SubtractLiteral, 1},
                                           {FloorOp::Store, 1}, {FloorOp::JumpIfGreater, 3},
                                           {FloorOp::Halt, 0}};
    std::int32_t turns = static_cast<std::int32_t>(state.range(0));
    std::uint64_t steps = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(turns);
        const std::uint64_t made = FloorRun(program, turns, 100'000'000);
        if (made != CountDownSteps(turns)) state.SkipWithError("the floor miscounted");
        steps += made;
    }
    CountSteps(state, steps);
}
BENCHMARK(BM_FloorCountDown)->Arg(250'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// The whole command, as a shell starts it, on a program file of 40,000,003 steps.
void BM_LofRunProcess40MSteps(benchmark::State& state) {
    const std::int64_t turns = 10'000'000;
    const auto file = std::filesystem::temp_directory_path() /
                      ("lofrun-bench-" + std::to_string(getpid()) + ".lof");
    {
        std::ofstream out(file, std::ios::binary);
        out << "1\r\nCount down\r\n" << turns << "\r\n";
        for (const auto& [command, operand] : kCountDownRows)
            out << command << ' ' << operand << " \r\n";
    }
    const std::string command = std::string("'") + LOF_RUN_EXE + "' --max-steps 50000000 '" +
                                file.string() + "' > /dev/null 2>&1";
    for (auto _ : state) {
        const int status = std::system(command.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("lof-run did not halt");
    }
    std::filesystem::remove(file);
    CountSteps(state, CountDownSteps(turns) * state.iterations());
}
BENCHMARK(BM_LofRunProcess40MSteps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// lof-run on the largest files the reader takes: the time and the memory of the whole process,
// which must stay within 10 s and 1 GB.
void BM_LofRunLargestFile(benchmark::State& state) {
    const std::string file = largefiles::Write(static_cast<int>(state.range(0)));
    largefiles::MeasureChild(state, {LOF_RUN_EXE, file});
    std::filesystem::remove(file);
}
BENCHMARK(BM_LofRunLargestFile)
    ->DenseRange(largefiles::kEmptyLines, largefiles::kProblemLines)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);

// Checking a class as a teacher does: 100 submissions in folders of their own, 20 tests each.
// Every submission doubles a positive number and loops for ever on a negative one, so one
// test of each runs to the default step limit of 10,000,000 steps: a billion steps in all.
// The argument is the number of threads (-j).
void BM_LofRunGradesAClass(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("lofrun-bench-class-" + std::to_string(getpid()));
    const auto cases = folder / "double.cases";
    {
        constexpr const char* kDoubleRows[][2] = {{"R ", ""},   {"JG", "4"}, {"J ", "2"},
                                                  {"M ", "=2"}, {"W ", ""},  {"H ", ""}};
        for (int student = 1; student <= 100; ++student) {
            const auto own = folder / "Группа 101" / ("Студент " + std::to_string(student));
            std::filesystem::create_directories(own);
            std::ofstream out(own / "double.lof", std::ios::binary);
            out << "1\r\nDouble\r\n1\r\n";
            for (const auto& [command, operand] : kDoubleRows)
                out << command << ' ' << operand << " \r\n";
        }
        std::ofstream out(cases, std::ios::binary);
        for (int n = 1; n <= 19; ++n) out << "ввод: " << n << "\nвывод: " << 2 * n << '\n';
        out << "ввод: -1\nвывод: -2\n";
    }
    const auto report = folder / "report.txt";
    const std::string command = std::string("'") + LOF_RUN_EXE + "' --cases '" + cases.string() +
                                "' --summary -j " + std::to_string(state.range(0)) + " '" +
                                (folder / "Группа 101").string() + "' > '" + report.string() +
                                "' 2>&1";
    for (auto _ : state) {
        const int status = std::system(command.c_str());
        state.PauseTiming();
        std::ifstream in(report);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        // Every submission fails its endless test and passes the others.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 1 ||
            !text.ends_with("Итого: тестов 2000, верно 1900, неверно 100; работ 100: верно 0, "
                            "неверно 100, не прочитано 0, не сдано 0\n"))
            state.SkipWithError("lof-run did not check the class right");
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LofRunGradesAClass)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

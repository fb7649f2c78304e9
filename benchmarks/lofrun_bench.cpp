#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Machine.h"
#include "ProgramRunner.h"
#include "StringGrid.h"

namespace {

// Counts register 1 down from the first input number to 0: two set-up steps, four steps
// a turn (load, subtract, store, conditional jump) and the halt.
constexpr const char* kCountDownRows[][2] = {{"R ", ""},  {"St", "1"}, {"L ", "1"}, {"S ", "=1"},
                                             {"St", "1"}, {"JG", "3"}, {"H ", ""}};

std::uint64_t CountDownSteps(std::int64_t turns) { return 2 + 4 * turns + 1; }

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

// The engine alone: one fresh runner a run, as lof-run makes it.
void BM_EngineCountDown(benchmark::State& state) {
    const lof::StringGrid program = CountDownProgram();
    const std::string turns = std::to_string(state.range(0));
    std::uint64_t steps = 0;
    for (auto _ : state) {
        lof::ProgramRunner runner(program, turns);
        const lof::RunResult result = runner.Run();
        if (result.End != lof::RunEnd::Halt) state.SkipWithError("the loop did not halt");
        steps += result.Steps;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(steps));
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineCountDown)->Arg(250'000)->Unit(benchmark::kMillisecond);

// The whole command, as a shell starts it, on a program file of 20,000,003 steps.
void BM_LofRunProcess20MSteps(benchmark::State& state) {
    const std::int64_t turns = 5'000'000;
    const auto file = std::filesystem::temp_directory_path() /
                      ("lofrun-bench-" + std::to_string(getpid()) + ".lof");
    {
        std::ofstream out(file, std::ios::binary);
        out << "1\r\nCount down\r\n" << turns << "\r\n";
        for (const auto& [command, operand] : kCountDownRows)
            out << command << ' ' << operand << " \r\n";
    }
    const std::string command = std::string("'") + LOF_RUN_EXE + "' --max-steps 30000000 '" +
                                file.string() + "' > /dev/null 2>&1";
    for (auto _ : state) {
        const int status = std::system(command.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("lof-run did not halt");
    }
    std::filesystem::remove(file);
    state.counters["steps"] = static_cast<double>(CountDownSteps(turns));
}
BENCHMARK(BM_LofRunProcess20MSteps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

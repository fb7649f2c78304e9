// The engine compiled to WebAssembly on the count-down loop, for benchmarks/web_bench: runs the
// loop the given number of times on fresh runners, as lof-run does, and prints the nanoseconds
// a step of each run took, one a line. The first runs wait for the engine's optimised code.
//
//   node --no-experimental-fetch lof-engine-bench.js RUNS TURNS

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CountDownProgram.h"
#include "Machine.h"
#include "ProgramRunner.h"

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    const std::string turns = argc > 2 ? argv[2] : std::to_string(countdown::kTurns);
    lof::StringGrid program(lof::kProgramColumns, lof::kStartRows);
    countdown::Write(program);
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        lof::ProgramRunner runner(program, turns);
        const lof::RunResult result = runner.Run(100'000'000);
        const std::chrono::duration<double, std::nano> took =
            std::chrono::steady_clock::now() - start;
        if (result.End != lof::RunEnd::Halt) return 1;
        std::printf("%.4f\n", took.count() / static_cast<double>(result.Steps));
    }
    return 0;
}

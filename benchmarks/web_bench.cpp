// The browser edition beside the native engine in one run: the count-down loop on the engine
// natively and compiled to WebAssembly under node, how long the built page takes to take input
// when loaded from the loopback address in Debian's Chromium, and the compressed size of
// everything it may load. The browser edition is built by scripts/web --build first.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CountDownLoop.h"
#include "ProgramRunner.h"

namespace {

// The lines a command prints; empty when it fails.
std::vector<std::string> OutputOf(const std::string& command) {
    std::vector<std::string> lines;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return lines;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe.get())) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        lines.push_back(line);
    }
    if (pclose(pipe.release()) != 0) lines.clear();
    return lines;
}

void BM_NativeEngineCountDown(benchmark::State& state) {
    lof::StringGrid program(lof::kProgramColumns, lof::kStartRows);
    countdown::Write(program);
    const std::string turns = std::to_string(countdown::kTurns);
    std::uint64_t steps = 0;
    for (auto _ : state) {
        lof::ProgramRunner runner(program, turns);
        steps += runner.Run(100'000'000).Steps;
    }
    countdown::CountSteps(state, steps);
}
// Wall-clock time, as the engine under node is timed.
BENCHMARK(BM_NativeEngineCountDown)->UseRealTime()->Unit(benchmark::kMillisecond);

// Each iteration runs the loop in a node of its own, after two runs that let node optimise the
// engine's code; the time is that of the measured runs alone.
void BM_WasmEngineCountDown(benchmark::State& state) {
    const std::string command =
        std::string("NODE_PATH=/usr/share/nodejs node --no-experimental-fetch ") +
        LOF_WASM_DIR "/lof-engine-bench.js 5 " + std::to_string(countdown::kTurns);
    std::uint64_t steps = 0;
    for (auto _ : state) {
        const std::vector<std::string> lines = OutputOf(command);
        if (lines.size() < 5) {
            state.SkipWithError("the engine did not run under node (scripts/web --build)");
            return;
        }
        double seconds = 0;
        for (std::size_t run = 2; run < lines.size(); ++run) {
            seconds += std::atof(lines[run].c_str()) * countdown::kSteps * 1e-9;
            steps += countdown::kSteps;
        }
        state.SetIterationTime(seconds);
    }
    countdown::CountSteps(state, steps);
}
BENCHMARK(BM_WasmEngineCountDown)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Fresh loads (no cache, no service worker) of the built page; the time to the moment it takes
// input, and the gzip-compressed bytes of every file it may load.
void BM_PageInteractive(benchmark::State& state) {
    const std::string command = "cd " LOF_SOURCE_DIR "/web && LOF_WEB_DIR=" LOF_SOURCE_DIR
                                "/build/web node bench/measure.mjs 5";
    double compressed = 0;
    for (auto _ : state) {
        const std::vector<std::string> lines = OutputOf(command);
        if (lines.empty()) {
            state.SkipWithError("the page could not be measured (scripts/web --build, chromium)");
            return;
        }
        std::string json = lines.back();
        const std::size_t open = json.find('[');
        const std::size_t close = json.find(']');
        std::stringstream loads(json.substr(open + 1, close - open - 1));
        double total = 0;
        int count = 0;
        for (std::string item; std::getline(loads, item, ',');) {
            total += std::atof(item.c_str());
            ++count;
        }
        compressed = std::atof(json.substr(json.find("\"compressed\":") + 13).c_str());
        state.SetIterationTime(total / count / 1000);
    }
    state.counters["compressed KiB"] = compressed / 1024;
}
BENCHMARK(BM_PageInteractive)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

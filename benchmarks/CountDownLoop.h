#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "CountDownProgram.h"

namespace countdown {

// Reports the time a step took, over the steps of all iterations.
inline void CountSteps(benchmark::State& state, std::uint64_t steps) {
    state.counters["ns/step"] = benchmark::Counter(
        static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace countdown

#pragma once

#include <cstdint>
#include <string>

#include "RunEnd.h"
#include "RunMeasures.h"

namespace lof {

// What a run leaves for the caller. A run that ends is not reset, so a halted run still
// tells where and with what it stopped.
struct RunResult {
    RunEnd End = RunEnd::Halt;
    std::string Message;  // the window's own words for the end
    std::string Output;   // the output line, each number followed by one blank
    std::uint64_t Steps = 0;
    std::int32_t Accumulator = 0;
    int Row = 1;
    // Counted only by a measured run (ProgramRunner::Run with measure on).
    RunMeasures Measures;
};

}  // namespace lof

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lof {

// How a run of lof-run ended: the halt, the three warnings that end a run, an arithmetic or
// range fault, the step limit, the output limit, or a program file that could not be read.
enum class RunEnd {
    Halt,
    NoCommand,
    NoOperand,
    BadInput,
    Fault,
    StepLimit,
    OutputLimit,
    FileError
};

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
    std::uint64_t UniformCost = 0;                         // completed steps
    std::uint64_t LogarithmicCost = 0;                     // the sum of their logarithmic costs
    std::vector<std::pair<int, std::uint64_t>> RowCounts;  // executed rows and their counts
};

// The end's key in the JSON report: "halt", "no-command", ...
std::string_view EndKey(RunEnd end);

// The message of a run that would write more than limit characters.
std::string OutputLimitText(std::size_t limit);

// Exit status of lof-run for a run that ended so.
int ExitStatus(RunEnd end);

}  // namespace lof

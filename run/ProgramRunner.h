#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Machine.h"
#include "RunResult.h"
#include "StringGrid.h"

namespace lof {

// Runs one program on a fresh machine (all registers 0) the way the window's Run does, with
// no delay between steps and nothing shown: the fresh start loads the input tape, the steps go
// through the machine's loop for a run nobody watches (Machine::RunSteps, or RunMeasured when
// measuring), and the runner keeps the output line and the end.
//
// One runner makes one run: construct a new one for the next, as a fresh machine.
class ProgramRunner final {
public:
    static constexpr std::uint64_t kDefaultMaxSteps = 10'000'000;
    // The output line a run may fill; a write that would pass it ends the run.
    static constexpr std::size_t kDefaultMaxOutput = std::size_t{64} << 20;

    // program: the program table's texts (rows from 1); inputLine: the text of the input
    // line, which the fresh start copies onto the input tape.
    ProgramRunner(const StringGrid& program, std::string_view inputLine);

    // Runs from row 1 until the program halts, a warning ends the run, a step faults,
    // maxSteps steps have been made without an end or the output line would pass maxOutput
    // bytes.
    // measure: also count the cost measures and how often each row executed.
    RunResult Run(std::uint64_t maxSteps = kDefaultMaxSteps,
                  std::size_t maxOutput = kDefaultMaxOutput, bool measure = false);

private:
    Machine machine_;
};

}  // namespace lof

/*
 * Runs a copy of a program on its own machine until the machine reports an end, faults, or meets
 * the step or output limit. Each pass of the loop lets the machine run on, collects at most one
 * written number, then tests for an end. The step count carries over from pass to pass, so the
 * step limit covers the whole run.
 */
#include "ProgramRunner.h"

#include <string>
#include <utility>

#include "IntegerText.h"

namespace lof {

namespace {

// Appends what W writes: the number's integer text and one blank. False, with nothing
// appended, when that would make the output longer than maxOutput.
bool AppendWritten(std::string& output, std::int32_t value, std::size_t maxOutput) {
    const std::string written = IntegerText(value) + ' ';
    // With maxOutput 5, "12 " fits, but adding "34 " would make 6 characters and is refused.
    if (output.size() + written.size() > maxOutput) return false;
    output += written;
    return true;
}

}  // namespace

ProgramRunner::ProgramRunner(const StringGrid& program, std::string_view inputLine) {
    machine_.Comands = program;
    machine_.LoadInputTape(inputLine);
}

RunResult ProgramRunner::Run(std::uint64_t maxSteps, std::size_t maxOutput, bool measure) {
    RunResult result;
    std::uint64_t steps = 0;
    for (;;) {
        const StepResult* step = nullptr;
        try {
            step = measure ? &machine_.RunMeasured(steps, maxSteps)
                           : &machine_.RunSteps(steps, maxSteps);
        } catch (const MachineFault& fault) {
            // The advance from row 65535 faults after a W has written.
            if (machine_.LastStep().Wrote)
                AppendWritten(result.Output, machine_.Accumulator(), maxOutput);
            // The run ends as a fault even if that last number did not fit.
            result.End = RunEnd::Fault;
            result.Message = ErrorReportText(fault.what());
            result.Row = machine_.StepCounter;
            break;
        }
        if (step->Wrote && !AppendWritten(result.Output, machine_.Accumulator(), maxOutput)) {
            result.End = RunEnd::OutputLimit;
            result.Message = OutputLimitText(maxOutput);
            result.Row = step->Row;
            break;
        }
        // Tested before the step limit, so a program that halts on its last allowed step counts as
        // halted.
        if (step->End != RunEnd::Continued) {
            result.End = step->End;
            result.Message = EndText(step->End);
            result.Row = step->Row;
            break;
        }
        if (steps == maxSteps) {
            result.End = RunEnd::StepLimit;
            result.Message = StepLimitText(maxSteps);
            result.Row = machine_.StepCounter;
            break;
        }
    }
    result.Accumulator = machine_.Accumulator();
    result.Steps = steps;
    if (measure) result.Measures = std::move(machine_.Measures);
    return result;
}

}  // namespace lof

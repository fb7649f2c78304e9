#include "ProgramRunner.h"

#include <string>

#include "IntegerText.h"

namespace lof {

namespace {

RunEnd EndOf(StepEnd end) {
    switch (end) {
        case StepEnd::NoCommand:
            return RunEnd::NoCommand;
        case StepEnd::NoOperand:
            return RunEnd::NoOperand;
        case StepEnd::BadInput:
            return RunEnd::BadInput;
        case StepEnd::Halt:
        case StepEnd::Continued:
            break;
    }
    return RunEnd::Halt;
}

// Appends what W writes: the number's integer text and one blank. False, with nothing
// appended, when that would make the output longer than maxOutput.
bool AppendWritten(std::string& output, std::int32_t value, std::size_t maxOutput) {
    const std::string written = IntegerText(value) + ' ';
    if (output.size() + written.size() > maxOutput) return false;
    output += written;
    return true;
}

}  // namespace

ProgramRunner::ProgramRunner(const StringGrid& program, std::string_view inputLine) {
    machine_.ShowsTables = false;
    machine_.Comands = program;
    machine_.Comands.SetObserver(nullptr);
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
        if (step->End != StepEnd::Continued) {
            result.End = EndOf(step->End);
            result.Message = EndText(step->End);
            result.Row = step->Row;
            break;
        }
        if (steps == maxSteps) {
            result.End = RunEnd::StepLimit;
            result.Message = "Превышен предел шагов: " + std::to_string(maxSteps);
            result.Row = machine_.StepCounter;
            break;
        }
    }
    result.Accumulator = machine_.Accumulator();
    result.Steps = steps;
    if (measure) {
        const RunMeasures& measures = machine_.Measures;
        result.UniformCost = measures.Uniform;
        result.LogarithmicCost = measures.Logarithmic;
        for (std::size_t row = 0; row < measures.RowCounts.size(); ++row)
            if (measures.RowCounts[row] != 0)
                result.RowCounts.emplace_back(static_cast<int>(row), measures.RowCounts[row]);
    }
    return result;
}

}  // namespace lof

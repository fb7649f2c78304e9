#include "ProgramRunner.h"

#include <utility>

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

}  // namespace

ProgramRunner::ProgramRunner(const StringGrid& program, std::string inputLine)
    : inputLine_(std::move(inputLine)),
      machine_(static_cast<MachineWindow&>(*this)),
      control_(machine_, static_cast<RunWindow&>(*this), static_cast<RunTimer&>(*this)) {
    machine_.Comands = program;
    machine_.Comands.SetObserver(nullptr);
}

// ResetMachine calls Break after resetting the step counter and before clearing the
// accumulator: the accumulator is taken here, while it still holds the run's last value.
void ProgramRunner::Break() {
    accumulatorAtBreak_ = machine_.Accumulator();
    control_.AcBreakExecute();
}

RunResult ProgramRunner::Run(std::uint64_t maxSteps) {
    RunResult result;
    control_.AcPlayExecute();
    std::uint64_t steps = 0;  // a local, so the hot loop keeps it in a register
    for (;;) {
        if (steps == maxSteps) {
            result.End = RunEnd::StepLimit;
            result.Message = "Превышен предел шагов: " + std::to_string(maxSteps);
            result.Accumulator = machine_.Accumulator();
            result.Row = machine_.StepCounter;
            break;
        }
        const int row = machine_.StepCounter;
        ++steps;
        StepEnd end;
        try {
            end = control_.TimerTimer();
        } catch (const MachineFault& fault) {
            result.End = RunEnd::Fault;
            result.Message = ErrorReportText(fault.what());
            result.Accumulator = machine_.Accumulator();
            result.Row = machine_.StepCounter;
            break;
        }
        if (end != StepEnd::Continued) {
            result.End = EndOf(end);
            result.Message = std::move(message_);
            result.Accumulator = accumulatorAtBreak_;
            result.Row = row;
            break;
        }
    }
    result.Steps = steps;
    result.Output = std::move(output_);
    return result;
}

}  // namespace lof

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Machine.h"
#include "RunControl.h"
#include "RunResult.h"
#include "StringGrid.h"

namespace lof {

// Runs one program on a fresh machine (all registers 0) the way the window's Run does,
// with no delay between steps: the fresh start and every tick go through RunControl, each
// step through Machine::ExecuteStep. The runner stands in for the window and the run timer
// and keeps only what the result needs, so a step costs it next to nothing.
//
// One runner makes one run: construct a new one for the next, as a fresh machine.
class ProgramRunner final : private MachineWindow, private RunWindow, private RunTimer {
public:
    static constexpr std::uint64_t kDefaultMaxSteps = 10'000'000;

    // program: the program table's texts (rows from 1); inputLine: the text of the input
    // line, which the fresh start copies onto the input tape.
    ProgramRunner(const StringGrid& program, std::string inputLine);

    // Runs from row 1 until the program halts, a warning ends the run, a step faults or
    // maxSteps steps have been made without an end.
    RunResult Run(std::uint64_t maxSteps = kDefaultMaxSteps);

    ProgramRunner(const ProgramRunner&) = delete;
    ProgramRunner& operator=(const ProgramRunner&) = delete;

private:
    // MachineWindow: the step box, the status text and the focus are never read.
    void FocusProblem() override {}
    void SetStepBox(std::string_view) override {}
    void AppendOutput(std::string_view text) override { output_ += text; }
    void SetStatusText(std::string_view) override {}
    void ShowWarning(std::string_view text) override { message_ = text; }
    void ShowInformation(std::string_view text) override { message_ = text; }
    void Break() override;

    // RunWindow
    std::string InputLine() const override { return inputLine_; }
    void SetOutputLine(std::string_view text) override { output_ = text; }
    void RunActionsChanged() override {}
    void SpeedControlsChanged() override {}

    // RunTimer: no delay, so the interval only has to be kept.
    void SetEnabled(bool enabled) override { timerEnabled_ = enabled; }
    bool Enabled() const override { return timerEnabled_; }
    void SetInterval(int milliseconds) override { interval_ = milliseconds; }
    int Interval() const override { return interval_; }

    std::string inputLine_;
    std::string output_;
    std::string message_;
    bool timerEnabled_ = false;
    int interval_ = 0;
    std::int32_t accumulatorAtBreak_ = 0;
    Machine machine_;
    RunControl control_;
};

}  // namespace lof

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Machine.h"
#include "ProgramRows.h"
#include "RunControl.h"

namespace lof::testing {

class FakeTimer : public RunTimer {
public:
    void SetEnabled(bool on) override { enabled = on; }
    bool Enabled() const override { return enabled; }
    void SetInterval(int milliseconds) override {
        interval = milliseconds;
        if (enabled) ++restarts;  // a new interval restarts a running countdown
        ++intervalWrites;
    }
    int Interval() const override { return interval; }

    bool enabled = false;
    int interval = 1500;
    int restarts = 0;
    int intervalWrites = 0;
};

// A window that records what run control shows on it.
class FakeRunWindow : public RunWindow {
public:
    enum class BoxKind { Warning, Information };
    struct Box {
        BoxKind kind;
        std::string text;
        friend bool operator==(const Box&, const Box&) = default;
    };

    void FocusProblem() override { ++focusRequests; }
    void SetStepBox(std::string_view text) override { stepBox = text; }
    void SetStatusText(std::string_view text) override { status = text; }
    void AppendOutput(std::string_view text) override { outputLine += text; }
    std::string InputLine() const override { return inputLine; }
    void SetOutputLine(std::string_view text) override { outputLine = text; }
    void RunActionsChanged() override { ++actionChanges; }
    void SpeedControlsChanged() override { ++speedChanges; }
    std::string StepBoxText() const override { return stepBox; }
    std::string StatusText() const override { return status; }

    int focusRequests = 0;
    std::string stepBox;
    std::string status;
    std::string inputLine;
    std::string outputLine;
    std::vector<Box> boxes;
    int actionChanges = 0;
    int speedChanges = 0;
};

// A machine with run control, wired as the window wires them.
struct RunFixture {
    RunFixture() { machine.WriteTableHeaders(); }

    // One tick, and the box the window shows once the step has returned.
    StepEnd Tick() { return Boxed(control.TimerTimer()); }
    // Step, with its box.
    StepEnd StepOnce() { return Boxed(control.AcStepExecute()); }
    // One slice at full speed, with its box.
    StepEnd Slice(std::uint64_t maxSteps) { return Boxed(control.RunSlice(maxSteps)); }

    StepEnd Boxed(const StepResult& step) {
        if (step.End != StepEnd::Continued)
            window.boxes.push_back({step.End == StepEnd::Halt ? FakeRunWindow::BoxKind::Information
                                                              : FakeRunWindow::BoxKind::Warning,
                                    std::string(EndText(step.End))});
        return step.End;
    }

    FakeRunWindow window;
    FakeTimer timer;
    Machine machine;
    RunControl control{machine, window, timer};
};

}  // namespace lof::testing

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Machine.h"
#include "ProgramRows.h"
#include "RunControl.h"
#include "ShownTables.h"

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
class FakeRunWindow : public RunListener, public RunInputs {
public:
    enum class BoxKind { Warning, Information };
    struct Box {
        BoxKind kind;
        std::string text;
        friend bool operator==(const Box&, const Box&) = default;
    };

    void FocusRequested() override { ++focusRequests; }
    void StepBoxChanged(std::string_view text) override { stepBox = text; }
    void StatusChanged(std::string_view text) override { status = text; }
    void OutputAppended(std::string_view text) override { outputLine += text; }
    void OutputReplaced(std::string_view text) override { outputLine = text; }
    void RunStateChanged() override { ++actionChanges; }
    void SpeedChanged() override { ++speedChanges; }
    std::string InputLine() const override { return inputLine; }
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

// A machine with its tables and run control, wired as the window wires them.
struct RunFixture {
    RunFixture() {
        tables.WriteHeaders();
        control.Subscribe(window);
        control.SetInputs(&window);
    }

    // One tick, and the box the window shows once the step has returned.
    RunEnd Tick() { return Boxed(control.TimerTimer()); }
    // Step, with its box.
    RunEnd StepOnce() { return Boxed(control.AcStepExecute()); }
    // One slice at full speed, with its box.
    RunEnd Slice(std::uint64_t maxSteps) { return Boxed(control.RunSlice(maxSteps)); }

    RunEnd Boxed(const StepResult& step) {
        if (step.End != RunEnd::Continued)
            window.boxes.push_back({ReportOf(step.End).Box == EndBox::Information
                                        ? FakeRunWindow::BoxKind::Information
                                        : FakeRunWindow::BoxKind::Warning,
                                    std::string(EndText(step.End))});
        return step.End;
    }

    FakeRunWindow window;
    FakeTimer timer;
    Machine machine;
    ShownTables tables{machine};
    RunControl control{machine, timer};
};

}  // namespace lof::testing

#pragma once

#include <string>
#include <string_view>

#include "FakeMachineWindow.h"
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

class FakeRunWindow : public RunWindow {
public:
    std::string InputLine() const override { return inputLine; }
    void SetOutputLine(std::string_view text) override { outputLine = text; }
    void RunActionsChanged() override { ++actionChanges; }
    void SpeedControlsChanged() override { ++speedChanges; }

    std::string inputLine;
    std::string outputLine;
    int actionChanges = 0;
    int speedChanges = 0;
};

// A machine with run control, wired as the window wires them: Break of the machine is
// Break of run control, and the output line is one text for both.
struct RunFixture {
    struct Window : FakeMachineWindow, FakeRunWindow {
        void AppendOutput(std::string_view text) override { outputLine += text; }
        void SetOutputLine(std::string_view text) override { outputLine = text; }
    };
    RunFixture() {
        machine.WriteTableHeaders();
        window.onBreak = [this] { control.AcBreakExecute(); };
    }
    Window window;
    FakeTimer timer;
    Machine machine{window};
    RunControl control{machine, window, timer};
};

}  // namespace lof::testing

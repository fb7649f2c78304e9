#pragma once

#include <array>
#include <string>
#include <string_view>

#include "Machine.h"

namespace lof {

enum class RunAction { Play, Pause, Step, Break };
enum class RunState { Fresh, Running, Paused };

// The run timer; the window fills it with a QTimer, tests with a fake.
class RunTimer {
public:
    virtual ~RunTimer() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    // A new interval restarts the countdown of an enabled timer. Run control never passes
    // the interval the timer already has.
    virtual void SetInterval(int milliseconds) = 0;
    virtual int Interval() const = 0;
};

// What run control needs of the window beyond the machine: the step's display around it.
class RunWindow {
public:
    virtual ~RunWindow() = default;
    // Moves the keyboard focus to the problem statement (skipped while it is hidden).
    virtual void FocusProblem() = 0;
    // The step box "СК".
    virtual void SetStepBox(std::string_view text) = 0;
    // The first status panel.
    virtual void SetStatusText(std::string_view text) = 0;
    // Appends to the output line.
    virtual void AppendOutput(std::string_view text) = 0;
    virtual std::string InputLine() const = 0;              // "Входные данные"
    virtual void SetOutputLine(std::string_view text) = 0;  // "Выходные данные"
    // The enabled states of the four run actions changed; read them with Enabled().
    virtual void RunActionsChanged() = 0;
    // The checked "Скорость" item, the speed box text or the up-down position changed.
    virtual void SpeedControlsChanged() = 0;
};

// Run, Pause, Step, Break and the tick (Break is offered while a run is under way, running
// or paused), the enabled states of their actions, the program
// table's typing lock and the five speed levels with their three controls (the "Скорость"
// menu, the speed box EdtSpeed and its up-down UDSpeed).
class RunControl {
public:
    static constexpr int kLevels = 5;
    static constexpr int kStartLevel = 2;
    static constexpr std::array<int, kLevels> kIntervals{2500, 2000, 1500, 1000, 500};
    static std::string_view LevelCaption(int level);

    RunControl(Machine& machine, RunWindow& window, RunTimer& timer);

    // True while no run is under way: the next Run or Step begins with the fresh start.
    bool FreshRun = true;

    RunState State() const;
    bool Enabled(RunAction action) const { return enabled_[static_cast<int>(action)]; }

    void AcPlayExecute();
    void AcPauseExecute();
    // Returns what the executed step did; a step that ended the run has reset the machine,
    // and the caller then shows the end's box.
    StepResult AcStepExecute();
    void AcBreakExecute();
    // One step of a continuous run. A fault pauses the run before it is reported, so the
    // error box comes once and the faulting row can be mended.
    StepResult TimerTimer();

    // Ends a run: StepCounter 1, step box empty, Break, register table back to 10 rows,
    // accumulator and registers 1 to 10 cleared.
    void ResetMachine();

    // Speed levels: 0 slowest to 4 fastest.
    void MVerySlowClick() { LevelClick(0); }
    void MSlowClick() { LevelClick(1); }
    void MAverageClick() { LevelClick(2); }
    void MFastClick() { LevelClick(3); }
    void MVeryFastClick() { LevelClick(4); }
    void LevelClick(int level);
    // Change event of the speed box.
    void EdtSpeedChange();
    // An arrow of the up-down (or the Up and Down keys in the box).
    void UDSpeedClick(bool up);

    int CheckedLevel() const { return checkedLevel_; }
    int UpDownPosition() const { return upDownPosition_; }
    const std::string& SpeedBoxText() const { return speedBoxText_; }

private:
    void FreshStart();
    // One step with what the window shows around it: the focus and the step box before, the
    // status text and the output after (also when the step faults), and the end of the run.
    StepResult Step();
    void ShowStep(const StepResult& step);
    void SetActions(bool play, bool pause, bool step, bool brk);
    void SetUpDownPosition(int position);
    void SetSpeedBoxText(std::string_view text);

    Machine& machine_;
    RunWindow& window_;
    RunTimer& timer_;
    std::array<bool, 4> enabled_{true, false, true, false};
    int checkedLevel_ = kStartLevel;
    int upDownPosition_ = kStartLevel;
    std::string speedBoxText_ = "2";
};

}  // namespace lof

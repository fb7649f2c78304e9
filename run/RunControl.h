#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Breakpoints.h"
#include "Machine.h"
#include "RunResult.h"

namespace lof {

enum class RunAction { Play, Pause, Step, Break };

// A run at full speed wrote more than RunControl::kMaxOutput characters: it has paused.
class OutputLimitExceeded : public std::runtime_error {
public:
    OutputLimitExceeded();
};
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
    // What the step box and the first status panel show now, so that stepping back over a
    // run's first step can show them again. A window that does not tell (these defaults)
    // gets them emptied.
    virtual std::string StepBoxText() const { return {}; }
    virtual std::string StatusText() const { return {}; }
};

// The debugger's figures of the current run.
struct RunStatistics {
    std::uint64_t Steps = 0;  // completed steps: the uniform cost
    std::uint64_t LogarithmicCost = 0;
    int HighestRegister = -1;                              // -1: no store yet
    std::vector<std::pair<int, std::uint64_t>> RowCounts;  // executed rows and their counts
};

// Run, Pause, Step, Break and the tick (Break is offered while a run is under way, running
// or paused), the enabled states of their actions, the program
// table's typing lock and the five speed levels with their three controls (the "Скорость"
// menu, the speed box EdtSpeed and its up-down UDSpeed).
//
// The debugger: breakpoints (RowBreakpoints), "Выполнить до конца" and "Выполнить до курсора"
// at full speed in slices (AcRunToEndExecute, AcRunToCursorExecute, then RunSlice from the
// event loop until FullSpeed() is false), "Шаг назад" (AcStepBackExecute), the statistics
// (Statistics, RowCount) and the register row the last step wrote (LastWrittenRegisterRow).
class RunControl {
public:
    static constexpr int kLevels = 5;
    static constexpr int kStartLevel = 2;
    static constexpr std::array<int, kLevels> kIntervals{2500, 2000, 1500, 1000, 500};
    static std::string_view LevelCaption(int level);
    // The output line a run at full speed may write: it pauses once it has passed it, since a
    // program that writes at every turn would soon fill the memory.
    static constexpr std::size_t kMaxOutput = 1'000'000;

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

    // The rows a run pauses before: F5 toggles the current row's. Any run (a tick, a slice)
    // pauses before executing such a row, with "Остановка в строке N" in the status text;
    // resumed (Play, a slice, Step), the run executes that row. Step never stops. The window
    // clears them on New and Open and has them follow each TableChange it applies or reverts.
    Breakpoints& RowBreakpoints() { return breakpoints_; }

    // "Выполнить до конца": begins as Play does, but the timer stays off and the window calls
    // RunSlice from its event loop while FullSpeed() holds. Also from a run under way.
    void AcRunToEndExecute();
    // "Выполнить до курсора": the same, pausing when row is about to execute, as before a
    // breakpoint.
    void AcRunToCursorExecute(int row);
    // Whether a run at full speed is under way (its State is Running). Pause and Break end it.
    bool FullSpeed() const { return fullSpeed_; }
    // Executes up to maxSteps steps at full speed and brings the display up to date once: the
    // step box, the status text, the output line, the register table, the selection. Returns
    // the last step: End set when it ended the run (the machine has been reset, the window
    // shows the end's box as after a tick), Stopped when the run paused before Row (a
    // breakpoint or the cursor row). A fault pauses the run and is thrown, as from a tick; so
    // is OutputLimitExceeded after the write that passed kMaxOutput.
    StepResult RunSlice(std::uint64_t maxSteps);
    // All the current run has written (or the last run, once it ended): the output line.
    const std::string& Output() const { return output_; }
    // Steps made at full speed since the run began.
    std::uint64_t FullSpeedSteps() const { return fullSpeedSteps_; }

    // "Шаг назад": while Paused, undoes the newest step of the run: registers, accumulator,
    // step counter, input tape, output line, step box, status text, the register table's texts
    // and row count and the selection return to what they were before it. False when there
    // is none (CanStepBack).
    bool AcStepBackExecute();
    bool CanStepBack() const;

    // The figures of the current run, for the statistics window, and one row's count, for the
    // tooltip of its number.
    RunStatistics Statistics() const;
    std::uint64_t RowCount(int row) const { return machine_.Measures.RowCount(row); }
    // The register table's row the last step wrote (to highlight until the next step); -1:
    // none.
    int LastWrittenRegisterRow() const;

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
    // Pauses before a breakpoint's row or the cursor row with "Остановка в строке N", the row
    // selected.
    StepResult StopBefore(int row);
    void SelectRow(int row);
    void AppendOutput(std::string_view text);
    // The display after steps at full speed.
    void ShowFullSpeedSteps();

    Machine& machine_;
    RunWindow& window_;
    RunTimer& timer_;
    std::array<bool, 4> enabled_{true, false, true, false};
    int checkedLevel_ = kStartLevel;
    int upDownPosition_ = kStartLevel;
    std::string speedBoxText_ = "2";

    Breakpoints breakpoints_;
    bool fullSpeed_ = false;
    int cursorRow_ = -1;  // run to cursor: the row to pause before
    int passRow_ = -1;    // the row a resumed run executes without stopping
    std::uint64_t fullSpeedSteps_ = 0;
    std::string output_;  // the output line of the run, to take a write back
    // What the run's first step found: shown again when it is undone.
    std::string baseStepBox_;
    std::string baseStatus_;
    GridRect baseSelection_;
};

}  // namespace lof

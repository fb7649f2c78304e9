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

// What run control reads from the front end that shows it: the input line at a fresh start,
// and what the step box and the first status panel show when a run starts (shown again when
// its first step is undone). Without one they read as empty.
class RunInputs {
public:
    virtual ~RunInputs() = default;
    virtual std::string InputLine() const = 0;    // "Входные данные"
    virtual std::string StepBoxText() const = 0;  // "СК"
    virtual std::string StatusText() const = 0;   // the first status panel
};

// Told what run control shows and does, so that every view of the run follows it; a front end
// subscribes what shows the run (RunControl::Subscribe). Each event does nothing unless
// overridden.
class RunListener {
public:
    virtual ~RunListener() = default;
    // Before a step or a slice: the keyboard focus goes to the problem statement (skipped
    // while it is hidden).
    virtual void FocusRequested() {}
    virtual void StepBoxChanged(std::string_view /*text*/) {}  // the step box "СК"
    virtual void StatusChanged(std::string_view /*text*/) {}   // the first status panel
    // The output line "Выходные данные" (RunControl::Output) grew by text, or became text.
    virtual void OutputAppended(std::string_view /*text*/) {}
    virtual void OutputReplaced(std::string_view /*text*/) {}
    // The run state changed: the enabled states of the run actions (Enabled), a run at full
    // speed began or stopped (FullSpeed).
    virtual void RunStateChanged() {}
    // The checked "Скорость" item, the speed box text or the up-down position changed.
    virtual void SpeedChanged() {}
    // Steps were made or undone: a step, a tick, a slice at full speed, a step back.
    virtual void StepsChanged() {}
    // A step ended the run: run control has reset the machine; the view shows the end's box.
    virtual void RunEnded(RunEnd /*end*/) {}
    // A slice at full speed failed (a fault, the output limit) and the run has paused: the
    // view reports the failure's text.
    virtual void SliceFailed(const std::string& /*text*/) {}
};

// Where the slices of a run at full speed come from: the front end calls RunControl::SliceDue
// once on a later turn of its event loop, so that it repaints and takes Pause and Break
// between slices. The window fills it with a QTimer, as it fills RunTimer.
class SliceScheduler {
public:
    virtual ~SliceScheduler() = default;
    virtual void ScheduleSlice() = 0;
};

// Run, Pause, Step, Break and the tick (Break is offered while a run is under way, running
// or paused), the enabled states of their actions, the program
// table's typing lock and the five speed levels with their three controls (the "Скорость"
// menu, the speed box EdtSpeed and its up-down UDSpeed).
//
// The debugger: breakpoints (RowBreakpoints), "Выполнить до конца" and "Выполнить до курсора"
// at full speed in slices (AcRunToEndExecute, AcRunToCursorExecute, then SliceDue from the
// event loop until FullSpeed() is false), "Шаг назад" (AcStepBackExecute), the statistics
// (Measures, RowCount) and the register row the last step wrote (LastWrittenRegisterRow).
//
// What it shows goes to its listeners; the tables follow the machine (ShownTables).
class RunControl {
public:
    static constexpr int kLevels = 5;
    static constexpr int kStartLevel = 2;
    static constexpr std::array<int, kLevels> kIntervals{2500, 2000, 1500, 1000, 500};
    static std::string_view LevelCaption(int level);
    // The output line a run at full speed may write: it pauses once it has passed it, since a
    // program that writes at every turn would soon fill the memory.
    static constexpr std::size_t kMaxOutput = 1'000'000;

    // A slice at full speed is sized to take about this long.
    static constexpr int kSliceMilliseconds = 40;
    static constexpr std::uint64_t kFirstSlice = std::uint64_t{1} << 16;

    // slices: where the slices of a run at full speed come from; none: the caller calls
    // RunSlice itself.
    RunControl(Machine& machine, RunTimer& timer, SliceScheduler* slices = nullptr);

    void Subscribe(RunListener& listener) { listeners_.push_back(&listener); }
    void Unsubscribe(RunListener& listener);
    // What the front end shows, read at a fresh start; null: nothing.
    void SetInputs(RunInputs* inputs) { inputs_ = inputs; }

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
    const Breakpoints& RowBreakpoints() const { return breakpoints_; }

    // "Выполнить до конца": begins as Play does, but the timer stays off and the slice
    // scheduler calls SliceDue from the event loop while FullSpeed() holds. Also from a run
    // under way.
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
    // The next slice of a run at full speed, sized from the pace of the last ones so that it
    // takes about kSliceMilliseconds; a failure goes to the listeners (SliceFailed). Then the
    // next slice is scheduled while the run goes on.
    void SliceDue();
    // Steps the next slice will take at most.
    std::uint64_t SliceSteps() const { return sliceSteps_; }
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
    const RunMeasures& Measures() const { return machine_.Measures; }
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
    void SetStepBox(std::string_view text);
    void SetStatusText(std::string_view text);
    void SetOutputLine(std::string_view text);
    // Tells every listener: event(listener).
    template <typename Event>
    void Tell(const Event& event) {
        for (std::size_t i = 0; i < listeners_.size(); ++i) event(*listeners_[i]);
    }
    // After the step that ended a run: resets the machine and tells the listeners.
    void EndRun(RunEnd end);
    // Sizes the next slice from how long this one took.
    void ResizeSlice(std::uint64_t steps, std::int64_t nanoseconds);
    // The display after steps at full speed.
    void ShowFullSpeedSteps();

    Machine& machine_;
    RunTimer& timer_;
    SliceScheduler* slices_;
    RunInputs* inputs_ = nullptr;
    std::vector<RunListener*> listeners_;
    std::uint64_t sliceSteps_ = kFirstSlice;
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

#include "RunControl.h"

#include <algorithm>

#include "IntegerText.h"

namespace lof {

namespace {
constexpr std::array<std::string_view, RunControl::kLevels> kCaptions{
    "Очень медленно", "Медленно", "Средне", "Быстро", "Очень быстро"};
}

OutputLimitExceeded::OutputLimitExceeded()
    : std::runtime_error(OutputLimitText(RunControl::kMaxOutput)) {}

std::string_view RunControl::LevelCaption(int level) {
    return level >= 0 && level < kLevels ? kCaptions[level] : std::string_view();
}

RunControl::RunControl(Machine& machine, RunWindow& window, RunTimer& timer)
    : machine_(machine), window_(window), timer_(timer) {
    machine_.Measuring = true;
    machine_.RecordsHistory = true;
    if (timer_.Interval() != kIntervals[kStartLevel]) timer_.SetInterval(kIntervals[kStartLevel]);
}

RunState RunControl::State() const {
    if (timer_.Enabled() || fullSpeed_) return RunState::Running;
    return FreshRun ? RunState::Fresh : RunState::Paused;
}

void RunControl::SetActions(bool play, bool pause, bool step, bool brk) {
    enabled_ = {play, pause, step, brk};
    window_.RunActionsChanged();
}

void RunControl::FreshStart() {
    baseStepBox_ = window_.StepBoxText();
    baseStatus_ = window_.StatusText();
    baseSelection_ = machine_.Comands.Selection();
    machine_.SetStatusCode(Machine::kStatusOther);
    machine_.ForgetHistory();
    machine_.Measures.Clear();
    fullSpeedSteps_ = 0;
    passRow_ = -1;
    output_.clear();
    window_.SetOutputLine("");
    machine_.LoadInputTape(window_.InputLine());
    FreshRun = false;
}

// The window hears of the new actions last, when the run's state is complete.
void RunControl::AcPlayExecute() {
    if (FreshRun) FreshStart();
    machine_.Comands.SetTyping(false);
    timer_.SetEnabled(true);
    SetActions(false, true, false, true);
}

void RunControl::AcPauseExecute() {
    fullSpeed_ = false;
    // Paused, the program can be edited: what steps at full speed left to record is recorded
    // now, from the program they ran.
    machine_.RecordWatchedSteps();
    machine_.Comands.SetTyping(true);
    timer_.SetEnabled(false);
    SetActions(true, false, true, true);  // a paused run can still be broken off
}

StepResult RunControl::AcStepExecute() {
    if (FreshRun) {
        FreshStart();
        // The run is paused from its first step on; a step that ends it breaks it again.
        SetActions(true, false, true, true);
    }
    return Step();
}

void RunControl::AcBreakExecute() {
    fullSpeed_ = false;
    machine_.ForgetHistory();
    FreshRun = true;
    machine_.Comands.SetTyping(true);
    timer_.SetEnabled(false);
    machine_.StepCounter = 1;
    SetActions(true, false, true, false);
}

void RunControl::ResetMachine() {
    machine_.StepCounter = 1;
    window_.SetStepBox("");
    AcBreakExecute();
    machine_.ClearFirstRegisters();
}

void RunControl::ShowStep(const StepResult& step) {
    if (!step.Status.empty()) window_.SetStatusText(step.Status);
    if (step.Wrote) AppendOutput(IntegerText(machine_.Accumulator()) + ' ');
}

void RunControl::AppendOutput(std::string_view text) {
    output_ += text;
    window_.AppendOutput(text);
}

StepResult RunControl::Step() {
    window_.FocusProblem();
    window_.SetStepBox(IntegerText(machine_.StepCounter));
    try {
        machine_.ExecuteStep();
    } catch (const MachineFault&) {
        ShowStep(machine_.LastStep());
        throw;
    }
    passRow_ = -1;
    const StepResult step = machine_.LastStep();
    ShowStep(step);
    if (step.End != StepEnd::Continued) ResetMachine();
    return step;
}

StepResult RunControl::TimerTimer() {
    const int row = machine_.StepCounter;
    if (breakpoints_.Has(row) && row != passRow_) return StopBefore(row);
    try {
        return Step();
    } catch (const MachineFault&) {
        // The same row would fault again at every tick: stop here and let it be mended.
        AcPauseExecute();
        throw;
    }
}

StepResult RunControl::StopBefore(int row) {
    AcPauseExecute();
    window_.SetStatusText("Остановка в строке " + IntegerText(row));
    machine_.SetStatusCode(Machine::kStatusStop);
    SelectRow(row);  // the row about to execute
    passRow_ = row;
    StepResult stop;
    stop.Row = row;
    stop.Stopped = true;
    return stop;
}

void RunControl::SelectRow(int row) {
    machine_.Comands.SetSelection({kCommandCol, row, kCommentCol, row});
}

void RunControl::AcRunToEndExecute() {
    AcPlayExecute();
    timer_.SetEnabled(false);
    fullSpeed_ = true;
    cursorRow_ = -1;
}

void RunControl::AcRunToCursorExecute(int row) {
    AcRunToEndExecute();
    cursorRow_ = row;
}

void RunControl::ShowFullSpeedSteps() {
    const StepRecord* newest = machine_.NewestStep();
    if (newest) window_.SetStepBox(IntegerText(newest->Row));
    const std::string_view status = Machine::StatusCodeText(machine_.StatusCode());
    if (!status.empty()) window_.SetStatusText(status);
}

StepResult RunControl::RunSlice(std::uint64_t maxSteps) {
    if (!fullSpeed_) return machine_.LastStep();
    window_.FocusProblem();
    // The cursor row stops the run as a breakpoint does, for this run only.
    std::vector<int> stops(breakpoints_.Rows().begin(), breakpoints_.Rows().end());
    if (cursorRow_ > 0) stops.push_back(cursorRow_);
    std::uint64_t steps = 0;
    std::string written;  // the slice's writes, shown at once
    // Whichever way the slice ends: its steps are counted and shown.
    const auto endSlice = [&] {
        fullSpeedSteps_ += steps;
        if (steps > 0) passRow_ = -1;
        if (!written.empty()) AppendOutput(written);
        ShowFullSpeedSteps();
    };
    StepResult step;
    try {
        step = machine_.RunWatched(steps, maxSteps, stops, passRow_, written,
                                   kMaxOutput - std::min(output_.size(), kMaxOutput));
    } catch (const MachineFault&) {
        endSlice();
        ShowStep(machine_.LastStep());
        AcPauseExecute();
        throw;
    }
    endSlice();
    if (step.Wrote && output_.size() > kMaxOutput) {  // a write that passed the limit
        AcPauseExecute();
        throw OutputLimitExceeded();
    }
    // A breakpoint's row or the cursor row: either shows where the run stopped.
    if (step.Stopped) return StopBefore(step.Row);
    if (step.End != StepEnd::Continued) ResetMachine();
    return step;
}

bool RunControl::CanStepBack() const {
    return State() == RunState::Paused && machine_.CanUndoStep();
}

bool RunControl::AcStepBackExecute() {
    if (State() != RunState::Paused) return false;
    const std::optional<UndoneStep> undone = machine_.UndoStep();
    if (!undone) return false;
    if (undone->RowBefore >= 0) {
        window_.SetStepBox(IntegerText(undone->RowBefore));
    } else {
        window_.SetStepBox(baseStepBox_);
        machine_.Comands.SetSelection(baseSelection_);
    }
    if (undone->StatusBefore == Machine::kStatusStop) {
        // The step was the first after a stop at a breakpoint, which selected its row.
        window_.SetStatusText("Остановка в строке " + IntegerText(undone->Row));
        SelectRow(undone->Row);
    } else if (undone->StatusBefore == Machine::kStatusOther) {
        window_.SetStatusText(baseStatus_);
    } else {
        window_.SetStatusText(Machine::StatusCodeText(undone->StatusBefore));
    }
    if (undone->Wrote) {
        const std::size_t written = IntegerText(undone->WrittenValue).size() + 1;
        output_.resize(output_.size() >= written ? output_.size() - written : 0);
        window_.SetOutputLine(output_);
    }
    // Resumed from here, the run executes this row again rather than stop before it.
    passRow_ = undone->Row;
    return true;
}

RunStatistics RunControl::Statistics() const {
    const RunMeasures& measures = machine_.Measures;
    RunStatistics statistics{measures.Uniform, measures.Logarithmic, measures.HighestRegister, {}};
    for (std::size_t row = 0; row < measures.RowCounts.size(); ++row)
        if (measures.RowCounts[row] != 0)
            statistics.RowCounts.emplace_back(static_cast<int>(row), measures.RowCounts[row]);
    return statistics;
}

int RunControl::LastWrittenRegisterRow() const {
    const StepRecord* newest = machine_.NewestStep();
    if (!newest || !(newest->Flags & StepRecord::ShownCell)) return -1;
    return newest->ShownRegister + 1;
}

void RunControl::LevelClick(int level) {
    if (level < 0 || level >= kLevels) return;
    checkedLevel_ = level;
    window_.SpeedControlsChanged();
    SetUpDownPosition(level);
    if (timer_.Interval() != kIntervals[level]) timer_.SetInterval(kIntervals[level]);
}

void RunControl::EdtSpeedChange() {
    if (speedBoxText_.empty()) return;
    const char first = speedBoxText_[0];
    if (first < '0' || first > '4') return;
    const int level = first - '0';
    SetSpeedBoxText(LevelCaption(level));
    LevelClick(level);
}

void RunControl::UDSpeedClick(bool up) {
    const int position = upDownPosition_ + (up ? 1 : -1);
    if (position < 0 || position >= kLevels) return;
    SetUpDownPosition(position);
}

void RunControl::SetUpDownPosition(int position) {
    if (position == upDownPosition_) return;
    upDownPosition_ = position;
    window_.SpeedControlsChanged();
    // The up-down writes its position into the box it is bound to.
    SetSpeedBoxText(std::string(1, static_cast<char>('0' + position)));
}

void RunControl::SetSpeedBoxText(std::string_view text) {
    if (text == speedBoxText_) return;
    speedBoxText_ = text;
    window_.SpeedControlsChanged();
    EdtSpeedChange();
}

}  // namespace lof

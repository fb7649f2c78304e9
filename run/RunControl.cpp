#include "RunControl.h"

#include <algorithm>
#include <chrono>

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

RunControl::RunControl(Machine& machine, RunTimer& timer, SliceScheduler* slices)
    : machine_(machine), timer_(timer), slices_(slices) {
    machine_.Measuring = true;
    machine_.RecordsHistory = true;
    if (timer_.Interval() != kIntervals[kStartLevel]) timer_.SetInterval(kIntervals[kStartLevel]);
}

void RunControl::Unsubscribe(RunListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener),
                     listeners_.end());
}

RunState RunControl::State() const {
    if (timer_.Enabled() || fullSpeed_) return RunState::Running;
    return FreshRun ? RunState::Fresh : RunState::Paused;
}

void RunControl::SetActions(bool play, bool pause, bool step, bool brk) {
    enabled_ = {play, pause, step, brk};
    Tell([](RunListener& l) { l.RunStateChanged(); });
}

void RunControl::FreshStart() {
    baseStepBox_ = inputs_ ? inputs_->StepBoxText() : std::string();
    baseStatus_ = inputs_ ? inputs_->StatusText() : std::string();
    baseSelection_ = machine_.Comands.Selection();
    machine_.SetLastStatus(Status::None);
    machine_.ForgetHistory();
    machine_.Measures.Clear();
    fullSpeedSteps_ = 0;
    passRow_ = -1;
    SetOutputLine("");
    machine_.LoadInputTape(inputs_ ? inputs_->InputLine() : std::string());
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
    SetStepBox("");
    AcBreakExecute();
    machine_.ClearFirstRegisters();
}

void RunControl::ShowStep(const StepResult& step) {
    if (step.Status != Status::None) SetStatusText(StatusText(step.Status));
    if (step.Wrote) AppendOutput(IntegerText(machine_.Accumulator()) + ' ');
}

void RunControl::AppendOutput(std::string_view text) {
    output_ += text;
    Tell([text](RunListener& l) { l.OutputAppended(text); });
}

void RunControl::SetOutputLine(std::string_view text) {
    output_ = text;
    Tell([this](RunListener& l) { l.OutputReplaced(output_); });
}

void RunControl::SetStepBox(std::string_view text) {
    Tell([text](RunListener& l) { l.StepBoxChanged(text); });
}

void RunControl::SetStatusText(std::string_view text) {
    Tell([text](RunListener& l) { l.StatusChanged(text); });
}

void RunControl::EndRun(RunEnd end) {
    ResetMachine();
    Tell([](RunListener& l) { l.StepsChanged(); });
    Tell([end](RunListener& l) { l.RunEnded(end); });
}

StepResult RunControl::Step() {
    Tell([](RunListener& l) { l.FocusRequested(); });
    SetStepBox(IntegerText(machine_.StepCounter));
    try {
        machine_.ExecuteStep();
    } catch (const MachineFault&) {
        ShowStep(machine_.LastStep());
        Tell([](RunListener& l) { l.StepsChanged(); });
        throw;
    }
    passRow_ = -1;
    const StepResult step = machine_.LastStep();
    ShowStep(step);
    if (step.End != RunEnd::Continued)
        EndRun(step.End);
    else
        Tell([](RunListener& l) { l.StepsChanged(); });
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
    SetStatusText("Остановка в строке " + IntegerText(row));
    machine_.SetLastStatus(Status::Stop);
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
    Tell([](RunListener& l) { l.RunStateChanged(); });
    if (slices_) slices_->ScheduleSlice();
}

void RunControl::AcRunToCursorExecute(int row) {
    AcRunToEndExecute();
    cursorRow_ = row;
}

void RunControl::ShowFullSpeedSteps() {
    const StepRecord* newest = machine_.NewestStep();
    if (newest) SetStepBox(IntegerText(newest->Row));
    const std::string_view status = StatusText(machine_.LastStatus());
    if (!status.empty()) SetStatusText(status);
}

StepResult RunControl::RunSlice(std::uint64_t maxSteps) {
    if (!fullSpeed_) return machine_.LastStep();
    Tell([](RunListener& l) { l.FocusRequested(); });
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
        Tell([](RunListener& l) { l.StepsChanged(); });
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
    if (step.End != RunEnd::Continued) EndRun(step.End);
    return step;
}

void RunControl::SliceDue() {
    if (!fullSpeed_) return;  // paused or broken off since the slice was scheduled
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t before = fullSpeedSteps_;
    try {
        RunSlice(sliceSteps_);
        ResizeSlice(fullSpeedSteps_ - before, std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                  std::chrono::steady_clock::now() - start)
                                                  .count());
    } catch (const std::exception& failure) {
        const std::string text = failure.what();
        Tell([&text](RunListener& l) { l.SliceFailed(text); });
    }
    // A box a slice opened ran a loop of its own: the next slice is scheduled only now, so that
    // none starts inside it.
    if (fullSpeed_ && slices_) slices_->ScheduleSlice();
}

void RunControl::ResizeSlice(std::uint64_t steps, std::int64_t nanoseconds) {
    constexpr std::uint64_t kFewestSteps = std::uint64_t{1} << 10;
    constexpr std::uint64_t kMostSteps = std::uint64_t{1} << 30;
    constexpr std::uint64_t kMostGrowth = 8;  // a slice grows at most eightfold at a time
    if (steps < sliceSteps_) return;          // it stopped early: no measure of the pace
    const double perStep =
        static_cast<double>(std::max<std::int64_t>(nanoseconds, 1)) / static_cast<double>(steps);
    const auto fitting = static_cast<std::uint64_t>(kSliceMilliseconds * 1e6 / perStep);
    sliceSteps_ =
        std::clamp(fitting, kFewestSteps, std::min(kMostSteps, sliceSteps_ * kMostGrowth));
}

bool RunControl::CanStepBack() const {
    return State() == RunState::Paused && machine_.CanUndoStep();
}

bool RunControl::AcStepBackExecute() {
    if (State() != RunState::Paused) return false;
    const std::optional<UndoneStep> undone = machine_.UndoStep();
    if (!undone) return false;
    if (undone->RowBefore >= 0) {
        SetStepBox(IntegerText(undone->RowBefore));
    } else {
        SetStepBox(baseStepBox_);
        machine_.Comands.SetSelection(baseSelection_);
    }
    if (undone->StatusBefore == Status::Stop) {
        // The step was the first after a stop at a breakpoint, which selected its row.
        SetStatusText("Остановка в строке " + IntegerText(undone->Row));
        SelectRow(undone->Row);
    } else if (undone->StatusBefore == Status::None) {
        SetStatusText(baseStatus_);
    } else {
        SetStatusText(StatusText(undone->StatusBefore));
    }
    if (undone->Wrote) {
        const std::size_t written = IntegerText(undone->AccBefore).size() + 1;
        output_.resize(output_.size() >= written ? output_.size() - written : 0);
        Tell([this](RunListener& l) { l.OutputReplaced(output_); });
    }
    // Resumed from here, the run executes this row again rather than stop before it.
    passRow_ = undone->Row;
    Tell([](RunListener& l) { l.StepsChanged(); });
    return true;
}

int RunControl::LastWrittenRegisterRow() const {
    const StepRecord* newest = machine_.NewestStep();
    if (!newest || !(newest->Flags & StepRecord::Named)) return -1;
    return newest->NamedRegister + 1;
}

void RunControl::LevelClick(int level) {
    if (level < 0 || level >= kLevels) return;
    checkedLevel_ = level;
    Tell([](RunListener& l) { l.SpeedChanged(); });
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
    Tell([](RunListener& l) { l.SpeedChanged(); });
    // The up-down writes its position into the box it is bound to.
    SetSpeedBoxText(std::string(1, static_cast<char>('0' + position)));
}

void RunControl::SetSpeedBoxText(std::string_view text) {
    if (text == speedBoxText_) return;
    speedBoxText_ = text;
    Tell([](RunListener& l) { l.SpeedChanged(); });
    EdtSpeedChange();
}

}  // namespace lof

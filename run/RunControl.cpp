#include "RunControl.h"

#include "IntegerText.h"

namespace lof {

namespace {
constexpr std::array<std::string_view, RunControl::kLevels> kCaptions{
    "Очень медленно", "Медленно", "Средне", "Быстро", "Очень быстро"};
}

std::string_view RunControl::LevelCaption(int level) {
    return level >= 0 && level < kLevels ? kCaptions[level] : std::string_view();
}

RunControl::RunControl(Machine& machine, RunWindow& window, RunTimer& timer)
    : machine_(machine), window_(window), timer_(timer) {
    if (timer_.Interval() != kIntervals[kStartLevel]) timer_.SetInterval(kIntervals[kStartLevel]);
}

RunState RunControl::State() const {
    if (timer_.Enabled()) return RunState::Running;
    return FreshRun ? RunState::Fresh : RunState::Paused;
}

void RunControl::SetActions(bool play, bool pause, bool step, bool brk) {
    enabled_ = {play, pause, step, brk};
    window_.RunActionsChanged();
}

void RunControl::FreshStart() {
    window_.SetOutputLine("");
    machine_.LoadInputTape(window_.InputLine());
    FreshRun = false;
}

void RunControl::AcPlayExecute() {
    if (FreshRun) FreshStart();
    SetActions(false, true, false, true);
    machine_.Comands.SetTyping(false);
    timer_.SetEnabled(true);
}

void RunControl::AcPauseExecute() {
    SetActions(true, false, true, true);  // a paused run can still be broken off
    machine_.Comands.SetTyping(true);
    timer_.SetEnabled(false);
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
    FreshRun = true;
    SetActions(true, false, true, false);
    machine_.Comands.SetTyping(true);
    timer_.SetEnabled(false);
    machine_.StepCounter = 1;
}

void RunControl::ResetMachine() {
    machine_.StepCounter = 1;
    window_.SetStepBox("");
    AcBreakExecute();
    machine_.ClearFirstRegisters();
}

void RunControl::ShowStep(const StepResult& step) {
    if (!step.Status.empty()) window_.SetStatusText(step.Status);
    if (step.Wrote) window_.AppendOutput(IntegerText(machine_.Accumulator()) + ' ');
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
    const StepResult step = machine_.LastStep();
    ShowStep(step);
    if (step.End != StepEnd::Continued) ResetMachine();
    return step;
}

StepResult RunControl::TimerTimer() {
    try {
        return Step();
    } catch (const MachineFault&) {
        // The same row would fault again at every tick: stop here and let it be mended.
        AcPauseExecute();
        throw;
    }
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

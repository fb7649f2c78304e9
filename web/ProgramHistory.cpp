#include "ProgramHistory.h"

#include <utility>

void ProgramHistory::Moved(bool wasClean) {
    if (Clean() != wasClean && OnCleanChanged) OnCleanChanged(Clean());
}

void ProgramHistory::Push(lof::TableChange change) {
    if (change.Empty()) return;
    const bool wasClean = Clean();
    steps_.resize(done_);
    if (clean_ != kUnreachable && clean_ > done_) clean_ = kUnreachable;
    Step& step = steps_.emplace_back(Step{std::move(change), {}});
    step.change.Apply(comands_);
    step.goneBreakpoints = breakpoints_.Apply(step.change);
    ++done_;
    Moved(wasClean);
}

void ProgramHistory::Undo() {
    if (!CanUndo()) return;
    const bool wasClean = Clean();
    const Step& step = steps_[--done_];
    step.change.Revert(comands_);
    breakpoints_.Revert(step.change, step.goneBreakpoints);
    Moved(wasClean);
}

void ProgramHistory::Redo() {
    if (!CanRedo()) return;
    const bool wasClean = Clean();
    Step& step = steps_[done_++];
    step.change.Apply(comands_);
    step.goneBreakpoints = breakpoints_.Apply(step.change);
    Moved(wasClean);
}

void ProgramHistory::Clear() {
    const bool wasClean = Clean();
    steps_.clear();
    done_ = 0;
    clean_ = 0;
    Moved(wasClean);
}

void ProgramHistory::SetClean() {
    const bool wasClean = Clean();
    clean_ = done_;
    Moved(wasClean);
}

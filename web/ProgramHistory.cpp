/*
 * Keeps the edits in one list split at done_: steps before it are applied, those from it on can be
 * redone, and a callback tells when the clean state flips.
 */
#include "ProgramHistory.h"

#include <cstddef>
#include <utility>

void ProgramHistory::Moved(bool wasClean) {
    if (Clean() != wasClean && OnCleanChanged) OnCleanChanged(Clean());
}

void ProgramHistory::Push(lof::TableChange change) {
    if (change.Empty()) return;
    const bool wasClean = Clean();
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    // With the clean state at 4 and done_ at 2, the steps leading to 4 have just been dropped, so
    // no undo or redo gets back there.
    if (clean_ != kUnreachable && clean_ > done_) clean_ = kUnreachable;
    steps_.emplace_back(std::move(change)).Do(comands_, breakpoints_);
    ++done_;
    Moved(wasClean);
}

void ProgramHistory::Undo() {
    if (!CanUndo()) return;
    const bool wasClean = Clean();
    steps_[--done_].Undo(comands_, breakpoints_);
    Moved(wasClean);
}

void ProgramHistory::Redo() {
    if (!CanRedo()) return;
    const bool wasClean = Clean();
    steps_[done_++].Do(comands_, breakpoints_);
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

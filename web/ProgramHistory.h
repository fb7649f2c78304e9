#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "Breakpoints.h"
#include "ProgramTableChange.h"
#include "StringGrid.h"

// The program table's undo history in the browser edition: each change the user makes is one
// step, done when it is pushed, undone and redone from here. The breakpoints follow the rows a
// change inserts and deletes, and come back with deleted rows when it is undone. The clean
// step marks the table as last opened or saved.
class ProgramHistory {
public:
    ProgramHistory(lof::StringGrid& comands, lof::Breakpoints& breakpoints)
        : comands_(comands), breakpoints_(breakpoints) {}

    // Applies the change and makes it the newest step; steps undone before it are dropped.
    void Push(lof::TableChange change);
    void Undo();
    void Redo();
    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }

    // Forgets every step (Open, New).
    void Clear();
    // The table as it stands is the stored one.
    void SetClean();
    bool Clean() const { return clean_ == done_; }
    // Called when Clean() changes.
    std::function<void(bool clean)> OnCleanChanged;

private:
    void Moved(bool wasClean);

    lof::StringGrid& comands_;
    lof::Breakpoints& breakpoints_;
    std::vector<lof::ProgramEdit> steps_;
    std::size_t done_ = 0;
    // The number of steps done in the stored state; none when that state can no longer be
    // reached (its steps were dropped).
    static constexpr std::size_t kUnreachable = static_cast<std::size_t>(-1);
    std::size_t clean_ = 0;
};

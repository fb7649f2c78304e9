#pragma once

#include <set>
#include <utility>
#include <vector>

#include "ProgramTableChange.h"

namespace lof {

// The rows a run pauses before. They belong to rows, not to files: they move with rows
// inserted and deleted through a TableChange, and the window clears them on New and Open.
class Breakpoints {
public:
    // Rows 1 to 65535; returns whether the row has a breakpoint now.
    bool Toggle(int row);
    bool Has(int row) const { return rows_.contains(row); }
    const std::set<int>& Rows() const { return rows_; }
    void Clear();

    // A change of the program table was applied, or reverted: the breakpoints follow their
    // rows; those on deleted rows (or on inserted rows taken out again) go. Apply returns the
    // rows whose breakpoints went with deleted rows, so that reverting the deletion with them
    // brings those breakpoints back.
    std::vector<int> Apply(const TableChange& change) {
        return Shift(change.shiftAt, change.shiftBy);
    }
    void Revert(const TableChange& change, const std::vector<int>& gone = {}) {
        if (change.shiftBy != 0) Shift(change.shiftAt, -change.shiftBy);
        for (const int row : gone) Set(row, true);
    }

private:
    static constexpr int kRows = 65536;
    // by > 0: rows from at on move down by; by < 0: rows at to at - by - 1 go, the rest up.
    // Returns the rows that went.
    std::vector<int> Shift(int at, int by);
    void Set(int row, bool on);

    std::set<int> rows_;
};

// One change of the program table as an undo step of either front end: done and undone on the
// table, with the breakpoints following its rows and coming back with deleted rows on undo.
class ProgramEdit {
public:
    explicit ProgramEdit(TableChange change) : change_(std::move(change)) {}
    const TableChange& Change() const { return change_; }

    void Do(StringGrid& comands, Breakpoints& breakpoints) {
        change_.Apply(comands);
        goneBreakpoints_ = breakpoints.Apply(change_);
    }
    void Undo(StringGrid& comands, Breakpoints& breakpoints) const {
        change_.Revert(comands);
        breakpoints.Revert(change_, goneBreakpoints_);
    }

private:
    TableChange change_;
    std::vector<int> goneBreakpoints_;  // on the rows the change deleted
};

}  // namespace lof

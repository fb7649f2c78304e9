/*
 * Moves breakpoints along with inserted or deleted rows by rebuilding the set from a copy.
 */
#include "Breakpoints.h"

namespace lof {

void Breakpoints::Set(int row, bool on) {
    if (row <= 0 || row >= kRows) return;
    if (on)
        rows_.insert(row);
    else
        rows_.erase(row);
}

bool Breakpoints::Toggle(int row) {
    Set(row, !Has(row));
    return Has(row);
}

void Breakpoints::Clear() { rows_.clear(); }

std::vector<int> Breakpoints::Shift(int at, int by) {
    std::vector<int> gone;
    if (by == 0) return gone;
    // Set refills rows_ during the loop, so the loop walks a copy.
    const std::set<int> old = rows_;
    Clear();
    for (const int row : old) {
        if (row < at) {
            Set(row, true);
        } else if (by > 0) {
            Set(row + by, true);
        } else if (row >= at - by) {
            // With at 5 and by -2, rows 5 and 6 go and row 7 becomes 5.
            Set(row + by, true);
        } else {
            gone.push_back(row);
        }
    }
    return gone;
}

}  // namespace lof

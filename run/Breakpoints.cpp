#include "Breakpoints.h"

namespace lof {

Breakpoints::Breakpoints() : flags_(kRows) {}

void Breakpoints::Set(int row, bool on) {
    if (row <= 0 || row >= kRows) return;
    if (on)
        flags_[row] |= kBreakpoint;
    else
        flags_[row] &= static_cast<std::uint8_t>(~kBreakpoint);
    if (on)
        rows_.insert(row);
    else
        rows_.erase(row);
}

bool Breakpoints::Toggle(int row) {
    Set(row, !Has(row));
    return Has(row);
}

void Breakpoints::Clear() {
    for (const int row : rows_) flags_[row] &= static_cast<std::uint8_t>(~kBreakpoint);
    rows_.clear();
}

void Breakpoints::SetCursorStop(int row) {
    if (cursor_ > 0) flags_[cursor_] &= static_cast<std::uint8_t>(~kCursor);
    cursor_ = row > 0 && row < kRows ? row : -1;
    if (cursor_ > 0) flags_[cursor_] |= kCursor;
}

std::vector<int> Breakpoints::Shift(int at, int by) {
    std::vector<int> gone;
    if (by == 0) return gone;
    const std::set<int> old = rows_;
    Clear();
    for (const int row : old) {
        if (row < at) {
            Set(row, true);
        } else if (by > 0) {
            Set(row + by, true);
        } else if (row >= at - by) {
            Set(row + by, true);
        } else {
            gone.push_back(row);
        }
    }
    return gone;
}

}  // namespace lof

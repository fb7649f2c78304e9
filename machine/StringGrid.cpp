/*
 * Keeps the cell texts in one row-major vector that grows on writes, apart from the row count, so
 * hidden rows keep their texts. Writes go through MutableCell, which makes room, and then tell the
 * write listener before the observer. Reads never grow the storage. Assignment tells only the
 * write listener, while changes of row count or typing tell only the observer.
 */
#include "StringGrid.h"

#include <algorithm>

#include "IntegerText.h"

namespace lof {

namespace {
// Cell returns a reference, so the empty answer needs an object that outlives the call.
const std::string kEmpty;
}

StringGrid::StringGrid(int colCount, int rowCount)
    : colCount_(std::max(colCount, 1)), rowCount_(std::max(rowCount, 0)) {}

StringGrid::StringGrid(const StringGrid& other)
    : colCount_(other.colCount_),
      rowCount_(other.rowCount_),
      typing_(other.typing_),
      selection_(other.selection_),
      cells_(other.cells_) {}

StringGrid& StringGrid::operator=(const StringGrid& other) {
    if (this == &other) return *this;
    colCount_ = other.colCount_;
    rowCount_ = other.rowCount_;
    typing_ = other.typing_;
    selection_ = other.selection_;
    cells_ = other.cells_;
    if (writeListener_) writeListener_->AllCellsWritten();
    return *this;
}

void StringGrid::SetRowCount(int rowCount) {
    rowCount = std::max(rowCount, 0);
    if (rowCount == rowCount_) return;
    const int old = rowCount_;
    rowCount_ = rowCount;
    if (observer_) observer_->RowCountChanged(old, rowCount_);
}

const std::string& StringGrid::Cell(int col, int row) const {
    if (col < 0 || col >= colCount_ || row < 0) return kEmpty;
    const std::size_t index = static_cast<std::size_t>(row) * colCount_ + col;
    return index < cells_.size() ? cells_[index] : kEmpty;
}

std::string* StringGrid::MutableCell(int col, int row) {
    if (col < 0 || col >= colCount_ || row < 0) return nullptr;
    const std::size_t index = static_cast<std::size_t>(row) * colCount_ + col;
    // Grows by whole rows, which keeps StoredRows an exact division: with 4 columns, a write to
    // column 1 of row 2 has index 9 and resizes to 12.
    if (index >= cells_.size()) cells_.resize((static_cast<std::size_t>(row) + 1) * colCount_);
    return &cells_[index];
}

void StringGrid::SetCell(int col, int row, std::string_view text) {
    std::string* cell = MutableCell(col, row);
    if (!cell) return;
    cell->assign(text);
    if (writeListener_) writeListener_->CellWritten(col, row);
    if (observer_) observer_->CellChanged(col, row);
}

void StringGrid::SetCellInteger(int col, int row, std::int64_t value) {
    std::string* cell = MutableCell(col, row);
    if (!cell) return;
    // An unchanged text ends here, so neither the listener nor the observer is called.
    if (!AssignIntegerText(*cell, value)) return;
    if (writeListener_) writeListener_->CellWritten(col, row);
    if (observer_) observer_->CellChanged(col, row);
}

void StringGrid::ClearCells(const GridRect& cells) {
    // Stopping at the stored rows keeps a tall rectangle from visiting rows that hold nothing.
    const int bottom = std::min(cells.Bottom, StoredRows() - 1);
    for (int row = std::max(cells.Top, 0); row <= bottom; ++row) {
        for (int col = cells.Left; col <= cells.Right; ++col) {
            if (!Cell(col, row).empty()) SetCell(col, row, "");
        }
    }
}

void StringGrid::SetTyping(bool typing) {
    if (typing == typing_) return;
    typing_ = typing;
    if (observer_) observer_->TypingChanged(typing_);
}

}  // namespace lof

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lof {

// A rectangle of cells given by its left column, top row, right column and bottom row.
struct GridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    friend bool operator==(const GridRect&, const GridRect&) = default;
};

// Told of every change of a StringGrid, so that a view can follow it.
class GridObserver {
public:
    virtual ~GridObserver() = default;
    virtual void CellChanged(int col, int row) = 0;
    virtual void RowCountChanged(int oldCount, int newCount) = 0;
    virtual void SelectionChanged(const GridRect& selection) = 0;
    virtual void TypingChanged(bool typing) = 0;
};

// Told of every write to a cell, apart from the view: lets a reader of the texts keep what it
// derived from a row until the row is written.
class CellWriteListener {
public:
    virtual ~CellWriteListener() = default;
    virtual void CellWritten(int col, int row) = 0;
    // The grid took another grid's texts by assignment.
    virtual void AllCellsWritten() = 0;
};

// The texts of a string grid. A text belongs to its (column, row) position, not to the
// visible rows: lowering the row count hides rows without clearing them, rows that come
// back show what they held, and a cell beyond the row count is written and read like any
// other (an unwritten cell reads as empty).
class StringGrid {
public:
    StringGrid(int colCount, int rowCount);
    // A copy has neither observer nor write listener, so that it can go to another thread; an
    // assignment keeps the target's and tells its write listener.
    StringGrid(const StringGrid& other);
    StringGrid& operator=(const StringGrid& other);
    ~StringGrid() = default;

    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    void SetRowCount(int rowCount);

    // Cells outside the columns or at a negative row read as empty and ignore writes.
    const std::string& Cell(int col, int row) const;
    void SetCell(int col, int row, std::string_view text);
    // Writes a number's integer text; the observer hears of it only when the text changes.
    void SetCellInteger(int col, int row, std::int64_t value);

    // Empties every cell of the rectangle that holds a text; rows past the stored ones hold
    // none already.
    void ClearCells(const GridRect& cells);

    const GridRect& Selection() const { return selection_; }
    void SetSelection(GridRect selection) {
        selection_ = selection;
        if (observer_) observer_->SelectionChanged(selection_);
    }

    // Whether the user may type into the cells.
    bool Typing() const { return typing_; }
    void SetTyping(bool typing);

    // Rows that hold storage (written at some time); every row at or past it reads empty.
    int StoredRows() const { return static_cast<int>(cells_.size()) / colCount_; }

    void SetObserver(GridObserver* observer) { observer_ = observer; }
    void SetWriteListener(CellWriteListener* listener) { writeListener_ = listener; }

private:
    std::string* MutableCell(int col, int row);

    int colCount_;
    int rowCount_;
    bool typing_ = true;
    GridRect selection_{};
    std::vector<std::string> cells_;  // row-major, grown on demand
    GridObserver* observer_ = nullptr;
    CellWriteListener* writeListener_ = nullptr;
};

}  // namespace lof

#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "StringGrid.h"

namespace lof {

// One cell's text before and after a change.
struct CellEdit {
    int col = 0;
    int row = 0;
    std::string before;
    std::string after;
};

// A change of the program table that can be done and undone: the texts of the cells it
// rewrites and the row count before and after. Applying or reverting renumbers the rows when
// the count changes.
struct TableChange {
    int rowsBefore = 0;
    int rowsAfter = 0;
    std::vector<CellEdit> cells;
    int renumberedJumps = 0;  // jumps whose target row moved with the change
    // Rows that moved with the change: shiftBy > 0 rows inserted at shiftAt; shiftBy < 0 the
    // rows from shiftAt on deleted. What belongs to rows (breakpoints) follows them.
    int shiftAt = 0;
    int shiftBy = 0;

    bool Empty() const { return cells.empty() && rowsBefore == rowsAfter; }
    void Apply(StringGrid& comands) const;
    void Revert(StringGrid& comands) const;
};

// Gathers the new texts of a change over a table that stays as it is until the change is
// applied; reads see the texts written so far.
class TableChangeBuilder {
public:
    explicit TableChangeBuilder(const StringGrid& comands);

    const std::string& Cell(int col, int row) const;
    void SetCell(int col, int row, std::string_view text);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int rowCount) { rowCount_ = rowCount; }
    // Rows that may hold a text: the shown ones and the stored ones past them.
    int LastRow() const;

    TableChange Finish(int renumberedJumps = 0) const;

private:
    const StringGrid& comands_;
    int rowCount_;
    std::map<std::pair<int, int>, std::string> written_;  // (row, col) -> text
};

// Inserts count empty rows above row at (1 up to one past the last shown row); jumps to row at
// and below follow their rows down. A jump is every row the machine executes as one (CommandOf),
// its target the number the machine reads from its operand (ReadOperand).
TableChange InsertRows(const StringGrid& comands, int at, int count);

// Deletes the rows first to last; jumps below them follow their rows up, jumps into them go to
// the first row after them. At least one row stays shown.
TableChange DeleteRows(const StringGrid& comands, int first, int last);

// Writes rows of texts from (col, row) on, one row of fields per row, fields past the comment
// column left out; a command cell gets its blank. The table grows so that one empty row stays
// shown after the last row written.
TableChange WriteCells(const StringGrid& comands, int col, int row,
                       const std::vector<std::vector<std::string>>& rows);

// Empties the cells of a rectangle.
TableChange ClearCells(const StringGrid& comands, const GridRect& cells);

// Writes the text typed into a cell; a command cell gets its blank (CommandCellText).
TableChange TypeCell(const StringGrid& comands, int col, int row, std::string_view text);

// Writes the command chosen in the command chooser into row's command cell; a command other
// than the blank item chosen for the last row grows the table by a row.
TableChange ChooseCommand(const StringGrid& comands, int row, std::string_view command, bool blank);

}  // namespace lof

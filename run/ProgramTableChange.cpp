/*
 * Works out edits of the program table as lists of cell differences, leaving the table untouched
 * until a change is applied. Each edit function collects new texts in a TableChangeBuilder, whose
 * Finish compares them with the table and keeps what differs. Inserting and deleting rows share
 * MoveRows, which shifts the texts first and renumbers the jumps afterwards. The cells carry
 * absolute positions, so Apply expects the table the change was built from, and Revert the table
 * as Apply left it.
 */
#include "ProgramTableChange.h"

#include <algorithm>
#include <optional>

#include "Commands.h"
#include "IntegerText.h"
#include "Machine.h"

namespace lof {

namespace {

const std::string kEmpty;
// The step counter's largest value: the last row a jump reaches as it is written.
constexpr int kLastRow = 65535;

// The operand of a row with its jump target moved by moveTarget, whatever stands before the
// number kept; nothing when the machine does not execute the row as a jump, its operand names no
// row or the target stays. The machine jumps to row n for any operand it reads as the number n.
template <typename MoveTarget>
std::optional<std::string> RetargetedJump(std::string_view command, std::string_view operand,
                                          MoveTarget moveTarget) {
    const Command* executed = CommandOf(command);
    if (!executed || !executed->Jumps) return std::nullopt;
    const std::optional<OperandNumber> target = ReadOperand(operand);
    if (!target || target->Value < 1 || target->Value > kLastRow) return std::nullopt;
    const int moved = moveTarget(target->Value);
    if (moved == target->Value) return std::nullopt;
    // With the number 12 starting at index 1 and its row moved to 14, the first character stays
    // and "14" follows it.
    return std::string(operand.substr(0, target->Start)) + IntegerText(moved);
}

// Moves the rows' texts: row `to` takes the texts row `from(to)` held, or empty ones for
// nothing; then renumbers the jumps of the rows as they stand afterwards.
template <typename Source, typename MoveTarget>
TableChange MoveRows(const StringGrid& comands, int firstRow, int lastRow, int rowCount,
                     Source from, MoveTarget moveTarget) {
    TableChangeBuilder change(comands);
    for (int row = firstRow; row <= lastRow; ++row) {
        const std::optional<int> source = from(row);
        // Sources are read from the untouched table, not from the builder, so a row already
        // rewritten can still be copied and overlapping shifts work in either direction.
        for (int col = kCommandCol; col <= kCommentCol; ++col)
            change.SetCell(col, row, source ? comands.Cell(col, *source) : kEmpty);
    }
    change.SetRowCount(rowCount);
    int renumbered = 0;
    // Rows above firstRow are visited too, since a jump there may name a row that moved. The row
    // count must be set by now, because LastRow depends on it.
    for (int row = 1; row <= change.LastRow(); ++row) {
        const auto operand = RetargetedJump(change.Cell(kCommandCol, row),
                                            change.Cell(kOperandCol, row), moveTarget);
        if (!operand) continue;
        change.SetCell(kOperandCol, row, *operand);
        ++renumbered;
    }
    return change.Finish(renumbered);
}

}  // namespace

// Cells may lie past the new row count: a deletion also empties the rows vacated at the end.
void TableChange::Apply(StringGrid& comands) const {
    comands.SetRowCount(rowsAfter);
    for (const CellEdit& cell : cells) comands.SetCell(cell.col, cell.row, cell.after);
    if (rowsAfter != rowsBefore) NumberRows(comands);
}

// Each cell occurs once in the list, so the old texts can go back in the same order.
void TableChange::Revert(StringGrid& comands) const {
    comands.SetRowCount(rowsBefore);
    for (const CellEdit& cell : cells) comands.SetCell(cell.col, cell.row, cell.before);
    if (rowsAfter != rowsBefore) NumberRows(comands);
}

// Keeps a reference to the table, which must outlive the builder.
TableChangeBuilder::TableChangeBuilder(const StringGrid& comands)
    : comands_(comands), rowCount_(comands.RowCount()) {}

// The map's key is (row, col), the reverse of the parameters.
const std::string& TableChangeBuilder::Cell(int col, int row) const {
    const auto found = written_.find({row, col});
    return found == written_.end() ? comands_.Cell(col, row) : found->second;
}

void TableChangeBuilder::SetCell(int col, int row, std::string_view text) {
    // Writes to row 0 or outside the command to comment columns are dropped silently, so callers
    // may pass rectangles that reach there.
    if (row < 1 || col < kCommandCol || col > kCommentCol) return;
    written_[{row, col}] = text;
}

int TableChangeBuilder::LastRow() const {
    // Keys sort by row first, so the last one holds the greatest row written.
    const int written = written_.empty() ? 0 : written_.rbegin()->first.first;
    return std::max({rowCount_ - 1, comands_.StoredRows() - 1, written});
}

TableChange TableChangeBuilder::Finish(int renumberedJumps) const {
    TableChange change;
    change.rowsBefore = comands_.RowCount();
    change.rowsAfter = rowCount_;
    change.renumberedJumps = renumberedJumps;
    for (const auto& [place, text] : written_) {
        const std::string& before = comands_.Cell(place.second, place.first);
        // Rewriting a cell with its own text leaves no edit, so such a change can turn out Empty.
        if (before != text) change.cells.push_back({place.second, place.first, before, text});
    }
    return change;
}

// With at 3 and count 2, rows 3 and 4 become empty, row 5 takes old row 3, and a jump to 3 becomes
// 5 while one to 2 stays.
TableChange InsertRows(const StringGrid& comands, int at, int count) {
    const int last = std::max(comands.RowCount(), comands.StoredRows()) - 1 + count;
    TableChange change = MoveRows(
        comands, at, last, comands.RowCount() + count,
        [at, count](int row) -> std::optional<int> {
            if (row < at + count) return std::nullopt;
            return row - count;
        },
        [at, count](int target) { return target >= at ? target + count : target; });
    change.shiftAt = at;
    change.shiftBy = count;
    return change;
}

// Deleting rows 3 to 5 puts old row 6 in row 3: a jump to 8 becomes 5, and jumps to 3, 4 or 5
// become 3. The row count includes row 0, hence its minimum of 2.
TableChange DeleteRows(const StringGrid& comands, int first, int last) {
    const int count = last - first + 1;
    const int end = std::max(comands.RowCount(), comands.StoredRows()) - 1;
    TableChange change = MoveRows(
        comands, first, end, std::max(comands.RowCount() - count, 2),
        [end, count](int row) -> std::optional<int> {
            // With end 10 and count 3, rows 8 to 10 have no source and are emptied.
            if (row + count > end) return std::nullopt;
            return row + count;
        },
        [first, last, count](int target) {
            if (target > last) return target - count;
            return target >= first ? first : target;
        });
    change.shiftAt = first;
    change.shiftBy = -count;
    return change;
}

TableChange WriteCells(const StringGrid& comands, int col, int row,
                       const std::vector<std::vector<std::string>>& rows) {
    TableChangeBuilder change(comands);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int target = row + static_cast<int>(i);
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            const int column = col + static_cast<int>(j);
            if (column > kCommentCol) break;
            change.SetCell(column, target,
                           column == kCommandCol ? CommandCellText(rows[i][j]) : rows[i][j]);
        }
    }
    const int lastWritten = row + static_cast<int>(rows.size()) - 1;
    // With a row count of 10 the last row is 9: writing row 9 raises the count to 11, leaving row
    // 10 empty, while writing only up to row 8 changes nothing.
    if (!rows.empty() && lastWritten >= change.RowCount() - 1) change.SetRowCount(lastWritten + 2);
    return change.Finish();
}

// The row count stays, even when whole rows are emptied.
TableChange ClearCells(const StringGrid& comands, const GridRect& cells) {
    TableChangeBuilder change(comands);
    for (int row = cells.Top; row <= cells.Bottom; ++row)
        for (int col = cells.Left; col <= cells.Right; ++col) change.SetCell(col, row, kEmpty);
    return change.Finish();
}

TableChange TypeCell(const StringGrid& comands, int col, int row, std::string_view text) {
    TableChangeBuilder change(comands);
    change.SetCell(col, row, col == kCommandCol ? CommandCellText(text) : std::string(text));
    return change.Finish();
}

TableChange ChooseCommand(const StringGrid& comands, int row, std::string_view command,
                          bool blank) {
    TableChangeBuilder change(comands);
    // The last row is RowCount() - 1, so filling it adds an empty row below; the blank item adds
    // none.
    if (row == comands.RowCount() - 1 && !blank) change.SetRowCount(comands.RowCount() + 1);
    change.SetCell(kCommandCol, row, command);
    return change.Finish();
}

}  // namespace lof

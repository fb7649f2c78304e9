#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Machine.h"
#include "ProgramTableChange.h"

namespace lof {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// A program table as a file load leaves it: the rows, one empty row after them, numbered.
StringGrid Table(const Rows& rows) {
    StringGrid comands(kProgramColumns, static_cast<int>(rows.size()) + 2);
    int row = 1;
    for (const auto& [command, operand] : rows) {
        comands.SetCell(kCommandCol, row, command);
        comands.SetCell(kOperandCol, row, operand);
        comands.SetCell(kCommentCol, row, "c" + std::to_string(row));
        ++row;
    }
    NumberRows(comands);
    return comands;
}

Rows Program(const StringGrid& comands) {
    Rows rows;
    for (int row = 1; row < comands.RowCount(); ++row)
        rows.emplace_back(comands.Cell(kCommandCol, row), comands.Cell(kOperandCol, row));
    return rows;
}

const Rows kLoop = {{"J ", "1"}, {"JZ", "=3"}, {"L ", "3"}, {"JG", "*4"}, {"J ", "x"}};

TEST(InsertRows, JumpsAtAndBelowTheRowFollowTheirRows) {
    const struct {
        int at, count;
        Rows expected;
        int renumbered;
    } cases[] = {
        {1,
         1,
         {{"", ""}, {"J ", "2"}, {"JZ", "=4"}, {"L ", "3"}, {"JG", "*5"}, {"J ", "x"}, {"", ""}},
         3},
        // Row 4 jumps to itself and moves with the inserted rows; row 3 is no jump.
        {4,
         2,
         {{"J ", "1"},
          {"JZ", "=3"},
          {"L ", "3"},
          {"", ""},
          {"", ""},
          {"JG", "*6"},
          {"J ", "x"},
          {"", ""}},
         1},
        // Past the last row: nothing moves but the count.
        {6,
         1,
         {{"J ", "1"}, {"JZ", "=3"}, {"L ", "3"}, {"JG", "*4"}, {"J ", "x"}, {"", ""}, {"", ""}},
         0},
    };
    for (const auto& c : cases) {
        StringGrid comands = Table(kLoop);
        const TableChange change = InsertRows(comands, c.at, c.count);
        change.Apply(comands);
        EXPECT_EQ(Program(comands), c.expected) << "at " << c.at;
        EXPECT_EQ(change.renumberedJumps, c.renumbered) << "at " << c.at;
        EXPECT_EQ(comands.Cell(kNumberCol, comands.RowCount()), std::to_string(comands.RowCount()));
        EXPECT_EQ(comands.Cell(kCommentCol, c.at), "");
    }
}

TEST(DeleteRows, JumpsBelowMoveUpAndJumpsIntoTheRowsGoToTheNextRow) {
    const struct {
        int first, last;
        Rows expected;
        int renumbered;
    } cases[] = {
        // The first row: the jump to it now names the row after it, its own new number.
        {1, 1, {{"JZ", "=2"}, {"L ", "3"}, {"JG", "*3"}, {"J ", "x"}, {"", ""}}, 2},
        // Rows 2 and 3, jumped into: row 2 now; row 4's jump to itself moves up with it.
        {2, 3, {{"J ", "1"}, {"JG", "*2"}, {"J ", "x"}, {"", ""}}, 1},
        {5, 5, {{"J ", "1"}, {"JZ", "=3"}, {"L ", "3"}, {"JG", "*4"}, {"", ""}}, 0},
    };
    for (const auto& c : cases) {
        StringGrid comands = Table(kLoop);
        const TableChange change = DeleteRows(comands, c.first, c.last);
        change.Apply(comands);
        EXPECT_EQ(Program(comands), c.expected) << "rows " << c.first << "-" << c.last;
        EXPECT_EQ(change.renumberedJumps, c.renumbered) << "rows " << c.first;
        // No text of the old last rows comes back when the table grows.
        comands.SetRowCount(comands.RowCount() + c.last - c.first + 1);
        EXPECT_EQ(comands.Cell(kCommandCol, comands.RowCount() - 1), "");
    }
}

// Renumbering follows what the machine executes: after rows are inserted above a row, the row's
// step goes to the same row it went to before, moved down with it, whatever its command cell
// and its operand hold. For a deletion, a step goes to the row it went to, moved up.
TEST(InsertAndDeleteRows, EveryStepGoesWhereItWentBefore) {
    const std::vector<std::string> commands = {"J ", "J",   "Jx", "Jй", "JG",
                                               "JZ", "J G", "L ", "j ", "St"};
    const std::vector<std::string> operands = {"6", "=6", "*6", "-6", " 6", "+6", "й6", "= 6", "x"};
    // Where the step in row `row` of a table goes (its step counter after it), accumulator 0.
    Machine machine;
    const auto destination = [&machine](const StringGrid& comands, int row) {
        machine.Comands = comands;
        machine.Registers.fill(0);
        machine.StepCounter = static_cast<std::uint16_t>(row);
        const StepResult& step = machine.ExecuteStep();
        return step.End == RunEnd::Continued ? int{machine.StepCounter} : -1;
    };
    for (const std::string& command : commands) {
        for (const std::string& operand : operands) {
            // The row under test is row 3; rows 1 to 8 hold a program around it.
            Rows rows(8, {"W ", ""});
            rows[2] = {command, operand};
            const StringGrid before = Table(rows);
            const int went = destination(before, 3);

            StringGrid inserted = Table(rows);
            InsertRows(inserted, 2, 2).Apply(inserted);
            EXPECT_EQ(destination(inserted, 5), went >= 2 ? went + 2 : went)
                << command << ' ' << operand;

            StringGrid deleted = Table(rows);
            DeleteRows(deleted, 1, 1).Apply(deleted);
            EXPECT_EQ(destination(deleted, 2), went > 1 ? went - 1 : went)
                << command << ' ' << operand;
        }
    }
}

TEST(DeleteRows, OneRowStaysShown) {
    StringGrid comands = Table({{"H ", ""}});
    DeleteRows(comands, 1, 2).Apply(comands);
    EXPECT_EQ(comands.RowCount(), 2);
    EXPECT_EQ(comands.Cell(kCommandCol, 1), "");
}

TEST(TableChange, RevertGivesBackEveryCellAndTheRowCount) {
    const StringGrid original = Table(kLoop);
    for (const auto make : {+[](const StringGrid& g) { return InsertRows(g, 2, 3); },
                            +[](const StringGrid& g) { return DeleteRows(g, 1, 4); }}) {
        StringGrid comands = Table(kLoop);
        const TableChange change = make(comands);
        change.Apply(comands);
        change.Revert(comands);
        EXPECT_EQ(comands.RowCount(), original.RowCount());
        // Number cells past the shown rows may keep their numbers: they are written again
        // whenever the rows show.
        for (int row = 0; row <= 12; ++row)
            for (int col = row < original.RowCount() ? 0 : kCommandCol; col < kProgramColumns;
                 ++col)
                EXPECT_EQ(comands.Cell(col, row), original.Cell(col, row)) << col << "," << row;
    }
}

TEST(WriteCells, CommandsGetTheirBlankAndTheTableGrows) {
    StringGrid comands = Table({{"H ", ""}});
    const TableChange change =
        WriteCells(comands, kCommandCol, 1, {{"L", "=7", "", "dropped"}, {"W"}, {"St", "1"}});
    change.Apply(comands);
    EXPECT_EQ(Program(comands), (Rows{{"L ", "=7"}, {"W ", ""}, {"St", "1"}, {"", ""}}));
    EXPECT_EQ(comands.Cell(kCommentCol, 1), "");
    EXPECT_EQ(comands.Cell(kNumberCol, 5), "5");

    // Written only where something differs; within the shown rows the count stays.
    const TableChange same = WriteCells(comands, kOperandCol, 1, {{"=7"}});
    EXPECT_TRUE(same.Empty());
}

TEST(ClearCells, EmptiesTheRectangleOnly) {
    StringGrid comands = Table(kLoop);
    ClearCells(comands, {kOperandCol, 2, kCommentCol, 3}).Apply(comands);
    EXPECT_EQ(Program(comands)[1], (std::pair<std::string, std::string>{"JZ", ""}));
    EXPECT_EQ(comands.Cell(kCommentCol, 4), "c4");
    EXPECT_EQ(comands.Cell(kCommentCol, 1), "c1");
}

TEST(TypeCellAndChooseCommand, ACommandCellGetsItsBlankAndACommandOnTheLastRowAddsARow) {
    StringGrid comands = Table({{"H ", ""}});
    TypeCell(comands, kCommandCol, 1, "W").Apply(comands);
    TypeCell(comands, kOperandCol, 1, "=5").Apply(comands);
    EXPECT_EQ(Program(comands), (Rows{{"W ", "=5"}, {"", ""}}));

    // The blank item on the last row leaves the count; a command there adds an empty row.
    ChooseCommand(comands, 2, "  ", true).Apply(comands);
    EXPECT_EQ(comands.RowCount(), 3);
    ChooseCommand(comands, 2, "JZ", false).Apply(comands);
    EXPECT_EQ(Program(comands), (Rows{{"W ", "=5"}, {"JZ", ""}, {"", ""}}));
}

}  // namespace
}  // namespace lof

/*
 * Checks which texts a string grid keeps and which changes it reports. The tests write cells by
 * column and row, then read them back or compare the lists that a recording observer has filled.
 * An observer is attached at the point from which changes are to be counted, so writes made before
 * it leave no trace in its lists.
 */
#include <gtest/gtest.h>

#include <vector>

#include "StringGrid.h"

namespace lof {
namespace {

// Keeps the notifications in the order they arrive, one list per kind. Comparing a whole list
// makes a test fail on a surplus notification as well as on a missing one.
struct RecordingObserver : GridObserver {
    void CellChanged(int col, int row) override { cells.push_back({col, row}); }
    void RowCountChanged(int oldCount, int newCount) override {
        rows.push_back({oldCount, newCount});
    }
    void SelectionChanged(const GridRect& selection) override { selections.push_back(selection); }
    void TypingChanged(bool typing) override { typings.push_back(typing); }
    std::vector<std::pair<int, int>> cells, rows;
    std::vector<GridRect> selections;
    std::vector<bool> typings;
};

TEST(StringGrid, TextsBelongToTheirPositionBeyondTheRowCount) {
    StringGrid grid(4, 10);
    EXPECT_EQ(grid.Cell(1, 500), "");  // never written
    grid.SetCell(1, 12, "L ");         // past the last row
    grid.SetCell(2, 8, "=5");
    EXPECT_EQ(grid.Cell(1, 12), "L ");

    grid.SetRowCount(5);  // hides rows 5 to 9 without clearing them
    EXPECT_EQ(grid.Cell(2, 8), "=5");
    grid.SetRowCount(14);
    EXPECT_EQ(grid.Cell(2, 8), "=5");
    EXPECT_EQ(grid.Cell(1, 12), "L ");
    EXPECT_EQ(grid.RowCount(), 14);
}

TEST(StringGrid, ClearCellsEmptiesARectangleOnly) {
    StringGrid grid(4, 10);
    RecordingObserver observer;
    for (int row = 1; row <= 12; ++row)
        for (int col = 0; col < 4; ++col) grid.SetCell(col, row, "x");
    grid.SetCell(2, 5, "");
    // Attached after the filling, so that the writes above are not counted with those of the
    // clearing.
    grid.SetObserver(&observer);
    // The corners are left, top, right, bottom: columns 1 to 3 of rows 5 to 100. Rows 13 to 100
    // hold nothing, so they add no notifications.
    grid.ClearCells({1, 5, 3, 100});  // far past the stored rows
    for (int row = 1; row <= 12; ++row) {
        EXPECT_EQ(grid.Cell(0, row), "x");
        EXPECT_EQ(grid.Cell(1, row), row < 5 ? "x" : "") << row;
        EXPECT_EQ(grid.Cell(3, row), row < 5 ? "x" : "") << row;
    }
    EXPECT_EQ(observer.cells.size(), 23u);  // 8 rows of 3 cells, one of them empty already
}

TEST(StringGrid, IgnoresCellsOutsideItsColumns) {
    StringGrid grid(2, 10);
    grid.SetCell(2, 1, "x");
    grid.SetCell(-1, 1, "x");
    grid.SetCell(0, -1, "x");
    EXPECT_EQ(grid.Cell(2, 1), "");
    EXPECT_EQ(grid.Cell(-1, 1), "");
    EXPECT_EQ(grid.Cell(0, -1), "");
    // The refused writes must not create rows either, not even the one at column 2, whose row 1 is
    // valid.
    EXPECT_EQ(grid.StoredRows(), 0);
}

TEST(StringGrid, TellsItsObserverOfEveryChange) {
    StringGrid grid(4, 10);
    RecordingObserver observer;
    grid.SetObserver(&observer);
    grid.SetCell(1, 3, "St");
    grid.SetCellInteger(0, 11, -42);
    grid.SetCellInteger(0, 11, -42);  // the same text: nothing to show
    grid.SetRowCount(12);
    grid.SetRowCount(12);  // unchanged: no news
    grid.SetSelection({1, 4, 3, 4});
    // The first call is reported and the second is not, so a new grid starts with typing on.
    grid.SetTyping(false);
    grid.SetTyping(false);

    EXPECT_EQ(grid.Cell(0, 11), "-42");
    EXPECT_EQ(observer.cells, (std::vector<std::pair<int, int>>{{1, 3}, {0, 11}}));
    EXPECT_EQ(observer.rows, (std::vector<std::pair<int, int>>{{10, 12}}));
    EXPECT_EQ(observer.selections, (std::vector<GridRect>{{1, 4, 3, 4}}));
    EXPECT_EQ(observer.typings, (std::vector<bool>{false}));
    EXPECT_FALSE(grid.Typing());
}

}  // namespace
}  // namespace lof

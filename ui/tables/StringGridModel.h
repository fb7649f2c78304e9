#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <functional>
#include <string>

#include "StringGrid.h"

// Shows the texts of a StringGrid whose row 0 and column 0 are fixed: row 0 becomes the
// horizontal header, column 0 the vertical header and cell (0, 0) the corner. Model row r is
// grid row r + 1 and model column c is grid column c + 1; rows past the grid's row count are
// not shown, but their texts stay in the grid and show again when the count grows.
//
// A cell shows at most kShownLength characters of its text, the rest elided with "…", so
// that a cell of millions of characters costs no more to paint than a short one; editing
// gets the whole text.
//
// Cell changes are gathered and announced once per turn of the event loop, so that a step or a
// file that writes thousands of cells costs the views one repaint. Row count changes are
// announced at once.
class StringGridModel : public QAbstractTableModel, private lof::GridObserver {
    Q_OBJECT

public:
    explicit StringGridModel(lof::StringGrid& grid, bool typingAllowed, QObject* parent = nullptr);
    ~StringGridModel() override;

    lof::StringGrid& Grid() const { return grid_; }
    QString CornerText() const;

    static constexpr int kShownLength = 4000;

    static int GridRow(int modelRow) { return modelRow + 1; }
    static int GridColumn(int modelColumn) { return modelColumn + 1; }
    static int ModelRow(int gridRow) { return gridRow - 1; }
    static int ModelColumn(int gridColumn) { return gridColumn - 1; }

    // Takes the texts typed into cells in place of writing them into the grid (which the
    // writer then does, so that the change can be undone); true when the text was taken.
    using CellWriter = std::function<bool(int col, int row, const std::string& text)>;
    void SetCellWriter(CellWriter writer) { cellWriter_ = std::move(writer); }

    // Announces the cell changes gathered so far (otherwise done on the next event loop turn).
    void Flush();

    // What a row shows besides its texts (a mark or a tool tip on its number, a background of
    // its cells), asked for each role other than the texts; numberCell: the row's number.
    using RowLook = std::function<QVariant(int gridRow, bool numberCell, int role)>;
    void SetRowLook(RowLook look) { rowLook_ = std::move(look); }
    // The looks of grid rows first to last changed: the views paint them anew.
    void RowLooksChanged(int first, int last);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    // The program selected a rectangle of grid cells (grid coordinates).
    void GridSelectionChanged(const lof::GridRect& selection);
    // The grid began or stopped taking typing.
    void GridTypingChanged(bool typing);
    void CornerChanged();

private:
    void CellChanged(int col, int row) override;
    void RowCountChanged(int oldCount, int newCount) override;
    void SelectionChanged(const lof::GridRect& selection) override;
    void TypingChanged(bool typing) override;

    QString CellText(int col, int row) const;
    QString ShownText(int col, int row) const;

    lof::StringGrid& grid_;
    const bool typingAllowed_;
    CellWriter cellWriter_;
    RowLook rowLook_;
    int shownRows_;  // the grid's row count as the views know it
    // Cells changed since the last announcement, as a grid rectangle.
    bool dirty_ = false;
    bool flushQueued_ = false;
    lof::GridRect dirtyCells_{};
};

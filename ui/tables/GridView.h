#pragma once

#include <QList>
#include <QTableView>

#include "StringGrid.h"

class QAbstractButton;
class StringGridModel;

// A string grid shown through Qt's table view: the grid's fixed row and column are the view's
// headers (with the corner cell's text in the corner), cells are 20 pixels high with 1-pixel grid
// lines, a range of cells can be selected, typing follows the grid's editing option and the
// program's selections move the selection without scrolling. Further body rows can be kept in
// view while the rest scrolls (SetFrozenRows), as the register table does with its accumulator.
// A cell whose text is wider than the cell shows the text as its tool tip. The grid can be
// scaled as a whole (SetScale) and can keep the program's selections or newly added rows in
// view (SetFollowSelection, SetFollowAddedRows).
class GridView : public QTableView {
    Q_OBJECT

public:
    static constexpr int kRowHeight = 20;
    static constexpr int kGridLine = 1;

    // Widths are those of the cells' insides, without the grid line.
    GridView(StringGridModel* model, int fixedColumnWidth, const QList<int>& columnWidths,
             QWidget* parent = nullptr);

    StringGridModel* GridModel() const { return gridModel_; }
    using QTableView::edit;
    // Body rows (below the header row) that stay in view when the grid scrolls.
    void SetFrozenRows(int rows);
    QTableView* FrozenView() const { return frozen_; }
    // The grid row shown first below the header and the frozen rows.
    int TopRow() const;
    // Distance from one row's top to the next.
    int RowPitch() const;
    // Row heights and column widths times scale; the grid lines stay 1 pixel.
    void SetScale(double scale);
    // While on, the program's selections are scrolled into view.
    void SetFollowSelection(bool follow) { followSelection_ = follow; }
    // While on, the last of the rows added to the grid is scrolled into view.
    void SetFollowAddedRows(bool follow) { followAddedRows_ = follow; }

signals:
    // The user moved the current cell, by mouse or keyboard, also onto the cell that already was
    // current. Moves made by the program never raise it.
    void CellClicked();

public slots:
    void ShowGridSelection(const lof::GridRect& selection);
    void SetTyping(bool typing);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString& search) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void ApplyLook(QTableView* view);
    void ApplySizes(QTableView* view);
    int Scaled(int pixels) const;
    void RepaintHeaders();
    void ShowCutText(QHelpEvent* event);
    void PaintCorner(QAbstractButton* corner);
    int FrozenHeight() const;

    class CellDelegate;

    StringGridModel* gridModel_;
    CellDelegate* cellDelegate_;
    const int fixedColumnWidth_;
    const QList<int> columnWidths_;
    QList<QAbstractButton*> corners_;
    QTableView* frozen_ = nullptr;
    int frozenRows_ = 0;
    bool pressedOnCell_ = false;
    double scale_ = 1.0;
    bool followSelection_ = false;
    bool followAddedRows_ = false;
};

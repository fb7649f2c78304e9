/*
 * Turns mouse events on a table's row numbers into whole-row selections by filtering the vertical
 * header's viewport. A press sets or reuses the anchor row, later moves reselect from that anchor
 * to the row under the mouse, and the release ends the drag. Events handled here return true, so
 * the header itself does not see them.
 */
#include "RowNumberSelection.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>

RowNumberSelection::RowNumberSelection(QTableView* view, QMenu* menu)
    : QObject(view), view_(view), menu_(menu) {
    view->verticalHeader()->viewport()->installEventFilter(this);
}

// The rows may come in either order: anchor 5 and row 2 select rows 2 to 5. The current cell goes
// to the mouse's row with NoUpdate, leaving the selecting to the call after it.
void RowNumberSelection::SelectRows(int anchor, int row) {
    QAbstractItemModel* model = view_->model();
    const int top = std::min(anchor, row);
    const int bottom = std::max(anchor, row);
    const int lastColumn = model->columnCount() - 1;
    view_->selectionModel()->setCurrentIndex(model->index(row, 0), QItemSelectionModel::NoUpdate);
    view_->selectionModel()->select(
        QItemSelection(model->index(top, 0), model->index(bottom, lastColumn)),
        QItemSelectionModel::ClearAndSelect);
}

bool RowNumberSelection::eventFilter(QObject*, QEvent* event) {
    // Only the user's mouse is handled: other events come also while the table is destroyed.
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* press = static_cast<QMouseEvent*>(event);
            const int row = view_->verticalHeader()->logicalIndexAt(press->position().toPoint());
            if (row < 0) return true;
            view_->setFocus(Qt::MouseFocusReason);
            if (press->button() == Qt::LeftButton) {
                // The anchor may be unset (-1) or beyond the end after rows were removed; the
                // click then starts a new selection.
                const bool extend = press->modifiers().testFlag(Qt::ShiftModifier) &&
                                    anchor_ >= 0 && anchor_ < view_->model()->rowCount();
                if (!extend) anchor_ = row;
                SelectRows(anchor_, row);
                dragging_ = true;
            } else if (press->button() == Qt::RightButton &&
                       !view_->selectionModel()->isRowSelected(row)) {
                anchor_ = row;
                SelectRows(row, row);
            }
            return true;
        }
        case QEvent::MouseMove: {
            auto* move = static_cast<QMouseEvent*>(event);
            if (!dragging_ || !(move->buttons() & Qt::LeftButton)) return false;
            const int row = view_->verticalHeader()->logicalIndexAt(move->position().toPoint());
            // Past the last row the index is -1, and the selection stays as it was.
            if (row >= 0) SelectRows(anchor_, row);
            return true;
        }
        case QEvent::MouseButtonRelease:
            dragging_ = false;
            return true;
        case QEvent::ContextMenu:
            menu_->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        default:
            return false;
    }
}

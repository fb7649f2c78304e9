#pragma once

#include <QObject>

class QMenu;
class QTableView;

// Selects whole rows of a table by its row numbers: a click selects the row's cells, Shift+click
// and dragging over the numbers extend the selection from the row clicked first, and a right
// click offers a menu for the rows (selecting the row first when it lies outside the
// selection). The table takes the keyboard, so that the edit keys act on the rows.
class RowNumberSelection : public QObject {
    Q_OBJECT

public:
    RowNumberSelection(QTableView* view, QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SelectRows(int anchor, int row);

    QTableView* view_;
    QMenu* menu_;
    int anchor_ = -1;
    bool dragging_ = false;
};

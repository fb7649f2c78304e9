#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "GridView.h"
#include "StringGrid.h"
#include "StringGridModel.h"

// The two tables' views over the machine's cell store: what they show of the store, their
// geometry, when they raise the click event, typing and the rows that stay in view.
class GridViewTest : public QObject {
    Q_OBJECT

private slots:
    void ShowsTheStoreWithTextsKeptPastTheRowCount();
    void AnnouncesCellChangesOncePerTurn();
    void HasTheStringGridGeometry();
    void ClickEventComesFromTheUserOnly();
    void ProgramSelectionMovesWithoutScrolling();
    void TypingFollowsTheEditingOption();
    void FrozenRowsStayInViewWhileTheRestScrolls();
};

namespace {

// A program-table-like grid: header row, number column, three columns of text.
struct ProgramGrid {
    lof::StringGrid grid{4, 10};
    StringGridModel model{grid, true};
    GridView view{&model, 50, {71, 70, 165}};

    ProgramGrid() {
        grid.SetCell(0, 0, "Номер");
        grid.SetCell(1, 0, "Команда");
        for (int row = 1; row <= grid.RowCount(); ++row) grid.SetCellInteger(0, row, row);
        view.resize(400, 240);
        view.SetTyping(grid.Typing());
    }
    void Show() {
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
    QPoint CellCentre(int gridCol, int gridRow) const {
        return view.visualRect(model.index(gridRow - 1, gridCol - 1)).center();
    }
};

// Whether a cell editor is open in the view.
bool Typing(const GridView& view) {
    for (const QLineEdit* editor : view.viewport()->findChildren<QLineEdit*>())
        if (editor->isVisible()) return true;
    return false;
}

// Keys typed through the window system, so they reach whichever widget has the focus.
void Type(const QWidget& view, const char* keys) {
    for (const char* key = keys; *key; ++key) QTest::keyClick(view.window()->windowHandle(), *key);
}

}  // namespace

void GridViewTest::ShowsTheStoreWithTextsKeptPastTheRowCount() {
    ProgramGrid p;
    QCOMPARE(p.model.rowCount(), 9);
    QCOMPARE(p.model.columnCount(), 3);
    QCOMPARE(p.model.CornerText(), QStringLiteral("Номер"));
    QCOMPARE(p.model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Команда"));
    QCOMPARE(p.model.headerData(8, Qt::Vertical).toString(), QStringLiteral("9"));

    p.grid.SetCell(1, 12, "St");  // past the end: kept, not shown
    QCOMPARE(p.model.rowCount(), 9);
    p.grid.SetRowCount(14);
    QCOMPARE(p.model.rowCount(), 13);
    QCOMPARE(p.model.data(p.model.index(11, 0)).toString(), QStringLiteral("St"));
    QCOMPARE(p.model.headerData(9, Qt::Vertical).toString(), QStringLiteral("10"));
    p.grid.SetRowCount(5);
    QCOMPARE(p.model.rowCount(), 4);
    QVERIFY(!p.model.index(11, 0).isValid());
    p.grid.SetRowCount(14);  // the rows come back with their texts
    QCOMPARE(p.model.data(p.model.index(11, 0)).toString(), QStringLiteral("St"));

    // Typing writes the store.
    QVERIFY(p.model.flags(p.model.index(0, 2)) & Qt::ItemIsEditable);
    QVERIFY(p.model.setData(p.model.index(0, 2), QStringLiteral("про")));
    QCOMPARE(p.grid.Cell(3, 1), "про");
}

void GridViewTest::AnnouncesCellChangesOncePerTurn() {
    ProgramGrid p;
    QCoreApplication::processEvents();
    QSignalSpy cells(&p.model, &QAbstractItemModel::dataChanged);
    QSignalSpy numbers(&p.model, &QAbstractItemModel::headerDataChanged);
    for (int row = 1; row <= 5; ++row) {
        p.grid.SetCell(1, row, "L ");
        p.grid.SetCell(2, row, "=1");
        p.grid.SetCellInteger(0, row, row * 10);
    }
    p.grid.SetCell(1, 40, "H ");  // past the end: no view shows it
    QCOMPARE(cells.size(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(cells.size(), 1);
    QCOMPARE(cells[0][0].toModelIndex(), p.model.index(0, 0));
    QCOMPARE(cells[0][1].toModelIndex(), p.model.index(4, 1));
    QCOMPARE(numbers.size(), 1);
    QCOMPARE(numbers[0][0].value<Qt::Orientation>(), Qt::Vertical);
    QCOMPARE(numbers[0][1].toInt(), 0);
    QCOMPARE(numbers[0][2].toInt(), 4);
}

void GridViewTest::HasTheStringGridGeometry() {
    ProgramGrid p;
    p.Show();
    // Cells 20 pixels high and wide as laid out, each with its 1-pixel grid line.
    QCOMPARE(p.view.RowPitch(), 21);
    QCOMPARE(p.view.horizontalHeader()->height(), 21);
    QCOMPARE(p.view.verticalHeader()->width(), 51);
    QCOMPARE(p.view.columnWidth(0), 72);
    QCOMPARE(p.view.columnWidth(1), 71);
    QCOMPARE(p.view.columnWidth(2), 166);
    QCOMPARE(p.view.rowHeight(0), 21);
    QCOMPARE(p.view.selectionMode(), QAbstractItemView::ContiguousSelection);
    QCOMPARE(p.view.focusPolicy(), Qt::ClickFocus);  // not a tab stop
    QCOMPARE(p.view.TopRow(), 1);
    p.grid.SetRowCount(40);
    QCoreApplication::processEvents();
    p.view.verticalScrollBar()->setValue(3);
    QCOMPARE(p.view.TopRow(), 4);
}

void GridViewTest::ClickEventComesFromTheUserOnly() {
    ProgramGrid p;
    p.Show();
    QSignalSpy clicks(&p.view, &GridView::CellClicked);
    QTest::mouseClick(p.view.viewport(), Qt::LeftButton, {}, p.CellCentre(2, 3));
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(p.view.currentIndex(), p.model.index(2, 1));
    QTest::mouseClick(p.view.viewport(), Qt::LeftButton, {}, p.CellCentre(2, 3));
    QCOMPARE(clicks.size(), 2);  // also on the cell that already is current

    QTest::mouseClick(p.view.verticalHeader()->viewport(), Qt::LeftButton, {}, QPoint(10, 30));
    QTest::mouseClick(p.view.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    QCOMPARE(clicks.size(), 2);  // the fixed row and column raise nothing

    p.view.setFocus();
    QTest::keyClick(&p.view, Qt::Key_Down);
    QCOMPARE(clicks.size(), 3);
    QCOMPARE(p.view.currentIndex(), p.model.index(3, 1));
    QTest::keyClick(&p.view, Qt::Key_Left);
    QCOMPARE(clicks.size(), 4);
    QTest::keyClick(&p.view, Qt::Key_Left);  // at the first column: no move, no event
    QCOMPARE(clicks.size(), 4);

    p.grid.SetSelection({1, 6, 3, 6});  // a step's selection
    QCOMPARE(clicks.size(), 4);
}

void GridViewTest::ProgramSelectionMovesWithoutScrolling() {
    ProgramGrid p;
    p.grid.SetRowCount(60);
    p.Show();
    p.view.verticalScrollBar()->setValue(40);
    p.grid.SetSelection({1, 3, 3, 3});
    QCOMPARE(p.view.verticalScrollBar()->value(), 40);
    const QModelIndexList selected = p.view.selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 3);
    for (const QModelIndex& index : selected) QCOMPARE(index.row(), 2);
    QCOMPARE(p.view.currentIndex(), p.model.index(2, 0));

    p.grid.SetSelection({1, 70, 3, 70});  // a row past the end selects nothing
    QVERIFY(p.view.selectionModel()->selectedIndexes().isEmpty());
    QCOMPARE(p.view.verticalScrollBar()->value(), 40);
}

void GridViewTest::TypingFollowsTheEditingOption() {
    ProgramGrid p;
    p.Show();
    p.view.setFocus();
    p.view.setCurrentIndex(p.model.index(0, 1));
    Type(p.view, "=5");
    QVERIFY(Typing(p.view));

    p.grid.SetTyping(false);  // a run begins: what was typed is kept, typing stops
    QVERIFY(!Typing(p.view));
    QCOMPARE(p.grid.Cell(2, 1), "=5");
    QCOMPARE(p.view.editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!(p.model.flags(p.model.index(0, 1)) & Qt::ItemIsEditable));
    const QModelIndex current = p.view.currentIndex();
    Type(p.view, "7");  // neither types nor searches
    QVERIFY(!Typing(p.view));
    QCOMPARE(p.view.currentIndex(), current);
    QCOMPARE(p.grid.Cell(2, 1), "=5");

    p.grid.SetTyping(true);
    QTest::keyClick(&p.view, Qt::Key_F2);
    QVERIFY(Typing(p.view));
}

void GridViewTest::FrozenRowsStayInViewWhileTheRestScrolls() {
    lof::StringGrid grid(2, 10);
    grid.SetCell(0, 0, "Регистр");
    grid.SetCell(1, 0, "Значение");
    grid.SetCell(0, 1, "Сумматор");
    StringGridModel model(grid, false);
    GridView view(&model, 55, {138});
    view.SetFrozenRows(1);
    view.resize(216, 226);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));

    grid.SetRowCount(1002);
    for (int row = 2; row < 1002; ++row) grid.SetCellInteger(0, row, row - 1);
    grid.SetCellInteger(1, 1, 42);
    QCoreApplication::processEvents();
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    QVERIFY(view.TopRow() > 900);

    // The frozen part covers the header and the accumulator row and shows them.
    QTableView* frozen = view.FrozenView();
    QVERIFY(frozen->isVisible());
    QCOMPARE(frozen->geometry().top(), view.frameWidth());
    QCOMPARE(frozen->height(), view.horizontalHeader()->height() + view.rowHeight(0));
    QCOMPARE(frozen->rowAt(0), 0);
    QCOMPARE(frozen->verticalScrollBar()->value(), 0);
    QCOMPARE(frozen->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("Сумматор"));
    QCOMPARE(frozen->model()->data(frozen->model()->index(0, 0)).toString(), QStringLiteral("42"));

    // The wheel over the frozen rows scrolls the rest.
    const int before = view.verticalScrollBar()->value();
    QWheelEvent wheel(QPointF(60, 30), frozen->viewport()->mapToGlobal(QPointF(60, 30)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(frozen->viewport(), &wheel);
    QVERIFY(view.verticalScrollBar()->value() < before);
    QCOMPARE(frozen->verticalScrollBar()->value(), 0);
}

QTEST_MAIN(GridViewTest)
#include "GridViewTest.moc"

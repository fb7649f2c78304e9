/*
 * Builds a dialog with a summary label over a six-column table and fills it from a list of checked
 * cases. The constructor lays out the empty table once; each ShowResults call then replaces the
 * rows, counts the passes and brings the dialog to the front. The two meet in cases_, the kept
 * copy that the double-click handler indexes by table row.
 */
#include "CaseResultsWindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QTableWidgetItem* Cell(const std::string& text) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    // Leaving out Qt::ItemIsEditable keeps a double click free for choosing the case instead of
    // opening a cell editor.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

CaseResultsWindow::CaseResultsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CaseResults"));
    setWindowTitle(QStringLiteral("Проверка на тестах"));
    resize(640, 320);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("CaseSummary"));
    table_ = new QTableWidget(0, 6, this);
    table_->setObjectName(QStringLiteral("CaseTable"));
    table_->setHorizontalHeaderLabels({QStringLiteral("№"), QStringLiteral("Ввод"),
                                       QStringLiteral("Ожидалось"), QStringLiteral("Получено"),
                                       QStringLiteral("Окончание"), QStringLiteral("Итог")});
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->horizontalHeader()->setStretchLastSection(true);
    auto* column = new QVBoxLayout(this);
    column->addWidget(summary_);
    column->addWidget(table_, 1);
    // Row n of the table is element n of cases_, so the table must stay unsorted for the right
    // input to be sent.
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (row >= 0 && row < static_cast<int>(cases_.size()))
            emit InputChosen(QString::fromStdString(cases_[row].Input));
    });
}

void CaseResultsWindow::ShowResults(const std::vector<CheckedCase>& cases) {
    // The copy outlives the caller's vector, which a later double click could no longer rely on.
    cases_ = cases;
    table_->setRowCount(static_cast<int>(cases.size()));
    int passed = 0;
    for (int row = 0; row < table_->rowCount(); ++row) {
        const CheckedCase& checked = cases_[row];
        const bool pass = checked.Outcome.Passed;
        passed += pass ? 1 : 0;
        // The table owns its items: setItem deletes the one a former check left in the cell.
        table_->setItem(row, 0, Cell(std::to_string(row + 1)));
        table_->setItem(row, 1, Cell(checked.Input));
        table_->setItem(row, 2, Cell(checked.Expected));
        table_->setItem(row, 3, Cell(checked.Outcome.Output()));
        table_->setItem(row, 4, Cell(checked.Outcome.Run.Message));
        QTableWidgetItem* verdict = Cell(pass ? "верно" : "НЕВЕРНО");
        if (!pass) verdict->setForeground(Qt::red);
        table_->setItem(row, 5, verdict);
    }
    table_->resizeColumnsToContents();
    summary_->setText(QStringLiteral("Пройдено %1 из %2").arg(passed).arg(cases_.size()));
    show();
    raise();
    activateWindow();
}

/*
 * Shows the measures of a run: total figures in labels and, in a table, how often the executed
 * program rows ran. Signals of the shown program lead to one refresh, which reads the measures
 * from run control, fills the labels and hands the row counts to the table's model. The model
 * keeps just row numbers and counts, and reads the commands from the program grid when the view
 * asks for them. Signals are ignored while the window is hidden, so showing it refreshes as well.
 */
#include "StatisticsWindow.h"

#include <QAbstractTableModel>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <ranges>
#include <utility>
#include <vector>

#include "Machine.h"
#include "ShownProgram.h"
#include "StringGrid.h"

// The executed rows: number, command and operand, count.
class RowCountsModel : public QAbstractTableModel {
public:
    // The grid is held by reference and read at each display, so it must outlive the model.
    explicit RowCountsModel(const lof::StringGrid& comands, QObject* parent)
        : QAbstractTableModel(parent), comands_(comands) {}

    void SetCounts(std::vector<std::pair<int, std::uint64_t>> counts) {
        // Compares the row numbers and ignores the counts. Going from {1: 5, 3: 2} to {1: 6, 3: 2}
        // updates the cells in place; when row 4 joins, the lists differ and the model is reset,
        // which costs the view its selection.
        if (std::ranges::equal(counts | std::views::keys, counts_ | std::views::keys)) {
            // Only the counts move on: the view keeps its place.
            counts_ = std::move(counts);
            // With no rows the last index would lie at row -1, and there is nothing to repaint.
            if (!counts_.empty())
                emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
            return;
        }
        // The new counts go in between the two reset calls, because rowCount() reads counts_ and
        // the view must not see the number of rows change unannounced.
        beginResetModel();
        counts_ = std::move(counts);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        // A table's cells have no children, so a valid parent has no rows; the same holds for the
        // columns.
        return parent.isValid() ? 0 : static_cast<int>(counts_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 3;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        // index.row() is the place in the list, while row is the program's own row number: if rows
        // 1 and 3 ran, list place 1 shows program row 3.
        const auto& [row, count] = counts_[static_cast<std::size_t>(index.row())];
        if (role == Qt::TextAlignmentRole && index.column() != 1)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole) return {};
        switch (index.column()) {
            case 0:
                return row;
            case 1:
                // Joining with a blank leaves one at the end when the operand is empty;
                // simplified() removes it and shrinks runs of blanks to one.
                return QString::fromStdString(comands_.Cell(lof::kCommandCol, row) + ' ' +
                                              comands_.Cell(lof::kOperandCol, row))
                    .simplified();
            default:
                return QLocale().toString(static_cast<qulonglong>(count));
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        static const QString titles[] = {QStringLiteral("Строка"), QStringLiteral("Команда"),
                                         QStringLiteral("Выполнено раз")};
        return section >= 0 && section < 3 ? titles[section] : QVariant();
    }

private:
    const lof::StringGrid& comands_;
    std::vector<std::pair<int, std::uint64_t>> counts_;
};

namespace {

QLabel* Figure(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Lets the user mark a figure with the mouse and copy it.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for the largest count, so that the window keeps its size as the figures grow.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 16);
    return label;
}

}  // namespace

StatisticsWindow::StatisticsWindow(const lof::RunControl& control, const lof::StringGrid& comands,
                                   ShownProgram& program, QWidget* parent)
    : QDialog(parent), control_(control), counts_(new RowCountsModel(comands, this)) {
    setObjectName(QStringLiteral("StatisticsWindow"));
    setWindowTitle(QStringLiteral("Статистика"));
    setModal(false);
    setSizeGripEnabled(true);
    resize(440, 420);

    Steps = Figure("Steps", this);
    UniformCost = Figure("UniformCost", this);
    LogarithmicCost = Figure("LogarithmicCost", this);
    HighestRegister = Figure("HighestRegister", this);
    auto* figures = new QFormLayout;
    figures->addRow(QStringLiteral("Шагов выполнено:"), Steps);
    figures->addRow(QStringLiteral("Время (равномерный весовой критерий):"), UniformCost);
    figures->addRow(QStringLiteral("Время (логарифмический весовой критерий):"), LogarithmicCost);
    figures->addRow(QStringLiteral("Старший записанный регистр:"), HighestRegister);

    RowCounts = new QTableView(this);
    RowCounts->setObjectName(QStringLiteral("RowCounts"));
    RowCounts->setModel(counts_);
    RowCounts->verticalHeader()->hide();
    // The row height follows the font, with 6 pixels to spare, so that larger text is not cut off.
    RowCounts->verticalHeader()->setDefaultSectionSize(RowCounts->fontMetrics().height() + 6);
    RowCounts->horizontalHeader()->setStretchLastSection(true);
    RowCounts->setColumnWidth(0, 60);
    RowCounts->setColumnWidth(1, 120);
    RowCounts->setSelectionBehavior(QAbstractItemView::SelectRows);
    RowCounts->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CloseButton"));
    // A button with the reject role makes the box emit rejected, not accepted. Closing merely
    // hides the dialog, as delete-on-close is not set here, so it can be shown again with its
    // widgets intact.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(figures);
    layout->addWidget(new QLabel(QStringLiteral("Выполнение строк:"), this));
    layout->addWidget(RowCounts, 1);
    layout->addWidget(buttons);

    // A braced list needs a single type, so a signal can join this loop only if its signature
    // matches the others. Refresh takes no arguments, and Qt drops those a signal carries.
    for (const auto changed : {&ShownProgram::RunStarted, &ShownProgram::RunPaused,
                               &ShownProgram::RunEnded, &ShownProgram::StepsChanged})
        connect(&program, changed, this, &StatisticsWindow::Refresh);
    connect(&program, &ShownProgram::Replaced, this, &StatisticsWindow::Refresh);
    // The rows' commands as they stand now.
    connect(&program, &ShownProgram::TableChanged, this, &StatisticsWindow::Refresh);
}

void StatisticsWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Brings in what happened while the window was hidden. Qt marks a widget visible before
    // sending its show event, so the check at the start of Refresh lets this call through.
    Refresh();
}

void StatisticsWindow::Refresh() {
    // Spares a hidden window the work of formatting figures and comparing rows on each signal of a
    // run.
    if (!isVisible()) return;
    const lof::RunMeasures& measures = control_.Measures();
    const QLocale locale;
    // One counter serves this figure and the next: under the uniform criterion a step costs 1, so
    // the time equals the number of steps.
    Steps->setText(locale.toString(static_cast<qulonglong>(measures.Uniform)));
    UniformCost->setText(locale.toString(static_cast<qulonglong>(measures.Uniform)));
    LogarithmicCost->setText(locale.toString(static_cast<qulonglong>(measures.Logarithmic)));
    // A negative number stands for no register written; 0 is a real register and is shown as "0".
    HighestRegister->setText(measures.HighestRegister < 0
                                 ? QStringLiteral("нет")
                                 : QString::number(measures.HighestRegister));
    // Comes last and replaces the whole list; the model itself decides whether the view can keep
    // its place.
    counts_->SetCounts(measures.ExecutedRows());
}

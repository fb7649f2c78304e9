#include "CommandChooser.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "GridView.h"
#include "Machine.h"
#include "StringGridModel.h"

namespace {

// The first two characters of an item go into the command cell.
const QStringList& ChooserItems() {
    static const QStringList items{
        QStringLiteral("  "),
        QStringLiteral("L Загр."),
        QStringLiteral("St Помест. в память"),
        QStringLiteral("A Добавить"),
        QStringLiteral("S Отнять"),
        QStringLiteral("M Умножить"),
        QStringLiteral("D Делить"),
        QStringLiteral("R Считать"),
        QStringLiteral("W Записать"),
        QStringLiteral("J Безусл. переход"),
        QStringLiteral("JG Усл. переход"),
        QStringLiteral("JZ Усл. переход"),
        QStringLiteral("H Останова"),
    };
    return items;
}

}  // namespace

void MnemonicListView::keyboardSearch(const QString& search) {
    // Keys typed in quick succession make one search, as in any item view.
    if (!sinceLastKey_.isValid() || sinceLastKey_.elapsed() > QApplication::keyboardInputInterval())
        typed_.clear();
    sinceLastKey_.restart();
    typed_ += search;
    const QAbstractItemModel* items = model();
    if (!items || typed_.isEmpty()) return;
    for (int row = 0; row < items->rowCount(); ++row) {
        const QModelIndex item = items->index(row, 0);
        if (item.data().toString().section(QLatin1Char(' '), 0, 0) == typed_) {
            setCurrentIndex(item);
            return;
        }
    }
    const QModelIndexList found = items->match(items->index(0, 0), Qt::DisplayRole, typed_, 1,
                                               Qt::MatchStartsWith | Qt::MatchWrap);
    if (!found.isEmpty()) setCurrentIndex(found.front());
}

CommandChooser::CommandChooser(GridView* table, QWidget* parent)
    : QComboBox(parent), table_(table) {
    setView(new MnemonicListView(this));
    setEditable(true);  // an editable combo completes typed text inline
    setInsertPolicy(QComboBox::NoInsert);
    addItems(ChooserItems());
    setMaxVisibleItems(ChooserItems().size());
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setFixedSize(71, 21);
    FitListWidth();
    view()->installEventFilter(this);
    hide();
}

bool CommandChooser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::KeyPress) {
        if (QAction* action = WindowAction(*static_cast<QKeyEvent*>(event))) {
            hidePopup();
            action->trigger();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

QAction* CommandChooser::WindowAction(const QKeyEvent& key) const {
    const QKeySequence pressed(key.keyCombination());
    for (QAction* action : window()->findChildren<QAction*>())
        if (action->isEnabled() && action->shortcuts().contains(pressed)) return action;
    return nullptr;
}

void CommandChooser::FitListWidth() {
    // The list is wider than the cell, so that the descriptions show whole.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 24);
}

int CommandChooser::Left() const {
    return table_->viewport()->mapTo(parentWidget(), QPoint(0, 0)).x();
}

void CommandChooser::OpenOver(const QModelIndex& cell, const QString& text) {
    const QRect rect = table_->visualRect(cell);
    move(Left(), table_->viewport()->mapTo(parentWidget(), rect.topLeft()).y());
    setCurrentIndex(findText(text));
    setEditText(text);
    show();
    raise();
    setFocus();
    showPopup();
}

int CommandChooser::TargetRow() const {
    // Counted from the row at the top of the table's scrolling area; rows past the last one
    // continue the same pitch.
    const int y = table_->viewport()->mapFrom(parentWidget(), pos()).y();
    const int topRow = std::max(table_->rowAt(0), 0);
    const int topY = table_->rowViewportPosition(topRow);
    const int pitch = table_->RowPitch();
    const int rowsDown = static_cast<int>(std::floor(static_cast<double>(y - topY) / pitch));
    return StringGridModel::GridRow(topRow + rowsDown);
}

void CommandChooser::CloseAt(int row) {
    hide();
    const QModelIndex edited = table_->model()->index(
        StringGridModel::ModelRow(row), StringGridModel::ModelColumn(lof::kCommandCol));
    if (edited.isValid())
        table_->selectionModel()->setCurrentIndex(edited, QItemSelectionModel::ClearAndSelect);
    table_->setFocus();
}

void CommandChooser::Rescaled() {
    hidePopup();
    hide();
    FitListWidth();
}

void CommandChooser::wheelEvent(QWheelEvent* event) {
    if (view()->isVisible()) {
        QComboBox::wheelEvent(event);
        return;
    }
    QApplication::sendEvent(table_->viewport(), event);
}

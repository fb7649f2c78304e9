#include "CommandChooser.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "Commands.h"
#include "GridView.h"
#include "Machine.h"
#include "StringGridModel.h"

namespace {

// The blank item, then the commands' items; the first two characters of an item go into the
// command cell.
QStringList ChooserItems() {
    QStringList items{QString::fromUtf8(lof::kBlankChooserItem)};
    for (const lof::Command& command : lof::kCommands)
        items << QString::fromUtf8(command.ChooserItem);
    return items;
}

bool MovesToAnotherRow(const QKeyEvent& key) {
    if (key.modifiers() & Qt::AltModifier) return false;  // Alt+Down opens the list
    switch (key.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
    }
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
    setEditable(true);
    // Typed text stays as typed: "S" and Enter is "S", not the first item that begins so.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    const QStringList items = ChooserItems();
    addItems(items);
    setMaxVisibleItems(static_cast<int>(items.size()));
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setFixedSize(71, 21);
    FitListWidth();
    view()->installEventFilter(this);
    // An item's text is chosen by the combo box itself; any other typed text by the window.
    connect(lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (!isHidden() && findText(currentText()) < 0) emit TypedCommandEntered();
    });
    connect(table_->verticalScrollBar(), &QScrollBar::valueChanged, this, &CommandChooser::Refresh);
    hide();
}

bool CommandChooser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::KeyPress) {
        QAction* action = WindowAction(*static_cast<QKeyEvent*>(event));
        if (action && action->isEnabled()) {
            hidePopup();
            action->trigger();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

bool CommandChooser::event(QEvent* event) {
    // The combo box hands its keys to its edit field, which would take the editing keys.
    const bool shortcut = event->type() == QEvent::ShortcutOverride;
    if ((shortcut || event->type() == QEvent::KeyPress) &&
        WindowAction(*static_cast<QKeyEvent*>(event))) {
        // Not taken: the window's short cut fires when its action is enabled, and the key does
        // nothing here either way.
        event->setAccepted(!shortcut);
        return true;
    }
    return QComboBox::event(event);
}

QAction* CommandChooser::WindowAction(const QKeyEvent& key) const {
    const QKeySequence pressed(key.keyCombination());
    const QObject* actions = window()->findChild<QObject*>(QStringLiteral("AcLst"));
    if (!actions) return nullptr;
    for (QAction* action : actions->findChildren<QAction*>())
        if (action->shortcuts().contains(pressed)) return action;
    return nullptr;
}

void CommandChooser::FitListWidth() {
    // The list is wider than the cell, so that the descriptions show whole.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 24);
}

int CommandChooser::Left() const {
    return table_->viewport()->mapTo(parentWidget(), QPoint(0, 0)).x();
}

void CommandChooser::OpenOver(const QModelIndex& cell) {
    const QRect rect = table_->visualRect(cell);
    move(Left(), table_->viewport()->mapTo(parentWidget(), rect.topLeft()).y());
    ShowCommand(
        table_->GridModel()->Grid().Cell(lof::kCommandCol, StringGridModel::GridRow(cell.row())));
    show();
    raise();
    setFocus();
    showPopup();
}

void CommandChooser::ShowCommand(const std::string& cell) {
    const lof::Command* command = lof::CommandOf(cell);
    int item = -1;
    if (command && cell == command->CellText())
        item = static_cast<int>(command->Id) + 1;
    else if (cell.empty() || cell == lof::kBlankChooserItem)
        item = 0;
    setCurrentIndex(item);
    if (item < 0) setEditText(QString::fromStdString(cell));
    SelectWholeText();
}

void CommandChooser::SelectWholeText() {
    // Typing replaces what it shows. Selected backwards, so that the field shows the text's
    // start (the mnemonic), not its end.
    const int length = static_cast<int>(lineEdit()->text().size());
    lineEdit()->setSelection(length, -length);
}

void CommandChooser::Refresh() {
    if (isHidden()) return;
    const int row = TargetRow();
    const lof::StringGrid& grid = table_->GridModel()->Grid();
    if (row >= 1 && row < grid.RowCount()) {
        ShowCommand(grid.Cell(lof::kCommandCol, row));
        return;
    }
    const bool focused = hasFocus();
    hidePopup();
    hide();
    if (focused) table_->setFocus();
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

void CommandChooser::hidePopup() {
    QComboBox::hidePopup();
    SelectWholeText();
}

void CommandChooser::keyPressEvent(QKeyEvent* event) {
    if (MovesToAnotherRow(*event)) {
        // From the row under the chooser, as the arrow keys move in the table.
        CloseAt(TargetRow());
        QApplication::sendEvent(table_, event);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        CloseAt(TargetRow());
        return;
    }
    QComboBox::keyPressEvent(event);
}

void CommandChooser::wheelEvent(QWheelEvent* event) {
    if (view()->isVisible()) {
        QComboBox::wheelEvent(event);
        return;
    }
    QApplication::sendEvent(table_->viewport(), event);
}

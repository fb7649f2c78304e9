/*
 * Carries out the edits of the program table so that each can be undone. An editing method builds
 * a TableChange, and Push wraps it in a command on the undo stack and has the view refreshed. Cell
 * typing reaches the same path through the model's cell writer. The locked_ flag follows the
 * grid's typing state and, with the stack's own signals, decides which actions are enabled.
 * Selections are handled in grid coordinates and converted from and to model indexes in
 * SelectedCells and SelectCells.
 */
#include "ProgramEditor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QUndoStack>
#include <algorithm>

#include "GridView.h"
#include "Machine.h"
#include "ProgramClipboard.h"
#include "ProgramTableCommand.h"
#include "StringGridModel.h"
#include "WindowActions.h"

ProgramEditor::ProgramEditor(lof::StringGrid& comands, lof::Breakpoints& breakpoints,
                             QUndoStack& history, GridView* view, const WindowActions& actions,
                             std::function<void(const QString&)> showStatus, QObject* parent)
    : QObject(parent),
      comands_(comands),
      breakpoints_(breakpoints),
      view_(view),
      actions_(actions),
      showStatus_(std::move(showStatus)),
      history_(&history) {
    connect(history_, &QUndoStack::canUndoChanged, this, &ProgramEditor::UpdateActions);
    connect(history_, &QUndoStack::canRedoChanged, this, &ProgramEditor::UpdateActions);
    connect(view_->GridModel(), &StringGridModel::GridTypingChanged, this, [this](bool typing) {
        locked_ = !typing;
        UpdateActions();
    });
    // Text typed into a cell goes through TypeCell rather than straight into the grid, so it
    // becomes an undo step too.
    view_->GridModel()->SetCellWriter(
        [this](int col, int row, const std::string& text) { return TypeCell(col, row, text); });

    rowsMenu_ = new QMenu(view_->window());
    rowsMenu_->setObjectName(QStringLiteral("RowsMenu"));
    rowsMenu_->addActions({actions_.InsertRow, actions_.DeleteRows});
    rowsMenu_->addSeparator();
    rowsMenu_->addActions({actions_.Cut, actions_.Copy, actions_.Paste});
    // The signals above report changes only, so the starting state has to be read once here.
    locked_ = !comands_.Typing();
    UpdateActions();
}

void ProgramEditor::NewHistory() {
    // Drops the steps without undoing them: the table stays as it is and becomes the new starting
    // point.
    history_->clear();
    breakpoints_.Clear();  // they belong to the rows of the program that went
    Shown();
}

void ProgramEditor::Shown() {
    StringGridModel* model = view_->GridModel();
    model->Flush();
    // Breakpoints may have moved with the rows.
    model->RowLooksChanged(1, comands_.RowCount());
}

void ProgramEditor::UpdateActions() {
    actions_.Undo->setEnabled(!locked_ && history_->canUndo());
    actions_.Redo->setEnabled(!locked_ && history_->canRedo());
    for (QAction* change : {actions_.Cut, actions_.Paste, actions_.InsertRow, actions_.DeleteRows})
        change->setEnabled(!locked_);
}

void ProgramEditor::Push(lof::TableChange change, const QString& text) {
    // An empty change must not reach the stack: it would leave an undo step that does nothing, and
    // any push discards the steps waiting for redo.
    if (change.Empty()) return;
    // QUndoStack takes ownership of the command and calls its redo() at once, so that call is what
    // applies the change.
    history_->push(new ProgramTableCommand(comands_, breakpoints_, std::move(change), text));
    Shown();
}

bool ProgramEditor::TypeCell(int col, int row, const std::string& text) {
    lof::TableChangeBuilder change(comands_);
    change.SetCell(col, row, text);
    Push(change.Finish(), QStringLiteral("Ввод"));
    return true;
}

void ProgramEditor::ChooseCommand(int row, const std::string& command, bool blank) {
    lof::TableChangeBuilder change(comands_);
    // A command chosen in the last row adds a row after it: with RowCount() 5, choosing in row 4
    // makes it 6. Both parts sit in one change, so a single undo takes them back together.
    if (row == comands_.RowCount() - 1 && !blank) change.SetRowCount(comands_.RowCount() + 1);
    change.SetCell(lof::kCommandCol, row, command);
    Push(change.Finish(), QStringLiteral("Команда"));
}

void ProgramEditor::Undo() {
    if (locked_) return;
    history_->undo();
    Shown();
}

void ProgramEditor::Redo() {
    if (locked_) return;
    history_->redo();
    Shown();
}

// Returns the smallest rectangle around the selection, so cells lying between scattered ones are
// included: (1, 2) and (3, 5) as column and row give columns 1 to 3, rows 2 to 5. With nothing
// selected it is the current cell, and failing that the command cell of row 1.
lof::GridRect ProgramEditor::SelectedCells() const {
    const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    const QModelIndex current = view_->currentIndex();
    if (selected.isEmpty()) {
        if (!current.isValid()) return {lof::kCommandCol, 1, lof::kCommandCol, 1};
        const int col = StringGridModel::GridColumn(current.column());
        const int row = StringGridModel::GridRow(current.row());
        return {col, row, col, row};
    }
    // Holds model coordinates until the return converts them to grid ones.
    lof::GridRect cells{selected.front().column(), selected.front().row(),
                        selected.front().column(), selected.front().row()};
    for (const QModelIndex& index : selected) {
        cells.Left = std::min(cells.Left, index.column());
        cells.Right = std::max(cells.Right, index.column());
        cells.Top = std::min(cells.Top, index.row());
        cells.Bottom = std::max(cells.Bottom, index.row());
    }
    return {StringGridModel::GridColumn(cells.Left), StringGridModel::GridRow(cells.Top),
            StringGridModel::GridColumn(cells.Right), StringGridModel::GridRow(cells.Bottom)};
}

void ProgramEditor::SelectCells(const lof::GridRect& cells) {
    QAbstractItemModel* model = view_->model();
    // A block reaching below the table is cut at its last row; one that starts below it leaves the
    // selection untouched.
    const int bottom = std::min(StringGridModel::ModelRow(cells.Bottom), model->rowCount() - 1);
    const QModelIndex topLeft = model->index(StringGridModel::ModelRow(cells.Top),
                                             StringGridModel::ModelColumn(cells.Left));
    const QModelIndex bottomRight = model->index(bottom, StringGridModel::ModelColumn(cells.Right));
    if (!topLeft.isValid() || !bottomRight.isValid()) return;
    // NoUpdate moves only the current cell; the next call then selects the whole block in place of
    // the old selection.
    view_->selectionModel()->setCurrentIndex(topLeft, QItemSelectionModel::NoUpdate);
    view_->selectionModel()->select(QItemSelection(topLeft, bottomRight),
                                    QItemSelectionModel::ClearAndSelect);
}

void ProgramEditor::Copy() {
    QApplication::clipboard()->setText(
        QString::fromStdString(lof::CellsText(comands_, SelectedCells())));
}

void ProgramEditor::Cut() {
    if (locked_) return;
    const lof::GridRect cells = SelectedCells();
    // Copy reads the table, so it has to come before the cells are cleared.
    Copy();
    Push(lof::ClearCells(comands_, cells), QStringLiteral("Вырезать"));
}

void ProgramEditor::Paste() {
    if (locked_) return;
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty()) return;  // an empty clipboard empties no row
    const lof::GridRect cells = SelectedCells();
    const auto rows = lof::PastedRows(text.toStdString(), cells.Left);
    std::size_t width = 0;
    for (const auto& fields : rows) width = std::max(width, fields.size());
    Push(lof::WriteCells(comands_, cells.Left, cells.Top, rows), QStringLiteral("Вставить"));
    // Selects the area pasted into, as wide as the longest row but not past the comment column:
    // two rows pasted at row 4 select rows 4 and 5.
    SelectCells({cells.Left, cells.Top,
                 std::min(cells.Left + static_cast<int>(width) - 1, lof::kCommentCol),
                 cells.Top + static_cast<int>(rows.size()) - 1});
}

void ProgramEditor::InsertRow() {
    if (locked_) return;
    const int row = SelectedCells().Top;
    lof::TableChange change = lof::InsertRows(comands_, row, 1);
    // Read before the change is moved into Push.
    const int renumbered = change.renumberedJumps;
    Push(std::move(change), QStringLiteral("Вставить строку"));
    SelectCells({lof::kCommandCol, row, lof::kCommentCol, row});
    showStatus_(QStringLiteral("Перенумеровано переходов: %1").arg(renumbered));
}

void ProgramEditor::DeleteRows() {
    if (locked_) return;
    const lof::GridRect cells = SelectedCells();
    // Row 0 counts in RowCount() but is no program row, so the last one is RowCount() - 1. With
    // RowCount() 1, last is 0 and the check below returns.
    const int last = std::min(cells.Bottom, comands_.RowCount() - 1);
    if (cells.Top > last) return;
    lof::TableChange change = lof::DeleteRows(comands_, cells.Top, last);
    const int renumbered = change.renumberedJumps;
    Push(std::move(change), QStringLiteral("Удалить строки"));
    // Selects the row that now has the first deleted row's number; if the table has become too
    // short for it, SelectCells does nothing.
    SelectCells({lof::kCommandCol, cells.Top, lof::kCommentCol, cells.Top});
    showStatus_(QStringLiteral("Перенумеровано переходов: %1").arg(renumbered));
}

void ProgramEditor::SelectAll() {
    SelectCells({lof::kCommandCol, 1, lof::kCommentCol, comands_.RowCount() - 1});
}

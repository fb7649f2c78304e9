/*
 * Turns the user's editing of the program table into changes on the shown program. Each edit
 * follows one path: a function of the lof namespace works out a TableChange from comands_, Push
 * hands it to program_ with a caption, and the grid model is flushed so that the view follows.
 * Clipboard and row commands take their target from SelectedCells and, except for copying and
 * cutting, set a new selection afterwards.
 */
#include "ProgramEditor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <algorithm>

#include "Commands.h"
#include "GridView.h"
#include "Machine.h"
#include "ProgramClipboard.h"
#include "ShownProgram.h"
#include "StringGridModel.h"
#include "WindowActions.h"

ProgramEditor::ProgramEditor(ShownProgram& program, lof::StringGrid& comands, GridView* view,
                             const WindowActions& actions,
                             std::function<void(const QString&)> showStatus, QObject* parent)
    : QObject(parent),
      program_(program),
      comands_(comands),
      view_(view),
      showStatus_(std::move(showStatus)) {
    // Text typed into a cell comes to TypeCell through this writer, and so takes the same path as
    // the other edits.
    view_->GridModel()->SetCellWriter(
        [this](int col, int row, const std::string& text) { return TypeCell(col, row, text); });

    rowsMenu_ = new QMenu(view_->window());
    rowsMenu_->setObjectName(QStringLiteral("RowsMenu"));
    rowsMenu_->addActions({actions.InsertRow, actions.DeleteRows});
    rowsMenu_->addSeparator();
    rowsMenu_->addActions({actions.Cut, actions.Copy, actions.Paste});
}

// Needed after every change, undo and redo, and before SelectCells, which checks its cells against
// the model's rows.
void ProgramEditor::Shown() { view_->GridModel()->Flush(); }

void ProgramEditor::Push(lof::TableChange change, const QString& text) {
    program_.Change(std::move(change), text);
    Shown();
}

bool ProgramEditor::TypeCell(int col, int row, const std::string& text) {
    Push(lof::TypeCell(comands_, col, row, text), QStringLiteral("Ввод"));
    return true;
}

void ProgramEditor::ChooseCommand(int row, const std::string& command, bool blank) {
    Push(lof::ChooseCommand(comands_, row, command, blank), QStringLiteral("Команда"));
}

void ProgramEditor::Undo() {
    program_.Undo();
    Shown();
}

void ProgramEditor::Redo() {
    program_.Redo();
    Shown();
}

// Gives the smallest rectangle around the selection, in grid coordinates. Cells picked apart, say
// at model rows 2 and 5, also take in the rows between them. With nothing selected it is the
// current cell, and without one the command cell of row 1.
lof::GridRect ProgramEditor::SelectedCells() const {
    const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    const QModelIndex current = view_->currentIndex();
    if (selected.isEmpty()) {
        if (!current.isValid()) return {lof::kCommandCol, 1, lof::kCommandCol, 1};
        const int col = StringGridModel::GridColumn(current.column());
        const int row = StringGridModel::GridRow(current.row());
        return {col, row, col, row};
    }
    // The bounds are gathered in model coordinates and converted to grid coordinates only in the
    // return.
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
    // Only the bottom is clamped to the last row; a corner that is still invalid leaves the
    // selection as it was.
    const int bottom = std::min(StringGridModel::ModelRow(cells.Bottom), model->rowCount() - 1);
    const QModelIndex topLeft = model->index(StringGridModel::ModelRow(cells.Top),
                                             StringGridModel::ModelColumn(cells.Left));
    const QModelIndex bottomRight = model->index(bottom, StringGridModel::ModelColumn(cells.Right));
    if (!topLeft.isValid() || !bottomRight.isValid()) return;
    // The current cell moves without touching the selection, which the next call then replaces as
    // a whole.
    view_->selectionModel()->setCurrentIndex(topLeft, QItemSelectionModel::NoUpdate);
    view_->selectionModel()->select(QItemSelection(topLeft, bottomRight),
                                    QItemSelectionModel::ClearAndSelect);
}

void ProgramEditor::Copy() {
    QApplication::clipboard()->setText(
        QString::fromStdString(lof::CellsText(comands_, SelectedCells())));
}

void ProgramEditor::Cut() {
    if (!program_.Editable()) return;
    const lof::GridRect cells = SelectedCells();
    // Copying has to come before Push, which empties the cells in the table.
    Copy();
    Push(lof::ClearCells(comands_, cells), QStringLiteral("Вырезать"));
}

void ProgramEditor::Paste() {
    if (!program_.Editable()) return;
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty()) return;  // an empty clipboard empties no row
    const lof::GridRect cells = SelectedCells();
    const auto rows = lof::PastedRows(text.toStdString(), cells.Left);
    std::size_t width = 0;
    // Rows may differ in length, so the widest sets the selection: from column 1, rows of one and
    // three fields select columns 1 to 3, cut off at the comment column.
    for (const auto& fields : rows) width = std::max(width, fields.size());
    Push(lof::WriteCells(comands_, cells.Left, cells.Top, rows), QStringLiteral("Вставить"));
    SelectCells({cells.Left, cells.Top,
                 std::min(cells.Left + static_cast<int>(width) - 1, lof::kCommentCol),
                 cells.Top + static_cast<int>(rows.size()) - 1});
}

void ProgramEditor::InsertRow() {
    if (!program_.Editable()) return;
    // The new row goes in at the top row of the selection, and one row is inserted however many
    // are selected.
    const int row = SelectedCells().Top;
    lof::TableChange change = lof::InsertRows(comands_, row, 1);
    // The count is read before std::move gives the change away.
    const int renumbered = change.renumberedJumps;
    Push(std::move(change), QStringLiteral("Вставить строку"));
    SelectCells({lof::kCommandCol, row, lof::kCommentCol, row});
    showStatus_(QStringLiteral("Перенумеровано переходов: %1").arg(renumbered));
}

void ProgramEditor::DeleteRows() {
    if (!program_.Editable()) return;
    const lof::GridRect cells = SelectedCells();
    // Grid rows run from 1 to RowCount() - 1, so a selection reaching further is cut to the last
    // one, and one that starts beyond it deletes nothing.
    const int last = std::min(cells.Bottom, comands_.RowCount() - 1);
    if (cells.Top > last) return;
    lof::TableChange change = lof::DeleteRows(comands_, cells.Top, last);
    const int renumbered = change.renumberedJumps;
    Push(std::move(change), QStringLiteral("Удалить строки"));
    // Selects the row now standing where the first deleted one was.
    SelectCells({lof::kCommandCol, cells.Top, lof::kCommentCol, cells.Top});
    showStatus_(QStringLiteral("Перенумеровано переходов: %1").arg(renumbered));
}

void ProgramEditor::SelectAll() {
    // Starts at row 1 and the command column, as row 0 of the grid is not a program row.
    SelectCells({lof::kCommandCol, 1, lof::kCommentCol, comands_.RowCount() - 1});
}

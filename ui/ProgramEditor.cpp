#include "ProgramEditor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>
#include <algorithm>

#include "GridView.h"
#include "Machine.h"
#include "ProgramClipboard.h"
#include "ProgramTableCommand.h"
#include "StringGridModel.h"

ProgramEditor::ProgramEditor(lof::StringGrid& comands, QUndoStack& history, GridView* view,
                             std::function<void(const QString&)> showStatus, QObject* parent)
    : QObject(parent),
      comands_(comands),
      view_(view),
      showStatus_(std::move(showStatus)),
      history_(&history) {
    const auto keys = [](std::initializer_list<QKeySequence> list) { return QList(list); };
    AcUndo = MakeAction("AcUndo", QStringLiteral("Отменить"), "edit-undo",
                        QStringLiteral("Отменить последнее изменение программы"),
                        keys({QKeySequence(Qt::CTRL | Qt::Key_Z)}));
    AcRedo = MakeAction(
        "AcRedo", QStringLiteral("Повторить"), "edit-redo",
        QStringLiteral("Повторить отменённое изменение программы"),
        keys({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    AcCut = MakeAction("AcCut", QStringLiteral("Вырезать"), "edit-cut",
                       QStringLiteral("Вырезать выделенные ячейки в буфер обмена"),
                       keys({QKeySequence(Qt::CTRL | Qt::Key_X)}));
    AcCopy = MakeAction("AcCopy", QStringLiteral("Копировать"), "edit-copy",
                        QStringLiteral("Копировать выделенные ячейки в буфер обмена"),
                        keys({QKeySequence(Qt::CTRL | Qt::Key_C)}));
    AcPaste = MakeAction("AcPaste", QStringLiteral("Вставить"), "edit-paste",
                         QStringLiteral("Вставить строки программы из буфера обмена"),
                         keys({QKeySequence(Qt::CTRL | Qt::Key_V)}));
    AcInsertRow = MakeAction(
        "AcInsertRow", QStringLiteral("Вставить строку"), "list-add",
        QStringLiteral("Вставить пустую строку над текущей. Переходы перенумеровываются."),
        keys({QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Equal),
              QKeySequence(Qt::CTRL | Qt::ALT | Qt::KeypadModifier | Qt::Key_Plus)}));
    AcDeleteRows =
        MakeAction("AcDeleteRows", QStringLiteral("Удалить строки"), "list-remove",
                   QStringLiteral("Удалить выделенные строки. Переходы перенумеровываются."),
                   keys({QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Minus),
                         QKeySequence(Qt::CTRL | Qt::ALT | Qt::KeypadModifier | Qt::Key_Minus)}));
    AcSelectAll = MakeAction("AcSelectAll", QStringLiteral("Выделить всё"), "edit-select-all",
                             QStringLiteral("Выделить все строки программы"),
                             keys({QKeySequence(Qt::CTRL | Qt::Key_A)}));

    connect(AcUndo, &QAction::triggered, this, &ProgramEditor::Undo);
    connect(AcRedo, &QAction::triggered, this, &ProgramEditor::Redo);
    connect(AcCut, &QAction::triggered, this, &ProgramEditor::Cut);
    connect(AcCopy, &QAction::triggered, this, &ProgramEditor::Copy);
    connect(AcPaste, &QAction::triggered, this, &ProgramEditor::Paste);
    connect(AcInsertRow, &QAction::triggered, this, &ProgramEditor::InsertRow);
    connect(AcDeleteRows, &QAction::triggered, this, &ProgramEditor::DeleteRows);
    connect(AcSelectAll, &QAction::triggered, this, &ProgramEditor::SelectAll);
    connect(history_, &QUndoStack::canUndoChanged, this, &ProgramEditor::UpdateActions);
    connect(history_, &QUndoStack::canRedoChanged, this, &ProgramEditor::UpdateActions);
    connect(view_->GridModel(), &StringGridModel::GridTypingChanged, this, [this](bool typing) {
        locked_ = !typing;
        UpdateActions();
    });
    view_->GridModel()->SetCellWriter(
        [this](int col, int row, const std::string& text) { return TypeCell(col, row, text); });

    rowsMenu_ = new QMenu(view_->window());
    rowsMenu_->setObjectName(QStringLiteral("RowsMenu"));
    rowsMenu_->addActions({AcInsertRow, AcDeleteRows});
    rowsMenu_->addSeparator();
    rowsMenu_->addActions({AcCut, AcCopy, AcPaste});
    locked_ = !comands_.Typing();
    UpdateActions();
}

QAction* ProgramEditor::MakeAction(const char* name, const QString& caption, const char* icon,
                                   const QString& hint, const QList<QKeySequence>& keys) {
    auto* action = new QAction(QIcon::fromTheme(QLatin1String(icon)), caption, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(keys);
    // The hint is the tool tip, as for every control; a menu shows it in the status bar.
    action->setToolTip(hint);
    connect(action, &QAction::hovered, this, [this, action] { showStatus_(action->toolTip()); });
    return action;
}

QMenu* ProgramEditor::AddMenu(QMenuBar* bar, QAction* before) {
    auto* menu = new QMenu(QStringLiteral("Правка"), bar);
    menu->setObjectName(QStringLiteral("MEdit"));
    menu->addActions({AcUndo, AcRedo});
    menu->addSeparator();
    menu->addActions({AcCut, AcCopy, AcPaste});
    menu->addSeparator();
    menu->addActions({AcInsertRow, AcDeleteRows});
    menu->addSeparator();
    menu->addAction(AcSelectAll);
    bar->insertMenu(before, menu);
    // The window takes the keys whichever control has the focus; edit boxes keep their own.
    view_->window()->addActions(menu->actions());
    return menu;
}

void ProgramEditor::NewHistory() { history_->clear(); }

void ProgramEditor::UpdateActions() {
    AcUndo->setEnabled(!locked_ && history_->canUndo());
    AcRedo->setEnabled(!locked_ && history_->canRedo());
    for (QAction* change : {AcCut, AcPaste, AcInsertRow, AcDeleteRows})
        change->setEnabled(!locked_);
}

void ProgramEditor::Push(lof::TableChange change, const QString& text) {
    if (change.Empty()) return;
    history_->push(new ProgramTableCommand(comands_, std::move(change), text));
    view_->GridModel()->Flush();
}

bool ProgramEditor::TypeCell(int col, int row, const std::string& text) {
    lof::TableChangeBuilder change(comands_);
    change.SetCell(col, row, text);
    Push(change.Finish(), QStringLiteral("Ввод"));
    return true;
}

void ProgramEditor::ChooseCommand(int row, const std::string& command, bool blank) {
    lof::TableChangeBuilder change(comands_);
    if (row == comands_.RowCount() - 1 && !blank) change.SetRowCount(comands_.RowCount() + 1);
    change.SetCell(lof::kCommandCol, row, command);
    Push(change.Finish(), QStringLiteral("Команда"));
}

void ProgramEditor::Undo() {
    if (locked_) return;
    history_->undo();
    view_->GridModel()->Flush();
}

void ProgramEditor::Redo() {
    if (locked_) return;
    history_->redo();
    view_->GridModel()->Flush();
}

lof::GridRect ProgramEditor::SelectedCells() const {
    const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    const QModelIndex current = view_->currentIndex();
    if (selected.isEmpty()) {
        if (!current.isValid()) return {lof::kCommandCol, 1, lof::kCommandCol, 1};
        const int col = StringGridModel::GridColumn(current.column());
        const int row = StringGridModel::GridRow(current.row());
        return {col, row, col, row};
    }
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
    const int bottom = std::min(StringGridModel::ModelRow(cells.Bottom), model->rowCount() - 1);
    const QModelIndex topLeft = model->index(StringGridModel::ModelRow(cells.Top),
                                             StringGridModel::ModelColumn(cells.Left));
    const QModelIndex bottomRight = model->index(bottom, StringGridModel::ModelColumn(cells.Right));
    if (!topLeft.isValid() || !bottomRight.isValid()) return;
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
    SelectCells({cells.Left, cells.Top,
                 std::min(cells.Left + static_cast<int>(width) - 1, lof::kCommentCol),
                 cells.Top + static_cast<int>(rows.size()) - 1});
}

void ProgramEditor::InsertRow() {
    if (locked_) return;
    const int row = SelectedCells().Top;
    lof::TableChange change = lof::InsertRows(comands_, row, 1);
    const int renumbered = change.renumberedJumps;
    Push(std::move(change), QStringLiteral("Вставить строку"));
    SelectCells({lof::kCommandCol, row, lof::kCommentCol, row});
    showStatus_(QStringLiteral("Перенумеровано переходов: %1").arg(renumbered));
}

void ProgramEditor::DeleteRows() {
    if (locked_) return;
    const lof::GridRect cells = SelectedCells();
    const int last = std::min(cells.Bottom, comands_.RowCount() - 1);
    if (cells.Top > last) return;
    lof::TableChange change = lof::DeleteRows(comands_, cells.Top, last);
    const int renumbered = change.renumberedJumps;
    Push(std::move(change), QStringLiteral("Удалить строки"));
    SelectCells({lof::kCommandCol, cells.Top, lof::kCommentCol, cells.Top});
    showStatus_(QStringLiteral("Перенумеровано переходов: %1").arg(renumbered));
}

void ProgramEditor::SelectAll() {
    SelectCells({lof::kCommandCol, 1, lof::kCommentCol, comands_.RowCount() - 1});
}

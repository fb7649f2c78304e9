/*
 * Presents a string grid to Qt's views, with grid row 0 and column 0 as headers and the rest as
 * the table's body. As the grid's observer it passes selection and typing changes on at once, but
 * gathers cell changes into one rectangle that a queued Flush announces. The body's size follows
 * shownRows_, which moves only along with the row signals, so the views and the model agree on the
 * count. Texts typed in a view come back through setData.
 */
#include "StringGridModel.h"

#include <algorithm>

StringGridModel::StringGridModel(lof::StringGrid& grid, bool typingAllowed, QObject* parent)
    : QAbstractTableModel(parent),
      grid_(grid),
      typingAllowed_(typingAllowed),
      shownRows_(grid.RowCount()) {
    grid_.SetObserver(this);
}

// The grid is still used here, so it must outlive the model.
StringGridModel::~StringGridModel() { grid_.SetObserver(nullptr); }

QString StringGridModel::CellText(int col, int row) const {
    return QString::fromStdString(grid_.Cell(col, row));
}

// Shortens a long text for display without converting all of it: at most four bytes per shown
// character are decoded, then the result is cut to kShownLength and given an ellipsis. Editors get
// the whole text through EditRole.
QString StringGridModel::ShownText(int col, int row) const {
    const std::string& text = grid_.Cell(col, row);
    // Four bytes per character at most: a text this short is shown whole.
    if (text.size() <= static_cast<std::size_t>(kShownLength)) return CellText(col, row);
    std::size_t cut = static_cast<std::size_t>(kShownLength) * 4;
    if (cut >= text.size()) cut = text.size();
    // Bytes of the form 10xxxxxx continue a character. If the cut falls on the 82 of E2 82 AC, it
    // moves back to E2 and leaves that character out.
    while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;  // not inside a character's bytes
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(cut));
    // A text with multi-byte characters can exceed the limit in bytes yet not in length; it is
    // shown whole.
    if (shown.size() <= kShownLength && cut == text.size()) return shown;
    shown.truncate(kShownLength);
    return shown + QChar(0x2026);
}

QString StringGridModel::CornerText() const { return CellText(0, 0); }

int StringGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(shownRows_ - 1, 0);
}

int StringGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.ColCount() - 1;
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::EditRole) return CellText(GridColumn(index.column()), GridRow(index.row()));
    if (role == Qt::DisplayRole) return ShownText(GridColumn(index.column()), GridRow(index.row()));
    return rowLook_ ? rowLook_(GridRow(index.row()), false, role) : QVariant();
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Not tied to the editing option: an editor still open when typing is switched off hands
    // in what was typed.
    if (!index.isValid() || role != Qt::EditRole || !typingAllowed_) return false;
    const int col = GridColumn(index.column());
    const int row = GridRow(index.row());
    const std::string text = value.toString().toStdString();
    if (grid_.Cell(col, row) == text) return true;  // an editor closed without a change
    // With a writer set, the model leaves the grid alone and the writer's result tells whether the
    // text was taken.
    if (cellWriter_) return cellWriter_(col, row, text);
    grid_.SetCell(col, row, text);
    return true;
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (typingAllowed_ && grid_.Typing()) result |= Qt::ItemIsEditable;
    return result;
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section < 0) return {};
    if (role != Qt::DisplayRole) {
        if (orientation == Qt::Vertical && rowLook_) return rowLook_(GridRow(section), true, role);
        return {};
    }
    return orientation == Qt::Horizontal ? CellText(GridColumn(section), 0)
                                         : CellText(0, GridRow(section));
}

// Widens the pending rectangle to take in the cell. Changes at column 1, row 2 and column 3, row 5
// become columns 1 to 3, rows 2 to 5, so unchanged cells may be announced too. However many cells
// change before the event loop runs, one Flush is queued for them.
void StringGridModel::CellChanged(int col, int row) {
    if (row >= shownRows_) return;  // kept for later; no view shows it now
    if (dirty_) {
        dirtyCells_.Left = std::min(dirtyCells_.Left, col);
        dirtyCells_.Right = std::max(dirtyCells_.Right, col);
        dirtyCells_.Top = std::min(dirtyCells_.Top, row);
        dirtyCells_.Bottom = std::max(dirtyCells_.Bottom, row);
    } else {
        dirty_ = true;
        dirtyCells_ = {col, row, col, row};
    }
    if (!flushQueued_) {
        flushQueued_ = true;
        QMetaObject::invokeMethod(this, &StringGridModel::Flush, Qt::QueuedConnection);
    }
}

void StringGridModel::Flush() {
    flushQueued_ = false;
    if (!dirty_) return;
    // Cleared before the signals go out, so that a cell changed by a receiver starts a new
    // rectangle instead of being lost.
    dirty_ = false;
    const lof::GridRect cells = dirtyCells_;
    const int lastRow = std::min(cells.Bottom, shownRows_ - 1);
    const int lastCol = grid_.ColCount() - 1;
    if (cells.Top == 0) {
        if (cells.Left == 0) emit CornerChanged();
        if (cells.Right >= 1)
            emit headerDataChanged(Qt::Horizontal, ModelColumn(std::max(cells.Left, 1)),
                                   ModelColumn(std::min(cells.Right, lastCol)));
    }
    // A change in the header row alone also ends here: Top 0 and Bottom 0 compare 1 with 0.
    if (std::max(cells.Top, 1) > lastRow) return;  // only rows hidden since then
    const int firstRow = ModelRow(std::max(cells.Top, 1));
    if (cells.Left == 0) emit headerDataChanged(Qt::Vertical, firstRow, ModelRow(lastRow));
    if (cells.Right >= 1)
        emit dataChanged(index(firstRow, ModelColumn(std::max(cells.Left, 1))),
                         index(ModelRow(lastRow), ModelColumn(std::min(cells.Right, lastCol))));
}

// Takes grid rows, and leaves out the header row and rows past the end. Both the row labels and
// the cells are announced, as rowLook_ serves both.
void StringGridModel::RowLooksChanged(int first, int last) {
    const int firstRow = ModelRow(std::max(first, 1));
    const int lastRow = std::min(ModelRow(last), rowCount() - 1);
    if (firstRow > lastRow) return;
    emit headerDataChanged(Qt::Vertical, firstRow, lastRow);
    emit dataChanged(index(firstRow, 0), index(lastRow, columnCount() - 1));
}

void StringGridModel::RowCountChanged(int, int newCount) {
    Flush();  // announce the changes while the rows they name still exist
    const int oldRows = rowCount();
    const int newRows = std::max(newCount - 1, 0);
    if (newRows > oldRows) {
        // Growing from 5 grid rows to 8 takes the body from 4 rows to 7 and inserts body rows 4 to
        // 6. The count must change between the begin and end calls.
        beginInsertRows(QModelIndex(), oldRows, newRows - 1);
        shownRows_ = newCount;
        endInsertRows();
    } else if (newRows < oldRows) {
        beginRemoveRows(QModelIndex(), newRows, oldRows - 1);
        shownRows_ = newCount;
        endRemoveRows();
    } else {
        // Counts 0 and 1 both mean an empty body, but CellChanged still needs the exact count to
        // let header cells through.
        shownRows_ = newCount;
    }
}

void StringGridModel::SelectionChanged(const lof::GridRect& selection) {
    emit GridSelectionChanged(selection);
}

void StringGridModel::TypingChanged(bool typing) {
    // A grid that never allows typing keeps this from its views, so they stay read-only.
    if (typingAllowed_) emit GridTypingChanged(typing);
}

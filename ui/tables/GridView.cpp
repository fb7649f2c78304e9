#include "GridView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <climits>
#include <cmath>

#include "GridHeaderView.h"
#include "LongTextLine.h"
#include "StringGridModel.h"

namespace {

// Fixed cells in the button face with a grid line at their right and bottom, like the body's.
constexpr const char* kGridStyle = R"(
QTableView { gridline-color: #a0a0a0; }
QHeaderView::section, QTableCornerButton::section {
    background-color: palette(button);
    color: palette(button-text);
    border: none;
    border-right: 1px solid #a0a0a0;
    border-bottom: 1px solid #a0a0a0;
    padding-left: 2px;
}
)";

}  // namespace

// Cell editors hold texts of any length: a line edit would cut a long cell's text to its
// default 32,767 characters when the edit is handed back. A text too long to edit in place
// (LongTextLine) shows as its beginning, read-only, and stays as it is; a key typed over a
// cell replaces its text, as always, also a long one.
class GridView::CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The editor about to open takes the key that opens it in place of the text.
    void SetReplacing(bool replacing) { replacing_ = replacing; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setMaxLength(INT_MAX);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        // The key replaces whatever the cell holds, so its text is not even taken.
        if (line && replacing_) {
            line->clear();
            return;
        }
        const QString text = index.data(Qt::EditRole).toString();
        if (!line || text.size() <= LongTextLine::kEditableLength) {
            QStyledItemDelegate::setEditorData(editor, index);
        } else {
            line->setText(LongTextLine::Beginning(text));
            line->setCursorPosition(0);
            line->setReadOnly(true);
            line->setToolTip(LongTextLine::ShortenedHint(text.size()));
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (line && line->isReadOnly()) return;  // the beginning of a long text: unchanged
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    bool replacing_ = false;
};

GridView::GridView(StringGridModel* model, int fixedColumnWidth, const QList<int>& columnWidths,
                   QWidget* parent)
    : QTableView(parent),
      gridModel_(model),
      fixedColumnWidth_(fixedColumnWidth),
      columnWidths_(columnWidths) {
    setModel(model);
    cellDelegate_ = new CellDelegate(this);
    setItemDelegate(cellDelegate_);
    // Headers first: a widget made inside a view that already has a style sheet does not
    // inherit the view's font.
    setVerticalHeader(new GridHeaderView(Qt::Vertical, this));
    setHorizontalHeader(new GridHeaderView(Qt::Horizontal, this));
    setStyleSheet(kGridStyle);  // also styles the frozen rows' view, a child of this one
    ApplyLook(this);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setLineWidth(2);
    setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    SetTyping(false);
    connect(model, &StringGridModel::GridSelectionChanged, this, &GridView::ShowGridSelection);
    connect(model, &StringGridModel::GridTypingChanged, this, &GridView::SetTyping);
    connect(model, &StringGridModel::CornerChanged, this, [this] {
        for (QAbstractButton* corner : corners_) corner->update();
    });
    // Headers move their painted labels when the grid scrolls and repaint a changed label
    // where it lies when not scrolled; when the grid grows and scrolls in one go (a command
    // chosen for the last row) the moved labels are stale, and stand beside the wrong rows.
    // Repaint the headers whole instead: they show a dozen labels.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &GridView::RepaintHeaders);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &GridView::RepaintHeaders);
    connect(model, &QAbstractItemModel::headerDataChanged, this, &GridView::RepaintHeaders);
    connect(model, &QAbstractItemModel::rowsInserted, this, &GridView::RepaintHeaders);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &GridView::RepaintHeaders);
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int, int last) {
                if (!followAddedRows_) return;
                updateGeometries();  // the scroll range must take in the new rows first
                scrollTo(gridModel_->index(last, 0));
            });
}

void GridView::RepaintHeaders() {
    for (QTableView* view : {static_cast<QTableView*>(this), frozen_}) {
        if (!view) continue;
        view->verticalHeader()->viewport()->update();
        view->horizontalHeader()->viewport()->update();
    }
}

int GridView::Scaled(int pixels) const { return static_cast<int>(std::lround(pixels * scale_)); }

void GridView::SetScale(double scale) {
    scale_ = scale;
    ApplySizes(this);
    if (frozen_) ApplySizes(frozen_);
    updateGeometries();
}

void GridView::ApplyLook(QTableView* view) {
    view->setShowGrid(true);
    view->setWordWrap(false);
    // Texts too long for their cell are cut at its edge, not shortened with an ellipsis.
    view->setTextElideMode(Qt::ElideNone);
    view->horizontalHeader()->setTextElideMode(Qt::ElideNone);
    view->verticalHeader()->setTextElideMode(Qt::ElideNone);
    view->setCornerButtonEnabled(false);

    if (!qobject_cast<GridHeaderView*>(view->verticalHeader())) {
        view->setVerticalHeader(new GridHeaderView(Qt::Vertical, view));
        view->setHorizontalHeader(new GridHeaderView(Qt::Horizontal, view));
    }
    QHeaderView* rows = view->verticalHeader();
    rows->setMinimumSectionSize(0);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setSectionsClickable(false);
    rows->setHighlightSections(false);
    rows->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    QHeaderView* columns = view->horizontalHeader();
    columns->setMinimumSectionSize(0);
    columns->setSectionResizeMode(QHeaderView::Fixed);
    columns->setSectionsClickable(false);
    columns->setHighlightSections(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ApplySizes(view);

    // The corner shows the text of the grid's cell (0, 0), which a table view leaves blank.
    if (auto* corner = view->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        corner->installEventFilter(this);
        corners_.append(corner);
    }
}

void GridView::ApplySizes(QTableView* view) {
    QHeaderView* rows = view->verticalHeader();
    rows->setDefaultSectionSize(Scaled(kRowHeight) + kGridLine);
    rows->setFixedWidth(Scaled(fixedColumnWidth_) + kGridLine);
    QHeaderView* columns = view->horizontalHeader();
    columns->setFixedHeight(Scaled(kRowHeight) + kGridLine);
    for (int column = 0; column < columnWidths_.size(); ++column)
        columns->resizeSection(column, Scaled(columnWidths_[column]) + kGridLine);
}

void GridView::PaintCorner(QAbstractButton* corner) {
    QStylePainter painter(corner);
    QStyleOptionHeader option;
    option.initFrom(corner);
    option.state |= QStyle::State_Enabled;  // the corner is never clicked, yet reads as text
    option.rect = corner->rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.text = gridModel_->CornerText();
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    painter.drawControl(QStyle::CE_Header, option);
}

void GridView::SetFrozenRows(int rows) {
    frozenRows_ = rows;
    if (rows > 0 && !frozen_) {
        frozen_ = new QTableView(this);
        frozen_->setObjectName(objectName() + QStringLiteral("Frozen"));
        frozen_->setModel(model());
        frozen_->setSelectionModel(selectionModel());
        ApplyLook(frozen_);
        frozen_->setFrameShape(QFrame::NoFrame);
        frozen_->setFocusPolicy(Qt::NoFocus);
        frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        frozen_->setSelectionMode(selectionMode());
        frozen_->setHorizontalScrollMode(horizontalScrollMode());
        frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        frozen_->viewport()->installEventFilter(this);
        // A styled view inside a styled view does not inherit its font; give it this one's.
        frozen_->ensurePolished();
        frozen_->setFont(font());
        for (QWidget* part : frozen_->findChildren<QWidget*>()) part->setFont(font());
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, frozen_->horizontalScrollBar(),
                &QScrollBar::setValue);
        frozen_->show();
    }
    if (frozen_) frozen_->setVisible(rows > 0);
    updateGeometries();
}

int GridView::FrozenHeight() const {
    int height = 0;
    for (int row = 0; row < frozenRows_; ++row) height += rowHeight(row);
    return height;
}

int GridView::RowPitch() const { return verticalHeader()->defaultSectionSize(); }

int GridView::TopRow() const {
    const int row = rowAt(FrozenHeight());
    return StringGridModel::GridRow(row < 0 ? model()->rowCount() : row);
}

void GridView::updateGeometries() {
    QTableView::updateGeometries();
    if (!frozen_ || frozenRows_ == 0) return;
    const int frame = frameWidth();
    frozen_->setGeometry(frame, frame, verticalHeader()->width() + viewport()->width(),
                         horizontalHeader()->height() + FrozenHeight());
    frozen_->verticalScrollBar()->setValue(0);
    frozen_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
}

void GridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (index.row() < frozenRows_) return;  // always in view
    QTableView::scrollTo(index, hint);
}

void GridView::ShowGridSelection(const lof::GridRect& selection) {
    const QModelIndex topLeft = model()->index(StringGridModel::ModelRow(selection.Top),
                                               StringGridModel::ModelColumn(selection.Left));
    const QModelIndex bottomRight = model()->index(StringGridModel::ModelRow(selection.Bottom),
                                                   StringGridModel::ModelColumn(selection.Right));
    // The selection only moves: the view must not scroll to it, unless it follows the run.
    if (followSelection_ && topLeft.isValid()) scrollTo(topLeft);
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    if (topLeft.isValid() && bottomRight.isValid()) {
        selectionModel()->setCurrentIndex(topLeft, QItemSelectionModel::NoUpdate);
        selectionModel()->select(QItemSelection(topLeft, bottomRight),
                                 QItemSelectionModel::ClearAndSelect);
    } else {
        selectionModel()->clearSelection();
    }
    setAutoScroll(scrolls);
}

void GridView::SetTyping(bool typing) {
    if (!typing && state() == QAbstractItemView::EditingState) {
        // Keep what was typed so far, as leaving the cell would.
        const auto editors = viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* editor : editors) {
            if (!editor->isVisible()) continue;
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
    setEditTriggers(typing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed
                           : QAbstractItemView::NoEditTriggers);
}

void GridView::mousePressEvent(QMouseEvent* event) {
    pressedOnCell_ =
        event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid();
    QTableView::mousePressEvent(event);
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    // The click completes on release, so that whatever it opens (the command chooser's list)
    // does not take this release for a click of its own.
    if (event->button() == Qt::LeftButton && pressedOnCell_ && currentIndex().isValid()) {
        pressedOnCell_ = false;
        emit CellClicked();
    }
}

void GridView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex before = currentIndex();
    QTableView::keyPressEvent(event);
    if (currentIndex().isValid() && currentIndex() != before) emit CellClicked();
}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    cellDelegate_->SetReplacing(trigger == AnyKeyPressed);
    const bool editing = QTableView::edit(index, trigger, event);
    cellDelegate_->SetReplacing(false);
    return editing;
}

void GridView::keyboardSearch(const QString&) {
    // A string grid has no search by typing: a key either types into the cell or does nothing.
}

bool GridView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        ShowCutText(static_cast<QHelpEvent*>(event));
        return true;
    }
    return QTableView::viewportEvent(event);
}

void GridView::ShowCutText(QHelpEvent* event) {
    const QModelIndex index = indexAt(event->pos());
    const QString text = index.isValid() ? index.data(Qt::DisplayRole).toString() : QString();
    const QRect cell = visualRect(index);
    // The text's room: the cell less the margins the item delegate leaves on either side.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    if (text.isEmpty() || fontMetrics().horizontalAdvance(text) <= cell.width() - 2 * margin) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(event->globalPos(), text, viewport(), cell);
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        for (QAbstractButton* corner : corners_) {
            if (watched == corner) {
                PaintCorner(corner);
                return true;
            }
        }
    }
    // The frozen rows never scroll; the wheel over them scrolls the grid.
    if (frozen_ && watched == frozen_->viewport() && event->type() == QEvent::Wheel) {
        QApplication::sendEvent(viewport(), event);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

/*
 * Puts the debugger's marks on the program and register tables without storing them in the cells.
 * Each model asks a callback for a row's look, and the callback answers from the run control or
 * from highlighted_. Signals of the shown program only tell the models which rows to ask about
 * again.
 */
#include "DebugMarks.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "ShownProgram.h"
#include "StringGridModel.h"

namespace {

// A red dot in a 16-pixel square, drawn for each scale of the screen.
QIcon BreakpointMark() {
    QPixmap dot(32, 32);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x80, 0, 0), 2));
    painter.setBrush(QColor(0xE0, 0x10, 0x10));
    painter.drawEllipse(QRectF(5, 5, 22, 22));
    // The painter has to let go of the pixmap before the icon takes it.
    painter.end();
    return QIcon(dot);
}

const QColor kWrittenBackground(0xFF, 0xF0, 0x9A);  // a soft yellow

}  // namespace

DebugMarks::DebugMarks(lof::RunControl& control, ShownProgram& program, StringGridModel* comands,
                       StringGridModel* registry, QObject* parent)
    : QObject(parent),
      control_(control),
      comands_(comands),
      registry_(registry),
      breakpointMark_(BreakpointMark()) {
    comands_->SetRowLook([this](int row, bool numberCell, int role) -> QVariant {
        if (!numberCell) return {};
        if (role == Qt::DecorationRole && control_.RowBreakpoints().Has(row))
            return breakpointMark_;
        // The count is read when the tip is asked for, so steps need not announce it.
        if (role == Qt::ToolTipRole)
            return QStringLiteral("Выполнено раз: %1").arg(control_.RowCount(row));
        return {};
    });
    registry_->SetRowLook([this](int row, bool numberCell, int role) -> QVariant {
        if (role == Qt::BackgroundRole && row == highlighted_ && !numberCell)
            return kWrittenBackground;
        return {};
    });
    connect(&program, &ShownProgram::Replaced, this, [this] {
        RowsChanged(1, comands_->Grid().RowCount());
        StepsChanged();
    });
    connect(&program, &ShownProgram::TableChanged, this, &DebugMarks::RowsChanged);
    // A braced list in a range-for needs one type, so a signal added here must have the same
    // signature as the others.
    for (const auto changed :
         {&ShownProgram::RunStarted, &ShownProgram::RunPaused, &ShownProgram::RunResumed,
          &ShownProgram::RunEnded, &ShownProgram::StepsChanged})
        connect(&program, changed, this, &DebugMarks::StepsChanged);
}

bool DebugMarks::ToggleBreakpoint(int row) {
    const bool on = control_.RowBreakpoints().Toggle(row);
    comands_->RowLooksChanged(row, row);
    return on;
}

void DebugMarks::RowsChanged(int first, int last) {
    comands_->RowLooksChanged(first, std::min(last, comands_->Grid().RowCount()));
}

void DebugMarks::StepsChanged() {
    // At full speed the last step of a slice is any step of the loop: no highlight to flicker.
    const int row = control_.FullSpeed() ? -1 : control_.LastWrittenRegisterRow();
    if (row == highlighted_) return;
    const int old = highlighted_;
    // Set before either row is announced, because the callback compares rows with it: going from 3
    // to 7, row 3 must already answer as plain. The value -1 stands for no row and is never
    // announced.
    highlighted_ = row;
    if (old >= 0) registry_->RowLooksChanged(old, old);
    if (row >= 0) registry_->RowLooksChanged(row, row);
}

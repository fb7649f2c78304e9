/*
 * Watches the whole application's events for the pointer entering or leaving the window's widgets
 * and reports the tool tip that applies. The filter records the widget and queues Update, which
 * runs from the event loop and calls the callback only when the hint differs from the last one.
 */
#include "StatusHints.h"

#include <QApplication>
#include <QEvent>

StatusHints::StatusHints(QWidget* window, std::function<void(const QString&)> show)
    : QObject(window), window_(window), show_(std::move(show)) {
    qApp->installEventFilter(this);
}

StatusHints::~StatusHints() { qApp->removeEventFilter(this); }

QString StatusHints::HintOf(const QWidget* widget, const QWidget* window) {
    for (; widget; widget = widget->parentWidget()) {
        // The tool tip is tested before the window is, so the window's own tool tip still counts.
        if (!widget->toolTip().isEmpty()) return widget->toolTip();
        if (widget == window) break;
    }
    return {};
}

bool StatusHints::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Enter || type == QEvent::Leave) && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget == window_ || window_->isAncestorOf(widget)) {
            if (type == QEvent::Enter) {
                underPointer_ = widget;
            } else if (underPointer_ == widget || widget->isAncestorOf(underPointer_)) {
                // Left for its container, unless an enter event names another control next.
                underPointer_ = widget == window_ ? nullptr : widget->parentWidget();
            }
            // One queued Update serves all enters and leaves until it runs.
            if (!updateQueued_) {
                updateQueued_ = true;
                QMetaObject::invokeMethod(this, &StatusHints::Update, Qt::QueuedConnection);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void StatusHints::Update() {
    updateQueued_ = false;
    const QString hint = HintOf(underPointer_, window_);
    if (hint == hint_) return;
    hint_ = hint;
    show_(hint_);
}

/*
 * Turns outer sizes into the frameless sizes that Qt's resize and minimum size take, by
 * subtracting the frame. The constructor applies the sizes as given, and the event filter applies
 * them again at the first move or resize that finds a frame. SetScale works from unscaledSize_,
 * refreshed only when the window no longer has the size scaling last gave it.
 */
#include "OuterWindowSize.h"

#include <QEvent>
#include <QRect>
#include <QSizeF>
#include <QWidget>
#include <algorithm>

OuterWindowSize::OuterWindowSize(QWidget* window, QSize startSize, QSize minimumSize,
                                 Resized resized)
    : QObject(window),
      window_(window),
      startSize_(startSize),
      minimumSize_(minimumSize),
      resized_(std::move(resized)),
      unscaledMinimum_(minimumSize),
      reported_(startSize) {
    window_->setMinimumSize(minimumSize_);
    window_->resize(startSize_);
    window_->installEventFilter(this);
}

QSize OuterWindowSize::FrameSize() const {
    return window_->frameGeometry().size() - window_->geometry().size();
}

QSize OuterWindowSize::OuterSize() const { return window_->frameGeometry().size(); }

void OuterWindowSize::SetMinimumSize(QSize outerSize) {
    minimumSize_ = outerSize;
    window_->setMinimumSize(minimumSize_ - FrameSize());
}

void OuterWindowSize::Resize(QSize outerSize) { window_->resize(outerSize - FrameSize()); }

void OuterWindowSize::SetScale(double scale, const QRect& screen) {
    const QSize limit = screen.size();
    const QSize outer = OuterSize();
    // Must run while scale_ is still the old scale: a window dragged to 900 wide at 1.5 counts as
    // 600, so scale 2 makes it 1200.
    if (outer != scaledSize_) unscaledSize_ = QSizeF(outer) / scale_;  // the user's own size
    scale_ = scale;
    const QSize minimum = (QSizeF(unscaledMinimum_) * scale).toSize().boundedTo(limit);
    SetMinimumSize(minimum);
    scaledSize_ = (unscaledSize_ * scale).toSize().expandedTo(minimum).boundedTo(limit);
    Resize(scaledSize_);
    // A window that grew past the screen's edge is moved back onto it.
    const QPoint at = window_->frameGeometry().topLeft();
    // scaledSize_ is bounded by the screen, so the upper limit is never below the lower one, as
    // std::clamp requires.
    window_->move(
        std::clamp(at.x(), screen.x(), screen.x() + screen.width() - scaledSize_.width()),
        std::clamp(at.y(), screen.y(), screen.y() + screen.height() - scaledSize_.height()));
}

bool OuterWindowSize::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return QObject::eventFilter(watched, event);
    const bool moveOrResize = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    if (moveOrResize && !frameKnown_ && !FrameSize().isNull()) {
        // The window system has framed the window: the sizes were meant with the frame.
        frameKnown_ = true;
        // frameKnown_ is already true here, because these calls can send resize events back into
        // this filter.
        SetMinimumSize(minimumSize_);
        Resize(startSize_);
    }
    if (event->type() == QEvent::Resize && OuterSize() != reported_) {
        reported_ = OuterSize();
        resized_(reported_);
    }
    return QObject::eventFilter(watched, event);
}

/*
 * Filters a window's events so that a new outer size counts once a callback has accepted it. Sizes
 * are kept with the frame included, while Qt resizes the area inside it, so the frame is
 * subtracted before resizing and added to what an event reports. Until the window system has added
 * a frame, its measured size is zero.
 */
#include "ResizeQuery.h"

#include <QEvent>
#include <QResizeEvent>
#include <QWidget>

ResizeQuery::ResizeQuery(QWidget* window, QSize startOuterSize, Query query)
    : QObject(window), window_(window), accepted_(startOuterSize), query_(std::move(query)) {
    window_->resize(startOuterSize);
    window_->installEventFilter(this);
}

QSize ResizeQuery::FrameSize() const {
    return window_->frameGeometry().size() - window_->geometry().size();
}

void ResizeQuery::Apply() {
    // With 800 x 600 accepted and a frame of 16 x 39, the inside becomes 784 x 561.
    const QSize inner = accepted_ - FrameSize();
    if (window_->size() != inner) window_->resize(inner);
}

void ResizeQuery::Request(QSize outerSize) {
    int width = outerSize.width();
    int height = outerSize.height();
    bool accept = true;
    query_(width, height, accept);
    if (!accept) return;  // the query has made its own corrections
    // The query may have changed width and height through its references, so the accepted size can
    // differ from the proposed one.
    accepted_ = QSize(width, height);
    Apply();
}

bool ResizeQuery::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return QObject::eventFilter(watched, event);
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && !frameKnown_ &&
        !FrameSize().isNull()) {
        // The window system has framed the window: the starting size is the outer one.
        frameKnown_ = true;
        Apply();
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Resize) {
        const QSize proposed = static_cast<QResizeEvent*>(event)->size() + FrameSize();
        // The resize made by Apply comes back here as an event of its own; its size then equals
        // the accepted one, so the query is not asked again.
        if (proposed != accepted_) {
            Request(proposed);
            // Refused: back to what was accepted.
            Apply();
        }
    }
    return QObject::eventFilter(watched, event);
}

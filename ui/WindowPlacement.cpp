#include "WindowPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

QPoint CompanionWindowPosition(const QRect& mainWindow, const QRect& keepVisible, QSize help,
                               const QRect& available) {
    const int right = available.x() + available.width();
    const int bottom = available.y() + available.height();
    const int y = std::max(available.y(), std::min(mainWindow.y(), bottom - help.height()));
    // The first left edge at which the window fits on the screen.
    for (const int x : {mainWindow.x() + mainWindow.width(), mainWindow.x() - help.width(),
                        keepVisible.x() + keepVisible.width(), keepVisible.x() - help.width()}) {
        if (x >= available.x() && x + help.width() <= right) return {x, y};
    }
    return {std::max(available.x(), right - help.width()), y};
}

ScreenCentring::ScreenCentring(QWidget* window) : QObject(window), window_(window) {
    window_->installEventFilter(this);
}

void ScreenCentring::Centre() {
    const QRect area = window_->screen()->availableGeometry();
    const QSize outer = window_->frameGeometry().size();
    // move() places the frame's top left corner.
    window_->move(area.x() + (area.width() - outer.width()) / 2,
                  area.y() + (area.height() - outer.height()) / 2);
}

bool ScreenCentring::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Show:
            Centre();
            break;
        case QEvent::Hide:
            framed_ = false;
            activated_ = false;
            break;
        case QEvent::WindowActivate:
            // By now the window manager has framed and placed the window.
            if (!activated_) {
                activated_ = true;
                Centre();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
            // A box sizes itself as it is shown, and its frame comes later still.
            if (!framed_ && !activated_ && window_->isVisible()) {
                framed_ = window_->frameGeometry().size() != window_->size();
                Centre();
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

/*
 * Works out window positions within a screen's available area. One function is pure arithmetic on
 * rectangles and only returns a place; another shrinks and moves a real window at once. The class
 * filters its window's events and centres it on show, while the frame settles and on first
 * activation, then leaves it alone until it is hidden and shown again.
 */
#include "WindowPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <functional>

QRect CompanionWindowPlace(const QRect& mainWindow, const QRect& keepVisible, QSize size,
                           QSize least, const QRect& available) {
    // Bounding first keeps the later clamps valid: std::clamp needs a lower limit no greater than
    // the upper one.
    size = size.boundedTo(available.size());
    const int left = available.x();
    const int top = available.y();
    // Edges are one past the last pixel, unlike QRect::right() and bottom(), which lie one pixel
    // further in.
    const int right = left + available.width();
    const int bottom = top + available.height();
    const int mainRight = mainWindow.x() + mainWindow.width();
    const int mainBottom = mainWindow.y() + mainWindow.height();
    // Beside the main window, level with it where the screen lets it be.
    const auto at = [&](int x, int y, QSize placed) {
        // On a 1920x1040 screen at 0,0 with a main window of 800x400 at 100,600, a 600x700 window
        // goes to x 900, and its y of 600 is pulled up to 1040 - 700 = 340.
        return QRect(std::clamp(x, left, right - placed.width()),
                     std::clamp(y, top, bottom - placed.height()), placed.width(), placed.height());
    };
    // room is negative where the main window reaches past the screen's edge; no size fits there,
    // so the side drops out.
    struct Side {
        QSize room;
        std::function<QRect(QSize)> place;
    };
    const Side sides[] = {
        {{right - mainRight, available.height()},
         [&](QSize s) { return at(mainRight, mainWindow.y(), s); }},
        {{mainWindow.x() - left, available.height()},
         [&](QSize s) { return at(mainWindow.x() - s.width(), mainWindow.y(), s); }},
        {{available.width(), bottom - mainBottom},
         [&](QSize s) { return at(mainWindow.x(), mainBottom, s); }},
        {{available.width(), mainWindow.y() - top},
         [&](QSize s) { return at(mainWindow.x(), mainWindow.y() - s.height(), s); }},
    };
    for (const Side& side : sides)
        if (size.width() <= side.room.width() && size.height() <= side.room.height())
            return side.place(size);
    const Side* roomiest = nullptr;
    QSize roomiestSize;
    for (const Side& side : sides) {
        const QSize fitting = size.boundedTo(side.room);
        if (fitting.width() < least.width() || fitting.height() < least.height()) continue;
        // The largest area wins, the earlier side on a tie. A 600x700 window with 400x1040 free on
        // the right and 1920x350 below gets 400x700 = 280000 against 600x350 = 210000, so it goes
        // right.
        if (!roomiest ||
            fitting.width() * fitting.height() > roomiestSize.width() * roomiestSize.height()) {
            roomiest = &side;
            roomiestSize = fitting;
        }
    }
    if (roomiest) return roomiest->place(roomiestSize);
    // No side has room: beside the area that must stay visible, else at the screen's edge.
    const int y = std::clamp(mainWindow.y(), top, bottom - size.height());
    for (const int x : {keepVisible.x() + keepVisible.width(), keepVisible.x() - size.width()}) {
        if (x >= left && x + size.width() <= right) return {QPoint(x, y), size};
    }
    return {QPoint(std::max(left, right - size.width()), y), size};
}

void KeepOnScreen(QWidget* window) {
    const QRect area = window->screen()->availableGeometry();
    // The frame's thickness; zero as long as the window has not been framed.
    const QSize frame = window->frameGeometry().size() - window->size();
    const QSize most = area.size() - frame;
    // A layout would keep the window at least as large as its contents want, past the screen.
    window->setMinimumSize(window->minimumSizeHint().boundedTo(most));
    if (window->width() > most.width() || window->height() > most.height())
        window->resize(window->size().boundedTo(most));
    if (!window->isVisible()) return;
    const QRect outer = window->frameGeometry();
    window->move(std::clamp(outer.x(), area.x(), area.x() + area.width() - outer.width()),
                 std::clamp(outer.y(), area.y(), area.y() + area.height() - outer.height()));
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
            // Forgotten on hiding, so that the next show goes through all the centring stages
            // again.
            framed_ = false;
            activated_ = false;
            break;
        case QEvent::WindowActivate:
            // By now the window manager has framed and placed the window.
            if (!activated_) {
                // Set before Centre, whose move() can deliver a Move event straight back into this
                // filter.
                activated_ = true;
                Centre();
            }
            break;
        // This stage ends once the frame is known or the window activated, so a user's later drag
        // is not undone.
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

/*
 * Holds one zoom level and brings the main window and its followers to the matching scale. Steps,
 * reset and Ctrl+wheel all end in SetLevel, which scales the main window, calls the hook, then
 * scales the followers and announces the percentage. Follower sizes are computed from their size
 * at 100 %, so rounding does not pile up from step to step.
 */
#include "WindowZoom.h"

#include <QApplication>
#include <QMainWindow>
#include <QWheelEvent>
#include <algorithm>

#include "WindowPlacement.h"

WindowZoom::WindowZoom(QMainWindow* window, std::function<void(double)> apply)
    : QObject(window), window_(window), apply_(std::move(apply)), scaler_(window) {
    // Wheel events go to the widget under the pointer; Ctrl+wheel anywhere in the window zooms.
    qApp->installEventFilter(this);
}

WindowZoom::~WindowZoom() { qApp->removeEventFilter(this); }

void WindowZoom::Follow(QWidget* window) {
    Follower follower{window, std::make_unique<WidgetScaler>(window), QSizeF(window->size()),
                      window->size()};
    if (level_ != 0) {
        follower.scaler->Apply(Scale());
        Resize(follower);
    }
    followers_.push_back(std::move(follower));
}

void WindowZoom::Resize(Follower& follower) {
    QWidget* window = follower.window;
    // A window of fixed size (the About box) has it from the scaler.
    if (window->minimumSize() != window->maximumSize()) {
        window->resize((follower.unscaledSize * Scale()).toSize());
        KeepOnScreen(window);
    }
    // Read back after the screen limit, so that a size cut by KeepOnScreen is not mistaken for one
    // the user chose.
    follower.scaledSize = window->size();
}

void WindowZoom::SetLevel(int level) {
    level = std::clamp(level, 0, static_cast<int>(kPercents.size()) - 1);
    if (level == level_) return;
    // Needed below to undo the old scale: 500x400 becomes 625x500 at 125 %; widened by the user to
    // 750x500, it counts as 600x400 and gets 900x600 at 150 %.
    const double oldScale = Scale();
    level_ = level;
    scaler_.Apply(Scale());
    apply_(Scale());
    for (Follower& follower : followers_) {
        if (!follower.window) continue;
        // A size the user gave it since counts as its size at the old scale.
        if (follower.window->size() != follower.scaledSize)
            follower.unscaledSize = QSizeF(follower.window->size()) / oldScale;
        follower.scaler->Apply(Scale());
        Resize(follower);
    }
    emit Changed(Percent());
}

bool WindowZoom::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel) return QObject::eventFilter(watched, event);
    auto* wheel = static_cast<QWheelEvent*>(event);
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!(wheel->modifiers() & Qt::ControlModifier) || !widget || widget->window() != window_)
        return QObject::eventFilter(watched, event);
    // 120 units are one notch; finer devices send less at a time, so the rest is carried over:
    // three turns of 50 give one step and leave 30.
    wheelAngle_ += wheel->angleDelta().y();
    while (wheelAngle_ >= 120) {
        wheelAngle_ -= 120;
        ZoomIn();
    }
    while (wheelAngle_ <= -120) {
        wheelAngle_ += 120;
        ZoomOut();
    }
    // Consumed, so the widget under the pointer does not scroll as well.
    return true;
}

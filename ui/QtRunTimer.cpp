/*
 * Drives run control from the Qt event loop with two timers: a repeating one, set at first to the
 * starting level's interval, and a single-shot one with no delay.
 */
#include "QtRunTimer.h"

QtRunTimer::QtRunTimer(QObject* parent) : timer_(new QTimer(parent)) {
    timer_->setObjectName(QStringLiteral("Timer"));
    timer_->setInterval(lof::RunControl::kIntervals[lof::RunControl::kStartLevel]);
}

void QtRunTimer::SetEnabled(bool enabled) {
    // Calling start() on an active QTimer begins its countdown anew, so enabling twice must not
    // put off the next tick.
    if (enabled == timer_->isActive()) return;
    if (enabled)
        timer_->start();
    else
        timer_->stop();
}

QtSliceTimer::QtSliceTimer(QObject* parent) : turn_(new QTimer(parent)) {
    turn_->setSingleShot(true);
    turn_->setInterval(0);
    QObject::connect(turn_, &QTimer::timeout, turn_, [this] {
        if (OnSlice) OnSlice();
    });
}

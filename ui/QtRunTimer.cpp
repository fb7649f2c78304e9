#include "QtRunTimer.h"

QtRunTimer::QtRunTimer(QObject* parent) : timer_(new QTimer(parent)) {
    timer_->setObjectName(QStringLiteral("Timer"));
    timer_->setInterval(lof::RunControl::kIntervals[lof::RunControl::kStartLevel]);
}

void QtRunTimer::SetEnabled(bool enabled) {
    if (enabled == timer_->isActive()) return;
    if (enabled)
        timer_->start();
    else
        timer_->stop();
}

#pragma once

#include <QTimer>
#include <functional>

#include "RunControl.h"

// The run timer "Timer": a QTimer whose ticks arrive in the event loop of the window's thread,
// also while a modal dialog runs its own loop.
class QtRunTimer : public lof::RunTimer {
public:
    explicit QtRunTimer(QObject* parent);

    QTimer* Timer() const { return timer_; }

    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return timer_->isActive(); }
    // QTimer restarts an active timer's countdown when its interval is set.
    void SetInterval(int milliseconds) override { timer_->setInterval(milliseconds); }
    int Interval() const override { return timer_->interval(); }

private:
    QTimer* timer_;
};

// The slices of a run at full speed: OnSlice on the next turn of the event loop, once for each
// ScheduleSlice.
class QtSliceTimer : public lof::SliceScheduler {
public:
    explicit QtSliceTimer(QObject* parent);

    std::function<void()> OnSlice;
    void ScheduleSlice() override { turn_->start(); }

private:
    QTimer* turn_;
};

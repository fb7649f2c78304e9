#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "RunControl.h"

// Drives a run at full speed ("Выполнить до конца", "Выполнить до курсора") from the event
// loop: one slice of steps per turn of the loop, sized so that a slice takes about
// kSliceMilliseconds. Between slices the window repaints and takes the user's Pause and
// Break, so it shows the run at least every 100 ms and stays responsive.
class FullSpeedRunner : public QObject {
    Q_OBJECT

public:
    static constexpr int kSliceMilliseconds = 40;
    static constexpr std::uint64_t kFirstSlice = std::uint64_t{1} << 16;

    // `guarded` runs a slice and reports what it throws (a fault, after the run has paused);
    // `shown` follows every slice, also a faulting one, before its end is told; `ended` gets
    // the slice's last step (an end of the run, a stop before a row, or a step that went on).
    FullSpeedRunner(lof::RunControl& control,
                    std::function<void(const std::function<void()>&)> guarded,
                    std::function<void()> shown, std::function<void(const lof::StepResult&)> ended,
                    QObject* parent);

    // A run at full speed has begun (RunControl::FullSpeed): its slices start on the next
    // turn of the event loop.
    void Start();
    // Steps the next slice will take at most.
    std::uint64_t SliceSteps() const { return sliceSteps_; }

private:
    void Slice();
    // Sizes the next slice from how long this one took.
    void Resize(std::uint64_t steps, std::int64_t nanoseconds);

    lof::RunControl& control_;
    std::function<void(const std::function<void()>&)> guarded_;
    std::function<void()> shown_;
    std::function<void(const lof::StepResult&)> ended_;
    QTimer turn_;
    std::uint64_t sliceSteps_ = kFirstSlice;
};

#include "FullSpeedRunner.h"

#include <QElapsedTimer>
#include <algorithm>

namespace {
constexpr std::uint64_t kFewestSteps = std::uint64_t{1} << 10;
constexpr std::uint64_t kMostSteps = std::uint64_t{1} << 30;
constexpr std::uint64_t kMostGrowth = 8;  // a slice grows at most eightfold at a time
}  // namespace

FullSpeedRunner::FullSpeedRunner(lof::RunControl& control,
                                 std::function<void(const std::function<void()>&)> guarded,
                                 std::function<void()> shown,
                                 std::function<void(const lof::StepResult&)> ended, QObject* parent)
    : QObject(parent),
      control_(control),
      guarded_(std::move(guarded)),
      shown_(std::move(shown)),
      ended_(std::move(ended)) {
    // One shot a turn, armed again after the slice: a box that a slice opens runs a loop of
    // its own, which must not start another slice inside it.
    turn_.setSingleShot(true);
    turn_.setInterval(0);
    connect(&turn_, &QTimer::timeout, this, &FullSpeedRunner::Slice);
}

void FullSpeedRunner::Start() {
    if (control_.FullSpeed()) turn_.start();
}

void FullSpeedRunner::Slice() {
    if (!control_.FullSpeed()) return;  // paused or broken off since the last slice
    guarded_([this] {
        QElapsedTimer clock;
        clock.start();
        const std::uint64_t before = control_.FullSpeedSteps();
        lof::StepResult step;
        try {
            step = control_.RunSlice(sliceSteps_);
        } catch (...) {
            shown_();
            throw;
        }
        Resize(control_.FullSpeedSteps() - before, clock.nsecsElapsed());
        shown_();
        ended_(step);
    });
    if (control_.FullSpeed()) turn_.start();
}

void FullSpeedRunner::Resize(std::uint64_t steps, std::int64_t nanoseconds) {
    if (steps < sliceSteps_) return;  // it stopped early: no measure of the pace
    const double perStep =
        static_cast<double>(std::max<std::int64_t>(nanoseconds, 1)) / static_cast<double>(steps);
    const auto fitting = static_cast<std::uint64_t>(kSliceMilliseconds * 1e6 / perStep);
    sliceSteps_ =
        std::clamp(fitting, kFewestSteps, std::min(kMostSteps, sliceSteps_ * kMostGrowth));
}

#include <algorithm>
#include <cstdint>
#include <vector>

#include "IntegerText.h"
#include "Machine.h"

// The history of a run: undoing a step, and recording the steps RunWatched made.

namespace lof {

std::optional<UndoneStep> Machine::UndoStep() {
    RecordWatchedSteps();
    if (History.Empty()) return std::nullopt;
    const StepRecord* before = History.BeforeNewest();
    const int rowBefore = before ? before->Row : -1;
    const std::uint64_t number = History.Total() - 1;
    const StepRecord record = History.Pop();
    Registers[0] = record.AccBefore;
    StepCounter = record.Row;
    if (record.Flags & StepRecord::Stored) Registers[record.StoredRegister] = record.StoredOld;
    if (record.Flags & StepRecord::Read) tapeOffset_ = static_cast<std::size_t>(record.StoredOld);
    if (record.Flags & StepRecord::Completed) {
        --Measures.Uniform;
        Measures.Logarithmic -= record.Cost;
        --Measures.RowCounts[record.Row];
    }
    Measures.HighestRegister = record.HighestBefore;
    status_ = static_cast<Status>(record.StatusBefore);
    const UndoneStep undone{record.Row,
                            status_,
                            (record.Flags & StepRecord::Wrote) != 0,
                            record.AccBefore,
                            rowBefore,
                            (record.Flags & StepRecord::Named) ? record.NamedRegister : -1,
                            number};
    if (observer_) observer_->Undone(undone);
    return undone;
}

void Machine::ForgetHistory() {
    History.Clear();
    watchPoints_.clear();
    watchedSteps_ = 0;
}

const StepResult& Machine::RunWatched(std::uint64_t& steps, std::uint64_t maxSteps,
                                      std::span<const int> stopRows, int passRow,
                                      std::string& output, std::size_t maxOutput) {
    if (watchPoints_.empty()) AddWatchPoint();
    // A run resumed on a stop row executes it once before it stops there again.
    bool passing = passRow == StepCounter &&
                   std::find(stopRows.begin(), stopRows.end(), passRow) != stopRows.end();
    for (const int row : stopRows)
        if (!passing || row != passRow) FoldStop(row);
    const std::uint64_t first = steps;
    bool went = false;
    // Whichever way the steps end: the stop rows are what they were, and the observer shows
    // the steps.
    const auto finish = [&] {
        UnfoldStops();
        TellMade(false, steps != first ? watchedNewest_.Row : -1, went, -1);
    };
    for (;;) {
        // Up to the next copy of the state. The loop leaves at each write too: a write's text
        // made inside it would cost the other steps registers.
        const std::uint64_t span = kWatchSpan - watchedSteps_ % kWatchSpan;
        const std::uint64_t allowed = steps < maxSteps ? maxSteps - steps : 0;
        const std::uint64_t before = steps;
        const StepResult* step = nullptr;
        try {
            step = &RunLoop<LoopKind::Watched>(
                steps, steps + std::min({span, allowed, passing ? std::uint64_t{1} : allowed}),
                nullptr, -1);
        } catch (...) {
            watchedSteps_ += steps - before;
            went = went || loopWent_;
            finish();
            throw;
        }
        watchedSteps_ += steps - before;
        went = went || loopWent_;
        if (passing && steps != before) {
            passing = false;
            FoldStop(passRow);
        }
        if (steps != before && watchedSteps_ % kWatchSpan == 0) AddWatchPoint();
        bool full = false;
        if (step->Wrote) {
            output += IntegerText(Accumulator());
            output += ' ';
            full = output.size() > maxOutput;
        }
        if (step->End != RunEnd::Continued || step->Stopped || full || steps >= maxSteps) {
            finish();
            return *step;
        }
    }
}

void Machine::FoldStop(int row) {
    if (row <= 0 || static_cast<std::size_t>(row) >= kCounterRows) return;
    foldedStops_.emplace_back(row, Decoded(row));
    decoded_[static_cast<std::size_t>(row)].Code = Op::Stop;
}

void Machine::UnfoldStops() {
    for (auto folded = foldedStops_.rbegin(); folded != foldedStops_.rend(); ++folded)
        decoded_[static_cast<std::size_t>(folded->first)] = folded->second;
    foldedStops_.clear();
}

void Machine::AddWatchPoint() {
    WatchPoint& point = watchPoints_.emplace_back();
    point.Step = watchedSteps_;
    point.Registers = Registers;
    point.Counter = StepCounter;
    point.TapeOffset = tapeOffset_;
    point.Status = status_;
    point.Uniform = Measures.Uniform;
    point.Logarithmic = Measures.Logarithmic;
    point.HighestRegister = Measures.HighestRegister;
    // Only the newest copy that leaves the history's capacity of steps to run is ever needed.
    while (watchPoints_.size() > 1 &&
           watchedSteps_ - watchPoints_[1].Step >= StepHistory::kCapacity)
        watchPoints_.pop_front();
    if (observer_) observer_->WatchPointKept(watchedSteps_, watchPoints_.front().Step);
}

void Machine::RecordWatchedSteps() {
    if (watchPoints_.empty()) return;
    const std::uint64_t made = watchedSteps_;
    std::size_t from = 0;
    while (from + 1 < watchPoints_.size() &&
           made - watchPoints_[from + 1].Step >= StepHistory::kCapacity)
        ++from;
    const WatchPoint point = watchPoints_[from];
    watchPoints_.clear();
    watchedSteps_ = 0;
    if (made == point.Step) return;
    // Records before a later copy could not be followed by the ones made from it; the steps
    // run again fill the history anyway.
    if (from > 0) History.Clear();
    // The steps run again count once: the measures are the ones they already reached.
    RunMeasures measures = std::move(Measures);
    const StepResult last = step_;
    const Status status = status_;
    Registers = point.Registers;
    StepCounter = point.Counter;
    tapeOffset_ = point.TapeOffset;
    status_ = point.Status;
    Measures.Uniform = point.Uniform;
    Measures.Logarithmic = point.Logarithmic;
    Measures.HighestRegister = point.HighestRegister;
    Measures.RowCounts.assign(kCounterRows, 0);
    if (observer_) observer_->RecordingBegins(point.Step);
    std::uint64_t steps = 0;
    recordingWatched_ = true;  // so that the loop goes on at a write
    try {
        RunLoop<LoopKind::Traced>(steps, made - point.Step, nullptr, -1);
    } catch (const MachineFault&) {
        // The step that faulted when it was made, made again.
    } catch (...) {
        recordingWatched_ = false;
        throw;
    }
    recordingWatched_ = false;
    Measures = std::move(measures);
    step_ = last;
    status_ = status;
}

}  // namespace lof

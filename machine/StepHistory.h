#pragma once

#include <cstdint>
#include <memory>

namespace lof {

// What one executed step changed, recorded before it ran: enough to undo it exactly. A
// record is compact so that a run at full speed can keep a million of them cheaply.
struct StepRecord {
    enum Flag : std::uint8_t {
        Stored = 1,           // StoredRegister held StoredOld
        Read = 2,             // the input tape stood at offset TapeOffset (in StoredOld)
        Wrote = 4,            // W appended the accumulator's text and a blank to the output
        ShownCell = 8,        // the register table's row of ShownRegister was written
        ShownCellEmpty = 16,  // ... and was empty before; otherwise it showed ShownCellOld
        AccCellEmpty = 32,    // the accumulator's cell was empty; otherwise it showed AccBefore
        Completed = 64,       // the step counted in the measures (Cost, a row count)
    };
    std::uint16_t Row;          // the row executed: the step counter before
    std::uint8_t StatusBefore;  // the status text before (Machine::StatusCode)
    std::uint8_t Flags;
    std::int32_t AccBefore;
    std::int32_t StoredOld;  // Stored: the register's old value; Read: the tape offset
    std::uint16_t StoredRegister;
    std::uint16_t ShownRegister;
    std::int32_t ShownCellOld;
    std::uint16_t TableRowsBefore;  // the register table's row count
    std::int16_t HighestBefore;     // RunMeasures::HighestRegister before
    std::uint8_t Cost;              // Completed: the logarithmic cost (at most 128)
};

// The steps of one run that can still be undone, newest last, in a ring of fixed size: the
// oldest is dropped first. One slot more than can be undone stays, so that the step before
// the oldest undoable one still tells its row.
class StepHistory {
public:
    static constexpr std::uint64_t kCapacity = std::uint64_t{1} << 20;  // 28 MiB
    static constexpr std::uint64_t kUndoable = kCapacity - 1;

    // Forgets every step (a run ends or starts).
    void Clear() { runStart_ = floor_ = total_; }
    // Steps that can be undone.
    std::uint64_t Size() const { return total_ - Floor(); }
    bool Empty() const { return Size() == 0; }

    StepRecord& Push() {
        Allocate();
        return ring_[total_++ & (kCapacity - 1)];
    }
    // For a loop that pushes many steps and keeps the count in a register: the ring (record
    // i at i & kMask) and the count, handed back by EndPushing.
    static constexpr std::uint64_t kMask = kCapacity - 1;
    StepRecord* BeginPushing(std::uint64_t& total) {
        Allocate();
        total = total_;
        return ring_.get();
    }
    void EndPushing(std::uint64_t total) { total_ = total; }
    // Removes the newest step and returns it; only when not Empty.
    const StepRecord& Pop() {
        floor_ = Floor();  // steps pushed past the capacity dropped the oldest for good
        return ring_[--total_ & (kCapacity - 1)];
    }
    // The newest step that can be undone, if any.
    const StepRecord* Newest() const {
        return Empty() ? nullptr : &ring_[(total_ - 1) & (kCapacity - 1)];
    }
    // The step before the newest one, if the run made one (undoable or just dropped).
    const StepRecord* BeforeNewest() const {
        if (total_ - runStart_ < 2) return nullptr;
        return &ring_[(total_ - 2) & (kCapacity - 1)];
    }

private:
    // The ring is left uninitialised, as each record is written before it is read: a plain new
    // rather than make_unique_for_overwrite, which emscripten's
    // standard library lacks.
    void Allocate() {
        if (!ring_) ring_.reset(new StepRecord[kCapacity]);
    }

    std::unique_ptr<StepRecord[]> ring_;
    std::uint64_t Floor() const {
        const std::uint64_t kept = total_ > kUndoable ? total_ - kUndoable : 0;
        return floor_ > kept ? floor_ : kept;
    }

    std::uint64_t total_ = 0;     // records ever pushed, less those popped
    std::uint64_t runStart_ = 0;  // the current run's first
    std::uint64_t floor_ = 0;     // the oldest undoable, as of the last Pop
};

}  // namespace lof

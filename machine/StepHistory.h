#pragma once

#include <cstdint>
#include <memory>

namespace lof {

// What one executed step changed, recorded before it ran: enough to undo it exactly, and what
// the step named, for whoever shows it. A record holds the machine's state only and is compact,
// so that a run at full speed can keep a million of them cheaply.
struct StepRecord {
    enum Flag : std::uint8_t {
        Stored = 1,     // StoredRegister held StoredOld
        Read = 2,       // the input tape stood at offset TapeOffset (in StoredOld)
        Wrote = 4,      // W appended the accumulator's text and a blank to the output
        Named = 8,      // the step went on and named register NamedRegister directly
        Went = 16,      // the step advanced or jumped
        Completed = 32  // the step counted in the measures (Cost, a row count)
    };
    std::uint16_t Row;          // the row executed: the step counter before
    std::uint8_t StatusBefore;  // the status the steps had shown before (Machine::LastStatus)
    std::uint8_t Flags;
    std::int32_t AccBefore;
    std::int32_t StoredOld;  // Stored: the register's old value; Read: the tape offset
    std::uint16_t StoredRegister;
    std::uint16_t NamedRegister;
    std::int32_t NamedValue;     // Named: the register's value after the step
    std::int16_t HighestBefore;  // RunMeasures::HighestRegister before
    std::uint8_t Cost;           // Completed: the logarithmic cost (at most 128)
};

// The steps of one run that can still be undone, newest last, in a ring of fixed size: the
// oldest is dropped first. One slot more than can be undone stays, so that the step before
// the oldest undoable one still tells its row.
class StepHistory {
public:
    static constexpr std::uint64_t kCapacity = std::uint64_t{1} << 20;  // 24 MiB
    static constexpr std::uint64_t kUndoable = kCapacity - 1;

    // Forgets every step (a run ends or starts).
    void Clear() { runStart_ = floor_ = total_; }
    // Steps that can be undone.
    std::uint64_t Size() const { return total_ - Floor(); }
    bool Empty() const { return Size() == 0; }

    StepRecord& Push() {
        // Left unwritten until pushed (the libc++ of emscripten lacks
        // make_unique_for_overwrite).
        if (!ring_) ring_ = std::unique_ptr<StepRecord[]>(new StepRecord[kCapacity]);
        return ring_[total_++ & (kCapacity - 1)];
    }
    // For a loop that pushes many steps and keeps the count in a register: the ring (record
    // i at i & kMask) and the count, handed back by EndPushing.
    static constexpr std::uint64_t kMask = kCapacity - 1;
    StepRecord* BeginPushing(std::uint64_t& total) {
        if (!ring_) ring_ = std::unique_ptr<StepRecord[]>(new StepRecord[kCapacity]);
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
    // Record number index, pushed at some time: each push takes the next number, a Pop gives
    // its number back. Only the numbers from Floor() up to Total() are still held.
    const StepRecord& At(std::uint64_t index) const { return ring_[index & kMask]; }
    std::uint64_t Total() const { return total_; }
    // The step before the newest one, if the run made one (undoable or just dropped).
    const StepRecord* BeforeNewest() const {
        if (total_ - runStart_ < 2) return nullptr;
        return &ring_[(total_ - 2) & (kCapacity - 1)];
    }

private:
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

#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "RunEnd.h"
#include "RunMeasures.h"
#include "StepHistory.h"
#include "StringGrid.h"

namespace lof {

inline constexpr int kRegisterCount = 1001;  // 0 is the accumulator, 1 to 1000 the registers
inline constexpr int kProgramColumns = 4;    // number, command, operand, comment
inline constexpr int kRegisterColumns = 2;   // label, value
inline constexpr int kStartRows = 10;        // both tables at start and after a reset

// Program table columns.
inline constexpr int kNumberCol = 0;
inline constexpr int kCommandCol = 1;
inline constexpr int kOperandCol = 2;
inline constexpr int kCommentCol = 3;

// The arithmetic and range faults of a step. what() is the bare text ("Integer overflow");
// the error report adds the full stop.
enum class FaultKind : std::uint8_t { IntegerOverflow, DivisionByZero, RangeCheck };

class MachineFault : public std::runtime_error {
public:
    explicit MachineFault(FaultKind kind);
    FaultKind Kind() const { return kind_; }

private:
    FaultKind kind_;
};

// A failure's text as the application's error report shows it: each of its lines with a full
// stop appended when its last character sorts after ".".
std::string ErrorReportText(std::string_view text);

// Writes the row numbers of the program table into rows 1 up to and including its row
// count: one row ahead, so that a row added later already shows its number.
void NumberRows(StringGrid& comands);

// The status text of the first status panel as the machine's steps leave it: a command's text,
// or one the machine did not write (None: a hint, or nothing yet) or run control's stop
// before a row ("Остановка в строке N"). A step that writes none leaves it as it was.
enum class Status : std::uint8_t {
    None,
    Load,
    Store,
    Subtract,
    Add,
    Multiply,
    Divide,
    Read,
    Write,
    Jump,
    ConditionalJump,
    Stop
};
// A command's status text; empty for None and Stop.
std::string_view StatusText(Status status);

// What one step did, for whoever shows it. After a fault the fields tell what happened before
// the fault (LastStep): the advance from row 65535 faults after the status text and the
// output have been written.
struct StepResult {
    RunEnd End = RunEnd::Continued;     // anything else ends the run (a fault is thrown instead)
    int Row = 0;                        // the row executed
    lof::Status Status = Status::None;  // the status text the step wrote; None: left as it was
    bool Wrote = false;      // W: the accumulator's text and a blank went onto the output
    int NamedRegister = -1;  // the register the step named directly and went on; -1: none
    bool Stopped = false;    // a run stopped before executing Row (a stop row)
};

// What undoing a step gave back, for run control and the tables to show around it.
struct UndoneStep {
    int Row = 0;  // the row executed, now the step counter again
    Status StatusBefore = Status::None;
    bool Wrote = false;  // W: the text of AccBefore and a blank leave the output
    std::int32_t AccBefore = 0;
    int RowBefore = -1;        // the row of the step before it; -1: it was the run's first kept
    int NamedRegister = -1;    // the register the step named directly; -1: none
    std::uint64_t Record = 0;  // the record's number in the history
};

// What a call that made steps did, told to the machine's observer when it returns (also when
// it faults, before the fault is thrown).
struct StepsMade {
    bool Single = false;     // ExecuteStep; otherwise RunWatched or RunTraced
    int NewestRow = -1;      // the row of the newest step made; -1: none
    bool Went = false;       // a step went on (advanced or jumped)
    int NamedRegister = -1;  // Single: the register the step named directly; -1: none
};

// The registers the steps of RunWatched named directly since the report was last taken, each
// with its value after the newest step that named it.
struct NamedReport {
    std::array<std::int32_t, kRegisterCount> Values{};
    std::array<bool, kRegisterCount> Named{};
};

// Told what the machine's steps did, so that what shows them (the register table, the
// selection) can follow: the machine itself shows nothing. Every step record is told once,
// while it is still held, in the order the records were written.
class StepObserver {
public:
    virtual ~StepObserver() = default;
    // Steps are about to be recorded: from the machine as it stands (watchPoint empty), or
    // again from the copy RunWatched kept after that many steps (RecordWatchedSteps).
    virtual void RecordingBegins(std::optional<std::uint64_t> watchPoint) = 0;
    // History records first up to end have been written.
    virtual void Recorded(std::uint64_t first, std::uint64_t end) = 0;
    // RunWatched kept a copy of the machine after `step` steps, and no longer keeps those
    // before `oldest`. Machine::Named() holds what the steps since it was last taken named.
    virtual void WatchPointKept(std::uint64_t step, std::uint64_t oldest) = 0;
    virtual void Made(const StepsMade& made) = 0;
    virtual void Undone(const UndoneStep& undone) = 0;
    // ClearFirstRegisters: the accumulator and registers 1 to 10 are 0.
    virtual void FirstRegistersCleared() = 0;
};

// The accumulator machine: memory, step counter, input tape and the program table. A step
// shows nothing itself: it returns what happened and tells its observer; the caller shows it
// and ends the run.
//
// The program table stays the program: each row's command and operand are decoded when the
// row is first reached and kept until either cell of the row is written.
class Machine final : private CellWriteListener {
public:
    Machine();
    ~Machine() override;
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    std::array<std::int32_t, kRegisterCount> Registers{};
    std::uint16_t StepCounter = 1;

    StringGrid Comands{kProgramColumns, kStartRows};  // program table

    // What follows the steps (the tables shown); none by default.
    void SetObserver(StepObserver* observer) { observer_ = observer; }

    std::int32_t& Accumulator() { return Registers[0]; }
    std::int32_t Accumulator() const { return Registers[0]; }

    // The fresh start's input tape: the input line and one blank.
    void LoadInputTape(std::string_view inputLine);
    // What the reads have left of the tape.
    std::string_view RemainingInput() const {
        return std::string_view(inputTape_).substr(tapeOffset_);
    }

    // Executes the command in row StepCounter. Throws MachineFault on an arithmetic or
    // range fault, with the partial effects the instruction set defines; LastStep then
    // tells what the step had shown before it.
    const StepResult& ExecuteStep();
    const StepResult& LastStep() const { return step_; }

    // Steps on while steps < maxSteps, counting each step in steps, until a step ends the
    // run or writes: returns that step's result, or the last one when the limit came first
    // (steps == maxSteps). What a run that nobody watches needs, in one call.
    const StepResult& RunSteps(std::uint64_t& steps, std::uint64_t maxSteps);

    // The textbook's measures of the run so far. A step counts in them when Measuring is
    // on (ExecuteStep) or through RunMeasured and RunTraced; whoever starts a run clears them.
    RunMeasures Measures;
    bool Measuring = false;

    // The logarithmic cost of the step in row StepCounter if it completes, from the row and
    // the machine's state before it (a command that ends the run with a warning: 0). R costs
    // the length of the number it would read.
    std::uint32_t NextStepCost();

    // The steps of the current run that can be undone. ExecuteStep records each step while
    // RecordsHistory is on; RunTraced always does; the steps of RunWatched are recorded when
    // they are needed. The owner of the run forgets them (ForgetHistory).
    StepHistory History;
    bool RecordsHistory = false;
    // Undoes the newest step: registers, accumulator, step counter, input tape, measures and
    // the status. Nothing when there is none.
    std::optional<UndoneStep> UndoStep();
    bool CanUndoStep() const { return watchedSteps_ > 0 || !History.Empty(); }
    // Forgets the steps of the run, recorded or not (a run starts or ends).
    void ForgetHistory();
    // The newest step of the run as its record tells it (the row, the register named), also
    // when RunWatched made it; null when there is none.
    const StepRecord* NewestStep() const {
        return watchedSteps_ > 0 ? &watchedNewest_ : History.Newest();
    }

    // The status the machine's steps last showed. Run control sets it when it writes the
    // status itself.
    Status LastStatus() const { return status_; }
    void SetLastStatus(Status status) { status_ = status; }

    // RunSteps with the measures counted, for a run nobody watches.
    const StepResult& RunMeasured(std::uint64_t& steps, std::uint64_t maxSteps);
    // Steps recorded as they run: like RunSteps, counting the measures and recording the
    // history (what RunWatched's steps are recorded by, run again). Before executing a row
    // whose entry in stopRows (one for each of the 65536 counter values) is not 0 it stops,
    // with Stopped set, unless it is passRow and the first step of the call.
    const StepResult& RunTraced(std::uint64_t& steps, std::uint64_t maxSteps,
                                const std::uint8_t* stopRows, int passRow);
    static constexpr std::size_t kCounterRows = 65536;
    // RunTraced at about twice its speed: the steps are not recorded as they run. The machine
    // keeps a copy of its state every kWatchSpan steps instead, and RecordWatchedSteps (and
    // anything that adds to the history or undoes a step) records them by running them again,
    // traced, from the copy that leaves at least the history's capacity of steps to run, or
    // from the first. So the program must not change between the two: whoever lets it be
    // edited records the steps first. The registers the steps name go into Named().
    // A write does not end it: W appends the accumulator's text and a blank to output, and
    // returns only when that makes output longer than maxOutput.
    const StepResult& RunWatched(std::uint64_t& steps, std::uint64_t maxSteps,
                                 std::span<const int> stopRows, int passRow, std::string& output,
                                 std::size_t maxOutput);
    void RecordWatchedSteps();
    static constexpr std::uint64_t kWatchSpan = std::uint64_t{1} << 18;
    // What RunWatched's steps named since whoever shows them last took it (and cleared it).
    NamedReport& Named() { return named_; }

    // Registers 1 to 10 and the accumulator 0 (the end of a run and New).
    void ClearFirstRegisters();

private:
    // What a decoded row does, with its operand's prefix folded in so that a step is one
    // switch. The register checks that depend on the row alone are made when it is decoded:
    // a row that always faults so is RangeFault. The three operand forms of a command follow
    // each other: literal ("="), direct (a digit), indirect ("*").
    enum class Op : std::uint8_t {
        Undecoded,   // the row's cells were written since it was decoded (or never decoded)
        Ends,        // ends the run with End, before anything else
        RangeFault,  // names no register
        LoadLiteral,
        LoadDirect,
        LoadIndirect,
        StoreLiteral,  // never decoded: a literal store has no effect
        StoreDirect,
        StoreIndirect,
        SubtractLiteral,
        SubtractDirect,
        SubtractIndirect,
        AddLiteral,
        AddDirect,
        AddIndirect,
        MultiplyLiteral,
        MultiplyDirect,
        MultiplyIndirect,
        DivideLiteral,
        DivideDirect,
        DivideIndirect,
        Read,
        Write,
        Jump,
        JumpIfGreater,
        JumpIfZero,
        NoEffect,  // a literal store, arithmetic on another prefix, an unrecognised command
        Stop,      // RunWatched stops before the row (its decoded row is kept aside)
    };

    // A row's command and operand as a step reads them.
    struct DecodedRow {
        Op Code = Op::Undecoded;
        bool Names = false;  // the operand names register N directly
        union {
            RunEnd End = RunEnd::Continued;  // Ends: how
            std::uint8_t Length;             // the others: l(N), for the logarithmic cost
        };
        lof::Status Status = Status::None;
        std::int32_t N = 0;
    };
    static_assert(sizeof(DecodedRow) == 8, "a run's loop indexes rows by scaling");

    // What executing a decoded row did to the run: went on (also after a write, Wrote), or
    // left the loop with an end or a fault (Ended), or did nothing yet: the row has to be
    // decoded first (Undecoded), or it is a stop row of RunWatched (Stopped).
    struct RowEffect {
        enum Kind : std::uint8_t { Continued, Wrote, Ended, Undecoded, Stopped } What = Continued;
        RunEnd End = RunEnd::Continued;           // Ended: how (Fault: a fault)
        FaultKind Fault = FaultKind::RangeCheck;  // Fault: which
        bool InAdvance = false;                   // Fault: after the row's effects
    };

    // Throws the fault of the step in row; status and wrote: what it showed before.
    [[noreturn]] void FaultAt(int row, FaultKind kind, lof::Status status = Status::None,
                              bool wrote = false);
    // Executes a decoded row and advances counter, without showing anything: the one
    // instruction set of both the shown step and a run's loop, which keeps the accumulator
    // and the counter in locals. acc is what register 0 holds; every change of it is written
    // through to Registers[0] too, so that an operand naming register 0 reads it.
    // Returns what the row did; effect gets the end or the fault. With kTally each operation
    // also fills tally with its own cost formula and what undoing it needs.
    struct StepTally {
        std::uint32_t Cost = 0;  // the logarithmic cost if the step completes
        int Target = -1;         // the register stored to; -1: none
        std::uint8_t Flags = 0;  // StepRecord::Stored, Read or Wrote
        std::int32_t Old = 0;    // Stored: the register's old value; Read: the tape offset
        // A run's loop: the highest register stored to, raised by a store that completes (so
        // that no other step spends anything on it).
        int* Highest = nullptr;
    };
    template <bool kTally = false>
    RowEffect::Kind Execute(const DecodedRow& decoded, std::int32_t& acc, std::uint16_t& counter,
                            RowEffect& effect, StepTally* tally = nullptr);
    // Throws the fault an Execute reported for the step in row.
    [[noreturn]] void ThrowFault(int row, const DecodedRow& decoded, RowEffect effect);
    // Fills step_ with what the step in row did, or throws its fault.
    const StepResult& RecordStep(int row, const DecodedRow& decoded, RowEffect effect);
    void CellWritten(int col, int row) override;
    void AllCellsWritten() override;
    const DecodedRow& Decoded(int row) {
        const auto index = static_cast<std::size_t>(row);
        if (decoded_[index].Code != Op::Undecoded) return decoded_[index];
        return DecodeRow(index);
    }
    const DecodedRow& DecodeRow(std::size_t row);
    static DecodedRow Decode(const std::string& commandCell, const std::string& operandCell);

    // What a run's loop keeps besides the machine's state.
    enum class LoopKind : std::uint8_t {
        Plain,     // nothing: RunSteps
        Measured,  // the measures: RunMeasured
        Watched,   // the measures, the status and the registers named: RunWatched
        Traced,    // the measures, the status and a record of every step: RunTraced
    };
    // The loop of RunSteps, RunMeasured, RunWatched and RunTraced; stopRows may be null.
    // Aligned to a cache line, so that how fast its dispatch runs does not depend on where
    // the linker happens to place it (that alone moved a step's time by a third).
    template <LoopKind kKind>
    [[gnu::aligned(64)]] const StepResult& RunLoop(std::uint64_t& steps, std::uint64_t maxSteps,
                              const std::uint8_t* stopRows, int passRow);
    // Fills a history record with the state before a step.
    void BeginRecord(StepRecord& record, int row, std::int32_t acc) const;
    // What the step a record holds named, as the record tells it.
    static void RecordNamed(StepRecord& record, const DecodedRow& decoded, bool went,
                            std::int32_t value);
    void TellMade(bool single, int newestRow, bool went, int namedRegister) {
        if (observer_) observer_->Made({single, newestRow, went, namedRegister});
    }

    // RunWatched's copies of the machine's state, oldest first, and the steps it made since
    // the first; none while its steps are recorded.
    struct WatchPoint {
        std::uint64_t Step = 0;  // the steps made since the first copy
        std::array<std::int32_t, kRegisterCount> Registers;
        std::uint16_t Counter;
        std::size_t TapeOffset;
        lof::Status Status;
        std::uint64_t Uniform, Logarithmic;
        int HighestRegister;
    };
    void AddWatchPoint();
    // RunWatched's stop rows become Op::Stop while it runs, so that its loop spends nothing
    // on them; their decoded rows wait in foldedStops_, newest last.
    void FoldStop(int row);
    void UnfoldStops();
    std::vector<std::pair<int, DecodedRow>> foldedStops_;
    std::deque<WatchPoint> watchPoints_;
    bool recordingWatched_ = false;  // RecordWatchedSteps runs them again
    std::uint64_t watchedSteps_ = 0;
    StepRecord watchedNewest_{};  // Row, Flags (Named) and NamedRegister of the newest
    NamedReport named_;
    lof::Status status_ = Status::None;
    bool loopWent_ = false;  // a step of the last watched or traced loop went on

    StepObserver* observer_ = nullptr;
    StepResult step_;
    std::string inputTape_;
    std::size_t tapeOffset_ = 0;
    std::vector<DecodedRow>
        decoded_;              // by row, kCounterRows of them: a run's loop never checks bounds
    bool anyDecoded_ = false;  // whether decoded_ holds any but Undecoded
};

}  // namespace lof

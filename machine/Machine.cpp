#include "Machine.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "Commands.h"
#include "IntegerText.h"

namespace lof {

namespace {

const char* FaultText(FaultKind kind) {
    switch (kind) {
        case FaultKind::IntegerOverflow:
            return "Integer overflow";
        case FaultKind::DivisionByZero:
            return "Division by zero";
        case FaultKind::RangeCheck:
            return "Range check error";
    }
    return "Range check error";
}

bool IsRegister(std::int64_t n) { return n >= 0 && n < kRegisterCount; }

// Each command's status, in CommandId order: the two conditional jumps share one text, H shows
// none.
constexpr std::array<Status, 12> kStatuses{Status::Load,
                                           Status::Store,
                                           Status::Add,
                                           Status::Subtract,
                                           Status::Multiply,
                                           Status::Divide,
                                           Status::Read,
                                           Status::Write,
                                           Status::Jump,
                                           Status::ConditionalJump,
                                           Status::ConditionalJump,
                                           Status::None};

// The first three operand prefixes are in the order of the operand forms of a decoded command.
static_assert(static_cast<int>(OperandPrefix::Literal) == 0 &&
              static_cast<int>(OperandPrefix::Direct) == 1 &&
              static_cast<int>(OperandPrefix::Indirect) == 2);

// The arithmetic of a step: acc becomes the result, wrapped as the machine stores it; the
// result tells whether it overflowed.
inline bool Subtract(std::int32_t& acc, std::int32_t operand) {
    return __builtin_sub_overflow(acc, operand, &acc);
}
inline bool Add(std::int32_t& acc, std::int32_t operand) {
    return __builtin_add_overflow(acc, operand, &acc);
}
// A product that overflows leaves the accumulator as it was.
inline bool Multiply(std::int32_t& acc, std::int32_t operand) {
    std::int32_t result;
    if (__builtin_mul_overflow(acc, operand, &result)) return true;
    acc = result;
    return false;
}

}  // namespace

std::string ErrorReportText(std::string_view text) {
    std::string report(text);
    if (!report.empty() && static_cast<unsigned char>(report.back()) > '.') report += '.';
    return report;
}

void NumberRows(StringGrid& comands) {
    for (int row = 1; row <= comands.RowCount(); ++row)
        comands.SetCellInteger(kNumberCol, row, row);
}

std::string_view StatusText(Status status) {
    static const std::array<std::string_view, static_cast<std::size_t>(Status::Stop) + 1> kTexts =
        [] {
            std::array<std::string_view, static_cast<std::size_t>(Status::Stop) + 1> texts{};
            for (const Command& command : kCommands)
                texts[static_cast<std::size_t>(kStatuses[static_cast<std::size_t>(command.Id)])] =
                    command.StatusText;
            return texts;
        }();
    return kTexts[static_cast<std::size_t>(status)];
}

MachineFault::MachineFault(FaultKind kind) : std::runtime_error(FaultText(kind)), kind_(kind) {}

Machine::Machine() : decoded_(kCounterRows) { Comands.SetWriteListener(this); }

Machine::~Machine() { Comands.SetWriteListener(nullptr); }

void Machine::FaultAt(int row, FaultKind kind, lof::Status status, bool wrote) {
    step_ = StepResult{RunEnd::Continued, row, status, wrote, -1};
    throw MachineFault(kind);
}

void Machine::CellWritten(int col, int row) {
    if ((col == kCommandCol || col == kOperandCol) && row >= 0 &&
        static_cast<std::size_t>(row) < decoded_.size())
        decoded_[static_cast<std::size_t>(row)].Code = Op::Undecoded;
}

void Machine::AllCellsWritten() {
    if (!anyDecoded_) return;  // a fresh machine taking its program
    std::fill(decoded_.begin(), decoded_.end(), DecodedRow{});
    anyDecoded_ = false;
}

void Machine::LoadInputTape(std::string_view inputLine) {
    inputTape_.assign(inputLine);
    inputTape_ += ' ';
    tapeOffset_ = 0;
}

void Machine::ClearFirstRegisters() {
    for (int i = 0; i <= 10; ++i) Registers[i] = 0;
    if (observer_) observer_->FirstRegistersCleared();
}

Machine::DecodedRow Machine::Decode(const std::string& commandCell,
                                    const std::string& operandCell) {
    // Each command's operation, in CommandId order (the literal form where a command takes
    // three; H ends the run before this is needed).
    static constexpr std::array<Op, 12> kOps{Op::LoadLiteral,
                                             Op::StoreLiteral,
                                             Op::AddLiteral,
                                             Op::SubtractLiteral,
                                             Op::MultiplyLiteral,
                                             Op::DivideLiteral,
                                             Op::Read,
                                             Op::Write,
                                             Op::Jump,
                                             Op::JumpIfGreater,
                                             Op::JumpIfZero,
                                             Op::Ends};
    DecodedRow decoded;
    decoded.Code = Op::Ends;
    const Command* command = CommandOf(commandCell);
    if (!command && (commandCell.empty() || commandCell[0] == ' ')) {
        decoded.End = RunEnd::NoCommand;
        return decoded;
    }
    const auto id = command ? static_cast<std::size_t>(command->Id) : 0;
    if (command && command->Operands == operand_forms::kNone) {
        if (command->Id == CommandId::Halt) {
            decoded.End = RunEnd::Halt;
            return decoded;
        }
        decoded.Code = kOps[id];
        decoded.Status = kStatuses[id];
        return decoded;
    }

    // Operand decoding, for every command that names one (also the unrecognised ones).
    const std::optional<OperandNumber> operand = ReadOperand(operandCell);
    if (!operand) {
        decoded.End = RunEnd::NoOperand;
        return decoded;
    }
    const OperandPrefix mode = operand->Prefix;
    const std::int32_t n = operand->Value;
    decoded.N = n;
    decoded.Length = static_cast<std::uint8_t>(BitLength(n));

    decoded.Code = Op::NoEffect;  // unrecognised: the operand has been decoded
    if (command) {
        decoded.Code = kOps[id];
        decoded.Status = kStatuses[id];
        if (command->Jumps) return decoded;  // a jump target is no register
    }
    decoded.Names = mode == OperandPrefix::Direct;

    // A register number names a cell only from 0 to 1000; anything else faults before the
    // step changes anything.
    const bool memory = decoded.Code != Op::NoEffect;
    const bool load = decoded.Code == Op::LoadLiteral;
    if (!IsRegister(n) && (decoded.Names || (memory && mode == OperandPrefix::Indirect) ||
                           (load && mode == OperandPrefix::Other))) {
        decoded.Code = Op::RangeFault;
        return decoded;
    }
    // A form of operand the command does not take, and arithmetic or a store on another prefix,
    // change nothing but the status text; a load on another prefix reads the register directly.
    const bool takesLiteral = command && (command->Operands & operand_forms::kLiteral) != 0;
    if (!memory || (!load && (mode == OperandPrefix::Other ||
                              (mode == OperandPrefix::Literal && !takesLiteral)))) {
        decoded.Code = Op::NoEffect;
        return decoded;
    }
    const OperandPrefix form = mode == OperandPrefix::Other ? OperandPrefix::Direct : mode;
    decoded.Code = static_cast<Op>(static_cast<int>(decoded.Code) + static_cast<int>(form));
    return decoded;
}

const Machine::DecodedRow& Machine::DecodeRow(std::size_t row) {
    const int gridRow = static_cast<int>(row);
    anyDecoded_ = true;
    decoded_[row] = Decode(Comands.Cell(kCommandCol, gridRow), Comands.Cell(kOperandCol, gridRow));
    return decoded_[row];
}

// Inlined into both the shown step and a run's loop, so that the loop keeps the
// accumulator and the counter in registers and dispatches with one switch. The measuring
// loops (kTally) have each operation add its own cost, so no formula is looked up at run time.
template <bool kTally>
inline __attribute__((always_inline)) Machine::RowEffect::Kind Machine::Execute(
    const DecodedRow& decoded, std::int32_t& acc, std::uint16_t& counter, RowEffect& effect,
    [[maybe_unused]] StepTally* tally) {
    using Kind = RowEffect::Kind;
    const auto fault = [&](FaultKind kind) {
        effect.End = RunEnd::Fault;
        effect.Fault = kind;
        return Kind::Ended;
    };
    const auto cell = [this](std::int32_t n) -> std::int32_t& {
        return Registers[static_cast<std::size_t>(n)];
    };
    // Adds a length to the step's cost.
    const auto costs = [&]([[maybe_unused]] std::uint32_t length) {
        if constexpr (kTally) tally->Cost += length;
    };
    // The common tail of every step that goes on: the accumulator written through, then the
    // advance to the next row.
    const auto advance = [&](Kind kind) {
        Registers[0] = acc;
        if (counter == 65535) [[unlikely]] {
            counter = 0;
            effect.InAdvance = true;
            return fault(FaultKind::IntegerOverflow);
        }
        ++counter;
        return kind;
    };
    // Arithmetic whose result is stored, wrapped, before an overflow faults.
    const auto arithmetic = [&](bool overflow) {
        if (!overflow) return advance(Kind::Continued);
        Registers[0] = acc;
        return fault(FaultKind::IntegerOverflow);
    };
    const std::int32_t n = decoded.N;
    // An indirect operand names a register through one whose value is known only now.
    const auto indirect = [&] { return IsRegister(cell(n)); };
    // The three operand forms, each handing its value to what the command does with it, and
    // each costing t of its form.
    const auto literal = [&](auto use) {
        costs(decoded.Length);
        return use(n);
    };
    const auto direct = [&](auto use) {
        costs(decoded.Length + BitLength(cell(n)));
        return use(cell(n));
    };
    const auto viaRegister = [&](auto use) {
        if (!indirect()) return fault(FaultKind::RangeCheck);
        costs(decoded.Length + BitLength(cell(n)) + BitLength(cell(cell(n))));
        return use(cell(cell(n)));
    };
    // A store to register target, which held what undoing it restores.
    const auto store = [&](std::int32_t target) {
        if constexpr (kTally) {
            tally->Target = target;
            tally->Flags = StepRecord::Stored;
            tally->Old = cell(target);
        }
        cell(target) = acc;
        const Kind kind = advance(Kind::Continued);
        if constexpr (kTally) {
            if (tally->Highest && kind == Kind::Continued && target > *tally->Highest)
                *tally->Highest = target;
        }
        return kind;
    };
    const auto load = [&](std::int32_t value) {
        acc = value;
        return advance(Kind::Continued);
    };
    // The accumulator's length, for the commands that read it.
    const auto usesAccumulator = [&] { costs(BitLength(acc)); };
    const auto subtract = [&](std::int32_t value) {
        usesAccumulator();
        return arithmetic(Subtract(acc, value));
    };
    const auto add = [&](std::int32_t value) {
        usesAccumulator();
        return arithmetic(Add(acc, value));
    };
    const auto multiply = [&](std::int32_t value) {
        usesAccumulator();
        return arithmetic(Multiply(acc, value));
    };
    const auto divide = [&](std::int32_t divisor) {
        usesAccumulator();
        if (divisor == 0) return fault(FaultKind::DivisionByZero);
        if (divisor == -1 && acc == INT32_MIN) return fault(FaultKind::IntegerOverflow);
        acc /= divisor;
        return advance(Kind::Continued);
    };
    const auto jump = [&] {
        if (n == INT32_MIN) return fault(FaultKind::IntegerOverflow);
        counter = static_cast<std::uint16_t>(static_cast<std::uint32_t>(n - 1));
        return advance(Kind::Continued);
    };

    switch (decoded.Code) {
        case Op::Undecoded:
            return Kind::Undecoded;
        case Op::Ends:
            if (decoded.End == RunEnd::Halt) costs(1);
            effect.End = decoded.End;
            return Kind::Ended;
        case Op::RangeFault:
            return fault(FaultKind::RangeCheck);
        case Op::LoadLiteral:
            return literal(load);
        case Op::LoadDirect:
            return direct(load);
        case Op::LoadIndirect:
            return viaRegister(load);
        case Op::StoreDirect:
            usesAccumulator();
            costs(decoded.Length);
            return store(n);
        case Op::StoreIndirect:
            if (!indirect()) return fault(FaultKind::RangeCheck);
            usesAccumulator();
            costs(decoded.Length + BitLength(cell(n)));
            return store(cell(n));
        case Op::SubtractLiteral:
            return literal(subtract);
        case Op::SubtractDirect:
            return direct(subtract);
        case Op::SubtractIndirect:
            return viaRegister(subtract);
        case Op::AddLiteral:
            return literal(add);
        case Op::AddDirect:
            return direct(add);
        case Op::AddIndirect:
            return viaRegister(add);
        case Op::MultiplyLiteral:
            return literal(multiply);
        case Op::MultiplyDirect:
            return direct(multiply);
        case Op::MultiplyIndirect:
            return viaRegister(multiply);
        case Op::DivideLiteral:
            return literal(divide);
        case Op::DivideDirect:
            return direct(divide);
        case Op::DivideIndirect:
            return viaRegister(divide);
        case Op::Read: {
            // The tape is read from an offset: a read costs the length of its item, not of
            // the tape.
            const std::string_view rest = RemainingInput();
            const std::string_view item = rest.substr(0, rest.find(' '));
            const std::optional<std::int32_t> value = ReadIntegerText(item);
            if constexpr (kTally) {
                tally->Flags = StepRecord::Read;
                tally->Old = static_cast<std::int32_t>(tapeOffset_);
            }
            if (!value) {
                effect.End = RunEnd::BadInput;
                return Kind::Ended;
            }
            costs(BitLength(*value));
            acc = *value;
            std::size_t skip = item.size();
            while (skip < rest.size() && rest[skip] == ' ') ++skip;
            tapeOffset_ += skip;
            return advance(Kind::Continued);
        }
        case Op::Write:
            if constexpr (kTally) tally->Flags = StepRecord::Wrote;
            usesAccumulator();
            return advance(Kind::Wrote);
        case Op::Jump:
            costs(1);
            return jump();
        case Op::JumpIfGreater:
            usesAccumulator();
            return acc > 0 ? jump() : advance(Kind::Continued);
        case Op::JumpIfZero:
            usesAccumulator();
            return acc == 0 ? jump() : advance(Kind::Continued);
        case Op::StoreLiteral:
        case Op::NoEffect:
            costs(1);
            return advance(Kind::Continued);
        case Op::Stop:
            return Kind::Stopped;
    }
    __builtin_unreachable();
}

void Machine::ThrowFault(int row, const DecodedRow& decoded, RowEffect effect) {
    // A fault in the advance comes after the row's status text and its write.
    if (effect.InAdvance) FaultAt(row, effect.Fault, decoded.Status, decoded.Code == Op::Write);
    FaultAt(row, effect.Fault);
}

std::uint32_t Machine::NextStepCost() {
    // A dry run of the step through the one instruction set: Execute adds the cost, and
    // what it changed is put back.
    const DecodedRow& decoded = Decoded(StepCounter);
    const auto registers = Registers;
    const std::size_t tapeOffset = tapeOffset_;
    std::uint16_t counter = StepCounter;
    RowEffect effect;
    StepTally tally;
    Execute<true>(decoded, Registers[0], counter, effect, &tally);
    Registers = registers;
    tapeOffset_ = tapeOffset;
    return tally.Cost;
}

void Machine::BeginRecord(StepRecord& record, int row, std::int32_t acc) const {
    record.Row = static_cast<std::uint16_t>(row);
    record.StatusBefore = static_cast<std::uint8_t>(status_);
    record.Flags = 0;
    record.AccBefore = acc;
    record.HighestBefore = static_cast<std::int16_t>(Measures.HighestRegister);
    record.Cost = 0;
}

void Machine::RecordNamed(StepRecord& record, const DecodedRow& decoded, bool went,
                          std::int32_t value) {
    if (went) record.Flags |= StepRecord::Went;
    if (!went || !decoded.Names) return;
    record.Flags |= StepRecord::Named;
    record.NamedRegister = static_cast<std::uint16_t>(decoded.N);
    record.NamedValue = value;
}

const StepResult& Machine::ExecuteStep() {
    const int row = StepCounter;
    const DecodedRow& decoded = Decoded(row);
    StepRecord* record = nullptr;
    std::uint64_t recordNumber = 0;
    if (RecordsHistory) RecordWatchedSteps();
    if (RecordsHistory && decoded.Code != Op::Ends) {
        if (observer_) observer_->RecordingBegins(std::nullopt);
        recordNumber = History.Total();
        record = &History.Push();
        BeginRecord(*record, row, Registers[0]);
    }
    RowEffect effect;
    StepTally tally;
    effect.What = Execute<true>(decoded, Registers[0], StepCounter, effect, &tally);
    const bool went = effect.What == RowEffect::Continued || effect.What == RowEffect::Wrote;
    const bool completed = went || (effect.What == RowEffect::Ended && effect.End == RunEnd::Halt);
    if (Measuring && completed) {
        ++Measures.Uniform;
        Measures.Logarithmic += tally.Cost;
        if (Measures.RowCounts.size() < kCounterRows) Measures.RowCounts.resize(kCounterRows);
        ++Measures.RowCounts[static_cast<std::size_t>(row)];
        Measures.HighestRegister = std::max(Measures.HighestRegister, tally.Target);
    }
    const int named = went && decoded.Names ? decoded.N : -1;
    if (record) {
        // What undoing the step needs, as the operation itself tells it.
        record->Flags |= tally.Flags;
        record->StoredOld = tally.Old;
        record->StoredRegister = static_cast<std::uint16_t>(tally.Target);
        if (Measuring && completed) {
            record->Flags |= StepRecord::Completed;
            record->Cost = static_cast<std::uint8_t>(tally.Cost);
        }
        RecordNamed(*record, decoded, went, named >= 0 ? Registers[named] : 0);
        if (observer_) observer_->Recorded(recordNumber, recordNumber + 1);
    }
    if ((went || effect.InAdvance) && decoded.Status != Status::None) status_ = decoded.Status;
    TellMade(true, row, went, named);
    RecordStep(row, decoded, effect);
    step_.NamedRegister = named;
    return step_;
}

const StepResult& Machine::RunSteps(std::uint64_t& steps, std::uint64_t maxSteps) {
    return RunLoop<LoopKind::Plain>(steps, maxSteps, nullptr, -1);
}

const StepResult& Machine::RunMeasured(std::uint64_t& steps, std::uint64_t maxSteps) {
    return RunLoop<LoopKind::Measured>(steps, maxSteps, nullptr, -1);
}

const StepResult& Machine::RunTraced(std::uint64_t& steps, std::uint64_t maxSteps,
                                     const std::uint8_t* stopRows, int passRow) {
    RecordWatchedSteps();
    if (observer_) observer_->RecordingBegins(std::nullopt);
    return RunLoop<LoopKind::Traced>(steps, maxSteps, stopRows, passRow);
}

template <Machine::LoopKind kKind>
const StepResult& Machine::RunLoop(std::uint64_t& steps, std::uint64_t maxSteps,
                                   [[maybe_unused]] const std::uint8_t* stopRows,
                                   [[maybe_unused]] int passRow) {
    constexpr bool kTally = kKind != LoopKind::Plain;
    constexpr bool kRecord = kKind == LoopKind::Traced;
    constexpr bool kWatch = kKind == LoopKind::Watched || kRecord;
    // Records are told to the observer in runs of at most this many, while they are still
    // held and fresh in the cache.
    constexpr std::uint64_t kToldRecords = 4096;
    // The loop works on locals and writes them back once, whichever way it ends. The
    // program table is not written while it runs, so only a row's first step decodes it.
    const std::uint64_t allowed = steps < maxSteps ? maxSteps - steps : 0;
    std::int32_t acc = Registers[0];
    std::uint16_t counter = StepCounter;
    const DecodedRow* const rows = decoded_.data();  // one for every counter value
    RowEffect effect;                                // filled only by the step that leaves the loop
    // The measures and the history in locals too, so that the records written at each step
    // do not make the compiler reload them. Every step but the one that leaves the loop
    // completes, so the count of completed steps, or of records, also counts the steps: a
    // measuring loop keeps no count of its own.
    [[maybe_unused]] std::uint64_t remaining = allowed;
    [[maybe_unused]] std::uint64_t* counts = nullptr;
    [[maybe_unused]] std::uint64_t uniform = Measures.Uniform;
    [[maybe_unused]] std::uint64_t logarithmic = Measures.Logarithmic;
    [[maybe_unused]] int highest = Measures.HighestRegister;
    const std::uint64_t firstUniform = uniform;
    [[maybe_unused]] const std::uint64_t lastUniform = uniform + allowed;
    if constexpr (kTally) {
        if (Measures.RowCounts.size() < kCounterRows) Measures.RowCounts.resize(kCounterRows);
        counts = Measures.RowCounts.data();
    }
    [[maybe_unused]] Status status = status_;
    [[maybe_unused]] int lastRow = -1;  // the row of the newest step (watched; traced: records)
    [[maybe_unused]] std::uint64_t total = 0;
    [[maybe_unused]] std::uint64_t firstTotal = 0;
    [[maybe_unused]] std::uint64_t lastTotal = 0;
    [[maybe_unused]] StepRecord* ring = nullptr;
    // The records are written in runs up to the ring's end: next is the record to write, and
    // the run began at chunk, record number chunkTotal.
    [[maybe_unused]] StepRecord* next = nullptr;
    [[maybe_unused]] StepRecord* chunk = nullptr;
    [[maybe_unused]] StepRecord* chunkEnd = nullptr;
    [[maybe_unused]] std::uint64_t chunkTotal = 0;
    if constexpr (kRecord) {
        ring = History.BeginPushing(total);
        firstTotal = chunkTotal = total;
        lastTotal = total + allowed;
    }
    // leftOver: whether the step that leaves the loop was made without completing; went:
    // whether it went on.
    const auto leave = [&]([[maybe_unused]] bool leftOver, [[maybe_unused]] bool went) {
        if constexpr (kRecord) {
            total = chunkTotal + static_cast<std::uint64_t>(next - chunk);
            uniform = firstUniform + (total - firstTotal) - (leftOver ? 1 : 0);
        }
        const std::uint64_t made =
            kTally ? uniform - firstUniform + (leftOver ? 1 : 0) : allowed - remaining;
        steps += made;
        if constexpr (kTally) {
            Measures.Uniform = uniform;
            Measures.Logarithmic = logarithmic;
            Measures.HighestRegister = highest;
        }
        StepCounter = counter;
        Registers[0] = acc;
        if constexpr (kWatch) {
            status_ = status;
            loopWent_ = made > 1 || (made == 1 && went);
            if constexpr (kRecord) {
                History.EndPushing(total);
                if (observer_ && total != chunkTotal) observer_->Recorded(chunkTotal, total);
                lastRow = made != 0 ? ring[(total - 1) & StepHistory::kMask].Row : -1;
                if (!recordingWatched_) TellMade(false, lastRow, loopWent_, -1);
            } else if (made != 0) {
                const DecodedRow& newest = rows[lastRow];
                watchedNewest_.Row = static_cast<std::uint16_t>(lastRow);
                watchedNewest_.Flags = went && newest.Names ? StepRecord::Named : 0;
                watchedNewest_.NamedRegister = static_cast<std::uint16_t>(newest.N);
            }
        }
    };
    for (;;) {
        bool done = kTally ? uniform == lastUniform : remaining == 0;
        if constexpr (kRecord) {
            done = false;
            if (next == chunkEnd) [[unlikely]] {
                const std::uint64_t written =
                    chunkTotal + static_cast<std::uint64_t>(chunkEnd - chunk);
                if (observer_ && written != chunkTotal) observer_->Recorded(chunkTotal, written);
                chunkTotal = written;
                const std::uint64_t at = chunkTotal & StepHistory::kMask;
                chunk = next = ring + at;
                chunkEnd = next + std::min({lastTotal - chunkTotal, StepHistory::kCapacity - at,
                                            kToldRecords});
                done = chunkTotal == lastTotal;
            }
        }
        if (done) {
            leave(false, true);
            step_ = StepResult{RunEnd::Continued, StepCounter, Status::None, false, -1};
            return step_;
        }
        const std::uint16_t row = counter;
        const DecodedRow& decoded = rows[row];
        // The watched loop's stop rows are folded into the decoded rows (Op::Stop).
        if constexpr (kRecord) {
            if (stopRows && stopRows[row] && row != passRow) [[unlikely]] {
                leave(false, true);
                step_ = StepResult{RunEnd::Continued, row, Status::None, false, -1, true};
                return step_;
            }
            passRow = -1;
        }
        if constexpr (!kTally) --remaining;
        [[maybe_unused]] StepTally tally;
        if constexpr (kTally) tally.Highest = &highest;
        // What the record keeps of the state before the step is written before it, so that
        // none of it stays in a register through the step.
        if constexpr (kRecord) {
            StepRecord& record = *next;
            record.Row = row;
            record.StatusBefore = static_cast<std::uint8_t>(status);
            record.AccBefore = acc;
            record.HighestBefore = static_cast<std::int16_t>(highest);
        }
        // The step's record and its measures: completed, it counts; went on (also W), it
        // names its register and shows its status text.
        const auto tallyStep = [&]([[maybe_unused]] bool completed, [[maybe_unused]] bool went) {
            const bool named = went && decoded.Names;
            if constexpr (kRecord) {
                StepRecord& record = *next++;
                std::uint8_t flags = tally.Flags;
                if (completed) flags |= StepRecord::Completed;
                if (went) flags |= StepRecord::Went;
                record.StoredOld = tally.Old;
                record.StoredRegister = static_cast<std::uint16_t>(tally.Target);
                record.Cost = completed ? static_cast<std::uint8_t>(tally.Cost) : 0;
                if (named) [[unlikely]] {
                    flags |= StepRecord::Named;
                    record.NamedRegister = static_cast<std::uint16_t>(decoded.N);
                    record.NamedValue = Registers[static_cast<std::size_t>(decoded.N)];
                }
                record.Flags = flags;
            } else if constexpr (kWatch) {
                if (named) {
                    const auto n = static_cast<std::size_t>(decoded.N);
                    named_.Values[n] = Registers[n];
                    named_.Named[n] = true;
                }
                lastRow = row;
            }
            if constexpr (kWatch) {
                if ((went || effect.InAdvance) && decoded.Status != Status::None)
                    status = decoded.Status;
            }
            if constexpr (kTally) {
                if (completed) {
                    if constexpr (!kRecord) ++uniform;
                    logarithmic += tally.Cost;
                    ++counts[row];
                }
            }
        };
        effect.What = Execute<kTally>(decoded, acc, counter, effect, &tally);
        if (effect.What == RowEffect::Continued) [[likely]] {
            tallyStep(true, true);
            continue;
        }
        if (effect.What == RowEffect::Undecoded) {
            // Decoding is no step: the row runs again once decoded, and passes a stop again.
            DecodeRow(row);
            if constexpr (!kTally) ++remaining;
            if constexpr (kRecord) passRow = row;
            continue;
        }
        if (effect.What == RowEffect::Stopped) {
            leave(false, true);
            step_ = StepResult{RunEnd::Continued, row, Status::None, false, -1, true};
            return step_;
        }
        if constexpr (kRecord) {
            // Steps run again to be recorded wrote their text when they were first made.
            if (effect.What == RowEffect::Wrote && recordingWatched_) {
                tallyStep(true, true);
                continue;
            }
        }
        const bool went = effect.What == RowEffect::Wrote;
        const bool completed = went || effect.End == RunEnd::Halt;
        tallyStep(completed, went);
        leave(!completed, went);
        return RecordStep(row, decoded, effect);
    }
}

// The loops the history's code runs (MachineHistory.cpp).
template const StepResult& Machine::RunLoop<Machine::LoopKind::Watched>(std::uint64_t&,
                                                                        std::uint64_t,
                                                                        const std::uint8_t*, int);
template const StepResult& Machine::RunLoop<Machine::LoopKind::Traced>(std::uint64_t&,
                                                                       std::uint64_t,
                                                                       const std::uint8_t*, int);

const StepResult& Machine::RecordStep(int row, const DecodedRow& decoded, RowEffect effect) {
    if (effect.What == RowEffect::Ended) {
        if (effect.End == RunEnd::Fault) ThrowFault(row, decoded, effect);
        step_ = StepResult{effect.End, row, Status::None, false, -1};
    } else {
        step_ =
            StepResult{RunEnd::Continued, row, decoded.Status, effect.What == RowEffect::Wrote, -1};
    }
    return step_;
}

}  // namespace lof

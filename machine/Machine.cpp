#include "Machine.h"

#include <algorithm>
#include <bit>
#include <optional>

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

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the UTF-8 sequence that starts with this byte; a stray byte counts as one.
std::size_t CharLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    if (byte >= 0xF0) return 4;
    if (byte >= 0xE0) return 3;
    if (byte >= 0xC0) return 2;
    return 1;
}

bool IsRegister(std::int64_t n) { return n >= 0 && n < kRegisterCount; }

// The operand's prefix: "=", a digit, "*" or another character. The first three are in the
// order of the operand forms of a decoded command.
enum class Mode : std::uint8_t { Literal, Direct, Indirect, Other };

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
    std::string report;
    for (std::size_t lineEnd; (lineEnd = text.find('\n')) != std::string_view::npos;) {
        report += ErrorReportText(text.substr(0, lineEnd)) + '\n';
        text.remove_prefix(lineEnd + 1);
    }
    report += text;
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') report += '.';
    return report;
}

void NumberRows(StringGrid& comands) {
    for (int row = 1; row <= comands.RowCount(); ++row)
        comands.SetCellInteger(kNumberCol, row, row);
}

std::string_view EndText(StepEnd end) {
    switch (end) {
        case StepEnd::Halt:
            return texts::kHalt;
        case StepEnd::NoCommand:
            return texts::kNoCommand;
        case StepEnd::NoOperand:
            return texts::kNoOperand;
        case StepEnd::BadInput:
            return texts::kBadInput;
        case StepEnd::Continued:
            break;
    }
    return {};
}

std::string_view Machine::StatusText(StatusId status) {
    static constexpr std::string_view kTexts[] = {{},
                                                  texts::kLoad,
                                                  texts::kStore,
                                                  texts::kSubtract,
                                                  texts::kAdd,
                                                  texts::kMultiply,
                                                  texts::kDivide,
                                                  texts::kRead,
                                                  texts::kWrite,
                                                  texts::kJump,
                                                  texts::kConditionalJump};
    return kTexts[static_cast<std::size_t>(status)];
}

MachineFault::MachineFault(FaultKind kind) : std::runtime_error(FaultText(kind)), kind_(kind) {}

Machine::Machine() : decoded_(kCounterRows) { Comands.SetWriteListener(this); }

Machine::~Machine() { Comands.SetWriteListener(nullptr); }

void Machine::FaultAt(int row, FaultKind kind, std::string_view status, bool wrote) {
    step_ = StepResult{StepEnd::Continued, row, status, wrote, -1};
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

void Machine::WriteTableHeaders() {
    Comands.SetCell(0, 0, "Номер");
    Comands.SetCell(1, 0, "Команда");
    Comands.SetCell(2, 0, "Операнд");
    Comands.SetCell(3, 0, "Коментарии");
    NumberRows(Comands);

    Registry.SetCell(0, 0, "Регистр");
    Registry.SetCell(1, 0, "Значение");
    Registry.SetCell(0, 1, "Сумматор");
    for (int row = 2; row <= Registry.RowCount(); ++row) Registry.SetCellInteger(0, row, row - 1);
}

void Machine::ClearFirstRegisters() {
    shownAccumulator_.reset();
    Registry.SetRowCount(kStartRows);
    Registers[0] = 0;
    for (int i = 1; i <= 10; ++i) {
        Registry.SetCell(1, i, "");
        Registers[i] = 0;
    }
}

void Machine::ShowRegister(int n) {
    if (Registry.RowCount() < n + 2) {
        Registry.SetRowCount(n + 2);
        for (int row = 2; row <= n + 1; ++row) Registry.SetCellInteger(0, row, row - 1);
    }
    Registry.SetCellInteger(1, n + 1, Registers[n]);
}

Machine::DecodedRow Machine::Decode(const std::string& commandCell,
                                    const std::string& operandCell) {
    DecodedRow decoded;
    decoded.Code = Op::Ends;
    if (commandCell.empty() || commandCell[0] == ' ') {
        decoded.End = StepEnd::NoCommand;
        return decoded;
    }
    const char first = commandCell[0];
    // Only the first two characters count; the second matters only after "S" and "J",
    // where a multibyte character can never match, so bytes serve as characters here.
    const char second = commandCell.size() > 1 ? commandCell[1] : '\0';
    switch (first) {
        case 'H':
            decoded.End = StepEnd::Halt;
            return decoded;
        case 'R':
            decoded.Code = Op::Read;
            decoded.Status = StatusId::Read;
            return decoded;
        case 'W':
            decoded.Code = Op::Write;
            decoded.Status = StatusId::Write;
            return decoded;
        default:
            break;
    }

    // Operand decoding, for every command that names one (also the unrecognised ones).
    if (operandCell.empty()) {
        decoded.End = StepEnd::NoOperand;
        return decoded;
    }
    const char lead = operandCell[0];
    std::optional<std::int32_t> value;
    Mode mode = Mode::Direct;
    if (IsDigit(lead)) {
        value = ReadIntegerText(operandCell);
    } else {
        mode = lead == '=' ? Mode::Literal : lead == '*' ? Mode::Indirect : Mode::Other;
        const std::size_t skip = CharLength(lead);
        if (skip < operandCell.size())
            value = ReadIntegerText(std::string_view(operandCell).substr(skip));
    }
    if (!value) {
        decoded.End = StepEnd::NoOperand;
        return decoded;
    }
    const std::int32_t n = *value;
    decoded.N = n;
    decoded.Length = static_cast<std::uint8_t>(BitLength(n));

    switch (first) {
        case 'L':
            decoded.Code = Op::LoadLiteral;
            decoded.Status = StatusId::Load;
            break;
        case 'S':
            decoded.Code = second == 't' ? Op::StoreLiteral : Op::SubtractLiteral;
            decoded.Status = second == 't' ? StatusId::Store : StatusId::Subtract;
            break;
        case 'A':
            decoded.Code = Op::AddLiteral;
            decoded.Status = StatusId::Add;
            break;
        case 'M':
            decoded.Code = Op::MultiplyLiteral;
            decoded.Status = StatusId::Multiply;
            break;
        case 'D':
            decoded.Code = Op::DivideLiteral;
            decoded.Status = StatusId::Divide;
            break;
        case 'J':
            decoded.Code = second == 'G'   ? Op::JumpIfGreater
                           : second == 'Z' ? Op::JumpIfZero
                                           : Op::Jump;
            decoded.Status =
                second == 'G' || second == 'Z' ? StatusId::ConditionalJump : StatusId::Jump;
            return decoded;  // a jump target is no register
        default:
            decoded.Code = Op::NoEffect;  // unrecognised: the operand has been decoded
            break;
    }
    decoded.Shows = mode == Mode::Direct;

    // A register number names a cell only from 0 to 1000; anything else faults before the
    // step changes anything.
    const bool memory = decoded.Code != Op::NoEffect;
    const bool load = decoded.Code == Op::LoadLiteral;
    if (!IsRegister(n) &&
        (decoded.Shows || (memory && mode == Mode::Indirect) || (load && mode == Mode::Other))) {
        decoded.Code = Op::RangeFault;
        return decoded;
    }
    // A literal store, and arithmetic or a store on another prefix, change nothing but the
    // status text; a load on another prefix reads the register directly.
    if (!memory || (!load && (mode == Mode::Other ||
                              (decoded.Code == Op::StoreLiteral && mode == Mode::Literal)))) {
        decoded.Code = Op::NoEffect;
        return decoded;
    }
    const Mode form = mode == Mode::Other ? Mode::Direct : mode;
    decoded.Code = static_cast<Op>(static_cast<int>(decoded.Code) + static_cast<int>(form));
    return decoded;
}

const Machine::DecodedRow& Machine::DecodeRow(std::size_t row) {
    const int gridRow = static_cast<int>(row);
    anyDecoded_ = true;
    decoded_[row] = Decode(Comands.Cell(kCommandCol, gridRow), Comands.Cell(kOperandCol, gridRow));
    return decoded_[row];
}

void Machine::ShowTail(bool showsRegister, int n) {
    const std::int32_t acc = Registers[0];
    if (shownAccumulator_ != acc) {
        Registry.SetCellInteger(1, 1, acc);
        shownAccumulator_ = acc;
    }
    if (showsRegister) {
        ShowRegister(n);
        step_.ShownRegister = n;
    }
}

namespace {
// l(x) of a register's value without a branch: |x| | 1 has as many digits as |x|, and 1 for 0.
inline std::uint32_t Length(std::int32_t x) {
    const std::uint32_t magnitude =
        x < 0 ? 0u - static_cast<std::uint32_t>(x) : static_cast<std::uint32_t>(x);
    return static_cast<std::uint32_t>(std::bit_width(magnitude | 1u));
}
}  // namespace

// Inlined into both the shown step and a run's loop, so that the loop keeps the
// accumulator and the counter in registers and dispatches with one switch. The measuring
// loops (kTally) have each operation add its own cost, so no formula is looked up at run time.
template <bool kTally>
inline __attribute__((always_inline)) Machine::RowEffect::Kind Machine::Execute(
    const DecodedRow& decoded, std::int32_t& acc, std::uint16_t& counter, RowEffect& effect,
    [[maybe_unused]] StepTally* tally) {
    using Kind = RowEffect::Kind;
    const auto fault = [&](FaultKind kind) {
        effect.Fault = kind;
        return Kind::Faulted;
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
        costs(decoded.Length + Length(cell(n)));
        return use(cell(n));
    };
    const auto viaRegister = [&](auto use) {
        if (!indirect()) return fault(FaultKind::RangeCheck);
        costs(decoded.Length + Length(cell(n)) + Length(cell(cell(n))));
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
    const auto usesAccumulator = [&] { costs(Length(acc)); };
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
            if (decoded.End == StepEnd::Halt) costs(1);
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
            costs(decoded.Length + Length(cell(n)));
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
                effect.End = StepEnd::BadInput;
                return Kind::Ended;
            }
            costs(Length(*value));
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
    if (effect.InAdvance)
        FaultAt(row, effect.Fault, StatusText(decoded.Status), decoded.Code == Op::Write);
    FaultAt(row, effect.Fault);
}

std::string_view Machine::StatusCodeText(std::uint8_t code) {
    return code >= 1 && code <= static_cast<std::uint8_t>(StatusId::ConditionalJump)
               ? StatusText(static_cast<StatusId>(code))
               : std::string_view();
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

void Machine::BeginTableModel() {
    tableStates_.fill(CellState::Unknown);
    tableRows_ = Registry.RowCount();
    accCellEmpty_ = Registry.Cell(1, 1).empty();
}

Machine::CellState Machine::TableCell(int n) {
    const auto index = static_cast<std::size_t>(n);
    if (tableStates_[index] == CellState::Unknown) {
        const std::string& text = Registry.Cell(1, n + 1);
        tableStates_[index] = text.empty() ? CellState::Empty : CellState::Value;
        tableValues_[index] = ReadIntegerText(text).value_or(0);
    }
    return tableStates_[index];
}

void Machine::FlushTableModel(int lastRow, bool accumulatorShown) {
    if (!ShowsTables) return;
    if (lastRow >= 0) Comands.SetSelection({kCommandCol, lastRow, kCommentCol, lastRow});
    if (tableRows_ > Registry.RowCount()) {
        Registry.SetRowCount(tableRows_);
        for (int row = 2; row < tableRows_; ++row) Registry.SetCellInteger(0, row, row - 1);
    }
    for (int n = 0; n < kRegisterCount; ++n) {
        if (tableStates_[static_cast<std::size_t>(n)] != CellState::Changed) continue;
        tableStates_[static_cast<std::size_t>(n)] = CellState::Value;
        Registry.SetCellInteger(1, n + 1, tableValues_[static_cast<std::size_t>(n)]);
    }
    if (accumulatorShown && shownAccumulator_ != Registers[0]) {
        Registry.SetCellInteger(1, 1, Registers[0]);
        shownAccumulator_ = Registers[0];
    }
}

void Machine::BeginRecord(StepRecord& record, int row, const DecodedRow& decoded,
                          std::int32_t acc) {
    record.Row = static_cast<std::uint16_t>(row);
    record.StatusBefore = statusCode_;
    record.Flags = accCellEmpty_ ? StepRecord::AccCellEmpty : 0;
    record.AccBefore = acc;
    record.TableRowsBefore = static_cast<std::uint16_t>(tableRows_);
    record.HighestBefore = static_cast<std::int16_t>(Measures.HighestRegister);
    record.Cost = 0;
    if (decoded.Shows && decoded.Code != Op::RangeFault) {
        record.ShownRegister = static_cast<std::uint16_t>(decoded.N);
        if (TableCell(decoded.N) == CellState::Empty) record.Flags |= StepRecord::ShownCellEmpty;
        record.ShownCellOld = tableValues_[static_cast<std::size_t>(decoded.N)];
    }
}

const StepResult& Machine::ExecuteStep() {
    const int row = StepCounter;
    if (ShowsTables) Comands.SetSelection({kCommandCol, row, kCommentCol, row});
    const DecodedRow& decoded = Decoded(row);
    StepRecord* record = nullptr;
    if (RecordsHistory) RecordWatchedSteps();
    if (RecordsHistory && decoded.Code != Op::Ends) {
        BeginTableModel();
        record = &History.Push();
        BeginRecord(*record, row, decoded, Registers[0]);
    }
    RowEffect effect;
    StepTally tally;
    effect.What = Execute<true>(decoded, Registers[0], StepCounter, effect, &tally);
    if (record) {
        // What undoing the step needs, as the operation itself tells it.
        record->Flags |= tally.Flags;
        record->StoredOld = tally.Old;
        record->StoredRegister = static_cast<std::uint16_t>(tally.Target);
    }
    const bool went = effect.What == RowEffect::Continued || effect.What == RowEffect::Wrote;
    if (Measuring && (went || (effect.What == RowEffect::Ended && effect.End == StepEnd::Halt))) {
        const std::uint32_t counted = tally.Cost;
        const int target = tally.Target;
        ++Measures.Uniform;
        Measures.Logarithmic += counted;
        if (Measures.RowCounts.size() < kCounterRows) Measures.RowCounts.resize(kCounterRows);
        ++Measures.RowCounts[static_cast<std::size_t>(row)];
        Measures.HighestRegister = std::max(Measures.HighestRegister, target);
        if (record) {
            record->Flags |= StepRecord::Completed;
            record->Cost = static_cast<std::uint8_t>(counted);
        }
    }
    if (record && went && decoded.Shows) record->Flags |= StepRecord::ShownCell;
    if ((went || effect.InAdvance) && decoded.Status != StatusId::None)
        statusCode_ = static_cast<std::uint8_t>(decoded.Status);
    RecordStep(row, decoded, effect);
    if (ShowsTables && effect.What != RowEffect::Ended) ShowTail(decoded.Shows, decoded.N);
    return step_;
}

const StepResult& Machine::RunSteps(std::uint64_t& steps, std::uint64_t maxSteps) {
    if (ShowsTables) {
        // Watched: every step shows itself.
        while (steps < maxSteps) {
            ++steps;
            const StepResult& step = ExecuteStep();
            if (step.End != StepEnd::Continued || step.Wrote) return step;
        }
        step_ = StepResult{StepEnd::Continued, StepCounter, {}, false, -1};
        return step_;
    }
    return RunLoop<LoopKind::Plain>(steps, maxSteps, nullptr, -1);
}

const StepResult& Machine::RunMeasured(std::uint64_t& steps, std::uint64_t maxSteps) {
    return RunLoop<LoopKind::Measured>(steps, maxSteps, nullptr, -1);
}

const StepResult& Machine::RunTraced(std::uint64_t& steps, std::uint64_t maxSteps,
                                     const std::uint8_t* stopRows, int passRow) {
    RecordWatchedSteps();
    BeginTableModel();
    return RunLoop<LoopKind::Traced>(steps, maxSteps, stopRows, passRow);
}

template <Machine::LoopKind kKind>
const StepResult& Machine::RunLoop(std::uint64_t& steps, std::uint64_t maxSteps,
                                   [[maybe_unused]] const std::uint8_t* stopRows,
                                   [[maybe_unused]] int passRow) {
    constexpr bool kTally = kKind != LoopKind::Plain;
    constexpr bool kRecord = kKind == LoopKind::Traced;
    constexpr bool kWatch = kKind == LoopKind::Watched || kRecord;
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
    [[maybe_unused]] std::uint8_t status = statusCode_;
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
    [[maybe_unused]] int tableRows = tableRows_;
    // leftOver: whether the step that leaves the loop was made without completing; went:
    // whether it went on (the accumulator's cell has been written since the loop began).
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
            statusCode_ = status;
            // The accumulator's cell can be empty only before the first step that goes on,
            // which is this loop's first step or none.
            if constexpr (kRecord) {
                History.EndPushing(total);
                tableRows_ = tableRows;
                if (made != 0 && accCellEmpty_)
                    ring[firstTotal & StepHistory::kMask].Flags |= StepRecord::AccCellEmpty;
                lastRow = made != 0 ? ring[(total - 1) & StepHistory::kMask].Row : -1;
            }
            if (made > 1 || (made == 1 && went)) accCellEmpty_ = false;
            if constexpr (kKind == LoopKind::Watched) {
                if (made != 0) {
                    const DecodedRow& newest = rows[lastRow];
                    const bool shown = went && newest.Shows;
                    watchedNewest_.Row = static_cast<std::uint16_t>(lastRow);
                    watchedNewest_.Flags = shown ? StepRecord::ShownCell : 0;
                    watchedNewest_.ShownRegister = static_cast<std::uint16_t>(newest.N);
                }
            } else {
                FlushTableModel(lastRow, lastRow >= 0 && !accCellEmpty_);
            }
        }
    };
    for (;;) {
        bool done = kTally ? uniform == lastUniform : remaining == 0;
        if constexpr (kRecord) {
            done = false;
            if (next == chunkEnd) [[unlikely]] {
                chunkTotal += static_cast<std::uint64_t>(chunkEnd - chunk);
                const std::uint64_t at = chunkTotal & StepHistory::kMask;
                chunk = next = ring + at;
                chunkEnd = next + std::min(lastTotal - chunkTotal, StepHistory::kCapacity - at);
                done = chunkTotal == lastTotal;
            }
        }
        if (done) {
            leave(false, true);
            step_ = StepResult{StepEnd::Continued, StepCounter, {}, false, -1};
            return step_;
        }
        const std::uint16_t row = counter;
        const DecodedRow& decoded = rows[row];
        // The watched loop's stop rows are folded into the decoded rows (Op::Stop).
        if constexpr (kRecord) {
            if (stopRows && stopRows[row] && row != passRow) [[unlikely]] {
                leave(false, true);
                step_ = StepResult{StepEnd::Continued, row, {}, false, -1, true};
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
            record.StatusBefore = status;
            record.AccBefore = acc;
            record.HighestBefore = static_cast<std::int16_t>(highest);
            record.TableRowsBefore = static_cast<std::uint16_t>(tableRows);
        }
        // The step's record and its measures: completed, it counts; went on (also W), it
        // shows its register and its status text.
        const auto tallyStep = [&]([[maybe_unused]] bool completed, [[maybe_unused]] bool went) {
            if constexpr (kRecord) {
                StepRecord& record = *next++;
                std::uint8_t flags = tally.Flags;
                if (completed) flags |= StepRecord::Completed;
                record.StoredOld = tally.Old;
                record.StoredRegister = static_cast<std::uint16_t>(tally.Target);
                record.Cost = completed ? static_cast<std::uint8_t>(tally.Cost) : 0;
                if (went && decoded.Shows) {
                    const auto n = static_cast<std::size_t>(decoded.N);
                    // Only a register's first showing in this loop finds its cell empty or
                    // grows the table.
                    if (tableStates_[n] != CellState::Changed) [[unlikely]] {
                        if (TableCell(decoded.N) == CellState::Empty)
                            flags |= StepRecord::ShownCellEmpty;
                        if (decoded.N + 2 > tableRows) tableRows = decoded.N + 2;
                    }
                    flags |= StepRecord::ShownCell;
                    record.ShownRegister = static_cast<std::uint16_t>(n);
                    record.ShownCellOld = tableValues_[n];
                    tableValues_[n] = Registers[n];
                    tableStates_[n] = CellState::Changed;
                }
                record.Flags = flags;
            } else if constexpr (kWatch) {
                // The table grows when the steps are done (GrowTableModel).
                if (went && decoded.Shows) {
                    const auto n = static_cast<std::size_t>(decoded.N);
                    tableValues_[n] = Registers[n];
                    tableStates_[n] = CellState::Changed;
                }
                lastRow = row;
            }
            if constexpr (kWatch) {
                if ((went || effect.InAdvance) && decoded.Status != StatusId::None)
                    status = static_cast<std::uint8_t>(decoded.Status);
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
            step_ = StepResult{StepEnd::Continued, row, {}, false, -1, true};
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
        const bool completed =
            went || (effect.What == RowEffect::Ended && effect.End == StepEnd::Halt);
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
    switch (effect.What) {
        case RowEffect::Faulted:
            ThrowFault(row, decoded, effect);
        case RowEffect::Ended:
            step_ = StepResult{effect.End, row, {}, false, -1};
            break;
        case RowEffect::Wrote:
        case RowEffect::Continued:
        case RowEffect::Undecoded:  // never recorded: decoded first
        case RowEffect::Stopped:    // never recorded: the loop stops
            step_ = StepResult{StepEnd::Continued, row, StatusText(decoded.Status),
                               effect.What == RowEffect::Wrote, -1};
            break;
    }
    return step_;
}

}  // namespace lof

#include "Machine.h"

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

MachineFault::MachineFault(FaultKind kind) : std::runtime_error(FaultText(kind)), kind_(kind) {}

Machine::Machine() { Comands.SetWriteListener(this); }

Machine::~Machine() { Comands.SetWriteListener(nullptr); }

void Machine::FaultAt(int row, FaultKind kind, std::string_view status, bool wrote) {
    step_ = StepResult{StepEnd::Continued, row, status, wrote, -1};
    throw MachineFault(kind);
}

void Machine::CellWritten(int col, int row) {
    if ((col == kCommandCol || col == kOperandCol) && row >= 0 &&
        static_cast<std::size_t>(row) < decoded_.size())
        decoded_[static_cast<std::size_t>(row)].Valid = false;
}

void Machine::AllCellsWritten() { decoded_.clear(); }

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
    decoded.Valid = true;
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
            decoded.Status = texts::kRead;
            return decoded;
        case 'W':
            decoded.Code = Op::Write;
            decoded.Status = texts::kWrite;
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
    decoded.OperandMode = mode;

    switch (first) {
        case 'L':
            decoded.Code = Op::Load;
            decoded.Status = texts::kLoad;
            break;
        case 'S':
            decoded.Code = second == 't' ? Op::Store : Op::Subtract;
            decoded.Status = second == 't' ? texts::kStore : texts::kSubtract;
            break;
        case 'A':
            decoded.Code = Op::Add;
            decoded.Status = texts::kAdd;
            break;
        case 'M':
            decoded.Code = Op::Multiply;
            decoded.Status = texts::kMultiply;
            break;
        case 'D':
            decoded.Code = Op::Divide;
            decoded.Status = texts::kDivide;
            break;
        case 'J':
            decoded.Code = second == 'G'   ? Op::JumpIfGreater
                           : second == 'Z' ? Op::JumpIfZero
                                           : Op::Jump;
            decoded.Status =
                second == 'G' || second == 'Z' ? texts::kConditionalJump : texts::kJump;
            return decoded;  // a jump target is no register
        default:
            decoded.Code = Op::NoEffect;  // unrecognised: the operand has been decoded
            break;
    }
    decoded.Shows = mode == Mode::Direct;

    // A register number names a cell only from 0 to 1000; anything else faults before the
    // step changes anything.
    const bool memory = decoded.Code != Op::NoEffect;
    if (!IsRegister(n) && (decoded.Shows || (memory && mode == Mode::Indirect) ||
                           (decoded.Code == Op::Load && mode == Mode::Other))) {
        decoded.Code = Op::RangeFault;
        return decoded;
    }
    // A literal store, and arithmetic or a store on another prefix, change nothing but the
    // status text.
    if (memory && decoded.Code != Op::Load &&
        (mode == Mode::Other || (decoded.Code == Op::Store && mode == Mode::Literal)))
        decoded.Code = Op::NoEffect;
    return decoded;
}

const Machine::DecodedRow& Machine::DecodeRow(std::size_t row) {
    if (row >= decoded_.size()) decoded_.resize(row + 1);
    const int gridRow = static_cast<int>(row);
    decoded_[row] = Decode(Comands.Cell(kCommandCol, gridRow), Comands.Cell(kOperandCol, gridRow));
    return decoded_[row];
}

std::int32_t Machine::OperandValue(const DecodedRow& decoded) const {
    const auto n = static_cast<std::size_t>(decoded.N);
    switch (decoded.OperandMode) {
        case Mode::Literal:
            return decoded.N;
        case Mode::Direct:
        case Mode::Other:
            return Registers[n];
        case Mode::Indirect:
            return Registers[static_cast<std::size_t>(Registers[n])];
    }
    return decoded.N;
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

// The step itself, inlined into both callers so that a run's loop keeps its values in
// registers.
template <bool kEveryStep>
inline __attribute__((always_inline)) bool Machine::Step() {
    const int row = StepCounter;
    // What the step did goes into step_ only where someone reads it: at a fault, at an end,
    // after a write, and after every step for kEveryStep.
    if (ShowsTables) Comands.SetSelection({kCommandCol, row, kCommentCol, row});

    const DecodedRow& decoded = Decoded(row);
    const std::int32_t n = decoded.N;
    const auto index = static_cast<std::size_t>(n);
    std::int32_t& acc = Registers[0];
    // An indirect operand names a register through one whose value is known only now.
    if (decoded.OperandMode == Mode::Indirect && decoded.Code >= Op::Load &&
        decoded.Code <= Op::Divide && !IsRegister(Registers[index]))
        FaultAt(row, FaultKind::RangeCheck);

    switch (decoded.Code) {
        case Op::Ends:
            step_ = StepResult{decoded.End, row, {}, false, -1};
            return true;
        case Op::RangeFault:
            FaultAt(row, FaultKind::RangeCheck);
        case Op::Load:
            acc = OperandValue(decoded);
            break;
        case Op::Store:
            if (decoded.OperandMode == Mode::Direct)
                Registers[index] = acc;
            else
                Registers[static_cast<std::size_t>(Registers[index])] = acc;
            break;
        case Op::Subtract: {
            std::int32_t result;
            const bool overflow = __builtin_sub_overflow(acc, OperandValue(decoded), &result);
            acc = result;  // stored wrapped before the fault
            if (overflow) FaultAt(row, FaultKind::IntegerOverflow);
            break;
        }
        case Op::Add: {
            std::int32_t result;
            const bool overflow = __builtin_add_overflow(acc, OperandValue(decoded), &result);
            acc = result;
            if (overflow) FaultAt(row, FaultKind::IntegerOverflow);
            break;
        }
        case Op::Multiply: {
            std::int32_t result;
            if (__builtin_mul_overflow(acc, OperandValue(decoded), &result))
                FaultAt(row, FaultKind::IntegerOverflow);
            acc = result;
            break;
        }
        case Op::Divide: {
            const std::int32_t divisor = OperandValue(decoded);
            if (divisor == 0) FaultAt(row, FaultKind::DivisionByZero);
            if (divisor == -1 && acc == INT32_MIN) FaultAt(row, FaultKind::IntegerOverflow);
            acc /= divisor;
            break;
        }
        case Op::Read: {
            // The tape is read from an offset: a read costs the length of its item, not of
            // the tape.
            const std::string_view rest = RemainingInput();
            const std::string_view item = rest.substr(0, rest.find(' '));
            const std::optional<std::int32_t> value = ReadIntegerText(item);
            if (!value) {
                step_ = StepResult{StepEnd::BadInput, row, {}, false, -1};
                return true;
            }
            acc = *value;
            std::size_t skip = item.size();
            while (skip < rest.size() && rest[skip] == ' ') ++skip;
            tapeOffset_ += skip;
            break;
        }
        case Op::Write:
            break;
        case Op::JumpIfGreater:
        case Op::JumpIfZero:
        case Op::Jump: {
            const bool taken = decoded.Code == Op::Jump ||
                               (decoded.Code == Op::JumpIfGreater ? acc > 0 : acc == 0);
            if (taken) {
                if (n == INT32_MIN) FaultAt(row, FaultKind::IntegerOverflow);
                StepCounter = static_cast<std::uint16_t>(static_cast<std::uint32_t>(n - 1));
            }
            break;
        }
        case Op::NoEffect:
            break;
    }
    const bool wrote = decoded.Code == Op::Write;

    // The common tail.
    if (StepCounter == 65535) {
        StepCounter = 0;
        FaultAt(row, FaultKind::IntegerOverflow, decoded.Status, wrote);
    }
    ++StepCounter;
    if (kEveryStep || wrote) step_ = StepResult{StepEnd::Continued, row, decoded.Status, wrote, -1};
    if (ShowsTables) ShowTail(decoded.Shows, n);
    return wrote;
}

const StepResult& Machine::ExecuteStep() {
    Step<true>();
    return step_;
}

const StepResult& Machine::RunSteps(std::uint64_t& steps, std::uint64_t maxSteps) {
    while (steps < maxSteps) {
        ++steps;
        if (Step<false>()) return step_;
    }
    step_ = StepResult{StepEnd::Continued, StepCounter, {}, false, -1};
    return step_;
}

}  // namespace lof

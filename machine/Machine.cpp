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

void Machine::Fault(FaultKind kind) { throw MachineFault(kind); }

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
    decoded.First = commandCell[0];
    // Only the first two characters count; the second matters only after "S" and "J",
    // where a multibyte character can never match, so bytes serve as characters here.
    decoded.Second = commandCell.size() > 1 ? commandCell[1] : '\0';

    // Operand decoding, for every command that names one (also the unrecognised ones).
    const char first = decoded.First;
    if (first == 'H' || first == 'R' || first == 'W') return decoded;
    if (operandCell.empty()) {
        decoded.End = StepEnd::NoOperand;
        return decoded;
    }
    const char lead = operandCell[0];
    std::optional<std::int32_t> value;
    if (IsDigit(lead)) {
        decoded.OperandMode = Mode::Direct;
        value = ReadIntegerText(operandCell);
    } else {
        decoded.OperandMode = lead == '='   ? Mode::Literal
                              : lead == '*' ? Mode::Indirect
                                            : Mode::Other;
        const std::size_t skip = CharLength(lead);
        if (skip < operandCell.size())
            value = ReadIntegerText(std::string_view(operandCell).substr(skip));
    }
    if (!value) {
        decoded.End = StepEnd::NoOperand;
        return decoded;
    }
    decoded.N = *value;
    return decoded;
}

const Machine::DecodedRow& Machine::Decoded(int row) {
    const auto index = static_cast<std::size_t>(row);
    if (index >= decoded_.size()) decoded_.resize(index + 1);
    DecodedRow& decoded = decoded_[index];
    if (!decoded.Valid)
        decoded = Decode(Comands.Cell(kCommandCol, row), Comands.Cell(kOperandCol, row));
    return decoded;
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

const StepResult& Machine::ExecuteStep() {
    const int row = StepCounter;
    step_ = StepResult{};
    step_.Row = row;
    if (ShowsTables) Comands.SetSelection({kCommandCol, row, kCommentCol, row});

    const DecodedRow& decoded = Decoded(row);
    if (decoded.End != StepEnd::Continued) {
        step_.End = decoded.End;
        return step_;
    }
    const char first = decoded.First;
    const char second = decoded.Second;
    const Mode mode = decoded.OperandMode;
    const std::int32_t n = decoded.N;

    const bool isJump = first == 'J';
    const bool isStore = first == 'S' && second == 't';
    // R, W and H decode no operand, so their mode is never Direct.
    const bool shows = !isJump && mode == Mode::Direct;

    // A register number names a cell only from 0 to 1000; anything else faults before the
    // step changes anything.
    if (shows && !IsRegister(n)) Fault(FaultKind::RangeCheck);
    const bool memory =
        first == 'L' || first == 'S' || first == 'A' || first == 'M' || first == 'D';
    if (memory && mode == Mode::Indirect && (!IsRegister(n) || !IsRegister(Registers[n])))
        Fault(FaultKind::RangeCheck);
    if (first == 'L' && mode == Mode::Other && !IsRegister(n)) Fault(FaultKind::RangeCheck);

    // The value a memory command works with.
    auto operandValue = [&]() -> std::int32_t {
        switch (mode) {
            case Mode::Literal:
                return n;
            case Mode::Direct:
            case Mode::Other:
                return Registers[n];
            case Mode::Indirect:
                return Registers[Registers[n]];
        }
        return n;
    };
    std::int32_t& acc = Registers[0];

    switch (first) {
        case 'L':
            acc = operandValue();
            step_.Status = texts::kLoad;
            break;
        case 'S':
            if (isStore) {
                if (mode == Mode::Direct)
                    Registers[n] = acc;
                else if (mode == Mode::Indirect)
                    Registers[Registers[n]] = acc;
                step_.Status = texts::kStore;
            } else {
                if (mode != Mode::Other) {
                    std::int32_t result;
                    const bool overflow = __builtin_sub_overflow(acc, operandValue(), &result);
                    acc = result;  // stored wrapped before the fault
                    if (overflow) Fault(FaultKind::IntegerOverflow);
                }
                step_.Status = texts::kSubtract;
            }
            break;
        case 'A':
            if (mode != Mode::Other) {
                std::int32_t result;
                const bool overflow = __builtin_add_overflow(acc, operandValue(), &result);
                acc = result;
                if (overflow) Fault(FaultKind::IntegerOverflow);
            }
            step_.Status = texts::kAdd;
            break;
        case 'M':
            if (mode != Mode::Other) {
                std::int32_t result;
                if (__builtin_mul_overflow(acc, operandValue(), &result))
                    Fault(FaultKind::IntegerOverflow);
                acc = result;
            }
            step_.Status = texts::kMultiply;
            break;
        case 'D':
            if (mode != Mode::Other) {
                const std::int32_t divisor = operandValue();
                if (divisor == 0) Fault(FaultKind::DivisionByZero);
                if (divisor == -1 && acc == INT32_MIN) Fault(FaultKind::IntegerOverflow);
                acc /= divisor;
            }
            step_.Status = texts::kDivide;
            break;
        case 'R': {
            // The tape is read from an offset: a read costs the length of its item, not of
            // the tape.
            const std::string_view rest = RemainingInput();
            const std::string_view item = rest.substr(0, rest.find(' '));
            const std::optional<std::int32_t> value = ReadIntegerText(item);
            if (!value) {
                step_.End = StepEnd::BadInput;
                return step_;
            }
            acc = *value;
            std::size_t skip = item.size();
            while (skip < rest.size() && rest[skip] == ' ') ++skip;
            tapeOffset_ += skip;
            step_.Status = texts::kRead;
            break;
        }
        case 'W':
            step_.Wrote = true;
            step_.Status = texts::kWrite;
            break;
        case 'J': {
            const bool taken = second == 'G' ? acc > 0 : second == 'Z' ? acc == 0 : true;
            if (taken) {
                if (n == INT32_MIN) Fault(FaultKind::IntegerOverflow);
                StepCounter = static_cast<std::uint16_t>(static_cast<std::uint32_t>(n - 1));
            }
            step_.Status = second == 'G' || second == 'Z' ? texts::kConditionalJump : texts::kJump;
            break;
        }
        case 'H':
            step_.End = StepEnd::Halt;
            return step_;
        default:
            break;  // unrecognised: the operand has been decoded, the tail runs
    }

    // The common tail.
    if (StepCounter == 65535) {
        StepCounter = 0;
        Fault(FaultKind::IntegerOverflow);
    }
    ++StepCounter;
    if (ShowsTables) ShowTail(shows, n);
    return step_;
}

}  // namespace lof

#include "Machine.h"

#include <charconv>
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

enum class Mode { Literal, Direct, Indirect, Other };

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

MachineFault::MachineFault(FaultKind kind) : std::runtime_error(FaultText(kind)), kind_(kind) {}

Machine::Machine(MachineWindow& window) : window_(window) {}

void Machine::Fault(FaultKind kind) { throw MachineFault(kind); }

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

void Machine::ResetMachine() {
    StepCounter = 1;
    window_.SetStepBox("");
    window_.Break();
    ClearFirstRegisters();
}

StepEnd Machine::EndRun(StepEnd end) {
    ResetMachine();
    switch (end) {
        case StepEnd::Halt:
            window_.ShowInformation(texts::kHalt);
            break;
        case StepEnd::NoCommand:
            window_.ShowWarning(texts::kNoCommand);
            break;
        case StepEnd::NoOperand:
            window_.ShowWarning(texts::kNoOperand);
            break;
        case StepEnd::BadInput:
            window_.ShowWarning(texts::kBadInput);
            break;
        case StepEnd::Continued:
            break;
    }
    return end;
}

void Machine::ShowRegister(int n) {
    if (Registry.RowCount() < n + 2) {
        Registry.SetRowCount(n + 2);
        for (int row = 2; row <= n + 1; ++row) Registry.SetCellInteger(0, row, row - 1);
    }
    Registry.SetCellInteger(1, n + 1, Registers[n]);
}

StepEnd Machine::ExecuteStep() {
    window_.FocusProblem();
    {
        char buffer[8];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, StepCounter);
        window_.SetStepBox(
            std::string_view(buffer, static_cast<std::size_t>(written.ptr - buffer)));
    }
    const int row = StepCounter;
    Comands.SetSelection({kCommandCol, row, kCommentCol, row});

    const std::string& commandCell = Comands.Cell(kCommandCol, row);
    const std::string& operandCell = Comands.Cell(kOperandCol, row);
    if (commandCell.empty() || commandCell[0] == ' ') return EndRun(StepEnd::NoCommand);
    const char first = commandCell[0];
    // Only the first two characters count; the second matters only after "S" and "J",
    // where a multibyte character can never match, so bytes serve as characters here.
    const char second = commandCell.size() > 1 ? commandCell[1] : '\0';

    // Operand decoding, for every command that names one (also the unrecognised ones).
    std::int32_t n = 0;
    Mode mode = Mode::Other;
    const bool decodes = first != 'H' && first != 'R' && first != 'W';
    if (decodes) {
        if (operandCell.empty()) return EndRun(StepEnd::NoOperand);
        const char lead = operandCell[0];
        std::optional<std::int32_t> value;
        if (IsDigit(lead)) {
            mode = Mode::Direct;
            value = ReadIntegerText(operandCell);
        } else {
            mode = lead == '=' ? Mode::Literal : lead == '*' ? Mode::Indirect : Mode::Other;
            const std::size_t skip = CharLength(lead);
            if (skip >= operandCell.size()) return EndRun(StepEnd::NoOperand);
            value = ReadIntegerText(std::string_view(operandCell).substr(skip));
        }
        if (!value) return EndRun(StepEnd::NoOperand);
        n = *value;
    }

    const bool isJump = first == 'J';
    const bool isStore = first == 'S' && second == 't';
    const bool shows = decodes && !isJump && mode == Mode::Direct;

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
            window_.SetStatusText(texts::kLoad);
            break;
        case 'S':
            if (isStore) {
                if (mode == Mode::Direct)
                    Registers[n] = acc;
                else if (mode == Mode::Indirect)
                    Registers[Registers[n]] = acc;
                window_.SetStatusText(texts::kStore);
            } else {
                if (mode != Mode::Other) {
                    std::int32_t result;
                    const bool overflow = __builtin_sub_overflow(acc, operandValue(), &result);
                    acc = result;  // stored wrapped before the fault
                    if (overflow) Fault(FaultKind::IntegerOverflow);
                }
                window_.SetStatusText(texts::kSubtract);
            }
            break;
        case 'A':
            if (mode != Mode::Other) {
                std::int32_t result;
                const bool overflow = __builtin_add_overflow(acc, operandValue(), &result);
                acc = result;
                if (overflow) Fault(FaultKind::IntegerOverflow);
            }
            window_.SetStatusText(texts::kAdd);
            break;
        case 'M':
            if (mode != Mode::Other) {
                std::int32_t result;
                if (__builtin_mul_overflow(acc, operandValue(), &result))
                    Fault(FaultKind::IntegerOverflow);
                acc = result;
            }
            window_.SetStatusText(texts::kMultiply);
            break;
        case 'D':
            if (mode != Mode::Other) {
                const std::int32_t divisor = operandValue();
                if (divisor == 0) Fault(FaultKind::DivisionByZero);
                if (divisor == -1 && acc == INT32_MIN) Fault(FaultKind::IntegerOverflow);
                acc /= divisor;
            }
            window_.SetStatusText(texts::kDivide);
            break;
        case 'R': {
            const std::size_t blank = InputTape.find(' ');
            const std::string_view item = std::string_view(InputTape).substr(
                0, blank == std::string::npos ? InputTape.size() : blank);
            const std::optional<std::int32_t> value = ReadIntegerText(item);
            if (!value) return EndRun(StepEnd::BadInput);
            acc = *value;
            std::size_t rest = item.size();
            while (rest < InputTape.size() && InputTape[rest] == ' ') ++rest;
            InputTape.erase(0, rest);
            window_.SetStatusText(texts::kRead);
            break;
        }
        case 'W': {
            std::string text = IntegerText(acc);
            text += ' ';
            window_.AppendOutput(text);
            window_.SetStatusText(texts::kWrite);
            break;
        }
        case 'J': {
            const bool taken = second == 'G' ? acc > 0 : second == 'Z' ? acc == 0 : true;
            if (taken) {
                if (n == INT32_MIN) Fault(FaultKind::IntegerOverflow);
                StepCounter = static_cast<std::uint16_t>(static_cast<std::uint32_t>(n - 1));
            }
            window_.SetStatusText(second == 'G' || second == 'Z' ? texts::kConditionalJump
                                                                 : texts::kJump);
            break;
        }
        case 'H':
            return EndRun(StepEnd::Halt);
        default:
            break;  // unrecognised: the operand has been decoded, the tail runs
    }

    // The common tail.
    if (StepCounter == 65535) {
        StepCounter = 0;
        Fault(FaultKind::IntegerOverflow);
    }
    ++StepCounter;
    if (shownAccumulator_ != acc) {
        Registry.SetCellInteger(1, 1, acc);
        shownAccumulator_ = acc;
    }
    if (shows) ShowRegister(n);
    return StepEnd::Continued;
}

}  // namespace lof

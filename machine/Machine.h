#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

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

// Texts the machine shows.
namespace texts {
inline constexpr std::string_view kLoad = "Загрузить в сумматор";
inline constexpr std::string_view kStore = "Поместить в память";
inline constexpr std::string_view kAdd = "Добавить";
inline constexpr std::string_view kSubtract = "Отнять";
inline constexpr std::string_view kMultiply = "Умножить";
inline constexpr std::string_view kDivide = "Делить";
inline constexpr std::string_view kRead = "Считать";
inline constexpr std::string_view kWrite = "Записать";
inline constexpr std::string_view kJump = "Безусловный переход";
inline constexpr std::string_view kConditionalJump = "Условный переход";
inline constexpr std::string_view kNoCommand = "Не указана команда";
inline constexpr std::string_view kNoOperand = "Не указан операнд";
inline constexpr std::string_view kBadInput = "Неверные входные данные";
inline constexpr std::string_view kHalt = "Конец программы";
}  // namespace texts

// The arithmetic and range faults of a step. what() is the bare text ("Integer overflow");
// the error report adds the full stop.
enum class FaultKind { IntegerOverflow, DivisionByZero, RangeCheck };

class MachineFault : public std::runtime_error {
public:
    explicit MachineFault(FaultKind kind);
    FaultKind Kind() const { return kind_; }

private:
    FaultKind kind_;
};

// A failure's text as the application's error report shows it: with a full stop appended
// when its last character sorts after ".".
std::string ErrorReportText(std::string_view text);

// Writes the row numbers of the program table into rows 1 up to and including its row
// count: one row ahead, so that a row added later already shows its number.
void NumberRows(StringGrid& comands);

// The window as the machine sees it. The program and register tables are not here: the
// machine owns their texts (Comands, Registry) and the window's views show them.
class MachineWindow {
public:
    virtual ~MachineWindow() = default;
    // Moves the keyboard focus to the problem statement (skipped while it is hidden).
    virtual void FocusProblem() = 0;
    // The step box "СК".
    virtual void SetStepBox(std::string_view text) = 0;
    // Appends to the output line.
    virtual void AppendOutput(std::string_view text) = 0;
    // The first status panel.
    virtual void SetStatusText(std::string_view text) = 0;
    // Modal boxes with one "OK": "Warning" and "Information".
    virtual void ShowWarning(std::string_view text) = 0;
    virtual void ShowInformation(std::string_view text) = 0;
    // Break of run control; performed by ResetMachine in any run state.
    virtual void Break() = 0;
};

// How a step ended. Everything but Continued has ended the run through ResetMachine and
// shown its box.
enum class StepEnd { Continued, Halt, NoCommand, NoOperand, BadInput };

// The accumulator machine: memory, step counter, input tape and the texts of the program
// and register tables. The program is never copied: each step reads its row's cells.
class Machine {
public:
    explicit Machine(MachineWindow& window);

    std::array<std::int32_t, kRegisterCount> Registers{};
    std::uint16_t StepCounter = 1;
    std::string InputTape;

    StringGrid Comands{kProgramColumns, kStartRows};    // program table
    StringGrid Registry{kRegisterColumns, kStartRows};  // register table

    std::int32_t& Accumulator() { return Registers[0]; }
    std::int32_t Accumulator() const { return Registers[0]; }

    // Header texts, row numbers (1 to 10) and register labels (1 to 9) of a new window.
    void WriteTableHeaders();

    // Executes the command in row StepCounter. Throws MachineFault on an arithmetic or
    // range fault, with the partial effects the instruction set defines.
    StepEnd ExecuteStep();

    // Ends a run: StepCounter 1, step box empty, Break, register table back to 10 rows,
    // accumulator and registers 1 to 10 cleared.
    void ResetMachine();

    // Register table back to 10 rows with empty value cells, registers 1 to 10 and the
    // accumulator 0 (shared by ResetMachine and New).
    void ClearFirstRegisters();

    // Writes register n into the register table, growing the table and relabelling it
    // when row n + 1 lies past its end.
    void ShowRegister(int n);

private:
    [[noreturn]] static void Fault(FaultKind kind);
    StepEnd EndRun(StepEnd end);

    MachineWindow& window_;
    std::optional<std::int32_t> shownAccumulator_;  // what the accumulator's cell shows
};

}  // namespace lof

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

// How a step ended. Everything but Continued ends the run: run control resets the machine
// and the window then shows the end's box (EndText).
enum class StepEnd { Continued, Halt, NoCommand, NoOperand, BadInput };

// The text of the box that tells why a run ended ("Конец программы", a warning); empty for
// Continued.
std::string_view EndText(StepEnd end);

// What one step did, for whoever shows it. After a fault the fields tell what happened before
// the fault (LastStep): the advance from row 65535 faults after the status text and the
// output have been written.
struct StepResult {
    StepEnd End = StepEnd::Continued;
    int Row = 0;              // the row executed
    std::string_view Status;  // the status text the step wrote; empty: left as it was
    bool Wrote = false;       // W: the accumulator's text and a blank went onto the output
    int ShownRegister = -1;   // the register whose row the step wrote; -1: none
};

// The accumulator machine: memory, step counter, input tape and the texts of the program
// and register tables. A step shows nothing itself: it returns what happened, and the
// caller shows it and ends the run.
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

    StringGrid Comands{kProgramColumns, kStartRows};    // program table
    StringGrid Registry{kRegisterColumns, kStartRows};  // register table

    // Whether a step selects its row and writes the register table. A run nobody watches
    // (lof-run) turns it off; the register values themselves are kept either way.
    bool ShowsTables = true;

    std::int32_t& Accumulator() { return Registers[0]; }
    std::int32_t Accumulator() const { return Registers[0]; }

    // The fresh start's input tape: the input line and one blank.
    void LoadInputTape(std::string_view inputLine);
    // What the reads have left of the tape.
    std::string_view RemainingInput() const {
        return std::string_view(inputTape_).substr(tapeOffset_);
    }

    // Header texts, row numbers (1 to 10) and register labels (1 to 9) of a new window.
    void WriteTableHeaders();

    // Executes the command in row StepCounter. Throws MachineFault on an arithmetic or
    // range fault, with the partial effects the instruction set defines; LastStep then
    // tells what the step had shown before it.
    const StepResult& ExecuteStep();
    const StepResult& LastStep() const { return step_; }

    // Steps on while steps < maxSteps, counting each step in steps, until a step ends the
    // run or writes: returns that step's result, or the last one when the limit came first
    // (steps == maxSteps). What a run that nobody watches needs, in one call.
    const StepResult& RunSteps(std::uint64_t& steps, std::uint64_t maxSteps);

    // Register table back to 10 rows with empty value cells, registers 1 to 10 and the
    // accumulator 0 (the end of a run and New).
    void ClearFirstRegisters();

    // Writes register n into the register table, growing the table and relabelling it
    // when row n + 1 lies past its end.
    void ShowRegister(int n);

private:
    // What a decoded row does. The register checks that depend on the row alone are made
    // when it is decoded: a row that always faults so is RangeFault.
    enum class Op : std::uint8_t {
        Ends,        // ends the run with End, before anything else
        RangeFault,  // names no register
        Load,
        Store,
        Subtract,
        Add,
        Multiply,
        Divide,
        Read,
        Write,
        Jump,
        JumpIfGreater,
        JumpIfZero,
        NoEffect,  // a literal store, arithmetic on another prefix, an unrecognised command
    };
    // The operand's prefix: "=", a digit, "*" or another character.
    enum class Mode : std::uint8_t { Literal, Direct, Indirect, Other };

    // A row's command and operand as a step reads them.
    struct DecodedRow {
        bool Valid = false;
        Op Code = Op::Ends;
        Mode OperandMode = Mode::Other;
        bool Shows = false;                // the tail writes register N's row
        StepEnd End = StepEnd::Continued;  // Ends: how
        std::int32_t N = 0;
        std::string_view Status;  // the status text the command writes
    };

    // Throws the fault of the step in row; status and wrote: what it showed before.
    [[noreturn]] void FaultAt(int row, FaultKind kind, std::string_view status = {},
                              bool wrote = false);
    // One step; true when it ended the run or wrote. Fills step_ then, after a fault and,
    // with kEveryStep, after every step.
    template <bool kEveryStep>
    bool Step();
    void CellWritten(int col, int row) override;
    void AllCellsWritten() override;
    const DecodedRow& Decoded(int row) {
        const auto index = static_cast<std::size_t>(row);
        if (index < decoded_.size() && decoded_[index].Valid) return decoded_[index];
        return DecodeRow(index);
    }
    const DecodedRow& DecodeRow(std::size_t row);
    static DecodedRow Decode(const std::string& commandCell, const std::string& operandCell);
    std::int32_t OperandValue(const DecodedRow& decoded) const;
    void ShowTail(bool showsRegister, int n);

    StepResult step_;
    std::string inputTape_;
    std::size_t tapeOffset_ = 0;
    std::vector<DecodedRow> decoded_;               // by row; grown on demand
    std::optional<std::int32_t> shownAccumulator_;  // what the accumulator's cell shows
};

}  // namespace lof

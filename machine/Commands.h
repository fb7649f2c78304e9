#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lof {

// The twelve commands, in the order of the command chooser's list.
enum class CommandId : std::uint8_t {
    Load,
    Store,
    Add,
    Subtract,
    Multiply,
    Divide,
    Read,
    Write,
    Jump,
    JumpIfGreater,
    JumpIfZero,
    Halt
};

// The forms of operand a command takes, as flags; a jump takes a row number.
namespace operand_forms {
inline constexpr std::uint8_t kNone = 0;
inline constexpr std::uint8_t kLiteral = 1;   // "=n": the number n
inline constexpr std::uint8_t kDirect = 2;    // "n": register n
inline constexpr std::uint8_t kIndirect = 4;  // "*n": the register register n names
inline constexpr std::uint8_t kRow = 8;       // "n": row n
}  // namespace operand_forms

// One command: how it is written, offered, shown and what its operand may be.
struct Command {
    CommandId Id;
    std::string_view Mnemonic;     // "L", "St", ...; case-sensitive
    std::string_view ChooserItem;  // the chooser's item: the mnemonic, a blank, a description
    std::string_view StatusText;   // what the status bar shows when it executes; empty: nothing
    std::uint8_t Operands;         // operand_forms flags
    bool Jumps;                    // its operand names a row, which moves with inserted rows

    // The command cell's text: two characters wide, a one-letter mnemonic with its blank.
    std::string CellText() const;
};

// The table of commands, in CommandId order.
extern const std::array<Command, 12> kCommands;

// The chooser's first item, which writes a blank command cell ("Не указана команда").
inline constexpr std::string_view kBlankChooserItem = "  ";

const Command& CommandFor(CommandId id);

// The command the machine executes for a command cell: only its first two characters count.
// A two-letter mnemonic matches both; otherwise the first character alone decides, so "Sx"
// subtracts and every cell that begins with "J" but not "JG" or "JZ" jumps unconditionally.
// Null when the cell is empty or begins with a blank (no command) or with a character no
// command begins with (a command that changes nothing).
const Command* CommandOf(std::string_view cell);

// A command cell's text as a file keeps it: a text of one character (of one or more bytes)
// gets a blank after it, so that the two-character command field reads back the same.
std::string CommandCellText(std::string_view text);

// How an operand's number is named: by its first character.
enum class OperandPrefix : std::uint8_t { Literal, Direct, Indirect, Other };

// An operand as the machine reads it: its prefix and the number after it.
struct OperandNumber {
    OperandPrefix Prefix = OperandPrefix::Direct;
    std::size_t Start = 0;  // where the number's text begins: after the prefix's character
    std::int32_t Value = 0;
};

// Reads an operand the way a step does: a digit begins a direct operand, which is all integer
// text; any other first character ("=", "*" or another) is a prefix, and the integer text
// after it (leading blanks and a sign allowed) is the number. Nothing when there is no number.
std::optional<OperandNumber> ReadOperand(std::string_view operand);

}  // namespace lof

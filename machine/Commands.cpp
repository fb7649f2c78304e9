/*
 * Holds the command table and the readers that turn the cells of a program row into a command and
 * an operand. CommandOf finds the table entry, and ReadOperand splits the operand into prefix and
 * number. Neither checks one against the other: whether a command takes that form of operand is
 * told by the entry's Operands flags.
 */
#include "Commands.h"

#include <algorithm>

#include "IntegerText.h"

namespace lof {

namespace {

using namespace operand_forms;
constexpr std::uint8_t kValue = kLiteral | kDirect | kIndirect;
constexpr std::string_view kConditionalJump = "Условный переход";

// Length of the UTF-8 sequence that starts with this byte; a stray byte counts as one.
std::size_t CharLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    if (byte >= 0xF0) return 4;
    if (byte >= 0xE0) return 3;
    if (byte >= 0xC0) return 2;
    return 1;
}

}  // namespace

// CommandFor uses the id as an index, so the rows must stay in the order of CommandId: Load is 0
// and Halt 11. Store takes no literal, as it needs a register to write to.
const std::array<Command, 12> kCommands{{
    {CommandId::Load, "L", "L Загр.", "Загрузить в сумматор", kValue, false},
    {CommandId::Store, "St", "St Помест. в память", "Поместить в память", kDirect | kIndirect,
     false},
    {CommandId::Add, "A", "A Добавить", "Добавить", kValue, false},
    {CommandId::Subtract, "S", "S Отнять", "Отнять", kValue, false},
    {CommandId::Multiply, "M", "M Умножить", "Умножить", kValue, false},
    {CommandId::Divide, "D", "D Делить", "Делить", kValue, false},
    {CommandId::Read, "R", "R Считать", "Считать", kNone, false},
    {CommandId::Write, "W", "W Записать", "Записать", kNone, false},
    {CommandId::Jump, "J", "J Безусл. переход", "Безусловный переход", kRow, true},
    {CommandId::JumpIfGreater, "JG", "JG Усл. переход", kConditionalJump, kRow, true},
    {CommandId::JumpIfZero, "JZ", "JZ Усл. переход", kConditionalJump, kRow, true},
    {CommandId::Halt, "H", "H Останова", "", kNone, false},
}};

std::string Command::CellText() const { return CommandCellText(Mnemonic); }

const Command& CommandFor(CommandId id) { return kCommands[static_cast<std::size_t>(id)]; }

const Command* CommandOf(std::string_view cell) {
    if (cell.empty()) return nullptr;
    const std::string_view two = cell.substr(0, 2);
    const auto named = [](std::string_view mnemonic) {
        return std::find_if(kCommands.begin(), kCommands.end(),
                            [mnemonic](const Command& c) { return c.Mnemonic == mnemonic; });
    };
    // Two characters go first, or "JG" would be taken for "J". "Sx" matches nothing as a pair and
    // falls back to "S"; a leading blank fails both searches.
    auto found = named(two);
    if (found == kCommands.end()) found = named(two.substr(0, 1));
    return found == kCommands.end() ? nullptr : &*found;
}

std::string CommandCellText(std::string_view text) {
    std::string cell(text);
    // Compares bytes with the length of the first character: "Ж" is 2 bytes and one character, so
    // it gets the blank, while "St" does not. Empty text stays empty.
    if (!cell.empty() && CharLength(cell[0]) == cell.size()) cell += ' ';
    return cell;
}

std::optional<OperandNumber> ReadOperand(std::string_view operand) {
    if (operand.empty()) return std::nullopt;
    const char lead = operand[0];
    OperandNumber number;
    // A digit is part of the number, so Start stays 0: "12" is Direct 12, while "*12" is Indirect
    // with Start 1. A leading minus is a prefix like any other character, so "-5" reads as Other
    // with 5, but "=-5" as Literal -5.
    if (lead >= '0' && lead <= '9') {
        number.Prefix = OperandPrefix::Direct;
    } else {
        number.Prefix = lead == '='   ? OperandPrefix::Literal
                        : lead == '*' ? OperandPrefix::Indirect
                                      : OperandPrefix::Other;
        // A sequence cut short at the end of the text would put Start past it, and substr would
        // throw.
        number.Start = std::min(CharLength(lead), operand.size());
    }
    const std::optional<std::int32_t> value = ReadIntegerText(operand.substr(number.Start));
    if (!value) return std::nullopt;
    number.Value = *value;
    return number;
}

}  // namespace lof

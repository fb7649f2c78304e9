/*
 * Holds the command table, the lookup of a command cell and the machine to one another, and checks
 * how operand and command texts are read. CommandOf finds the table entry for a cell, and the
 * machine then executes the same cell, so a change to either that the other does not follow fails
 * here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Commands.h"
#include "Machine.h"

namespace lof {
namespace {

// Two-character commands are tried before one-character ones: St is not S with something after it,
// while Sx falls back to S. Case matters, and a leading blank means no command.
TEST(CommandOf, TheFirstTwoCharactersNameTheCommand) {
    const struct {
        std::string cell;
        std::string_view mnemonic;  // empty: no command
    } cases[] = {
        {"L ", "L"},  {"L", "L"},   {"Lx", "L"},    {"St", "St"}, {"Stx", "St"}, {"S ", "S"},
        {"Sx", "S"},  {"S", "S"},   {"J ", "J"},    {"J", "J"},   {"Jx", "J"},   {"Jй", "J"},
        {"JG", "JG"}, {"JZ", "JZ"}, {"JZ 1", "JZ"}, {"H ", "H"},  {"R ", "R"},   {"W ", "W"},
        {"", ""},     {"  ", ""},   {" L", ""},     {"l ", ""},   {"X ", ""},    {"й ", ""},
    };
    for (const auto& c : cases) {
        const Command* command = CommandOf(c.cell);
        EXPECT_EQ(command ? command->Mnemonic : std::string_view(), c.mnemonic) << c.cell;
    }
}

TEST(Commands, TableIsInIdOrderWithTheChooserItemsMnemonicsFirst) {
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
        const Command& command = kCommands[i];
        // The id doubles as the index into the table, so a new command must take the same place in
        // both.
        EXPECT_EQ(static_cast<std::size_t>(command.Id), i);
        EXPECT_EQ(&CommandFor(command.Id), &command);
        EXPECT_EQ(command.ChooserItem.substr(0, command.Mnemonic.size() + 1),
                  std::string(command.Mnemonic) + ' ');
        EXPECT_EQ(CommandOf(command.CellText()), &command);
        EXPECT_EQ(command.CellText().size(), 2u);
    }
}

// Every command cell of up to two characters runs as the table says: its status text, a jump
// for the commands that jump, the end of the run for H and for no command at all.
TEST(Commands, TheMachineExecutesEveryCellAsTheTableSays) {
    std::vector<std::string> seconds = {"", " ", "й"};
    for (char c = 0x21; c < 0x7F; ++c) seconds.emplace_back(1, c);
    Machine machine;
    // The operand suits each command: a divisor other than 0, a literal that a store ignores, and
    // a jump target of 7 that cannot be mistaken for the next row, 2.
    machine.Comands.SetCell(kOperandCol, 1, "=7");
    for (char first = 0x20; first < 0x7F; ++first) {
        for (const std::string& second : seconds) {
            const std::string cell = std::string(1, first) + second;
            machine.Comands.SetCell(kCommandCol, 1, cell);
            // A step moves the counter, may change the accumulator and may use up the tape, so all
            // three are set again for each cell.
            machine.StepCounter = 1;
            machine.Accumulator() = 0;
            machine.LoadInputTape("5");
            const Command* command = CommandOf(cell);
            const StepResult& step = machine.ExecuteStep();
            if (!command) {
                // Only a blank first character ends the run. Another unknown command is passed
                // over in silence and the run goes on.
                EXPECT_EQ(step.End, first == ' ' ? RunEnd::NoCommand : RunEnd::Continued) << cell;
                EXPECT_EQ(step.Status, Status::None) << cell;
                continue;
            }
            EXPECT_EQ(step.End, command->Id == CommandId::Halt ? RunEnd::Halt : RunEnd::Continued)
                << cell;
            EXPECT_EQ(StatusText(step.Status), command->StatusText) << cell;
            // With the accumulator 0 every jump but JG goes to row 7.
            const bool jumped = command->Jumps && command->Id != CommandId::JumpIfGreater;
            if (step.End == RunEnd::Continued) {
                EXPECT_EQ(machine.StepCounter, jumped ? 7 : 2) << cell;
            }
        }
    }
}

TEST(ReadOperand, ReadsTheNumberAsAStepDoes) {
    const struct {
        std::string operand;
        bool read;
        OperandPrefix prefix;
        // Offset in bytes, not characters, of the text after the prefix.
        std::size_t start;
        int value;
    } cases[] = {
        {"5", true, OperandPrefix::Direct, 0, 5},
        {"=-5", true, OperandPrefix::Literal, 1, -5},
        {"*12", true, OperandPrefix::Indirect, 1, 12},
        {"= 3", true, OperandPrefix::Literal, 1, 3},
        {"-3", true, OperandPrefix::Other, 1, 3},  // "-" is a prefix: the number is 3
        {"+4", true, OperandPrefix::Other, 1, 4},
        {"й8", true, OperandPrefix::Other, 2, 8},  // a prefix of two bytes
        {"5 ", false, {}, 0, 0},
        {"=", false, {}, 0, 0},
        {"x", false, {}, 0, 0},
        {"", false, {}, 0, 0},
        {"99999999999", false, {}, 0, 0},
    };
    // A blank is allowed before the number, as in "= 3", but not after it, and a sign belongs to
    // the number only behind a prefix. 99999999999 is refused because it does not fit an int.
    for (const auto& c : cases) {
        const std::optional<OperandNumber> number = ReadOperand(c.operand);
        // ASSERT leaves the test at a mismatch, so number is not read below when it is empty.
        ASSERT_EQ(number.has_value(), c.read) << c.operand;
        if (!number) continue;
        EXPECT_EQ(number->Prefix, c.prefix) << c.operand;
        EXPECT_EQ(number->Start, c.start) << c.operand;
        EXPECT_EQ(number->Value, c.value) << c.operand;
    }
}

// Length is counted in characters: й takes two bytes and still gets its blank. Empty and longer
// texts come back unchanged.
TEST(CommandCellText, OneCharacterGetsItsBlank) {
    EXPECT_EQ(CommandCellText("L"), "L ");
    EXPECT_EQ(CommandCellText("й"), "й ");
    EXPECT_EQ(CommandCellText("St"), "St");
    EXPECT_EQ(CommandCellText("L "), "L ");
    EXPECT_EQ(CommandCellText(""), "");
    EXPECT_EQ(CommandCellText("Long"), "Long");
}

}  // namespace
}  // namespace lof

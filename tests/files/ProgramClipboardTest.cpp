#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Machine.h"
#include "ProgramClipboard.h"

namespace lof {
namespace {

using Fields = std::vector<std::vector<std::string>>;

TEST(CellsText, RowsAsTabSeparatedLines) {
    StringGrid comands(kProgramColumns, 5);
    comands.SetCell(kCommandCol, 2, "L ");
    comands.SetCell(kOperandCol, 2, "=7");
    comands.SetCell(kCommentCol, 2, "seven");
    comands.SetCell(kCommandCol, 3, "W ");
    EXPECT_EQ(CellsText(comands, {kCommandCol, 2, kCommentCol, 3}), "L \t=7\tseven\nW \t\t\n");
    EXPECT_EQ(CellsText(comands, {kOperandCol, 2, kOperandCol, 2}), "=7\n");
}

TEST(PastedRows, TabSeparatedLines) {
    EXPECT_EQ(PastedRows("L\t=7\t\nW\t\t\n", kCommandCol),
              (Fields{{"L", "=7", ""}, {"W", "", ""}}));
    EXPECT_EQ(PastedRows("a\tb\r\nc", kOperandCol), (Fields{{"a", "b"}, {"c"}}));
    // An empty line before the final line break is a row of its own.
    EXPECT_EQ(PastedRows("x\t\n\n", kOperandCol), (Fields{{"x", ""}, {""}}));
}

TEST(PastedRows, TextWithoutTabsIsProgramLines) {
    const struct {
        const char* text;
        Fields rows;
    } cases[] = {
        // As a program file writes them: two-character command, blank, operand, blank, comment.
        {"L  =7 load seven\r\nSt 1 \r\nH  \r\n",
         {{"L ", "=7", "load seven"}, {"St", "1", ""}, {"H ", "", ""}}},
        // Typed by hand: a one-letter command with a single blank, no operand at all.
        {"L =7 x\nW\nJZ 5", {{"L ", "=7", "x"}, {"W", "", ""}, {"JZ", "5", ""}}},
        // Commands typed in Cyrillic, whose characters take two bytes each.
        {"Л =7 x\nЗп 1 y", {{"Л ", "=7", "x"}, {"Зп", "1", "y"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(PastedRows(c.text, kCommandCol), c.rows) << c.text;
}

TEST(PastedRows, OneLineIntoAnotherColumnIsThatCellsText) {
    EXPECT_EQ(PastedRows("=7 and more", kOperandCol), (Fields{{"=7 and more"}}));
    EXPECT_EQ(PastedRows("=7\n=8\n", kOperandCol), (Fields{{"=7", "", ""}, {"=8", "", ""}}));
}

}  // namespace
}  // namespace lof

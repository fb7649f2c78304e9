#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "StringGrid.h"

namespace lof {

// The program table's cells as clipboard text: one line per row, the row's cells separated by
// tabs, each line ending in a line feed, as spreadsheets and text editors exchange them.
std::string CellsText(const StringGrid& comands, const GridRect& cells);

// Rows of fields read from clipboard text (UTF-8), to be written from column col on. Lines
// with tabs are split at the tabs. Text without tabs is read as program lines of a program
// file (command, blank, operand, blank, comment; a one-character command may stand with a
// single blank), unless it is a single line going into another column than the command's, which
// is that one cell's text. A final line break ends the last line; carriage returns are dropped.
std::vector<std::vector<std::string>> PastedRows(std::string_view text, int col);

}  // namespace lof

#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Machine.h"
#include "ShownTables.h"

namespace lof::testing {

// Writes program rows from row 1 on: {command, operand} pairs.
inline void WriteProgram(Machine& machine,
                         const std::vector<std::pair<std::string, std::string>>& rows) {
    int row = 1;
    for (const auto& [command, operand] : rows) {
        machine.Comands.SetCell(kCommandCol, row, command);
        machine.Comands.SetCell(kOperandCol, row, operand);
        ++row;
    }
}

// Every cell of the register table, row by row: what a test compares of what it shows.
inline std::vector<std::string> RegisterTableTexts(const ShownTables& tables) {
    std::vector<std::string> texts;
    for (int row = 0; row < tables.Registry.RowCount(); ++row)
        for (int col = 0; col < kRegisterColumns; ++col)
            texts.push_back(tables.Registry.Cell(col, row));
    return texts;
}

}  // namespace lof::testing

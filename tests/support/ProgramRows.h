#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Machine.h"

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

}  // namespace lof::testing

#pragma once

#include <cstdint>

#include "Machine.h"
#include "StringGrid.h"

// The 10,000,000-step loop that runs at full speed are measured on: it counts register 1
// down from the input, two set-up steps, four a turn, the halt.
namespace countdown {

inline constexpr const char* kRows[][2] = {{"R ", ""},  {"St", "1"}, {"L ", "1"}, {"S ", "=1"},
                                           {"St", "1"}, {"JG", "3"}, {"H ", ""}};
inline constexpr std::int64_t kTurns = 2'499'999;
inline constexpr std::uint64_t kSteps = 2 + 4 * kTurns + 1;

inline void Write(lof::StringGrid& program) {
    int row = 1;
    for (const auto& [command, operand] : kRows) {
        program.SetCell(lof::kCommandCol, row, command);
        program.SetCell(lof::kOperandCol, row, operand);
        ++row;
    }
}

}  // namespace countdown

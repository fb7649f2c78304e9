#pragma once

#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

namespace lof {

// l(x): the number of binary digits of |x|, and 1 for 0 (l(1) = 1, l(2) = 2,
// l(-2147483648) = 32). The length a number adds to the logarithmic cost of a step; without a
// branch, since a run's loop takes it at every step: |x| | 1 has as many digits as |x|.
constexpr int BitLength(std::int32_t x) {
    const std::uint32_t magnitude =
        x < 0 ? 0u - static_cast<std::uint32_t>(x) : static_cast<std::uint32_t>(x);
    return std::bit_width(magnitude | 1u);
}

// What a run has done so far in the textbook's time measures. A step counts when it
// completes: it advances or jumps, or it is the halt; a step that ends with a warning or
// faults adds nothing. The machine counts them; run control, lof-run and the statistics
// window read them.
struct RunMeasures {
    std::uint64_t Uniform = 0;      // completed steps
    std::uint64_t Logarithmic = 0;  // the sum of their logarithmic costs
    int HighestRegister = -1;       // the highest register a store has written; -1: none
    // How often each row has completed, by row number (empty until the first count).
    std::vector<std::uint64_t> RowCounts;

    void Clear() {
        Uniform = 0;
        Logarithmic = 0;
        HighestRegister = -1;
        RowCounts.clear();
    }
    std::uint64_t RowCount(int row) const {
        return row >= 0 && static_cast<std::size_t>(row) < RowCounts.size()
                   ? RowCounts[static_cast<std::size_t>(row)]
                   : 0;
    }
    // The rows that have executed, in order, with their counts.
    std::vector<std::pair<int, std::uint64_t>> ExecutedRows() const {
        std::vector<std::pair<int, std::uint64_t>> rows;
        for (std::size_t row = 0; row < RowCounts.size(); ++row)
            if (RowCounts[row] != 0) rows.emplace_back(static_cast<int>(row), RowCounts[row]);
        return rows;
    }
};

}  // namespace lof

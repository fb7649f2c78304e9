#pragma once

#include <cstdint>
#include <vector>

namespace lof {

// l(x): the number of binary digits of |x|, and 1 for 0 (l(1) = 1, l(2) = 2,
// l(-2147483648) = 32). The length a number adds to the logarithmic cost of a step.
constexpr int BitLength(std::int64_t x) {
    const std::uint64_t magnitude = x < 0 ? 0 - static_cast<std::uint64_t>(x) : x;
    return magnitude == 0 ? 1 : 64 - __builtin_clzll(magnitude);
}

// What a run has done so far in the textbook's time measures. A step counts when it
// completes: it advances or jumps, or it is the halt; a step that ends with a warning or
// faults adds nothing.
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
};

}  // namespace lof

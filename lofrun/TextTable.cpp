#include "TextTable.h"

#include <algorithm>

namespace lof {

namespace {

// Characters of a UTF-8 text: every byte that does not continue a sequence.
std::size_t CharCount(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

void TextTable::Print(std::ostream& out) const {
    std::vector<std::size_t> widths;
    for (const auto& row : rows_) {
        if (widths.size() < row.size()) widths.resize(row.size());
        for (std::size_t col = 0; col < row.size(); ++col)
            widths[col] = std::max(widths[col], CharCount(row[col]));
    }
    for (const auto& row : rows_) {
        std::string line;
        for (std::size_t col = 0; col < row.size(); ++col) {
            line += row[col];
            if (col + 1 < row.size()) line.append(widths[col] - CharCount(row[col]) + 2, ' ');
        }
        line.erase(line.find_last_not_of(' ') + 1);  // an empty last cell leaves padding
        out << line << '\n';
    }
}

}  // namespace lof

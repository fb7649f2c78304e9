/*
 * Writes the same stored rows in three layouts and leaves them unchanged. The column layout needs
 * two passes, since a width is known only after every row is measured; the other two write row by
 * row. Rows may differ in length.
 */
#include "TextTable.h"

#include <algorithm>

namespace lof {

namespace {

// Characters of a UTF-8 text: every byte that does not continue a sequence.
std::size_t CharCount(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // Continuation bytes have the form 10xxxxxx. "Жa" is D0 96 61: 96 is skipped, which leaves
        // 2 characters.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string CsvField(const std::string& text) {
    // A plain field goes out as it is; a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string field = "\"";
    for (const char c : text) field += c == '"' ? std::string("\"\"") : std::string(1, c);
    return field + '"';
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
            // The width is the column's maximum, so the subtraction cannot wrap. In a column 5
            // wide "ab" gets 5 - 2 + 2 = 5 blanks; a row's last cell gets none.
            if (col + 1 < row.size()) line.append(widths[col] - CharCount(row[col]) + 2, ' ');
        }
        line.erase(line.find_last_not_of(' ') + 1);  // an empty last cell leaves padding
        out << line << '\n';
    }
}

void TextTable::PrintCsv(std::ostream& out) const {
    out << "\xEF\xBB\xBF";
    for (const auto& row : rows_) {
        for (std::size_t col = 0; col < row.size(); ++col)
            out << (col == 0 ? "" : ",") << CsvField(row[col]);
        out << "\r\n";
    }
}

void TextTable::PrintTsv(std::ostream& out) const {
    for (const auto& row : rows_) {
        for (std::size_t col = 0; col < row.size(); ++col) {
            std::string field = row[col];
            // Works on a copy, so that a later Print or PrintCsv still sees the original text.
            std::ranges::replace_if(
                field, [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
            out << (col == 0 ? "" : "\t") << field;
        }
        out << '\n';
    }
}

}  // namespace lof

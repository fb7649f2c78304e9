#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lof {

// Rows of UTF-8 texts, printed for people or for spreadsheets.
class TextTable {
public:
    void AddRow(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }
    // In columns, each as wide as its widest text in characters.
    void Print(std::ostream& out) const;
    // As RFC 4180 CSV: commas between the fields, a field holding a comma, a quote or a line
    // break in quotes with its quotes doubled, CR LF after every row; a UTF-8 byte-order
    // mark first, by which spreadsheets tell UTF-8 from the system's own code page.
    void PrintCsv(std::ostream& out) const;
    // As tab-separated values: a tab between the fields, a line end after every row. The
    // format holds no tab or line break inside a field: each becomes a blank.
    void PrintTsv(std::ostream& out) const;

private:
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace lof

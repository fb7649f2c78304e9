#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lof {

// Rows of UTF-8 texts printed in columns, each as wide as its widest text in characters.
class TextTable {
public:
    void AddRow(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }
    void Print(std::ostream& out) const;

private:
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace lof

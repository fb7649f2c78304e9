#include "LineReader.h"

#include <string>

#include "IntegerText.h"
#include "ProgramFile.h"

namespace lof {

namespace {
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }
}  // namespace

int LineReader::ReadCount() {
    while (!AtEnd() && IsBlankOrControl(bytes_[pos_])) ++pos_;
    const std::size_t start = pos_;
    while (!AtEnd() && !IsBlankOrControl(bytes_[pos_])) ++pos_;
    const std::string_view word = bytes_.substr(start, pos_ - start);
    SkipLine();
    if (word.empty()) return 0;
    const auto count = ReadIntegerText(word);
    if (!count || *count < 0) {
        throw FileError(FileError::kInvalidNumericInput);
    }
    return *count;
}

std::string_view LineReader::ReadLine() {
    if (AtEnd()) return {};
    const std::size_t end = bytes_.find('\n', pos_);
    const std::string_view line = bytes_.substr(pos_, end - pos_);
    pos_ = end == std::string_view::npos ? bytes_.size() : end + 1;
    if (line.find('\r') == std::string_view::npos) return line;
    withoutReturns_.assign(line);
    std::erase(withoutReturns_, '\r');
    return withoutReturns_;
}

void LineReader::SkipLine() {
    const std::size_t end = bytes_.find('\n', pos_);
    pos_ = end == std::string_view::npos ? bytes_.size() : end + 1;
}

}  // namespace lof

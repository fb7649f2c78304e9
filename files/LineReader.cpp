/*
 * Moves one position through bytes it does not own: ReadCount takes the leading number and leaves
 * the position after its line, from which ReadLine hands out views into the same bytes.
 */
#include "LineReader.h"

#include <algorithm>

#include "FileError.h"
#include "IntegerText.h"

namespace lof {

int LineReader::ReadCount() {
    while (!AtEnd() && IsBlankOrControl(bytes_[pos_])) ++pos_;
    const std::size_t start = pos_;
    while (!AtEnd() && !IsBlankOrControl(bytes_[pos_])) ++pos_;
    const std::string_view word = bytes_.substr(start, pos_ - start);
    // Passes the rest of the line even when the word is refused below.
    for (const char c : ReadLine()) textAfterCount_ = textAfterCount_ || !IsBlankOrControl(c);
    if (word.empty()) return 0;
    const auto count = ReadIntegerText(word);
    if (!count || *count < 0) {
        throw FileError(FileError::kInvalidNumericInput);
    }
    return *count;
}

std::string_view LineReader::ReadLine() {
    if (AtEnd()) return {};
    const std::size_t end = bytes_.find_first_of("\r\n", pos_);
    // Without a line end, end is npos and substr cuts the huge length to what is left.
    const std::string_view line = bytes_.substr(pos_, end - pos_);
    if (end == std::string_view::npos) {
        pos_ = bytes_.size();
    } else {
        pos_ = end + (bytes_.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    return line;
}

std::size_t LineReader::CountLines(std::string_view bytes) {
    std::size_t lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    for (std::size_t cr = bytes.find('\r'); cr != std::string_view::npos;
         cr = bytes.find('\r', cr + 1)) {
        // CR LF was counted by its LF: "a\r\nb\rc" gives 1 + 1, and its unended last line makes 3.
        if (cr + 1 == bytes.size() || bytes[cr + 1] != '\n') ++lines;  // a CR alone
    }
    // A last line without its line end.
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r') ++lines;
    return lines;
}

}  // namespace lof

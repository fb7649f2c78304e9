#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lof {

// Reads the lines of a program file's bytes. A line ends at LF; its CRs, a lone one too,
// are no part of its text. Reading past the end gives empty lines.
class LineReader {
public:
    explicit LineReader(std::string_view bytes) : bytes_(bytes) {}

    bool AtEnd() const { return pos_ >= bytes_.size(); }

    // The count of problem lines: the first word after blanks and control characters
    // (line ends included), read as integer text from 0 to 2,147,483,647, so that whatever
    // count the writer writes reads back; the rest of its line is passed over. Nothing but
    // blanks gives 0. Anything else throws FileError "Invalid numeric input".
    int ReadCount();

    // The next line's bytes, valid until the next call.
    std::string_view ReadLine();

private:
    void SkipLine();

    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::string withoutReturns_;
};

}  // namespace lof

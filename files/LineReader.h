#pragma once

#include <cstddef>
#include <string_view>

namespace lof {

// Blanks, tabs, line ends and the other control characters: what the count line skips.
inline bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }

// Reads the lines of a program file's bytes. A line ends at CR LF, at LF alone or at CR
// alone, as the files of the three families of systems end them. Reading past the end gives
// empty lines.
class LineReader {
public:
    explicit LineReader(std::string_view bytes) : bytes_(bytes) {}

    bool AtEnd() const { return pos_ >= bytes_.size(); }

    // The count of problem lines: the first word after blanks and control characters
    // (line ends included), read as integer text from 0 to 2,147,483,647, so that whatever
    // count the writer writes reads back; the rest of its line is passed over. Nothing but
    // blanks gives 0. Anything else throws FileError "Invalid numeric input".
    int ReadCount();
    // Whether the count's line held more than the count and blanks: text a save leaves out.
    bool TextAfterCount() const { return textAfterCount_; }

    // The next line's bytes, without its line end.
    std::string_view ReadLine();

    // The lines of bytes, as ReadLine would give them up to the end.
    static std::size_t CountLines(std::string_view bytes);

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
    bool textAfterCount_ = false;
};

}  // namespace lof

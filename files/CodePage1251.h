#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace lof {

// A character that code page 1251 has no byte for. what() names it in the program's own
// language, ready for the error box.
class CodePageError : public std::runtime_error {
public:
    explicit CodePageError(char32_t character);
    char32_t Character() const { return character_; }

private:
    char32_t character_;
};

// Program files are in code page 1251; texts inside the program are UTF-8. Decoding is
// total: the one byte the code page leaves unassigned (0x98) stands for U+0098, so every
// byte sequence decodes and encodes back to itself.
std::string DecodeCp1251(std::string_view bytes);
void AppendDecodedCp1251(std::string& utf8, std::string_view bytes);

// Whether bytes are well-formed UTF-8.
bool IsUtf8(std::string_view bytes);
// How many bytes the first `count` characters of UTF-8 text take (a malformed byte counts as
// one character), or the whole text when it has fewer.
std::size_t Utf8CharactersBytes(std::string_view text, int count);
// Appends UTF-8 bytes as they are, each malformed sequence as U+FFFD; false when there was one.
bool AppendCheckedUtf8(std::string& utf8, std::string_view bytes);

// Throws CodePageError for a character outside the code page; malformed UTF-8 counts as
// U+FFFD, which the code page does not hold either.
std::string EncodeCp1251(std::string_view utf8);
void AppendEncodedCp1251(std::string& bytes, std::string_view utf8);

}  // namespace lof

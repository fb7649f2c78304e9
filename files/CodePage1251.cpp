/*
 * Converts text between code page 1251 and UTF-8, and checks and counts UTF-8 characters. Decoding
 * maps each byte from 0x80 up through one table, and encoding searches the same table backwards,
 * so the two directions cannot disagree. Everything that reads UTF-8 goes through one strict
 * decoder, which steps over a single byte when a sequence is malformed. Checking and counting use
 * a wrapper that tells such a failure from a replacement character really present in the text. The
 * Append functions add to the caller's string and leave what it already holds.
 */
#include "CodePage1251.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace lof {

namespace {

// Bytes 0x80 to 0xFF; 0x00 to 0x7F are ASCII.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  //
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  //
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  //
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  //
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  //
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  //
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  //
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  //
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  //
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  //
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  //
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  //
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  //
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// The alphabet А..я fills 0xC0 to 0xFF in order; everything else is looked up.
constexpr char32_t kFirstLetter = 0x0410;
constexpr char32_t kLastLetter = 0x044F;
constexpr unsigned char kFirstLetterByte = 0xC0;

// Also the decoder's failure result. The table does not contain it, so malformed UTF-8 given to
// the encoder ends in CodePageError.
constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes the character at pos and moves pos past it; a malformed sequence gives
// U+FFFD and moves past its first byte.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    // The cast keeps bytes from 0x80 up from turning negative where char is signed, which would
    // break the range tests and shifts. The caller must ensure pos < text.size().
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int length = 0;
    char32_t c = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        // The lead byte gives the length and the top bits; smallest is the lowest value that needs
        // this length. For D0 90, c starts as 0x10 and the next byte makes it (0x10 << 6) | 0x10 =
        // 0x410, "А".
        length = 2, c = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, smallest = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    // A sequence cut off by the end of the text; checked before the loop so that it reads no byte
    // beyond the end.
    if (pos + length > text.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        c = (c << 6) | (next & 0x3F);
    }
    // Refuses overlong forms (C0 80 would give 0, below 0x80), values past the Unicode range and
    // UTF-16 surrogates.
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += length;
    return c;
}

// Moves pos past the character at pos; false when its bytes are malformed.
bool SkipCharacter(std::string_view text, std::size_t& pos) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
        ++pos;
        return true;
    }
    // A replacement result is ambiguous, so the bytes passed over decide: a malformed sequence
    // moves pos by one byte, a genuine U+FFFD by its three.
    const std::size_t start = pos;
    return NextCodePoint(text, pos) != kReplacement ||
           text.substr(start, pos - start) == "\xEF\xBF\xBD";  // U+FFFD written out
}

std::string CodePointName(char32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

std::string Message(char32_t c) {
    std::string text = "Символ «";
    AppendUtf8(text, c);
    text += "» (" + CodePointName(c) + ") нельзя сохранить: в кодовой странице 1251 его нет";
    return text;
}

}  // namespace

CodePageError::CodePageError(char32_t character)
    : std::runtime_error(Message(character)), character_(character) {}

void AppendDecodedCp1251(std::string& utf8, std::string_view bytes) {
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        if (byte < 0x80) {
            utf8 += b;
        } else {
            AppendUtf8(utf8, kHighHalf[byte - 0x80]);
        }
    }
}

std::string DecodeCp1251(std::string_view bytes) {
    std::string utf8;
    // A lower bound only: each byte from 0x80 up becomes two or three bytes, and the string grows
    // as needed.
    utf8.reserve(bytes.size());
    AppendDecodedCp1251(utf8, bytes);
    return utf8;
}

bool IsUtf8(std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size())
        if (!SkipCharacter(bytes, pos)) return false;
    return true;
}

// Does not stop at the first fault: each malformed step adds one U+FFFD and reading resumes at the
// next byte. "A\xFFB" becomes A, U+FFFD, B, and the result is false.
bool AppendCheckedUtf8(std::string& utf8, std::string_view bytes) {
    bool wellFormed = true;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t start = pos;
        if (SkipCharacter(bytes, pos)) {
            utf8.append(bytes.substr(start, pos - start));
        } else {
            wellFormed = false;
            AppendUtf8(utf8, kReplacement);
        }
    }
    return wellFormed;
}

// On a throw, the characters before the unencodable one have already been appended to bytes.
void AppendEncodedCp1251(std::string& bytes, std::string_view utf8) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        if (static_cast<unsigned char>(utf8[pos]) < 0x80) {
            bytes += utf8[pos++];
            continue;
        }
        const char32_t c = NextCodePoint(utf8, pos);
        if (c >= kFirstLetter && c <= kLastLetter) {
            // For "я", 0xC0 + (0x44F - 0x410) = 0xFF.
            bytes += static_cast<char>(kFirstLetterByte + (c - kFirstLetter));
            continue;
        }
        // The position in the table is the byte's offset from 0x80: "Ё" (U+0401) is at index 40,
        // giving 0xA8.
        std::size_t index = 0;
        while (index < kHighHalf.size() && kHighHalf[index] != c) ++index;
        if (index == kHighHalf.size()) throw CodePageError(c);
        bytes += static_cast<char>(0x80 + index);
    }
}

std::string EncodeCp1251(std::string_view utf8) {
    std::string bytes;
    // Enough for the whole result, as each character takes at least one byte of UTF-8 and gives
    // exactly one.
    bytes.reserve(utf8.size());
    AppendEncodedCp1251(bytes, utf8);
    return bytes;
}

// Gives the length in bytes of the first count characters, or of the whole text if it has fewer; a
// count of zero or less gives 0. Each malformed step counts as one character.
std::size_t Utf8CharactersBytes(std::string_view text, int count) {
    std::size_t pos = 0;
    for (int i = 0; i < count && pos < text.size(); ++i) SkipCharacter(text, pos);
    return std::min(pos, text.size());
}

}  // namespace lof

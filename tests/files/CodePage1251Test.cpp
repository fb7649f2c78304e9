/*
 * Pins the conversion between Windows-1251 bytes and UTF-8 in both directions: a round trip over
 * the 256 byte values, chosen pairs, and the error thrown for text that has no byte in the code
 * page.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CodePage1251.h"

namespace lof {
namespace {

TEST(CodePage1251Test, EveryByteDecodesToItsOwnCharacterAndEncodesBack) {
    std::set<std::string> characters;
    for (int value = 0; value < 256; ++value) {
        const std::string byte(1, static_cast<char>(value));
        const std::string decoded = DecodeCp1251(byte);
        characters.insert(decoded);
        EXPECT_EQ(EncodeCp1251(decoded), byte) << "byte " << value;
    }
    // The set keeps equal strings once, so 256 entries prove that no two bytes decode to the same
    // character.
    EXPECT_EQ(characters.size(), 256u);
}

TEST(CodePage1251Test, MapsBytesToTheirUnicodeCharacters) {
    const struct {
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {"Az09 ~", "Az09 ~"},
        {"\xC0\xDF\xE0\xFF", "АЯая"},
        {"\xA8\xB8", "Ёё"},
        {"\xB9\x88\x96\x97\xAB\xBB", "№€–—«»"},
        {"\xA5\xB4\xB2\xB3\xAA\xBA\xAF\xBF", "ҐґІіЄєЇї"},
        {"\xA0", "\u00A0"},
        {"\x98", "\u0098"},  // unassigned in the code page, kept as the control character
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeCp1251(c.bytes), c.utf8);
        EXPECT_EQ(EncodeCp1251(c.utf8), c.bytes);
    }
}

TEST(CodePage1251Test, RefusesACharacterOutsideTheCodePageNamingIt) {
    // Malformed input is reported as U+FFFD. The message writes the code point with at least four
    // hex digits, so U+00E9 is padded while U+1F600 takes five.
    const struct {
        std::string text;
        char32_t character;
        std::string shown;
    } cases[] = {
        {"abc Ω", U'\u03A9', "«Ω» (U+03A9)"},
        {"é", U'\u00E9', "«é» (U+00E9)"},
        {"x\U0001F600", U'\U0001F600', "«\U0001F600» (U+1F600)"},
        {"ok \xFF", U'\uFFFD', "(U+FFFD)"},      // malformed UTF-8
        {"\xC0\x80", U'\uFFFD', "(U+FFFD)"},     // overlong form of NUL
        {"\xED\xA0\x80", U'\uFFFD', "(U+FFFD)"}  // a surrogate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            EncodeCp1251(c.text);
            // Reached only when the call returns normally; an exception of another type is not
            // caught here and fails the test by itself.
            ADD_FAILURE() << "no error";
        } catch (const CodePageError& error) {
            EXPECT_EQ(error.Character(), c.character);
            const std::string message = error.what();
            EXPECT_NE(message.find(c.shown), std::string::npos) << message;
            EXPECT_NE(message.find("нельзя сохранить"), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace lof

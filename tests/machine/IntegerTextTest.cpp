/*
 * Checks conversion between 32-bit integers and decimal text in both directions: a table of
 * accepted and refused strings for reading, exact strings for writing, then values sent through
 * both.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "IntegerText.h"

namespace lof {
namespace {

struct ReadCase {
    const char* text;
    // Empty when the text must be refused, which keeps a refusal distinct from a valid 0.
    std::optional<std::int32_t> value;
};

TEST(IntegerText, ReadsOnlyDecimalIntegerText) {
    const ReadCase cases[] = {
        {"-0005", -5},
        {"  7", 7},
        {"+12", 12},
        {"0", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"5 ", std::nullopt},  // nothing may follow the digits
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"1 2", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"$1F", std::nullopt},  // no hexadecimal forms
        {"0x10", std::nullopt},
        {"\t5", std::nullopt},  // only blanks lead
    };
    // The quotes keep leading and trailing blanks visible in a failure message.
    for (const auto& c : cases) EXPECT_EQ(ReadIntegerText(c.text), c.value) << '"' << c.text << '"';
}

TEST(IntegerText, WritesPlainDecimal) {
    EXPECT_EQ(IntegerText(0), "0");
    EXPECT_EQ(IntegerText(-5), "-5");
    EXPECT_EQ(IntegerText(120), "120");
    // The magnitude 2147483648 is one above INT_MAX, so negating the value as a 32-bit integer
    // would overflow.
    EXPECT_EQ(IntegerText(INT_MIN), "-2147483648");
    for (std::int32_t v : {INT_MIN, -1, 0, 7, INT_MAX})
        EXPECT_EQ(ReadIntegerText(IntegerText(v)), v);
}

}  // namespace
}  // namespace lof

/*
 * Compares the JSON writer's text exactly, for single strings and for a whole run, so key order
 * and spacing count as much as values.
 */
#include <gtest/gtest.h>

#include <string>

#include "JsonText.h"
#include "RunResult.h"

namespace lof {
namespace {

std::string JsonString(std::string_view text) {
    std::string json;
    AppendJsonString(json, text);
    return json;
}

TEST(JsonText, EscapesQuotesBackslashesAndControlCharacters) {
    EXPECT_EQ(JsonString(""), R"("")");
    EXPECT_EQ(JsonString(R"(a "b" \c)"), R"("a \"b\" \\c")");
    EXPECT_EQ(JsonString("\n\r\t\b\f"), R"("\n\r\t\b\f")");
    // The length is given because a string built from the bare literal would end at its zero byte.
    EXPECT_EQ(JsonString(std::string("\x01\x1f\x00", 3)), R"("\u0001\u001f\u0000")");
    EXPECT_EQ(JsonString("Конец программы /\x7f"), "\"Конец программы /\x7f\"");
}

TEST(JsonText, WritesEveryKeyOfTheRun) {
    RunResult result;
    result.End = RunEnd::Fault;
    result.Message = "Integer overflow.";
    result.Output = "1 -2 ";
    // Too large for 32 bits, so a narrowed count would show in the text.
    result.Steps = 12345678901;
    result.Accumulator = -2147483648;
    result.Row = 0;
    result.Measures.Uniform = 12345678900;
    result.Measures.Logarithmic = 98765432100;
    // Indices run from 0 to 65535; of these only the two non-zero counts, 7 and 12345678893, are
    // expected under "rows", and they add up to the uniform cost.
    result.Measures.RowCounts.assign(65536, 0);
    result.Measures.RowCounts[1] = 7;
    result.Measures.RowCounts[65535] = 12345678893;
    const std::string keys = R"({"output":"1 -2 ","end":"fault","message":"Integer overflow.",)"
                             R"("steps":12345678901,"accumulator":-2147483648,"row":0,)"
                             R"("cost":{"uniform":12345678900,"logarithmic":98765432100})";
    EXPECT_EQ(RunResultJson(result), keys + "}");
    EXPECT_EQ(RunResultJson(result, true), keys + R"(,"rows":{"1":7,"65535":12345678893}})");
}

}  // namespace
}  // namespace lof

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
    EXPECT_EQ(JsonString(std::string("\x01\x1f\x00", 3)), R"("\u0001\u001f\u0000")");
    EXPECT_EQ(JsonString("Конец программы /\x7f"), "\"Конец программы /\x7f\"");
}

TEST(JsonText, WritesEveryKeyOfTheRun) {
    RunResult result;
    result.End = RunEnd::Fault;
    result.Message = "Integer overflow.";
    result.Output = "1 -2 ";
    result.Steps = 12345678901;
    result.Accumulator = -2147483648;
    result.Row = 0;
    EXPECT_EQ(RunResultJson(result),
              R"({"output":"1 -2 ","end":"fault","message":"Integer overflow.",)"
              R"("steps":12345678901,"accumulator":-2147483648,"row":0})");
}

}  // namespace
}  // namespace lof

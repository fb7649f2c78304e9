/*
 * Writes JSON by appending to a string. AppendJsonString escapes a single value; RunResultJson
 * lays out a run as one object in a fixed key order and passes its text values through it, while
 * numbers go in as they are.
 */
#include "JsonText.h"

#include <array>

namespace lof {

void AppendJsonString(std::string& json, std::string_view text) {
    static constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                               '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    json += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                json += "\\\"";
                break;
            case '\\':
                json += "\\\\";
                break;
            case '\b':
                json += "\\b";
                break;
            case '\f':
                json += "\\f";
                break;
            case '\n':
                json += "\\n";
                break;
            case '\r':
                json += "\\r";
                break;
            case '\t':
                json += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    json += "\\u00";
                    json += kHex[static_cast<unsigned char>(c) >> 4];
                    json += kHex[static_cast<unsigned char>(c) & 0xF];
                } else {
                    json += c;
                }
        }
    }
    json += '"';
}

std::string RunResultJson(const RunResult& result, bool rows) {
    std::string json = "{\"output\":";
    AppendJsonString(json, result.Output);
    json += ",\"end\":";
    AppendJsonString(json, EndKey(result.End));
    json += ",\"message\":";
    AppendJsonString(json, result.Message);
    json += ",\"steps\":" + std::to_string(result.Steps);
    json += ",\"accumulator\":" + std::to_string(result.Accumulator);
    json += ",\"row\":" + std::to_string(result.Row);
    json += ",\"cost\":{\"uniform\":" + std::to_string(result.Measures.Uniform) +
            ",\"logarithmic\":" + std::to_string(result.Measures.Logarithmic) + '}';
    if (rows) {
        json += ",\"rows\":{";
        for (const auto& [row, count] : result.Measures.ExecutedRows()) {
            // Right after '{' no comma is due; later the text ends in the digit of a count. JSON
            // keys must be strings, hence the quotes: row 3 executed twice gives "3":2.
            if (json.back() != '{') json += ',';
            json += '"' + std::to_string(row) + "\":" + std::to_string(count);
        }
        json += '}';
    }
    json += '}';
    return json;
}

}  // namespace lof

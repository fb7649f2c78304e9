#include "IntegerText.h"

#include <charconv>

namespace lof {

std::optional<std::int32_t> ReadIntegerText(std::string_view text) {
    std::size_t pos = text.find_first_not_of(' ');
    if (pos == std::string_view::npos) return std::nullopt;
    // std::from_chars takes a "-" but neither a "+" nor blanks: those are skipped here, and
    // a "+" must be followed by a digit (no "+-1").
    if (text[pos] == '+') {
        ++pos;
        if (pos == text.size() || text[pos] < '0' || text[pos] > '9') return std::nullopt;
    }
    const char* const end = text.data() + text.size();
    std::int32_t value = 0;
    const auto [stop, error] = std::from_chars(text.data() + pos, end, value);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

bool AssignIntegerText(std::string& target, std::int64_t value) {
    char buffer[24];  // room for any 64-bit number and its sign, so writing cannot fail
    const char* const end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    // A step rewrites the accumulator's cell every time, mostly with the text it holds.
    if (target == text) return false;
    target.assign(text);
    return true;
}

std::string IntegerText(std::int64_t value) {
    std::string text;
    AssignIntegerText(text, value);
    return text;
}

}  // namespace lof

#include "IntegerText.h"

#include <charconv>
#include <cstring>

namespace lof {

std::optional<std::int32_t> ReadIntegerText(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos == text.size()) return std::nullopt;
    // Accumulate as a negative number so that -2147483648 fits without a wider type trick.
    std::int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

void AssignIntegerText(std::string& target, std::int64_t value) {
    char buffer[24];
    // Every number of the machine fits 32 bits, whose conversion is the cheaper one.
    const auto result =
        value >= INT32_MIN && value <= INT32_MAX
            ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int32_t>(value))
            : std::to_chars(buffer, buffer + sizeof buffer, value);
    const auto length = static_cast<std::size_t>(result.ptr - buffer);
    target.resize(length);  // within the small-string buffer: no allocation, no overlap checks
    std::memcpy(target.data(), buffer, length);
}

std::string IntegerText(std::int64_t value) {
    std::string text;
    AssignIntegerText(text, value);
    return text;
}

}  // namespace lof

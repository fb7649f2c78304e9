#include "IntegerText.h"

#include <algorithm>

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

namespace {

// Writes the digits of value backwards, ending at end; returns where they begin. Two digits
// a division, since a step converts the accumulator every time.
template <typename Unsigned>
char* WriteDigitsBackwards(char* end, Unsigned value) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    char* p = end;
    while (value >= 100) {
        const auto pair = static_cast<std::size_t>(value % 100) * 2;
        value /= 100;
        *--p = kPairs[pair + 1];
        *--p = kPairs[pair];
    }
    if (value >= 10) {
        const auto pair = static_cast<std::size_t>(value) * 2;
        *--p = kPairs[pair + 1];
        *--p = kPairs[pair];
    } else {
        *--p = static_cast<char>('0' + value);
    }
    return p;
}

}  // namespace

bool AssignIntegerText(std::string& target, std::int64_t value) {
    char buffer[24];
    char* const end = buffer + sizeof buffer;
    const bool negative = value < 0;
    // Negate in unsigned arithmetic so that the most negative value is safe.
    const std::uint64_t magnitude =
        negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    // The machine's numbers fit 32 bits, whose divisions are the cheaper ones.
    char* begin = magnitude <= UINT32_MAX
                      ? WriteDigitsBackwards(end, static_cast<std::uint32_t>(magnitude))
                      : WriteDigitsBackwards(end, magnitude);
    if (negative) *--begin = '-';
    const auto length = static_cast<std::size_t>(end - begin);
    // A step rewrites the accumulator's cell every time, mostly with the text it holds.
    if (target.size() == length) {
        char* const text = target.data();
        std::size_t i = 0;
        while (i < length && text[i] == begin[i]) ++i;
        if (i == length) return false;
        std::copy(begin, end, text);
        return true;
    }
    target.assign(begin, length);
    return true;
}

std::string IntegerText(std::int64_t value) {
    std::string text;
    AssignIntegerText(text, value);
    return text;
}

}  // namespace lof

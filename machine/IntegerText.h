#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lof {

// Reads integer text: any number of leading blanks, an optional "+" or "-", one or more
// decimal digits and nothing after them, within the signed 32-bit range.
std::optional<std::int32_t> ReadIntegerText(std::string_view text);

// Writes a number the way every cell and box shows it: decimal, "-" for negatives.
std::string IntegerText(std::int64_t value);

// Same as IntegerText, into an existing string so that a hot loop reuses its buffer.
// Returns whether the text changed.
bool AssignIntegerText(std::string& target, std::int64_t value);

}  // namespace lof

#pragma once

#include <string>
#include <string_view>

#include "RunResult.h"

namespace lof {

// Appends text as a JSON string: in quotes, with quotes, backslashes and control characters
// escaped. Other bytes pass unchanged, so UTF-8 text stays UTF-8.
void AppendJsonString(std::string& json, std::string_view text);

// The run as one JSON object on one line: "output", "end", "message", "steps",
// "accumulator" and "row".
std::string RunResultJson(const RunResult& result);

}  // namespace lof

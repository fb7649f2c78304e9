#pragma once

#include <string>
#include <string_view>

#include "RunResult.h"

namespace lof {

// Appends text as a JSON string: in quotes, with quotes, backslashes and control characters
// escaped. Other bytes pass unchanged, so UTF-8 text stays UTF-8.
void AppendJsonString(std::string& json, std::string_view text);

// The costs as the JSON reports give them: {"uniform": U, "logarithmic": G}.
std::string CostJson(const RunMeasures& measures);

// The run as one JSON object on one line: "output", "end", "message", "steps",
// "accumulator", "row" and "cost" ({"uniform": U, "logarithmic": G}); with rows also "rows",
// each executed row's count keyed by its number.
std::string RunResultJson(const RunResult& result, bool rows = false);

}  // namespace lof

/*
 * Turns the way a run ended into its key and exit status, both read from one table indexed by the
 * RunEnd value, and words the message for a passed output limit.
 */
#include "RunResult.h"

#include <iterator>

namespace lof {

namespace {

// What lof-run tells of each end, in the order of RunEnd.
struct EndReport {
    std::string_view Key;
    int ExitStatus;
};
constexpr EndReport kEndReports[] = {
    {"halt", 0},  {"no-command", 1}, {"no-operand", 1},   {"bad-input", 1},
    {"fault", 2}, {"step-limit", 3}, {"output-limit", 3}, {"file-error", 4},
};
// Stops the build when the table and the enum differ in length, provided FileError stays the last
// enumerator; the order of the rows is not checked.
static_assert(std::size(kEndReports) == static_cast<std::size_t>(RunEnd::FileError) + 1);

const EndReport& ReportOf(RunEnd end) { return kEndReports[static_cast<std::size_t>(end)]; }

}  // namespace

std::string_view EndKey(RunEnd end) { return ReportOf(end).Key; }

std::string OutputLimitText(std::size_t limit) {
    return "Превышен предел выходных данных: " + std::to_string(limit) + " байт";
}

int ExitStatus(RunEnd end) { return ReportOf(end).ExitStatus; }

}  // namespace lof

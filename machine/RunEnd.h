#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lof {

// How a step or a run ended. A step ends the run with the halt or one of the three warnings,
// or faults; a run of lof-run also ends at the step limit, at the output limit, or before it
// began, when its program file could not be read. Continued: the run goes on.
enum class RunEnd : std::uint8_t {
    Continued,
    Halt,
    NoCommand,
    NoOperand,
    BadInput,
    Fault,
    StepLimit,
    OutputLimit,
    FileError
};

// The box the window shows for an end.
enum class EndBox : std::uint8_t { None, Information, Warning, Error };

// Everything the program tells of one end, in one row.
struct EndReport {
    RunEnd End;
    std::string_view Text;  // the window's own words; empty where the message is made per run
    EndBox Box;
    int ExitStatus;        // lof-run's exit status
    std::string_view Key;  // the end's key in lof-run's JSON report: "halt", "no-command", ...
};

const EndReport& ReportOf(RunEnd end);

// The box text of an end that has fixed words ("Конец программы", a warning); empty otherwise.
inline std::string_view EndText(RunEnd end) { return ReportOf(end).Text; }
inline std::string_view EndKey(RunEnd end) { return ReportOf(end).Key; }
inline int ExitStatus(RunEnd end) { return ReportOf(end).ExitStatus; }

// The message of a run that would write more than limit characters.
std::string OutputLimitText(std::size_t limit);
// The message of a run stopped after maxSteps steps.
std::string StepLimitText(std::uint64_t maxSteps);

}  // namespace lof

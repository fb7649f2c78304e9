#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ClassReport.h"
#include "ProgramRunner.h"

namespace lof {

// The command line of lof-run. Options take their value as the next argument or after "="
// ("-j" also right after it: "-j4"); "--" ends the options. An option given twice is wrong
// usage.
struct LofRunOptions {
    bool Help = false;
    bool Json = false;
    bool Profile = false;  // how often each row executed
    std::optional<std::string> Input;
    std::uint64_t MaxSteps = ProgramRunner::kDefaultMaxSteps;
    std::optional<std::string> CasesFile;
    unsigned Jobs = 0;  // threads that check the files; 0: one per processor
    // Only with --cases:
    bool Summary = false;      // a row a file instead of a row a case
    bool StrictInput = false;  // a case without its own input line fails
    ReportFormat Format = ReportFormat::Table;
    std::optional<std::string> RosterFile;
    std::vector<std::string> ProgramFiles;  // with --cases also folders
    std::string Error;                      // not empty: wrong usage, said in Russian
};

// args: the arguments after the program's name.
LofRunOptions ParseLofRunOptions(const std::vector<std::string>& args);

}  // namespace lof

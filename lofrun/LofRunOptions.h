#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ProgramRunner.h"

namespace lof {

// The command line of lof-run. Options take their value as the next argument or after "=";
// "--" ends the options.
struct LofRunOptions {
    bool Help = false;
    bool Json = false;
    std::optional<std::string> Input;
    std::uint64_t MaxSteps = ProgramRunner::kDefaultMaxSteps;
    std::optional<std::string> CasesFile;
    std::vector<std::string> ProgramFiles;
    std::string Error;  // not empty: wrong usage, said in Russian
};

// args: the arguments after the program's name.
LofRunOptions ParseLofRunOptions(const std::vector<std::string>& args);

}  // namespace lof

#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lof {

// lof-run as a function: args are the arguments after the program's name; returns the exit
// status (0 halt, 1 a run ended by a warning, 2 a fault, 3 the step limit, 4 a file that
// could not be read or output that could not be written, 64 wrong usage; with --cases 0 only
// when every case of every file passes, 1 when a case fails or a file is unreadable or
// missing, 4 when the case file or the roster cannot be read).
int RunLofRun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The text of --help, in Russian and English.
const char* LofRunHelp();

// The message on standard error when standard output could not be written.
const char* LofRunOutputLost();

}  // namespace lof

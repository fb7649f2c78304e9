#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "RunResult.h"
#include "StringGrid.h"

namespace lof {

// How one case went: the run on a fresh machine and whether it passed. A case passes when
// the program halts with the expected numbers in its output line, however they are spaced.
struct CaseOutcome {
    RunResult Run;
    bool Passed = false;

    // The output line without the blank after its last number.
    std::string Output() const;
};

// Runs the program (the program table's texts, rows from 1) with the case's input line on a
// fresh machine, at most maxSteps steps, and compares its output line with the expected one.
// Shared by lof-run and the window, so both grade alike.
CaseOutcome CheckCase(const StringGrid& program, const std::string& input,
                      std::string_view expected, std::uint64_t maxSteps);

// The case file of a program file: beside it, named like it with the extension ".cases".
std::string CaseFileBeside(const std::string& programFile);

// Appends a case (an input line and its output line) to a case file, creating the file in
// UTF-8. A file whose cases are split into sections gets a section for programName first, so
// the case goes to that program alone. Returns the case's number among the file's cases for
// the program, as a check numbers them. Throws std::runtime_error with a message for the user
// when the file cannot be written.
int AppendCase(const std::string& caseFileName, const std::string& programName,
               std::string_view input, std::string_view output);

}  // namespace lof

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CaseFile.h"
#include "Roster.h"
#include "RunEnd.h"
#include "RunMeasures.h"
#include "Submissions.h"

namespace lof {

// One case of a submission as the report gives it.
struct CaseReport {
    int Number = 0;              // from 1, in the order of CaseFile::CasesFor
    std::string Input;           // the input line the program ran with
    bool InputFromFile = false;  // the case has no "ввод:": the program file's own input line
    std::string Expected;
    std::string Actual;  // the output line without the blank after its last number
    bool Passed = false;
    RunEnd End = RunEnd::NoInput;  // how the run ended; NoInput: --strict-input refused it
    std::string Message;           // the run's words for its end
    std::uint64_t Steps = 0;
    RunMeasures Measures;  // the costs
};

enum class SubmissionStatus { Passed, Failed, Unreadable, Missing };

// How one submission did. A file that could not be read has no cases, only its reason.
struct SubmissionReport {
    std::string Name;
    SubmissionStatus Status = SubmissionStatus::Failed;
    std::string Reason;  // why it was not read, or why it failed without a case run
    std::vector<CaseReport> Cases;

    int PassedCases() const;
    // "верно", "НЕВЕРНО" (with the reason after a colon when there is one),
    // "не прочитан: <reason>" or "не сдано".
    std::string StatusText() const;
};

struct ClassCheckSettings {
    std::uint64_t MaxSteps = 0;
    bool StrictInput = false;  // a case without "ввод:" fails instead of taking the file's line
    unsigned Jobs = 0;         // threads; 0: one per processor
};

// Checks every submission against its cases on the settings' threads, each case on a fresh
// machine with the cost measures; the reports come in the order of the submissions.
std::vector<SubmissionReport> CheckSubmissions(const std::vector<Submission>& submissions,
                                               const CaseFile& caseFile,
                                               const ClassCheckSettings& settings);

// Appends a report "не сдано" for every name of the roster no report belongs to, in the
// roster's order; returns the names of the reports that belong to no name.
std::vector<std::string> MatchRoster(const Roster& roster, std::vector<SubmissionReport>& reports);

// Whether every case of every submission passed.
bool AllPassed(const std::vector<SubmissionReport>& reports);

}  // namespace lof

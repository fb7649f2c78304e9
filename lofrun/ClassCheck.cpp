/*
 * Checks handed-in programs against the cases of a case file and gives one SubmissionReport per
 * file. CheckSubmissions shares the files out among threads; on each, CheckSubmission reads the
 * program, picks its cases, runs them through CheckCase and lowers the report's status when one
 * fails. MatchRoster works afterwards on the finished reports and adds the names that handed
 * nothing in, so it has to run before AllPassed or a printed report if those names are to count.
 */
#include "ClassCheck.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <optional>
#include <set>
#include <thread>
#include <utility>

#include "CaseCheck.h"
#include "Machine.h"
#include "ProgramContents.h"
#include "RunResult.h"

namespace lof {

namespace {

// Takes the outcome by value so that the message and the measures can be moved out of it; Output()
// is asked first, while the run is still whole. Number, Input, InputFromFile and Expected are left
// for the caller to fill.
CaseReport CaseReportOf(CaseOutcome outcome) {
    CaseReport report;
    report.Actual = outcome.Output();
    report.Passed = outcome.Passed;
    report.End = outcome.Run.End;
    report.Message = std::move(outcome.Run.Message);
    report.Steps = outcome.Run.Steps;
    report.Measures = std::move(outcome.Run.Measures);
    return report;
}

SubmissionReport Unreadable(const std::string& name, std::string reason) {
    // A report's row is one line: a file error's second line, the cause, follows its first.
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    return {name, SubmissionStatus::Unreadable, std::move(reason), {}};
}

SubmissionReport CheckSubmission(const Submission& submission, const CaseFile& caseFile,
                                 const ClassCheckSettings& settings) {
    // A submission that arrives with an error keeps that error as its reason, and its path is not
    // opened.
    if (!submission.Error.empty()) return Unreadable(submission.Name, submission.Error);
    std::optional<ProgramContents> program;
    try {
        program.emplace(ProgramContents::Read(submission.Path));
    } catch (const std::exception& failure) {
        return Unreadable(submission.Name, ErrorReportText(failure.what()));
    }
    // The reader takes an empty file for an empty program; handed in, it is no program.
    std::error_code error;
    // With an error code file_size does not throw; if the size cannot be had, the program already
    // read is checked as usual.
    if (std::filesystem::file_size(submission.Path, error) == 0 && !error)
        return Unreadable(submission.Name, "Файл пуст.");

    // The status starts as Passed and can only be lowered, so a file without cases has to be
    // failed explicitly below.
    SubmissionReport report{submission.Name, SubmissionStatus::Passed, {}, {}};
    const std::vector<ProgramCase> cases = caseFile.CasesFor(submission.Path);
    if (cases.empty()) {
        report.Status = SubmissionStatus::Failed;
        report.Reason = CaseFile::kNoCases;
        return report;
    }
    for (const ProgramCase& programCase : cases) {
        CaseReport caseReport;
        const bool fromFile = !programCase.Input;
        if (fromFile && settings.StrictInput) {
            // The refused case is still recorded, with no input and no steps: Passed keeps its
            // default false, which fails the submission and counts the case in the total.
            caseReport.End = RunEnd::NoInput;
            caseReport.Message = EndText(RunEnd::NoInput);
        } else {
            const std::string input = programCase.Input.value_or(program->InputLine());
            caseReport = CaseReportOf(CheckCase(program->Comands(), input, programCase.Expected,
                                                settings.MaxSteps, true));
            caseReport.Input = input;
        }
        // These fields are set after the branch because the result of CaseReportOf replaces the
        // whole caseReport. The number comes from the size before the push: the first case gets 0
        // + 1 = 1.
        caseReport.Number = static_cast<int>(report.Cases.size()) + 1;
        caseReport.InputFromFile = fromFile;
        caseReport.Expected = programCase.Expected;
        if (!caseReport.Passed) report.Status = SubmissionStatus::Failed;
        report.Cases.push_back(std::move(caseReport));
    }
    return report;
}

}  // namespace

int SubmissionReport::PassedCases() const {
    return static_cast<int>(std::ranges::count(Cases, true, &CaseReport::Passed));
}

std::string SubmissionReport::StatusText() const {
    switch (Status) {
        case SubmissionStatus::Passed:
            return "верно";
        case SubmissionStatus::Failed:
            return Reason.empty() ? "НЕВЕРНО" : "НЕВЕРНО: " + Reason;
        case SubmissionStatus::Unreadable:
            return "не прочитан: " + Reason;
        // Missing leaves the switch for the return at the end, so the function has a value to
        // return on every path.
        case SubmissionStatus::Missing:
            break;
    }
    return "не сдано";
}

std::vector<SubmissionReport> CheckSubmissions(const std::vector<Submission>& submissions,
                                               const CaseFile& caseFile,
                                               const ClassCheckSettings& settings) {
    // Sized before the threads start: a thread writes only the elements whose indexes it drew, so
    // no lock is needed and the order is that of the submissions.
    std::vector<SubmissionReport> reports(submissions.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // fetch_add hands out an index once. With 3 submissions and 2 threads the counter ends at
        // 5, since each thread draws one index past the end and stops there.
        for (std::size_t i; (i = next.fetch_add(1)) < submissions.size();)
            reports[i] = CheckSubmission(submissions[i], caseFile, settings);
    };
    const unsigned jobs =
        settings.Jobs != 0 ? settings.Jobs : std::max(1u, std::thread::hardware_concurrency());
    // The calling thread is one of these: 8 jobs for 3 submissions give 3 threads, two of them
    // helpers. With no submissions the count is 0, no helper starts and work() returns at once.
    const std::size_t threads = std::min<std::size_t>(jobs, submissions.size());
    {
        // The jthreads join when this block ends, so the reports are complete before they are
        // returned.
        std::vector<std::jthread> helpers;
        for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
        work();
    }
    return reports;
}

std::vector<std::string> MatchRoster(const Roster& roster, std::vector<SubmissionReport>& reports) {
    std::set<std::string> present;
    std::vector<std::string> strangers;
    // The names are gathered before the roster is walked, because the second loop appends to
    // reports and would invalidate this iteration. Strangers are listed but keep their reports.
    for (const SubmissionReport& report : reports) {
        if (const auto owner = roster.OwnerOf(report.Name))
            present.insert(*owner);
        else
            strangers.push_back(report.Name);
    }
    for (const std::string& name : roster.Names())
        if (!present.contains(name)) reports.push_back({name, SubmissionStatus::Missing, {}, {}});
    return strangers;
}

// Unreadable and Missing count against the class as Failed does; an empty list gives true.
bool AllPassed(const std::vector<SubmissionReport>& reports) {
    return std::ranges::all_of(reports, [](const SubmissionReport& report) {
        return report.Status == SubmissionStatus::Passed;
    });
}

}  // namespace lof

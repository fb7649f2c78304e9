#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <cstdint>
#include <string>
#include <vector>

#include "CaseCheck.h"
#include "CaseFile.h"
#include "StringGrid.h"

// A case as it was checked: the input line it ran with, the output line it expected, the run.
struct CheckedCase {
    std::string Input;
    std::string Expected;
    lof::CaseOutcome Outcome;
};

// Checks a program against its cases away from the user-interface thread, one case after the
// other, each on a fresh machine. The worker holds copies of everything it needs, so the
// window may change its program meanwhile, and a cancelled job is never waited for: the case
// under way runs out on its own and nothing more starts.
class CaseCheckJob : public QObject {
    Q_OBJECT

public:
    // ownInput stands in for the input line of a case that names none.
    CaseCheckJob(const lof::StringGrid& program, std::vector<lof::ProgramCase> cases,
                 std::string ownInput, std::uint64_t maxSteps, QObject* parent = nullptr);
    ~CaseCheckJob() override;

    int CaseCount() const { return caseCount_; }
    void Cancel();

signals:
    // done cases of CaseCount() are checked.
    void Progress(int done);
    // Every case is checked; not sent after Cancel.
    void Finished(const std::vector<CheckedCase>& cases);
    // Sent once the job is over, finished or cancelled.
    void Over();

private:
    QFutureWatcher<CheckedCase> watcher_;
    int caseCount_;
};

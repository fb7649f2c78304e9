/*
 * Checks a program against its cases on a pool thread and hands the outcomes back through signals.
 * The constructor starts the work at once; the worker adds one result per case, and the watcher
 * passes on progress and the end. A cancelled check emits Over without Finished.
 */
#include "CaseCheckJob.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

CaseCheckJob::CaseCheckJob(const lof::StringGrid& program, std::vector<lof::ProgramCase> cases,
                           std::string ownInput, std::uint64_t maxSteps, QObject* parent)
    : QObject(parent), caseCount_(static_cast<int>(cases.size())) {
    lof::StringGrid copy = program;  // without the window's view, which stays on its thread
    connect(&watcher_, &QFutureWatcherBase::progressValueChanged, this, &CaseCheckJob::Progress);
    connect(&watcher_, &QFutureWatcherBase::finished, this, [this] {
        if (!watcher_.isCanceled()) {
            const QList<CheckedCase> results = watcher_.future().results();
            emit Finished(std::vector<CheckedCase>(results.begin(), results.end()));
        }
        emit Over();
    });
    // The lambda owns its data and holds no pointer to the job, so a case still being computed can
    // outlast the destructor, which cancels without waiting.
    watcher_.setFuture(QtConcurrent::run([program = std::move(copy), cases = std::move(cases),
                                          ownInput = std::move(ownInput),
                                          maxSteps](QPromise<CheckedCase>& promise) {
        promise.setProgressRange(0, static_cast<int>(cases.size()));
        int done = 0;
        for (const lof::ProgramCase& programCase : cases) {
            if (promise.isCanceled()) return;
            // Only a missing input falls back to ownInput; an input that is present but empty
            // stays empty.
            std::string input = programCase.Input.value_or(ownInput);
            lof::CaseOutcome outcome =
                lof::CheckCase(program, input, programCase.Expected, maxSteps);
            promise.addResult(
                CheckedCase{std::move(input), programCase.Expected, std::move(outcome)});
            promise.setProgressValue(++done);
        }
    }));
}

CaseCheckJob::~CaseCheckJob() { Cancel(); }

void CaseCheckJob::Cancel() { watcher_.cancel(); }

/*
 * Runs one check of a program against its test cases at a time, from finding the case file to
 * showing the results. Start builds a job and a progress dialog and wires them together; the job's
 * reports move the bar, fill the results window and lead to Ended. Cancelling goes to Ended
 * directly, without waiting for the job's own report.
 */
#include "CaseChecker.h"

#include <QFileDialog>
#include <QProgressDialog>
#include <filesystem>
#include <stdexcept>

#include "CaseCheck.h"
#include "CaseCheckJob.h"
#include "CaseFile.h"
#include "CaseResultsWindow.h"
#include "FileCommands.h"

namespace {
constexpr int kProgressDelay = 500;  // milliseconds before the progress bar shows
}

CaseChecker::CaseChecker(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QStringLiteral("CaseChecker"));
    AskCaseFile = [window](const QString& folder) {
        return QFileDialog::getOpenFileName(window, QStringLiteral("Файл тестов"), folder,
                                            QStringLiteral("*.cases"));
    };
}

// Null before the first check and again once the old dialog has been deleted.
QProgressDialog* CaseChecker::Progress() const { return progress_; }

CaseResultsWindow* CaseChecker::Results() const { return results_; }

std::string CaseChecker::CaseFileFor(const std::string& programFile) const {
    if (!programFile.empty()) {
        const std::string beside = lof::CaseFileBeside(programFile);
        if (std::filesystem::is_regular_file(beside)) return beside;
    }
    const std::string folder = programFile.empty()
                                   ? lof::FileCommands::DefaultFolder()
                                   : std::filesystem::path(programFile).parent_path().string();
    return AskCaseFile(QString::fromStdString(folder)).toStdString();
}

void CaseChecker::Start(const lof::StringGrid& program, const std::string& programFile,
                        const std::string& ownInput) {
    if (Running()) return;
    const std::string caseFileName = CaseFileFor(programFile);
    if (caseFileName.empty()) return;
    std::vector<lof::ProgramCase> cases = lof::CaseFile::Read(caseFileName).CasesFor(programFile);
    // Up to here nothing has been created, so a throw or a cancelled file dialog leaves the
    // checker idle and sends no RunningChanged.
    if (cases.empty()) throw std::runtime_error(caseFileName + ": " + lof::CaseFile::kNoCases);

    job_ = new CaseCheckJob(program, std::move(cases), ownInput, MaxSteps, this);
    progress_ = new QProgressDialog(QStringLiteral("Проверка на тестах..."),
                                    QStringLiteral("Отмена"), 0, job_->CaseCount(), window_);
    progress_->setObjectName(QStringLiteral("CaseProgress"));
    progress_->setWindowTitle(window_->windowTitle());
    // By default the dialog would reset and hide itself on reaching its maximum; here Ended
    // removes it.
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setMinimumDuration(kProgressDelay);
    connect(progress_, &QProgressDialog::canceled, this, &CaseChecker::Cancel);
    connect(job_, &CaseCheckJob::Progress, progress_, &QProgressDialog::setValue);
    connect(job_, &CaseCheckJob::Finished, this, [this](const std::vector<CheckedCase>& done) {
        // One results window serves later checks too; the QPointer turns null if it is destroyed,
        // and then a new one is built and connected.
        if (!results_) {
            results_ = new CaseResultsWindow(window_);
            // The chosen case is run in the main window, so it comes to the front.
            connect(results_, &CaseResultsWindow::InputChosen, this, [this](const QString& input) {
                emit InputChosen(input);
                window_->activateWindow();
            });
        }
        results_->ShowResults(done);
    });
    connect(job_, &CaseCheckJob::Over, this, &CaseChecker::Ended);
    emit RunningChanged(true);
}

void CaseChecker::Cancel() {
    if (!job_) return;
    // The case under way runs out in the background; the window need not wait for it.
    job_->Cancel();
    Ended();
}

void CaseChecker::Ended() {
    job_->disconnect();  // a cancelled job may still report; nobody listens any more
    // Deletion is deferred because the job or the dialog may be in the middle of emitting the
    // signal that led here.
    job_->deleteLater();
    // Cleared before the signal below, so listeners find Running() false and may start another
    // check.
    job_ = nullptr;
    if (progress_) progress_->deleteLater();
    emit RunningChanged(false);
}

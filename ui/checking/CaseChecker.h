#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

#include "ProgramRunner.h"
#include "StringGrid.h"

class CaseCheckJob;
class CaseResultsWindow;
class QProgressDialog;
class QWidget;

// "Проверить на тестах...": finds the program's case file, checks a copy of the program
// against it in a CaseCheckJob, shows a progress bar with "Отмена" when the check takes longer
// than half a second and the results in a CaseResultsWindow. The window's own machine and
// lines are not touched.
class CaseChecker : public QObject {
    Q_OBJECT

public:
    explicit CaseChecker(QWidget* window);

    // Asked for a case file when none lies beside the program: the folder to start in, and back
    // the chosen name (empty when cancelled). A file dialog unless replaced.
    std::function<QString(const QString& folder)> AskCaseFile;
    std::uint64_t MaxSteps = lof::ProgramRunner::kDefaultMaxSteps;

    // Starts checking the program (the program table's texts). programFile is the program's
    // file name (empty for none): its case file lies beside it, and its section of the case
    // file applies. ownInput is the input line of a case that names none. Throws
    // std::runtime_error with a message for the user when the case file cannot be read or
    // holds no case for the program.
    void Start(const lof::StringGrid& program, const std::string& programFile,
               const std::string& ownInput);
    void Cancel();
    bool Running() const { return job_ != nullptr; }

    QProgressDialog* Progress() const;
    CaseResultsWindow* Results() const;

signals:
    void RunningChanged(bool running);
    // A case double-clicked in the results.
    void InputChosen(const QString& input);

private:
    // The case file beside the program, or the one the user chooses; empty when cancelled.
    std::string CaseFileFor(const std::string& programFile) const;
    void Ended();

    QWidget* window_;
    CaseCheckJob* job_ = nullptr;
    QPointer<QProgressDialog> progress_;
    QPointer<CaseResultsWindow> results_;
};

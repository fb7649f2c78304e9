/*
 * Keeps one flag, halted_, that says whether the last run can still become a case, and writes that
 * case on request. Signals of the shown program set and clear the flag through SetHalted, which
 * announces real changes only. Offered joins the flag with the file name, so a new name needs an
 * announcement of its own.
 */
#include "CaseFromRun.h"

#include <filesystem>

#include "CaseCheck.h"
#include "RunControl.h"
#include "ShownProgram.h"

CaseFromRun::CaseFromRun(ShownProgram& program, const lof::RunControl& run,
                         std::function<std::string()> inputLine, QObject* parent)
    : QObject(parent), program_(program), run_(run), inputLine_(std::move(inputLine)) {
    const auto withdraw = [this] { SetHalted(false); };
    connect(&program_, &ShownProgram::Replaced, this, withdraw);
    connect(&program_, &ShownProgram::TableChanged, this, withdraw);
    connect(&program_, &ShownProgram::RunStarted, this, withdraw);
    connect(&program_, &ShownProgram::TextChanged, this, [this](ProgramText which) {
        if (which == ProgramText::Input) SetHalted(false);
    });
    connect(&program_, &ShownProgram::RunEndedBy, this, [this](lof::RunEnd end) {
        if (end == lof::RunEnd::Halt) SetHalted(true);
    });
    // Saved under a name for the first time, the program now has a case file beside it.
    connect(&program_, &ShownProgram::DocumentChanged, this, &CaseFromRun::OfferChanged);
}

bool CaseFromRun::Offered() const { return halted_ && !program_.FileName().empty(); }

QString CaseFromRun::Append() {
    if (!Offered()) return {};
    const std::string programFile = program_.FileName();
    const std::string caseFile = lof::CaseFileBeside(programFile);
    const int number =
        lof::AppendCase(caseFile, std::filesystem::path(programFile).filename().string(),
                        inputLine_(), run_.Output());
    // Reached only when AppendCase did not throw: after a failed write the offer stands and Append
    // can be tried again.
    SetHalted(false);
    // The number is filled in first, so a "%1" inside the file name is not taken for a place to
    // fill.
    return QStringLiteral("Тест %1 добавлен в файл %2")
        .arg(number)
        .arg(QString::fromStdString(std::filesystem::path(caseFile).filename().string()));
}

void CaseFromRun::SetHalted(bool halted) {
    if (halted == halted_) return;
    halted_ = halted;
    emit OfferChanged();
}

#include "CaseFromRun.h"

#include <QAction>
#include <filesystem>

#include "CaseCheck.h"

CaseFromRun::CaseFromRun(QAction* action) : action_(action) { Offer(std::nullopt); }

void CaseFromRun::RunEnded(bool halted, const std::string& programFile, const std::string& input,
                           const std::string& output) {
    if (halted && !programFile.empty())
        Offer(HaltedRun{programFile, input, output});
    else
        Offer(std::nullopt);
}

void CaseFromRun::Append() {
    if (!run_) return;
    lof::AppendCase(lof::CaseFileBeside(run_->programFile),
                    std::filesystem::path(run_->programFile).filename().string(), run_->input,
                    run_->output);
    Offer(std::nullopt);
}

void CaseFromRun::Offer(std::optional<HaltedRun> run) {
    run_ = std::move(run);
    action_->setEnabled(run_.has_value());
}

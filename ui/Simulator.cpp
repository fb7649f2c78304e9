/*
 * Joins the machine, the timers, run control, the file commands and the shown program, and passes
 * the file commands' window and dialog calls on to the current view. The view is looked up anew
 * for each call, since it may be gone by then; without one, writes are dropped and reads give
 * empty results.
 */
#include "Simulator.h"

// Members are built in the order the class declares them, so the timers and the machine must stay
// declared before run_ and files_, which are handed them. files_ gets this object twice, as its
// window and as its dialogs.
Simulator::Simulator(QObject* parent)
    : QObject(parent),
      runTimer_(this),
      slices_(this),
      run_(machine_, runTimer_, &slices_),
      files_(machine_, static_cast<lof::FilesWindow&>(*this), *this),
      program_(machine_, run_, files_) {
    slices_.OnSlice = [this] { run_.SliceDue(); };
}

void Simulator::FocusProblem() {
    if (auto* view = View()) view->FocusProblem();
}

void Simulator::SetStepBox(std::string_view text) {
    if (auto* view = View()) view->SetStepBox(text);
}

void Simulator::SetOutputLine(std::string_view text) {
    if (auto* view = View()) view->SetOutputLine(text);
}

std::vector<std::string> Simulator::ProblemLines() const {
    auto* view = View();
    return view ? view->ProblemLines() : std::vector<std::string>();
}

void Simulator::ClearProblem() {
    if (auto* view = View()) view->ClearProblem();
}

void Simulator::AppendProblemLine(std::string_view line) {
    if (auto* view = View()) view->AppendProblemLine(line);
}

std::string Simulator::InputLine() const {
    auto* view = View();
    return view ? view->InputLine() : std::string();
}

void Simulator::SetInputLine(std::string_view text) {
    if (auto* view = View()) view->SetInputLine(text);
}

std::optional<std::string> Simulator::AskOpenName(const std::string& initialFolder) {
    auto* view = View();
    return view ? view->Dialogs().AskOpenName(initialFolder) : std::nullopt;
}

std::optional<std::string> Simulator::AskSaveName(const std::string& initialFolder) {
    auto* view = View();
    return view ? view->Dialogs().AskSaveName(initialFolder) : std::nullopt;
}

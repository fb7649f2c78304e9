#include "Simulator.h"

Simulator::Simulator(QObject* parent)
    : QObject(parent),
      runTimer_(this),
      run_(machine_, static_cast<lof::RunWindow&>(*this), runTimer_),
      files_(machine_, static_cast<lof::FilesWindow&>(*this), *this) {
    files_.Document.OnChange = [this] { emit DocumentChanged(); };
    files_.Document.OnEdit = [this] { emit ProgramEdited(); };
    connect(&history_, &QUndoStack::indexChanged, this, &Simulator::ProgramEdited);
    // The program table's changes are its undo history's: back at the stored state, unchanged.
    connect(&history_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { files_.Document.TableClean(clean); });
    files_.Document.OnStored = [this] { history_.setClean(); };
}

// RunWindow and FilesWindow share three members; the view's one override serves both.
void Simulator::FocusProblem() {
    if (auto* view = View()) static_cast<lof::RunWindow*>(view)->FocusProblem();
}

void Simulator::SetStepBox(std::string_view text) {
    if (auto* view = View()) static_cast<lof::RunWindow*>(view)->SetStepBox(text);
}

void Simulator::SetOutputLine(std::string_view text) {
    if (auto* view = View()) static_cast<lof::RunWindow*>(view)->SetOutputLine(text);
}

void Simulator::AppendOutput(std::string_view text) {
    if (auto* view = View()) view->AppendOutput(text);
}

void Simulator::SetStatusText(std::string_view text) {
    if (auto* view = View()) view->SetStatusText(text);
}

std::string Simulator::InputLine() const {
    auto* view = View();
    return view ? static_cast<lof::RunWindow*>(view)->InputLine() : std::string();
}

void Simulator::RunActionsChanged() {
    if (auto* view = View()) view->RunActionsChanged();
}

void Simulator::SpeedControlsChanged() {
    if (auto* view = View()) view->SpeedControlsChanged();
}

std::string Simulator::StepBoxText() const {
    auto* view = View();
    return view ? view->StepBoxText() : std::string();
}

std::string Simulator::StatusText() const {
    auto* view = View();
    return view ? view->StatusText() : std::string();
}

std::vector<std::string> Simulator::ProblemLines() const {
    auto* view = View();
    return view ? view->ProblemLines() : std::vector<std::string>();
}

std::vector<std::string> Simulator::ProblemParagraphs() const {
    auto* view = View();
    return view ? view->ProblemParagraphs() : std::vector<std::string>();
}

void Simulator::SetProblemLines(const std::vector<std::string>& lines) {
    if (auto* view = View()) view->SetProblemLines(lines);
}

void Simulator::ClearProblem() {
    if (auto* view = View()) view->ClearProblem();
}

void Simulator::AppendProblemLine(std::string_view line) {
    if (auto* view = View()) view->AppendProblemLine(line);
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

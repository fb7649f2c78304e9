#include "ShownProgram.h"

#include <algorithm>
#include <climits>

#include "ProgramTableCommand.h"

ShownProgram::ShownProgram(lof::Machine& machine, lof::RunControl& run, lof::FileCommands& files,
                           QObject* parent)
    : QObject(parent), machine_(machine), run_(run), files_(files) {
    files_.Document.OnChange = [this] { emit DocumentChanged(); };
    files_.Document.OnStored = [this] {
        history_.setClean();
        problemClean_ = inputClean_ = true;
        emit Stored();
    };
    // The table's changes are its undo history's: back at the stored state, unchanged.
    connect(&history_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { files_.Document.TableClean(clean); });
    runState_ = run_.State();
    run_.Subscribe(runEvents_);
}

ShownProgram::~ShownProgram() { run_.Unsubscribe(runEvents_); }

std::string ShownProgram::FileName() const {
    // Not FileName: after New the old name stays for the save dialog, and after a failed Open
    // it names the file not read, but the program shown is neither.
    return files_.Document.StoredFile();
}

bool ShownProgram::New(lof::SaveChangesQuestion& question) {
    if (!files_.MayDiscardChanges(question)) return false;
    EndRun();
    files_.AcNewExecute();
    Replace();
    return true;
}

bool ShownProgram::Open(lof::SaveChangesQuestion& question,
                        const std::optional<std::string>& fileName) {
    if (!files_.MayDiscardChanges(question)) return false;
    // The run goes on behind the dialog; only a program actually read ends it.
    const bool read = fileName ? files_.OpenFile(*fileName) : files_.AcOpenExecute();
    if (read) Replace();
    return read;
}

void ShownProgram::Restore(const lof::RecoveryFile::Leftover& leftover) {
    files_.RestoreUnsaved(leftover);
    Replace();
    // The work is no file's stored state: unsaved until saved, whatever undo does to it.
    history_.resetClean();
}

void ShownProgram::Replace() {
    EndRun();
    history_.clear();
    run_.RowBreakpoints().Clear();  // they belong to the rows of the program that went
    machine_.Measures.Clear();      // the figures of its runs too
    emit Replaced();
}

void ShownProgram::EndRun() {
    if (run_.State() != lof::RunState::Fresh) run_.AcBreakExecute();
}

void ShownProgram::Change(lof::TableChange change, const QString& text) {
    if (change.Empty()) return;
    history_.push(new ProgramTableCommand(
        machine_.Comands, run_.RowBreakpoints(), std::move(change), text,
        [this](const lof::TableChange& applied) { TableChangeApplied(applied); }));
}

void ShownProgram::Undo() {
    if (Editable()) history_.undo();
}

void ShownProgram::Redo() {
    if (Editable()) history_.redo();
}

void ShownProgram::TableChangeApplied(const lof::TableChange& change) {
    // Whatever made it, a change of the program makes the next Save ask for a name.
    files_.ProgramSaved = false;
    int first = INT_MAX;
    int last = 0;
    for (const lof::CellEdit& cell : change.cells) {
        first = std::min(first, cell.row);
        last = std::max(last, cell.row);
    }
    if (change.shiftBy != 0 || change.rowsBefore != change.rowsAfter) {
        first = std::min({first, change.shiftAt > 0 ? change.shiftAt : INT_MAX,
                          std::min(change.rowsBefore, change.rowsAfter) - 1});
        last = INT_MAX;
    }
    emit TableChanged(std::max(first, 1), last);
}

void ShownProgram::TextEdited(ProgramText which) {
    files_.ProgramSaved = false;
    emit TextChanged(which);
}

void ShownProgram::TextClean(ProgramText which, bool clean) {
    (which == ProgramText::Problem ? problemClean_ : inputClean_) = clean;
    files_.Document.TextClean(problemClean_ && inputClean_);
}

void ShownProgram::RunStateChanged() {
    const lof::RunState before = runState_;
    runState_ = run_.State();
    if (before == runState_) return;
    if (before == lof::RunState::Fresh) emit RunStarted();
    if (runState_ == lof::RunState::Paused && before == lof::RunState::Running) emit RunPaused();
    if (runState_ == lof::RunState::Running && before == lof::RunState::Paused) emit RunResumed();
    if (runState_ == lof::RunState::Fresh) emit RunEnded();
}

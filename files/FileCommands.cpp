#include "FileCommands.h"

#include <filesystem>
#include <system_error>

namespace lof {

namespace {
constexpr std::string_view kNewProblem = "Условие задачи: ";
}

FileCommands::FileCommands(Machine& machine, FilesWindow& window, FileDialogs& dialogs)
    : machine_(machine), window_(window), dialogs_(dialogs) {}

std::string FileCommands::DefaultFolder() {
    std::error_code error;
    // A current directory that no longer exists leaves the folder relative to it.
    const std::filesystem::path current = std::filesystem::current_path(error);
    return (current / "Examples" / "").make_preferred().string();
}

bool FileCommands::TakeChosenName(const std::optional<std::string>& name) {
    if (!name) return false;  // cancelled: not even the name changes
    FileName = *name;
    return !FileName.empty();
}

void FileCommands::AcNewExecute() {
    window_.FocusProblem();
    machine_.StepCounter = 1;
    window_.SetStepBox("");
    window_.ClearProblem();
    window_.AppendProblemLine(kNewProblem);

    StringGrid& comands = machine_.Comands;
    // The comments go too: a new program starts with none of the old one's texts.
    comands.ClearCells({kCommandCol, 1, kCommentCol, comands.RowCount()});
    comands.SetRowCount(kStartRows);
    machine_.ClearFirstRegisters();

    window_.SetInputLine("");
    window_.SetOutputLine("");
    ProgramSaved = false;
    Document.Started();
}

bool FileCommands::AcOpenExecute() {
    if (!TakeChosenName(dialogs_.AskOpenName(DefaultFolder()))) return false;
    return OpenFile(FileName);
}

bool FileCommands::OpenFile(const std::string& fileName) {
    FileName = fileName;
    bool whole = false;
    try {
        whole = LoadProgram(window_, machine_.Comands, FileName);
    } catch (const FileError& error) {
        // Where no file stands, saving there loses nothing; a file that is there but could
        // not be read must not be replaced by F2 without a question.
        if (error.Code() != FileError::kFileNotFound && error.Code() != FileError::kInvalidFilename)
            ProgramSaved = false;
        throw;
    }
    window_.FocusProblem();
    // Last: the change events of the reader's own writes have cleared the flag meanwhile. A
    // file read only in part is not written over unasked either.
    ProgramSaved = whole;
    Document.Stored(FileName);
    return true;
}

void FileCommands::MSaveClick() {
    if (ProgramSaved) {
        SaveProgram(window_, machine_.Comands, FileName);
        Document.Stored(FileName);
    } else {
        AcSaveAsExecute();
    }
}

void FileCommands::AcSaveAsExecute() {
    if (!TakeChosenName(dialogs_.AskSaveName(DefaultFolder()))) return;
    try {
        SaveProgram(window_, machine_.Comands, FileName);
    } catch (...) {
        // The program is not in the file named: the next Save asks for a name again.
        ProgramSaved = false;
        throw;
    }
    ProgramSaved = true;
    Document.Stored(FileName);
}

void FileCommands::KeepUnsaved(const RecoveryFile& file) const {
    // After New the program is no file's, though the name stays for the save dialog.
    file.Write(window_, machine_.Comands, Document.ShownName().empty() ? std::string() : FileName);
}

void FileCommands::RestoreUnsaved(const RecoveryFile::Leftover& leftover) {
    RecoveryFile::Read(leftover, window_, machine_.Comands);
    window_.FocusProblem();
    FileName = leftover.ProgramFile;
    ProgramSaved = false;
    if (FileName.empty()) {
        Document.Started();
    } else {
        Document.Stored(FileName);
    }
    Document.Changed();
}

bool FileCommands::MayDiscardChanges(SaveChangesQuestion& question) {
    if (!Document.Modified()) return true;
    switch (question.AskSaveChanges()) {
        case SaveChangesAnswer::Save:
            MSaveClick();
            return !Document.Modified();  // a cancelled save dialog keeps the changes
        case SaveChangesAnswer::DontSave:
            return true;
        case SaveChangesAnswer::Cancel:
            return false;
    }
    return false;
}

}  // namespace lof

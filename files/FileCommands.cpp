#include "FileCommands.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace lof {

namespace {
constexpr std::string_view kNewProblem = "Условие задачи: ";

// Where the commands show what they do while no window shows them: nowhere, and every dialog
// is cancelled.
class NoWindow final : public FilesWindow, public FileDialogs {
public:
    void FocusProblem() override {}
    void SetStepBox(std::string_view) override {}
    void SetOutputLine(std::string_view) override {}
    std::vector<std::string> ProblemLines() const override { return {}; }
    void ClearProblem() override {}
    void AppendProblemLine(std::string_view) override {}
    std::string InputLine() const override { return {}; }
    void SetInputLine(std::string_view) override {}
    std::optional<std::string> AskOpenName(const std::string&) override { return std::nullopt; }
    std::optional<std::string> AskSaveName(const std::string&) override { return std::nullopt; }
};

NoWindow& Nowhere() {
    static NoWindow nowhere;
    return nowhere;
}
}  // namespace

FileCommands::FileCommands(Machine& machine, FilesWindow& window, FileDialogs& dialogs)
    : machine_(machine), window_(&window), dialogs_(&dialogs) {}

FileCommands::FileCommands(Machine& machine) : machine_(machine) {}

FilesWindow& FileCommands::Window() const { return window_ ? *window_ : Nowhere(); }

FileDialogs& FileCommands::Dialogs() const { return dialogs_ ? *dialogs_ : Nowhere(); }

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
    Window().FocusProblem();
    machine_.StepCounter = 1;
    Window().SetStepBox("");
    Window().ClearProblem();
    Window().AppendProblemLine(kNewProblem);

    StringGrid& comands = machine_.Comands;
    // The comments go too: a new program starts with none of the old one's texts.
    comands.ClearCells({kCommandCol, 1, kCommentCol, comands.RowCount()});
    comands.SetRowCount(kStartRows);
    machine_.ClearFirstRegisters();

    Window().SetInputLine("");
    Window().SetOutputLine("");
    ProgramSaved = false;
    Document.Started();
}

bool FileCommands::AcOpenExecute() {
    if (!TakeChosenName(Dialogs().AskOpenName(DefaultFolder()))) return false;
    return OpenFile(FileName);
}

bool FileCommands::OpenFile(const std::string& fileName) {
    FileName = fileName;
    bool whole = false;
    try {
        whole = LoadProgram(Window(), machine_.Comands, FileName);
    } catch (const FileError& error) {
        // Where no file stands, saving there loses nothing; a file that is there but could
        // not be read must not be replaced by F2 without a question.
        if (error.Code() != FileError::kFileNotFound && error.Code() != FileError::kInvalidFilename)
            ProgramSaved = false;
        throw;
    }
    Window().FocusProblem();
    // Last: the change events of the reader's own writes have cleared the flag meanwhile. A
    // file read only in part is not written over unasked either.
    ProgramSaved = whole;
    Document.Stored(FileName);
    return true;
}

void FileCommands::MSaveClick() {
    if (ProgramSaved) {
        SaveProgram(Window(), machine_.Comands, FileName);
        Document.Stored(FileName);
    } else {
        AcSaveAsExecute();
    }
}

void FileCommands::AcSaveAsExecute() {
    if (!TakeChosenName(Dialogs().AskSaveName(DefaultFolder()))) return;
    try {
        SaveProgram(Window(), machine_.Comands, FileName);
    } catch (...) {
        // The program is not in the file named: the next Save asks for a name again.
        ProgramSaved = false;
        throw;
    }
    ProgramSaved = true;
    Document.Stored(FileName);
}

void FileCommands::KeepUnsaved(const RecoveryFile& file) const {
    // The file the program shown was read from or saved to: none after New, though the name
    // stays for the save dialog, and not the one a failed Open named.
    file.Write(Window(), machine_.Comands, Document.StoredFile());
}

void FileCommands::RestoreUnsaved(const RecoveryFile::Leftover& leftover) {
    RecoveryFile::Read(leftover, Window(), machine_.Comands);
    Window().FocusProblem();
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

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
}

void FileCommands::AcOpenExecute() {
    if (!TakeChosenName(dialogs_.AskOpenName(DefaultFolder()))) return;
    OpenFile(FileName);
}

void FileCommands::OpenFile(const std::string& fileName) {
    FileName = fileName;
    LoadProgram(window_, machine_.Comands, FileName);
    window_.FocusProblem();
    // Last: the change events of the reader's own writes have cleared the flag meanwhile.
    ProgramSaved = true;
}

void FileCommands::MSaveClick() {
    if (ProgramSaved) {
        SaveProgram(window_, machine_.Comands, FileName);
    } else {
        AcSaveAsExecute();
    }
}

void FileCommands::AcSaveAsExecute() {
    if (!TakeChosenName(dialogs_.AskSaveName(DefaultFolder()))) return;
    SaveProgram(window_, machine_.Comands, FileName);
    ProgramSaved = true;
}

}  // namespace lof

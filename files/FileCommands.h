#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Machine.h"
#include "ProgramFile.h"

namespace lof {

// The two file dialogs. Each keeps the name last chosen in it and offers it again.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen name, or nothing when the user cancelled.
    virtual std::optional<std::string> AskOpenName(const std::string& initialFolder) = 0;
    virtual std::optional<std::string> AskSaveName(const std::string& initialFolder) = 0;
};

// What the file commands need of the window beyond a program file's parts.
class FilesWindow : public ProgramWindow {
public:
    // Moves the focus to the problem statement (skipped while it is hidden).
    virtual void FocusProblem() = 0;
    virtual void SetStepBox(std::string_view text) = 0;
    virtual void SetOutputLine(std::string_view text) = 0;
};

// New, Open, Save and Save As with the current file name and the saved flag.
class FileCommands {
public:
    FileCommands(Machine& machine, FilesWindow& window, FileDialogs& dialogs);

    std::string FileName;
    bool ProgramSaved = false;

    void AcNewExecute();
    void AcOpenExecute();
    // Open without the dialog: the file named from outside (the command line, a drop).
    void OpenFile(const std::string& fileName);
    void MSaveClick();
    void AcSaveAsExecute();
    void LEdtDateChange() { ProgramSaved = false; }
    void MemoProblemChange() { ProgramSaved = false; }

    // The current directory followed by "Examples" and a separator.
    static std::string DefaultFolder();

private:
    // Takes the name chosen in a dialog into FileName; false when there is nothing to read
    // or write.
    bool TakeChosenName(const std::optional<std::string>& name);

    Machine& machine_;
    FilesWindow& window_;
    FileDialogs& dialogs_;
};

}  // namespace lof

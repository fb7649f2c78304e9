#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "DocumentState.h"
#include "Machine.h"
#include "ProgramFile.h"
#include "RecoveryFile.h"

namespace lof {

// The two file dialogs. Each keeps the name last chosen in it and offers it again.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen name, or nothing when the user cancelled.
    virtual std::optional<std::string> AskOpenName(const std::string& initialFolder) = 0;
    virtual std::optional<std::string> AskSaveName(const std::string& initialFolder) = 0;
};

// The question before unsaved changes would be lost: "Сохранить изменения в программе?"
// with "Сохранить", "Не сохранять" and "Отмена".
enum class SaveChangesAnswer { Save, DontSave, Cancel };
class SaveChangesQuestion {
public:
    virtual ~SaveChangesQuestion() = default;
    virtual SaveChangesAnswer AskSaveChanges() = 0;
};

// What the file commands need of the window beyond a program file's parts.
class FilesWindow : public ProblemAndInput {
public:
    // Moves the focus to the problem statement (skipped while it is hidden).
    virtual void FocusProblem() = 0;
    virtual void SetStepBox(std::string_view text) = 0;
    virtual void SetOutputLine(std::string_view text) = 0;
};

// New, Open, Save and Save As with the current file name, the saved flag and the state of
// the program since it was last opened or saved.
class FileCommands {
public:
    FileCommands(Machine& machine, FilesWindow& window, FileDialogs& dialogs);
    // File commands that show nothing and whose dialogs answer Cancel until a window shows them.
    explicit FileCommands(Machine& machine);

    // The window that shows the commands and asks their dialogs from now on; nullptr for
    // none, as when that window goes.
    void ShowIn(FilesWindow* window, FileDialogs* dialogs) {
        window_ = window;
        dialogs_ = dialogs;
    }

    std::string FileName;
    bool ProgramSaved = false;
    DocumentState Document;

    void AcNewExecute();
    // Returns whether a file was read; an Open that fails to read an existing file, or reads
    // it only in part, leaves ProgramSaved false, so that the next Save asks before writing
    // over that file.
    bool AcOpenExecute();
    // Open without the dialog: the file named from outside (the command line, a drop).
    // Returns whether a file was read, as AcOpenExecute does.
    bool OpenFile(const std::string& fileName);
    void MSaveClick();
    // A failed Save As leaves ProgramSaved false: the next Save asks for a name.
    void AcSaveAsExecute();
    void LEdtDateChange() { TextChange(); }
    void MemoProblemChange() { TextChange(); }

    // Before the program is replaced or closed: asks what to do with unsaved changes.
    // True when there are none, or they were saved (as Save does, F2), or the user chose not
    // to save them; false when the user cancelled or the save did not happen.
    bool MayDiscardChanges(SaveChangesQuestion& question);

    // Writes the program as the window holds it, and the name of its file, into the recovery
    // file of unsaved work.
    void KeepUnsaved(const RecoveryFile& file) const;
    // Takes back the work a window left unsaved: the program, unsaved, and its file's name, so
    // that the title names the file and Save asks where to write it. Throws what Open throws,
    // before anything changes when the file cannot be read.
    void RestoreUnsaved(const RecoveryFile::Leftover& leftover);

    // The current directory followed by "Examples" and a separator.
    static std::string DefaultFolder();

private:
    // Takes the name chosen in a dialog into FileName; false when there is nothing to read
    // or write.
    bool TakeChosenName(const std::optional<std::string>& name);
    void TextChange() {
        ProgramSaved = false;
        Document.Changed();
    }

    FilesWindow& Window() const;
    FileDialogs& Dialogs() const;

    Machine& machine_;
    FilesWindow* window_ = nullptr;
    FileDialogs* dialogs_ = nullptr;
};

}  // namespace lof

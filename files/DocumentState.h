#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lof {

// Whether the program, the problem text or the input line has changed since the last New,
// completed Open or Save, and the file they were last opened from or saved to. Only real
// changes are reported to it: a click, or a choice of the command a cell already holds,
// changes nothing. The program table's changes follow its undo history: undone back to the
// state last stored, the table counts as unchanged again.
class DocumentState {
public:
    bool Modified() const { return modified_; }
    // The file's name without its folder; empty before any file and after New.
    const std::string& ShownName() const { return shownName_; }
    // The file the program was last opened from or saved to, as it was named then; empty before
    // any file and after New. (A failed Open names another file for the next Save, but the
    // program shown is still this one's.)
    const std::string& StoredFile() const { return storedFile_; }

    // The problem text or the input line changed.
    void Changed();
    // The problem text and the input line reached (true) or left (false) the state last stored,
    // as their own undo histories take them there and back.
    void TextClean(bool clean);
    // The program table's history reached (true) or left (false) the state last stored.
    void TableClean(bool clean);
    // New: a program of no file, nothing in it to save.
    void Started();
    // A completed Open or Save of fileName.
    void Stored(const std::string& fileName);

    // "ЛОФ Машина - имя.lof", with "*" after the name while there are unsaved changes; the
    // application's title alone while the program comes from no file.
    std::string Title(std::string_view applicationTitle) const;

    // Called after each change of Modified() or ShownName().
    std::function<void()> OnChange;
    // Called by New, Open and Save: the table's history marks this state as the stored one.
    std::function<void()> OnStored;

private:
    void Set(bool textModified, bool tableModified, std::string shownName);
    void Store(std::string shownName);

    bool modified_ = false;
    bool textModified_ = false;
    bool tableModified_ = false;
    std::string shownName_;
    std::string storedFile_;
};

}  // namespace lof

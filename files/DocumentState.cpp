/*
 * Keeps separate dirty flags for the texts and the table, plus the name for the title. Flag
 * changes all pass through Set, which calls OnChange only when their combined value or the name
 * differs. Storing clears both flags before OnStored runs.
 */
#include "DocumentState.h"

#include <filesystem>
#include <utility>

namespace lof {

void DocumentState::Set(bool textModified, bool tableModified, std::string shownName) {
    textModified_ = textModified;
    tableModified_ = tableModified;
    const bool modified = textModified || tableModified;
    // With the text already modified, a first table edit is recorded above but leaves the combined
    // flag true, so OnChange stays silent.
    if (modified == modified_ && shownName == shownName_) return;
    modified_ = modified;
    shownName_ = std::move(shownName);
    if (OnChange) OnChange();
}

void DocumentState::Changed() { Set(true, tableModified_, shownName_); }

void DocumentState::TextClean(bool clean) { Set(!clean, tableModified_, shownName_); }

void DocumentState::TableClean(bool clean) { Set(textModified_, !clean, shownName_); }

void DocumentState::Store(std::string shownName) {
    Set(false, false, std::move(shownName));
    if (OnStored) OnStored();
}

void DocumentState::Started() {
    storedFile_.clear();
    Store({});
}

void DocumentState::Stored(const std::string& fileName) {
    storedFile_ = fileName;
    Store(std::filesystem::path(fileName).filename().string());
}

std::string DocumentState::Title(std::string_view applicationTitle) const {
    std::string title(applicationTitle);
    if (shownName_.empty()) return title;
    title += " - " + shownName_;
    if (modified_) title += '*';
    return title;
}

}  // namespace lof

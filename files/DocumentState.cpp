#include "DocumentState.h"

#include <filesystem>
#include <utility>

namespace lof {

void DocumentState::Set(bool modified, std::string shownName) {
    if (modified == modified_ && shownName == shownName_) return;
    modified_ = modified;
    shownName_ = std::move(shownName);
    if (OnChange) OnChange();
}

void DocumentState::Changed() { Set(true, shownName_); }

void DocumentState::Started() { Set(false, {}); }

void DocumentState::Stored(const std::string& fileName) {
    Set(false, std::filesystem::path(fileName).filename().string());
}

std::string DocumentState::Title(std::string_view applicationTitle) const {
    std::string title(applicationTitle);
    if (shownName_.empty()) return title;
    title += " - " + shownName_;
    if (modified_) title += '*';
    return title;
}

}  // namespace lof

/*
 * Reads a list of names once and then matches submissions against it by prefix. Parse does all the
 * cleaning, so the stored names are never empty or repeated and keep the order of the text.
 * OwnerOf depends on this: an empty name would be a prefix of every submission.
 */
#include "Roster.h"

#include <algorithm>
#include <stdexcept>

#include "FileIo.h"

namespace lof {

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    // For blank text first is npos, and substr would throw.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Whether text starts with name as a whole: "Иванов" starts "Иванов/a.lof" and
// "Иванов_a.lof", not "Иванова.lof". A byte of a multibyte character counts as a letter.
bool StartsWithName(std::string_view text, std::string_view name) {
    if (!text.starts_with(name)) return false;
    if (text.size() == name.size()) return true;
    const auto next = static_cast<unsigned char>(text[name.size()]);
    return next < 0x80 && !std::isalnum(next);
}

}  // namespace

Roster Roster::Read(const std::string& fileName) {
    return Parse(ReadTextFile(fileName, "список группы"), fileName);
}

Roster Roster::Parse(std::string_view text, std::string_view fileName) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    Roster roster;
    while (!text.empty()) {
        const auto lineEnd = text.find('\n');
        std::string_view name = Trimmed(text.substr(0, lineEnd));
        // The last line may lack a line break; clearing the text then ends the loop. The name
        // stays valid, as it views the caller's buffer.
        text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
        while (name.ends_with('/')) name.remove_suffix(1);
        if (name.empty() || name.starts_with('#')) continue;
        if (std::ranges::find(roster.names_, name) == roster.names_.end())
            roster.names_.emplace_back(name);
    }
    if (roster.names_.empty())
        throw std::runtime_error(std::string(fileName) + ": в списке группы нет ни одного имени");
    return roster;
}

std::optional<std::string> Roster::OwnerOf(std::string_view submissionName) const {
    // Without a "/" rfind gives npos, and npos + 1 wraps to 0, so the whole name is used.
    const std::string_view fileName = submissionName.substr(submissionName.rfind('/') + 1);
    // With "Li" and "Li Wei" listed, "Li Wei/a.lof" fits both, and 6 bytes beat 2. On equal length
    // the earlier name stays.
    const std::string* owner = nullptr;
    for (const std::string& name : names_)
        if ((StartsWithName(submissionName, name) || StartsWithName(fileName, name)) &&
            (!owner || name.size() > owner->size()))
            owner = &name;
    return owner ? std::optional<std::string>(*owner) : std::nullopt;
}

}  // namespace lof

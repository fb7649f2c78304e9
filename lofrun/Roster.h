#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lof {

// The submissions a teacher expects: a text file in UTF-8, one name a line, each the start of
// a submission's name ("Иванов Иван" for "Иванов Иван/sum.lof") or the name of its file
// ("ivanov.lof", "Иванов" for "Иванов.lof"). Empty lines and lines starting with "#" are
// skipped; blanks around a name and a "/" after it do not count.
class Roster {
public:
    // Throw std::runtime_error with a message for the user when the file cannot be read or
    // names nobody. fileName only names the file in Parse's messages.
    static Roster Read(const std::string& fileName);
    static Roster Parse(std::string_view text, std::string_view fileName);

    // The name a submission belongs to: the longest name that its name, or the last part
    // of it, starts with, followed by its end or by a character that is no letter or digit
    // ("Иванов" is not the start of "Иванова/sum.lof"). Nothing when no name fits.
    std::optional<std::string> OwnerOf(std::string_view submissionName) const;

    const std::vector<std::string>& Names() const { return names_; }

private:
    std::vector<std::string> names_;
};

}  // namespace lof

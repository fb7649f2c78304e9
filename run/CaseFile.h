#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lof {

// One case: an input line and the output line the program must write for it.
struct ProgramCase {
    std::string Section;               // the program file's name; empty: every program
    std::optional<std::string> Input;  // absent: the program file's own input line
    std::string Expected;              // as written, blanks around it removed
    int Line = 0;                      // line of its output line in the case file
};

// A case file written by hand, UTF-8, one item a line:
//
//   # a comment                 (empty lines are skipped too)
//   [sum.lof]                   cases below are for program files of that name only
//   ввод: 1 2 3 0               the input line of the next case ("in:" as well)
//   вывод: 6                    the expected output line; ends the case ("out:" as well)
//
// Cases before the first section are for every program. An output line with no input line
// before it runs the program with the file's own input line.
class CaseFile {
public:
    // Throws std::runtime_error with a message for the user when the file cannot be read or
    // a line cannot be understood.
    static CaseFile Read(const std::string& fileName);
    // fileName only names the file in the messages.
    static CaseFile Parse(std::string_view text, std::string_view fileName);

    // The cases for a program file, by the last part of its path: the common ones first.
    std::vector<ProgramCase> CasesFor(const std::string& programPath) const;
    // What is said of a program file for which the file has no case.
    static constexpr const char* kNoCases = "для этого файла нет тестов";

    const std::vector<ProgramCase>& Cases() const { return cases_; }

private:
    std::vector<ProgramCase> cases_;
};

}  // namespace lof

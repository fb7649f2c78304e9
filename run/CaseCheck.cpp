#include "CaseCheck.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "CaseFile.h"
#include "ProgramRunner.h"

namespace lof {

namespace {

// The numbers of an output line, however many blanks stand between them.
std::vector<std::string_view> Numbers(std::string_view text) {
    std::vector<std::string_view> numbers;
    std::size_t pos = 0;
    while ((pos = text.find_first_not_of(" \t", pos)) != std::string_view::npos) {
        const auto end = text.find_first_of(" \t", pos);
        numbers.push_back(text.substr(pos, end - pos));
        if (end == std::string_view::npos) break;
        pos = end;
    }
    return numbers;
}

std::string WithoutTrailingBlanks(std::string_view text) {
    return std::string(text.substr(0, text.find_last_not_of(' ') + 1));
}

}  // namespace

std::string CaseOutcome::Output() const { return WithoutTrailingBlanks(Run.Output); }

CaseOutcome CheckCase(const StringGrid& program, const std::string& input,
                      std::string_view expected, std::uint64_t maxSteps) {
    ProgramRunner runner(program, input);
    CaseOutcome outcome{runner.Run(maxSteps)};
    outcome.Passed =
        outcome.Run.End == RunEnd::Halt && Numbers(outcome.Run.Output) == Numbers(expected);
    return outcome;
}

std::string CaseFileBeside(const std::string& programFile) {
    return std::filesystem::path(programFile).replace_extension(".cases").string();
}

int AppendCase(const std::string& caseFileName, const std::string& programName,
               std::string_view input, std::string_view output) {
    std::string text;
    if (std::ifstream file{caseFileName, std::ios::binary}) {
        std::ostringstream read;
        read << file.rdbuf();
        text = std::move(read).str();
    }
    std::string addition = text.empty() || text.ends_with('\n') ? "" : "\n";
    // The section a case added at the end falls into, found by the case reader itself; a file
    // it cannot read is left as it is.
    const std::string section =
        CaseFile::Parse(text + addition + "вывод:\n", caseFileName).Cases().back().Section;
    if (!section.empty() && section != programName) addition += "\n[" + programName + "]\n";
    addition += "ввод: " + std::string(input) + "\nвывод: " + WithoutTrailingBlanks(output) + '\n';
    std::ofstream file(caseFileName, std::ios::binary | std::ios::app);
    if (!(file << addition) || !file.flush())
        throw std::runtime_error(caseFileName + ": не удалось записать файл случаев");
    // The new case is the last of the program's: its section comes after the common cases.
    return static_cast<int>(
        CaseFile::Parse(text + addition, caseFileName).CasesFor(programName).size());
}

}  // namespace lof

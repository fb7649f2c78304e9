#include "CaseFile.h"

#include <array>
#include <filesystem>
#include <stdexcept>

#include "CodePage1251.h"
#include "FileIo.h"

namespace lof {

namespace {

constexpr std::array<std::string_view, 3> kInputKeys{"ввод:", "Ввод:", "in:"};
constexpr std::array<std::string_view, 3> kOutputKeys{"вывод:", "Вывод:", "out:"};

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The text after one of the keys, or nothing when the line starts with none of them.
std::optional<std::string_view> AfterKey(std::string_view line,
                                         const std::array<std::string_view, 3>& keys) {
    for (const std::string_view key : keys)
        if (line.starts_with(key)) return Trimmed(line.substr(key.size()));
    return std::nullopt;
}

[[noreturn]] void Fail(std::string_view fileName, int line, std::string_view message) {
    std::string text(fileName);
    if (line > 0) text += ':' + std::to_string(line);
    text += ": ";
    text += message;
    throw std::runtime_error(text);
}

}  // namespace

CaseFile CaseFile::Read(const std::string& fileName) {
    // The program files' reader: a folder, a FIFO, a device or a file too large is refused at
    // once, with a message that names what it is.
    return Parse(ReadTextFile(fileName, "файл тестов"), fileName);
}

CaseFile CaseFile::Parse(std::string_view text, std::string_view fileName) {
    // Editors often begin a UTF-8 file with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    CaseFile caseFile;
    std::string section;
    std::optional<std::string> input;
    int inputLine = 0;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto lineEnd = text.find('\n');
        std::string_view raw = text.substr(0, lineEnd);
        text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
        ++lineNumber;
        if (raw.ends_with('\r')) raw.remove_suffix(1);
        // A file saved in code page 1251 would fail on its first Russian key, with a message
        // that does not say why.
        if (!IsUtf8(raw)) Fail(fileName, lineNumber, "Файл тестов должен быть в UTF-8");
        const std::string_view line = Trimmed(raw);
        if (line.empty() || line.starts_with('#')) continue;

        if (line.starts_with('[') && line.ends_with(']')) {
            if (input) Fail(fileName, inputLine, "у строки «ввод:» нет строки «вывод:»");
            section = Trimmed(line.substr(1, line.size() - 2));
            if (section.empty()) Fail(fileName, lineNumber, "в скобках нет имени файла");
        } else if (const auto inputText = AfterKey(line, kInputKeys)) {
            if (input) Fail(fileName, inputLine, "у строки «ввод:» нет строки «вывод:»");
            input = std::string(*inputText);
            inputLine = lineNumber;
        } else if (const auto outputText = AfterKey(line, kOutputKeys)) {
            caseFile.cases_.push_back(
                {section, std::move(input), std::string(*outputText), lineNumber});
            input.reset();
        } else {
            Fail(fileName, lineNumber,
                 "ожидалась строка «ввод:», «вывод:», «[файл.lof]» или «# комментарий»");
        }
    }
    if (input) Fail(fileName, inputLine, "у строки «ввод:» нет строки «вывод:»");
    if (caseFile.cases_.empty()) Fail(fileName, 0, "в файле нет ни одного теста");
    return caseFile;
}

std::vector<ProgramCase> CaseFile::CasesFor(const std::string& programPath) const {
    const std::string name = std::filesystem::path(programPath).filename().string();
    std::vector<ProgramCase> cases;
    for (const ProgramCase& programCase : cases_)
        if (programCase.Section.empty()) cases.push_back(programCase);
    for (const ProgramCase& programCase : cases_)
        if (!programCase.Section.empty() && programCase.Section == name)
            cases.push_back(programCase);
    return cases;
}

}  // namespace lof

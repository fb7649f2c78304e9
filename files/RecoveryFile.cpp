#include "RecoveryFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "FileIo.h"

namespace lof {

namespace {

constexpr std::string_view kFirstLine = "ЛОФ Машина: несохранённая программа\n";
constexpr std::string_view kPrefix = "unsaved-";
constexpr std::string_view kExtension = ".lof";

// When the process began, in clock ticks since the system started: with the process number it
// names a process for good, as numbers are used again.
std::optional<unsigned long long> ProcessStartTime(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command's name in parentheses may hold blanks: the fields count from its end.
    const std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos) return std::nullopt;
    std::istringstream fields(text.substr(nameEnd + 1));
    std::string field;
    // Field 22 of the line; the first after the name is field 3.
    for (int number = 3; number <= 22; ++number)
        if (!(fields >> field)) return std::nullopt;
    return std::strtoull(field.c_str(), nullptr, 10);
}

std::string OwnName() {
    const long pid = ::getpid();
    return std::string(kPrefix) + std::to_string(pid) + '-' +
           std::to_string(ProcessStartTime(pid).value_or(0)) + std::string(kExtension);
}

// Whether the file name is a recovery file of a process that is running now.
bool WriterRuns(const std::string& name) {
    long pid = 0;
    unsigned long long started = 0;
    const std::string pattern = std::string(kPrefix) + "%ld-%llu.lof";
    if (std::sscanf(name.c_str(), pattern.c_str(), &pid, &started) != 2) return false;
    return ProcessStartTime(pid) == started;
}

// A file name on a line of its own: bytes that would end the line, and "%", as %XX.
std::string Escaped(std::string_view name) {
    std::string escaped;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || c == '%') {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", byte);
            escaped += code;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string Unescaped(std::string_view escaped) {
    std::string name;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        unsigned byte = 0;
        if (escaped[i] == '%' && i + 2 < escaped.size() &&
            std::sscanf(std::string(escaped.substr(i + 1, 2)).c_str(), "%2X", &byte) == 1) {
            name += static_cast<char>(byte);
            i += 2;
        } else {
            name += escaped[i];
        }
    }
    return name;
}

struct Parts {
    std::string programFile;
    std::string_view program;
};

// The program's file and the program's bytes of a recovery file; nothing for another file.
std::optional<Parts> Split(std::string_view bytes) {
    if (!bytes.starts_with(kFirstLine)) return std::nullopt;
    bytes.remove_prefix(kFirstLine.size());
    const std::size_t lineEnd = bytes.find('\n');
    if (lineEnd == std::string_view::npos) return std::nullopt;
    return Parts{Unescaped(bytes.substr(0, lineEnd)), bytes.substr(lineEnd + 1)};
}

}  // namespace

std::string RecoveryFile::StateFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    std::filesystem::path base;
    if (state && std::filesystem::path(state).is_absolute()) {
        base = state;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home ? home : "/tmp") / ".local" / "state";
    }
    return (base / "lof-machine").string();
}

RecoveryFile::RecoveryFile(std::string folder)
    : folder_(std::move(folder)), path_((std::filesystem::path(folder_) / OwnName()).string()) {}

void RecoveryFile::Write(const ProblemAndInput& texts, const StringGrid& comands,
                         const std::string& programFile) const {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    // Only its user reads what the window holds.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
    std::string bytes(kFirstLine);
    bytes += Escaped(programFile);
    bytes += '\n';
    bytes +=
        ProgramBytes(texts.ProblemParagraphs(), texts.InputLine(), comands, FileEncoding::Utf8);
    ReplaceFile(path_, bytes);
}

void RecoveryFile::Remove() const {
    std::error_code error;
    std::filesystem::remove(path_, error);
}

std::vector<RecoveryFile::Leftover> RecoveryFile::Leftovers(const std::string& folder) {
    std::vector<Leftover> leftovers;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kPrefix) || !name.ends_with(kExtension) || WriterRuns(name)) continue;
        struct stat status {};
        if (::stat(entry.path().c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        try {
            const std::string bytes = ReadWholeFile(entry.path().string());
            if (const std::optional<Parts> parts = Split(bytes)) {
                leftovers.push_back({entry.path().string(), parts->programFile, status.st_mtime});
            }
        } catch (const FileError&) {
            // One that cannot be read is not offered.
        }
    }
    std::sort(leftovers.begin(), leftovers.end(),
              [](const Leftover& a, const Leftover& b) { return a.Time > b.Time; });
    return leftovers;
}

void RecoveryFile::Read(const Leftover& leftover, ProblemAndInput& texts, StringGrid& comands) {
    const std::string bytes = ReadWholeFile(leftover.Path);
    const std::optional<Parts> parts = Split(bytes);
    if (!parts) throw FileError(FileError::kInvalidNumericInput);
    LoadProgramBytes(texts, comands, parts->program, leftover.Path);
}

}  // namespace lof

/*
 * Expands paths into one flat list, walking folders depth first; the recursive calls append to the
 * same vector. A folder that fails does not stop the search but becomes an entry with its error
 * among the program files.
 */
#include "Submissions.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "Machine.h"
#include "ProgramFile.h"

namespace lof {

namespace {

namespace fs = std::filesystem;

bool IsProgramFile(const fs::path& path) {
    std::string extension = path.extension().string();
    // Taking unsigned char matters: tolower is undefined for negative values, which bytes above
    // 127 may have as plain char.
    std::ranges::transform(extension, extension.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".lof";
}

// Adds the program files under folder (named below prefix), or the folder with its error.
void AddFolder(const fs::path& folder, const fs::path& prefix, std::vector<Submission>& found) {
    std::error_code error;
    // Directory iteration has no specified order, so the entries are collected and sorted before
    // any is reported.
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
        entries.push_back(*entry);
    // A failure partway drops the entries already collected: the folder gives its error alone.
    if (error) {
        const std::string path = folder.string();
        found.push_back(
            {path, prefix.empty() ? path : prefix.generic_string(),
             ErrorReportText(FileError::FromErrno(error.value(), path, FileAction::Open).what())});
        return;
    }
    std::ranges::sort(entries, {},
                      [](const fs::directory_entry& e) { return e.path().filename(); });
    for (const fs::directory_entry& entry : entries) {
        const fs::path name = prefix / entry.path().filename();
        // is_directory looks through symbolic links, so the second test is what keeps a link to a
        // parent folder from making the recursion endless.
        if (entry.is_directory(error) && !entry.is_symlink(error))
            AddFolder(entry.path(), name, found);
        else if (IsProgramFile(entry.path()))
            found.push_back({entry.path().string(), name.generic_string(), {}});
    }
}

}  // namespace

std::vector<Submission> FindSubmissions(const std::vector<std::string>& paths) {
    std::vector<Submission> found;
    for (const std::string& path : paths) {
        std::error_code error;
        // A path that does not exist is no directory either and is passed on as a file, with no
        // error set here.
        if (!fs::is_directory(path, error)) {
            found.push_back({path, path, {}});
            continue;
        }
        const std::size_t before = found.size();
        AddFolder(path, {}, found);
        // An unreadable folder has already added its error entry, so the count has grown and no
        // second message follows.
        if (found.size() == before) found.push_back({path, path, "В папке нет файлов .lof."});
    }
    return found;
}

}  // namespace lof

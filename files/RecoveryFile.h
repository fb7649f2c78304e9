#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "ProgramFile.h"
#include "StringGrid.h"

namespace lof {

// Unsaved work kept on the disk, so that a window killed, or ended with the desktop session,
// loses at most its last seconds. Each running window has its own file in the user's state
// folder, named after its process; the file holds the program in the program file's layout,
// in UTF-8 under a byte-order mark (so that any character the window holds comes back), after
// a line that names the program's file.
class RecoveryFile {
public:
    // $XDG_STATE_HOME/lof-machine, by default ~/.local/state/lof-machine.
    static std::string StateFolder();

    // This process's file in folder; nothing is written yet.
    explicit RecoveryFile(std::string folder);

    const std::string& Path() const { return path_; }

    // Writes the program and the name of its file (empty for a program of no file) at once:
    // the file is replaced whole or not at all. Makes the folder when it is missing.
    void Write(const ProblemAndInput& texts, const StringGrid& comands,
               const std::string& programFile) const;
    // Removes this process's file, if there is one.
    void Remove() const;

    // A file that a window no longer running left behind.
    struct Leftover {
        std::string Path;
        std::string ProgramFile;  // empty for a program of no file
        std::time_t Time = 0;     // when it was written
    };
    // The leftovers in folder, the newest first.
    static std::vector<Leftover> Leftovers(const std::string& folder);

    // Reads a leftover's program into texts and comands (as Open reads a file).
    static void Read(const Leftover& leftover, ProblemAndInput& texts, StringGrid& comands);

private:
    std::string folder_;
    std::string path_;
};

}  // namespace lof

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "FakeFilesWindow.h"
#include "Machine.h"
#include "ProgramFile.h"
#include "TempFolder.h"

// A save that fails or is killed half way loses nothing: the old file stays whole and no file of
// the save's own is left behind.

namespace lof {
namespace {

using filetest::FakeFilesWindow;
using filetest::FirstLine;
using filetest::ReadBytes;
using filetest::TempFolder;
using filetest::WriteBytes;

// The user "nobody", for a folder the saving user may not write into.
constexpr uid_t kNobody = 65534;

// Runs body in a child process and returns its exit status; -1 when a signal ended it.
int InChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A program of about 15 KB, in rows of its own.
struct LongProgram {
    LongProgram() {
        window.problem = {"Длинная программа"};
        for (int row = 1; row <= 500; ++row) {
            comands.SetCell(kCommandCol, row, "A ");
            comands.SetCell(kOperandCol, row, "=" + std::to_string(row));
            comands.SetCell(kCommentCol, row, "прибавить число строки");
        }
        comands.SetRowCount(502);
    }
    // Saves into fileName; returns the error's message, or "" when the save succeeded.
    std::string SaveTo(std::string fileName) const {
        try {
            SaveProgram(window, comands, fileName);
            return "";
        } catch (const FileError& error) {
            return error.what();
        }
    }
    FakeFilesWindow window;
    StringGrid comands{kProgramColumns, kStartRows};
};

// A file system of 64 KiB of its own, which the test fills up; mounting needs root.
class SmallDisk {
public:
    SmallDisk() {
        if (mount("tmpfs", folder_.Path().c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0)
            error_ = std::strerror(errno);
    }
    ~SmallDisk() {
        if (error_.empty()) umount2(folder_.Path().c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Empty when the disk is mounted.
    const std::string& Error() const { return error_; }
    std::string operator/(std::string_view name) const { return folder_ / name; }
    std::set<std::string> Names() const { return folder_.Names(); }

    // Writes a file until the disk has no room left.
    void Fill() const {
        const int fd = open((folder_ / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
        const std::string block(4096, 'x');
        while (write(fd, block.data(), block.size()) > 0) {
        }
        // What is left is less than a block: take it byte by byte.
        while (write(fd, "x", 1) > 0) {
        }
        close(fd);
    }

private:
    TempFolder folder_;
    std::string error_;
};

constexpr std::string_view kOldFile = "1\r\nСтарая\r\n1 2\r\nR   \r\nW   \r\n";

// The three ways a save writes: a file of its own is replaced by a new one, a file with a
// second link or in a folder the user may not write into is written in place. On a full disk
// each fails and leaves the old file as it was.
TEST(FileSafetyTest, SaveOnAFullDiskLeavesTheOldFileWhole) {
    enum class Kind { OwnFile, SecondLink, FolderNotWritable };
    for (const Kind kind : {Kind::OwnFile, Kind::SecondLink, Kind::FolderNotWritable}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const SmallDisk disk;
        if (!disk.Error().empty())
            GTEST_SKIP() << "a 64 KiB tmpfs cannot be mounted here (" << disk.Error()
                         << "); the test needs root";
        const std::string target = disk / "hl.lof";
        WriteBytes(target, kOldFile);
        if (kind == Kind::SecondLink) std::filesystem::create_hard_link(target, disk / "hl2.lof");
        // The folder is root's and not writable for others: "nobody" may write the file only.
        if (kind == Kind::FolderNotWritable) {
            ASSERT_EQ(chmod(target.c_str(), 0666), 0);
        }
        disk.Fill();
        const std::set<std::string> names = disk.Names();

        const LongProgram program;
        std::string message;
        if (kind == Kind::FolderNotWritable) {
            const int status = InChild([&] {
                if (setgid(kNobody) != 0 || setuid(kNobody) != 0) return 2;
                return program.SaveTo(target) ==
                               "I/O error 28\nНе удалось сохранить «" + target + "»: диск заполнен"
                           ? 0
                           : 1;
            });
            EXPECT_EQ(status, 0) << "the save did not fail with a full disk";
        } else {
            message = program.SaveTo(target);
            EXPECT_EQ(message,
                      "I/O error 28\nНе удалось сохранить «" + target + "»: диск заполнен");
        }
        EXPECT_EQ(ReadBytes(target), kOldFile);
        if (kind == Kind::SecondLink) {
            EXPECT_EQ(ReadBytes(disk / "hl2.lof"), kOldFile);
        }
        EXPECT_EQ(disk.Names(), names);
    }
}

// Where the room was there but a write fails all the same (here at the file size limit), the
// old bytes are put back.
TEST(FileSafetyTest, InPlaceWriteThatFailsHalfWayPutsTheOldBytesBack) {
    const TempFolder folder;
    const std::string target = folder / "hl.lof";
    WriteBytes(target, kOldFile);
    std::filesystem::create_hard_link(target, folder / "hl2.lof");
    const LongProgram program;
    const int status = InChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8192, 8192};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
        return FirstLine(program.SaveTo(target)) == "I/O error 27" ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "the save did not fail at the size limit";
    EXPECT_EQ(ReadBytes(target), kOldFile);
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"hl.lof", "hl2.lof"}));
}

// A save killed while it writes (here by the signal of the file size limit) leaves the old
// file and no other; what a killed save leaves on a file system that names every file is
// removed by the next save into the folder, unless a save under way still holds it.
TEST(FileSafetyTest, KilledSaveLeavesNothingOfItsOwn) {
    const TempFolder folder;
    const std::string target = folder / "prog.lof";
    WriteBytes(target, kOldFile);
    const LongProgram program;
    const int status = InChild([&] {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        const rlimit limit{8192, 8192};
        setrlimit(RLIMIT_FSIZE, &limit);
        program.SaveTo(target);
        return 0;
    });
    EXPECT_EQ(status, -1) << "the save was not killed";
    EXPECT_EQ(ReadBytes(target), kOldFile);
    const int unnamed = open(folder.Path().c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (unnamed >= 0) {
        close(unnamed);
        EXPECT_EQ(folder.Names(), std::set<std::string>{"prog.lof"});
    }

    const std::string deadSave = folder / ".lof-save-0123456789abcdef";
    const std::string liveSave = folder / ".lof-save-fedcba9876543210";
    const std::string lookalike = folder / ".lof-save-notours";
    for (const std::string& name : {deadSave, liveSave, lookalike}) WriteBytes(name, "half");
    const int held = open(liveSave.c_str(), O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    EXPECT_EQ(program.SaveTo(target), "");
    close(held);
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"prog.lof", ".lof-save-fedcba9876543210",
                                                     ".lof-save-notours"}));
}

}  // namespace
}  // namespace lof

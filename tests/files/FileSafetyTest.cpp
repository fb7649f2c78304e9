#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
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

// Gives this process mount points of its own; where it may not mount (not root), also a user
// of its own, who is root in there. Returns whether it may mount now.
bool OwnMountPoints() {
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWNS) != 0) {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        WriteBytes("/proc/self/setgroups", "deny");
        WriteBytes("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
        WriteBytes("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    }
    // Nothing mounted here is seen outside.
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Leaves the process no privilege: the file permissions hold for it as for any user.
bool DropPrivileges() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3]{};
    return syscall(SYS_capset, &header, none) == 0;
}

// Writes a file until the disk has no room left.
void Fill(const std::string& name) {
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT, 0644);
    const std::string block(4096, 'x');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    // What is left is less than a block: take it byte by byte.
    while (write(fd, "x", 1) > 0) {
    }
    close(fd);
}

constexpr std::string_view kOldFile = "1\r\nСтарая\r\n1 2\r\nR   \r\nW   \r\n";

// The three ways a save writes: a file of its own is replaced by a new one, a file with a
// second link or in a folder the user may not write into is written in place.
enum class SaveKind { OwnFile, SecondLink, FolderNotWritable };

constexpr int kNoDisk = 77;  // the child could not mount a disk of its own

// In a child process: a file system of 64 KiB over folder, filled up, and a save into it.
// Returns 0 when the save failed with a full disk and left the old file as it was; otherwise
// says on standard error what went wrong.
int SaveOnAFullDisk(const TempFolder& disk, SaveKind kind) {
    if (!OwnMountPoints() ||
        mount("tmpfs", disk.Path().c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0)
        return kNoDisk;
    const std::string target = disk / "hl.lof";
    WriteBytes(target, kOldFile);
    if (kind == SaveKind::SecondLink) std::filesystem::create_hard_link(target, disk / "hl2.lof");
    Fill(disk / "filler");
    if (kind == SaveKind::FolderNotWritable &&
        (chmod(disk.Path().c_str(), 0555) != 0 || !DropPrivileges())) {
        std::fprintf(stderr, "the folder cannot be made read-only\n");
        return 1;
    }
    const std::set<std::string> names = disk.Names();

    int failures = 0;
    const auto check = [&](bool good, const std::string& what) {
        if (!good) std::fprintf(stderr, "%s\n", what.c_str());
        failures += good ? 0 : 1;
    };
    const std::string message = LongProgram().SaveTo(target);
    check(message == "I/O error 28\nНе удалось сохранить «" + target + "»: диск заполнен",
          "the message: " + message);
    check(ReadBytes(target) == kOldFile, "the old file was changed");
    if (kind == SaveKind::SecondLink)
        check(ReadBytes(disk / "hl2.lof") == kOldFile, "the second link was changed");
    check(disk.Names() == names, "the folder's files were changed");
    return failures == 0 ? 0 : 1;
}

// On a full disk each way of saving fails and leaves the old file as it was.
TEST(FileSafetyTest, SaveOnAFullDiskLeavesTheOldFileWhole) {
    for (const SaveKind kind :
         {SaveKind::OwnFile, SaveKind::SecondLink, SaveKind::FolderNotWritable}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const TempFolder disk;
        const int status = InChild([&] { return SaveOnAFullDisk(disk, kind); });
        if (status == kNoDisk)
            GTEST_SKIP() << "this system lets no process mount a 64 KiB tmpfs of its own";
        EXPECT_EQ(status, 0);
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

#include "FileIo.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <stdexcept>

#include "FileError.h"
#include "Machine.h"
#include "OpenFile.h"

namespace lof {

namespace {

// Links followed before giving up, as the system itself does.
constexpr int kMaxLinks = 40;

// What a file that is not a regular one is, in the words of the messages.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "папка";
    if (S_ISFIFO(mode)) return "канал";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "устройство";
    if (S_ISSOCK(mode)) return "сокет";
    return "не обычный файл";
}

// action: "Открыть можно только обычный файл" or "Сохранить можно только в обычный файл".
[[noreturn]] void RefuseNonRegular(std::string_view action, const std::string& fileName,
                                   mode_t mode) {
    throw FileError(FileError::kNotRegularFile,
                    std::string(action) + ", а «" + fileName + "» — " + KindOf(mode));
}

constexpr std::string_view kOpenOnly = "Открыть можно только обычный файл";
constexpr std::string_view kSaveOnly = "Сохранить можно только в обычный файл";

[[noreturn]] void RefuseTooLarge(const std::string& fileName) {
    throw FileError(FileError::kFileTooLarge,
                    "Файл «" + fileName + "» слишком велик: больше 64 МиБ");
}

constexpr std::string_view kTemporaryPrefix = ".lof-save-";
constexpr std::size_t kTemporarySuffixLength = 16;

std::string TemporaryNameIn(const std::filesystem::path& folder) {
    static std::mt19937_64 random{std::random_device{}()};
    char suffix[kTemporarySuffixLength + 1];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
    return (folder / (std::string(kTemporaryPrefix) + suffix)).string();
}

bool IsTemporaryName(std::string_view name) {
    if (!name.starts_with(kTemporaryPrefix)) return false;
    name.remove_prefix(kTemporaryPrefix.size());
    return name.size() == kTemporarySuffixLength &&
           name.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Removes the temporary files that saves into the folder left behind when they were killed
// half way. A save holds a lock on its temporary file until it has been renamed, so a file
// that can be locked is one whose save has ended.
void RemoveLeftovers(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!IsTemporaryName(name)) continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        OpenFile file(fd);
        struct stat status {};
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(entry.path().c_str());
        }
    }
}

// The new file, written before it takes the target's name. Where the file system can, it
// has no name until then, so that a save killed half way leaves nothing behind.
struct TemporaryFile {
    OpenFile file;
    bool named;
};

TemporaryFile CreateTemporaryBeside(const std::string& target) {
    const std::filesystem::path folder = FolderOf(target);
    int fd = -1;
#ifndef __EMSCRIPTEN__  // the browser edition's file systems make no file without a name
    // The mode 0666 lets the umask decide, as for any new file.
    fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0) {
        ::flock(fd, LOCK_EX);
        return {OpenFile(fd), false};
    }
    // EISDIR, EOPNOTSUPP: the file system makes no files without a name.
    if (errno != EISDIR && errno != EOPNOTSUPP)
        throw FileError::FromErrno(errno, target, FileAction::Save);
#endif
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        const std::string name = TemporaryNameIn(folder);
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX);
            return {OpenFile(fd, name), true};
        }
        error = errno;
    }
    throw FileError::FromErrno(error, target, FileAction::Save);
}

// Gives a file made without a name one beside the target, from which it is renamed.
void NameTemporary(OpenFile& file, const std::string& target) {
    const std::string procName = "/proc/self/fd/" + std::to_string(file.Fd());
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        const std::string name = TemporaryNameIn(FolderOf(target));
        if (::linkat(AT_FDCWD, procName.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            ::linkat(file.Fd(), "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
            file.SetTemporaryName(name);
            return;
        }
        error = errno;
    }
    throw FileError::FromErrno(error, target, FileAction::Save);
}

void WriteAll(int fd, std::string_view bytes, const std::string& target) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            throw FileError::FromErrno(errno, target, FileAction::Save);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Follows symbolic links to the name they end at, which need not exist: saving through a
// dangling link creates the file it names.
std::string ResolveLinks(const std::string& fileName) {
    std::filesystem::path path = fileName;
    for (int links = 0; links < kMaxLinks; ++links) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path.string();
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) throw FileError::FromErrno(error.value(), fileName, FileAction::Save);
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    throw FileError::FromErrno(ELOOP, fileName, FileAction::Save);
}

// Gives the new file the old one's owner and group, or the group alone where the process
// may not give away the file; a process that may do neither leaves them its own.
void KeepOwner(int fd, const struct stat& existing) {
    if (::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
        [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
    }
}

// Writes bytes at the start of the file, as WriteAll does.
void WriteAllAt(int fd, std::string_view bytes, const std::string& target) {
    for (off_t offset = 0; !bytes.empty();) {
        const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (written < 0) {
            if (errno == EINTR) continue;
            throw FileError::FromErrno(errno, target, FileAction::Save);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
}

// The file's bytes, or nothing when it is too large to keep in memory or cannot be read.
std::optional<std::string> ReadForRestore(int fd, const struct stat& status) {
    if (static_cast<std::size_t>(status.st_size) > kMaxFileBytes) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count =
            ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return std::nullopt;
        done += static_cast<std::size_t>(count);
    }
    return bytes;
}

// Overwrites the file itself, so that its inode, its links and its owner stay. The room the
// new bytes need is taken before a byte is overwritten, so that a full disk fails the save
// with the old file whole; should a write fail all the same, the old bytes are put back.
void WriteInPlace(const std::string& target, const std::string& fileName, std::string_view bytes) {
    int fd = ::open(target.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw FileError::FromErrno(errno, fileName, FileAction::Save);
    OpenFile file(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0) throw FileError::FromErrno(errno, fileName, FileAction::Save);
    if (!S_ISREG(status.st_mode)) RefuseNonRegular(kSaveOnly, fileName, status.st_mode);
    const std::optional<std::string> old = ReadForRestore(fd, status);
#ifndef __EMSCRIPTEN__  // the browser edition's files live in memory, with no disk to fill
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS) {
        throw FileError::FromErrno(errno, fileName, FileAction::Save);
    }
#endif
    try {
        // Written over the old bytes first and cut to length after: a shorter file never
        // stands empty on the disk.
        WriteAllAt(fd, bytes, fileName);
        if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
            throw FileError::FromErrno(errno, fileName, FileAction::Save);
        if (::fsync(fd) != 0) throw FileError::FromErrno(errno, fileName, FileAction::Save);
    } catch (const FileError&) {
        if (old) {
            try {
                WriteAllAt(fd, *old, fileName);
                [[maybe_unused]] const int cut = ::ftruncate(fd, static_cast<off_t>(old->size()));
                ::fsync(fd);
            } catch (const FileError&) {
                // The first failure is the one to report.
            }
        }
        throw;
    }
    if (const int error = file.Close())
        throw FileError::FromErrno(error, fileName, FileAction::Save);
}

bool FolderWritable(const std::string& target) {
    return ::access(FolderOf(target).c_str(), W_OK) == 0;
}

}  // namespace

std::string ReadWholeFile(const std::string& fileName) {
    // Looked at before opening: a socket cannot be opened at all, and its error would not
    // say why.
    struct stat status {};
    if (::stat(fileName.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        RefuseNonRegular(kOpenOnly, fileName, status.st_mode);
    // Non-blocking, so that a FIFO put in place meanwhile cannot wait for a writer.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw FileError::FromErrno(errno, fileName, FileAction::Open);
    OpenFile file(fd);
    if (::fstat(fd, &status) != 0) throw FileError::FromErrno(errno, fileName, FileAction::Open);
    if (!S_ISREG(status.st_mode)) RefuseNonRegular(kOpenOnly, fileName, status.st_mode);
    if (static_cast<std::size_t>(status.st_size) > kMaxFileBytes) RefuseTooLarge(fileName);

    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            throw FileError::FromErrno(errno, fileName, FileAction::Open);
        }
        if (count == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(count));
        // A file still being written may have grown since it was measured.
        if (bytes.size() > kMaxFileBytes) RefuseTooLarge(fileName);
    }
    if (const int error = file.Close())
        throw FileError::FromErrno(error, fileName, FileAction::Open);
    return bytes;
}

std::string ReadTextFile(const std::string& fileName, std::string_view what) {
    try {
        return ReadWholeFile(fileName);
    } catch (const std::exception& error) {
        throw std::runtime_error(fileName + ": не удалось прочитать " + std::string(what) + ": " +
                                 ErrorReportText(error.what()));
    }
}

void ReplaceFile(const std::string& fileName, std::string_view bytes) {
    const std::string target = ResolveLinks(fileName);
    const auto fail = [&fileName](int error) {
        throw FileError::FromErrno(error, fileName, FileAction::Save);
    };

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists) {
        if (!S_ISREG(existing.st_mode)) RefuseNonRegular(kSaveOnly, fileName, existing.st_mode);
        if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) fail(EACCES);
        if (::access(target.c_str(), W_OK) != 0) fail(errno);
        if (existing.st_nlink > 1 || !FolderWritable(target)) {
            WriteInPlace(target, fileName, bytes);
            return;
        }
    }

    RemoveLeftovers(FolderOf(target));
    TemporaryFile temporary = CreateTemporaryBeside(target);
    OpenFile& file = temporary.file;
    if (exists) {
        // Owner first: a change of owner clears the set-id bits that the mode then restores.
        KeepOwner(file.Fd(), existing);
        if (::fchmod(file.Fd(), existing.st_mode & 07777) != 0) fail(errno);
    }
    WriteAll(file.Fd(), bytes, fileName);
    if (::fsync(file.Fd()) != 0) fail(errno);
    if (!temporary.named) NameTemporary(file, target);
    if (::rename(file.TemporaryName().c_str(), target.c_str()) != 0) fail(errno);
    file.KeepTemporary();
    // Closed after the rename: the lock on the file ends only when it has its name.
    if (const int error = file.Close()) fail(error);
}

}  // namespace lof

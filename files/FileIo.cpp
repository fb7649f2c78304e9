#include "FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>

#include "Machine.h"
#include "OpenFile.h"
#include "ProgramFile.h"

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

// Creates a new file with a name of its own in the target's folder. The mode 0666 lets
// the umask decide, as for any new file.
OpenFile CreateTemporaryBeside(const std::string& target) {
    static std::mt19937_64 random{std::random_device{}()};
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        char suffix[20];
        std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
        const std::string name = (folder / (std::string(".lof-save-") + suffix)).string();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return OpenFile(fd, name);
        error = errno;
    }
    throw FileError::FromErrno(error, target);
}

void WriteAll(int fd, std::string_view bytes, const std::string& target) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            throw FileError::FromErrno(errno, target);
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
        if (error) throw FileError::FromErrno(error.value(), fileName);
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    throw FileError::FromErrno(ELOOP, fileName);
}

// Gives the new file the old one's owner and group, or the group alone where the process
// may not give away the file; a process that may do neither leaves them its own.
void KeepOwner(int fd, const struct stat& existing) {
    if (::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
        [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
    }
}

// Overwrites the file itself, so that its inode, its links and its owner stay. The bytes are
// encoded already, so only an I/O error can stop this half way.
void WriteInPlace(const std::string& target, const std::string& fileName, std::string_view bytes) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw FileError::FromErrno(errno, fileName);
    OpenFile file(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0) throw FileError::FromErrno(errno, fileName);
    if (!S_ISREG(status.st_mode)) RefuseNonRegular(kSaveOnly, fileName, status.st_mode);
    // Written over the old bytes first and cut to length after: a shorter file never stands
    // empty on the disk.
    WriteAll(fd, bytes, fileName);
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        throw FileError::FromErrno(errno, fileName);
    if (::fsync(fd) != 0) throw FileError::FromErrno(errno, fileName);
    if (const int error = file.Close()) throw FileError::FromErrno(error, fileName);
}

bool FolderWritable(const std::string& target) {
    std::filesystem::path folder = std::filesystem::path(target).parent_path();
    if (folder.empty()) folder = ".";
    return ::access(folder.c_str(), W_OK) == 0;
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
    if (fd < 0) throw FileError::FromErrno(errno, fileName);
    OpenFile file(fd);
    if (::fstat(fd, &status) != 0) throw FileError::FromErrno(errno, fileName);
    if (!S_ISREG(status.st_mode)) RefuseNonRegular(kOpenOnly, fileName, status.st_mode);
    if (static_cast<std::size_t>(status.st_size) > kMaxFileBytes) RefuseTooLarge(fileName);

    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            throw FileError::FromErrno(errno, fileName);
        }
        if (count == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(count));
        // A file still being written may have grown since it was measured.
        if (bytes.size() > kMaxFileBytes) RefuseTooLarge(fileName);
    }
    if (const int error = file.Close()) throw FileError::FromErrno(error, fileName);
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

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists) {
        if (!S_ISREG(existing.st_mode)) RefuseNonRegular(kSaveOnly, fileName, existing.st_mode);
        if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            throw FileError(FileError::kAccessDenied);
        }
        if (::access(target.c_str(), W_OK) != 0) throw FileError::FromErrno(errno, fileName);
        if (existing.st_nlink > 1 || !FolderWritable(target)) {
            WriteInPlace(target, fileName, bytes);
            return;
        }
    }

    OpenFile temporary = CreateTemporaryBeside(target);
    if (exists) {
        // Owner first: a change of owner clears the set-id bits that the mode then restores.
        KeepOwner(temporary.Fd(), existing);
        if (::fchmod(temporary.Fd(), existing.st_mode & 07777) != 0)
            throw FileError::FromErrno(errno, fileName);
    }
    WriteAll(temporary.Fd(), bytes, fileName);
    if (::fsync(temporary.Fd()) != 0) throw FileError::FromErrno(errno, fileName);
    if (const int error = temporary.Close()) throw FileError::FromErrno(error, fileName);
    if (::rename(temporary.TemporaryName().c_str(), target.c_str()) != 0) {
        throw FileError::FromErrno(errno, fileName);
    }
    temporary.KeepTemporary();
}

}  // namespace lof

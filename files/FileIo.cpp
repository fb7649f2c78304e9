#include "FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "OpenFile.h"
#include "ProgramFile.h"

namespace lof {

namespace {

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

// A symbolic link is written through, so the file it names is replaced, not the link.
std::string ResolveLink(const std::string& fileName) {
    struct stat status {};
    if (::lstat(fileName.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return fileName;
    char* real = ::realpath(fileName.c_str(), nullptr);
    if (!real) return fileName;
    std::string resolved = real;
    std::free(real);
    return resolved;
}

}  // namespace

std::string ReadWholeFile(const std::string& fileName) {
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FileError::FromErrno(errno, fileName);
    OpenFile file(fd);

    std::string bytes;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        bytes.reserve(static_cast<std::size_t>(status.st_size));
    }
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            throw FileError::FromErrno(errno, fileName);
        }
        if (count == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    if (const int error = file.Close()) throw FileError::FromErrno(error, fileName);
    return bytes;
}

void ReplaceFile(const std::string& fileName, std::string_view bytes) {
    const std::string target = ResolveLink(fileName);

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISREG(existing.st_mode)) {
        if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            throw FileError(FileError::kAccessDenied);
        }
        if (::access(target.c_str(), W_OK) != 0) throw FileError::FromErrno(errno, fileName);
    }

    OpenFile temporary = CreateTemporaryBeside(target);
    if (exists && S_ISREG(existing.st_mode) &&
        ::fchmod(temporary.Fd(), existing.st_mode & 07777) != 0) {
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

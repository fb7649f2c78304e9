/*
 * Ties an open descriptor and a temporary file's removal to one object's lifetime.
 */
#include "OpenFile.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace lof {

OpenFile::OpenFile(int fd, std::string temporaryName)
    : fd_(fd), temporaryName_(std::move(temporaryName)) {}

OpenFile::~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!temporaryName_.empty()) ::unlink(temporaryName_.c_str());
}

int OpenFile::Close() {
    const int result = ::close(fd_);
    // Keeps the destructor from closing the same number again.
    fd_ = -1;
    return result == 0 ? 0 : errno;
}

}  // namespace lof

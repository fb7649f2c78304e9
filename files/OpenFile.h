#pragma once

#include <string>

namespace lof {

// Owns a file descriptor and, for a temporary file, its name: that file is removed with
// it unless it has been kept.
class OpenFile {
public:
    explicit OpenFile(int fd, std::string temporaryName = {});
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();

    int Fd() const { return fd_; }
    const std::string& TemporaryName() const { return temporaryName_; }
    // Closes the file; returns the errno value of a failed close, 0 on success.
    int Close();
    // The temporary file has become the target: it stays.
    void KeepTemporary() { temporaryName_.clear(); }

private:
    int fd_;
    std::string temporaryName_;
};

}  // namespace lof

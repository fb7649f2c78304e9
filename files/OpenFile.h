#pragma once

#include <string>
#include <utility>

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
    // The file, made without a name, has been given this one: it is a temporary file now.
    void SetTemporaryName(std::string name) { temporaryName_ = std::move(name); }
    // The temporary file has become the target: it stays.
    void KeepTemporary() { temporaryName_.clear(); }

private:
    int fd_;
    std::string temporaryName_;
};

}  // namespace lof

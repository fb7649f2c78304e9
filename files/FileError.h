#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace lof {

// What a file operation was doing when it failed, in the words of the message's second line.
enum class FileAction { Open, Save };

// A failed file operation. Code() is the error code of the program's file errors
// (2 file not found, 3 invalid filename, 4 too many open files, 5 access denied,
// 106 invalid numeric input, others as "I/O error N", and the program's own refusals of a
// file that is not a regular one or is too large); what() is the message. A failure of the
// operating system's calls says on its first line what the program's file errors say, and on a
// second line, in Russian, which file it was and why.
class FileError : public std::runtime_error {
public:
    static constexpr int kFileNotFound = 2;
    static constexpr int kInvalidFilename = 3;
    static constexpr int kTooManyOpenFiles = 4;
    static constexpr int kAccessDenied = 5;
    static constexpr int kInvalidNumericInput = 106;
    static constexpr int kNotRegularFile = 1000;  // a folder, a FIFO, a device, a socket
    static constexpr int kFileTooLarge = 1001;    // more bytes or lines than the reader takes
    static constexpr int kOutOfMemory = 1002;

    FileError(int code, const std::string& message);
    explicit FileError(int code);  // the standard message for the code
    int Code() const { return code_; }
    static std::string MessageFor(int code);

    // The error for an errno value of a call on fileName: the codes above where they mean
    // the same (a missing file, a missing folder, no handles left, no permission), the
    // errno value itself otherwise; the second line names the file and the cause.
    static FileError FromErrno(int errnoValue, const std::string& fileName, FileAction action);

    // The same error with a second line; one that has its second line already stays as it is.
    FileError Explained(std::string_view secondLine) const;

private:
    int code_;
};

// A file's name as the messages and the title show it: the bytes as UTF-8 where they are, and
// otherwise read as code page 1251, in which archives from Windows name their files.
std::string ShownFileName(std::string_view fileName);

// The folder a file is in: "." for a bare name.
std::string FolderOf(const std::string& fileName);

// "«name»", the name shown.
std::string QuotedFileName(std::string_view fileName);

}  // namespace lof

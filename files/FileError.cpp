/*
 * Turns a failed system call into a FileError whose message has two lines: a short general one and
 * a Russian explanation naming the file. FromErrno picks the program's code and the first line,
 * while Explanation words the second from the same errno value. Both look at the folder on disk to
 * tell a missing file from a missing folder, so an error should be built right after the failure.
 * File names pass through QuotedFileName, which makes them readable as UTF-8.
 */
#include "FileError.h"

#include <cerrno>
#include <filesystem>

#include "CodePage1251.h"
#include "IntegerText.h"

namespace lof {

// A bare "a.lof" has an empty parent path, which system calls would not accept as a folder; "."
// stands for the current directory instead.
std::string FolderOf(const std::string& fileName) {
    const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

namespace {

// The error_code overload does not throw: a folder that cannot be examined counts as absent.
bool FolderOfExists(const std::string& fileName) {
    std::error_code error;
    return std::filesystem::is_directory(FolderOf(fileName), error);
}

// The second line: the file and the cause, in the student's words.
std::string Explanation(int errnoValue, const std::string& fileName, FileAction action) {
    const std::string file = QuotedFileName(fileName);
    const std::string failed =
        (action == FileAction::Open ? "Не удалось открыть " : "Не удалось сохранить ") + file +
        ": ";
    switch (errnoValue) {
        case ENOENT:
            // ENOENT is reported both for a missing file and for a missing folder on the way to
            // it, so the disk is asked which one it was.
            if (!FolderOfExists(fileName))
                return failed + "нет папки " + QuotedFileName(FolderOf(fileName));
            return failed + "такого файла нет";
        case ENOTDIR:
            return failed + "в пути к нему есть файл там, где должна быть папка";
        case EMFILE:
        case ENFILE:
            return failed + "открыто слишком много файлов";
        case EACCES:
        case EPERM:
            if (action == FileAction::Open) return "Нет прав на чтение " + file;
            // The folder may not be searchable either: exists must not throw its own error.
            if (std::error_code error; std::filesystem::exists(fileName, error))
                return "Нет прав на запись в " + file;
            // Reached when the file does not exist yet, or its existence cannot be determined:
            // what was refused then is creating it in the folder.
            return "Нет прав на запись в папку " + QuotedFileName(FolderOf(fileName));
        case EROFS:
            return failed + "диск доступен только для чтения";
        case ENOSPC:
            return failed + "диск заполнен";
        case EDQUOT:
            return failed + "исчерпана дисковая квота";
        case EFBIG:
            return failed + "файл больше, чем позволяет система";
        case ELOOP:
            return failed + "слишком много символических ссылок";
        case ENAMETOOLONG:
            return failed + "слишком длинное имя";
        case EAGAIN:
        case ETXTBSY:
            return failed + "файл занят другой программой";
        case EISDIR:
            return failed + "это папка";
        case EIO:
            return failed + "ошибка чтения или записи на диске";
        case ENOMEM:
            return failed + "недостаточно памяти";
        default:
            return failed + "ошибка системы " + IntegerText(errnoValue);
    }
}

}  // namespace

FileError::FileError(int code, const std::string& message)
    : std::runtime_error(message), code_(code) {}

FileError::FileError(int code) : FileError(code, MessageFor(code)) {}

// kNotRegularFile and kFileTooLarge have no text here and would come out as a numbered I/O error,
// so they need the constructor that takes a message.
std::string FileError::MessageFor(int code) {
    switch (code) {
        case kFileNotFound:
            return "File not found";
        case kInvalidFilename:
            return "Invalid filename";
        case kTooManyOpenFiles:
            return "Too many open files";
        case kAccessDenied:
            return "File access denied";
        case kInvalidNumericInput:
            return "Invalid numeric input";
        case kOutOfMemory:
            return "Недостаточно памяти";
        default:
            return "I/O error " + IntegerText(code);
    }
}

FileError FileError::FromErrno(int errnoValue, const std::string& fileName, FileAction action) {
    // Stays -1 when no code of the program matches; errno values are positive, so the two cannot
    // be confused.
    int code = -1;
    switch (errnoValue) {
        case ENOENT:
            code = FolderOfExists(fileName) ? kFileNotFound : kInvalidFilename;
            break;
        case ENOTDIR:
            code = kInvalidFilename;
            break;
        case EMFILE:
        case ENFILE:
            code = kTooManyOpenFiles;
            break;
        case EACCES:
        case EPERM:
        case EROFS:
            code = kAccessDenied;
            break;
        default:
            break;
    }
    // Spelled out for the others: an errno value such as EIO (5) must not take the message of
    // the program's own code with that number.
    const std::string first = code < 0 ? "I/O error " + IntegerText(errnoValue) : MessageFor(code);
    // Done only after the first line is chosen, since that choice tests for the negative value. On
    // Linux a full disk, ENOSPC, thus gives code 28 and "I/O error 28".
    if (code < 0) code = errnoValue;
    return FileError(code, first + '\n' + Explanation(errnoValue, fileName, action));
}

FileError FileError::Explained(std::string_view secondLine) const {
    const std::string message = what();
    // A line break marks a message that already has its explanation, as those from FromErrno do,
    // so a more general text added later by a caller cannot displace the specific cause.
    if (message.find('\n') != std::string::npos) return *this;
    return FileError(code_, message + '\n' + std::string(secondLine));
}

// UTF-8 is tested first because decoding as code page 1251 accepts any bytes and would garble a
// valid UTF-8 name without failing.
std::string ShownFileName(std::string_view fileName) {
    return IsUtf8(fileName) ? std::string(fileName) : DecodeCp1251(fileName);
}

std::string QuotedFileName(std::string_view fileName) {
    return "«" + ShownFileName(fileName) + "»";
}

}  // namespace lof

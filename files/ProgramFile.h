#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "StringGrid.h"

namespace lof {

// A failed file operation. Code() is the error code of the program's file errors
// (2 file not found, 3 invalid filename, 4 too many open files, 5 access denied,
// 106 invalid numeric input, others as "I/O error N", and the program's own refusals of a
// file that is not a regular one or is too large); what() is the message.
class FileError : public std::runtime_error {
public:
    static constexpr int kFileNotFound = 2;
    static constexpr int kInvalidFilename = 3;
    static constexpr int kTooManyOpenFiles = 4;
    static constexpr int kAccessDenied = 5;
    static constexpr int kInvalidNumericInput = 106;
    static constexpr int kNotRegularFile = 1000;  // a folder, a FIFO, a device, a socket
    static constexpr int kFileTooLarge = 1001;    // more than kMaxFileBytes

    FileError(int code, const std::string& message);
    explicit FileError(int code);  // the standard message for the code
    int Code() const { return code_; }
    static std::string MessageFor(int code);

    // The error for an errno value of a call on fileName: the codes above where they mean
    // the same (a missing file, a missing folder, no handles left, no permission), the
    // errno value itself otherwise.
    static FileError FromErrno(int errnoValue, const std::string& fileName);

private:
    int code_;
};

// What a program file holds besides its table: the problem statement and the input line, as
// the window or a ProgramContents keeps them. Texts are UTF-8.
class ProblemAndInput {
public:
    virtual ~ProblemAndInput() = default;
    // The problem statement's lines as the box shows them (wrapped lines count), all at once:
    // finding the shown lines walks the whole text.
    virtual std::vector<std::string> ProblemLines() const = 0;
    virtual void ClearProblem() = 0;
    virtual void AppendProblemLine(std::string_view line) = 0;
    // The input line "Входные данные".
    virtual std::string InputLine() const = 0;
    virtual void SetInputLine(std::string_view text) = 0;
};

// A program line's cells: the first two characters are the command, then after one more
// character the operand runs to the next blank and the comment is the rest.
struct ProgramLineCells {
    std::string_view command;
    std::string_view operand;
    std::string_view comment;
};
ProgramLineCells SplitProgramLine(std::string_view line);

// Reads a ".lof" file (code page 1251) into the problem, the input line and the program table.
void LoadProgram(ProblemAndInput& texts, StringGrid& comands, const std::string& fileName);

// Writes the problem, the input line and the program table to fileName, appending ".lof" to the
// name when it occurs nowhere in it. A program whose file would be larger than the reader takes is
// refused before anything is written.
void SaveProgram(const ProblemAndInput& texts, const StringGrid& comands, std::string& fileName);

// LoadProgram on the bytes of a file already read.
void LoadProgramBytes(ProblemAndInput& texts, StringGrid& comands, std::string_view bytes);

// The bytes SaveProgram writes: every row up to the last one within the row count that holds
// a text in its command, operand or comment cell, then on while the command cells are filled;
// an empty command cell among them is written as the chooser's blank item (two blanks).
// Throws CodePageError for a character the code page lacks.
std::string ProgramBytes(const ProblemAndInput& texts, const StringGrid& comands);

}  // namespace lof

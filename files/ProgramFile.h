#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "FileError.h"
#include "StringGrid.h"

namespace lof {

// What a program file holds besides its table: the problem statement and the input line, as
// the window or a ProgramContents keeps them. Texts are UTF-8.
class ProblemAndInput {
public:
    virtual ~ProblemAndInput() = default;
    // The problem statement's lines as the box shows them (wrapped lines count), all at once:
    // finding the shown lines walks the whole text.
    virtual std::vector<std::string> ProblemLines() const = 0;
    // The problem statement's paragraphs, unwrapped, where the box wraps them: what unsaved
    // work keeps, quicker to take than the shown lines.
    virtual std::vector<std::string> ProblemParagraphs() const { return ProblemLines(); }
    virtual void ClearProblem() = 0;
    virtual void AppendProblemLine(std::string_view line) = 0;
    // The whole problem anew, as ClearProblem and a line appended for each, in one change.
    virtual void SetProblemLines(const std::vector<std::string>& lines) {
        ClearProblem();
        for (const std::string& line : lines) AppendProblemLine(line);
    }
    // The input line "Входные данные".
    virtual std::string InputLine() const = 0;
    virtual void SetInputLine(std::string_view text) = 0;
};

// How a program file's texts are stored: in code page 1251, as the format has it, or in UTF-8
// under a byte-order mark, which the reader takes as well and which holds any character.
enum class FileEncoding { Cp1251, Utf8 };

// A program line's cells: the first two characters are the command, then after one more
// character the operand runs to the next blank and the comment is the rest. In UTF-8 a
// character may take several bytes (a Cyrillic command typed in the window).
struct ProgramLineCells {
    std::string_view command;
    std::string_view operand;
    std::string_view comment;
};
ProgramLineCells SplitProgramLine(std::string_view line, FileEncoding encoding);

// The most lines a program file may have: far more rows than a run can reach (65,535), and
// few enough that the window and the runner hold any such file in well under 1 GB.
inline constexpr std::size_t kMaxFileLines = std::size_t{1} << 20;

// Reads a ".lof" file (code page 1251, or UTF-8 when it starts with a byte-order mark) into the
// problem, the input line and the program table. Returns whether it was read whole: false
// when a save of what was read would leave out something the file holds (text after the count
// or after the end-of-file byte, a character in place of a command's blank, bytes that are
// not UTF-8 in a UTF-8 file).
bool LoadProgram(ProblemAndInput& texts, StringGrid& comands, const std::string& fileName);

// Writes the problem, the input line and the program table to fileName, appending ".lof" to the
// name when it occurs nowhere in it. A program whose file would be larger, or longer, than the
// reader takes is refused before anything is written.
void SaveProgram(const ProblemAndInput& texts, const StringGrid& comands, std::string& fileName);

// LoadProgram on the bytes of a file already read; fileName names it in the messages.
bool LoadProgramBytes(ProblemAndInput& texts, StringGrid& comands, std::string_view bytes,
                      const std::string& fileName = {});

// The bytes SaveProgram writes: every row up to the last one within the row count that holds
// a text in its command, operand or comment cell, then on while the command cells are filled;
// an empty command cell among them is written as the chooser's blank item (two blanks).
// Throws CodePageError for a character code page 1251 lacks.
std::string ProgramBytes(const ProblemAndInput& texts, const StringGrid& comands,
                         FileEncoding encoding = FileEncoding::Cp1251);
// The same of problem lines and an input line given apart.
std::string ProgramBytes(const std::vector<std::string>& problemLines, std::string_view inputLine,
                         const StringGrid& comands, FileEncoding encoding);

}  // namespace lof

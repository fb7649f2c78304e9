#include "ProgramFile.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "CodePage1251.h"
#include "FileIo.h"
#include "IntegerText.h"
#include "LineReader.h"
#include "Machine.h"

namespace lof {

namespace {

constexpr char kEndOfFile = 26;  // Ctrl+Z ends a text file
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kExtension = ".lof";
// The chooser's blank item: a command cell that runs as an empty one, but holds the row's
// place in the file.
constexpr std::string_view kBlankCommand = "  ";

// The last row within the row count with a text in its command, operand or comment cell;
// 0 when there is none.
int LastRowWithText(const StringGrid& comands) {
    for (int row = std::min(comands.RowCount(), comands.StoredRows()) - 1; row >= 1; --row) {
        for (const int col : {kCommandCol, kOperandCol, kCommentCol})
            if (!comands.Cell(col, row).empty()) return row;
    }
    return 0;
}

bool FolderOfExists(const std::string& fileName) {
    const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
    if (folder.empty()) return true;
    std::error_code error;
    return std::filesystem::is_directory(folder, error);
}

void SetDecodedCell(StringGrid& grid, int col, int row, std::string_view bytes,
                    std::string& buffer) {
    buffer.clear();
    AppendDecodedCp1251(buffer, bytes);
    grid.SetCell(col, row, buffer);
}

}  // namespace

FileError::FileError(int code, const std::string& message)
    : std::runtime_error(message), code_(code) {}

FileError::FileError(int code) : FileError(code, MessageFor(code)) {}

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
        default:
            return "I/O error " + IntegerText(code);
    }
}

FileError FileError::FromErrno(int errnoValue, const std::string& fileName) {
    switch (errnoValue) {
        case ENOENT:
            return FileError(FolderOfExists(fileName) ? kFileNotFound : kInvalidFilename);
        case ENOTDIR:
            return FileError(kInvalidFilename);
        case EMFILE:
        case ENFILE:
            return FileError(kTooManyOpenFiles);
        case EACCES:
        case EPERM:
        case EROFS:
            return FileError(kAccessDenied);
        default:
            // Spelled out: an errno value such as EIO (5) must not take the message of the
            // program's own code with that number.
            return FileError(errnoValue, "I/O error " + IntegerText(errnoValue));
    }
}

ProgramLineCells SplitProgramLine(std::string_view line) {
    ProgramLineCells cells;
    cells.command = line.substr(0, 2);
    line.remove_prefix(std::min<std::size_t>(3, line.size()));
    const std::size_t blank = line.find(' ');
    if (blank != std::string_view::npos) {
        cells.operand = line.substr(0, blank);
        line.remove_prefix(blank + 1);
    }
    cells.comment = line;
    return cells;
}

void LoadProgramBytes(ProblemAndInput& texts, StringGrid& comands, std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find(kEndOfFile));
    LineReader reader(bytes);
    // The count is checked before anything changes, so a bad file leaves the window as it was.
    const int problemLines = reader.ReadCount();

    std::string text;
    texts.ClearProblem();
    // A count larger than the lines that follow reads the lines there are.
    for (int i = 0; i < problemLines && !reader.AtEnd(); ++i) {
        text.clear();
        AppendDecodedCp1251(text, reader.ReadLine());
        texts.AppendProblemLine(text);
    }
    text.clear();
    AppendDecodedCp1251(text, reader.ReadLine());
    texts.SetInputLine(text);

    int row = 1;
    for (; !reader.AtEnd(); ++row) {
        const ProgramLineCells cells = SplitProgramLine(reader.ReadLine());
        SetDecodedCell(comands, kCommandCol, row, cells.command, text);
        SetDecodedCell(comands, kOperandCol, row, cells.operand, text);
        SetDecodedCell(comands, kCommentCol, row, cells.comment, text);
    }
    // Rows after the program keep nothing of an earlier one, so no old command comes back
    // into a run or the next save when the table grows again.
    comands.ClearCells({kCommandCol, row, kCommentCol, comands.StoredRows() - 1});
    // The header, the rows read and one empty row after them; the numbering runs one row
    // further, for the moment the table grows.
    comands.SetRowCount(row + 1);
    NumberRows(comands);
}

void LoadProgram(ProblemAndInput& texts, StringGrid& comands, const std::string& fileName) {
    const std::string bytes = ReadWholeFile(fileName);
    LoadProgramBytes(texts, comands, bytes);
}

std::string ProgramBytes(const ProblemAndInput& texts, const StringGrid& comands) {
    std::string bytes;
    const std::vector<std::string> problemLines = texts.ProblemLines();
    bytes += IntegerText(static_cast<std::int64_t>(problemLines.size()));
    bytes += kLineEnd;
    for (const std::string& line : problemLines) {
        AppendEncodedCp1251(bytes, line);
        bytes += kLineEnd;
    }
    AppendEncodedCp1251(bytes, texts.InputLine());
    bytes += kLineEnd;
    // A row left empty in the middle keeps the rows after it; past the row count only a
    // filled command cell takes the program on.
    const int lastRow = LastRowWithText(comands);
    for (int row = 1; row <= lastRow || !comands.Cell(kCommandCol, row).empty(); ++row) {
        const std::string& command = comands.Cell(kCommandCol, row);
        AppendEncodedCp1251(bytes, command.empty() ? kBlankCommand : command);
        bytes += ' ';
        AppendEncodedCp1251(bytes, comands.Cell(kOperandCol, row));
        bytes += ' ';
        AppendEncodedCp1251(bytes, comands.Cell(kCommentCol, row));
        bytes += kLineEnd;
    }
    return bytes;
}

void SaveProgram(const ProblemAndInput& texts, const StringGrid& comands, std::string& fileName) {
    if (fileName.find(kExtension) == std::string::npos) fileName += kExtension;
    // Encoding comes first: a character the code page lacks fails before any file is touched.
    const std::string bytes = ProgramBytes(texts, comands);
    // The reader refuses a larger file: it would be a file that can never be opened again.
    if (bytes.size() > kMaxFileBytes) {
        throw FileError(FileError::kFileTooLarge,
                        "Программа слишком велика: её файл был бы больше 64 МиБ, она не сохранена");
    }
    ReplaceFile(fileName, bytes);
}

}  // namespace lof

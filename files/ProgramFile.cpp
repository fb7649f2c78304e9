#include "ProgramFile.h"

#include <algorithm>
#include <new>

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

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The texts of a file's lines as UTF-8: from code page 1251, or from UTF-8 in a file that
// starts with a byte-order mark. Notes whether any bytes were not UTF-8 there.
class LineDecoder {
public:
    explicit LineDecoder(bool utf8) : utf8_(utf8) {}

    const std::string& operator()(std::string_view bytes) {
        text_.clear();
        if (utf8_) {
            malformed_ = !AppendCheckedUtf8(text_, bytes) || malformed_;
        } else {
            AppendDecodedCp1251(text_, bytes);
        }
        return text_;
    }
    bool Malformed() const { return malformed_; }

private:
    bool utf8_;
    bool malformed_ = false;
    std::string text_;
};

[[noreturn]] void RefuseTooManyLines(const std::string& fileName) {
    throw FileError(FileError::kFileTooLarge, "Файл " + QuotedFileName(fileName) +
                                                  " слишком велик: больше " +
                                                  IntegerText(kMaxFileLines) + " строк");
}

}  // namespace

ProgramLineCells SplitProgramLine(std::string_view line, FileEncoding encoding) {
    ProgramLineCells cells;
    const std::size_t commandBytes = encoding == FileEncoding::Utf8
                                         ? Utf8CharactersBytes(line, 2)
                                         : std::min<std::size_t>(2, line.size());
    cells.command = line.substr(0, commandBytes);
    line.remove_prefix(std::min(commandBytes + 1, line.size()));
    const std::size_t blank = line.find(' ');
    if (blank != std::string_view::npos) {
        cells.operand = line.substr(0, blank);
        line.remove_prefix(blank + 1);
    }
    cells.comment = line;
    return cells;
}

bool LoadProgramBytes(ProblemAndInput& texts, StringGrid& comands, std::string_view bytes,
                      const std::string& fileName) {
    const std::size_t endOfFile = bytes.find(kEndOfFile);
    bool whole = true;
    if (endOfFile != std::string_view::npos) {
        for (const char c : bytes.substr(endOfFile + 1)) whole = whole && IsBlankOrControl(c);
        bytes = bytes.substr(0, endOfFile);
    }
    // Text editors begin a UTF-8 file with a byte-order mark.
    const bool utf8 = bytes.starts_with(kByteOrderMark);
    if (utf8) bytes.remove_prefix(kByteOrderMark.size());
    // Refused before anything changes: the rows cost the memory, not the bytes.
    if (LineReader::CountLines(bytes) > kMaxFileLines) RefuseTooManyLines(fileName);
    LineReader reader(bytes);
    // The count is checked before anything changes, so a bad file leaves the window as it was.
    const int problemLines = reader.ReadCount();
    whole = whole && !reader.TextAfterCount();

    LineDecoder decode(utf8);
    // A count larger than the lines that follow reads the lines there are.
    std::vector<std::string> problem;
    for (int i = 0; i < problemLines && !reader.AtEnd(); ++i)
        problem.push_back(decode(reader.ReadLine()));
    texts.SetProblemLines(problem);
    texts.SetInputLine(decode(reader.ReadLine()));

    int row = 1;
    for (; !reader.AtEnd(); ++row) {
        const std::string_view line = reader.ReadLine();
        const ProgramLineCells cells =
            SplitProgramLine(line, utf8 ? FileEncoding::Utf8 : FileEncoding::Cp1251);
        // The command field's blank is not kept: another character there would be lost.
        const std::size_t blank = cells.command.size();
        whole = whole && (line.size() <= blank || line[blank] == ' ');
        comands.SetCell(kCommandCol, row, decode(cells.command));
        comands.SetCell(kOperandCol, row, decode(cells.operand));
        comands.SetCell(kCommentCol, row, decode(cells.comment));
    }
    // Rows after the program keep nothing of an earlier one, so no old command comes back
    // into a run or the next save when the table grows again.
    comands.ClearCells({kCommandCol, row, kCommentCol, comands.StoredRows() - 1});
    // The header, the rows read and one empty row after them; the numbering runs one row
    // further, for the moment the table grows.
    comands.SetRowCount(row + 1);
    NumberRows(comands);
    return whole && !decode.Malformed();
}

bool LoadProgram(ProblemAndInput& texts, StringGrid& comands, const std::string& fileName) {
    try {
        const std::string bytes = ReadWholeFile(fileName);
        return LoadProgramBytes(texts, comands, bytes, fileName);
    } catch (const FileError& error) {
        if (error.Code() != FileError::kInvalidNumericInput) throw;
        throw error.Explained("Файл " + QuotedFileName(fileName) +
                              " не похож на программу: его первая строка должна быть числом "
                              "строк условия");
    } catch (const std::bad_alloc&) {
        throw FileError(FileError::kOutOfMemory,
                        "Недостаточно памяти, чтобы открыть " + QuotedFileName(fileName));
    }
}

std::string ProgramBytes(const ProblemAndInput& texts, const StringGrid& comands,
                         FileEncoding encoding) {
    return ProgramBytes(texts.ProblemLines(), texts.InputLine(), comands, encoding);
}

std::string ProgramBytes(const std::vector<std::string>& problemLines, std::string_view inputLine,
                         const StringGrid& comands, FileEncoding encoding) {
    std::string bytes;
    const auto append = [&bytes, encoding](std::string_view text) {
        if (encoding == FileEncoding::Cp1251) {
            AppendEncodedCp1251(bytes, text);
        } else {
            bytes += text;
        }
    };
    if (encoding == FileEncoding::Utf8) bytes += kByteOrderMark;
    bytes += IntegerText(static_cast<std::int64_t>(problemLines.size()));
    bytes += kLineEnd;
    for (const std::string& line : problemLines) {
        append(line);
        bytes += kLineEnd;
    }
    append(inputLine);
    bytes += kLineEnd;
    // A row left empty in the middle keeps the rows after it; past the row count only a
    // filled command cell takes the program on.
    const int lastRow = LastRowWithText(comands);
    for (int row = 1; row <= lastRow || !comands.Cell(kCommandCol, row).empty(); ++row) {
        const std::string& command = comands.Cell(kCommandCol, row);
        append(command.empty() ? kBlankCommand : command);
        bytes += ' ';
        append(comands.Cell(kOperandCol, row));
        bytes += ' ';
        append(comands.Cell(kCommentCol, row));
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
    if (LineReader::CountLines(bytes) > kMaxFileLines) {
        throw FileError(FileError::kFileTooLarge,
                        "Программа слишком велика: в её файле было бы "
                        "больше " +
                            IntegerText(kMaxFileLines) + " строк, она не сохранена");
    }
    ReplaceFile(fileName, bytes);
}

}  // namespace lof

/*
 * Checks how SaveProgram and LoadProgram carry a program between a window with a grid and a file
 * on disk. The tests work in a temporary folder and compare exact bytes, grid cells, error codes
 * and messages. The fixture starts with an earlier program in its window and grid: loads must
 * replace it, and failed loads must leave it as it was. Saves either write from that state or from
 * a separate window and table. Later tests turn to the file system itself: special files, links,
 * permissions, ownership and read-only folders. There the folder's list of names is compared as
 * well, so that a leftover working file shows up.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "CodePage1251.h"
#include "FakeFilesWindow.h"
#include "FileIo.h"
#include "LineReader.h"
#include "Machine.h"
#include "ProgramFile.h"
#include "TempFolder.h"

namespace lof {
namespace {

using filetest::FakeFilesWindow;
using filetest::FirstLine;
using filetest::ReadBytes;
using filetest::TempFolder;
using filetest::WriteBytes;

// The three text cells of one program line, without the row number. Equality compares the three
// strings exactly, so "L" and "L " are different commands.
struct Row {
    std::string command;
    std::string operand;
    std::string comment;
    friend bool operator==(const Row&, const Row&) = default;
    // Lets gtest print a row as [L |=5|] when a comparison fails. The bars and brackets make
    // trailing blanks visible, and these often are the whole difference.
    friend std::ostream& operator<<(std::ostream& out, const Row& row) {
        return out << '[' << row.command << '|' << row.operand << '|' << row.comment << ']';
    }
};

// Fills the grid from row 1, because row 0 is the header. It does not touch the row count, so a
// caller can place rows beyond the count on purpose or must set the count itself.
void WriteRows(StringGrid& grid, const std::vector<Row>& rows) {
    int r = 1;
    for (const Row& row : rows) {
        grid.SetCell(kCommandCol, r, row.command);
        grid.SetCell(kOperandCol, r, row.operand);
        grid.SetCell(kCommentCol, r, row.comment);
        ++r;
    }
}

// The rows a read has filled: all but the header and the empty row after them.
std::vector<Row> RowsRead(const StringGrid& grid) {
    std::vector<Row> rows;
    // With a row count of 5 this takes rows 1 to 3: row 0 is the header and row 4 the empty row at
    // the end. A count of 2 or less gives no rows.
    for (int r = 1; r < grid.RowCount() - 1; ++r) {
        rows.push_back(
            {grid.Cell(kCommandCol, r), grid.Cell(kOperandCol, r), grid.Cell(kCommentCol, r)});
    }
    return rows;
}

// Everything a failed read must leave as it was.
struct Contents {
    std::vector<std::string> problem;
    std::string input;
    int rowCount;
    std::vector<std::string> cells;
    friend bool operator==(const Contents&, const Contents&) = default;
};

// Takes a snapshot to compare before and after a failed read. The cells go by StoredRows() instead
// of RowCount(), and the row count is compared as a value of its own. The header row and the
// number column are included too.
Contents ContentsOf(const FakeFilesWindow& window, const StringGrid& grid) {
    Contents contents{window.problem, window.input, grid.RowCount(), {}};
    for (int r = 0; r < grid.StoredRows(); ++r) {
        for (int c = 0; c < grid.ColCount(); ++c) contents.cells.push_back(grid.Cell(c, r));
    }
    return contents;
}

// Built with emscripten, the suite runs on node's file system through emscripten's, which makes
// no FIFO, socket or hard link; the browser edition never meets one either.
#ifdef __EMSCRIPTEN__
#define SKIP_WITHOUT_SPECIAL_FILES() GTEST_SKIP() << "no FIFOs, sockets or hard links here"
#else
// A harmless expression, so that the macro followed by a semicolon is a statement in both builds.
// The other form returns from the function it stands in, so the macro belongs in the test body
// itself, ahead of the creation of SpecialFiles.
#define SKIP_WITHOUT_SPECIAL_FILES() static_cast<void>(0)
#endif

// A folder, a FIFO, a device (and a link to it) and a socket, made in the folder.
struct SpecialFiles {
    // The paths are settled first and the files made in the body. Failures are reported with
    // ADD_FAILURE because gtest's fatal assertions return from the function and cannot be used in
    // a constructor; the test then runs on with the failure recorded.
    explicit SpecialFiles(const TempFolder& in)
        : folder(in / "folder.lof"),
          fifo(in / "fifo.lof"),
          device("/dev/null"),
          deviceLink(in / "device.lof"),
          socket(in / "socket.lof") {
        std::filesystem::create_directory(folder);
        if (mkfifo(fifo.c_str(), 0644) != 0) ADD_FAILURE() << "cannot make a FIFO";
        std::filesystem::create_symlink(device, deviceLink);
        // The member named socket hides the system call inside this struct, so the call needs the
        // leading "::".
        socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address was zeroed and at most its size less one is copied, so the path stays
        // null-terminated. The folder's path must be short enough to fit: a longer one would be
        // cut, and bind would use a different name.
        socket.copy(address.sun_path, sizeof address.sun_path - 1);
        if (bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            ADD_FAILURE() << "cannot make a socket";
    }
    // Closes only the descriptor. The socket's file stays in the folder, since closing a bound
    // socket does not remove its name.
    ~SpecialFiles() { close(socketFd); }
    // A copy would close the same descriptor a second time.
    SpecialFiles(const SpecialFiles&) = delete;
    SpecialFiles& operator=(const SpecialFiles&) = delete;

    std::string folder, fifo, device, deviceLink, socket;
    int socketFd = -1;
};

// What Save() is to write. Rows go into the table from row 1 in this order, and an empty command
// among them is allowed.
struct Program {
    std::vector<std::string> problem;
    std::string input;
    std::vector<Row> rows;
};

// gtest builds a new fixture object for each test, so the folder, window and grid are not shared
// between tests and one test's files cannot disturb another's.
class ProgramFileTest : public ::testing::Test {
protected:
    // A window and table that hold an earlier program, so that a read must replace it.
    void SetUp() override {
        window.problem = {"старое условие"};
        window.input = "9 9";
        // ReplacingKeepsTheFilesPermissionsAndWritesThroughALink spells out the bytes of this
        // program, so a change here must be made there too.
        WriteRows(grid, {{"L ", "=1", "старый"}, {"W ", "", ""}, {"H ", "", "конец"}});
        // Header, three rows and one empty row make 5, the same layout a read leaves behind.
        grid.SetRowCount(5);
    }

    // Saves from a window and table of its own, so the fixture's earlier program stays in place
    // for a load that follows. The name is taken by value because SaveProgram may add the
    // extension to it; the returned path is the one really written.
    std::string Save(const Program& program, std::string name = "prog.lof") {
        FakeFilesWindow source;
        source.problem = program.problem;
        source.input = program.input;
        // The row count stays at kStartRows however many rows the program has. Longer programs
        // therefore rely on the writer going on past the count.
        StringGrid table(kProgramColumns, kStartRows);
        WriteRows(table, program.rows);
        name = folder / name;
        SaveProgram(source, table, name);
        return name;
    }

    // Puts the bytes on disk unconverted and loads them into the fixture. A FileError passes
    // through to the caller, and the result of LoadProgram is dropped; tests that need it call
    // LoadProgram themselves. The name input.lof appears in an expected message of
    // BadCountLineFailsBeforeAnythingChanges.
    void LoadBytes(std::string_view bytes) {
        const std::string name = folder / "input.lof";
        WriteBytes(name, bytes);
        LoadProgram(window, grid, name);
    }

    TempFolder folder;
    FakeFilesWindow window;
    StringGrid grid{kProgramColumns, kStartRows};
};

// A line is command, blank, operand, blank, comment, and both blanks are written even when the
// cells are empty. So "L " with "=5" gives "L  =5 ", and "H " alone gives H and three blanks.
TEST_F(ProgramFileTest, WritesCountProblemInputAndProgramLinesWithCrLf) {
    const struct {
        Row row;
        std::string line;
    } cases[] = {
        {{"L ", "=5", ""}, "L  =5 "},
        {{"St", "12", ""}, "St 12 "},
        {{"JG", "3", "abc def"}, "JG 3 abc def"},
        {{"H ", "", ""}, "H   "},
        {{"  ", "", ""}, "    "},  // the chooser's blank item is a command, not the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The second row shows that the line under test ends where it should and does not stop the
        // writing, even when its command is two blanks.
        const std::string name = Save({{}, "1 2", {c.row, {"W ", "", ""}}});
        EXPECT_EQ(ReadBytes(name), "0\r\n1 2\r\n" + c.line + "\r\nW   \r\n");
    }
}

TEST_F(ProgramFileTest, WritesTheStartStateAsThreeLinesInCodePage1251) {
    // One problem line, an empty input and no rows: the count, the text and an empty input line.
    // The input line is written even when empty, because a reader finds it by its position after
    // the problem.
    const std::string name = Save({{"Условие задачи:"}, "", {}});
    EXPECT_EQ(ReadBytes(name),
              "1\r\n\xD3\xF1\xEB\xEE\xE2\xE8\xE5 \xE7\xE0\xE4\xE0\xF7\xE8:\r\n\r\n");
}

TEST_F(ProgramFileTest, WritesRowsUpToTheFirstEmptyCommandWhateverTheRowCount) {
    FakeFilesWindow source;
    StringGrid table(kProgramColumns, 3);  // rows 1 and 2 shown, row 3 beyond the count
    // Row 3 is written although the count of 3 shows only rows 0 to 2. Row 4 has an empty command,
    // so it ends the program despite its operand and comment, and row 5 is never reached.
    WriteRows(table,
              {{"R ", "", ""}, {"W ", "", ""}, {"H ", "", ""}, {"", "5", "x"}, {"L ", "=1", ""}});
    std::string name = folder / "prog.lof";
    SaveProgram(source, table, name);
    EXPECT_EQ(ReadBytes(name), "0\r\n\r\nR   \r\nW   \r\nH   \r\n");
}

TEST_F(ProgramFileTest, EmptyCommandsAmongTheShownRowsAreWrittenAsTheBlankCommand) {
    FakeFilesWindow source;
    StringGrid table(kProgramColumns, 5);
    // With a count of 5, rows 1 to 4 are shown, and an empty command there does not end the
    // program. It is written as two blanks: the empty row 2 becomes four blanks, and row 3 becomes
    // three blanks, then "7 x".
    WriteRows(table, {{"R ", "", ""}, {"", "", ""}, {"", "7", "x"}, {"H ", "", ""}});
    std::string name = folder / "prog.lof";
    SaveProgram(source, table, name);
    EXPECT_EQ(ReadBytes(name), "0\r\n\r\nR   \r\n    \r\n   7 x\r\nH   \r\n");
}

// The split goes by position: two characters of command, one separator, the operand up to the next
// blank, and the rest as comment. In "L =5 " the command is "L ", the "=" stands in the
// separator's place and is dropped, and the operand is "5". Blanks inside the comment are kept, as
// in "abc  def".
TEST_F(ProgramFileTest, SplitsProgramLinesIntoCommandOperandAndComment) {
    const struct {
        std::string line;
        Row row;
    } cases[] = {
        {"L  =5 ", {"L ", "=5", ""}},
        {"JG 3 abc  def", {"JG", "3", "abc  def"}},
        {"H   ", {"H ", "", ""}},
        {"St 12", {"St", "", "12"}},  // no blank after the operand: it reads as the comment
        {"L  = 5 abc", {"L ", "=", "5 abc"}},
        {"L =5 ", {"L ", "5", ""}},
        {"\xC6\xC6 \xC6 \xC6 \xC6", {"ЖЖ", "Ж", "Ж Ж"}},  // characters, not UTF-8 bytes
        {"St", {"St", "", ""}},
        {"H", {"H", "", ""}},  // shorter lines give the cells they have
        {"", {"", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The W line after the case shows that even an empty program line makes a row and does not
        // end the reading.
        LoadBytes("0\r\n\r\n" + c.line + "\r\nW  \r\n");
        EXPECT_EQ(RowsRead(grid), (std::vector<Row>{c.row, {"W ", "", ""}}));
    }
}

TEST_F(ProgramFileTest, ReadingSetsTheRowCountAndNumbersOneRowAhead) {
    grid.SetCell(kNumberCol, 6, "old");
    LoadBytes("0\r\n\r\nR  \r\nW  \r\nH  \r\n");
    // Header, three program rows and one empty row.
    EXPECT_EQ(grid.RowCount(), 5);
    // The shown rows are 0 to 4, so number 5 lies one row beyond them. Row 6 was not reached and
    // keeps its old text.
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(grid.Cell(kNumberCol, r), std::to_string(r));
    EXPECT_EQ(grid.Cell(kNumberCol, 6), "old");
}

// The cases pair what is written with what comes back, because the line layout loses some cells.
// "L" with "=5" is written as "L =5 " and read as "L " with "5". An operand "= 5" is cut at its
// blank, so its "5" moves to the front of the comment.
TEST_F(ProgramFileTest, RoundTripsKeepWhatTheLineLayoutCanHold) {
    const struct {
        const char* name;
        Program written;
        std::vector<std::string> problemRead;
        std::vector<Row> rowsRead;
    } cases[] = {
        {"program-line table",
         {{"Сложить два числа", "и вывести сумму"},
          "3 -4",
          {{"L ", "=5", ""}, {"St", "12", ""}, {"JG", "3", "abc def"}, {"H ", "", ""}}},
         {"Сложить два числа", "и вывести сумму"},
         {{"L ", "=5", ""}, {"St", "12", ""}, {"JG", "3", "abc def"}, {"H ", "", ""}}},
        {"start state", {{"Условие задачи:"}, "", {}}, {"Условие задачи:"}, {}},
        {"empty problem", {{}, "7", {{"R ", "", "ввод"}}}, {}, {{"R ", "", "ввод"}}},
        {"single-letter command shifts the line",
         {{}, "", {{"L", "=5", ""}}},
         {},
         {{"L ", "5", ""}}},
        {"blank inside the operand", {{}, "", {{"L ", "= 5", "abc"}}}, {}, {{"L ", "=", "5 abc"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The load goes into the fixture's window and grid, which hold the earlier program or the
        // previous case, so cells that were not replaced would show up here.
        LoadProgram(window, grid, Save(c.written));
        EXPECT_EQ(window.problem, c.problemRead);
        // The input line has no separate expected value: it must come back unchanged in each case.
        EXPECT_EQ(window.input, c.written.input);
        EXPECT_EQ(RowsRead(grid), c.rowsRead);
    }
}

// Blank lines before the count are skipped, and text after the number is ignored if a blank parts
// them. CR LF, LF and CR each end a line, so "2\nA\r\rB" holds the lines "2", "A", an empty one
// and "B". Byte 26 ends the file even in the middle of a line. Where the file ends early, the
// parts not reached come out empty instead of raising an error.
TEST_F(ProgramFileTest, ReaderToleratesHandEditedLayouts) {
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> problem;
        std::string input;
        std::vector<Row> rows;
    } cases[] = {
        {"empty lines before the count, text after it",
         "\r\n \r\n\t2 lines follow\r\nA\r\nB\r\n5\r\nH   \r\n",
         {"A", "B"},
         "5",
         {{"H ", "", ""}}},
        {"count with a sign", "+1\r\nA\r\n\r\n", {"A"}, "", {}},
        {"LF alone", "1\nA\n5\nL  =5 \n", {"A"}, "5", {{"L ", "=5", ""}}},
        {"CR alone", "1\rA\rB\rL  =5 \r", {"A"}, "B", {{"L ", "=5", ""}}},
        {"CR LF, LF and CR alone in one file",
         "2\nA\r\rB\r\nH  \n",
         {"A", ""},
         "B",
         {{"H ", "", ""}}},
        {"byte 26 ends the file", "0\r\n\r\nW  \r\n\x1AH  \r\n", {}, "", {{"W ", "", ""}}},
        {"byte 26 inside a line", "1\r\nAB\x1Ajunk\r\n", {"AB"}, "", {}},
        {"the first of two bytes 26 ends the file",
         "0\r\n\r\nW  \r\n\x1AH  \r\n\x1AL  =1\r\n",
         {},
         "",
         {{"W ", "", ""}}},
        {"last line without a line end", "0\r\n\r\nW  ", {}, "", {{"W ", "", ""}}},
        {"file ends after the count line", "3\r\n", {}, "", {}},
        {"file ends inside the count line", "2", {}, "", {}},
        {"count beyond the lines there", "2147483647\r\nA\r\n", {"A"}, "", {}},
        {"nothing but blanks", " \r\n\t\r\n", {}, "", {}},
        {"empty file", "", {}, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadBytes(c.bytes);
        EXPECT_EQ(window.problem, c.problem);
        EXPECT_EQ(window.input, c.input);
        EXPECT_EQ(RowsRead(grid), c.rows);
    }
}

// A read that leaves out part of the file tells so: a save would write the program without it.
TEST_F(ProgramFileTest, ReadSaysWhetherASaveWouldKeepEverythingTheFileHolds) {
    // Here whole means that no text was lost, not that the bytes would be the same: a file with LF
    // alone is whole, although a save writes CR LF. In "St12 x" the "1" stands in the separator's
    // place and would vanish, so that file is not whole.
    const struct {
        const char* name;
        std::string bytes;
        bool whole;
    } cases[] = {
        {"as the writer writes it", "1\r\nA\r\n5\r\nL  =5 x\r\n", true},
        {"LF alone, CR alone", "1\nA\r5\nL  =5 x\r", true},
        {"byte 26 and blanks at the end", "0\r\n\r\nW  \r\n\x1A\r\n", true},
        {"short program lines", "0\r\n\r\nW\r\nH \r\n", true},
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF"
         "0\r\n\r\nL  =5 сумма\r\n",
         true},
        {"text after the count", "1 lines\r\nA\r\n\r\n", false},
        {"text after byte 26", "0\r\n\r\nW  \r\n\x1AH  \r\n", false},
        {"no blank after the command", "0\r\n\r\nSt12 x\r\n", false},
        {"bytes that are not UTF-8 after a byte-order mark",
         "\xEF\xBB\xBF"
         "0\r\n\xF1\r\n",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = folder / "read.lof";
        WriteBytes(name, c.bytes);
        // A false result is no error: the load still finishes without throwing.
        EXPECT_EQ(LoadProgram(window, grid, name), c.whole);
    }
}

// Text editors write a byte-order mark before UTF-8; such a file reads as UTF-8 and is saved in
// the program's own code page.
TEST_F(ProgramFileTest, FileWithAByteOrderMarkIsReadAsUtf8) {
    // The literal is split after the byte-order mark because a hex escape takes in the hex digits
    // that follow it; without the split, the "1" would become part of the escape.
    LoadBytes(
        "\xEF\xBB\xBF"
        "1\r\nСумма\r\n2 3\r\nL  =5 начало\r\n");
    EXPECT_EQ(window.problem, std::vector<std::string>{"Сумма"});
    EXPECT_EQ(window.input, "2 3");
    EXPECT_EQ(RowsRead(grid), (std::vector<Row>{{"L ", "=5", "начало"}}));
    std::string saved = folder / "saved.lof";
    SaveProgram(window, grid, saved);
    EXPECT_EQ(ReadBytes(saved),
              "1\r\n\xD1\xF3\xEC\xEC\xE0\r\n2 3\r\nL  =5 \xED\xE0\xF7\xE0\xEB\xEE\r\n");
}

// The rows, not the bytes, cost the memory: a file of more lines than any program needs is
// refused before anything changes.
TEST_F(ProgramFileTest, FileOfMoreThanAMillionLinesIsRefusedAtOnce) {
    const Contents before = ContentsOf(window, grid);
    const std::string tooLong = folder / "long.lof";
    // The count line plus kMaxFileLines empty lines is one line too many, while the file stays
    // small, only a little over one byte a line.
    WriteBytes(tooLong, "0\r\n" + std::string(kMaxFileLines, '\n'));
    try {
        LoadProgram(window, grid, tooLong);
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Code(), FileError::kFileTooLarge);
        EXPECT_EQ(error.what(), "Файл «" + tooLong + "» слишком велик: больше 1048576 строк");
    }
    EXPECT_EQ(ContentsOf(window, grid), before);

    // The most lines there may be, however they end.
    EXPECT_EQ(LineReader::CountLines(std::string(kMaxFileLines, '\n')), kMaxFileLines);
    // CR LF counts as one line end, and the last line counts although nothing ends it: a, b, c and
    // d.
    EXPECT_EQ(LineReader::CountLines("a\r\nb\rc\nd"), 4u);
    // The first CR ends "a" by itself; the CR LF after it ends a second, empty line.
    EXPECT_EQ(LineReader::CountLines("a\r\r\n"), 2u);
}

TEST_F(ProgramFileTest, BadCountLineFailsBeforeAnythingChanges) {
    // One snapshot serves the whole loop, since no failed read may change anything.
    const Contents before = ContentsOf(window, grid);
    // 2147483648 is one more than a signed 32-bit integer holds; the largest value that fits,
    // 2147483647, is accepted in ReaderToleratesHandEditedLayouts. That test also accepts "+1" and
    // a number followed by a blank and text, whereas "-1" and "1x" are refused here.
    for (const std::string count :
         {"abc", "1x", "-1", "2147483648", "99999999999", "\xCF\xFF\xF2\xFC"}) {
        SCOPED_TRACE(count);
        try {
            LoadBytes(count + "\r\nA\r\n\r\nH  \r\n");
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.Code(), FileError::kInvalidNumericInput);
            EXPECT_EQ(error.what(), "Invalid numeric input\nФайл «" + (folder / "input.lof") +
                                        "» не похож на программу: его первая строка должна быть "
                                        "числом строк условия");
        }
        EXPECT_EQ(ContentsOf(window, grid), before);
    }
}

TEST_F(ProgramFileTest, LongProblemsAndProgramsAreWrittenAndReadWhole) {
    Program program;
    for (int i = 0; i < 300; ++i) program.problem.push_back("строка " + std::to_string(i));
    for (int i = 0; i < 300; ++i) program.rows.push_back({"A ", std::to_string(i), "x"});
    LoadProgram(window, grid, Save(program));
    EXPECT_EQ(window.problem, program.problem);
    EXPECT_EQ(RowsRead(grid), program.rows);
    // Header, 300 rows and the empty row at the end.
    EXPECT_EQ(grid.RowCount(), 302);

    // More lines than a 16-bit count holds, as a long text wraps to them.
    Program lines;
    // An unsigned 16-bit count ends at 65,535, so 70,000 lines would wrap to 4,464.
    lines.problem.assign(70'000, "x");
    LoadProgram(window, grid, Save(lines));
    EXPECT_EQ(window.problem.size(), 70'000u);
}

// An empty command inside the program is written as two blanks, so an operand "=5" alone gives
// three blanks, "=5" and a blank. Empty rows after the last text are not written at all.
TEST_F(ProgramFileTest, RowsAfterAGapAreWrittenWithTheBlankCommand) {
    const struct {
        const char* name;
        std::vector<Row> rows;
        std::string lines;
        std::string secondCommandRead;
    } cases[] = {
        {"operand and comment without commands",
         {{"", "=5", ""}, {"", "", "abc"}},
         "   =5 \r\n    abc\r\n",
         "  "},
        {"empty row in the middle",
         {{"R ", "", ""}, {"", "", ""}, {"W ", "", ""}},
         "R   \r\n    \r\nW   \r\n",
         "  "},
        {"empty rows after the last text",
         {{"R ", "", ""}, {"", "", ""}, {"", "", ""}},
         "R   \r\n",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = Save({{}, "", c.rows});
        EXPECT_EQ(ReadBytes(name), "0\r\n\r\n" + c.lines);
        // Read back, the gap is the blank item, and the file comes back the same.
        LoadProgram(window, grid, name);
        std::string again = folder / "again.lof";
        SaveProgram(window, grid, again);
        // The first load turned the empty commands of the gap into two blanks, yet the second save
        // must give the same bytes.
        EXPECT_EQ(ReadBytes(again), ReadBytes(name));
        // Row 2 was part of the file in the first two cases and reads as the blank command. In the
        // last case it was not written, so it is truly empty.
        EXPECT_EQ(grid.Cell(kCommandCol, 2), c.secondCommandRead);
    }
}

TEST_F(ProgramFileTest, ReadingEmptiesEveryRowAfterTheProgram) {
    std::vector<Row> earlier(20, Row{"A ", "1", "старый"});
    WriteRows(grid, earlier);
    // Row 40 lies far beyond the row count of 22 set next. Hidden rows matter because a save can
    // go on past the count, so the read has to clear them as well.
    grid.SetCell(kCommentCol, 40, "далеко");
    grid.SetRowCount(22);
    LoadBytes("0\r\n\r\nR  \r\nW  \r\n");
    EXPECT_EQ(RowsRead(grid), (std::vector<Row>{{"R ", "", ""}, {"W ", "", ""}}));
    for (int r = 3; r <= 40; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(grid.Cell(kCommandCol, r), "");
        EXPECT_EQ(grid.Cell(kOperandCol, r), "");
        EXPECT_EQ(grid.Cell(kCommentCol, r), "");
    }
}

TEST_F(ProgramFileTest, OpenThenSaveGivesTheSameBytes) {
    std::string everyByte;
    for (int b = 0; b < 256; ++b) {
        // LF and CR would end the line and byte 26 the file, so these three cannot stand inside a
        // text. The other 253 bytes must survive, including 0x98, to which code page 1251 assigns
        // no character.
        if (b != '\n' && b != '\r' && b != 26) everyByte += static_cast<char>(b);
    }
    // The bytes follow the writer's own layout, with both blanks present in each program line; a
    // shorter form such as "H" would come back padded. The run of all bytes stands only in the
    // problem and in a comment, because the blank in it would end an operand.
    const std::string bytes = "2\r\n" + everyByte + "\r\n\xD1\xF3\xEC\xEC\xE0\r\n1 2 3\r\n" +
                              "L  =5 \xEA\xEE\xEC\xEC\xE5\xED\xF2\xE0\xF0\xE8\xE9\r\nSt 1 " +
                              everyByte + "\r\n\xC6   \r\nH   \r\n";
    const std::string original = folder / "original.lof";
    WriteBytes(original, bytes);
    EXPECT_TRUE(LoadProgram(window, grid, original));
    std::string copy = folder / "copy.lof";
    SaveProgram(window, grid, copy);
    EXPECT_EQ(ReadBytes(copy), bytes);
}

// The search covers the whole path, so a folder named lessons.lof is enough to keep "prog" without
// an extension. For the same reason the path of the temporary folder must not contain ".lof", or
// the first case would fail.
TEST_F(ProgramFileTest, AppendsTheExtensionUnlessItOccursAnywhereInTheName) {
    std::filesystem::create_directory(folder.Path() / "lessons.lof");
    const struct {
        std::string given;
        std::string used;
    } cases[] = {
        {"prog", "prog.lof"},         {"prog.lof", "prog.lof"},
        {"prog.LOF", "prog.LOF.lof"},  // the test is case-sensitive
        {"prog.lofx", "prog.lofx"},   {"lessons.lof/prog", "lessons.lof/prog"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        std::string name = folder / c.given;
        SaveProgram(window, grid, name);
        // SaveProgram hands the name it used back through its reference parameter.
        EXPECT_EQ(name, folder / c.used);
        EXPECT_TRUE(std::filesystem::is_regular_file(name));
    }
}

// Besides a missing file: a FIFO without a writer would block the reader for ever, a device
// reads without end, a huge file fills the memory. All fail at once.
TEST_F(ProgramFileTest, FilesThatCannotBeReadFailWithNothingChanged) {
    SKIP_WITHOUT_SPECIAL_FILES();
    const SpecialFiles special(folder);
    const std::string huge = folder / "huge.lof";
    WriteBytes(huge, "");
    // One byte over the limit, so the size check alone must refuse it.
    std::filesystem::resize_file(huge, kMaxFileBytes + 1);  // sparse: no disk space taken
    const Contents before = ContentsOf(window, grid);
    const auto notRegular = [](const std::string& name, const char* kind) {
        return "Открыть можно только обычный файл, а «" + name + "» — " + kind;
    };
    // The first two cases differ only in whether the folder exists, which decides between "File
    // not found" and "Invalid filename". Only the first line of each message is compared here; the
    // second is checked in ErrnoValuesMapOntoTheProgramsCodesWithTheCauseBelow.
    const struct {
        std::string name;
        int code;
        std::string message;
    } cases[] = {
        {folder / "missing.lof", FileError::kFileNotFound, "File not found"},
        {folder / "no-folder/prog.lof", FileError::kInvalidFilename, "Invalid filename"},
        {special.folder, FileError::kNotRegularFile, notRegular(special.folder, "папка")},
        {special.fifo, FileError::kNotRegularFile, notRegular(special.fifo, "канал")},
        {special.device, FileError::kNotRegularFile, notRegular(special.device, "устройство")},
        {special.socket, FileError::kNotRegularFile, notRegular(special.socket, "сокет")},
        {huge, FileError::kFileTooLarge, "Файл «" + huge + "» слишком велик: больше 64 МиБ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            LoadProgram(window, grid, c.name);
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.Code(), c.code);
            EXPECT_EQ(FirstLine(error.what()), c.message);
        }
        EXPECT_EQ(ContentsOf(window, grid), before);
    }
}

// The first line is the program's file error; the second names the file and the cause.
TEST_F(ProgramFileTest, ErrnoValuesMapOntoTheProgramsCodesWithTheCauseBelow) {
    const std::string inFolder = folder / "prog.lof";
    const std::string inMissingFolder = folder / "missing/prog.lof";
    const std::string quoted = "«" + inFolder + "»";
    const std::string cannotOpen = "Не удалось открыть " + quoted + ": ";
    const std::string cannotSave = "Не удалось сохранить " + quoted + ": ";
    // This file must exist for its EACCES case: when saving, the message speaks of the file if it
    // is there and of its folder if it is not.
    WriteBytes(folder / "existing.lof", "");
    // The errno value alone does not decide the result: ENOENT gives 2 when the folder exists and
    // 3 when it is missing, and the action chooses the wording. Values without a code of their own
    // pass through unchanged. On Linux EIO is 5, the same number as the code for access denied, so
    // only the message tells these two apart.
    const struct {
        int errnoValue;
        std::string name;
        FileAction action;
        int code;
        std::string message;
    } cases[] = {
        {ENOENT, inFolder, FileAction::Open, 2,
         "File not found\n" + cannotOpen + "такого файла нет"},
        {ENOENT, inMissingFolder, FileAction::Open, 3,
         "Invalid filename\nНе удалось открыть «" + inMissingFolder + "»: нет папки «" +
             (folder / "missing") + "»"},
        {ENOTDIR, inFolder, FileAction::Open, 3,
         "Invalid filename\n" + cannotOpen + "в пути к нему есть файл там, где должна быть папка"},
        {EMFILE, inFolder, FileAction::Open, 4,
         "Too many open files\n" + cannotOpen + "открыто слишком много файлов"},
        {ENFILE, inFolder, FileAction::Save, 4,
         "Too many open files\n" + cannotSave + "открыто слишком много файлов"},
        {EACCES, inFolder, FileAction::Open, 5, "File access denied\nНет прав на чтение " + quoted},
        {EACCES, folder / "existing.lof", FileAction::Save, 5,
         "File access denied\nНет прав на запись в «" + (folder / "existing.lof") + "»"},
        {EPERM, inFolder, FileAction::Save, 5,
         "File access denied\nНет прав на запись в папку «" + folder.Path().string() + "»"},
        {EROFS, inFolder, FileAction::Save, 5,
         "File access denied\n" + cannotSave + "диск доступен только для чтения"},
        {EIO, inFolder, FileAction::Open, EIO,
         "I/O error " + std::to_string(EIO) + "\n" + cannotOpen +
             "ошибка чтения или записи на диске"},
        {ENOSPC, inFolder, FileAction::Save, ENOSPC,
         "I/O error " + std::to_string(ENOSPC) + "\n" + cannotSave + "диск заполнен"},
        {ELOOP, inFolder, FileAction::Open, ELOOP,
         "I/O error " + std::to_string(ELOOP) + "\n" + cannotOpen +
             "слишком много символических ссылок"},
        {EAGAIN, inFolder, FileAction::Open, EAGAIN,
         "I/O error " + std::to_string(EAGAIN) + "\n" + cannotOpen +
             "файл занят другой программой"},
        {EXDEV, inFolder, FileAction::Save, EXDEV,
         "I/O error " + std::to_string(EXDEV) + "\n" + cannotSave + "ошибка системы " +
             std::to_string(EXDEV)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errnoValue);
        const FileError error = FileError::FromErrno(c.errnoValue, c.name, c.action);
        EXPECT_EQ(error.Code(), c.code);
        EXPECT_EQ(error.what(), c.message);
    }
    // MessageFor knows only the number, so it gives the first line without a file name or cause.
    EXPECT_EQ(FileError::MessageFor(106), "Invalid numeric input");
    EXPECT_EQ(FileError::MessageFor(32), "I/O error 32");
}

// Names from a Windows archive are in code page 1251; the messages and the title show them so.
TEST(ShownFileNameTest, ShowsUtf8AsItIsAndOtherBytesAsCodePage1251) {
    EXPECT_EQ(ShownFileName("/tmp/сумма.lof"), "/tmp/сумма.lof");
    // These bytes do not form valid UTF-8, so the name is converted from code page 1251.
    EXPECT_EQ(ShownFileName("/tmp/\xF1\xF3\xEC\xEC\xE0.lof"), "/tmp/сумма.lof");
    // The byte FF cannot occur in UTF-8; in code page 1251 it is "я".
    EXPECT_EQ(QuotedFileName("a\xFF.lof"), "«aя.lof»");
}

class SaveFailureTest : public ProgramFileTest {
protected:
    // Saves over an existing file and expects it, and the folder, as they were.
    template <typename Error>
    std::optional<Error> SaveOverExisting(const Program& program, mode_t mode) {
        // Error is the one exception type the caller expects. Another type is not caught here and
        // fails the test as an uncaught exception.
        const std::string name = folder / "prog.lof";
        WriteBytes(name, "old contents");
        chmod(name.c_str(), mode);
        const auto namesBefore = folder.Names();
        FakeFilesWindow source;
        source.problem = program.problem;
        StringGrid table(kProgramColumns, kStartRows);
        WriteRows(table, program.rows);
        // The name is given without its extension, so the check below also shows that the caller
        // gets the full name back when the save fails.
        std::string fileName = folder / "prog";
        std::optional<Error> caught;
        try {
            SaveProgram(source, table, fileName);
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            caught = error;
        }
        EXPECT_EQ(fileName, name);
        EXPECT_EQ(ReadBytes(name), "old contents");
        EXPECT_EQ(folder.Names(), namesBefore);
        // Empty when the save did not throw, so callers assert the optional before they look into
        // it.
        return caught;
    }
};

TEST_F(SaveFailureTest, ReadOnlyTargetIsRefusedAndKept) {
    // Replacing a file by a new one needs write permission on the folder only, so the refusal has
    // to come from a look at the mode of the file itself.
    const auto error = SaveOverExisting<FileError>({{"новое"}, "", {}}, 0444);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Code(), FileError::kAccessDenied);
    EXPECT_EQ(error->what(),
              "File access denied\nНет прав на запись в «" + (folder / "prog.lof") + "»");
}

TEST_F(SaveFailureTest, CharacterOutsideTheCodePageWritesNothing) {
    // The Greek letter stands in the last cell, after text that converts without trouble. The old
    // file can only stay whole if the conversion is finished before it is touched.
    const auto error =
        SaveOverExisting<CodePageError>({{"ok"}, "", {{"L ", "=1", "угол α"}}}, 0644);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Character(), U'α');
    EXPECT_NE(std::string(error->what()).find("«α»"), std::string::npos);

    // The same for a name that does not exist yet: no empty or partial file may appear.
    std::string fresh = folder / "fresh";
    FakeFilesWindow source;
    source.input = "Ω";
    EXPECT_THROW(SaveProgram(source, grid, fresh), CodePageError);
    EXPECT_FALSE(std::filesystem::exists(fresh));
}

TEST_F(ProgramFileTest, SavingIntoAMissingFolderFailsWithInvalidFilename) {
    std::string name = folder / "missing/prog";
    try {
        SaveProgram(window, grid, name);
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Code(), FileError::kInvalidFilename);
    }
    // The extension is added to the caller's name even though the save failed.
    EXPECT_EQ(name, folder / "missing/prog.lof");
}

TEST_F(ProgramFileTest, SavingOntoAnythingButARegularFileIsRefusedAndTouchesNothing) {
    SKIP_WITHOUT_SPECIAL_FILES();
    const SpecialFiles special(folder);
    const auto namesBefore = folder.Names();
    // The device is reached through its link. "/dev/null" itself contains no ".lof", so the save
    // would add the extension and aim at another file.
    for (const std::string& target :
         {special.folder, special.fifo, special.deviceLink, special.socket}) {
        SCOPED_TRACE(target);
        // status() follows links, so for the device link this is the type of the device behind it.
        // A link replaced by a regular file would show as a changed type.
        const auto typeBefore = std::filesystem::status(target).type();
        std::string name = target;
        try {
            SaveProgram(window, grid, name);
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.Code(), FileError::kNotRegularFile);
            EXPECT_NE(std::string(error.what()).find("Сохранить можно только в обычный файл"),
                      std::string::npos)
                << error.what();
        }
        EXPECT_EQ(std::filesystem::status(target).type(), typeBefore);
        EXPECT_EQ(folder.Names(), namesBefore);
    }
}

// A file the reader would refuse is not written: too many bytes, or too many lines.
TEST_F(ProgramFileTest, ProgramLargerThanTheReaderTakesIsNotSaved) {
    FakeFilesWindow bytes;
    // The input alone fills the byte limit; the count line and the line ends push the file over
    // it.
    bytes.input.assign(kMaxFileBytes, '1');
    FakeFilesWindow lines;
    lines.problem.assign(kMaxFileLines - 1, "");  // with the count and the input line: one too many
    for (const FakeFilesWindow* source : {&bytes, &lines}) {
        std::string name = folder / "big.lof";
        try {
            SaveProgram(*source, grid, name);
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.Code(), FileError::kFileTooLarge);
        }
        EXPECT_FALSE(std::filesystem::exists(name));
    }
}

TEST_F(ProgramFileTest, ReplacingKeepsTheFilesPermissionsAndWritesThroughALink) {
    const std::string target = folder / "target.lof";
    WriteBytes(target, "old");
    // A mode unlike the usual 0644, so that a new file created with default permissions would be
    // noticed.
    chmod(target.c_str(), 0640);
    std::filesystem::create_symlink(target, folder / "link.lof");
    std::string name = folder / "link.lof";
    SaveProgram(window, grid, name);

    // The new contents must go to the link's target; replacing the name that was given would turn
    // the link into a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.lof"));
    EXPECT_EQ(ReadBytes(target),
              "1\r\n\xF1\xF2\xE0\xF0\xEE\xE5 \xF3\xF1\xEB\xEE\xE2\xE8\xE5\r\n9 9\r\n"
              "L  =1 \xF1\xF2\xE0\xF0\xFB\xE9\r\nW   \r\nH   \xEA\xEE\xED\xE5\xF6\r\n");
    struct stat status {};
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"link.lof", "target.lof"}));

    // A link whose target is missing, named relative to the link: the target is created.
    std::filesystem::create_directory(folder.Path() / "sub");
    // Taken from the link's own folder sub, "../created.lof" means created.lof in the temporary
    // folder. Resolved against the current directory, it would land somewhere else.
    std::filesystem::create_symlink("../created.lof", folder.Path() / "sub" / "dangling.lof");
    name = folder / "sub/dangling.lof";
    SaveProgram(window, grid, name);
    EXPECT_TRUE(std::filesystem::is_symlink(name));
    // Both saves wrote the same window and grid, so the two files must be equal.
    EXPECT_EQ(ReadBytes(folder / "created.lof"), ReadBytes(target));
}

TEST_F(ProgramFileTest, SavingAFileWithTwoLinksWritesItInPlace) {
    SKIP_WITHOUT_SPECIAL_FILES();
    const std::string target = folder / "target.lof";
    WriteBytes(target, std::string(500, 'x'));  // longer than what replaces it
    std::filesystem::create_hard_link(target, folder / "second.lof");
    std::string name = target;
    SaveProgram(window, grid, name);
    // Putting a new file in place of the old one would leave second.lof with the old text and a
    // link count of 1. Two links and equal contents under both names show that the same file was
    // written.
    EXPECT_EQ(std::filesystem::hard_link_count(target), 2u);
    EXPECT_EQ(ReadBytes(folder / "second.lof"), ReadBytes(target));
    EXPECT_EQ(ReadBytes(target).substr(0, 3), "1\r\n");
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"second.lof", "target.lof"}));
}

TEST_F(ProgramFileTest, ReplacingKeepsTheFilesOwnerAndGroup) {
    if (geteuid() != 0) GTEST_SKIP() << "giving a file to another owner needs root";
    const std::string target = folder / "theirs.lof";
    WriteBytes(target, "old");
    // Neither id is root's, so a replacement that simply belonged to the saving process would fail
    // the checks below.
    ASSERT_EQ(chown(target.c_str(), 12345, 23456), 0);
    std::string name = target;
    SaveProgram(window, grid, name);
    struct stat status {};
    ASSERT_EQ(stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 12345u);
    EXPECT_EQ(status.st_gid, 23456u);
    EXPECT_NE(ReadBytes(target), "old");
}

// Root writes into any folder: it saves as the user "nobody", to whom the folder is closed.
TEST_F(ProgramFileTest, WritableFileInAReadOnlyFolderIsSavedInPlace) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no users and no processes of their own under node";
#endif
    const std::string target = folder / "prog.lof";
    WriteBytes(target, "old");
    // The file is open to every user while the folder takes no new names. A new file beside the
    // old one is therefore impossible, and writing in place is the only way left.
    ASSERT_EQ(chmod(target.c_str(), 0666), 0);
    ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);
    // Reports by return value because it may run in a child process, where a gtest failure would
    // not reach the parent.
    const auto save = [&] {
        std::string name = target;
        try {
            SaveProgram(window, grid, name);
            return 0;
        } catch (const std::exception&) {
            return 1;
        }
    };
    if (geteuid() == 0) {
        const pid_t child = fork();
        // The group is changed first: once the user is no longer root, the process may not change
        // its group. Status 2 marks a failed change of user, apart from 1 for a failed save. _exit
        // ends the child at once, without returning into gtest or running the exit handlers it
        // inherited.
        if (child == 0) _exit(setgid(65534) == 0 && setuid(65534) == 0 ? save() : 2);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    } else {
        EXPECT_EQ(save(), 0);
    }
    // Gives the folder its write permission back, without which an ordinary user could not delete
    // the file in it.
    chmod(folder.Path().c_str(), 0755);
    EXPECT_EQ(ReadBytes(target).substr(0, 3), "1\r\n");
    EXPECT_EQ(folder.Names(), std::set<std::string>{"prog.lof"});
}

}  // namespace
}  // namespace lof

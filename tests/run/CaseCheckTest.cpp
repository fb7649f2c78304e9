/*
 * Runs small programs against expected output and checks how the cases for such runs are named,
 * stored and read back. The first tests turn a one-line program text into a grid, run it under a
 * step limit and look at the verdict together with the run's end and output. The others append
 * cases to files in a temporary folder, then compare the exact bytes and parse the file again, so
 * that writer and reader are held to the same format.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../files/TempFolder.h"
#include "CaseCheck.h"
#include "CaseFile.h"
#include "Machine.h"
#include "StringGrid.h"

namespace lof {
namespace {

using filetest::ReadBytes;
using filetest::TempFolder;
using filetest::WriteBytes;

// A program from its rows written "L =5; W; H": a command, then its operand if any.
StringGrid Program(const std::string& rows) {
    StringGrid program(kProgramColumns, kStartRows);
    std::istringstream items(rows);
    int row = 0;
    for (std::string item; std::getline(items, item, ';');) {
        std::istringstream parts(item);
        std::string command, operand;
        // A command without an operand leaves the second string empty, so its operand cell is
        // written as "".
        parts >> command >> operand;
        // One-letter commands are stored with a blank after them: "W" becomes "W ", while "St"
        // stays as it is.
        if (command.size() < 2) command += ' ';
        // The increment comes before the two writes below, so the first command lands in row 1.
        // The count of row + 2 leaves at least one blank row after the last command.
        program.SetRowCount(std::max(program.RowCount(), ++row + 2));
        program.SetCell(kCommandCol, row, command);
        program.SetCell(kOperandCol, row, operand);
    }
    return program;
}

// Reads numbers until a 0 and writes their sum.
const std::string kSum = "L =0; St 1; R; JZ 7; A 1; J 2; L 1; W; H";

// One run and its verdict. The end and the output are compared even where the case is to fail, so
// that a row cannot fail for another reason than the one it is named after.
struct CheckRow {
    const char* name;
    std::string program;
    std::string input;
    std::string expected;
    bool passed;
    RunEnd end;
    std::string output;
};

// The numbers must match however they are spaced, and only a halted run can pass.
TEST(CheckCase, PassesOnlyAHaltWithTheExpectedNumbers) {
    // With "1 2 3 0" the sum in register 1 goes 0, 1, 3, 6; the 0 then jumps to row 7, which loads
    // the 6 for writing. With "1 2 0" it stops at 3, which is not the expected 6. In the last
    // three rows the output agrees with the expectation, and the way the run ends is what fails
    // them.
    const std::vector<CheckRow> rows = {
        {"equal", kSum, "1 2 3 0", "6", true, RunEnd::Halt, "6"},
        {"spaced differently", "L =1; W; L =2; W; H", "", "  1\t2 ", true, RunEnd::Halt, "1 2"},
        {"other number", kSum, "1 2 0", "6", false, RunEnd::Halt, "3"},
        {"a number more", "L =1; W; L =2; W; H", "", "1", false, RunEnd::Halt, "1 2"},
        {"no output expected", "H", "", "", true, RunEnd::Halt, ""},
        {"right output, then a warning", "L =6; W; R", "", "6", false, RunEnd::BadInput, "6"},
        {"fault", "L =1; D =0; H", "", "", false, RunEnd::Fault, ""},
        {"endless loop", "J 1", "", "", false, RunEnd::StepLimit, ""},
    };
    for (const CheckRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The limit of 1000 steps is what ends the "J 1" row; the other programs end long before
        // it.
        const CaseOutcome outcome = CheckCase(Program(row.program), row.input, row.expected, 1000);
        EXPECT_EQ(outcome.Passed, row.passed);
        EXPECT_EQ(outcome.Run.End, row.end);
        // The outcome's output comes without the blank that a write puts after its number: "6",
        // not "6 ".
        EXPECT_EQ(outcome.Output(), row.output);
    }
}

TEST(CheckCase, TheStepLimitsMessageNamesTheLimit) {
    const CaseOutcome outcome = CheckCase(Program("J 1"), "", "", 250);
    EXPECT_EQ(outcome.Run.Message, "Превышен предел шагов: 250");
    EXPECT_EQ(outcome.Run.Steps, 250u);
}

TEST(CaseFileBeside, NamedLikeTheProgramInItsFolder) {
    EXPECT_EQ(CaseFileBeside("/work/Examples/sum.lof"), "/work/Examples/sum.cases");
    // A dot in a folder's name does not start an extension, and of several in the file's name the
    // last one counts.
    EXPECT_EQ(CaseFileBeside("/work/v1.2/sum"), "/work/v1.2/sum.cases");
    EXPECT_EQ(CaseFileBeside("sum.old.lof"), "sum.old.cases");
}

// Cases added from runs are read back by the case reader as the cases they were.
TEST(AppendCase, CreatesTheFileAndAddsCasesTheReaderReadsBack) {
    TempFolder folder;
    const std::string file = folder / "sum.cases";
    EXPECT_EQ(AppendCase(file, "sum.lof", "1 2 3 0", "6 "), 1);
    // An empty input still gets its own line. Without it the case would read back as one that has
    // no input, which is not the same as an empty one.
    EXPECT_EQ(AppendCase(file, "sum.lof", "", ""), 2);
    EXPECT_EQ(ReadBytes(file), "ввод: 1 2 3 0\nвывод: 6\nввод: \nвывод: \n");
    const std::vector<ProgramCase> cases = CaseFile::Read(file).CasesFor("sum.lof");
    ASSERT_EQ(cases.size(), 2u);
    EXPECT_EQ(cases[0].Input, "1 2 3 0");
    EXPECT_EQ(cases[0].Expected, "6");
    EXPECT_EQ(cases[1].Input, "");
    EXPECT_EQ(cases[1].Expected, "");
}

struct AppendRow {
    const char* name;
    std::string before;
    std::string after;
    int number;  // the new case's among the program's
};

// A case goes where the reader gives it to the program: under the program's own section, or
// with the common cases when the file has no sections.
TEST(AppendCase, KeepsTheCaseForItsProgram) {
    // The number counts the common cases too: in "own section last" one common case and one of
    // sum.lof make the new one the third, and the case of max.lof does not count. When another
    // section is last, a second [sum.lof] header is added, since a case put straight at the end
    // would go to max.lof. Line ends already in the file stay as they were.
    const std::vector<AppendRow> rows = {
        {"no line end at the end", "вывод: 1", "вывод: 1\nввод: 5\nвывод: 5\n", 2},
        {"common cases", "# sums\nввод: 0\nвывод: 0\n",
         "# sums\nввод: 0\nвывод: 0\nввод: 5\nвывод: 5\n", 2},
        {"own section last", "вывод: 0\n[max.lof]\nвывод: 1\n[sum.lof]\nвывод: 2\n",
         "вывод: 0\n[max.lof]\nвывод: 1\n[sum.lof]\nвывод: 2\nввод: 5\nвывод: 5\n", 3},
        {"other section last", "[sum.lof]\nвывод: 2\n[max.lof]\r\nвывод: 1\r\n",
         "[sum.lof]\nвывод: 2\n[max.lof]\r\nвывод: 1\r\n\n[sum.lof]\nввод: 5\nвывод: 5\n", 2},
    };
    for (const AppendRow& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        const std::string file = folder / "cases.cases";
        WriteBytes(file, row.before);
        EXPECT_EQ(AppendCase(file, "sum.lof", "5", "5 "), row.number);
        EXPECT_EQ(ReadBytes(file), row.after);
        EXPECT_EQ(CaseFile::Read(file).CasesFor("sum.lof").back().Input, "5");
    }
}

TEST(AppendCase, LeavesAFileItCannotReadAsItIs) {
    TempFolder folder;
    const std::string file = folder / "bad.cases";
    WriteBytes(file, "ввод: 1\nчто-то\n");
    EXPECT_THROW(AppendCase(file, "sum.lof", "5", "5"), std::runtime_error);
    // The bytes are compared because an append that wrote first and parsed later would throw as
    // well, but leave a changed file.
    EXPECT_EQ(ReadBytes(file), "ввод: 1\nчто-то\n");
    try {
        // A missing file is created, as the tests above show, but a missing folder is not.
        AppendCase(folder / "no-such-folder/x.cases", "sum.lof", "5", "5");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("не удалось записать файл случаев"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace lof

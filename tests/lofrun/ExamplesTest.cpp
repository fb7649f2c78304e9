/*
 * Gathers the commands and operand modes of the .lof programs in LOF_EXAMPLES_DIR into two sets,
 * checking each file's statement, input line and comments on the way. The sets are compared for
 * equality after the last file, so an unexpected command fails the test just as a missing one
 * does.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Machine.h"
#include "ProgramContents.h"

namespace lof {
namespace {

std::vector<std::string> ExampleFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(LOF_EXAMPLES_DIR))
        if (entry.path().extension() == ".lof") files.push_back(entry.path().string());
    return files;
}

// The casts matter where char is signed: there 0xD0 reads as -48 and would never equal the
// constant.
bool HasCyrillic(const std::string& text) {
    // Cyrillic letters are two UTF-8 bytes led by 0xD0 or 0xD1.
    for (const char c : text)
        if (static_cast<unsigned char>(c) == 0xD0 || static_cast<unsigned char>(c) == 0xD1)
            return true;
    return false;
}

// The examples teach the whole machine: every command and every operand mode, each program
// with a Russian statement, an input line and a comment on every row.
TEST(Examples, CoverEveryCommandAndOperandModeWithStatementsAndComments) {
    const std::vector<std::string> files = ExampleFiles();
    EXPECT_GE(files.size(), 8u);
    std::set<std::string> commands;
    std::set<char> modes;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const ProgramContents program = ProgramContents::Read(file);
        // Stops the test here, since front() on an empty vector is undefined.
        ASSERT_FALSE(program.ProblemLines().empty());
        EXPECT_TRUE(HasCyrillic(program.ProblemLines().front()));
        EXPECT_FALSE(program.InputLine().empty());
        const StringGrid& rows = program.Comands();
        EXPECT_GT(rows.RowCount(), 2);
        // A program of two commands has four rows: the loop takes 1 and 2, leaving out row 0 and
        // the last.
        for (int row = 1; row < rows.RowCount() - 1; ++row) {
            const std::string& command = rows.Cell(kCommandCol, row);
            const std::string& operand = rows.Cell(kOperandCol, row);
            EXPECT_FALSE(rows.Cell(kCommentCol, row).empty()) << "row " << row;
            commands.insert(command);
            // A jump's operand is a row, so the "2" of a "J " must not count as mode 'n'.
            const bool memory =
                command != "R " && command != "W " && command != "H " && !command.starts_with('J');
            // "=5" gives '=', "12" gives 'n'; another first character goes in as itself.
            if (memory && !operand.empty())
                modes.insert(operand[0] >= '0' && operand[0] <= '9' ? 'n' : operand[0]);
        }
    }
    EXPECT_EQ(commands, (std::set<std::string>{"L ", "St", "A ", "S ", "M ", "D ", "R ", "W ", "J ",
                                               "JG", "JZ", "H "}));
    EXPECT_EQ(modes, (std::set<char>{'=', 'n', '*'}));
}

}  // namespace
}  // namespace lof

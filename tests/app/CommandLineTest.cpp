#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CommandLine.h"
#include "FileNames.h"

namespace {

// The file named on the command line keeps its bytes, also where they are not UTF-8, and is
// named from the folder the program started in.
TEST(CommandLineTest, ProgramFileKeepsItsBytesAndBecomesAbsolute) {
    const std::string current = std::filesystem::current_path().string();
    const struct {
        std::string argument;
        std::string file;
    } cases[] = {
        {"\xD1\xF3\xEC\xEC\xE0.lof", current + "/\xD1\xF3\xEC\xEC\xE0.lof"},
        {"/tmp/сумма.lof", "/tmp/сумма.lof"},
        {"sub/x.lof", current + "/sub/x.lof"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        std::string argument = c.argument;
        char name[] = "lof-machine";
        char* argv[] = {name, argument.data(), nullptr};
        EXPECT_EQ(FileNameFromQString(ProgramFileArgument(2, argv)), c.file);
    }
    char name[] = "lof-machine";
    char empty[] = "";
    char* alone[] = {name, nullptr};
    char* emptyName[] = {name, empty, nullptr};
    EXPECT_TRUE(ProgramFileArgument(1, alone).isEmpty());
    EXPECT_TRUE(ProgramFileArgument(2, emptyName).isEmpty());
}

}  // namespace

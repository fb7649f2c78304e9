#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LofTestFiles.h"

namespace lof {
namespace {

using testing::FileRow;

struct ProcessOutcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Quoted(const std::string& arg) {
    std::string quoted = "'";
    for (const char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the built lof-run with the arguments, as a shell would.
class LofRunProcessTest : public testing::LofFilesTest {
protected:
    ProcessOutcome RunLofRun(const std::vector<std::string>& args) {
        const std::string errPath = PathOf("stderr.txt");
        std::string command = Quoted(LOF_RUN_EXE);
        for (const std::string& arg : args) command += ' ' + Quoted(arg);
        command += " 2>" + Quoted(errPath);
        ProcessOutcome outcome;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            ADD_FAILURE() << "cannot start " << command;
            return outcome;
        }
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            outcome.out.append(buffer, n);
        const int status = pclose(pipe);
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream err(errPath, std::ios::binary);
        outcome.err.assign(std::istreambuf_iterator<char>(err), {});
        return outcome;
    }
};

TEST_F(LofRunProcessTest, PrintsOutputAndEndOnTheirStreamsWithTheExitStatus) {
    const std::string file =
        WriteLof("p.lof", "6 7", {{"R ", "", ""}, {"W ", "", ""}, {"R ", "", ""}, {"W ", "", ""}});
    ProcessOutcome outcome = RunLofRun({file});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "6 7 \n");
    EXPECT_EQ(outcome.err, "Не указана команда\n");

    outcome = RunLofRun({"--max-steps"});
    EXPECT_EQ(outcome.status, 64);
    EXPECT_EQ(outcome.out, "");
}

// An endless write loop stops at 64 MiB of output with an end of its own.
TEST_F(LofRunProcessTest, TheOutputLimitEndsAnEndlessWriteLoop) {
    const std::string file =
        WriteLof("w.lof", "", {{"L ", "=-2000000000", ""}, {"W ", "", ""}, {"J ", "2", ""}});
    const ProcessOutcome outcome = RunLofRun({"--max-steps", "100000000", file});
    EXPECT_EQ(outcome.status, 3);
    EXPECT_EQ(outcome.err, "Превышен предел выходных данных: 67108864 байт\n");
    const std::size_t writes = (std::size_t{64} << 20) / 12;
    EXPECT_EQ(outcome.out.size(), writes * 12 + 1);  // and the line end
    EXPECT_TRUE(outcome.out.starts_with("-2000000000 -2000000000 "));
}

// Every example program runs to its end with the output its cases expect, its own input
// line included.
TEST_F(LofRunProcessTest, ExamplesPassTheirCases) {
    std::vector<std::string> args = {"--cases", LOF_EXAMPLE_CASES};
    for (const auto& entry : std::filesystem::directory_iterator(LOF_EXAMPLES_DIR))
        if (entry.path().extension() == ".lof") args.push_back(entry.path().string());
    ASSERT_GE(args.size(), 2u + 8u);
    const ProcessOutcome outcome = RunLofRun(args);
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    EXPECT_EQ(outcome.out.find("НЕВЕРНО"), std::string::npos) << outcome.out;
}

}  // namespace
}  // namespace lof

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdint>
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
    // stdoutTo: a file that standard output goes to instead of the test; shellBefore: shell
    // commands run first, in the same shell (a limit, say).
    ProcessOutcome RunLofRun(const std::vector<std::string>& args, const std::string& stdoutTo = {},
                             const std::string& shellBefore = {}) {
        const std::string errPath = PathOf("stderr.txt");
        std::string command = shellBefore + Quoted(LOF_RUN_EXE);
        for (const std::string& arg : args) command += ' ' + Quoted(arg);
        command += " 2>" + Quoted(errPath);
        if (!stdoutTo.empty()) command += " >" + Quoted(stdoutTo);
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

// Output written into a full disk is no success, whatever was printed.
TEST_F(LofRunProcessTest, OutputThatCannotBeWrittenEndsWithStatusFour) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    const std::string file = WriteLof("p.lof", "", {{"W ", "", ""}, {"H ", "", ""}});
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{file}, {"--json", file}, {"--help"}}) {
        SCOPED_TRACE(args.front());
        const ProcessOutcome outcome = RunLofRun(args, "/dev/full");
        EXPECT_EQ(outcome.status, 4);
        EXPECT_TRUE(outcome.err.ends_with("lof-run: не удалось записать стандартный вывод\n"))
            << outcome.err;
    }
}

// A FIFO with no writer would block a plain read for ever; a huge file would fill the memory.
TEST_F(LofRunProcessTest, FifosAndHugeFilesAreRefusedAtOnce) {
    const std::string fifo = PathOf("fifo.lof");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::string huge = WriteText("huge.lof", "");
    std::filesystem::resize_file(huge, (std::uintmax_t{64} << 20) + 1);  // sparse
    const std::string program = WriteLof("p.lof", "", {{"H ", "", ""}});
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{fifo}, "Открыть можно только обычный файл, а «" + fifo + "» — канал."},
        {{huge}, "Файл «" + huge + "» слишком велик: больше 64 МиБ."},
        {{"--cases", fifo, program}, "» — канал."},
        {{"--cases", huge, program}, "слишком велик: больше 64 МиБ."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args[c.args.size() > 1 ? 1 : 0]);
        const ProcessOutcome outcome = RunLofRun(c.args);
        EXPECT_EQ(outcome.status, 4);
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    }
}

// Memory goes with the rows: a file of more lines than any program needs is refused at once,
// naming the limit; a long program still runs, to the end of the rows a run can reach.
TEST_F(LofRunProcessTest, ProgramsFarLongerThanARunReachesRunOrAreRefusedAtOnce) {
    std::string rows;
    for (int row = 0; row < 100'000; ++row) rows += "A  =0 \r\n";
    const std::string longProgram = WriteText("long.lof", "0\r\n\r\n" + rows);
    ProcessOutcome outcome = RunLofRun({"--json", longProgram});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.out.find(R"("end":"fault","message":"Integer overflow.","steps":65535,)"),
              std::string::npos)
        << outcome.out;

    const std::string tooLong = WriteText("too-long.lof", "0\r\n" + std::string(1 << 20, '\n'));
    outcome = RunLofRun({tooLong});
    EXPECT_EQ(outcome.status, 4);
    EXPECT_EQ(outcome.err, "Файл «" + tooLong + "» слишком велик: больше 1048576 строк.\n");
}

// A file that needs more memory than the process may have ends with a message that says so,
// naming the file, where a program of its own still runs under the same limit.
TEST_F(LofRunProcessTest, FileTooLargeForTheMemoryLeftSaysSo) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer's shadow memory does not fit under a memory limit";
#endif
    std::string rows;
    for (int row = 0; row < 400'000; ++row) rows += "A  =1 \r\n";  // about 100 MB of rows
    const std::string large = WriteText("large.lof", "0\r\n\r\n" + rows);
    const std::string small = WriteLof("small.lof", "", {{"H ", "", ""}});
    const std::string limit = "ulimit -v 65536; ";  // KiB
    EXPECT_EQ(RunLofRun({small}, {}, limit).status, 0);
    const ProcessOutcome outcome = RunLofRun({large}, {}, limit);
    EXPECT_EQ(outcome.status, 4);
    EXPECT_EQ(outcome.err, "Недостаточно памяти, чтобы открыть «" + large + "».\n");
}

// Every example program comes with its cases beside it and passes them, each case with its
// own input line, so that a changed input line in the program file fails none.
TEST_F(LofRunProcessTest, ExamplesPassTheCasesBesideThem) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(LOF_EXAMPLES_DIR)) {
        if (entry.path().extension() != ".lof") continue;
        const std::string cases = std::filesystem::path(entry.path()).replace_extension(".cases");
        SCOPED_TRACE(cases);
        const ProcessOutcome outcome =
            RunLofRun({"--cases", cases, "--strict-input", entry.path().string()});
        EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
        EXPECT_EQ(outcome.out.find("НЕВЕРНО"), std::string::npos) << outcome.out;
        EXPECT_NE(outcome.out.find("верно"), std::string::npos) << outcome.out;
        ++checked;
    }
    EXPECT_GE(checked, 8);
}

}  // namespace
}  // namespace lof

/*
 * Runs the lof-run command line within the test process and checks its exit status and the exact
 * text of both output streams. Most tests write program, case or roster files into the fixture's
 * folder, pass their paths to RunTool and compare the Outcome. Together they fix the statuses: 0
 * for a halt, help or a check passed in full, 1 for a run or check that went wrong, 2 for a
 * machine fault, 3 for the step limit, 4 for unreadable files or lost output, 64 for wrong usage.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "LofRun.h"
#include "LofTestFiles.h"

namespace lof {
namespace {

using testing::FileRow;

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome RunTool(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunLofRun(args, out, err);
    return {status, out.str(), err.str()};
}

// Lines of a text that contain every one of the pieces.
int LinesWith(const std::string& text, const std::vector<std::string>& pieces) {
    std::istringstream lines(text);
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        // The pieces are looked for independently: their order does not matter, two may match the
        // same characters, and a line counts once however often it matches.
        bool all = true;
        for (const std::string& piece : pieces) all = all && line.find(piece) != std::string::npos;
        count += all ? 1 : 0;
    }
    return count;
}

// The fixture names its folder after the process and the test, so tests can reuse names such as
// p.lof without meeting each other's files.
class LofRunTest : public testing::LofFilesTest {};

TEST_F(LofRunTest, EveryEndHasItsExitStatusAndWords) {
    // Each entry is one way for a run to end. A run that wrote nothing still gives an empty line,
    // and output written before a fault or the limit is kept. With a limit of 3 the steps are W,
    // J, W, hence two zeros.
    const struct {
        const char* name;
        std::string input;
        std::vector<FileRow> rows;
        std::vector<std::string> extraArgs;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {"halt",
         "",
         {{"L ", "=5", "five"}, {"W ", "", ""}, {"H ", "", "stop"}},
         {},
         0,
         "5 \n",
         "Конец программы\n"},
        {"no command",
         "",
         {{"L ", "=1", ""}, {"W ", "", ""}},
         {},
         1,
         "1 \n",
         "Не указана команда\n"},
        {"no operand", "", {{"A ", "", ""}}, {}, 1, "\n", "Не указан операнд\n"},
        {"bad input", "x", {{"R ", "", ""}}, {}, 1, "\n", "Неверные входные данные\n"},
        {"fault", "", {{"W ", "", ""}, {"D ", "=0", ""}}, {}, 2, "0 \n", "Division by zero.\n"},
        {"step limit",
         "",
         {{"W ", "", ""}, {"J ", "1", "forever"}},
         {"--max-steps", "3"},
         3,
         "0 0 \n",
         "Превышен предел шагов: 3\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.extraArgs;
        args.push_back(WriteLof("p.lof", c.input, c.rows));
        const Outcome outcome = RunTool(args);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, c.err);
    }
}

TEST_F(LofRunTest, AFileThatCannotBeReadEndsWithItsError) {
    // No program ran, so out lacks even the line end that a run without output prints.
    const Outcome outcome = RunTool({PathOf("missing.lof")});
    EXPECT_EQ(outcome.status, 4);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "File not found.\nНе удалось открыть «" + PathOf("missing.lof") +
                               "»: такого файла нет.\n");
}

// A stream that takes nothing, as a full disk does.
class RefusingBuffer : public std::streambuf {
protected:
    // The buffer has no put area, so each character written comes here; returning eof turns the
    // stream bad, and that state is what tells the tool of the loss.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST_F(LofRunTest, OutputThatCannotBeWrittenIsReportedWithStatusFour) {
    const std::string file = WriteLof("p.lof", "", {{"W ", "", ""}, {"H ", "", ""}});
    // Plain output, JSON and help would each end with 0 on a working stream; the lost write has to
    // override that status.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{file}, {"--json", file}, {"--help"}}) {
        SCOPED_TRACE(args.front());
        RefusingBuffer full;
        std::ostream out(&full);
        std::ostringstream err;
        EXPECT_EQ(RunLofRun(args, out, err), 4);
        EXPECT_TRUE(err.str().ends_with(std::string(LofRunOutputLost()) + "\n")) << err.str();
    }
}

TEST_F(LofRunTest, InputReplacesTheFilesInputLine) {
    const std::string file =
        WriteLof("echo.lof", "1 2",
                 {{"R ", "", ""}, {"W ", "", ""}, {"R ", "", ""}, {"W ", "", ""}, {"H ", "", ""}});
    EXPECT_EQ(RunTool({file}).out, "1 2 \n");
    EXPECT_EQ(RunTool({"--input", "-7  8", file}).out, "-7 8 \n");
    EXPECT_EQ(RunTool({file, "--input=9 10"}).out, "9 10 \n");
    // An empty value is still a given one: it replaces 1 2, so the first read finds no number.
    // Treating it as absent would print 1 2 and end with 0.
    const Outcome empty = RunTool({"--input", "", file});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "Неверные входные данные\n");
}

TEST_F(LofRunTest, JsonReportsTheRunAsOneObject) {
    // Reads 4, triples it and writes 12. The logarithmic cost adds the binary lengths of the
    // numbers handled: 3 for reading 4, 3 + 2 for 4 times 3, 4 for writing 12 and 1 for the halt,
    // together 13.
    const std::string file =
        WriteLof("p.lof", "4", {{"R ", "", ""}, {"M ", "=3", ""}, {"W ", "", ""}, {"H ", "", ""}});
    Outcome outcome = RunTool({"--json", file});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, R"({"output":"12 ","end":"halt","message":"Конец программы","steps":4,)"
                           R"("accumulator":12,"row":4,"cost":{"uniform":4,"logarithmic":13}})"
                           "\n");
    // The closing words are in the object as its message, so nothing goes to the error stream.
    EXPECT_EQ(outcome.err, "");

    outcome = RunTool({"--json", "--input", "x", file});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.out.find(R"("end":"bad-input","message":"Неверные входные данные")"),
              std::string::npos);

    // A file error still yields a complete object, with no steps or costs and the row at its
    // starting value 1.
    outcome = RunTool({"--json", PathOf("missing.lof")});
    EXPECT_EQ(outcome.status, 4);
    // In the raw literals \n is a backslash and an n, the JSON escape that keeps the two-line
    // message on one line of output; the last \n, in an ordinary literal, is a real line end.
    EXPECT_EQ(
        outcome.out,
        R"({"output":"","end":"file-error","message":"File not found.\nНе удалось открыть «)" +
            PathOf("missing.lof") +
            R"(»: такого файла нет.","steps":0,)"
            R"("accumulator":0,"row":1,"cost":{"uniform":0,"logarithmic":0}})"
            "\n");
}

// R 3 (l = 2); then per turn with register 1 = k: S =1 (l(k) + 1), St 1 (l(k - 1) + 1),
// JG (l(k - 1)); W 0 (1); H (1). The turns k = 3, 2, 1 cost 8, 6 and 5.
TEST_F(LofRunTest, ProfileCountsEachExecutedRow) {
    // The uniform cost is one for each step: 1 + 3 * 3 + 1 + 1 = 12, which is also the sum of the
    // row counts.
    const std::string file = WriteLof("p.lof", "3",
                                      {{"R ", "", ""},
                                       {"S ", "=1", ""},
                                       {"St", "1", ""},
                                       {"JG", "2", ""},
                                       {"W ", "", ""},
                                       {"H ", "", ""}});
    Outcome outcome = RunTool({"--json", "--profile", file});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(outcome.out.find(R"("cost":{"uniform":12,"logarithmic":23},)"
                               R"("rows":{"1":1,"2":3,"3":3,"4":3,"5":1,"6":1}})"),
              std::string::npos)
        << outcome.out;

    // Without --json the table follows the closing words on the error stream, so out holds the
    // program's output alone.
    outcome = RunTool({file, "--profile"});
    EXPECT_EQ(outcome.out, "0 \n");
    EXPECT_EQ(outcome.err.rfind("Конец программы\n", 0), 0u) << outcome.err;
    EXPECT_EQ(LinesWith(outcome.err, {"Строка", "Выполнена раз"}), 1);
    // Rows 2 to 4 three times each, the others once.
    EXPECT_EQ(LinesWith(outcome.err, {"3"}), 3);
    EXPECT_EQ(LinesWith(outcome.err, {"4", "3"}), 1);
    EXPECT_EQ(LinesWith(outcome.err, {"6", "1"}), 1);
    // Without --profile neither the table nor the rows key.
    EXPECT_EQ(RunTool({file}).err, "Конец программы\n");
    EXPECT_EQ(RunTool({"--json", file}).out.find("rows"), std::string::npos);
}

TEST_F(LofRunTest, WrongUsageShowsTheUsage) {
    // Of the files named below only p.lof is written. An unreadable case file gives status 4, so
    // 64 shows that the arguments are judged before the case file is opened.
    const std::string file = WriteLof("p.lof", "", {{"H ", "", ""}});
    // Refused are no program, or two without --cases; unknown options; counts that are not
    // positive decimals; a missing value or one given to a flag; options that do not fit the
    // chosen mode; and repeated options, even when spelled differently, as -j4 and -j 2 are.
    const std::vector<std::vector<std::string>> wrong = {
        {},
        {file, file},
        {"--verbose", file},
        {"--max-steps", "0", file},
        {"--max-steps", "1e6", file},
        {"--max-steps=-5", file},
        {file, "--input"},
        {"--json=yes", file},
        {"--cases", PathOf("c.cases")},
        {"--cases", PathOf("c.cases"), "--input", "1", file},
        {"--cases", PathOf("c.cases"), "--json", "--format", "csv", file},
        {"--cases", PathOf("c.cases"), "--format", "xml", file},
        {"--cases", PathOf("c.cases"), "--format", "csv", "--format=tsv", file},
        {"--cases", PathOf("c.cases"), "--summary=yes", file},
        {"--summary", file},
        {"--format", "json", file},
        {"--roster", PathOf("r.txt"), file},
        {file, "--strict-input"},
        {"--cases", PathOf("c.cases"), "--profile", file},
        {"--profile=1", file},
        {"--input", "1", "--input", "2", file},
        {"--max-steps", "5", "--max-steps=6", file},
        {"--cases", PathOf("c.cases"), "--cases", PathOf("c.cases"), file},
        {"-j", "2", file},
        {"--cases", PathOf("c.cases"), "-j", "0", file},
        {"--cases", PathOf("c.cases"), "--jobs=x", file},
        {"--cases", PathOf("c.cases"), "-j4", "-j", "2", file},
        {"--json", "--json", file},
        {"--profile", "--profile", file},
        {"--help", "-h"},
    };
    for (const auto& args : wrong) {
        const Outcome outcome = RunTool(args);
        EXPECT_EQ(outcome.status, 64) << ::testing::PrintToString(args);
        EXPECT_TRUE(outcome.err.starts_with("lof-run: ")) << outcome.err;
        EXPECT_NE(outcome.err.find("lof-run --cases"), std::string::npos);
        EXPECT_EQ(outcome.out, "");
    }
}

TEST_F(LofRunTest, HelpInRussianAndEnglish) {
    const Outcome outcome = RunTool({"--help"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(outcome.out.find("Коды завершения"), std::string::npos);
    EXPECT_NE(outcome.out.find("Exit status"), std::string::npos);
    EXPECT_EQ(outcome.err, "");
}

TEST_F(LofRunTest, CasesTableFailsWrongLoopingAndUnreadablePrograms) {
    // Sums numbers up to a 0, with the running total in register 1. Each number before the 0 takes
    // five steps and the 0 takes five more, so 1 2 3 0 needs 3 * 5 + 5 = 20 steps and 5 0 needs
    // 10.
    const std::vector<FileRow> sum = {{"R ", "", ""},  {"JZ", "6", ""}, {"A ", "1", ""},
                                      {"St", "1", ""}, {"J ", "1", ""}, {"L ", "1", ""},
                                      {"W ", "", ""},  {"H ", "", ""}};
    // One program for each verdict. good.lof passes; wrong.lof echoes 1 where 3 is expected;
    // warn.lof writes the right 3 but then reads past its input, and that ending fails it;
    // loop.lof never halts; missing.lof does not exist; other.lof has no cases.
    const std::vector<std::string> files = {
        WriteLof("good.lof", "1 2 3 0", sum),
        WriteLof("wrong.lof", "", {{"R ", "", ""}, {"W ", "", ""}, {"H ", "", ""}}),
        WriteLof("warn.lof", "", {{"R ", "", ""}, {"W ", "", ""}, {"R ", "", ""}}),
        WriteLof("loop.lof", "", {{"J ", "1", ""}}),
        PathOf("missing.lof"),
        WriteLof("other.lof", "", {{"H ", "", ""}}),
    };
    // Sections name the bare file although the arguments are full paths. A case without an input
    // line, such as the first of good.lof, runs on the line stored in the program file.
    const std::string cases = WriteText("c.cases",
                                        "[good.lof]\n"
                                        "вывод: 6\n"
                                        "ввод: 5 0\n"
                                        "вывод: 5\n"
                                        "[wrong.lof]\n"
                                        "ввод: 1 2 0\n"
                                        "вывод: 3\n"
                                        "[warn.lof]\n"
                                        "ввод: 3\n"
                                        "вывод: 3\n"
                                        "[loop.lof]\n"
                                        "вывод: 1\n"
                                        "[missing.lof]\n"
                                        "вывод: 1\n");
    std::vector<std::string> args = {"--cases", cases, "--max-steps", "1000"};
    args.insert(args.end(), files.begin(), files.end());
    // The case for missing.lof never runs, so it is not among the 5 tests. other.lof counts as
    // failed for want of cases, which makes 4 with wrong, warn and loop.
    const std::string total =
        "Итого: тестов 5, верно 2, неверно 3; работ 6: верно 1, неверно 4, не прочитано 1, "
        "не сдано 0\n";

    // Every cell exactly, read from tab-separated values.
    std::vector<std::string> tsvArgs = args;
    tsvArgs.insert(tsvArgs.end(), {"--format", "tsv"});
    const Outcome tsv = RunTool(tsvArgs);
    EXPECT_EQ(tsv.status, 1);
    // With --format tsv the total goes to the error stream, so out holds only the header and the
    // rows.
    EXPECT_EQ(tsv.err, total);
    // The file cell is the path as given. In the expected rows below, the line break in the error
    // of missing.lof has become a blank, and the failed read of warn.lof counts as its third step
    // but adds nothing to the uniform cost of 2.
    const auto name = [&](const std::string& file) { return PathOf(file) + '\t'; };
    // The file's own input line is marked "да"; then the end by key and in the window's words,
    // steps, the uniform and the logarithmic cost.
    EXPECT_EQ(
        tsv.out,
        "Файл\tТест\tВвод\tВвод из файла\tОжидалось\tПолучено\tИтог\tКонец\tСообщение\t"
        "Шагов\tРавномерная стоимость\tЛогарифмическая стоимость\n" +
            name("good.lof") + "1\t1 2 3 0\tда\t6\t6\tверно\thalt\tКонец программы\t20\t20\t44\n" +
            name("good.lof") + "2\t5 0\t\t5\t5\tверно\thalt\tКонец программы\t10\t10\t26\n" +
            name("wrong.lof") + "1\t1 2 0\t\t3\t1\tНЕВЕРНО\thalt\tКонец программы\t3\t3\t3\n" +
            name("warn.lof") +
            "1\t3\t\t3\t3\tНЕВЕРНО\tbad-input\tНеверные входные данные\t3\t2\t4\n" +
            name("loop.lof") +
            "1\t\tда\t1\t\tНЕВЕРНО\tstep-limit\tПревышен предел шагов: 1000\t1000\t1000\t1000\n" +
            name("missing.lof") + "\t\t\t\t\tне прочитан: File not found. Не удалось открыть «" +
            PathOf("missing.lof") + "»: такого файла нет.\t\t\t\t\t\n" + name("other.lof") +
            "\t\t\t\t\tНЕВЕРНО: для этого файла нет тестов\t\t\t\t\t\n");

    // The table: the same rows in columns, then the total line.
    const Outcome outcome = RunTool(args);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "");
    // The blanks around the pieces make them match whole cells, so 20 is not found inside 120; 44
    // is in the last column and asks for none after it.
    EXPECT_EQ(LinesWith(outcome.out, {"good.lof ", " 1 2 3 0 ", " да ", " верно ", " halt ",
                                      " Конец программы ", " 20 ", " 44"}),
              1);
    EXPECT_EQ(LinesWith(outcome.out, {"missing.lof ", " не прочитан: File not found."}), 1);
    EXPECT_TRUE(outcome.out.ends_with(total)) << outcome.out;

    // On several threads the table and the status are the same, row for row.
    for (const char* jobs : {"-j1", "-j2", "--jobs=5"}) {
        // Threads may finish the programs in another order, yet the rows must keep the order of
        // the arguments, hence the comparison with the whole earlier text.
        std::vector<std::string> parallel = args;
        parallel.insert(parallel.begin(), jobs);
        const Outcome again = RunTool(parallel);
        EXPECT_EQ(again.out, outcome.out) << jobs;
        EXPECT_EQ(again.status, 1) << jobs;
    }
}

TEST_F(LofRunTest, CasesPassWhenEveryCaseOfEveryFilePasses) {
    const std::vector<FileRow> twice = {
        {"R ", "", ""}, {"M ", "=2", ""}, {"W ", "", ""}, {"H ", "", ""}};
    // Cases with no section above them apply to each file given, so two cases and two files make 4
    // tests. The keys may be English, and the blanks around -2 do not count.
    const std::string cases = WriteText("c.cases", "in: 4\nout: 8\nin: -1\nout:  -2 \n");
    const Outcome outcome =
        RunTool({"--cases", cases, WriteLof("a.lof", "", twice), WriteLof("b.lof", "", twice)});
    EXPECT_EQ(outcome.status, 0) << outcome.out;
    EXPECT_TRUE(
        outcome.out.ends_with("Итого: тестов 4, верно 4, неверно 0; работ 2: верно 2, "
                              "неверно 0, не прочитано 0, не сдано 0\n"))
        << outcome.out;
}

TEST_F(LofRunTest, AnUnreadableCaseFileOrRosterStopsTheCheck) {
    const std::string file = WriteLof("p.lof", "", {{"H ", "", ""}});
    Outcome outcome = RunTool({"--cases", PathOf("none.cases"), file});
    EXPECT_EQ(outcome.status, 4);
    EXPECT_NE(outcome.err.find("none.cases"), std::string::npos);

    outcome = RunTool({"--cases", WriteText("bad.cases", "out: 1\nnonsense\n"), file});
    EXPECT_EQ(outcome.status, 4);
    EXPECT_NE(outcome.err.find("bad.cases:2: "), std::string::npos);
    EXPECT_EQ(outcome.out, "");

    // A case that expects no output is valid, so the failures below come from the roster alone.
    const std::string cases = WriteText("c.cases", "out:\n");
    for (const std::string& roster :
         {PathOf("none.txt"), WriteText("blank.txt", "\xEF\xBB\xBF\r\n  # только комментарий\n")}) {
        // The second roster holds a byte order mark, a blank line and a comment but no name, and
        // is refused just like the one that does not exist.
        outcome = RunTool({"--cases", cases, "--roster", roster, file});
        EXPECT_EQ(outcome.status, 4);
        EXPECT_TRUE(outcome.err.starts_with(roster + ": ")) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
}

}  // namespace
}  // namespace lof

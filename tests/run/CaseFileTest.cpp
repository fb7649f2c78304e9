/*
 * Parses case files from text and checks which cases a program gets, in which order, and what is
 * said about a faulty file. Most checks go through a one-line description of each case, so that
 * its input, expected output and line number are compared at once. Two tests read from the disk
 * instead, to cover a path that does not exist and one that is a folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "CaseFile.h"

namespace lof {
namespace {

std::vector<std::string> Describe(const std::vector<ProgramCase>& cases) {
    std::vector<std::string> texts;
    for (const ProgramCase& c : cases)
        texts.push_back(c.Input.value_or("(own)") + " -> " + c.Expected + " @" +
                        std::to_string(c.Line));
    return texts;
}

TEST(CaseFile, CommonCasesFirstThenTheFilesSection) {
    // Mixes both kinds of line end, both languages of the keywords, capitals and stray blanks,
    // none of which may change the cases.
    const CaseFile cases = CaseFile::Parse(
        "# for every program\r\n"
        "in:  1 2 \r\n"
        "out: 3\r\n"
        "\r\n"
        "[sum.lof]\r\n"
        "  ввод: -1 0\n"
        "Вывод:   -1   \n"
        "вывод: 21\n"
        "[ other.lof ]\n"
        "Ввод: 5\n"
        "out:\n",
        "t.cases");
    EXPECT_EQ(Describe(cases.CasesFor("/home/teacher/sum.lof")),
              (std::vector<std::string>{"1 2 -> 3 @3", "-1 0 -> -1 @7", "(own) -> 21 @8"}));
    // The blanks inside the brackets are not part of the name. The empty "out:" is a case that
    // expects no output, hence the two blanks before "@11".
    EXPECT_EQ(Describe(cases.CasesFor("other.lof")),
              (std::vector<std::string>{"1 2 -> 3 @3", "5 ->  @11"}));
    // A section is matched by the whole file name, case and all.
    EXPECT_EQ(Describe(cases.CasesFor("dir/SUM.lof")), (std::vector<std::string>{"1 2 -> 3 @3"}));
}

TEST(CaseFile, NamesTheLineOfEveryMistake) {
    // An input without an output is reported at the input's own line, even if it shows only at the
    // next section or at the end of the text. A file without cases has no line to name, so that
    // message gives the file alone.
    const struct {
        const char* text;
        const char* message;
    } mistakes[] = {
        {"ввод: 1\nввод: 2\nвывод: 3\n", "t.cases:1: у строки «ввод:» нет строки «вывод:»"},
        {"вывод: 1\nввод: 2\n", "t.cases:2: у строки «ввод:» нет строки «вывод:»"},
        {"in: 2\n[a.lof]\nout: 1\n", "t.cases:1: у строки «ввод:» нет строки «вывод:»"},
        {"out: 1\n[ ]\n", "t.cases:2: в скобках нет имени файла"},
        {"out: 1\n\n5 6\n",
         "t.cases:3: ожидалась строка «ввод:», «вывод:», «[файл.lof]» или «# комментарий»"},
        {"# nothing but a comment\n[a.lof]\n", "t.cases: в файле нет ни одного теста"},
        // "ввод: 1" and "вывод: 2" in code page 1251.
        {"# cp1251\n\xE2\xE2\xEE\xE4: 1\n\xE2\xFB\xE2\xEE\xE4: 2\n",
         "t.cases:2: Файл тестов должен быть в UTF-8"},
    };
    for (const auto& mistake : mistakes) {
        SCOPED_TRACE(mistake.text);
        try {
            CaseFile::Parse(mistake.text, "t.cases");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
            EXPECT_STREQ(error.what(), mistake.message);
        }
    }
}

TEST(CaseFile, AMissingFileIsReported) {
    EXPECT_THROW(CaseFile::Read("/nonexistent/dir/x.cases"), std::runtime_error);
}

TEST(CaseFile, AFolderIsNamedAsSuch) {
    // Any folder that exists will do, and the system's temporary one needs no setting up.
    const std::string folder = std::filesystem::temp_directory_path().string();
    try {
        CaseFile::Read(folder);
        ADD_FAILURE() << "a folder was read as a case file";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  folder +
                      ": не удалось прочитать файл тестов: Открыть можно только обычный "
                      "файл, а «" +
                      folder + "» — папка.");
    }
}

// As editors save UTF-8: the byte-order mark before the first line is no part of it.
TEST(CaseFile, AByteOrderMarkIsSkipped) {
    // A hex escape takes in every hex digit that follows it. The "i" of "in" ends the last one
    // here; a text starting with a letter from a to f would need a split literal.
    const CaseFile cases = CaseFile::Parse("\xEF\xBB\xBFin: 1\nout: 1\n", "bom.cases");
    EXPECT_EQ(Describe(cases.CasesFor("a.lof")), (std::vector<std::string>{"1 -> 1 @2"}));
    // Only at the start: elsewhere it is a character like any other.
    EXPECT_THROW(CaseFile::Parse("out: 1\n\xEF\xBB\xBFin: 1\nout: 1\n", "x.cases"),
                 std::runtime_error);
}

}  // namespace
}  // namespace lof

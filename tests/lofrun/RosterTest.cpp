/*
 * Checks how a class list is parsed and how a submission's path is matched to a name on it. Parse
 * takes the text and a file name used in its error messages; OwnerOf then gives the owning name,
 * or nothing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Roster.h"

namespace lof {
namespace {

TEST(Roster, ReadsOneNameALine) {
    // One text holds the odd cases: a byte order mark, a comment, mixed line ends, blanks and a
    // slash around a name, a repeated name that is kept once, and a last line without an end.
    const Roster roster = Roster::Parse(
        "\xEF\xBB\xBF# 101, весна\r\n  Иванов Иван/ \r\n\r\nПетров\nИванов Иван\n\tivanov.lof",
        "r.txt");
    EXPECT_EQ(roster.Names(), (std::vector<std::string>{"Иванов Иван", "Петров", "ivanov.lof"}));
}

TEST(Roster, ARosterWithoutNamesIsRefused) {
    try {
        Roster::Parse("# nobody yet\n\n", "r.txt");
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "r.txt: в списке группы нет ни одного имени");
    }
    EXPECT_THROW(Roster::Read("/nonexistent/r.txt"), std::runtime_error);
}

// A name owns the submissions whose path, or whose file's name, starts with it as a whole
// word; the longest name wins.
TEST(Roster, ANameOwnsThePathsThatStartWithItAsAWhole) {
    const Roster roster =
        Roster::Parse("Иванов\nИванов Иван\nПетров\nivanov.lof\nСидоров С.\n", "r.txt");
    // An underscore, a slash or the extension's dot ends a word, while a letter or digit continues
    // it, so Иванов owns Иванов_lab1.lof but not Иванов2.lof.
    const struct {
        const char* submission;
        std::optional<std::string> owner;
    } rows[] = {
        {"Иванов Иван/sum.lof", "Иванов Иван"}, {"Иванов/sum.lof", "Иванов"},
        {"Иванов_lab1.lof", "Иванов"},          {"Иванова/sum.lof", std::nullopt},
        {"Иванов2.lof", std::nullopt},          {"work/Петров.lof", "Петров"},
        {"Петров/work/x.lof", "Петров"},        {"work/Петровский.lof", std::nullopt},
        {"x/ivanov.lof", "ivanov.lof"},         {"Сидоров С./a.lof", "Сидоров С."},
        {"Смирнов/sum.lof", std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(roster.OwnerOf(row.submission), row.owner) << row.submission;
}

}  // namespace
}  // namespace lof

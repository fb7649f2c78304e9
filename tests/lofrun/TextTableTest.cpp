/*
 * Prints one small table as CSV and as TSV and compares the bytes: CSV keeps awkward characters by
 * quoting the field, while TSV replaces them and leaves quotes as they are.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "TextTable.h"

namespace lof {
namespace {

TextTable Sample() {
    TextTable table;
    table.AddRow({"Файл", "Ввод", "Итог"});
    table.AddRow({"Иванов, Иван/a.lof", "say \"5\"", "верно"});
    // The empty middle field must keep its place between two separators, and the final carriage
    // return is quoted in CSV but becomes a blank in TSV.
    table.AddRow({"line\nbreak", "", "tab\there\r"});
    return table;
}

TEST(TextTable, CsvQuotesWhatNeedsItAndEndsRowsWithCrLfAfterAByteOrderMark) {
    std::ostringstream out;
    Sample().PrintCsv(out);
    EXPECT_EQ(out.str(),
              "\xEF\xBB\xBF"
              "Файл,Ввод,Итог\r\n"
              "\"Иванов, Иван/a.lof\",\"say \"\"5\"\"\",верно\r\n"
              "\"line\nbreak\",,\"tab\there\r\"\r\n");
}

TEST(TextTable, TsvTurnsTabsAndLineBreaksInFieldsIntoBlanks) {
    std::ostringstream out;
    Sample().PrintTsv(out);
    EXPECT_EQ(out.str(),
              "Файл\tВвод\tИтог\n"
              "Иванов, Иван/a.lof\tsay \"5\"\tверно\n"
              "line break\t\ttab here \n");
}

}  // namespace
}  // namespace lof

/*
 * Turns a rectangle of table cells into tabbed text, and clipboard text into rows of fields.
 * PastedRows chooses one reading for the whole text: fields between tabs, a single cell, or
 * program lines, which ProgramLineFields pads with blanks until SplitProgramLine cuts them
 * rightly.
 */
#include "ProgramClipboard.h"

#include "CodePage1251.h"
#include "Machine.h"
#include "ProgramFile.h"

namespace lof {

namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        // With no separator left, at is npos and the whole rest is the last part, so "a\t" gives
        // "a" and an empty one.
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

std::vector<std::string> ProgramLineFields(std::string_view line) {
    // "L =7": a one-character command with one blank, where a file has two.
    const std::size_t first = Utf8CharactersBytes(line, 1);
    // "L =7" becomes "L  =7", then "L  =7 " by the next test, which splits into "L ", "=7" and an
    // empty comment. Each padding makes its own condition false, so the recursion ends.
    if (line.size() > first + 1 && line[first] == ' ' && line[first + 1] != ' ')
        return ProgramLineFields(std::string(line.substr(0, first + 1)) + ' ' +
                                 std::string(line.substr(first + 1)));
    // A line that ends after the operand: the operand is no comment.
    if (line.size() > 3 && line.find(' ', 3) == std::string_view::npos)
        return ProgramLineFields(std::string(line) + ' ');
    const ProgramLineCells cells = SplitProgramLine(line, FileEncoding::Utf8);
    // Copies, since the cells may view a padded line that lives only until this call returns.
    return {std::string(cells.command), std::string(cells.operand), std::string(cells.comment)};
}

}  // namespace

std::string CellsText(const StringGrid& comands, const GridRect& cells) {
    std::string text;
    for (int row = cells.Top; row <= cells.Bottom; ++row) {
        for (int col = cells.Left; col <= cells.Right; ++col) {
            if (col > cells.Left) text += '\t';
            text += comands.Cell(col, row);
        }
        text += '\n';
    }
    return text;
}

std::vector<std::vector<std::string>> PastedRows(std::string_view text, int col) {
    std::vector<std::string_view> lines = Split(text, '\n');
    // "a\n" is one row, while "a\n\n" keeps an empty second one.
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    for (std::string_view& line : lines)
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    const bool tabbed = text.find('\t') != std::string_view::npos;
    const bool oneCell = !tabbed && lines.size() == 1 && col != kCommandCol;
    std::vector<std::vector<std::string>> rows;
    for (const std::string_view line : lines) {
        if (tabbed || oneCell) {
            std::vector<std::string> fields;
            for (const std::string_view field : Split(line, '\t')) fields.emplace_back(field);
            rows.push_back(std::move(fields));
        } else {
            rows.push_back(ProgramLineFields(line));
        }
    }
    return rows;
}

}  // namespace lof

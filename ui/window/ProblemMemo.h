#pragma once

#include <QPlainTextEdit>
#include <string>
#include <string_view>
#include <vector>

// The problem statement box: the text a program file carries above its rows, read and written
// line by line as the box shows them.
//
// Laying out a paragraph costs the box time for every character in it, at every change, and a
// run of characters without a blank costs it time that grows with the square of the run; each
// paragraph costs the box's document some microseconds besides. So that a line of millions of
// characters, or a million lines, open in seconds and leave the box quick to type into, lines go
// into the box in paragraphs of at most kParagraphLength characters: short lines share one,
// parted by line separators (U+2028, which the box shows as line breaks and copies as such), and
// a longer line is cut into several, after a blank where there is one near the end. The box
// wraps them as it wraps any paragraph.
class ProblemMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    static constexpr int kParagraphLength = 4000;

    explicit ProblemMemo(QWidget* parent = nullptr);

    // The lines as the box shows them: every wrapped line counts. A last line left empty by a
    // final line break is not a line of the text.
    std::vector<std::string> ShownLines() const;
    // The lines unwrapped, as they were appended or typed: quicker to take than the shown
    // lines.
    std::vector<std::string> Paragraphs() const;
    // Empties the box; the next appended line is its first.
    void Clear();
    // Appends a line below the last one. The first line after clearing goes into the empty
    // box, even when it is empty itself, so that an empty first line is kept.
    void AppendLine(std::string_view line);
    // Appends lines as AppendLine does, in one change of the text: the box lays out only the
    // lines it shows.
    void AppendLines(const std::vector<std::string>& lines);

    // The text with every line longer than kParagraphLength cut into paragraphs.
    static QString InParagraphs(const QString& text);
    // Lines in paragraphs of at most kParagraphLength characters: line separators between
    // the lines that share one, paragraph breaks ("\n") between paragraphs.
    static QString InParagraphs(const std::vector<std::string>& lines);

protected:
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool lineAppended_ = false;
};

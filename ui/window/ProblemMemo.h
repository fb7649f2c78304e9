#pragma once

#include <QPlainTextEdit>
#include <string>
#include <string_view>
#include <vector>

// The problem statement box: the text a program file carries above its rows, read and written
// line by line as the box shows it.
class ProblemMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit ProblemMemo(QWidget* parent = nullptr);

    // The lines as the box shows them: every wrapped line counts. A last line left empty by a
    // final line break is not a line of the text.
    std::vector<std::string> ShownLines() const;
    // Empties the box; the next appended line is its first.
    void Clear();
    // Appends a line below the last one. The first line after clearing goes into the empty
    // box, even when it is empty itself, so that an empty first line is kept.
    void AppendLine(std::string_view line);

private:
    bool lineAppended_ = false;
};

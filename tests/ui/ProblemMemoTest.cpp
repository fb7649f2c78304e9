#include <QTest>
#include <string>
#include <vector>

#include "ProblemMemo.h"

using Lines = std::vector<std::string>;

// The problem box read and written by lines: what a program file's statement becomes in it and
// what a save takes from it.
class ProblemMemoTest : public QObject {
    Q_OBJECT

private slots:
    void AppendedLinesComeBackAsWritten_data();
    void AppendedLinesComeBackAsWritten();
    void TypedTextIsReadByItsLines_data();
    void TypedTextIsReadByItsLines();
    void WrappedLinesCountAsTheBoxShowsThem();
    void LongLinesAreCutIntoParagraphsThatShowTheWholeLine();
};

Q_DECLARE_METATYPE(Lines)

void ProblemMemoTest::AppendedLinesComeBackAsWritten_data() {
    QTest::addColumn<Lines>("lines");
    QTest::newRow("one line") << Lines{"Условие задачи:"};
    QTest::newRow("several") << Lines{"first", "second", "third"};
    // The first line goes into the empty box: an empty first line is a line of its own.
    QTest::newRow("empty first line") << Lines{"", "after it"};
    QTest::newRow("empty line between") << Lines{"a", "", "b"};
    QTest::newRow("only an empty line") << Lines{""};
    QTest::newRow("empty last line") << Lines{"a", ""};
    // Short lines share paragraphs; more of them than fit in one take several.
    Lines many;
    for (int i = 0; i < 2000; ++i) many.push_back(i % 7 ? "строка " + std::to_string(i) : "");
    QTest::newRow("thousands of lines") << many;
}

void ProblemMemoTest::AppendedLinesComeBackAsWritten() {
    QFETCH(Lines, lines);
    ProblemMemo memo;
    memo.resize(2000, 200);  // wide enough that nothing wraps
    memo.setPlainText(QStringLiteral("the text before"));
    memo.Clear();
    for (const std::string& line : lines) memo.AppendLine(line);
    // An empty line alone shows as an empty box, which holds no line; so does an empty last
    // line.
    Lines expected = lines;
    if (!expected.empty() && expected.back().empty()) expected.pop_back();
    QCOMPARE(memo.ShownLines(), expected);
    QCOMPARE(memo.Paragraphs(), expected);

    // All at once, as a file is read, the same.
    memo.Clear();
    memo.AppendLines(lines);
    QCOMPARE(memo.ShownLines(), expected);
    QCOMPARE(memo.Paragraphs(), expected);
    // Copied, the lines are lines.
    QStringList text;
    for (const std::string& line : lines) text << QString::fromStdString(line);
    QCOMPARE(memo.toPlainText(), text.join(QLatin1Char('\n')));

    // Cleared again, the box starts over with its first line.
    memo.Clear();
    memo.AppendLine("new");
    QCOMPARE(memo.ShownLines(), Lines{"new"});
}

void ProblemMemoTest::TypedTextIsReadByItsLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Lines>("lines");
    QTest::newRow("empty") << QString() << Lines{};
    QTest::newRow("final line break") << QStringLiteral("a\nb\n") << Lines{"a", "b"};
    QTest::newRow("empty lines inside") << QStringLiteral("a\n\n\nb") << Lines{"a", "", "", "b"};
    QTest::newRow("two final breaks") << QStringLiteral("a\n\n") << Lines{"a", ""};
}

void ProblemMemoTest::TypedTextIsReadByItsLines() {
    QFETCH(QString, text);
    QFETCH(Lines, lines);
    ProblemMemo memo;
    memo.resize(2000, 200);
    memo.setPlainText(text);
    QCOMPARE(memo.ShownLines(), lines);
}

void ProblemMemoTest::WrappedLinesCountAsTheBoxShowsThem() {
    ProblemMemo memo;
    memo.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo.resize(120, 200);
    const std::string words = "one two three four five six seven eight nine ten";
    memo.AppendLine(words);
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    const Lines shown = memo.ShownLines();
    QVERIFY(shown.size() > 1);
    std::string joined;
    for (const std::string& line : shown) joined += line;
    QCOMPARE(joined, words);  // the wrapped pieces, each with the blank it broke at
}

// A line of millions of characters would take the box seconds at every key: it goes into the box
// in paragraphs, cut after a blank where there is one, and shows whole, wrapped as the box wraps.
void ProblemMemoTest::LongLinesAreCutIntoParagraphsThatShowTheWholeLine() {
    std::string words;
    while (words.size() < 30'000) words += "слово " + std::to_string(words.size()) + " ";
    const std::string digits(10'001, '7');  // no blank to cut after
    for (const std::string& line : {words, digits}) {
        ProblemMemo memo;
        memo.resize(600, 200);
        memo.AppendLines({"до", line, "после"});
        const Lines shown = memo.ShownLines();
        QVERIFY(shown.size() > 3);
        QCOMPARE(shown.front(), std::string("до"));
        QCOMPARE(shown.back(), std::string("после"));
        std::string joined;
        for (std::size_t i = 1; i + 1 < shown.size(); ++i) joined += shown[i];
        QCOMPARE(joined, line);
        // Each paragraph holds whole words where the line has blanks.
        for (const std::string& paragraph : memo.Paragraphs()) {
            QVERIFY(QString::fromStdString(paragraph).size() <= ProblemMemo::kParagraphLength);
            if (line == words && paragraph != "до" && paragraph != "после")
                QVERIFY(paragraph.ends_with(' '));
        }
    }
}

QTEST_MAIN(ProblemMemoTest)
#include "ProblemMemoTest.moc"

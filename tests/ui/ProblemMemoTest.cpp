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
}

void ProblemMemoTest::AppendedLinesComeBackAsWritten() {
    QFETCH(Lines, lines);
    ProblemMemo memo;
    memo.resize(2000, 200);  // wide enough that nothing wraps
    memo.setPlainText(QStringLiteral("the text before"));
    memo.Clear();
    for (const std::string& line : lines) memo.AppendLine(line);
    // An empty line alone shows as an empty box, which holds no line.
    const Lines expected = lines == Lines{""} ? Lines{} : lines;
    QCOMPARE(memo.ShownLines(), expected);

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

QTEST_MAIN(ProblemMemoTest)
#include "ProblemMemoTest.moc"

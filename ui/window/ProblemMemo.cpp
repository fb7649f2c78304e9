#include "ProblemMemo.h"

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace {

// A long line is cut after a blank in the last quarter of a paragraph's length, so that words
// stay whole; a line with no blank there is cut at the full length.
constexpr int kLookBack = ProblemMemo::kParagraphLength / 4;

// Where the paragraph that starts at start ends in a line of length end.
qsizetype ParagraphEnd(const QString& text, qsizetype start, qsizetype end) {
    if (end - start <= ProblemMemo::kParagraphLength) return end;
    qsizetype cut = start + ProblemMemo::kParagraphLength;
    for (qsizetype i = cut; i > cut - kLookBack; --i) {
        if (text.at(i - 1) == QLatin1Char(' ')) return i;
    }
    if (text.at(cut - 1).isHighSurrogate()) --cut;  // not inside a character
    return cut;
}

constexpr QChar kLineSeparator = QChar::LineSeparator;

// A line of a laid out paragraph, without the line separator that ends it.
QString LineText(const QString& paragraph, const QTextLine& line) {
    QString text = paragraph.mid(line.textStart(), line.textLength());
    if (text.endsWith(kLineSeparator)) text.chop(1);
    return text;
}

}  // namespace

ProblemMemo::ProblemMemo(QWidget* parent) : QPlainTextEdit(parent) {}

std::vector<std::string> ProblemMemo::ShownLines() const {
    std::vector<std::string> lines;
    const QTextDocument* text = document();
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
        if (block.length() <= 1 && !block.next().isValid()) break;  // empty last block
        text->documentLayout()->blockBoundingRect(block);           // lays the block out
        const QTextLayout* layout = block.layout();
        const QString paragraph = block.text();
        if (layout->lineCount() == 0) lines.push_back(paragraph.toStdString());
        for (int i = 0; i < layout->lineCount(); ++i)
            lines.push_back(LineText(paragraph, layout->lineAt(i)).toStdString());
    }
    return lines;
}

std::vector<std::string> ProblemMemo::Paragraphs() const {
    std::vector<std::string> paragraphs;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.length() <= 1 && !block.next().isValid()) break;  // empty last block
        for (const QString& line : block.text().split(kLineSeparator))
            paragraphs.push_back(line.toStdString());
    }
    return paragraphs;
}

void ProblemMemo::Clear() {
    clear();
    lineAppended_ = false;
}

QString ProblemMemo::InParagraphs(const QString& text) {
    QString result;
    result.reserve(text.size() + text.size() / kParagraphLength);
    qsizetype lineStart = 0;
    while (lineStart <= text.size()) {
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0) lineEnd = text.size();
        for (qsizetype start = lineStart; start < lineEnd;) {
            const qsizetype end = ParagraphEnd(text, start, lineEnd);
            if (start > lineStart) result += QLatin1Char('\n');
            result += QStringView(text).mid(start, end - start);
            start = end;
        }
        if (lineEnd < text.size()) result += QLatin1Char('\n');
        lineStart = lineEnd + 1;
    }
    return result;
}

void ProblemMemo::AppendLine(std::string_view line) { AppendLines({std::string(line)}); }

QString ProblemMemo::InParagraphs(const std::vector<std::string>& lines) {
    QString text;
    qsizetype paragraphStart = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QString line = InParagraphs(QString::fromUtf8(lines[i]));
        if (i > 0) {
            // An empty last line stays a paragraph of its own: the box's empty last line is no
            // line of the text, as a final line break makes one.
            const bool emptyLast = line.isEmpty() && i + 1 == lines.size();
            const bool shares = !emptyLast && !line.contains(QLatin1Char('\n')) &&
                                text.size() - paragraphStart + 1 + line.size() <= kParagraphLength;
            if (shares) {
                text += kLineSeparator;
            } else {
                text += QLatin1Char('\n');
                paragraphStart = text.size();
            }
        }
        text += line;
        const qsizetype lastBreak = line.lastIndexOf(QLatin1Char('\n'));
        if (lastBreak >= 0) paragraphStart = text.size() - line.size() + lastBreak + 1;
    }
    return text;
}

void ProblemMemo::AppendLines(const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    const QString text = InParagraphs(lines);
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (lineAppended_ || !document()->isEmpty()) cursor.insertBlock();
    // One insertion: a change of many paragraphs is laid out only where the box shows it,
    // while each appended paragraph would be laid out in turn.
    cursor.insertText(text);
    lineAppended_ = true;
}

void ProblemMemo::insertFromMimeData(const QMimeData* source) {
    const QString text = source->hasText() ? source->text() : QString();
    const QString cut = InParagraphs(text);
    if (cut.size() == text.size()) {
        QPlainTextEdit::insertFromMimeData(source);  // no line too long
    } else {
        insertPlainText(cut);
    }
}

#include "ProblemMemo.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

ProblemMemo::ProblemMemo(QWidget* parent) : QPlainTextEdit(parent) {}

std::vector<std::string> ProblemMemo::ShownLines() const {
    std::vector<std::string> lines;
    const QTextDocument* text = document();
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
        if (block.length() <= 1 && !block.next().isValid()) break;  // empty last block
        text->documentLayout()->blockBoundingRect(block);           // lays the block out
        const QTextLayout* layout = block.layout();
        if (layout->lineCount() == 0) lines.push_back(block.text().toStdString());
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines.push_back(block.text().mid(line.textStart(), line.textLength()).toStdString());
        }
    }
    return lines;
}

void ProblemMemo::Clear() {
    clear();
    lineAppended_ = false;
}

void ProblemMemo::AppendLine(std::string_view line) {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (lineAppended_ || !document()->isEmpty()) cursor.insertBlock();
    cursor.insertText(QString::fromUtf8(line));
    lineAppended_ = true;
}

#pragma once

#include <QObject>
#include <QString>

class LongTextLine;
class QPlainTextEdit;
class ShownProgram;

// The undo histories of the problem statement and the input line and their stored states: a
// program replaced starts both histories afresh, a save marks what the texts hold as stored,
// and an undo that brings a text back to its stored state tells the program it is unchanged
// again. Their changes ("MemoProblemChange", "LEdtDateChange") reach the program from here.
class TextHistories : public QObject {
    Q_OBJECT

public:
    TextHistories(ShownProgram& program, QPlainTextEdit* problem, LongTextLine* input,
                  QObject* parent);

    void MemoProblemChange();
    void LEdtDateChange();

private:
    void Restart();
    void Store();

    ShownProgram& program_;
    QPlainTextEdit* problem_;
    LongTextLine* input_;
    QString storedInput_;  // the whole text, also of a line shown in part
};

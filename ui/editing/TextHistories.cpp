#include "TextHistories.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextDocument>

#include "LongTextLine.h"
#include "ShownProgram.h"

TextHistories::TextHistories(ShownProgram& program, QPlainTextEdit* problem, LongTextLine* input,
                             QObject* parent)
    : QObject(parent), program_(program), problem_(problem), input_(input) {
    connect(&program_, &ShownProgram::Replaced, this, &TextHistories::Restart);
    connect(&program_, &ShownProgram::Stored, this, &TextHistories::Store);
    // The problem's document knows when its undo history is back at the stored state.
    connect(problem_->document(), &QTextDocument::modificationChanged, this,
            [this](bool modified) { program_.TextClean(ProgramText::Problem, !modified); });
    Store();
}

void TextHistories::MemoProblemChange() {
    program_.TextEdited(ProgramText::Problem);
    program_.TextClean(ProgramText::Problem, !problem_->document()->isModified());
}

void TextHistories::LEdtDateChange() {
    program_.TextEdited(ProgramText::Input);
    program_.TextClean(ProgramText::Input, input_->Text() == storedInput_);
}

void TextHistories::Restart() {
    problem_->document()->clearUndoRedoStacks();
    // Setting the same text raises no change and empties the line's undo history.
    input_->Edit()->setText(input_->Edit()->text());
    Store();
}

void TextHistories::Store() {
    // The problem's text now is the stored one, also when it was marked so before its history
    // was emptied: setModified(false) on a document already unmodified keeps the old mark.
    QTextDocument* problem = problem_->document();
    {
        const QSignalBlocker quiet(problem);
        problem->setModified(true);
    }
    problem->setModified(false);
    storedInput_ = input_->Text();
}

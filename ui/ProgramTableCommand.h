#pragma once

#include <QString>
#include <QUndoCommand>
#include <utility>

#include "ProgramTableChange.h"
#include "StringGrid.h"

// One user action on the program table as an undo step: done when pushed, undone and redone
// from the undo stack.
class ProgramTableCommand : public QUndoCommand {
public:
    ProgramTableCommand(lof::StringGrid& comands, lof::TableChange change, const QString& text)
        : QUndoCommand(text), comands_(comands), change_(std::move(change)) {}

    void redo() override { change_.Apply(comands_); }
    void undo() override { change_.Revert(comands_); }

private:
    lof::StringGrid& comands_;
    const lof::TableChange change_;
};

#pragma once

#include <QString>
#include <QUndoCommand>
#include <utility>
#include <vector>

#include "Breakpoints.h"
#include "ProgramTableChange.h"
#include "StringGrid.h"

// One user action on the program table as an undo step: done when pushed, undone and redone
// from the undo stack. The breakpoints follow the rows it inserts and deletes, and come back
// with deleted rows when it is undone.
class ProgramTableCommand : public QUndoCommand {
public:
    ProgramTableCommand(lof::StringGrid& comands, lof::Breakpoints& breakpoints,
                        lof::TableChange change, const QString& text)
        : QUndoCommand(text),
          comands_(comands),
          breakpoints_(breakpoints),
          change_(std::move(change)) {}

    void redo() override {
        change_.Apply(comands_);
        goneBreakpoints_ = breakpoints_.Apply(change_);
    }
    void undo() override {
        change_.Revert(comands_);
        breakpoints_.Revert(change_, goneBreakpoints_);
    }

private:
    lof::StringGrid& comands_;
    lof::Breakpoints& breakpoints_;
    const lof::TableChange change_;
    std::vector<int> goneBreakpoints_;  // on the rows the change deleted
};

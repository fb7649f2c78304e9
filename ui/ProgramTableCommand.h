#pragma once

#include <QString>
#include <QUndoCommand>
#include <functional>
#include <utility>
#include <vector>

#include "Breakpoints.h"
#include "ProgramTableChange.h"
#include "StringGrid.h"

// One user action on the program table as an undo step: done when pushed, undone and redone
// from the undo stack. The breakpoints follow the rows it inserts and deletes, and come back
// with deleted rows when it is undone. `applied` hears of each doing and undoing.
class ProgramTableCommand : public QUndoCommand {
public:
    using Applied = std::function<void(const lof::TableChange&)>;

    ProgramTableCommand(lof::StringGrid& comands, lof::Breakpoints& breakpoints,
                        lof::TableChange change, const QString& text, Applied applied)
        : QUndoCommand(text),
          comands_(comands),
          breakpoints_(breakpoints),
          change_(std::move(change)),
          applied_(std::move(applied)) {}

    void redo() override {
        change_.Apply(comands_);
        goneBreakpoints_ = breakpoints_.Apply(change_);
        applied_(change_);
    }
    void undo() override {
        change_.Revert(comands_);
        breakpoints_.Revert(change_, goneBreakpoints_);
        applied_(change_);
    }

private:
    lof::StringGrid& comands_;
    lof::Breakpoints& breakpoints_;
    const lof::TableChange change_;
    const Applied applied_;
    std::vector<int> goneBreakpoints_;  // on the rows the change deleted
};

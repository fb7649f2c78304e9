#pragma once

#include <QString>
#include <QUndoCommand>
#include <functional>
#include <utility>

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
          edit_(std::move(change)),
          applied_(std::move(applied)) {}

    void redo() override {
        edit_.Do(comands_, breakpoints_);
        applied_(edit_.Change());
    }
    void undo() override {
        edit_.Undo(comands_, breakpoints_);
        applied_(edit_.Change());
    }

private:
    lof::StringGrid& comands_;
    lof::Breakpoints& breakpoints_;
    lof::ProgramEdit edit_;
    const Applied applied_;
};

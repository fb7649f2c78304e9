#pragma once

#include <QIcon>
#include <QObject>

#include "RunControl.h"

class ShownProgram;
class StringGridModel;

// What the debugger marks in the two tables: a red mark in the number of each program row
// with a breakpoint, each row's execution count as the tool tip of its number, and the
// register row the last step wrote on a highlighted background until the next step. The marks
// follow the program shown: replaced, its table changed (the breakpoints move with the rows),
// a step forward or back, a run's state.
class DebugMarks : public QObject {
    Q_OBJECT

public:
    DebugMarks(lof::RunControl& control, ShownProgram& program, StringGridModel* comands,
               StringGridModel* registry, QObject* parent);

    // F5: toggles the breakpoint of a program row; returns whether it has one now.
    bool ToggleBreakpoint(int row);
    // The register row highlighted now; -1: none.
    int HighlightedRegisterRow() const { return highlighted_; }

private:
    // Program rows first to last show their marks anew.
    void RowsChanged(int first, int last);
    // The highlight follows the register row the last step wrote (none while a run goes at
    // full speed).
    void StepsChanged();

    lof::RunControl& control_;
    StringGridModel* comands_;
    StringGridModel* registry_;
    QIcon breakpointMark_;
    int highlighted_ = -1;
};

#pragma once

#include <QIcon>
#include <QObject>

#include "RunControl.h"

class StringGridModel;

// What the debugger marks in the two tables: a red mark in the number of each program row
// with a breakpoint, each row's execution count as the tool tip of its number, and the
// register row the last step wrote on a highlighted background until the next step.
class DebugMarks : public QObject {
    Q_OBJECT

public:
    DebugMarks(lof::RunControl& control, StringGridModel* comands, StringGridModel* registry,
               QObject* parent);

    // F5: toggles the breakpoint of a program row; returns whether it has one now.
    bool ToggleBreakpoint(int row);
    // The breakpoints changed as a whole (cleared, or moved with rows).
    void BreakpointsChanged();
    // A step went forward or back, or a run changed its state: the highlight follows the
    // register row the last step wrote (none while a run goes at full speed).
    void StepsChanged();
    // The register row highlighted now; -1: none.
    int HighlightedRegisterRow() const { return highlighted_; }

private:
    lof::RunControl& control_;
    StringGridModel* comands_;
    StringGridModel* registry_;
    QIcon breakpointMark_;
    int highlighted_ = -1;
};

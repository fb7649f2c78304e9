/*
 * Enables and disables the window's actions to match the run, the undo history, the offered case
 * and the case checker. The signals connected in the constructor all lead to Update, which works
 * the states out afresh from the current values, so their order and repetition do not matter.
 */
#include "ActionStates.h"

#include <QAction>

#include "CaseChecker.h"
#include "CaseFromRun.h"
#include "RunControl.h"
#include "ShownProgram.h"
#include "WindowActions.h"

ActionStates::ActionStates(const WindowActions& actions, ShownProgram& program,
                           const lof::RunControl& run, const CaseFromRun& caseFromRun,
                           const CaseChecker& checker, QObject* parent)
    : QObject(parent),
      actions_(actions),
      program_(program),
      run_(run),
      caseFromRun_(caseFromRun),
      checker_(checker) {
    // A braced list needs one member pointer type, so only signals of the same signature can join
    // it.
    for (const auto changed :
         {&ShownProgram::RunStarted, &ShownProgram::RunPaused, &ShownProgram::RunResumed,
          &ShownProgram::RunEnded, &ShownProgram::StepsChanged, &ShownProgram::DocumentChanged})
        connect(&program_, changed, this, &ActionStates::Update);
    connect(&program_, &ShownProgram::Replaced, this, &ActionStates::Update);
    connect(&program_.History(), &QUndoStack::indexChanged, this, &ActionStates::Update);
    connect(&caseFromRun_, &CaseFromRun::OfferChanged, this, &ActionStates::Update);
    connect(&checker_, &CaseChecker::RunningChanged, this, &ActionStates::Update);
    // Sets the first states, before any signal has come.
    Update();
}

void ActionStates::Update() {
    const lof::RunState state = run_.State();
    const bool running = state == lof::RunState::Running;
    const WindowActions& a = actions_;
    for (QAction* start : {a.Play, a.Step, a.RunToEnd, a.RunToCursor}) start->setEnabled(!running);
    a.Pause->setEnabled(running);
    // Stays available both while running and while paused; only a fresh run has nothing to break
    // off.
    a.Break->setEnabled(state != lof::RunState::Fresh);
    a.StepBack->setEnabled(run_.CanStepBack());
    for (QAction* change : {a.Cut, a.Paste, a.InsertRow, a.DeleteRows})
        change->setEnabled(!running);
    // History alone is not enough: undo would change the program under a run.
    a.Undo->setEnabled(!running && program_.History().canUndo());
    a.Redo->setEnabled(!running && program_.History().canRedo());
    a.AddCase->setEnabled(caseFromRun_.Offered());
    a.CheckCases->setEnabled(!checker_.Running());
}

#pragma once

#include <QObject>
#include <QPointer>
#include <QUndoStack>

#include "FileCommands.h"
#include "Machine.h"
#include "QtRunTimer.h"
#include "RunControl.h"

// What run control and the file commands show and ask through the window in front of the
// simulator: the step's display, the problem statement, the input and output lines and the
// file dialogs.
class SimulatorView : public lof::RunWindow, public lof::FilesWindow {
public:
    virtual lof::FileDialogs& Dialogs() = 0;
};

// The simulator behind the window: the machine, the run timer, run control, the file commands
// and the program table's undo history. It is made before the window and outlives it, so that
// nothing a view or model points at goes before the view. Until a window shows it (and after
// that window has gone) what it would show goes nowhere and a file dialog answers Cancel.
class Simulator : public QObject,
                  private lof::RunWindow,
                  private lof::FilesWindow,
                  private lof::FileDialogs {
    Q_OBJECT

public:
    explicit Simulator(QObject* parent = nullptr);

    // The window that shows the simulator (`view`, which is `window` itself); the simulator
    // stops showing anything when the window is destroyed.
    void ShowIn(QObject* window, SimulatorView& view) {
        viewObject_ = window;
        view_ = &view;
    }

    lof::Machine& Machine() { return machine_; }
    lof::RunControl& RunControl() { return run_; }
    lof::FileCommands& FileCommands() { return files_; }
    // The run timer "Timer"; its ticks go to the window's handler.
    QTimer* RunTimer() const { return runTimer_.Timer(); }
    // The program table's undo history; its clean state marks the table as last saved or
    // opened.
    QUndoStack& History() { return history_; }

signals:
    // The program's file name or its unsaved state changed: the window's title follows.
    void DocumentChanged();
    // The program, the problem text or the input line changed.
    void ProgramEdited();

private:
    SimulatorView* View() const { return viewObject_ ? view_ : nullptr; }

    // lof::RunWindow, lof::FilesWindow, lof::FileDialogs, handed on to the view.
    void FocusProblem() override;
    void SetStepBox(std::string_view text) override;
    void AppendOutput(std::string_view text) override;
    void SetStatusText(std::string_view text) override;
    std::string InputLine() const override;
    void SetOutputLine(std::string_view text) override;
    void RunActionsChanged() override;
    void SpeedControlsChanged() override;
    std::string StepBoxText() const override;
    std::string StatusText() const override;
    std::vector<std::string> ProblemLines() const override;
    std::vector<std::string> ProblemParagraphs() const override;
    void ClearProblem() override;
    void AppendProblemLine(std::string_view line) override;
    void SetProblemLines(const std::vector<std::string>& lines) override;
    void SetInputLine(std::string_view text) override;
    std::optional<std::string> AskOpenName(const std::string& initialFolder) override;
    std::optional<std::string> AskSaveName(const std::string& initialFolder) override;

    QPointer<QObject> viewObject_;
    SimulatorView* view_ = nullptr;
    QtRunTimer runTimer_;
    lof::Machine machine_;
    lof::RunControl run_;
    lof::FileCommands files_;
    // After the file commands: clearing it as it goes reports to their document state.
    QUndoStack history_;
};

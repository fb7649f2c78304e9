#pragma once

#include <QObject>
#include <QPointer>

#include "FileCommands.h"
#include "Machine.h"
#include "QtRunTimer.h"
#include "RunControl.h"
#include "ShownProgram.h"
#include "ShownTables.h"

// What the file commands show and ask through the window in front of the simulator: the
// problem statement, the input and output lines, the step box and the file dialogs. Run
// control's window listens to it directly (RunControl::Subscribe).
class SimulatorView : public lof::FilesWindow {
public:
    virtual lof::FileDialogs& Dialogs() = 0;
};

// The simulator behind the window: the machine with the tables it shows, the run timer and
// the slices of a run at full speed, run control, the file commands and the program shown,
// which announces what happens to the program. It is made before the window and outlives it,
// so that nothing a view or model points at goes before the view. Until a window shows it (and
// after that window has gone) what the file commands would show goes nowhere and a file dialog
// answers Cancel.
class Simulator : public QObject, private lof::FilesWindow, private lof::FileDialogs {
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
    lof::ShownTables& Tables() { return tables_; }
    lof::RunControl& RunControl() { return run_; }
    lof::FileCommands& FileCommands() { return files_; }
    // The run timer "Timer"; its ticks go to the window's handler.
    QTimer* RunTimer() const { return runTimer_.Timer(); }
    // The program the window shows, with the undo history of its table.
    ShownProgram& Program() { return program_; }

private:
    SimulatorView* View() const { return viewObject_ ? view_ : nullptr; }

    // lof::FilesWindow and lof::FileDialogs, handed on to the view.
    void FocusProblem() override;
    void SetStepBox(std::string_view text) override;
    void SetOutputLine(std::string_view text) override;
    std::vector<std::string> ProblemLines() const override;
    void ClearProblem() override;
    void AppendProblemLine(std::string_view line) override;
    std::string InputLine() const override;
    void SetInputLine(std::string_view text) override;
    std::optional<std::string> AskOpenName(const std::string& initialFolder) override;
    std::optional<std::string> AskSaveName(const std::string& initialFolder) override;

    QPointer<QObject> viewObject_;
    SimulatorView* view_ = nullptr;
    QtRunTimer runTimer_;
    QtSliceTimer slices_;
    lof::Machine machine_;
    lof::ShownTables tables_{machine_};
    lof::RunControl run_;
    lof::FileCommands files_;
    // After the file commands: its history, clearing as it goes, reports to their document.
    ShownProgram program_;
};

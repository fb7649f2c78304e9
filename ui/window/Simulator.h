#pragma once

#include <QObject>

#include "FileCommands.h"
#include "Machine.h"
#include "QtRunTimer.h"
#include "RunControl.h"
#include "ShownProgram.h"
#include "ShownTables.h"

// The simulator behind the window: the machine with the tables it shows, the run timer and
// the slices of a run at full speed, run control, the file commands and the program shown,
// which announces what happens to the program. It is made before the window and outlives it,
// so that nothing a view or model points at goes before the view. A window shows it by
// subscribing to run control and showing the file commands (FileCommands::ShowIn), and takes
// itself off both when it goes; until then and after that, what they would show goes nowhere
// and a file dialog answers Cancel.
class Simulator : public QObject {
    Q_OBJECT

public:
    explicit Simulator(QObject* parent = nullptr);

    lof::Machine& Machine() { return machine_; }
    lof::ShownTables& Tables() { return tables_; }
    lof::RunControl& RunControl() { return run_; }
    lof::FileCommands& FileCommands() { return files_; }
    // The run timer "Timer"; its ticks go to the window's handler.
    QTimer* RunTimer() const { return runTimer_.Timer(); }
    // The program the window shows, with the undo history of its table.
    ShownProgram& Program() { return program_; }

private:
    QtRunTimer runTimer_;
    QtSliceTimer slices_;
    lof::Machine machine_;
    lof::ShownTables tables_{machine_};
    lof::RunControl run_;
    lof::FileCommands files_;
    // After the file commands: its history, clearing as it goes, reports to their document.
    ShownProgram program_;
};

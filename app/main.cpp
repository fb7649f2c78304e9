#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QSessionManager>
#include <QStandardPaths>

#include "CommandLine.h"
#include "QtMessageBoxes.h"
#include "QtRussianTranslation.h"
#include "RecoveryFile.h"
#include "Simulator.h"
#include "TerminationSignals.h"
#include "UnitAbout.h"
#include "UnitMain.h"
#include "UnsavedWorkKeeper.h"
#include "WorkingFolder.h"

// Start-up: the application, the working folder (the file dialogs start in its "Examples"),
// the simulator, the main window that shows it (its creation handler runs as it is built), the
// About box hidden, then the message loop until Exit or the main window closes. A program file
// named on the command line (as the desktop entry passes a double-clicked one) is opened once the
// window shows.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lof-machine"));
    QApplication::setDesktopFileName(QStringLiteral("lof-machine"));  // its desktop entry
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/lof-machine.svg")));
    InstallQtRussianTranslation();

    // Named from the folder the program was started in, before it moves to the working folder.
    const QString programFile = ProgramFileArgument(argc, argv);

    const lof::WorkingFolder workingFolder(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        lof::WorkingFolder::InstalledExamples());
    QDir::setCurrent(workingFolder.Choose(QDir::currentPath()));

    Simulator simulator;  // before the window, which shows it and goes first
    TFrmLof FrmLof(simulator);
    TAboutBox AboutBox(&FrmLof);
    FrmLof.SetAboutBox(&AboutBox);

    // Unsaved work is kept in the user's state folder; a signal or the end of the desktop
    // session that ends the program keeps it there, and the next start offers it back.
    UnsavedWorkKeeper keeper(simulator, lof::RecoveryFile::StateFolder());
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::Received, [&keeper](int signal) {
        keeper.Terminating();
        QCoreApplication::exit(128 + signal);
    });
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &keeper,
                     &UnsavedWorkKeeper::WriteNow);

    FrmLof.show();
    if (!programFile.isEmpty()) FrmLof.OpenProgramFile(programFile);
    try {
        QtMessageBoxes questions;
        keeper.OfferLeftovers([&questions](const QString& question, const QString& details) {
            return questions.AskRestoreUnsaved(question, details);
        });
    } catch (const std::exception& error) {
        FrmLof.ShowException(QString::fromUtf8(error.what()));
    }
    return application.exec();
}

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>

#include "QtRussianTranslation.h"
#include "Simulator.h"
#include "UnitAbout.h"
#include "UnitMain.h"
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
    const QStringList arguments = QApplication::arguments().mid(1);
    const QString programFile =
        arguments.isEmpty() ? QString() : QFileInfo(arguments.constFirst()).absoluteFilePath();

    const lof::WorkingFolder workingFolder(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        lof::WorkingFolder::InstalledExamples());
    QDir::setCurrent(workingFolder.Choose(QDir::currentPath()));

    Simulator simulator;  // before the window, which shows it and goes first
    TFrmLof FrmLof(simulator);
    TAboutBox AboutBox(&FrmLof);
    FrmLof.SetAboutBox(&AboutBox);

    FrmLof.show();
    if (!programFile.isEmpty()) FrmLof.OpenProgramFile(programFile);
    return application.exec();
}

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QStandardPaths>

#include "QtRussianTranslation.h"
#include "UnitAbout.h"
#include "UnitMain.h"
#include "WorkingFolder.h"

// Start-up: the application, the working folder (the file dialogs start in its "Examples"),
// the main window (its creation handler runs as it is built), the About box hidden, then the
// message loop until Exit or the main window closes. No argument of the command line is read.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lof-machine"));
    QApplication::setDesktopFileName(QStringLiteral("lof-machine"));  // its desktop entry
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/lof-machine.svg")));
    InstallQtRussianTranslation();

    const lof::WorkingFolder workingFolder(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        lof::WorkingFolder::InstalledExamples());
    QDir::setCurrent(workingFolder.Choose(QDir::currentPath()));

    TFrmLof FrmLof;
    TAboutBox AboutBox(&FrmLof);
    FrmLof.SetAboutBox(&AboutBox);

    FrmLof.show();
    return application.exec();
}

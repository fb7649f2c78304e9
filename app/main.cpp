#include <QApplication>
#include <QIcon>

#include "QtRussianTranslation.h"
#include "UnitAbout.h"
#include "UnitMain.h"

// Start-up: the application, the main window (its creation handler runs as it is built), the
// About box hidden, then the message loop until Exit or the main window closes. No argument
// of the command line is read.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lof-machine"));
    QApplication::setDesktopFileName(QStringLiteral("lof-machine"));  // its desktop entry
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/lof-machine.svg")));
    InstallQtRussianTranslation();

    TFrmLof FrmLof;
    TAboutBox AboutBox(&FrmLof);
    FrmLof.SetAboutBox(&AboutBox);

    FrmLof.show();
    return application.exec();
}

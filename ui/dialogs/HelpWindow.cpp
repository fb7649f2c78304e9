/*
 * Builds the help dialog: a text browser filled from an HTML page in the application's resources,
 * above a single close button.
 */
#include "HelpWindow.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("HelpWindow");
    setWindowTitle("Справка");
    setModal(false);
    setSizeGripEnabled(true);
    resize(640, 620);

    HelpText = new QTextBrowser(this);
    HelpText->setObjectName("HelpText");
    QFile page(":/help/help.html");
    // If the page cannot be opened, the dialog still appears, with an empty browser.
    if (page.open(QIODevice::ReadOnly)) {
        HelpText->setHtml(QString::fromUtf8(page.readAll()));
    }

    auto* buttons = new QDialogButtonBox(this);
    // The reject role makes a click emit rejected, which the connection below turns into close.
    CloseButton = buttons->addButton("Закрыть", QDialogButtonBox::RejectRole);
    CloseButton->setObjectName("CloseButton");
    CloseButton->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(HelpText);
    layout->addWidget(buttons);
}

/*
 * Builds a non-modal help dialog that shows a page from the program's resources above a close
 * button.
 */
#include "HelpWindow.h"

#include <QFile>
#include <QHBoxLayout>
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
    // The ":/" path names a Qt resource, not a file on disk. If it does not open, the dialog still
    // appears, with an empty text area.
    QFile page(":/help/help.html");
    if (page.open(QIODevice::ReadOnly)) {
        HelpText->setHtml(QString::fromUtf8(page.readAll()));
    }

    CloseButton = new QPushButton("Закрыть", this);
    CloseButton->setObjectName("CloseButton");
    CloseButton->setDefault(true);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(HelpText);
    layout->addLayout(buttons);
}

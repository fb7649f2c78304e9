#include "QtMessageBoxes.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

void ShowBox(QMessageBox::Icon icon, const QString& caption, const QString& text) {
    // No parent: the box is centred on the screen rather than over the window.
    QMessageBox box(icon, caption, text);
    box.setObjectName(QStringLiteral("MessageBox"));
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

}  // namespace

void QtMessageBoxes::Warning(const QString& text) {
    ShowBox(QMessageBox::Warning, QStringLiteral("Warning"), text);
}

void QtMessageBoxes::Information(const QString& text) {
    ShowBox(QMessageBox::Information, QStringLiteral("Information"), text);
}

void QtMessageBoxes::Error(const QString& caption, const QString& text) {
    ShowBox(QMessageBox::Critical, caption, text);
}

#include "QtMessageBoxes.h"

#include <QMessageBox>
#include <QPushButton>

#include "UnitMain.h"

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

lof::SaveChangesAnswer QtMessageBoxes::AskSaveChanges() {
    QMessageBox box(QMessageBox::Question, TFrmLof::ApplicationTitle(),
                    QStringLiteral("Сохранить изменения в программе?"));
    box.setObjectName(QStringLiteral("SaveChangesBox"));
    QPushButton* save = box.addButton(QStringLiteral("Сохранить"), QMessageBox::AcceptRole);
    QPushButton* dontSave =
        box.addButton(QStringLiteral("Не сохранять"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) return lof::SaveChangesAnswer::Save;
    if (box.clickedButton() == dontSave) return lof::SaveChangesAnswer::DontSave;
    return lof::SaveChangesAnswer::Cancel;
}

#include "QtMessageBoxes.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include "UnitMain.h"
#include "WidgetScaler.h"
#include "WindowPlacement.h"

namespace {

// Room that a title bar takes beside its caption (drawn in a larger, bold font than the
// box's): the icon and the buttons of the frame.
constexpr int kTitleBarExtras = 120;

}  // namespace

void QtMessageBoxes::Show(int icon, const QString& caption, const QString& text) const {
    // No parent: the box is centred on the screen rather than over the window.
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), caption, text);
    box.setObjectName(QStringLiteral("MessageBox"));
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    WidgetScaler(&box).Apply(scale_());
    // A message box sizes itself to its text alone; a spacer across its grid keeps the
    // caption whole in the title bar.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int captionWidth =
            box.fontMetrics().horizontalAdvance(caption) * 3 / 2 + kTitleBarExtras;
        grid->addItem(new QSpacerItem(captionWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    new ScreenCentring(&box);
    box.exec();
}

void QtMessageBoxes::Warning(const QString& text) {
    Show(QMessageBox::Warning, QStringLiteral("Warning"), text);
}

void QtMessageBoxes::Information(const QString& text) {
    Show(QMessageBox::Information, QStringLiteral("Information"), text);
}

void QtMessageBoxes::Error(const QString& caption, const QString& text) {
    Show(QMessageBox::Critical, caption, text);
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
    // Placed and zoomed as the program's other boxes are.
    WidgetScaler(&box).Apply(scale_());
    new ScreenCentring(&box);
    box.exec();
    if (box.clickedButton() == save) return lof::SaveChangesAnswer::Save;
    if (box.clickedButton() == dontSave) return lof::SaveChangesAnswer::DontSave;
    return lof::SaveChangesAnswer::Cancel;
}

bool QtMessageBoxes::AskRestoreUnsaved(const QString& question, const QString& details) {
    QMessageBox box(QMessageBox::Question, TFrmLof::ApplicationTitle(), question);
    box.setObjectName(QStringLiteral("RestoreBox"));
    box.setInformativeText(details);
    QPushButton* restore = box.addButton(QStringLiteral("Восстановить"), QMessageBox::AcceptRole);
    QPushButton* drop =
        box.addButton(QStringLiteral("Не восстанавливать"), QMessageBox::DestructiveRole);
    box.setDefaultButton(restore);
    box.setEscapeButton(drop);
    WidgetScaler(&box).Apply(scale_());
    new ScreenCentring(&box);
    box.exec();
    return box.clickedButton() == restore;
}

#include "QtMessageBoxes.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>

#include "UnitMain.h"
#include "WidgetScaler.h"
#include "WindowPlacement.h"

namespace {

// Room that a title bar takes beside its caption (drawn in a larger, bold font than the
// box's): the icon and the buttons of the frame.
constexpr int kTitleBarExtras = 120;

// Draws the box at the window's zoom: its fonts, and its icon, which would otherwise stay at
// its size at 100 % beside the grown text; drawn anew at its size, not a small picture scaled.
void Zoom(QMessageBox& box, double scale) {
    WidgetScaler(&box).Apply(scale);
    QStyle::StandardPixmap picture;
    switch (box.icon()) {
        case QMessageBox::Information:
            picture = QStyle::SP_MessageBoxInformation;
            break;
        case QMessageBox::Warning:
            picture = QStyle::SP_MessageBoxWarning;
            break;
        case QMessageBox::Critical:
            picture = QStyle::SP_MessageBoxCritical;
            break;
        case QMessageBox::Question:
            picture = QStyle::SP_MessageBoxQuestion;
            break;
        default:
            return;
    }
    if (scale == 1.0) return;
    const QSize size = (box.iconPixmap().deviceIndependentSize() * scale).toSize();
    const qreal ratio = box.devicePixelRatio();
    QPixmap pixmap = box.style()->standardIcon(picture, nullptr, &box).pixmap(size, ratio);
    // An icon drawn only in smaller sizes gives its largest: scaled up, it keeps the size.
    if (pixmap.deviceIndependentSize().toSize() != size) {
        pixmap = pixmap.scaled(size * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        pixmap.setDevicePixelRatio(ratio);
    }
    box.setIconPixmap(pixmap);
}

}  // namespace

void QtMessageBoxes::Show(int icon, const QString& caption, const QString& text) const {
    // No parent: the box is centred on the screen rather than over the window.
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), caption, text);
    box.setObjectName(QStringLiteral("MessageBox"));
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    Zoom(box, scale_());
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
    Zoom(box, scale_());
    new ScreenCentring(&box);
    box.exec();
    if (box.clickedButton() == save) return lof::SaveChangesAnswer::Save;
    if (box.clickedButton() == dontSave) return lof::SaveChangesAnswer::DontSave;
    return lof::SaveChangesAnswer::Cancel;
}

/*
 * Zooms a window by keeping the measures its widgets had at the first scaling and deriving later
 * sizes from those. Apply first has Capture fill bases_, where PlacedByCode and LayoutHolds decide
 * how much of a widget may be set, then writes the kept font, limits, geometry, icon size and
 * picture multiplied by the factor. As the factor never meets an already scaled size, rounding
 * does not build up over repeated zooms. Widgets created after the first Apply are left alone.
 */
#include "WidgetScaler.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <cmath>

namespace {

// Halves round away from zero: 5 at 1.5 is 7.5 and gives 8, -5 gives -8.
int Scaled(int pixels, double scale) { return static_cast<int>(std::lround(pixels * scale)); }

QSize Scaled(QSize size, double scale) {
    auto side = [scale](int pixels) {
        // QWIDGETSIZE_MAX is Qt's mark for "no maximum"; scaled down it would become a real limit.
        return pixels >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : Scaled(pixels, scale);
    };
    return {side(size.width()), side(size.height())};
}

// A nested layout shares the parent widget of the outer one, so the search has to descend into
// layouts but not into child widgets.
bool LayoutHolds(const QLayout* layout, const QWidget* widget) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) return true;
        if (item->layout() && LayoutHolds(item->layout(), widget)) return true;
    }
    return false;
}

// A dialog parented to the window (the About box, the help window) is not part of it.
bool InOtherDialog(const QWidget* widget, const QWidget* root) {
    // The walk starts at the widget, so a dialog counts itself, and stops before root, which may
    // be a dialog too.
    for (const QWidget* up = widget; up && up != root; up = up->parentWidget()) {
        if (qobject_cast<const QDialog*>(up)) return true;
    }
    return false;
}

}  // namespace

QFont WidgetScaler::ScaledFont(const QFont& font, double scale) {
    QFont scaled = font;
    if (font.pixelSize() > 0) {
        // QFont gives -1 for the unit it was not set in. setPixelSize needs at least 1: a 1 pixel
        // font at 0.3 would round to 0.
        scaled.setPixelSize(std::max(1, Scaled(font.pixelSize(), scale)));
    } else {
        scaled.setPointSizeF(font.pointSizeF() * scale);
    }
    return scaled;
}

bool WidgetScaler::PlacedByCode(const QWidget* widget, const QWidget* root) {
    if (widget->isWindow() || widget->objectName().isEmpty() ||
        widget->objectName().startsWith(QLatin1String("qt_")))
        return false;
    // Parts of item views and of the main window's frame are laid out by their owners.
    for (const QWidget* up = widget->parentWidget(); up && up != root->parentWidget();
         up = up->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(up)) return false;
    }
    if (qobject_cast<const QMainWindow*>(widget->parentWidget())) return false;
    return true;
}

void WidgetScaler::Capture() {
    captured_ = true;
    QList<QWidget*> widgets = root_->findChildren<QWidget*>();
    widgets.prepend(root_);
    // All fonts are read before Apply sets the first one; otherwise a child that inherits its font
    // would be read already scaled and scaled again.
    for (QWidget* widget : widgets) {
        if (InOtherDialog(widget, root_)) continue;  // scaled as a window of its own
        Base base;
        base.widget = widget;
        base.font = widget->font();
        base.placed = PlacedByCode(widget, root_);
        const bool fixedWindow = widget == root_ && widget->minimumSize() == widget->maximumSize();
        if (base.placed || fixedWindow) {
            const QWidget* parent = widget->parentWidget();
            const bool inLayout =
                parent && parent->layout() && LayoutHolds(parent->layout(), widget);
            // An invalid rectangle tells Apply to leave the position alone: the layout places the
            // widget, and a fixed window is resized through its limits.
            base.geometry = inLayout || fixedWindow ? QRect() : widget->geometry();
            base.minimum = widget->minimumSize();
            base.maximum = widget->maximumSize();
            base.placed = true;
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget);
            button && base.placed && !button->icon().isNull())
            base.iconSize = button->iconSize();
        if (const auto* label = qobject_cast<const QLabel*>(widget); label && base.placed)
            base.pixmap = label->pixmap();
        bases_.append(base);
    }
}

void WidgetScaler::Apply(double scale) {
    if (!root_) return;
    if (!captured_) Capture();
    for (const Base& base : bases_) {
        QWidget* widget = base.widget;
        if (!widget) continue;
        widget->setFont(ScaledFont(base.font, scale));
        if (!base.placed) continue;
        // Limits go before the geometry, which Qt clamps to them: a widget fixed at 100 would stay
        // at 100 when asked for 200.
        widget->setMinimumSize(Scaled(base.minimum, scale));
        widget->setMaximumSize(Scaled(base.maximum, scale));
        if (base.geometry.isValid())
            widget->setGeometry(
                QRect(Scaled(base.geometry.x(), scale), Scaled(base.geometry.y(), scale),
                      Scaled(base.geometry.width(), scale), Scaled(base.geometry.height(), scale)));
        // A caption sized to its text at scale 1 may need a little more than its scaled width.
        if (auto* label = qobject_cast<QLabel*>(widget); label && base.geometry.isValid())
            label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
        if (base.iconSize.isValid())
            static_cast<QAbstractButton*>(widget)->setIconSize(Scaled(base.iconSize, scale));
        // The kept picture is scaled, not the shown one, so zooming out and in again does not blur
        // it.
        if (!base.pixmap.isNull())
            static_cast<QLabel*>(widget)->setPixmap(base.pixmap.scaled(
                Scaled(base.pixmap.size(), scale), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

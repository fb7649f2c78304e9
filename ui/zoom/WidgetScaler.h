#pragma once

#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

// Scales a window laid out in fixed pixels: the fonts of all its widgets, and for the widgets
// it places itself (named ones outside layouts and item views) their geometry, fixed sizes,
// icon sizes and pictures. The sizes at scale 1 are taken when first scaled; grids and other
// views that scale their insides themselves are left to do so.
class WidgetScaler {
public:
    explicit WidgetScaler(QWidget* root) : root_(root) {}

    void Apply(double scale);
    static QFont ScaledFont(const QFont& font, double scale);

private:
    struct Base {
        QPointer<QWidget> widget;
        QFont font;
        bool placed = false;  // geometry and sizes are the scaler's to set
        QRect geometry;
        QSize minimum;
        QSize maximum;
        QSize iconSize;
        QPixmap pixmap;
    };
    void Capture();
    static bool PlacedByCode(const QWidget* widget, const QWidget* root);

    QPointer<QWidget> root_;
    QList<Base> bases_;
    bool captured_ = false;
};

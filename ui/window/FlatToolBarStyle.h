#pragma once

#include <QColor>
#include <QProxyStyle>

// The tool bar's own look: one flat face with no frame, margins or spacing around the
// controls, which lie at fixed places on it. Set on the tool bar alone, so the controls on it
// keep the application's style.
class FlatToolBarStyle : public QProxyStyle {
public:
    explicit FlatToolBarStyle(QColor face) : face_(face) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

private:
    QColor face_;
};

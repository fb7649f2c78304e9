#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window that accompanies the main one (the help, the statistics) goes, and how large
// it is: beside the main window, covering none of it, on the first side (right, left, below,
// above) with room for its whole size; else, made smaller, on the side with room for the most
// of it, as long as it keeps at least `least`; else beside the area that must stay visible (the
// program table), else at the screen's edge, never larger than the screen. All rectangles are
// outer ones in screen coordinates.
QRect CompanionWindowPlace(const QRect& mainWindow, const QRect& keepVisible, QSize size,
                           QSize least, const QRect& available);

// Keeps a top-level window within its screen's work area: no larger than it, frame included,
// also when its contents would want more, and, when shown, moved back onto it. For windows
// whose size is not fixed.
void KeepOnScreen(QWidget* window);

// Keeps a window's frame exactly centred on its screen's work area each time it is shown,
// again when the window system has framed it (its frame is not known before) and when it is
// first activated.
class ScreenCentring : public QObject {
    Q_OBJECT

public:
    explicit ScreenCentring(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Centre();

    QWidget* window_;
    bool framed_ = false;
    bool activated_ = false;
};

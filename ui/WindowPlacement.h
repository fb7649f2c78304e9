#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window that accompanies the main one (the help, the statistics) goes: beside the
// main window (right, else left) where the screen has room for it, else beside the area that
// must stay visible (the program table), else at the screen's edge. All rectangles are outer
// ones in screen coordinates.
QPoint CompanionWindowPosition(const QRect& mainWindow, const QRect& keepVisible, QSize help,
                               const QRect& available);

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

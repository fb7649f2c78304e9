#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QSizeF>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "WidgetScaler.h"

class QMainWindow;

// The zoom of the main window for a projector: seven levels from 100 % to 300 %, one step up
// or down or back to 100 %, or a step per notch of the wheel with Ctrl held over the window.
// Each change scales the main window (through its scaler and the hook the window gives for
// what the scaler cannot know, such as the grids and its own size) and every window that
// follows it (the About box, the help window). Message boxes made later ask for Scale().
class WindowZoom : public QObject {
    Q_OBJECT

public:
    static constexpr std::array<int, 7> kPercents{100, 125, 150, 175, 200, 250, 300};

    // apply: called with the new scale after the main window's widgets were scaled.
    WindowZoom(QMainWindow* window, std::function<void(double scale)> apply);
    ~WindowZoom() override;

    int Percent() const { return kPercents[level_]; }
    double Scale() const { return Percent() / 100.0; }

    void ZoomIn() { SetLevel(level_ + 1); }
    void ZoomOut() { SetLevel(level_ - 1); }
    void Reset() { SetLevel(0); }
    // A window scaled along with the main window from now on, at once to the present scale.
    void Follow(QWidget* window);

signals:
    void Changed(int percent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetLevel(int level);

    QMainWindow* window_;
    std::function<void(double)> apply_;
    WidgetScaler scaler_;
    struct Follower {
        QPointer<QWidget> window;
        std::unique_ptr<WidgetScaler> scaler;
        QSizeF unscaledSize;  // its size at 100 %, as the user last left it
        QSize scaledSize;     // the size the last scaling gave it
    };
    // Scales a follower's size from its size at 100 %, within the screen.
    void Resize(Follower& follower);
    std::vector<Follower> followers_;
    int level_ = 0;
    int wheelAngle_ = 0;  // eighths of a degree turned toward the next notch
};

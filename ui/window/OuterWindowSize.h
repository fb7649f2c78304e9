#pragma once

#include <QObject>
#include <QSize>
#include <QSizeF>
#include <functional>

class QRect;
class QWidget;

// Gives a top-level window its starting size and its minimum size as outer sizes, frame
// included, through Qt's own minimum size, which the window manager is told. Until the window
// system has framed the window its frame counts as nothing; once the frame is known both are
// set again. Every change of the outer size from the starting size on is reported.
class OuterWindowSize : public QObject {
    Q_OBJECT

public:
    using Resized = std::function<void(QSize outerSize)>;

    OuterWindowSize(QWidget* window, QSize startSize, QSize minimumSize, Resized resized);

    QSize FrameSize() const;
    QSize OuterSize() const;
    void SetMinimumSize(QSize outerSize);
    void Resize(QSize outerSize);
    // Scales the outer size and the minimum from their sizes at scale 1, within the screen's
    // work area, and keeps the window on it. The size at scale 1 is the size last chosen by the
    // user, so that zooming in and out again gives back exactly that size.
    void SetScale(double scale, const QRect& screen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QSize startSize_;
    QSize minimumSize_;
    Resized resized_;
    bool frameKnown_ = false;
    QSize unscaledMinimum_;
    QSize reported_;  // the outer size reported last (the starting size at first)
    QSizeF unscaledSize_;
    QSize scaledSize_;  // the size the last scaling gave
    double scale_ = 1.0;
};

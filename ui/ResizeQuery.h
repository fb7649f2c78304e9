#pragma once

#include <QObject>
#include <QSize>
#include <functional>

class QWidget;

// Puts every size change of a top-level window to a query before it counts, as a frame that
// asks before it resizes: the query gets the proposed outer size (frame included) and may refuse
// it as a whole. Qt reports a size change after the window system made it, so a refused change
// is undone by going back to the last accepted size, after the query's own corrections.
class ResizeQuery : public QObject {
    Q_OBJECT

public:
    // width, height: the proposed outer size; accept: true on entry, cleared to refuse.
    using Query = std::function<void(int& width, int& height, bool& accept)>;

    ResizeQuery(QWidget* window, QSize startOuterSize, Query query);

    // The outer size accepted last (the starting size until the first change).
    QSize AcceptedSize() const { return accepted_; }
    // Asks for a new outer size, as a drag of the frame would.
    void Request(QSize outerSize);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize FrameSize() const;
    void Apply();

    QWidget* window_;
    QSize accepted_;
    Query query_;
    bool frameKnown_ = false;
};

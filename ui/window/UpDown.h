#pragma once

#include <QWidget>

class QToolButton;

// A vertical up-down control: two arrow buttons beside a buddy box, and the Up and Down keys
// while the buddy has the focus. It reports the arrow pressed; whoever owns the position
// decides what the press does and shows the result with SetPosition.
class UpDown : public QWidget {
    Q_OBJECT

public:
    explicit UpDown(QWidget* parent = nullptr);

    void SetBuddy(QWidget* buddy);
    int Position() const { return position_; }
    void SetPosition(int position) { position_ = position; }

signals:
    void ArrowClicked(bool up);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
    QWidget* buddy_ = nullptr;
    int position_ = 0;
};

/*
 * Turns clicks on two stacked buttons, and the Up and Down keys pressed in a buddy widget, into
 * one signal, ArrowClicked, with true for up. The stored position is not changed here.
 */
#include "UpDown.h"

#include <QKeyEvent>
#include <QToolButton>

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    up_->setObjectName(QStringLiteral("UpArrow"));
    down_->setObjectName(QStringLiteral("DownArrow"));
    for (QToolButton* button : {up_, down_}) {
        button->setFocusPolicy(Qt::NoFocus);
        // A button held down repeats clicked, and with it ArrowClicked.
        button->setAutoRepeat(true);
        button->setIconSize(QSize(7, 7));
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] { emit ArrowClicked(true); });
    connect(down_, &QToolButton::clicked, this, [this] { emit ArrowClicked(false); });
}

void UpDown::SetBuddy(QWidget* buddy) {
    if (buddy_) buddy_->removeEventFilter(this);
    buddy_ = buddy;
    if (buddy_) buddy_->installEventFilter(this);
}

void UpDown::resizeEvent(QResizeEvent*) {
    // The lower button takes the odd pixel: a height of 21 gives 10 above and 11 below.
    const int upHeight = height() / 2;
    up_->setGeometry(0, 0, width(), upHeight);
    down_->setGeometry(0, upHeight, width(), height() - upHeight);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == buddy_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            emit ArrowClicked(key == Qt::Key_Up);
            // Returning true stops the key here, so the buddy does not act on it too.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

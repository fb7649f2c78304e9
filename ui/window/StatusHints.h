#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

// The hint of the control under the mouse pointer, for a status bar panel. A control's hint is
// its tool tip; a control without one takes the hint of its nearest container that has one, and
// no control of the window (or none at all) gives an empty hint. Each change of the hint is
// reported once, after the enter and leave events of one pointer move have all arrived, so that
// passing between two controls with the same hint reports nothing.
class StatusHints : public QObject {
    Q_OBJECT

public:
    StatusHints(QWidget* window, std::function<void(const QString&)> show);
    ~StatusHints() override;

    const QString& Hint() const { return hint_; }
    static QString HintOf(const QWidget* widget, const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Update();

    QWidget* window_;
    std::function<void(const QString&)> show_;
    QPointer<QWidget> underPointer_;
    QString hint_;
    bool updateQueued_ = false;
};

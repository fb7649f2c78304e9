#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QMimeData;
class QWidget;

// Opens a ".lof" file dropped anywhere on a window, also on its edit boxes, which would take
// the file's name for text. Other drops go on as before.
class ProgramFileDrop : public QObject {
    Q_OBJECT

public:
    ProgramFileDrop(QWidget* window, std::function<void(const QString&)> open);

    // The local ".lof" file a drag carries, or an empty name.
    static QString ProgramFileOf(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&)> open_;
};

/*
 * Watches a window and its drop-accepting children through one event filter, so that a drag with a
 * single local program file is taken before the widget under it sees the event. ProgramFileOf
 * decides for drag and drop alike, and the file's name goes to the open_ callback.
 */
#include "ProgramFileDrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "FileNames.h"

ProgramFileDrop::ProgramFileDrop(QWidget* window, std::function<void(const QString&)> open)
    : QObject(window), open_(std::move(open)) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    // Only children that exist now get the filter, so this object has to be made after the
    // window's widgets.
    for (QWidget* child : window->findChildren<QWidget*>())
        if (child->acceptDrops()) child->installEventFilter(this);
}

QString ProgramFileDrop::ProgramFileOf(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile()) return {};
    // The path's own bytes: a name that is not UTF-8 comes percent-encoded, and toLocalFile()
    // would lose its bytes.
    const QString name = QStringFromFileName(
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString());
    return name.endsWith(QStringLiteral(".lof"), Qt::CaseInsensitive) ? name : QString();
}

bool ProgramFileDrop::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (ProgramFileOf(drag->mimeData()).isEmpty()) break;
            drag->acceptProposedAction();
            // Returning true ends the event here; otherwise an edit box would handle the drag
            // itself.
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString name = ProgramFileOf(drop->mimeData());
            if (name.isEmpty()) break;
            drop->acceptProposedAction();
            open_(name);
            return true;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

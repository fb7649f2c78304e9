#include "ProgramFileDialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeView>
#include <algorithm>

#include "QtRussianTranslation.h"

namespace {

// The listing's sizes in Russian, as the rest of the dialog: Qt's own model writes them in the
// system's locale, and in Russian as "468 байты".
class RussianFileListing : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        constexpr int kSizeColumn = 1;
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files && role == Qt::DisplayRole && index.column() == kSizeColumn) {
            const QModelIndex file = mapToSource(index);
            if (!files->isDir(file)) return RussianFileSize(files->size(file));
        }
        return QIdentityProxyModel::data(index, role);
    }
};

const QString& ProgramFilter() {
    static const QString filter = QStringLiteral("ЛОФ Машина (*.lof)");
    return filter;
}

// Room for the columns of the detail view with Russian captions and file types.
constexpr QSize kStartSize{760, 460};

}  // namespace

ProgramFileDialog::ProgramFileDialog(QWidget* parent, const QString& title, AcceptMode mode)
    : QFileDialog(parent, title) {
    // Qt's own dialog on every desktop, so that the wildcard rule above holds everywhere.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::DontConfirmOverwrite);
    setAcceptMode(mode);
    setFileMode(QFileDialog::AnyFile);
    setNameFilter(ProgramFilter());
    resize(kStartSize);
    setProxyModel(new RussianFileListing(this));
    // Each column of the detail view as wide as its texts, so no type reads "pla...ent".
    if (auto* details = findChild<QTreeView*>(QStringLiteral("treeView")))
        details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void ProgramFileDialog::showEvent(QShowEvent* event) {
    QFileDialog::showEvent(event);
    // The places beside the listing as wide as their names, so no place reads "Компь…".
    auto* places = findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter"));
    if (!places || !splitter || splitter->count() < 2) return;
    const int wanted = places->sizeHintForColumn(0) + 2 * places->frameWidth() +
                       places->verticalScrollBar()->sizeHint().width();
    QList<int> sizes = splitter->sizes();
    if (sizes[0] >= wanted) return;
    sizes[1] = std::max(sizes[0] + sizes[1] - wanted, 0);
    sizes[0] = wanted;
    splitter->setSizes(sizes);
}

void ProgramFileDialog::accept() {
    const QStringList files = selectedFiles();
    if (files.size() == 1) {
        const QFileInfo chosen(files.front());
        const QString name = chosen.fileName();
        if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) return;
        if (chosen.isDir()) {
            // A typed folder name enters the folder, which then lists its programs, as the
            // folder's own "*.lof" offered in the name box says.
            setDirectory(chosen.absoluteFilePath());
            setNameFilter(ProgramFilter());
            selectFile(QStringLiteral("*.lof"));
            return;
        }
    }
    QFileDialog::accept();
}

void ProgramFileDialog::done(int result) {
    // A completion list still open when the dialog closes would stay on the screen.
    auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name && name->completer() && name->completer()->popup()) name->completer()->popup()->hide();
    QFileDialog::done(result);
}

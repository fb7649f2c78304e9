#include "ProgramFileDialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>

namespace {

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
    // Each column of the detail view as wide as its texts, so no type reads "pla...ent".
    if (auto* details = findChild<QTreeView*>(QStringLiteral("treeView")))
        details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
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

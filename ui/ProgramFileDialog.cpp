#include "ProgramFileDialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileInfo>
#include <QLineEdit>

ProgramFileDialog::ProgramFileDialog(QWidget* parent, const QString& title, AcceptMode mode)
    : QFileDialog(parent, title) {
    // Qt's own dialog on every desktop, so that the wildcard rule above holds everywhere.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::DontConfirmOverwrite);
    setAcceptMode(mode);
    setFileMode(QFileDialog::AnyFile);
    setNameFilter(QStringLiteral("ЛОФ Машина (*.lof)"));
}

void ProgramFileDialog::accept() {
    const QStringList files = selectedFiles();
    if (files.size() == 1) {
        const QString name = QFileInfo(files.front()).fileName();
        if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) return;
    }
    QFileDialog::accept();
}

void ProgramFileDialog::done(int result) {
    // A completion list still open when the dialog closes would stay on the screen.
    auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name && name->completer() && name->completer()->popup()) name->completer()->popup()->hide();
    QFileDialog::done(result);
}

/*
 * Answers the file commands' requests for a name with two dialogs, one for opening and one for
 * saving. Each is made on first use and kept with the name last chosen in it, and both requests
 * run through Ask, which sets the folder and name, runs the dialog modally and turns the choice
 * back into file name bytes.
 */
#include "QtFileDialogs.h"

#include <QDir>
#include <QFileInfo>

#include "FileNames.h"
#include "ProgramFileDialog.h"

QtFileDialogs::QtFileDialogs(QWidget* parent) : parent_(parent) {}

QtFileDialogs::~QtFileDialogs() {
    // The parent may have destroyed a dialog already; its QPointer is then null and the delete
    // does nothing.
    delete open_.dialog;
    delete save_.dialog;
}

namespace {

ProgramFileDialog* MadeOnFirstUse(QPointer<ProgramFileDialog>& dialog, QWidget* parent,
                                  const char* name, const QString& title,
                                  QFileDialog::AcceptMode mode) {
    if (!dialog) {
        dialog = new ProgramFileDialog(parent, title, mode);
        dialog->setObjectName(QLatin1String(name));
    }
    return dialog;
}

}  // namespace

ProgramFileDialog* QtFileDialogs::OpenDialog() {
    return MadeOnFirstUse(open_.dialog, parent_, "OpenDialog",
                          QStringLiteral("Открытие ЛОФ Машины"), QFileDialog::AcceptOpen);
}

ProgramFileDialog* QtFileDialogs::SaveDialog() {
    return MadeOnFirstUse(save_.dialog, parent_, "SaveDialog",
                          QStringLiteral("Сохранение ЛОФ Машины"), QFileDialog::AcceptSave);
}

std::optional<std::string> QtFileDialogs::AskOpenName(const std::string& initialFolder) {
    return Ask(OpenDialog(), open_.lastName, initialFolder);
}

std::optional<std::string> QtFileDialogs::AskSaveName(const std::string& initialFolder) {
    return Ask(SaveDialog(), save_.lastName, initialFolder);
}

// The result has three forms: nullopt when the dialog was cancelled, an empty string when it was
// accepted without a file, and otherwise the name's bytes.
std::optional<std::string> QtFileDialogs::Ask(ProgramFileDialog* dialog, QString& lastName,
                                              const std::string& initialFolder) {
    dialog->setDirectory(QString::fromStdString(initialFolder));
    // A name chosen before brings its own folder along, as it did when it was chosen; one that
    // Qt cannot show brings its folder, where the dialog lists it below the others.
    if (CarriesOtherBytes(lastName)) {
        dialog->setDirectory(QFileInfo(lastName).absolutePath());
        dialog->selectFile(QStringLiteral("*.lof"));
    } else {
        dialog->selectFile(lastName.isEmpty() ? QStringLiteral("*.lof") : lastName);
    }
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    const QString chosen = dialog->ChosenFile();
    if (chosen.isEmpty()) return std::string();
    // Reached only with a real choice, so cancelling keeps the name remembered before.
    lastName = chosen;
    return FileNameFromQString(QDir::toNativeSeparators(chosen));
}

/*
 * Creates the Open and Save dialogs on first use and runs them modally to get a file name. Both
 * questions end in one shared routine, which works on a record holding the dialog and the name
 * last accepted in it, so opening and saving remember their names separately. The dialog must
 * exist before that routine runs, because its pointer is used there unchecked.
 */
#include "QtFileDialogs.h"

#include <QDir>

#include "ProgramFileDialog.h"

QtFileDialogs::QtFileDialogs(QWidget* parent) : parent_(parent) {}

QtFileDialogs::~QtFileDialogs() {
    // A dialog that was not asked for is still null here, and deleting null does nothing.
    delete open_.dialog;
    delete save_.dialog;
}

ProgramFileDialog* QtFileDialogs::OpenDialog() {
    if (!open_.dialog) {
        open_.dialog = new ProgramFileDialog(parent_, QStringLiteral("Открытие ЛОФ Машины"),
                                             QFileDialog::AcceptOpen);
        open_.dialog->setObjectName(QStringLiteral("OpenDialog"));
    }
    return open_.dialog;
}

ProgramFileDialog* QtFileDialogs::SaveDialog() {
    if (!save_.dialog) {
        save_.dialog = new ProgramFileDialog(parent_, QStringLiteral("Сохранение ЛОФ Машины"),
                                             QFileDialog::AcceptSave);
        save_.dialog->setObjectName(QStringLiteral("SaveDialog"));
    }
    return save_.dialog;
}

std::optional<std::string> QtFileDialogs::AskOpenName(const std::string& initialFolder) {
    OpenDialog();
    return Ask(open_, initialFolder);
}

std::optional<std::string> QtFileDialogs::AskSaveName(const std::string& initialFolder) {
    SaveDialog();
    return Ask(save_, initialFolder);
}

std::optional<std::string> QtFileDialogs::Ask(Remembered& remembered,
                                              const std::string& initialFolder) {
    ProgramFileDialog* dialog = remembered.dialog;
    dialog->setDirectory(QString::fromStdString(initialFolder));
    // A name chosen before brings its own folder along, as it did when it was chosen.
    dialog->selectFile(remembered.lastName.isEmpty() ? QStringLiteral("*.lof")
                                                     : remembered.lastName);
    // Cancel gives nullopt and leaves the remembered name as it was; accepting with no file
    // selected gives an empty string, so a caller can tell the two apart.
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty()) return std::string();
    // The name is remembered as Qt writes it, with forward slashes, for the next selectFile; the
    // caller gets the platform's separators, on Windows "C:\a\b.lof" for "C:/a/b.lof".
    remembered.lastName = files.front();
    return QDir::toNativeSeparators(files.front()).toStdString();
}

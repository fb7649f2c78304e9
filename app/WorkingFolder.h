#pragma once

#include <QString>

namespace lof {

// The folder the program works in: the file dialogs start in its "Examples". A folder the
// user can write is kept as it is. Started where nothing can be written (the desktop entry
// starts the program among the installed examples, owned by the system), the program works
// in a folder of the user's documents instead, so Save As lands where the student may write.
class WorkingFolder {
public:
    // The folder made under the documents folder.
    static inline const QString kFolderName = QStringLiteral("ЛОФ Машина");

    // documentsFolder: where the user keeps documents; installedExamples: the examples that
    // the documents' folder gets a copy of.
    WorkingFolder(QString documentsFolder, QString installedExamples);

    // The folder to work in, given the current directory. When the current directory cannot
    // be written, "ЛОФ Машина" under the documents folder, made on its first use with a copy
    // of the installed examples in its "Examples" (an existing "Examples" is never touched);
    // when that folder cannot be made either, the current directory after all.
    QString Choose(const QString& currentFolder) const;

    // Whether a file can be created in the folder. Tried for real: permission bits say yes to
    // the superuser and nothing about read-only file systems.
    static bool CanWrite(const QString& folder);

    // The examples installed beside the program: share/lof-machine/Examples under the prefix
    // whose bin/ holds the running program.
    static QString InstalledExamples();

private:
    // Makes the documents' folder with its examples; false when it cannot.
    bool Prepare(const QString& folder) const;

    QString documentsFolder_;
    QString installedExamples_;
};

}  // namespace lof

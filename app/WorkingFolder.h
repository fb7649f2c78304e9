#pragma once

#include <QDir>
#include <QSet>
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
    // In its "Examples": the names of the installed examples the folder has been given, one a
    // line, so a file the student changed or deleted is never copied again.
    static inline const QString kCopiedRecord = QStringLiteral(".copied-examples");

    // documentsFolder: where the user keeps documents; installedExamples: the examples (the
    // programs and their case files) that the documents' folder gets a copy of.
    WorkingFolder(QString documentsFolder, const QString& installedExamples);

    // The folder to work in, given the current directory. When the current directory cannot
    // be written, "ЛОФ Машина" under the documents folder, made on its first use, whose
    // "Examples" gets each installed example it has not been given before (a newer package's
    // new examples too) and never a file over one of the student's; when that folder cannot
    // be made either, the current directory after all.
    QString Choose(const QString& currentFolder) const;

    // Whether a file can be created in the folder. Tried for real: permission bits say yes to
    // the superuser and nothing about read-only file systems.
    static bool CanWrite(const QString& folder);

    // The examples installed beside the program: share/lof-machine/Examples under the prefix
    // whose bin/ holds the running program.
    static QString InstalledExamples();

private:
    // Makes the documents' folder and its "Examples"; false when it cannot.
    bool Prepare(const QString& folder) const;
    // The names of the installed examples that the record of "Examples" lists.
    QSet<QString> CopiedBefore(const QDir& examples) const;
    // Copies the installed examples that are neither recorded nor in "Examples" already, and
    // records them with those found there.
    void AddNewExamples(const QDir& examples) const;

    QString documentsFolder_;
    QDir installedExamples_;
};

}  // namespace lof

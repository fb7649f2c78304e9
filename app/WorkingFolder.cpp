#include "WorkingFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace lof {

namespace {

const QString kExamples = QStringLiteral("Examples");
const QString kPrograms = QStringLiteral("*.lof");
const QString kCases = QStringLiteral("*.cases");

bool WriteRecord(const QString& fileName, QStringList names) {
    names.sort();
    QSaveFile record(fileName);
    if (!record.open(QIODevice::WriteOnly)) return false;
    for (const QString& name : names) record.write(name.toUtf8() + '\n');
    return record.commit();
}

}  // namespace

WorkingFolder::WorkingFolder(QString documentsFolder, const QString& installedExamples)
    : documentsFolder_(std::move(documentsFolder)), installedExamples_(installedExamples) {}

QString WorkingFolder::Choose(const QString& currentFolder) const {
    if (CanWrite(currentFolder) || documentsFolder_.isEmpty()) return currentFolder;
    const QString folder = QDir(documentsFolder_).filePath(kFolderName);
    return Prepare(folder) ? folder : currentFolder;
}

bool WorkingFolder::Prepare(const QString& folder) const {
    QDir working(folder);
    if (!working.mkpath(QStringLiteral("."))) return false;
    if (!working.exists(kExamples)) {
        // The empty record goes first: a first start broken off while copying leaves a folder
        // that the next start completes, not one taken for an older version's (below).
        if (!working.mkdir(kExamples) ||
            !WriteRecord(QDir(working.filePath(kExamples)).filePath(kCopiedRecord), {})) {
            return false;
        }
    }
    const QDir examples(working.filePath(kExamples));
    if (!examples.exists(kCopiedRecord)) {
        // Made by a version that kept no record, as a private temporary folder renamed into
        // place: it is made readable as a folder made now is, as its parent is.
        QFile::setPermissions(examples.path(), QFileInfo(folder).permissions());
    }
    AddNewExamples(examples);
    return true;
}

QSet<QString> WorkingFolder::CopiedBefore(const QDir& examples) const {
    QFile record(examples.filePath(kCopiedRecord));
    if (!record.open(QIODevice::ReadOnly)) {
        // "Examples" made before the record was kept was given every installed program and
        // none of the case files.
        const QStringList programs = installedExamples_.entryList({kPrograms}, QDir::Files);
        return {programs.cbegin(), programs.cend()};
    }
    QSet<QString> names;
    for (const QByteArray& line : record.readAll().split('\n')) {
        if (!line.isEmpty()) names.insert(QString::fromUtf8(line));
    }
    return names;
}

void WorkingFolder::AddNewExamples(const QDir& examples) const {
    QSet<QString> copied = CopiedBefore(examples);
    const qsizetype recorded = copied.size();
    for (const QString& name : installedExamples_.entryList({kPrograms, kCases}, QDir::Files)) {
        if (copied.contains(name)) continue;
        // A file of the student's by that name is kept and counts as given. A copy that fails
        // is left out of the record, so the next start tries again.
        if (!examples.exists(name)) {
            // A copy keeps the source's permissions: the student's copy must be writable.
            QFile target(examples.filePath(name));
            if (!QFile::copy(installedExamples_.filePath(name), target.fileName()) ||
                !target.setPermissions(target.permissions() | QFile::WriteOwner)) {
                continue;
            }
        }
        copied.insert(name);
    }
    if (copied.size() != recorded || !examples.exists(kCopiedRecord)) {
        WriteRecord(examples.filePath(kCopiedRecord), copied.values());
    }
}

bool WorkingFolder::CanWrite(const QString& folder) {
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".lof-machine-XXXXXX")));
    return probe.open();
}

QString WorkingFolder::InstalledExamples() {
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("../share/lof-machine/Examples"));
}

}  // namespace lof

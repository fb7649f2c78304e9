#include "WorkingFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace lof {

WorkingFolder::WorkingFolder(QString documentsFolder, QString installedExamples)
    : documentsFolder_(std::move(documentsFolder)),
      installedExamples_(std::move(installedExamples)) {}

QString WorkingFolder::Choose(const QString& currentFolder) const {
    if (CanWrite(currentFolder) || documentsFolder_.isEmpty()) return currentFolder;
    const QString folder = QDir(documentsFolder_).filePath(kFolderName);
    return Prepare(folder) ? folder : currentFolder;
}

bool WorkingFolder::Prepare(const QString& folder) const {
    const QDir working(folder);
    if (!working.mkpath(QStringLiteral("."))) return false;
    if (working.exists(QStringLiteral("Examples"))) return true;

    // Copied into a folder of its own and renamed at the end, so an interrupted first start
    // leaves no half-filled "Examples" that later starts would keep.
    QTemporaryDir copy(working.filePath(QStringLiteral(".Examples-XXXXXX")));
    if (!copy.isValid()) return false;
    const QDir installed(installedExamples_);
    for (const QString& name : installed.entryList({QStringLiteral("*.lof")}, QDir::Files)) {
        // A copy keeps the source's permissions: the student's copy must be writable.
        QFile target(copy.filePath(name));
        if (!QFile::copy(installed.filePath(name), target.fileName()) ||
            !target.setPermissions(target.permissions() | QFile::WriteOwner)) {
            return false;
        }
    }
    if (!QDir().rename(copy.path(), working.filePath(QStringLiteral("Examples")))) return false;
    copy.setAutoRemove(false);
    return true;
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

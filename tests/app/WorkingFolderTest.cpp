#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "WorkingFolder.h"

namespace lof {
namespace {

// A folder in which nobody, the superuser included, can create a file.
const QString kUnwritable = QStringLiteral("/proc");

QByteArray ReadAll(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void Write(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A documents folder and installed examples (read-only, as a system install leaves them).
class WorkingFolderTest : public ::testing::Test {
protected:
    WorkingFolderTest() {
        QDir(root.path()).mkpath(QStringLiteral("installed"));
        QDir(root.path()).mkpath(QStringLiteral("Documents"));
        Install(QStringLiteral("sum.lof"), "1\r\nsum\r\n");
        Install(QStringLiteral("max.lof"), "1\r\nmax\r\n");
        Install(QStringLiteral("notes.txt"), "not a program");
    }

    void Install(const QString& name, const QByteArray& bytes) {
        const QString fileName = Installed(name);
        Write(fileName, bytes);
        QFile::setPermissions(fileName, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }

    QString Installed(const QString& name = {}) const {
        return root.filePath(QStringLiteral("installed/") + name);
    }
    QString Documents() const { return root.filePath(QStringLiteral("Documents")); }
    QString Working() const { return QDir(Documents()).filePath(WorkingFolder::kFolderName); }
    QString WorkingExample(const QString& name) const {
        return Working() + QStringLiteral("/Examples/") + name;
    }

    WorkingFolder Chooser() const { return WorkingFolder(Documents(), Installed()); }

    QTemporaryDir root;
};

TEST_F(WorkingFolderTest, AWritableCurrentFolderIsKeptAsItIs) {
    QTemporaryDir current;
    QDir(current.path()).mkpath(QStringLiteral("Examples"));
    Write(current.filePath(QStringLiteral("Examples/own.lof")), "mine");

    EXPECT_EQ(Chooser().Choose(current.path()), current.path());

    EXPECT_EQ(QDir(current.path() + QStringLiteral("/Examples")).entryList(QDir::Files),
              QStringList{QStringLiteral("own.lof")});
    EXPECT_EQ(
        QDir(current.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{QStringLiteral("Examples")})
        << "the write test leaves nothing behind";
    EXPECT_FALSE(QDir(Working()).exists()) << "the documents folder is left alone";
}

TEST_F(WorkingFolderTest, AnUnwritableCurrentFolderLeadsToTheDocumentsWithACopyOfTheExamples) {
    EXPECT_EQ(Chooser().Choose(kUnwritable), Working());

    EXPECT_EQ(QDir(Working() + QStringLiteral("/Examples")).entryList(QDir::Files),
              (QStringList{QStringLiteral("max.lof"), QStringLiteral("sum.lof")}));
    EXPECT_EQ(ReadAll(WorkingExample(QStringLiteral("sum.lof"))), "1\r\nsum\r\n");
    EXPECT_TRUE(QFile::permissions(WorkingExample(QStringLiteral("sum.lof"))) & QFile::WriteOwner)
        << "the student's copies can be saved over";
    EXPECT_EQ(QDir(Working()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("Examples")})
        << "no half-made copy is left beside it";
}

TEST_F(WorkingFolderTest, TheStudentsExamplesAreNeverOverwrittenOrRestored) {
    ASSERT_EQ(Chooser().Choose(kUnwritable), Working());
    Write(WorkingExample(QStringLiteral("sum.lof")), "changed");
    ASSERT_TRUE(QFile::remove(WorkingExample(QStringLiteral("max.lof"))));
    Install(QStringLiteral("new.lof"), "1\r\nnew\r\n");

    EXPECT_EQ(Chooser().Choose(kUnwritable), Working());

    EXPECT_EQ(ReadAll(WorkingExample(QStringLiteral("sum.lof"))), "changed");
    EXPECT_EQ(QDir(Working() + QStringLiteral("/Examples")).entryList(QDir::Files),
              QStringList{QStringLiteral("sum.lof")});
}

TEST_F(WorkingFolderTest, AnExistingFolderOfThatNameGetsTheExamplesBesideItsFiles) {
    ASSERT_TRUE(QDir(Documents()).mkpath(WorkingFolder::kFolderName));
    Write(Working() + QStringLiteral("/own.lof"), "mine");

    EXPECT_EQ(Chooser().Choose(kUnwritable), Working());

    EXPECT_EQ(ReadAll(Working() + QStringLiteral("/own.lof")), "mine");
    EXPECT_TRUE(QFile::exists(WorkingExample(QStringLiteral("sum.lof"))));
}

TEST_F(WorkingFolderTest, WithoutAPlaceInTheDocumentsTheCurrentFolderStays) {
    const QString nowhere = kUnwritable + QStringLiteral("/no-documents");
    EXPECT_EQ(WorkingFolder(nowhere, Installed()).Choose(kUnwritable), kUnwritable);
    EXPECT_EQ(WorkingFolder(QString(), Installed()).Choose(kUnwritable), kUnwritable);
}

TEST_F(WorkingFolderTest, MissingInstalledExamplesGiveAnEmptyExamplesFolder) {
    const WorkingFolder chooser(Documents(), root.filePath(QStringLiteral("not-installed")));

    EXPECT_EQ(chooser.Choose(kUnwritable), Working());
    EXPECT_TRUE(QDir(Working() + QStringLiteral("/Examples")).isEmpty());
}

}  // namespace
}  // namespace lof

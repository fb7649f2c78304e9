/*
 * Checks how the working folder is chosen at start: a writable current folder is kept, otherwise a
 * folder inside the documents is used and filled with copies of the installed examples. The
 * fixture builds a temporary tree with an installed and a documents folder; the tests call Choose
 * and then compare names, bytes and permissions on disk. What one start leaves for the next lives
 * in the files, so a second Choose on a new object plays the next start of the program.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "WorkingFolder.h"

namespace lof {
namespace {

// A folder in which nobody, the superuser included, can create a file.
const QString kUnwritable = QStringLiteral("/proc");

// The marker keeps a file that cannot be opened from passing for an empty one in a comparison.
QByteArray ReadAll(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void Write(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    // A failed ASSERT_TRUE returns from this helper only; the calling test goes on with the
    // failure recorded.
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
        Install(QStringLiteral("sum.cases"), "in: 1 0\nout: 1");
        // Neither a program nor a case file, so it must be absent from the lists of copies the
        // tests expect.
        Install(QStringLiteral("notes.txt"), "not a program");
    }

    // The write permission is taken away after writing, so an ordinary user can install each name
    // only once in a test.
    void Install(const QString& name, const QByteArray& bytes) {
        const QString fileName = Installed(name);
        Write(fileName, bytes);
        QFile::setPermissions(fileName, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }

    // Without a name this gives the installed folder itself, with a slash at the end.
    QString Installed(const QString& name = {}) const {
        return root.filePath(QStringLiteral("installed/") + name);
    }
    QString Documents() const { return root.filePath(QStringLiteral("Documents")); }
    QString Working() const { return QDir(Documents()).filePath(WorkingFolder::kFolderName); }
    QString WorkingExample(const QString& name) const {
        return Working() + QStringLiteral("/Examples/") + name;
    }

    // The list is sorted by name and leaves hidden files out, so expected lists must be in
    // alphabetical order.
    QStringList ExampleFiles() const {
        return QDir(Working() + QStringLiteral("/Examples")).entryList(QDir::Files);
    }

    WorkingFolder Chooser() const { return WorkingFolder(Documents(), Installed()); }

    QTemporaryDir root;
};

TEST_F(WorkingFolderTest, AWritableCurrentFolderIsKeptAsItIs) {
    QTemporaryDir current;
    QDir(current.path()).mkpath(QStringLiteral("Examples"));
    // An Examples folder with a single file of its own would show any installed example wrongly
    // copied into it.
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
    // Fixes the mode of newly made folders whatever the tester's own setting is: 0777 without the
    // bits of 022 gives 0755.
    const mode_t umaskBefore = umask(022);
    EXPECT_EQ(Chooser().Choose(kUnwritable), Working());
    umask(umaskBefore);

    EXPECT_EQ(ExampleFiles(), (QStringList{QStringLiteral("max.lof"), QStringLiteral("sum.cases"),
                                           QStringLiteral("sum.lof")}));
    EXPECT_EQ(ReadAll(WorkingExample(QStringLiteral("sum.lof"))), "1\r\nsum\r\n");
    EXPECT_TRUE(QFile::permissions(WorkingExample(QStringLiteral("sum.lof"))) & QFile::WriteOwner)
        << "the student's copies can be saved over";
    // Qt reports the current user's rights beside the owner's, and the test owns the folder, so
    // mode 755 needs both the Owner and the User flags here.
    const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                          QFile::WriteUser | QFile::ExeUser | QFile::ReadGroup | QFile::ExeGroup |
                          QFile::ReadOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(Working() + QStringLiteral("/Examples")), everyone)
        << "made as its parent is, not as a private temporary folder";
    EXPECT_EQ(QDir(Working()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("Examples")});
}

TEST_F(WorkingFolderTest, ANewerPackagesExamplesAreAddedWithoutTouchingTheStudentsFiles) {
    ASSERT_EQ(Chooser().Choose(kUnwritable), Working());
    // After a first start that copied the three examples, the student changes one, deletes another
    // and makes a file under a name that the newer package also brings.
    Write(WorkingExample(QStringLiteral("sum.lof")), "changed");
    ASSERT_TRUE(QFile::remove(WorkingExample(QStringLiteral("max.lof"))));
    Write(WorkingExample(QStringLiteral("new.cases")), "the student's own");
    Install(QStringLiteral("new.lof"), "1\r\nnew\r\n");
    Install(QStringLiteral("new.cases"), "out: 1");

    EXPECT_EQ(Chooser().Choose(kUnwritable), Working());

    EXPECT_EQ(ReadAll(WorkingExample(QStringLiteral("sum.lof"))), "changed");
    EXPECT_EQ(ReadAll(WorkingExample(QStringLiteral("new.lof"))), "1\r\nnew\r\n");
    EXPECT_EQ(ReadAll(WorkingExample(QStringLiteral("new.cases"))), "the student's own");
    EXPECT_EQ(ExampleFiles(), (QStringList{QStringLiteral("new.cases"), QStringLiteral("new.lof"),
                                           QStringLiteral("sum.cases"), QStringLiteral("sum.lof")}))
        << "the deleted max.lof stays deleted";

    // The installed new.cases was never copied, because the student's file stood in its place, yet
    // its name counts as offered. Removing that file must therefore not bring the installed one in
    // at the third start.
    ASSERT_TRUE(QFile::remove(WorkingExample(QStringLiteral("new.cases"))));
    EXPECT_EQ(Chooser().Choose(kUnwritable), Working());
    EXPECT_FALSE(QFile::exists(WorkingExample(QStringLiteral("new.cases"))))
        << "a name the folder was offered once is not offered again";
}

// Examples without the record: made by a version that copied the programs only.
TEST_F(WorkingFolderTest, AnOlderVersionsExamplesGetTheCaseFilesAndNoProgramBack) {
    // Examples exists here without a record and holds sum.lof alone. The next start has to add
    // sum.cases, but take the absence of max.lof as a deletion.
    ASSERT_TRUE(QDir(Working()).mkpath(QStringLiteral("Examples")));
    Write(WorkingExample(QStringLiteral("sum.lof")), "changed");
    ASSERT_TRUE(QFile::setPermissions(Working() + QStringLiteral("/Examples"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    EXPECT_EQ(Chooser().Choose(kUnwritable), Working());

    EXPECT_EQ(QFile::permissions(Working() + QStringLiteral("/Examples")),
              QFile::permissions(Working()))
        << "the older version's private folder is made readable as its parent";

    EXPECT_EQ(ReadAll(WorkingExample(QStringLiteral("sum.lof"))), "changed");
    EXPECT_EQ(ExampleFiles(), (QStringList{QStringLiteral("sum.cases"), QStringLiteral("sum.lof")}))
        << "max.lof, which the student deleted, is not restored";
}

TEST_F(WorkingFolderTest, AFirstStartBrokenOffWhileCopyingIsCompletedByTheNext) {
    ASSERT_EQ(Chooser().Choose(kUnwritable), Working());
    for (const QString& name : ExampleFiles()) ASSERT_TRUE(QFile::remove(WorkingExample(name)));
    // An empty record beside one copied file imitates a start that stopped early. Unlike a missing
    // record, it must not make the absent programs count as deleted.
    Write(WorkingExample(WorkingFolder::kCopiedRecord), "");
    Write(WorkingExample(QStringLiteral("max.lof")), "1\r\nmax\r\n");

    EXPECT_EQ(Chooser().Choose(kUnwritable), Working());

    EXPECT_EQ(ExampleFiles(), (QStringList{QStringLiteral("max.lof"), QStringLiteral("sum.cases"),
                                           QStringLiteral("sum.lof")}));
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
    // Nothing can be created under the first path and the second is empty; both fall back to the
    // current folder, even though it cannot be written.
    EXPECT_EQ(WorkingFolder(nowhere, Installed()).Choose(kUnwritable), kUnwritable);
    EXPECT_EQ(WorkingFolder(QString(), Installed()).Choose(kUnwritable), kUnwritable);
}

TEST_F(WorkingFolderTest, MissingInstalledExamplesGiveAnEmptyExamplesFolder) {
    const WorkingFolder chooser(Documents(), root.filePath(QStringLiteral("not-installed")));

    EXPECT_EQ(chooser.Choose(kUnwritable), Working());
    // QDir::isEmpty does not count hidden entries by default, so this speaks of visible files
    // only.
    EXPECT_TRUE(QDir(Working() + QStringLiteral("/Examples")).isEmpty());
}

}  // namespace
}  // namespace lof

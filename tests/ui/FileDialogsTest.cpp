/*
 * Opens the Open and Save As dialogs for real, against temporary folders, and works them from
 * inside. AskOpenName and AskSaveName block until their dialog closes, so a test first queues its
 * act with WhenOpen, then makes the call, and checks afterwards what the act wrote into the test's
 * local variables. An act has to end the dialog by accept() or reject(), or the call does not
 * return. One further test checks the size texts alone, with no dialog.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWidget>
#include <functional>

#include "ProgramFileDialog.h"
#include "QtFileDialogs.h"
#include "QtRussianTranslation.h"

// The Open and Save As dialogs as the window sets them up: titles, filter, starting folder and
// name, the name remembered, and a wildcard name that filters instead of being taken.
class FileDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void OpenDialogStartsInTheFolderGivenWithTheFilter();
    void SaveDialogReplacesWithoutAsking();
    void WildcardNameIsNotTaken();
    void CancelGivesNothing();
    void TypedFolderIsEnteredWithTheFilter();
    void FileSizesInRussian();
    void ListingAndPlacesAreRussianAndWhole();  // last: the translation stays installed
};

namespace {

// Acts on the dialog once it is open, from the dialog's own event loop.
void WhenOpen(const std::function<void(ProgramFileDialog*, QLineEdit*)>& act) {
    // The timer must be queued before the blocking Ask call, whose event loop then fires it. The
    // lambda holds its own copy of act, because the parameter is gone by that time; what act
    // captures by reference is still alive, since the test is waiting in the call.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<ProgramFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            // QFAIL leaves only this lambda. The test body goes on to its own checks once the Ask
            // call returns.
            QFAIL("no file dialog open");
            return;
        }
        // "fileNameEdit" is the name Qt's widget-based file dialog gives its name box. A native
        // system dialog would have no such child.
        act(dialog, dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")));
    });
}

}  // namespace

void FileDialogsTest::OpenDialogStartsInTheFolderGivenWithTheFilter() {
    QTemporaryDir folder;
    QWidget window;
    QtFileDialogs dialogs(&window);
    // The folder goes in with native separators and a closing one. QDir::absolutePath() reports it
    // with forward slashes and none at the end, so the check below compares with folder.path().
    const std::string start = QDir::toNativeSeparators(folder.path() + "/").toStdString();
    QString seen;
    WhenOpen([&](ProgramFileDialog* dialog, QLineEdit* name) {
        // Read before the name is changed, and joined by "|" so that one comparison covers object
        // name, title, filter, offered name and folder.
        seen = dialog->objectName() + "|" + dialog->windowTitle() + "|" +
               dialog->nameFilters().join(";") + "|" + name->text() + "|" +
               dialog->directory().absolutePath();
        name->setText(QStringLiteral("first.lof"));  // a file that does not exist is accepted
        dialog->accept();
    });
    const auto chosen = dialogs.AskOpenName(start);
    QCOMPARE(seen, "OpenDialog|Открытие ЛОФ Машины|ЛОФ Машина (*.lof)|*.lof|" + folder.path());
    QVERIFY(chosen.has_value());
    QCOMPARE(QString::fromStdString(*chosen),
             QDir::toNativeSeparators(folder.filePath("first.lof")));

    // The next time it offers the name chosen last.
    WhenOpen([&](ProgramFileDialog* dialog, QLineEdit* name) {
        // Only looks and cancels, so the name seen here can only come from the first call.
        seen = name->text();
        dialog->reject();
    });
    QVERIFY(!dialogs.AskOpenName(start).has_value());
    QCOMPARE(seen, QStringLiteral("first.lof"));
}

void FileDialogsTest::SaveDialogReplacesWithoutAsking() {
    QTemporaryDir folder;
    // The file must exist already: with overwrite confirmation on, accept() would open a question
    // box and wait in it.
    QFile existing(folder.filePath("old.lof"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    QWidget window;
    QtFileDialogs dialogs(&window);
    QString seen;
    WhenOpen([&](ProgramFileDialog* dialog, QLineEdit* name) {
        seen = dialog->objectName() + "|" + dialog->windowTitle() + "|" +
               dialog->nameFilters().join(";") + "|" + name->text();
        name->setText(QStringLiteral("old.lof"));
        dialog->accept();
    });
    const auto chosen = dialogs.AskSaveName(folder.path().toStdString());
    QCOMPARE(seen, QStringLiteral("SaveDialog|Сохранение ЛОФ Машины|ЛОФ Машина (*.lof)|*.lof"));
    QVERIFY(chosen.has_value());  // no question about replacing it came in between
    QCOMPARE(QString::fromStdString(*chosen), QDir::toNativeSeparators(folder.filePath("old.lof")));
    QVERIFY(dialogs.SaveDialog()->testOption(QFileDialog::DontConfirmOverwrite));
    QVERIFY(dialogs.SaveDialog()->defaultSuffix().isEmpty());  // the writer adds ".lof"
}

void FileDialogsTest::WildcardNameIsNotTaken() {
    QTemporaryDir folder;
    QWidget window;
    QtFileDialogs dialogs(&window);
    bool stillOpen = false;
    WhenOpen([&](ProgramFileDialog* dialog, QLineEdit* name) {
        name->setText(QStringLiteral("*.lof"));
        // The first accept() must leave the dialog open, so visibility is read at once, before the
        // second accept() with a plain name closes it.
        dialog->accept();
        stillOpen = dialog->isVisible();
        name->setText(QStringLiteral("real.lof"));
        dialog->accept();
    });
    const auto chosen = dialogs.AskOpenName(folder.path().toStdString());
    QVERIFY(stillOpen);
    QVERIFY(chosen.has_value());
    QVERIFY(QString::fromStdString(*chosen).endsWith(QStringLiteral("real.lof")));
}

void FileDialogsTest::CancelGivesNothing() {
    QWidget window;
    QtFileDialogs dialogs(&window);
    WhenOpen([](ProgramFileDialog* dialog, QLineEdit*) { dialog->reject(); });
    QVERIFY(!dialogs.AskSaveName(QDir::tempPath().toStdString()).has_value());
}

void FileDialogsTest::TypedFolderIsEnteredWithTheFilter() {
    QTemporaryDir folder;
    // The folder has to exist. A typed name that matches nothing is taken as a file name, as
    // "first.lof" is in the first test.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    QWidget window;
    QtFileDialogs dialogs(&window);
    const std::string start = QDir::toNativeSeparators(folder.path() + "/").toStdString();
    QString entered;
    QString filter;
    bool stillOpen = false;
    WhenOpen([&](ProgramFileDialog* dialog, QLineEdit* name) {
        name->setText(QStringLiteral("sub"));
        // For a folder, accept() moves into it and keeps the dialog open, so the act still needs
        // reject() to end the call.
        dialog->accept();
        stillOpen = dialog->isVisible();
        entered = dialog->directory().absolutePath();
        filter = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
        dialog->reject();
    });
    QVERIFY(!dialogs.AskOpenName(start).has_value());
    QVERIFY(stillOpen);
    QCOMPARE(entered, QDir(folder.path()).filePath(QStringLiteral("sub")));
    QCOMPARE(filter, QStringLiteral("ЛОФ Машина (*.lof)"));

    // The next Open starts in the folder it is given again.
    WhenOpen([&](ProgramFileDialog* dialog, QLineEdit*) {
        entered = dialog->directory().absolutePath();
        dialog->reject();
    });
    QVERIFY(!dialogs.AskOpenName(start).has_value());
    QCOMPARE(entered, folder.path());
}

void FileDialogsTest::FileSizesInRussian() {
    // The word follows the last digits: 22 and 1023 take "байта", but 12 takes "байт" although it
    // ends in 2. From 1024 the unit changes and one decimal is shown after a comma: 1536 / 1024
    // gives "1,5 КБ".
    const struct {
        qint64 bytes;
        const char* text;
    } sizes[] = {
        {0, "0 байт"},    {1, "1 байт"},    {2, "2 байта"},      {5, "5 байт"},
        {12, "12 байт"},  {22, "22 байта"}, {468, "468 байт"},   {1023, "1023 байта"},
        {1024, "1,0 КБ"}, {1536, "1,5 КБ"}, {1048576, "1,0 МБ"}, {5368709120, "5,0 ГБ"},
    };
    for (const auto& size : sizes)
        QCOMPARE(RussianFileSize(size.bytes), QString::fromUtf8(size.text));
}

// Under any locale the listing reads in Russian, as the rest of the dialog: sizes, the type
// of a folder; and the places beside it show their names whole.
void FileDialogsTest::ListingAndPlacesAreRussianAndWhole() {
    QVERIFY(InstallQtRussianTranslation());
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder")));
    QFile file(folder.filePath(QStringLiteral("sum.lof")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(468, 'x'));
    // Closing flushes the 468 bytes, so the listing finds the full size on disk.
    file.close();
    QWidget window;
    QtFileDialogs dialogs(&window);
    QStringList rows;
    bool placesWhole = false;
    WhenOpen([&](ProgramFileDialog* dialog, QLineEdit*) {
        auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        const QAbstractItemModel* listing = details->model();
        // Qt fills the listing in the background, so the rows are awaited. If they don't come in
        // time, the dialog is still closed and the empty list fails the comparison below.
        if (!QTest::qWaitFor([&] { return listing->rowCount(details->rootIndex()) == 2; })) {
            dialog->reject();
            return;
        }
        for (int row = 0; row < listing->rowCount(details->rootIndex()); ++row) {
            QStringList cells;
            // The first three columns are name, size and type; the date after them would differ
            // from run to run.
            for (int column = 0; column < 3; ++column)
                cells << listing->index(row, column, details->rootIndex()).data().toString();
            rows << cells.join(QLatin1Char('|'));
        }
        auto* places = dialog->findChild<QListView*>(QStringLiteral("sidebar"));
        placesWhole = places->viewport()->width() >= places->sizeHintForColumn(0);
        dialog->reject();
    });
    dialogs.AskOpenName(QDir::toNativeSeparators(folder.path() + "/").toStdString());
    // Sorted, so the order of the listing doesn't matter: "folder" comes before "sum.lof".
    rows.sort();
    // The type of the .lof file is copied from the row itself, so only its name and size are
    // checked. value(1) gives an empty string when the row is absent, which makes the comparison
    // fail without an index error.
    QCOMPARE(rows,
             (QStringList{"folder||Папка", "sum.lof|468 байт|" + rows.value(1).section('|', 2)}));
    QVERIFY(placesWhole);
}

QTEST_MAIN(FileDialogsTest)
#include "FileDialogsTest.moc"

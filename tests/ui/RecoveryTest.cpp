#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <filesystem>
#include <memory>

#include "ProgramContents.h"
#include "QtMessageBoxes.h"
#include "RecoveryFile.h"
#include "TerminationSignals.h"
#include "UnsavedWorkKeeper.h"
#include "WindowFixture.h"

// Unsaved work kept on the disk: written soon after a change and at once when the program is
// ended from outside, gone once nothing is unsaved, and offered back at the next start.
class RecoveryTest : public QObject {
    Q_OBJECT

private slots:
    void ChangesAreKeptSoonAndDroppedOnceSavedOrLetGo();
    void SignalThatEndsTheProgramKeepsTheWork_data();
    void SignalThatEndsTheProgramKeepsTheWork();
    void WorkLeftBehindIsOfferedAtTheNextStart();
    void RestoreQuestionOffersItsTwoAnswers();
};

namespace {

// "Сумма", input "2 3", program R, A =1, W.
const QByteArray kSumFile = "1\r\n\xD1\xF3\xEC\xEC\xE0\r\n2 3\r\nR   \r\nA  =1 \r\nW   \r\n";

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray ReadFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TypeInput(const WindowFixture& f, const QString& text) {
    auto* input = f.Find<QLineEdit>("LEdtDate");
    input->setFocus();
    QTest::keyClicks(input, text);
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

constexpr int kShortDelay = 50;  // milliseconds, in place of the program's ten seconds

}  // namespace

void RecoveryTest::ChangesAreKeptSoonAndDroppedOnceSavedOrLetGo() {
    QTemporaryDir dir;
    const QString sum = WriteFile(dir, "sum.lof", kSumFile);
    WindowFixture f;
    auto keeper = std::make_unique<UnsavedWorkKeeper>(
        *f.simulator, dir.filePath("state").toStdString(), kShortDelay);
    const std::string kept = keeper->File().Path();
    f.dialogs->answers.push_back(sum.toStdString());
    f.window->AcOpenExecute();
    QVERIFY(!Exists(kept));  // nothing unsaved

    TypeInput(f, QStringLiteral(" 4"));
    QTRY_VERIFY(ReadFile(kept).contains("2 3 4\r\n"));
    TypeInput(f, QStringLiteral(" 5"));
    QTRY_VERIFY(ReadFile(kept).contains("2 3 4 5\r\n"));

    // Saved (F2 asks, the input line having changed): nothing is unsaved, nothing kept.
    f.dialogs->answers.push_back(sum.toStdString());
    f.Press(Qt::Key_F2);
    QVERIFY(!f.files().Document.Modified());
    QVERIFY(!Exists(kept));

    // "Не сохранять" before New lets the work go.
    TypeInput(f, QStringLiteral(" 9"));
    QTRY_VERIFY(Exists(kept));
    f.boxes->saveAnswers = {lof::SaveChangesAnswer::DontSave};
    f.window->AcNewExecute();
    QVERIFY(!Exists(kept));

    // So does the end of the program in the usual way, after the question before it.
    TypeInput(f, QStringLiteral("1"));
    keeper->WriteNow();
    QVERIFY(Exists(kept));
    keeper.reset();
    QVERIFY(!Exists(kept));
}

void RecoveryTest::SignalThatEndsTheProgramKeepsTheWork_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
}

// A real signal: the handler hands it to the event loop, where the work is written at once,
// long before the write delay, and stays after the program.
void RecoveryTest::SignalThatEndsTheProgramKeepsTheWork() {
    QFETCH(int, signal);
    QTemporaryDir dir;
    WindowFixture f;
    std::string kept;
    int received = 0;
    {
        UnsavedWorkKeeper keeper(*f.simulator, dir.filePath("state").toStdString(), 3'600'000);
        kept = keeper.File().Path();
        TerminationSignals termination;
        connect(&termination, &TerminationSignals::Received, [&](int number) {
            keeper.Terminating();
            received = number;
        });
        TypeInput(f, QStringLiteral("7 8"));
        QVERIFY(!Exists(kept));
        QCOMPARE(::kill(::getpid(), signal), 0);
        QTRY_COMPARE(received, signal);
        QVERIFY(ReadFile(kept).contains("7 8\r\n"));
    }
    QVERIFY(Exists(kept));  // the keeper is gone, the work is not
    std::filesystem::remove(kept);
}

// What a program killed with unsaved work left is offered at the next start, named with its
// file and time: taken back, it is the program's unsaved work of that file; let go, it is
// removed.
void RecoveryTest::WorkLeftBehindIsOfferedAtTheNextStart() {
    QTemporaryDir dir;
    const std::string state = dir.filePath("state").toStdString();
    const QString sum = WriteFile(dir, "sum.lof", kSumFile);
    // Left by a program that ended without removing it.
    const auto leaveWork = [&](const std::string& input) {
        const pid_t child = fork();
        if (child == 0) {
            lof::ProgramContents program = lof::ProgramContents::Read(sum.toStdString());
            program.SetInputLine(input);
            lof::RecoveryFile(state).Write(program, program.Comands(), sum.toStdString());
            _exit(0);
        }
        waitpid(child, nullptr, 0);
    };

    leaveWork("1 1");
    WindowFixture f;
    UnsavedWorkKeeper keeper(*f.simulator, state, kShortDelay);
    QStringList asked;
    QVERIFY(!keeper.OfferLeftovers([&](const QString& question, const QString& details) {
        asked << question << details;
        return false;
    }));
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked[0], QStringLiteral("Восстановить несохранённую программу?"));
    QVERIFY2(asked[1].startsWith("Программа «" + sum + "» не была сохранена; её изменения от "),
             qPrintable(asked[1]));
    QVERIFY(asked[1].contains(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)));
    QVERIFY(lof::RecoveryFile::Leftovers(state).empty());  // let go

    leaveWork("5 6 7");
    QVERIFY(keeper.OfferLeftovers([](const QString&, const QString&) { return true; }));
    QCOMPARE(f.Find<QLineEdit>("LEdtDate")->text(), QStringLiteral("5 6 7"));
    QCOMPARE(f.machine().Comands.Cell(lof::kOperandCol, 2), std::string("=1"));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("ЛОФ Машина - sum.lof*"));
    QVERIFY(ReadFile(keeper.File().Path()).contains("5 6 7\r\n"));  // kept as this one's work
    QVERIFY(lof::RecoveryFile::Leftovers(state).empty());
    // Unsaved: F2 asks where to write it.
    f.dialogs->answers.push_back(std::nullopt);
    f.Press(Qt::Key_F2);
    QCOMPARE(f.dialogs->asked, std::vector<std::string>{"save"});
    QCOMPARE(QFile(sum).size(), kSumFile.size());
}

void RecoveryTest::RestoreQuestionOffersItsTwoAnswers() {
    for (const bool restore : {true, false}) {
        QStringList seen;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            seen << box->text() << box->informativeText();
            for (QAbstractButton* button : box->buttons()) seen << button->text();
            if (restore) {
                box->defaultButton()->click();
            } else {
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        QtMessageBoxes boxes;
        QCOMPARE(boxes.AskRestoreUnsaved(QStringLiteral("Вопрос?"), QStringLiteral("Подробно.")),
                 restore);
        QCOMPARE(seen, (QStringList{"Вопрос?", "Подробно.", "Восстановить", "Не восстанавливать"}));
    }
}

QTEST_MAIN(RecoveryTest)
#include "RecoveryTest.moc"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "FileNames.h"
#include "GridView.h"
#include "LongTextLine.h"
#include "ProgramContents.h"
#include "ProgramFileDrop.h"
#include "QtMessageBoxes.h"
#include "RecoveryFile.h"
#include "TerminationSignals.h"
#include "UnsavedWorkKeeper.h"
#include "WindowFixture.h"

// Work the user has typed or opened: the question before it is lost, the title that shows
// it, runs that end with the program they ran, lines of any length, file names of any bytes,
// and the work kept on the disk against a killed program.
class UnsavedWorkTest : public QObject {
    Q_OBJECT

private slots:
    void QuestionBoxOffersItsThreeAnswers_data();
    void QuestionBoxOffersItsThreeAnswers();
    void ChangesAreAskedAboutBeforeNewOpenExitAndClosing();
    void ClicksAndTheSameCommandAreNoChange();
    void SaveAnswerSavesAsF2DoesBeforeGoingOn();
    void TitleNamesTheFileAndMarksUnsavedChanges();
    void NewAndACompletedOpenEndARunThatGoesOnBehindTheDialog();
    void InputAndOutputLinesOfAnyLengthAreKeptWhole();
    void OpenRefusesAFifoAndAHugeFileAtOnce();
    void NamesThatAreNotUtf8OpenAndSave();
    void ChangesAreKeptSoonAndDroppedOnceSavedOrLetGo();
    void SignalThatEndsTheProgramKeepsTheWork_data();
    void SignalThatEndsTheProgramKeepsTheWork();
    void WorkLeftBehindIsOfferedAtTheNextStart();
    void RestoreQuestionOffersItsTwoAnswers();
};

namespace {

using Answer = lof::SaveChangesAnswer;

// "Сумма", input "2 3", program R, A =1, W: a file that the window reads and writes back alike.
const QByteArray kSumFile = "1\r\n\xD1\xF3\xEC\xEC\xE0\r\n2 3\r\nR   \r\nA  =1 \r\nW   \r\n";

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Open(const WindowFixture& f, const QString& path) {
    f.dialogs->answers.push_back(path.toStdString());
    f.window->AcOpenExecute();
}

// Types into the input line as a user does.
void TypeInput(const WindowFixture& f, const QString& text) {
    auto* input = f.Find<QLineEdit>("LEdtDate");
    input->setFocus();
    QTest::keyClicks(input, text);
}

bool RunUnderWay(const WindowFixture& f) { return f.Find<QAction>("AcBreak")->isEnabled(); }

}  // namespace

void UnsavedWorkTest::QuestionBoxOffersItsThreeAnswers_data() {
    QTest::addColumn<QString>("button");  // empty: Escape
    QTest::addColumn<int>("answer");
    QTest::newRow("save") << QStringLiteral("Сохранить") << int(Answer::Save);
    QTest::newRow("don't save") << QStringLiteral("Не сохранять") << int(Answer::DontSave);
    QTest::newRow("cancel") << QStringLiteral("Отмена") << int(Answer::Cancel);
    QTest::newRow("escape") << QString() << int(Answer::Cancel);
}

void UnsavedWorkTest::QuestionBoxOffersItsThreeAnswers() {
    QFETCH(QString, button);
    QFETCH(int, answer);
    QStringList seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen << box->windowTitle() << box->text();
        QStringList buttons;  // in the order the platform lays them out
        for (QAbstractButton* b : box->buttons()) buttons << b->text();
        buttons.sort();
        seen << buttons << box->defaultButton()->text();
        if (button.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton* b : box->buttons())
            if (b->text() == button) b->click();
    });
    QtMessageBoxes boxes;
    QCOMPARE(int(boxes.AskSaveChanges()), answer);
    QCOMPARE(seen, (QStringList{"ЛОФ Машина", "Сохранить изменения в программе?", "Не сохранять",
                                "Отмена", "Сохранить", "Сохранить"}));
}

void UnsavedWorkTest::ChangesAreAskedAboutBeforeNewOpenExitAndClosing() {
    QTemporaryDir dir;
    const QString sum = WriteFile(dir, "sum.lof", kSumFile);
    WindowFixture f;
    f.window->AcNewExecute();  // nothing changed yet: no question
    Open(f, sum);
    QCOMPARE(f.boxes->questions, 0);

    TypeInput(f, "4");
    auto* input = f.Find<QLineEdit>("LEdtDate");
    // Cancel leaves everything as it was, for each of the four ways of losing the work.
    f.boxes->saveAnswers = {Answer::Cancel, Answer::Cancel, Answer::Cancel, Answer::Cancel};
    f.window->AcNewExecute();
    f.window->AcOpenExecute();
    f.Find<QAction>("MExit")->trigger();
    QVERIFY(!f.window->close());
    QCOMPARE(f.boxes->questions, 4);
    QVERIFY(f.dialogs->asked.size() == 1);  // only the first Open's
    QVERIFY(f.window->isVisible());
    QCOMPARE(input->text(), QStringLiteral("2 34"));

    f.boxes->saveAnswers = {Answer::DontSave};
    f.window->AcNewExecute();
    QCOMPARE(input->text(), QString());
    QCOMPARE(ReadFile(sum), kSumFile);
    f.window->AcNewExecute();  // unchanged since New
    QCOMPARE(f.boxes->questions, 5);
}

void UnsavedWorkTest::ClicksAndTheSameCommandAreNoChange() {
    QTemporaryDir dir;
    WindowFixture f;
    Open(f, WriteFile(dir, "sum.lof", kSumFile));
    auto* table = f.Find<GridView>("SGrdComands");
    auto* chooser = f.Find<QComboBox>("CBoxComands");
    const QModelIndex command = table->model()->index(1, 0);  // row 2: "A "
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(command).center());
    QTRY_VERIFY(chooser->view()->isVisible());
    chooser->view()->setCurrentIndex(
        chooser->view()->model()->index(chooser->findText("A Добавить"), 0));
    QTest::keyClick(chooser->view()->window()->windowHandle(), Qt::Key_Return);
    QTRY_VERIFY(!chooser->isVisible());
    table->model()->setData(table->model()->index(1, 1), QStringLiteral("=1"));  // same operand
    QCOMPARE(f.window->windowTitle(), QStringLiteral("ЛОФ Машина - sum.lof"));
    f.window->AcNewExecute();
    QCOMPARE(f.boxes->questions, 0);

    Open(f, dir.filePath("sum.lof"));
    table->model()->setData(table->model()->index(1, 2), QStringLiteral("прибавить"));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("ЛОФ Машина - sum.lof*"));
    f.window->AcNewExecute();
    QCOMPARE(f.boxes->questions, 1);
}

void UnsavedWorkTest::SaveAnswerSavesAsF2DoesBeforeGoingOn() {
    QTemporaryDir dir;
    const QString sum = WriteFile(dir, "sum.lof", kSumFile);
    const QString other = WriteFile(dir, "other.lof", "0\r\n\r\nH   \r\n");
    WindowFixture f;
    Open(f, sum);
    TypeInput(f, "0");
    // The change cleared the saved flag: Save asks for a name. Its cancel stops the Open.
    f.boxes->saveAnswers = {Answer::Save, Answer::Save};
    f.dialogs->answers = {std::nullopt};
    f.window->AcOpenExecute();
    QCOMPARE(f.dialogs->asked, (std::vector<std::string>{"open", "save"}));
    QCOMPARE(f.Find<QLineEdit>("LEdtDate")->text(), QStringLiteral("2 30"));

    const QString saved = dir.filePath("saved.lof");
    f.dialogs->answers = {saved.toStdString(), other.toStdString()};
    f.window->AcOpenExecute();
    QCOMPARE(f.dialogs->asked, (std::vector<std::string>{"open", "save", "save", "open"}));
    QVERIFY(ReadFile(saved).contains("\r\n2 30\r\n"));
    QCOMPARE(f.Find<QLineEdit>("LEdtDate")->text(), QString());  // other.lof is open
    QVERIFY(f.boxes->boxes.empty());
}

void UnsavedWorkTest::TitleNamesTheFileAndMarksUnsavedChanges() {
    QTemporaryDir dir;
    const QString sum = WriteFile(dir, "sum.lof", kSumFile);
    WindowFixture f;
    QCOMPARE(f.window->windowTitle(), QStringLiteral("ЛОФ Машина"));
    TypeInput(f, "1");
    QCOMPARE(f.window->windowTitle(), QStringLiteral("ЛОФ Машина"));  // no file yet

    Open(f, sum);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("ЛОФ Машина - sum.lof"));
    f.Find<QPlainTextEdit>("MemoProblem")->insertPlainText(QStringLiteral("!"));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("ЛОФ Машина - sum.lof*"));

    f.dialogs->answers.push_back(dir.filePath("copy").toStdString());
    f.Press(Qt::Key_F2);  // changed: F2 asks for the name
    QCOMPARE(f.window->windowTitle(), QStringLiteral("ЛОФ Машина - copy.lof"));

    Open(f, dir.filePath("missing.lof"));  // a failed Open changes nothing
    QCOMPARE(f.window->windowTitle(), QStringLiteral("ЛОФ Машина - copy.lof"));
    QCOMPARE(f.boxes->boxes.size(), std::size_t{1});

    f.window->AcNewExecute();
    QCOMPARE(f.window->windowTitle(), QStringLiteral("ЛОФ Машина"));
}

void UnsavedWorkTest::NewAndACompletedOpenEndARunThatGoesOnBehindTheDialog() {
    QTemporaryDir dir;
    const QString sum = WriteFile(dir, "sum.lof", kSumFile);
    WindowFixture f;
    f.WriteProgram({{"A ", "=1"}, {"J ", "1"}});
    f.FastTimer();
    f.Press(Qt::Key_F9);
    QVERIFY(RunUnderWay(f));
    // While a dialog is open the run goes on; a cancelled Open leaves it running.
    int stepsBehindDialog = 0;
    f.dialogs->whileOpen = [&] {
        const int before = f.machine().Accumulator();
        QTest::qWait(50);
        stepsBehindDialog = f.machine().Accumulator() - before;
    };
    f.dialogs->answers = {std::nullopt};
    f.window->AcOpenExecute();
    QVERIFY(stepsBehindDialog > 0);
    QVERIFY(RunUnderWay(f));

    f.dialogs->answers = {sum.toStdString()};
    f.window->AcOpenExecute();
    QVERIFY(stepsBehindDialog > 0);
    QVERIFY(!RunUnderWay(f));
    QVERIFY(!f.Find<QTimer>("Timer")->isActive());
    QCOMPARE(f.machine().StepCounter, 1);

    // A paused run (after a step) ends with New as well, so F9 then starts afresh.
    f.dialogs->whileOpen = nullptr;
    f.Press(Qt::Key_F8);
    QVERIFY(f.Find<QAction>("AcPlay")->isEnabled());
    QCOMPARE(f.machine().StepCounter, 2);
    f.window->AcNewExecute();
    QVERIFY(f.run().FreshRun);
    QCOMPARE(f.machine().StepCounter, 1);
}

void UnsavedWorkTest::InputAndOutputLinesOfAnyLengthAreKeptWhole() {
    QTemporaryDir dir;
    const QByteArray input = QByteArray("1 ").repeated(20'000) + "1";  // 40,001 characters
    const QByteArray bytes = "0\r\n" + input + "\r\nL  =-2147483648 \r\nW   \r\nJ  2 \r\n";
    const QString path = WriteFile(dir, "long.lof", bytes);
    WindowFixture f;
    Open(f, path);
    // Longer than a line edit can take quickly: the box shows its beginning, the whole line is
    // kept, saved and run.
    auto* inputBox = f.Find<QLineEdit>("LEdtDate");
    QCOMPARE(inputBox->text(), QString::fromLatin1(input.left(4000)) + QChar(0x2026));
    QVERIFY(inputBox->isReadOnly());
    QFile::remove(path);
    f.Press(Qt::Key_F2);  // unchanged since Open: written at once
    QCOMPARE(ReadFile(path), bytes);
    // Another line that differs only after what the box shows, as a test's input is set: the
    // program is changed, and F2 (asking for the name, as after any change) writes the new line.
    const QByteArray other = input.left(30'000) + "2" + input.mid(30'001);
    inputBox->findChild<LongTextLine*>()->SetText(QString::fromLatin1(other));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("ЛОФ Машина - long.lof*"));
    f.dialogs->answers.push_back(path.toStdString());
    f.Press(Qt::Key_F2);
    QCOMPARE(ReadFile(path), QByteArray(bytes).replace(input, other));

    // Each W adds 12 characters; 3,000 of them pass the 32,767 a line edit holds by default.
    f.Press(Qt::Key_F8);
    QCOMPARE(f.machine().RemainingInput().size(), std::size_t{40'002});  // and a blank
    for (int step = 0; step < 6'000; ++step) f.window->AcStepExecute();
    WindowFixture::Settle();
    QCOMPARE(f.Find<QLineEdit>("LEdtOut")->text(), QStringLiteral("-2147483648 ").repeated(3'000));

    // Delete empties the long input line, which then takes typing as any other.
    inputBox->setFocus();
    QTest::keyClick(inputBox, Qt::Key_Delete);
    TypeInput(f, QStringLiteral("5 6"));
    QCOMPARE(inputBox->text(), QStringLiteral("5 6"));
    QVERIFY(!inputBox->isReadOnly());
    QCOMPARE(f.window->windowTitle(), QStringLiteral("ЛОФ Машина - long.lof*"));
}

// A FIFO with no writer would freeze the window; a 500 MB file would fill the memory.
void UnsavedWorkTest::OpenRefusesAFifoAndAHugeFileAtOnce() {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.lof");
    QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0644) == 0);
    const QString huge = WriteFile(dir, "huge.lof", "1");
    QVERIFY(QFile::resize(huge, qint64{500} << 20));  // sparse
    WindowFixture f;
    Open(f, WriteFile(dir, "sum.lof", kSumFile));
    Open(f, fifo);
    Open(f, huge);
    QCOMPARE(f.boxes->Texts(),
             (QStringList{"Error: Открыть можно только обычный файл, а «" + fifo + "» — канал.",
                          "Error: Файл «" + huge + "» слишком велик: больше 64 МиБ."}));
    QCOMPARE(f.Find<QLineEdit>("LEdtDate")->text(), QStringLiteral("2 3"));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("ЛОФ Машина - sum.lof"));
}

// A name from a Windows archive, in code page 1251: named on the command line (or dropped) and
// chosen in Open, the file opens, shows its name, and saves into itself.
void UnsavedWorkTest::NamesThatAreNotUtf8OpenAndSave() {
    QTemporaryDir dir;
    const std::string name = dir.path().toStdString() + "/\xD1\xF3\xEC\xEC\xE0.lof";  // Сумма
    QFile file(QStringFromFileName(name));  // Qt's own file names are UTF-8: a sure miss
    QVERIFY(!file.exists());
    {
        std::ofstream out(name, std::ios::binary);
        out << kSumFile.toStdString();
    }
    WindowFixture f;
    f.window->OpenProgramFile(QStringFromFileName(name));
    QVERIFY2(f.boxes->boxes.empty(), qPrintable(f.boxes->Texts().join('|')));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("ЛОФ Машина - Сумма.lof"));
    QCOMPARE(f.Find<QLineEdit>("LEdtDate")->text(), QStringLiteral("2 3"));
    TypeInput(f, QStringLiteral(" 4"));
    f.dialogs->answers.push_back(name);  // changed: F2 asks, the same file is chosen
    f.Press(Qt::Key_F2);
    std::ifstream in(name, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), {});
    QVERIFY(saved.find("2 3 4\r\n") != std::string::npos);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);  // none Qt sees

    f.window->AcNewExecute();
    f.dialogs->answers.push_back(name);  // chosen in Open
    f.window->AcOpenExecute();
    QCOMPARE(f.Find<QLineEdit>("LEdtDate")->text(), QStringLiteral("2 3 4"));

    // Dropped, its name comes percent-encoded.
    QMimeData dropped;
    dropped.setUrls({QUrl(QStringLiteral("file://") + dir.path() + "/%D1%F3%EC%EC%E0.lof")});
    QCOMPARE(FileNameFromQString(ProgramFileDrop::ProgramFileOf(&dropped)), name);
}

// Unsaved work kept on the disk: written soon after a change and at once when the program is
// ended from outside, gone once nothing is unsaved, and offered back at the next start.

namespace {

QByteArray ReadKept(const std::string& path) { return ReadFile(QString::fromStdString(path)); }

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

constexpr int kShortDelay = 50;  // milliseconds, in place of the program's ten seconds

}  // namespace

void UnsavedWorkTest::ChangesAreKeptSoonAndDroppedOnceSavedOrLetGo() {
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
    QTRY_VERIFY(ReadKept(kept).contains("2 3 4\r\n"));
    TypeInput(f, QStringLiteral(" 5"));
    QTRY_VERIFY(ReadKept(kept).contains("2 3 4 5\r\n"));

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

void UnsavedWorkTest::SignalThatEndsTheProgramKeepsTheWork_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
}

// A real signal: the handler hands it to the event loop, where the work is written at once,
// long before the write delay, and stays after the program.
void UnsavedWorkTest::SignalThatEndsTheProgramKeepsTheWork() {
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
        QVERIFY(ReadKept(kept).contains("7 8\r\n"));
    }
    QVERIFY(Exists(kept));  // the keeper is gone, the work is not
    std::filesystem::remove(kept);
}

// What a program killed with unsaved work left is offered at the next start, named with its
// file and time: taken back, it is the program's unsaved work of that file; let go, it is
// removed.
void UnsavedWorkTest::WorkLeftBehindIsOfferedAtTheNextStart() {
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
    QVERIFY(ReadKept(keeper.File().Path()).contains("5 6 7\r\n"));  // kept as this one's work
    QVERIFY(lof::RecoveryFile::Leftovers(state).empty());
    // Unsaved: F2 asks where to write it.
    f.dialogs->answers.push_back(std::nullopt);
    f.Press(Qt::Key_F2);
    QCOMPARE(f.dialogs->asked, std::vector<std::string>{"save"});
    QCOMPARE(QFile(sum).size(), kSumFile.size());
}

void UnsavedWorkTest::RestoreQuestionOffersItsTwoAnswers() {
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

QTEST_MAIN(UnsavedWorkTest)
#include "UnsavedWorkTest.moc"

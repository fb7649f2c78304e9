#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "CaseCheck.h"
#include "CaseChecker.h"
#include "CaseResultsWindow.h"
#include "WindowFixture.h"

// Checking the window's program against a case file and adding cases from runs: the program
// as the table holds it, off the user-interface thread, with the results in a window of their
// own, and the window's own machine and lines left as they were.
class CaseCheckTest : public QObject {
    Q_OBJECT

private slots:
    void PassingAndFailingCasesInTheResults();
    void DoubleClickPutsTheCaseInputIntoTheInputLine();
    void EndlessLoopFailsAtTheStepLimitWithoutBlockingTheWindow();
    void CancellingALongCheckShowsNoResults();
    void WithoutACaseFileBesideItAsksInTheProgramsFolder();
    void ACaseFileThatCannotBeReadIsReported();
    void AddsACaseAfterAHaltedRunOnly();
    void ExamplesPassTheCasesBesideThem();
};

namespace {

// Reads numbers up to a 0 and writes their sum.
const std::vector<std::pair<std::string, std::string>> kSum = {
    {"L ", "=0"}, {"St", "1"}, {"R ", ""}, {"JZ", "7"}, {"A ", "1"},
    {"J ", "2"},  {"L ", "1"}, {"W ", ""}, {"H ", ""}};

void WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    file.write(text);
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The window's program is "sum.lof" in dir (the file itself need not exist: the check takes
// the table's rows).
void NameProgram(WindowFixture& f, const QTemporaryDir& dir) {
    f.files().FileName = dir.filePath(QStringLiteral("sum.lof")).toStdString();
    f.files().Document.Stored(f.files().FileName);
}

CaseChecker* Checker(const WindowFixture& f) { return f.Find<CaseChecker>("CaseChecker"); }

// Checks through Ctrl+T and waits for the results.
CaseResultsWindow* CheckAndWait(WindowFixture& f) {
    // The short cut works in the main window; earlier results close first.
    if (CaseResultsWindow* earlier = Checker(f)->Results()) earlier->close();
    f.window->activateWindow();
    if (!QTest::qWaitForWindowActive(f.window.get())) return nullptr;
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_T));
    if (!QTest::qWaitFor([&] { return !Checker(f)->Running(); }, 20000)) return nullptr;
    CaseResultsWindow* results = Checker(f)->Results();
    return results && results->isVisible() ? results : nullptr;
}

QStringList Row(const QTableWidget* table, int row) {
    QStringList cells;
    for (int column = 0; column < table->columnCount(); ++column)
        cells << table->item(row, column)->text();
    return cells;
}

}  // namespace

void CaseCheckTest::PassingAndFailingCasesInTheResults() {
    QTemporaryDir dir;
    WindowFixture f;
    NameProgram(f, dir);
    f.WriteProgram(kSum);
    f.Find<QLineEdit>("LEdtDate")->setText(QStringLiteral("4 5 0"));
    WriteFile(dir.filePath("sum.cases"),
              "# sums\n"
              "ввод: 1 2 3 0\nвывод: 6\n"
              "вывод: 9\n"  // the window's input line
              "ввод: 1 2 0\nвывод: 4\n"
              "[other.lof]\nвывод: 1\n"
              "[sum.lof]\nввод: 7\nвывод: 7\n");

    CaseResultsWindow* results = CheckAndWait(f);
    QVERIFY(results);
    QCOMPARE(results->windowTitle(), QStringLiteral("Проверка на тестах"));
    QTableWidget* table = results->Table();
    QStringList headers;
    for (int column = 0; column < table->columnCount(); ++column)
        headers << table->horizontalHeaderItem(column)->text();
    QCOMPARE(headers, QStringList({"№", "Ввод", "Ожидалось", "Получено", "Окончание", "Итог"}));
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(Row(table, 0), QStringList({"1", "1 2 3 0", "6", "6", "Конец программы", "верно"}));
    QCOMPARE(Row(table, 1), QStringList({"2", "4 5 0", "9", "9", "Конец программы", "верно"}));
    QCOMPARE(Row(table, 2), QStringList({"3", "1 2 0", "4", "3", "Конец программы", "НЕВЕРНО"}));
    // A case without its end: the run reads past the input line.
    QCOMPARE(Row(table, 3), QStringList({"4", "7", "7", "", "Неверные входные данные", "НЕВЕРНО"}));
    QCOMPARE(results->Summary()->text(), QStringLiteral("Пройдено 2 из 4"));

    // The window's machine and lines are as they were.
    QVERIFY(f.boxes->boxes.empty());
    QVERIFY(f.Find<QLineEdit>("LEdtOut")->text().isEmpty());
    QVERIFY(f.run().FreshRun);
    QCOMPARE(f.tables().Registry.Cell(1, 2), "");
    QVERIFY(f.Find<QAction>("MCheckCases")->isEnabled());
}

void CaseCheckTest::DoubleClickPutsTheCaseInputIntoTheInputLine() {
    QTemporaryDir dir;
    WindowFixture f;
    NameProgram(f, dir);
    f.WriteProgram(kSum);
    WriteFile(dir.filePath("sum.cases"), "ввод: 1 0\nвывод: 1\nввод: 2 3 0\nвывод: 5\n");
    CaseResultsWindow* results = CheckAndWait(f);
    QVERIFY(results);
    QTableWidget* table = results->Table();
    const QRect cell = table->visualRect(table->model()->index(1, 2));
    // Through the window system, as a user's double click comes: press, release, press.
    QTest::mouseDClick(results->windowHandle(), Qt::LeftButton, {},
                       table->viewport()->mapTo(results, cell.center()));
    QCOMPARE(f.Find<QLineEdit>("LEdtDate")->text(), QStringLiteral("2 3 0"));
    // The case runs in the window as it ran in the check.
    f.FastTimer();
    f.window->AcPlayExecute();
    QTRY_COMPARE(f.boxes->Texts(), QStringList{"Information: Конец программы"});
    QCOMPARE(f.Find<QLineEdit>("LEdtOut")->text(), QStringLiteral("5 "));
}

void CaseCheckTest::EndlessLoopFailsAtTheStepLimitWithoutBlockingTheWindow() {
    QTemporaryDir dir;
    WindowFixture f;
    NameProgram(f, dir);
    f.WriteProgram({{"J ", "1"}});
    WriteFile(dir.filePath("sum.cases"), "вывод: 1\n");
    QAction* check = f.Find<QAction>("MCheckCases");
    check->trigger();
    // The check runs on: the window's own timers fire and a second check is not offered.
    QVERIFY(Checker(f)->Running());
    QVERIFY(!check->isEnabled());
    bool ticked = false;
    QTimer::singleShot(10, [&] { ticked = Checker(f)->Running(); });
    QTRY_VERIFY_WITH_TIMEOUT(!Checker(f)->Running(), 20000);
    QVERIFY(ticked);
    QVERIFY(check->isEnabled());
    CaseResultsWindow* results = Checker(f)->Results();
    QVERIFY(results);
    QCOMPARE(Row(results->Table(), 0),
             QStringList({"1", "", "1", "", "Превышен предел шагов: 10000000", "НЕВЕРНО"}));
    QCOMPARE(results->Summary()->text(), QStringLiteral("Пройдено 0 из 1"));
}

void CaseCheckTest::CancellingALongCheckShowsNoResults() {
    QTemporaryDir dir;
    WindowFixture f;
    NameProgram(f, dir);
    f.WriteProgram({{"J ", "1"}});
    CaseChecker* checker = Checker(f);
    // Enough endless cases for a check of about five seconds, however fast this build runs
    // them: one is timed first.
    QElapsedTimer pace;
    pace.start();
    lof::CheckCase(f.machine().Comands, "", "1", checker->MaxSteps);
    const qint64 caseTime = std::max<qint64>(pace.elapsed(), 1);
    WriteFile(
        dir.filePath("sum.cases"),
        QByteArray("вывод: 1\n").repeated(static_cast<int>(std::max<qint64>(20, 5000 / caseTime))));
    QElapsedTimer clock;
    clock.start();
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_T));
    QProgressDialog* progress = checker->Progress();
    QVERIFY(progress);
    QVERIFY(!progress->isVisible());
    QTRY_VERIFY(progress->isVisible());
    // Not at once: once the check has run a while, Qt's progress dialog shows itself as soon as
    // the work left is estimated at half a second or more (at half a second in any case).
    QVERIFY(clock.elapsed() >= 50);
    QCOMPARE(progress->labelText(), QStringLiteral("Проверка на тестах..."));
    QPushButton* cancel = progress->findChild<QPushButton*>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QStringLiteral("Отмена"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!checker->Running());
    QVERIFY(f.Find<QAction>("MCheckCases")->isEnabled());
    QTRY_VERIFY(!checker->Progress());
    QTest::qWait(50);
    QVERIFY(!checker->Results());
    QVERIFY(f.boxes->boxes.empty());
}

void CaseCheckTest::WithoutACaseFileBesideItAsksInTheProgramsFolder() {
    QTemporaryDir dir;
    WindowFixture f;
    NameProgram(f, dir);
    f.WriteProgram(kSum);
    QStringList folders;
    QString answer;
    Checker(f)->AskCaseFile = [&](const QString& folder) {
        folders << folder;
        return answer;
    };
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_T));  // cancelled: nothing happens
    QCOMPARE(folders, QStringList{dir.path()});
    QVERIFY(!Checker(f)->Running());
    QVERIFY(f.boxes->boxes.empty());

    answer = dir.filePath("elsewhere.cases");
    WriteFile(answer, "ввод: 2 0\nвывод: 2\n");
    CaseResultsWindow* results = CheckAndWait(f);
    QVERIFY(results);
    QCOMPARE(folders.size(), 2);
    QCOMPARE(results->Summary()->text(), QStringLiteral("Пройдено 1 из 1"));
}

void CaseCheckTest::ACaseFileThatCannotBeReadIsReported() {
    QTemporaryDir dir;
    WindowFixture f;
    NameProgram(f, dir);
    f.WriteProgram(kSum);
    const QString cases = dir.filePath("sum.cases");
    WriteFile(cases, "ввод: 1 0\nрезультат: 1\n");
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_T));
    QCOMPARE(f.boxes->Texts(),
             QStringList{"Error: " + cases +
                         ":2: ожидалась строка «ввод:», «вывод:», «[файл.lof]» или «# "
                         "комментарий»."});
    QVERIFY(!Checker(f)->Running());
    QVERIFY(!Checker(f)->Results());

    f.boxes->boxes.clear();
    WriteFile(cases, "[other.lof]\nвывод: 1\n");
    f.Press(QKeySequence(Qt::CTRL | Qt::Key_T));
    QCOMPARE(f.boxes->Texts(), QStringList{"Error: " + cases + ": для этого файла нет случаев."});
}

void CaseCheckTest::AddsACaseAfterAHaltedRunOnly() {
    QTemporaryDir dir;
    WindowFixture f;
    QAction* add = f.Find<QAction>("MAddCase");
    QCOMPARE(add->text(), QStringLiteral("Добавить тест"));
    f.WriteProgram(kSum);
    f.FastTimer();
    f.Find<QLineEdit>("LEdtDate")->setText(QStringLiteral("1 2 0"));
    QVERIFY(!add->isEnabled());

    // A program with no file has no case file to add to.
    f.window->AcPlayExecute();
    QTRY_COMPARE(f.boxes->boxes.size(), std::size_t{1});
    QVERIFY(!add->isEnabled());

    NameProgram(f, dir);
    f.window->AcPlayExecute();
    QTRY_COMPARE(f.boxes->boxes.size(), std::size_t{2});
    QVERIFY(add->isEnabled());
    add->trigger();
    QVERIFY(!add->isEnabled());  // one case a run
    const QString cases = dir.filePath("sum.cases");
    QCOMPARE(QString::fromUtf8(ReadFile(cases)), QStringLiteral("ввод: 1 2 0\nвывод: 3\n"));
    QCOMPARE(f.Find<QLabel>("StatusPanel0")->text(),
             QStringLiteral("Тест 1 добавлен в файл sum.cases"));

    // A run that ends with a warning takes the offer back.
    f.Find<QLineEdit>("LEdtDate")->setText(QStringLiteral("5 0"));
    f.window->AcPlayExecute();
    QTRY_COMPARE(f.boxes->boxes.size(), std::size_t{3});
    QVERIFY(add->isEnabled());
    f.Find<QLineEdit>("LEdtDate")->setText(QStringLiteral("5"));
    f.window->AcPlayExecute();
    QTRY_COMPARE(f.boxes->boxes.size(), std::size_t{4});
    QCOMPARE(f.boxes->boxes.back().text, QStringLiteral("Неверные входные данные"));
    QVERIFY(!add->isEnabled());

    // The cases added check as passing.
    f.Find<QLineEdit>("LEdtDate")->setText(QStringLiteral("1 2 0"));
    CaseResultsWindow* results = CheckAndWait(f);
    QVERIFY(results);
    QCOMPARE(results->Summary()->text(), QStringLiteral("Пройдено 1 из 1"));

    // After New the program is no longer that file, though its name waits for the next Save.
    results->close();
    f.window->AcNewExecute();
    f.WriteProgram(kSum);
    f.Find<QLineEdit>("LEdtDate")->setText(QStringLiteral("4 0"));
    const std::size_t shown = f.boxes->boxes.size();
    f.window->AcPlayExecute();
    QTRY_COMPARE(f.boxes->boxes.size(), shown + 1);
    QCOMPARE(f.boxes->boxes.back().text, QStringLiteral("Конец программы"));
    QVERIFY(!add->isEnabled());
}

// The example programs, opened as a user opens them, pass the cases beside them as they pass
// them in lof-run.
void CaseCheckTest::ExamplesPassTheCasesBesideThem() {
    WindowFixture f;
    const QDir examples(QStringLiteral(LOF_EXAMPLES_DIR));
    const QStringList programs = examples.entryList({QStringLiteral("*.lof")}, QDir::Files);
    QVERIFY(programs.size() >= 8);
    for (const QString& program : programs) {
        f.dialogs->answers.push_back(examples.filePath(program).toStdString());
        f.window->AcOpenExecute();
        CaseResultsWindow* results = CheckAndWait(f);
        QVERIFY2(results, qPrintable(program));
        const int cases = results->Table()->rowCount();
        QVERIFY2(cases >= 3, qPrintable(program));
        QCOMPARE(results->Summary()->text(), QStringLiteral("Пройдено %1 из %1").arg(cases));
    }
    QVERIFY(f.boxes->boxes.empty());
}

QTEST_MAIN(CaseCheckTest)
#include "CaseCheckTest.moc"

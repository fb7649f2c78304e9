#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "GridView.h"
#include "StringGridModel.h"
#include "UpDown.h"
#include "WindowFixture.h"

// The main window as the user finds it and works it: start-up state, layout, menus, short cuts,
// the run commands, the speed controls, the view toggles, the size rule and the error report.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void StartsWithItsLaidOutState();
    void EveryComponentCarriesItsName_data();
    void EveryComponentCarriesItsName();
    void MenusHoldTheirItemsAndShortCuts();
};

void MainWindowTest::StartsWithItsLaidOutState() {
    WindowFixture f;
    TFrmLof& w = *f.window;
    QCOMPARE(w.windowTitle(), QStringLiteral("ЛОФ Машина"));
    QCOMPARE(w.objectName(), QStringLiteral("FrmLof"));
    QCOMPARE(w.pos(), QPoint(228, 111));
    QCOMPARE(w.frameGeometry().size(), QSize(612, 477));

    // Program table: header texts, rows 1 to 9 shown, the number 10 held one row past the end.
    auto* comands = f.Find<GridView>("SGrdComands");
    QAbstractItemModel* program = comands->model();
    QCOMPARE(program->rowCount(), 9);
    QStringList headers;
    for (int c = 0; c < program->columnCount(); ++c)
        headers << program->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, QStringList({"Команда", "Операнд", "Коментарии"}));
    QCOMPARE(comands->GridModel()->CornerText(), QStringLiteral("Номер"));
    for (int r = 0; r < 9; ++r)
        QCOMPARE(program->headerData(r, Qt::Vertical).toString(), QString::number(r + 1));
    QCOMPARE(f.machine().Comands.Cell(0, 10), "10");

    // Register table: "Сумматор" and registers 1 to 8, all values empty.
    auto* registry = f.Find<GridView>("SGrdRegistry");
    QAbstractItemModel* registers = registry->model();
    QCOMPARE(registry->GridModel()->CornerText(), QStringLiteral("Регистр"));
    QCOMPARE(registers->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Значение"));
    QCOMPARE(registers->rowCount(), 9);
    QCOMPARE(registers->headerData(0, Qt::Vertical).toString(), QStringLiteral("Сумматор"));
    for (int r = 1; r < 9; ++r) {
        QCOMPARE(registers->headerData(r, Qt::Vertical).toString(), QString::number(r));
        QVERIFY(registers->data(registers->index(r, 0)).toString().isEmpty());
    }

    // Run actions, speed, timers, boxes.
    QVERIFY(f.Find<QAction>("AcPlay")->isEnabled());
    QVERIFY(!f.Find<QAction>("AcPause")->isEnabled());
    QVERIFY(f.Find<QAction>("AcStep")->isEnabled());
    QVERIFY(!f.Find<QAction>("AcBreak")->isEnabled());
    QCOMPARE(f.Find<QLineEdit>("EdtSpeed")->text(), QStringLiteral("2"));
    QCOMPARE(f.Find<UpDown>("UDSpeed")->Position(), 2);
    QVERIFY(f.Find<QAction>("MAverage")->isChecked());
    auto* timer = f.Find<QTimer>("Timer");
    QVERIFY(!timer->isActive());
    QCOMPARE(timer->interval(), 1500);
    auto* clock = f.Find<QTimer>("Time");
    QVERIFY(clock->isActive());
    QCOMPARE(clock->interval(), 1000);
    QCOMPARE(f.Find<QPlainTextEdit>("MemoProblem")->toPlainText(),
             QStringLiteral("Условие задачи:"));
    QVERIFY(f.Find<QLineEdit>("LEdtSk")->text().isEmpty());
    QVERIFY(f.Find<QLineEdit>("LEdtDate")->text().isEmpty());
    QVERIFY(f.Find<QLineEdit>("LEdtOut")->text().isEmpty());
    QVERIFY(!f.Find<QComboBox>("CBoxComands")->isVisible());
    QVERIFY(f.machine().Comands.Editing());
    QVERIFY(!f.window->Files().ProgramSaved);
    QVERIFY(f.window->Run().FreshRun);
    QCOMPARE(f.machine().StepCounter, 1);

    // Status bar: the hint panel 500 wide, the clock written at once.
    QCOMPARE(f.Find<QLabel>("StatusPanel0")->width(), 500);
    const QString text = f.Find<QLabel>("StatusPanel1")->text();
    const QTime shown = QTime::fromString(text, QStringLiteral("H:mm:ss"));
    QVERIFY2(shown.isValid(), qPrintable(text));
    QVERIFY(qAbs(shown.secsTo(QTime::currentTime())) <= 2);
    QVERIFY(f.boxes->boxes.empty());
}

void MainWindowTest::EveryComponentCarriesItsName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    const QList<std::pair<const char*, const char*>> components = {
        {"ToolBar", "QFrame"},        {"SBtnNew", "QToolButton"},
        {"SBtnOpen", "QToolButton"},  {"SBtnSave", "QToolButton"},
        {"TBtnDivider1", "QFrame"},   {"SBtnPlay", "QToolButton"},
        {"SBtnPause", "QToolButton"}, {"SBtnStep", "QToolButton"},
        {"SBtnBreak", "QToolButton"}, {"TBtnDivider2", "QFrame"},
        {"PnlSpeed", "QFrame"},       {"EdtSpeed", "QLineEdit"},
        {"UDSpeed", "UpDown"},        {"MemoProblem", "QPlainTextEdit"},
        {"PnlWork", "QFrame"},        {"PnlDate", "QFrame"},
        {"LEdtSk", "QLineEdit"},      {"LEdtDate", "QLineEdit"},
        {"PnlAns", "QFrame"},         {"LEdtOut", "QLineEdit"},
        {"PnlRegistry", "QFrame"},    {"SGrdRegistry", "GridView"},
        {"PnlComands", "QFrame"},     {"SGrdComands", "GridView"},
        {"CBoxComands", "QComboBox"}, {"StatusBar", "QStatusBar"},
        {"MainMenu", "QMenuBar"},     {"Timer", "QTimer"},
        {"Time", "QTimer"},           {"AcNew", "QAction"},
        {"AcOpen", "QAction"},        {"AcSaveAs", "QAction"},
        {"AcPlay", "QAction"},        {"AcPause", "QAction"},
        {"AcStep", "QAction"},        {"AcBreak", "QAction"},
    };
    for (const auto& [name, kind] : components) QTest::newRow(name) << name << kind;
}

void MainWindowTest::EveryComponentCarriesItsName() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    WindowFixture f;
    const QList<QObject*> found = f.window->findChildren<QObject*>(name);
    QCOMPARE(found.size(), 1);
    QVERIFY2(found.front()->inherits(kind.toLatin1()), found.front()->metaObject()->className());
}

void MainWindowTest::MenusHoldTheirItemsAndShortCuts() {
    WindowFixture f;
    struct Item {
        const char* name;
        const char* caption;
        QKeySequence shortCut;
    };
    const QList<std::pair<const char*, QList<Item>>> menus = {
        {"MFile",
         {{"MNew", "Новый", {}},
          {"MOpen", "Открыть", QKeySequence(Qt::Key_F3)},
          {"MSave", "Сохранить", QKeySequence(Qt::Key_F2)},
          {"MSaveAs", "Сохранить как...", {}},
          {"_file", "", {}},
          {"MExit", "Выход", {}}}},
        {"MView",
         {{"MPnlTools", "Панель инструментов", {}},
          {"MMemo", "Условие задачи", {}},
          {"MStatBar", "Строка состояния", {}}}},
        {"MStart",
         {{"MPlay", "Запустить", QKeySequence(Qt::Key_F9)},
          {"MPause", "Пауза", {}},
          {"_start", "", {}},
          {"MStep", "Пошагово", QKeySequence(Qt::Key_F8)},
          {"MBreak", "Прервать", QKeySequence(Qt::CTRL | Qt::Key_F2)}}},
        {"MSpeed",
         {{"MVeryFast", "Очень быстро", {}},
          {"MFast", "Быстро", {}},
          {"MAverage", "Средне", {}},
          {"MSlow", "Медленно", {}},
          {"MVerySlow", "Очень медленно", {}}}},
        {"MHelp",
         {{"MInf", "Справка", QKeySequence(Qt::Key_F1)},
          {"_help", "", {}},
          {"MAbout", "О программе...", {}}}},
    };
    QStringList titles;
    for (QAction* action : f.Find<QMenuBar>("MainMenu")->actions()) titles << action->text();
    QCOMPARE(titles, QStringList({"Файл", "Вид", "Пуск", "Скорость", "Помощь"}));
    for (const auto& [menuName, items] : menus) {
        const QList<QAction*> actions = f.Find<QMenu>(menuName)->actions();
        QCOMPARE(actions.size(), items.size());
        for (int i = 0; i < items.size(); ++i) {
            QCOMPARE(actions[i]->objectName(), QString::fromUtf8(items[i].name));
            QCOMPARE(actions[i]->text(), QString::fromUtf8(items[i].caption));
            QCOMPARE(actions[i]->shortcut(), items[i].shortCut);
            QVERIFY(actions[i]->icon().isNull());  // menus show no pictures
        }
    }
    for (const char* check : {"MPnlTools", "MMemo", "MStatBar"}) {
        QVERIFY(f.Find<QAction>(check)->isCheckable());
        QVERIFY(f.Find<QAction>(check)->isChecked());
    }
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"

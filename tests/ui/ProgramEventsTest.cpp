#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QUrl>
#include <functional>

#include "CommandChooser.h"
#include "GridView.h"
#include "StatisticsWindow.h"
#include "StringGridModel.h"
#include "WindowFixture.h"

// Every event that changes the program shown, crossed with every part of the window that shows
// or offers something about it: after each event each part shows what the program now is.
class ProgramEventsTest : public QObject {
    Q_OBJECT

private slots:
    void EveryPartFollowsEveryEvent_data();
    void EveryPartFollowsEveryEvent();
    void UndoBackToTheStoredTextsTakesTheMarkFromTheTitle();
    void NewAndOpenShowTheFirstRows();
    void TypedOneLetterCommandReadsBackAsSaved();
};

namespace {

// R, St 1, R, D 1, W, H: the second input number divided by the first. Input "3 6" gives 2.
const QByteArray kQuotient =
    "1\r\n\xD7\xE0\xF1\xF2\xED\xEE\xE5\r\n3 6\r\nR   \r\nSt 1 \r\nR   \r\nD  1 \r\nW   \r\nH   "
    "\r\n";
const QByteArray kOther = "1\r\nOther\r\n1\r\nR   \r\nW   \r\nH   \r\n";

// The window in the middle of a student's work: a program opened from its file, edited in each
// of the three editors and saved again (so F2 would write at once), run to its halt (so "Добавить
// тест" is offered and the statistics show its 6 steps), a breakpoint on row 7 (the empty row after
// the program), the statistics window open, and the command chooser left over row 3 with its list
// closed and the keyboard in it.
struct Session {
    WindowFixture f;
    QTemporaryDir folder;
    QString quotient = Write("quotient.lof", kQuotient);
    QString other = Write("other.lof", kOther);
    GridView* table = f.Find<GridView>("SGrdComands");
    CommandChooser* chooser = f.Find<CommandChooser>("CBoxComands");
    QPlainTextEdit* problem = f.Find<QPlainTextEdit>("MemoProblem");
    QLineEdit* input = f.Find<QLineEdit>("LEdtDate");
    QWindow* keys = f.window->windowHandle();

    QString Write(const char* name, const QByteArray& bytes) {
        const QString path = folder.filePath(QLatin1String(name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", name);
        return path;
    }

    void Begin() {
        f.dialogs->answers.push_back(quotient.toStdString());
        f.Press(Qt::Key_F3);
        TypeIntoCell(lof::kCommentCol, 6, "end");
        input->setFocus();
        input->end(false);
        QTest::keyClick(keys, Qt::Key_Space);
        SelectCell(lof::kCommandCol, 7);
        f.Press(Qt::Key_F5);
        RunToItsEnd();
        problem->setFocus();
        QTest::keyClicks(problem, "!");
        f.Find<QAction>("MStatistics")->trigger();
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        ClickCell(lof::kCommandCol, 3);
        QTRY_VERIFY(chooser->view()->isVisible());
        QTest::keyClick(chooser->view()->window()->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!chooser->view()->isVisible());
        f.dialogs->answers.push_back(quotient.toStdString());
        f.Find<QAction>("AcSaveAs")->trigger();
        f.boxes->boxes.clear();
        f.boxes->questions = 0;
    }

    QModelIndex Index(int col, int row) const {
        return table->model()->index(StringGridModel::ModelRow(row),
                                     StringGridModel::ModelColumn(col));
    }
    void SelectCell(int col, int row) const {
        table->setFocus();
        table->setCurrentIndex(Index(col, row));
    }
    void ClickCell(int col, int row) const {
        const QPoint at = table->visualRect(Index(col, row)).center();
        QTest::mouseClick(keys, Qt::LeftButton, {}, table->viewport()->mapTo(f.window.get(), at));
    }
    // Keys through the window system, as a user's keys come; Latin letters only.
    void Type(const char* text) const {
        for (const char* key = text; *key; ++key) QTest::keyClick(keys, *key);
    }
    void TypeIntoCell(int col, int row, const char* text) const {
        ClickCell(col, row);
        Type(text);
        QTest::keyClick(keys, Qt::Key_Return);
    }
    void RunToItsEnd() const {
        f.Press(QKeySequence(Qt::SHIFT | Qt::Key_F9));
        QTRY_VERIFY(!f.run().FullSpeed());
    }
    void Drop(const QString& path) const {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at = table->viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(table->viewport(), &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(table->viewport(), &drop);
    }
};

// What the parts show.
struct Parts {
    QString chooser;      // its text; empty: hidden
    QString steps;        // the statistics window's steps
    QString breakpoints;  // rows with a breakpoint, each marked in the table
    bool addCase = false;
    bool stepBack = false;
    bool f2Asks = false;  // F2 shows the save dialog rather than writing at once
    QString title;
    QString histories;  // the editors that can undo: "table", "problem", "input"
    QString run;        // "Fresh", "Running" or "Paused"

    friend bool operator==(const Parts&, const Parts&) = default;
};

char* toString(const Parts& p) {
    return QTest::toString(QStringLiteral("chooser «%1», steps %2, breakpoints [%3], addCase %4, "
                                          "stepBack %5, f2Asks %6, title «%7», undo [%8], run %9")
                               .arg(p.chooser, p.steps, p.breakpoints)
                               .arg(p.addCase)
                               .arg(p.stepBack)
                               .arg(p.f2Asks)
                               .arg(p.title, p.histories, p.run));
}

Parts Shown(const Session& s) {
    const WindowFixture& f = s.f;
    Parts parts;
    parts.chooser = s.chooser->isVisible() ? s.chooser->currentText() : QString();
    parts.steps = f.window->findChild<StatisticsWindow*>()->Steps->text();
    QStringList rows;
    for (const int row : f.run().RowBreakpoints().Rows()) {
        const QVariant mark = s.table->model()->headerData(StringGridModel::ModelRow(row),
                                                           Qt::Vertical, Qt::DecorationRole);
        rows << QString::number(row) + (mark.isNull() ? QStringLiteral(" unmarked") : QString());
    }
    parts.breakpoints = rows.join(QLatin1Char(' '));
    parts.addCase = f.Find<QAction>("MAddCase")->isEnabled();
    parts.stepBack = f.Find<QAction>("AcStepBack")->isEnabled();
    parts.f2Asks = !f.files().ProgramSaved;
    parts.title = f.window->windowTitle();
    QStringList histories;
    if (f.simulator->Program().History().canUndo()) histories << QStringLiteral("table");
    if (s.problem->document()->isUndoAvailable()) histories << QStringLiteral("problem");
    if (s.input->isUndoAvailable()) histories << QStringLiteral("input");
    parts.histories = histories.join(QLatin1Char(' '));
    static const QString kStates[] = {"Fresh", "Running", "Paused"};
    parts.run = kStates[static_cast<int>(f.run().State())];
    return parts;
}

struct EventCase {
    const char* name;
    std::function<void(Session&)> setup;  // brings the parts to where the event matters
    std::function<void(Session&)> event;
    // What the parts show afterwards, from what they showed before the event.
    std::function<void(Parts&)> expected;
    QStringList boxes;  // the boxes the event shows
    int questions = 0;  // "Сохранить изменения в программе?" asked
};

const QString kTitle = QStringLiteral("ЛОФ Машина - quotient.lof");

const std::vector<EventCase>& EventCases() {
    const auto none = [](Session&) {};
    // Unsaved changes, so that replacing the program asks first.
    const auto typeProblem = [](Session& s) {
        s.problem->setFocus();
        QTest::keyClicks(s.problem, "?");
    };
    // Unsaved changes and a run under way, paused after its first step: replacing the program
    // asks first and ends the run.
    const auto workAndStep = [typeProblem](Session& s) {
        typeProblem(s);
        s.f.Press(Qt::Key_F8);
    };
    const auto insertRow = [](Session& s) {
        s.f.Press(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Equal));
    };
    const auto undo = [](Session& s) { s.f.Press(QKeySequence(Qt::CTRL | Qt::Key_Z)); };
    const auto unsaved = [](Parts& p) {
        p.f2Asks = true;
        p.title = kTitle + '*';
    };
    // A change of the table: the chooser shows row 3's command, the breakpoint is where its row
    // went, the run is no longer offered as a case, F2 asks and the title has its "*".
    const auto changed = [unsaved](const char* chooser, const char* breakpoints) {
        return [=](Parts& p) {
            p.chooser = QString::fromUtf8(chooser);
            p.breakpoints = QString::fromUtf8(breakpoints);
            p.addCase = false;
            unsaved(p);
        };
    };
    const auto replaced = [](const char* title, bool f2Asks) {
        return [=](Parts& p) {
            p = {QString(),
                 QStringLiteral("0"),
                 QString(),
                 false,
                 false,
                 f2Asks,
                 QString::fromUtf8(title),
                 QString(),
                 QStringLiteral("Fresh")};
        };
    };
    static const std::vector<EventCase> cases = {
        {"Open",
         workAndStep,
         [](Session& s) {
             s.f.dialogs->answers.push_back(s.other.toStdString());
             s.f.Press(Qt::Key_F3);
         },
         replaced("ЛОФ Машина - other.lof", false),
         {},
         1},
        {"Open of a file that is not there",
         workAndStep,
         [](Session& s) {
             s.f.dialogs->answers.push_back(s.folder.filePath("missing.lof").toStdString());
             s.f.Press(Qt::Key_F3);
         },
         [](Parts&) {},
         {"Error: File not found.\nНе удалось открыть «FOLDER/missing.lof»: такого файла нет."},
         1},
        {"New",
         workAndStep,
         [](Session& s) { s.f.Find<QAction>("AcNew")->trigger(); },
         replaced("ЛОФ Машина", true),
         {},
         1},
        {"drop",
         workAndStep,
         [](Session& s) { s.Drop(s.other); },
         replaced("ЛОФ Машина - other.lof", false),
         {},
         1},
        {"command line",
         workAndStep,
         [](Session& s) { s.f.window->OpenProgramFile(s.other); },
         replaced("ЛОФ Машина - other.lof", false),
         {},
         1},
        // The editing keys go from the chooser to the table's current cell, row 3's command.
        {"insert", none, insertRow, changed("  ", "8"), {}, 0},
        {"delete",
         none,
         [](Session& s) { s.f.Press(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Minus)); },
         changed("D Делить", "6"),
         {},
         0},
        {"paste",
         none,
         [](Session& s) {
             QApplication::clipboard()->setText(QStringLiteral("W\t\t\n"));
             s.f.Press(QKeySequence(Qt::CTRL | Qt::Key_V));
         },
         changed("W Записать", "7"),
         {},
         0},
        {"cut",
         none,
         [](Session& s) { s.f.Press(QKeySequence(Qt::CTRL | Qt::Key_X)); },
         changed("  ", "7"),
         {},
         0},
        // Back at the table as saved: the title loses its "*"; F2 still asks, as after typing.
        {"undo",
         insertRow,
         undo,
         [](Parts& p) {
             p.chooser = QStringLiteral("R Считать");
             p.breakpoints = QStringLiteral("7");
             p.title = kTitle;
         },
         {},
         0},
        {"redo",
         [=](Session& s) { insertRow(s), undo(s); },
         [](Session& s) { s.f.Press(QKeySequence(Qt::CTRL | Qt::Key_Y)); },
         changed("  ", "8"),
         {},
         0},
        {"typing into the table",
         none,
         [](Session& s) { s.TypeIntoCell(lof::kCommentCol, 1, "x"); },
         changed("R Считать", "7"),
         {},
         0},
        // The problem is no part of a case: the run stays offered.
        {"typing into the problem", none, typeProblem, unsaved, {}, 0},
        {"typing into the input line",
         none,
         [](Session& s) {
             s.input->setFocus();
             QTest::keyClicks(s.input, " ");
         },
         [=](Parts& p) {
             p.addCase = false;
             unsaved(p);
         },
         {},
         0},
        {"run start",
         none,
         [](Session& s) { s.f.Press(Qt::Key_F9); },
         [](Parts& p) {
             p.steps = QStringLiteral("0");
             p.addCase = false;
             p.run = QStringLiteral("Running");
         },
         {},
         0},
        {"halt",
         [](Session& s) { s.f.Press(Qt::Key_F8); },
         [](Session& s) { s.RunToItsEnd(); },
         [](Parts& p) {
             p.steps = QStringLiteral("6");
             p.addCase = true;
             p.stepBack = false;
             p.run = QStringLiteral("Fresh");
         },
         {"Information: Конец программы"},
         0},
        // Division by zero in row 4: the run pauses there, three steps done, each undoable.
        {"fault",
         [](Session& s) { s.input->setText(QStringLiteral("0 6")); },
         [](Session& s) { s.RunToItsEnd(); },
         [](Parts& p) {
             p.steps = QStringLiteral("3");
             p.stepBack = true;
             p.run = QStringLiteral("Paused");
         },
         {"Error: Division by zero."},
         0},
        {"Break",
         [](Session& s) {
             s.f.Press(Qt::Key_F8);
             s.f.Press(Qt::Key_F8);
         },
         [](Session& s) { s.f.Press(QKeySequence(Qt::CTRL | Qt::Key_F2)); },
         [](Parts& p) {
             p.stepBack = false;
             p.run = QStringLiteral("Fresh");
         },
         {},
         0},
    };
    return cases;
}

}  // namespace

void ProgramEventsTest::EveryPartFollowsEveryEvent_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < EventCases().size(); ++i)
        QTest::newRow(EventCases()[i].name) << static_cast<int>(i);
}

void ProgramEventsTest::EveryPartFollowsEveryEvent() {
    QFETCH(int, index);
    const EventCase& c = EventCases()[static_cast<std::size_t>(index)];
    Session s;
    s.Begin();
    if (QTest::currentTestFailed()) return;
    QCOMPARE(Shown(s), (Parts{QStringLiteral("R Считать"), QStringLiteral("6"), QStringLiteral("7"),
                              true, false, false, kTitle, QStringLiteral("table problem input"),
                              QStringLiteral("Fresh")}));
    c.setup(s);
    s.f.boxes->boxes.clear();
    Parts expected = Shown(s);
    c.event(s);
    WindowFixture::Settle();
    c.expected(expected);
    QCOMPARE(Shown(s), expected);
    // The boxes name files in the session's folder, shown as FOLDER.
    QStringList boxes = s.f.boxes->Texts();
    for (QString& text : boxes) text.replace(s.folder.path(), QStringLiteral("FOLDER"));
    QCOMPARE(boxes, c.boxes);
    QCOMPARE(s.f.boxes->questions, c.questions);
}

// Ctrl+Z that brings the problem or the input line back to what was last stored takes the
// title's "*" away, as it does for the table.
void ProgramEventsTest::UndoBackToTheStoredTextsTakesTheMarkFromTheTitle() {
    Session s;
    s.f.dialogs->answers.push_back(s.quotient.toStdString());
    s.f.Press(Qt::Key_F3);
    const QString stored = QStringLiteral("ЛОФ Машина - quotient.lof");
    for (QWidget* editor : {static_cast<QWidget*>(s.problem), static_cast<QWidget*>(s.input)}) {
        editor->setFocus();
        QTest::keyClicks(editor, "12");
        QCOMPARE(s.f.window->windowTitle(), stored + '*');
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        if (s.f.window->windowTitle() == stored + '*')  // undone a key at a time
            QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(s.f.window->windowTitle(), stored);
        // Right after Open there is nothing to undo in either: the file's texts stay.
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(s.f.window->windowTitle(), stored);
    }
    QCOMPARE(s.problem->toPlainText(), QStringLiteral("Частное"));
    QCOMPARE(s.input->text(), QStringLiteral("3 6"));
}

// After New and Open both tables show their first rows and row 1 is the current cell, at any
// zoom, also after a long program was scrolled far down; Tab then lands on row 1.
void ProgramEventsTest::NewAndOpenShowTheFirstRows() {
    Session s;
    QByteArray longProgram = "0\r\n\r\n\r\n";
    for (int row = 0; row < 60; ++row) longProgram += "W   \r\n";
    const QString path = s.Write("long.lof", longProgram);
    GridView* registry = s.f.Find<GridView>("SGrdRegistry");
    for (const int zoom : {1, 5}) {  // 100 % and 200 %
        for (int i = 0; i < zoom - 1; ++i) s.f.Find<QAction>("MZoomIn")->trigger();
        for (const bool open : {true, false}) {
            s.f.window->OpenProgramFile(path);
            s.f.tables().Registry.SetRowCount(80);
            WindowFixture::Settle();
            s.SelectCell(lof::kOperandCol, 44);
            s.table->scrollToBottom();
            registry->scrollToBottom();
            if (open)
                s.f.window->OpenProgramFile(s.quotient);
            else
                s.f.window->AcNewExecute();
            WindowFixture::Settle();
            QCOMPARE(s.table->rowAt(0), 0);
            QCOMPARE(registry->TopRow(), 2);  // below the accumulator, which stays in view
            QCOMPARE(s.table->currentIndex(), s.Index(lof::kCommandCol, 1));
            s.input->setFocus();
            QTest::keyClick(s.keys, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), s.table);
            QCOMPARE(s.table->currentIndex(), s.Index(lof::kCommandCol, 1));
        }
    }
}

// A command typed into its cell as one letter is stored with its blank, as the chooser writes
// it, so that the program reads back from its file as it was saved and runs the same.
void ProgramEventsTest::TypedOneLetterCommandReadsBackAsSaved() {
    Session s;
    s.ClickCell(lof::kCommandCol, 1);
    QTRY_VERIFY(s.chooser->view()->isVisible());
    QTest::keyClick(s.chooser->view()->window()->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!s.chooser->view()->isVisible());
    QTest::keyClick(s.keys, Qt::Key_Escape);  // the chooser goes; the table has the keyboard
    QVERIFY(!s.chooser->isVisible());
    QCOMPARE(s.table->currentIndex(), s.Index(lof::kCommandCol, 1));
    s.Type("L");  // into the cell's own editor
    QTest::keyClick(s.keys, Qt::Key_Return);
    QCOMPARE(s.f.machine().Comands.Cell(lof::kCommandCol, 1), "L ");
    s.TypeIntoCell(lof::kOperandCol, 1, "=5");
    // The rest of the program after the typed row.
    s.f.machine().Comands.SetCell(lof::kCommandCol, 2, "W ");
    s.f.machine().Comands.SetCell(lof::kCommandCol, 3, "H ");

    const QString saved = s.folder.filePath(QStringLiteral("typed.lof"));
    s.f.dialogs->answers.push_back(saved.toStdString());
    s.f.Find<QAction>("AcSaveAs")->trigger();
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("\r\nL  =5 \r\nW   \r\nH   \r\n"));
    s.f.window->AcNewExecute();
    s.f.window->OpenProgramFile(saved);
    s.RunToItsEnd();
    QCOMPARE(s.f.Find<QLineEdit>("LEdtOut")->text(), QStringLiteral("5 "));
}

QTEST_MAIN(ProgramEventsTest)
#include "ProgramEventsTest.moc"

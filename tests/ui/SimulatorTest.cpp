#include <QSignalSpy>
#include <QTest>
#include <QUndoCommand>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Simulator.h"

// The simulator without a window, with a window in front of it, and after that window is gone;
// and the undo history's clean state as the document's.
class SimulatorTest : public QObject {
    Q_OBJECT

private slots:
    void ShowsThroughItsWindowWhileTheWindowLives();
    void HistoryCleanStateIsTheDocumentsTableState();
};

namespace {

// A window in front of the simulator that records what it is shown and answers the dialogs; it
// listens to run control while it lives.
class RecordingView : public QObject,
                      public SimulatorView,
                      public lof::FileDialogs,
                      public lof::RunListener,
                      public lof::RunInputs {
public:
    explicit RecordingView(Simulator& simulator) : simulator_(simulator) {
        simulator_.RunControl().Subscribe(*this);
        simulator_.RunControl().SetInputs(this);
    }
    ~RecordingView() override {
        simulator_.RunControl().Unsubscribe(*this);
        simulator_.RunControl().SetInputs(nullptr);
    }
    void FocusProblem() override {}
    void SetStepBox(std::string_view text) override { stepBox = text; }
    void StepBoxChanged(std::string_view text) override { stepBox = text; }
    void OutputAppended(std::string_view text) override { output += text; }
    void OutputReplaced(std::string_view text) override { output = text; }
    std::string InputLine() const override { return "7"; }
    std::string StepBoxText() const override { return stepBox; }
    std::string StatusText() const override { return {}; }
    void SetOutputLine(std::string_view text) override { output = text; }
    std::vector<std::string> ProblemLines() const override { return {}; }
    void ClearProblem() override {}
    void AppendProblemLine(std::string_view) override {}
    void SetInputLine(std::string_view) override {}
    lof::FileDialogs& Dialogs() override { return *this; }
    std::optional<std::string> AskOpenName(const std::string&) override {
        ++asked;
        return std::nullopt;
    }
    std::optional<std::string> AskSaveName(const std::string&) override {
        ++asked;
        return std::nullopt;
    }

    std::string stepBox;
    std::string output;
    int asked = 0;

private:
    Simulator& simulator_;
};

// A program that loads 5, then reads the input line and writes it: L =5, R, W, H.
void WriteEcho(lof::Machine& machine) {
    const char* commands[] = {"L ", "R ", "W ", "H "};
    for (int row = 1; row <= 4; ++row)
        machine.Comands.SetCell(lof::kCommandCol, row, commands[row - 1]);
    machine.Comands.SetCell(lof::kOperandCol, 1, "=5");
}

class TableEdit : public QUndoCommand {
public:
    void undo() override {}
    void redo() override {}
};

}  // namespace

void SimulatorTest::ShowsThroughItsWindowWhileTheWindowLives() {
    Simulator simulator;
    WriteEcho(simulator.Machine());
    // No window yet: the step runs and shows nowhere; Open asks no one.
    simulator.RunControl().AcStepExecute();
    QCOMPARE(simulator.Machine().StepCounter, 2);
    QCOMPARE(simulator.Machine().Accumulator(), 5);
    QVERIFY(!simulator.FileCommands().AcOpenExecute());
    simulator.RunControl().AcBreakExecute();

    auto view = std::make_unique<RecordingView>(simulator);
    simulator.ShowIn(view.get(), *view);
    simulator.RunControl().AcStepExecute();  // L
    simulator.RunControl().AcStepExecute();  // R reads the window's input line
    QVERIFY(!view->stepBox.empty());
    QCOMPARE(simulator.Machine().Accumulator(), 7);
    QVERIFY(!simulator.FileCommands().AcOpenExecute());
    QCOMPARE(view->asked, 1);

    // The window goes first; what the simulator does then reaches nothing that is gone.
    view.reset();
    simulator.RunControl().AcStepExecute();  // W
    QCOMPARE(simulator.Machine().StepCounter, 4);
    QVERIFY(!simulator.FileCommands().AcOpenExecute());
    simulator.RunControl().AcBreakExecute();
}

void SimulatorTest::HistoryCleanStateIsTheDocumentsTableState() {
    Simulator simulator;
    QSignalSpy changes(&simulator.Program(), &ShownProgram::DocumentChanged);
    lof::DocumentState& document = simulator.FileCommands().Document;
    simulator.Program().History().push(new TableEdit);
    QVERIFY(document.Modified());
    QCOMPARE(changes.size(), 1);
    document.Stored("echo.lof");  // a save marks the history's state as the stored one
    QVERIFY(simulator.Program().History().isClean());
    QVERIFY(!document.Modified());
    simulator.Program().History().undo();
    QVERIFY(document.Modified());
    simulator.Program().History().redo();
    QVERIFY(!document.Modified());
}

QTEST_MAIN(SimulatorTest)
#include "SimulatorTest.moc"

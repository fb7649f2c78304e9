#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <optional>
#include <string>

#include "CountDownLoop.h"
#include "MessageBoxes.h"
#include "ProgramRunner.h"
#include "UnitMain.h"

namespace {

class SilentBoxes : public MessageBoxes {
public:
    void Warning(const QString&) override {}
    void Information(const QString&) override {}
    void Error(const QString&, const QString&) override {}
    lof::SaveChangesAnswer AskSaveChanges() override { return lof::SaveChangesAnswer::DontSave; }
};

// Answers every Open with the same file.
class FixedDialogs : public lof::FileDialogs {
public:
    explicit FixedDialogs(std::string name) : name_(std::move(name)) {}
    std::optional<std::string> AskOpenName(const std::string&) override { return name_; }
    std::optional<std::string> AskSaveName(const std::string&) override { return std::nullopt; }

private:
    std::string name_;
};

// The simulator and the shown window in front of it, which goes first.
struct Shown {
    std::unique_ptr<Simulator> simulator = std::make_unique<Simulator>();
    std::unique_ptr<TFrmLof> window;
    TFrmLof* operator->() const { return window.get(); }
    lof::Machine& Machine() const { return simulator->Machine(); }
};

Shown ShownWindow(std::string openName = {}) {
    Shown shown;
    shown.window = std::make_unique<TFrmLof>(*shown.simulator, std::make_unique<SilentBoxes>(),
                                             std::make_unique<FixedDialogs>(std::move(openName)));
    TFrmLof* window = shown.window.get();
    window->show();
    while (!window->windowHandle() || !window->windowHandle()->isExposed())
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return shown;
}

void WriteRow(lof::Machine& machine, int row, const char* command, const char* operand) {
    machine.Comands.SetCell(lof::kCommandCol, row, command);
    machine.Comands.SetCell(lof::kOperandCol, row, operand);
}

// One step by Step, and the views brought up to date and painted: a loop that loads, adds,
// stores and jumps, so every kind of cell write shows.
void BM_WindowStep(benchmark::State& state) {
    auto window = ShownWindow();
    lof::Machine& machine = window.Machine();
    WriteRow(machine, 1, "L ", "1");
    WriteRow(machine, 2, "A ", "=1");
    WriteRow(machine, 3, "St", "1");
    WriteRow(machine, 4, "W ", "");
    WriteRow(machine, 5, "J ", "1");
    for (auto _ : state) {
        window->AcStepExecute();
        QCoreApplication::processEvents();
        // Keep the output line short, as a run that writes little would.
        if (machine.StepCounter == 5)
            window->findChild<QObject*>("LEdtOut")->setProperty("text", "");
    }
}
BENCHMARK(BM_WindowStep)->Unit(benchmark::kMicrosecond);

// A store to register 1000 on the 10-row register table: the table and its view grow to 1002
// rows, every label is written anew and the view repaints.
void BM_WindowStepGrowsRegisterTable(benchmark::State& state) {
    auto window = ShownWindow();
    lof::Machine& machine = window.Machine();
    WriteRow(machine, 1, "St", "1000");
    for (auto _ : state) {
        state.PauseTiming();
        window.simulator->Tables().Registry.SetRowCount(lof::kStartRows);
        machine.StepCounter = 1;
        QCoreApplication::processEvents();
        state.ResumeTiming();
        window->AcStepExecute();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_WindowStepGrowsRegisterTable)->Unit(benchmark::kMicrosecond);

// From nothing to the shown window with its first paint.
void BM_StartUpToShownWindow(benchmark::State& state) {
    for (auto _ : state) {
        auto window = ShownWindow();
        state.PauseTiming();
        window.window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToShownWindow)->Unit(benchmark::kMillisecond);

// Open of a program of 10,000 rows into a new window's table, through to the repaint.
void BM_OpenLargeProgram(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("large.lof"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the program file");
            return;
        }
        file.write("1\r\nlarge\r\n1 2 3\r\n");
        for (int row = 0; row < 10000; ++row)
            file.write(row % 2 ? "A  =1 add one\r\n" : "St 12 keep it\r\n");
    }
    auto window = ShownWindow(QDir::toNativeSeparators(path).toStdString());
    for (auto _ : state) {
        // From a new program of 10 rows, so the table's views grow by 10,000 rows each time.
        state.PauseTiming();
        window->AcNewExecute();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        window->AcOpenExecute();
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = window.Machine().Comands.RowCount() - 2;
}
BENCHMARK(BM_OpenLargeProgram)->Unit(benchmark::kMillisecond);

// lof-run's engine on the 10,000,000-step loop: what "Выполнить до конца" is measured against.
void BM_EngineLoop10M(benchmark::State& state) {
    lof::StringGrid program(lof::kProgramColumns, lof::kStartRows);
    countdown::Write(program);
    std::uint64_t steps = 0;
    for (auto _ : state) {
        lof::ProgramRunner runner(program, std::to_string(countdown::kTurns));
        const lof::RunResult result = runner.Run(100'000'000);
        if (result.End != lof::RunEnd::Halt) state.SkipWithError("the loop did not halt");
        steps += result.Steps;
    }
    countdown::CountSteps(state, steps);
}
BENCHMARK(BM_EngineLoop10M)->Unit(benchmark::kMillisecond);

// "Выполнить до конца" (Shift+F9) on the same loop in the shown window: the slices from the
// event loop, the display brought up to date and painted between them, the measures and the
// breakpoint checks, through to the box at the halt.
void BM_WindowRunToEndLoop10M(benchmark::State& state) {
    auto window = ShownWindow();
    lof::Machine& machine = window.Machine();
    countdown::Write(machine.Comands);
    window->findChild<QObject*>("LEdtDate")
        ->setProperty("text", QString::number(countdown::kTurns));
    machine.Comands.SetCell(lof::kCommandCol, 200, "H ");  // a breakpoint never reached
    window.simulator->RunControl().RowBreakpoints().Toggle(200);
    QCoreApplication::processEvents();
    lof::RunControl& control = window.simulator->RunControl();
    std::uint64_t steps = 0;
    for (auto _ : state) {
        window->AcRunToEndExecute();
        while (control.FullSpeed()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        steps += control.FullSpeedSteps();
    }
    if (steps != countdown::kSteps * state.iterations())
        state.SkipWithError("the loop did not halt");
    countdown::CountSteps(state, steps);
}
BENCHMARK(BM_WindowRunToEndLoop10M)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

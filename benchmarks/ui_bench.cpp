#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "CountDownLoop.h"
#include "GridView.h"
#include "LargeFiles.h"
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

// Times Open of the window's file after New, each through to the repaint.
void TimeOpens(benchmark::State& state, const Shown& window) {
    for (auto _ : state) {
        state.PauseTiming();
        window->AcNewExecute();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        window->AcOpenExecute();
        QCoreApplication::processEvents();
    }
}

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
    // From a new program of 10 rows, so the table's views grow by 10,000 rows each time.
    TimeOpens(state, window);
    state.counters["rows"] = window.Machine().Comands.RowCount() - 2;
}
BENCHMARK(BM_OpenLargeProgram)->Unit(benchmark::kMillisecond);

// A program whose one line of the given length is the problem text, the input line or the
// comment of row 1; the others are short.
enum LongLinePlace : int { kInProblem, kInInput, kInCell };

QString WriteLongLineFile(const QTemporaryDir& folder, int place, qsizetype length) {
    const QString path = folder.filePath(QStringLiteral("long.lof"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    // Words of code page 1251 letters, as a problem text has them.
    QByteArray line = QByteArray("\xE0\xE1\xE2\xE3 \xE4\xE5\xE6\xE7 ").repeated(length / 10 + 1);
    line.truncate(length);
    if (place == kInProblem) file.write("1\r\n" + line + "\r\n1 2\r\nH   \r\n");
    if (place == kInInput) file.write("1\r\nx\r\n" + line + "\r\nH   \r\n");
    if (place == kInCell) file.write("1\r\nx\r\n1 2\r\nH   " + line + "\r\nW   \r\n");
    return QDir::toNativeSeparators(path);
}

QWidget* LongLineWidget(const Shown& window, int place) {
    const char* names[] = {"MemoProblem", "LEdtDate", "SGrdComands"};
    return window->findChild<QWidget*>(QLatin1String(names[place]));
}

void SetLongLineLabel(benchmark::State& state) {
    const char* places[] = {"problem", "input line", "cell"};
    state.SetLabel(std::string(places[state.range(0)]) + ", " +
                   std::to_string(state.range(1) >> 20) + " MiB");
}

// Open of a program with a line of 1 or 10 MiB, through to the repaint.
void BM_OpenLongLine(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path =
        WriteLongLineFile(folder, static_cast<int>(state.range(0)), state.range(1));
    auto window = ShownWindow(path.toStdString());
    TimeOpens(state, window);
    SetLongLineLabel(state);
}

// A key typed where the long line is, and the repaint: into the problem text at its end, into
// the input line, over the cell (which opens its editor with the key).
void BM_TypeAtLongLine(benchmark::State& state) {
    QTemporaryDir folder;
    const int place = static_cast<int>(state.range(0));
    auto window = ShownWindow(WriteLongLineFile(folder, place, state.range(1)).toStdString());
    window->AcOpenExecute();
    QCoreApplication::processEvents();
    QWidget* widget = LongLineWidget(window, place);
    widget->setFocus();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) memo->moveCursor(QTextCursor::End);
    auto* grid = qobject_cast<GridView*>(widget);
    for (auto _ : state) {
        if (grid) {
            state.PauseTiming();
            grid->closePersistentEditor(grid->currentIndex());
            grid->setCurrentIndex(grid->model()->index(0, 2));
            grid->setFocus();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
        QCoreApplication::processEvents();
        if (grid) {
            state.PauseTiming();
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(QApplication::focusWidget(), &escape);
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
    SetLongLineLabel(state);
}

// A page down in the problem text and the repaint.
void BM_ScrollLongProblem(benchmark::State& state) {
    QTemporaryDir folder;
    auto window = ShownWindow(WriteLongLineFile(folder, kInProblem, state.range(1)).toStdString());
    window->AcOpenExecute();
    QCoreApplication::processEvents();
    QWidget* memo = LongLineWidget(window, kInProblem);
    memo->setFocus();
    int pages = 0;
    for (auto _ : state) {
        const bool down = pages++ % 200 < 100;  // down a hundred pages, then up again
        QKeyEvent press(QEvent::KeyPress, down ? Qt::Key_PageDown : Qt::Key_PageUp, Qt::NoModifier);
        QCoreApplication::sendEvent(memo, &press);
        QCoreApplication::processEvents();
    }
    SetLongLineLabel(state);
}

void LongLineArgs(benchmark::internal::Benchmark* bench) {
    for (const int place : {kInProblem, kInInput, kInCell})
        for (const std::int64_t length : {std::int64_t{1} << 20, std::int64_t{10} << 20})
            bench->Args({place, length});
}
BENCHMARK(BM_OpenLongLine)->Apply(LongLineArgs)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TypeAtLongLine)->Apply(LongLineArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollLongProblem)
    ->Args({kInProblem, std::int64_t{10} << 20})
    ->Unit(benchmark::kMillisecond);

// The window opening the largest files the reader takes, in a process of its own (this
// program, told to open the file and quit): the time from start to the shown program and the
// memory of the whole process, which must stay within 10 s and 1 GB.
void BM_WindowOpensLargestFile(benchmark::State& state) {
    const std::string file = largefiles::Write(static_cast<int>(state.range(0)));
    largefiles::MeasureChild(state, {"/proc/self/exe", "--open-in-window", file});
    std::filesystem::remove(file);
}
BENCHMARK(BM_WindowOpensLargestFile)
    ->DenseRange(largefiles::kEmptyLines, largefiles::kProblemLines)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);

// The child of BM_WindowOpensLargestFile: opens the file in a shown window, paints it, quits.
int OpenInWindow(const char* fileName) {
    auto window = ShownWindow(fileName);
    window->AcOpenExecute();
    QCoreApplication::processEvents();
    return window.Machine().Comands.RowCount() > 0 ? 0 : 1;
}

// lof-run's engine on the 10,000,000-step loop: what "Выполнить до конца" is measured against.
// Returns the steps it made.
std::uint64_t RunEngineLoop(const lof::StringGrid& program) {
    lof::ProgramRunner runner(program, std::to_string(countdown::kTurns));
    const lof::RunResult result = runner.Run(100'000'000);
    return result.End == lof::RunEnd::Halt ? result.Steps : 0;
}

lof::StringGrid EngineLoopProgram() {
    lof::StringGrid program(lof::kProgramColumns, lof::kStartRows);
    countdown::Write(program);
    return program;
}

void BM_EngineLoop10M(benchmark::State& state) {
    const lof::StringGrid program = EngineLoopProgram();
    std::uint64_t steps = 0;
    for (auto _ : state) steps += RunEngineLoop(program);
    if (steps != countdown::kSteps * state.iterations())
        state.SkipWithError("the loop did not halt");
    countdown::CountSteps(state, steps);
}
BENCHMARK(BM_EngineLoop10M)->Unit(benchmark::kMillisecond);

// "Выполнить до конца" (Shift+F9) on the same loop in the shown window: the slices from the
// event loop, the display brought up to date and painted between them, the measures and the
// breakpoint checks, through to the box at the halt.
class WindowLoop {
public:
    WindowLoop() : window_(ShownWindow()), control_(window_.simulator->RunControl()) {
        countdown::Write(window_.Machine().Comands);
        window_->findChild<QObject*>("LEdtDate")
            ->setProperty("text", QString::number(countdown::kTurns));
        window_.Machine().Comands.SetCell(lof::kCommandCol, 200, "H ");  // never reached
        control_.RowBreakpoints().Toggle(200);
        QCoreApplication::processEvents();
    }
    // Returns the steps it made.
    std::uint64_t RunToEnd() {
        window_->AcRunToEndExecute();
        while (control_.FullSpeed()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        return control_.FullSpeedSteps();
    }

private:
    Shown window_;
    lof::RunControl& control_;
};

void BM_WindowRunToEndLoop10M(benchmark::State& state) {
    WindowLoop loop;
    std::uint64_t steps = 0;
    for (auto _ : state) steps += loop.RunToEnd();
    if (steps != countdown::kSteps * state.iterations())
        state.SkipWithError("the loop did not halt");
    countdown::CountSteps(state, steps);
}
BENCHMARK(BM_WindowRunToEndLoop10M)->Unit(benchmark::kMillisecond);

// The two above in turn within each iteration, so that whatever else slows the machine slows
// both alike: the share of the engine's speed the window keeps ("window/engine").
void BM_WindowAgainstEngineLoop10M(benchmark::State& state) {
    const lof::StringGrid program = EngineLoopProgram();
    WindowLoop loop;
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, windowTime{};
    std::uint64_t engineSteps = 0, windowSteps = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        engineSteps += RunEngineLoop(program);
        const Clock::time_point engineEnd = Clock::now();
        windowSteps += loop.RunToEnd();
        windowTime += Clock::now() - engineEnd;
        engineTime += engineEnd - start;
    }
    if (engineSteps != countdown::kSteps * state.iterations() || windowSteps != engineSteps)
        state.SkipWithError("a loop did not halt");
    const auto nanoseconds = [](Clock::duration time) {
        return static_cast<double>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(time).count());
    };
    const double steps = static_cast<double>(engineSteps);
    state.counters["engine ns/step"] = nanoseconds(engineTime) / steps;
    state.counters["window ns/step"] = nanoseconds(windowTime) / steps;
    state.counters["window/engine"] = nanoseconds(engineTime) / nanoseconds(windowTime);
}
BENCHMARK(BM_WindowAgainstEngineLoop10M)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--open-in-window") return OpenInWindow(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

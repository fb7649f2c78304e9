#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <tuple>

#include "CountDownLoop.h"
#include "Machine.h"
#include "ProgramRunner.h"
#include "RunControl.h"
#include "ShownTables.h"
#include "StringGrid.h"

namespace {

using countdown::CountSteps;
using countdown::kSteps;
using countdown::kTurns;

class QuietTimer : public lof::RunTimer {
public:
    void SetEnabled(bool on) override { enabled_ = on; }
    bool Enabled() const override { return enabled_; }
    void SetInterval(int milliseconds) override { interval_ = milliseconds; }
    int Interval() const override { return interval_; }

private:
    bool enabled_ = false;
    int interval_ = 1500;
};

// A window that keeps what it is shown, as the real one keeps it in its widgets.
class KeepingWindow : public lof::RunListener, public lof::RunInputs {
public:
    explicit KeepingWindow(std::string input) : input_(std::move(input)) {}
    void StepBoxChanged(std::string_view text) override { stepBox_ = text; }
    void StatusChanged(std::string_view text) override { status_ = text; }
    void OutputAppended(std::string_view text) override { output_ += text; }
    void OutputReplaced(std::string_view text) override { output_ = text; }
    std::string InputLine() const override { return input_; }
    std::string StepBoxText() const override { return stepBox_; }
    std::string StatusText() const override { return status_; }

private:
    std::string input_, stepBox_, status_, output_;
};

// The loop on a machine under run control, whose window keeps what it is shown.
struct ControlledLoop {
    explicit ControlledLoop(std::string input) : window(std::move(input)) {
        tables.WriteHeaders();
        countdown::Write(machine.Comands);
        control.Subscribe(window);
        control.SetInputs(&window);
    }
    lof::Machine machine;
    lof::ShownTables tables{machine};
    KeepingWindow window;
    QuietTimer timer;
    lof::RunControl control{machine, timer};
};

// lof-run's engine on the loop: the baseline of a run at full speed (argument 0), and the
// engine counting the measures as lof-run --json and --profile run it (argument 1).
void BM_EngineLoop10M(benchmark::State& state) {
    lof::StringGrid program(lof::kProgramColumns, lof::kStartRows);
    countdown::Write(program);
    const bool measure = state.range(0) != 0;
    std::uint64_t steps = 0;
    for (auto _ : state) {
        lof::ProgramRunner runner(program, std::to_string(kTurns));
        const lof::RunResult result =
            runner.Run(100'000'000, lof::ProgramRunner::kDefaultMaxOutput, measure);
        if (result.End != lof::RunEnd::Halt) state.SkipWithError("the loop did not halt");
        steps += result.Steps;
    }
    CountSteps(state, steps);
}
BENCHMARK(BM_EngineLoop10M)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// "Выполнить до конца" on the same loop, with the tables kept, the measures counted and the
// breakpoints checked, in slices of 2^16 steps (a run that ends records no step).
void BM_RunToEndLoop10M(benchmark::State& state) {
    ControlledLoop loop(std::to_string(kTurns));
    lof::RunControl& control = loop.control;
    loop.machine.Comands.SetCell(lof::kCommandCol, 200, "H ");  // a breakpoint never reached
    control.RowBreakpoints().Toggle(200);
    std::uint64_t steps = 0;
    for (auto _ : state) {
        control.AcRunToEndExecute();
        std::uint64_t slices = 0;
        while (control.FullSpeed()) {
            const lof::StepResult step = control.RunSlice(std::uint64_t{1} << 16);
            if (step.End == lof::RunEnd::Halt) steps += kSteps;
            ++slices;
        }
        benchmark::DoNotOptimize(slices);
    }
    CountSteps(state, steps);
}
BENCHMARK(BM_RunToEndLoop10M)->Unit(benchmark::kMillisecond);

// A run at full speed that writes at every turn: 100,000 numbers (588,895 characters), each
// a visit of run control.
void BM_RunToEndWritingLoop(benchmark::State& state) {
    ControlledLoop loop("");
    lof::Machine& machine = loop.machine;
    lof::RunControl& control = loop.control;
    for (const auto& [row, command, operand] :
         {std::tuple{1, "A ", "=1"}, std::tuple{2, "W ", ""}, std::tuple{3, "J ", "1"}}) {
        machine.Comands.SetCell(lof::kCommandCol, row, command);
        machine.Comands.SetCell(lof::kOperandCol, row, operand);
    }
    constexpr std::uint64_t kWritingSteps = 300'000;
    for (auto _ : state) {
        control.AcBreakExecute();
        machine.Accumulator() = 0;  // Break keeps it
        control.AcRunToEndExecute();
        control.RunSlice(kWritingSteps);
    }
    if (control.Output().size() != 588'895) state.SkipWithError("not the numbers to 100,000");
    CountSteps(state, kWritingSteps * state.iterations());
}
BENCHMARK(BM_RunToEndWritingLoop)->Unit(benchmark::kMillisecond);

// The pause at the output limit of a run that writes at every other step: the last 1,048,575
// steps are recorded, run again from a copy of the machine.
void BM_PauseAtTheOutputLimit(benchmark::State& state) {
    ControlledLoop loop("");
    lof::Machine& machine = loop.machine;
    lof::RunControl& control = loop.control;
    machine.Comands.SetCell(lof::kCommandCol, 1, "W ");
    machine.Comands.SetCell(lof::kCommandCol, 2, "J ");
    machine.Comands.SetCell(lof::kOperandCol, 2, "1");
    for (auto _ : state) {
        control.AcBreakExecute();
        control.AcRunToEndExecute();
        try {
            control.RunSlice(10'000'000);
            state.SkipWithError("no pause at the output limit");
        } catch (const lof::OutputLimitExceeded&) {
        }
    }
}
BENCHMARK(BM_PauseAtTheOutputLimit)->Unit(benchmark::kMillisecond);

// Pause after 1,500,000 steps at full speed: the last 1,048,575 of them are recorded, run
// again from a copy of the machine.
void BM_PauseAfterFullSpeed(benchmark::State& state) {
    ControlledLoop loop("1000000000");
    lof::RunControl& control = loop.control;
    for (auto _ : state) {
        state.PauseTiming();
        control.AcBreakExecute();
        control.AcRunToEndExecute();
        control.RunSlice(1'500'000);
        state.ResumeTiming();
        control.AcPauseExecute();
    }
    if (!control.CanStepBack()) state.SkipWithError("nothing to step back over");
}
BENCHMARK(BM_PauseAfterFullSpeed)->Unit(benchmark::kMillisecond);

// One "Шаг назад" over a paused run's history of the loop's steps.
void BM_StepBack(benchmark::State& state) {
    ControlledLoop loop("1000000000");
    lof::RunControl& control = loop.control;
    const std::uint64_t fill = 1'000'000;
    const auto refill = [&] {
        control.AcRunToEndExecute();
        control.RunSlice(fill);
        control.AcPauseExecute();
    };
    refill();
    for (auto _ : state) {
        if (!control.CanStepBack()) {
            state.PauseTiming();
            refill();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(control.AcStepBackExecute());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepBack)->Unit(benchmark::kNanosecond);

}  // namespace

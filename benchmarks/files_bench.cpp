// Reading and writing a program of 65,535 rows, the most the step counter can reach, in
// memory and through a file (the write includes the flush to disk and the rename).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Machine.h"
#include "ProgramFile.h"

namespace {

constexpr int kRows = 65535;

class Window : public lof::ProgramWindow {
public:
    int ProblemLineCount() const override { return static_cast<int>(problem.size()); }
    std::string ProblemLine(int index) const override { return problem.at(index); }
    void ClearProblem() override { problem.clear(); }
    void AppendProblemLine(std::string_view line) override { problem.emplace_back(line); }
    std::string InputLine() const override { return input; }
    void SetInputLine(std::string_view text) override { input = text; }

    std::vector<std::string> problem;
    std::string input;
};

struct LargeProgram {
    LargeProgram() {
        window.problem = {"Сложить все числа входной строки", "и вывести сумму."};
        window.input = "1 2 3 4 5 6 7 8 9 10";
        const char* commands[] = {"L ", "St", "A ", "S ", "JG", "W "};
        for (int row = 1; row <= kRows; ++row) {
            comands.SetCell(lof::kCommandCol, row, commands[row % 6]);
            const std::string number = std::to_string(row);
            comands.SetCell(lof::kOperandCol, row, std::string("=").append(number));
            comands.SetCell(lof::kCommentCol, row,
                            std::string("комментарий к строке ").append(number));
        }
        comands.SetRowCount(kRows + 2);
    }
    Window window;
    lof::StringGrid comands{lof::kProgramColumns, lof::kStartRows};
};

// A fresh folder for the files of one benchmark; the caller removes it.
std::filesystem::path MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lof-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

void BM_ProgramBytes(benchmark::State& state) {
    const LargeProgram program;
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string bytes = lof::ProgramBytes(program.window, program.comands);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_ProgramBytes)->Unit(benchmark::kMillisecond);

void BM_LoadProgramBytes(benchmark::State& state) {
    const LargeProgram program;
    const std::string bytes = lof::ProgramBytes(program.window, program.comands);
    Window window;
    lof::StringGrid comands(lof::kProgramColumns, lof::kStartRows);
    for (auto _ : state) {
        lof::LoadProgramBytes(window, comands, bytes);
        benchmark::DoNotOptimize(comands.RowCount());
    }
    if (comands.RowCount() != kRows + 2) state.SkipWithError("rows lost");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LoadProgramBytes)->Unit(benchmark::kMillisecond);

void BM_SaveProgram(benchmark::State& state) {
    const LargeProgram program;
    const std::filesystem::path folder = MakeTempFolder();
    std::string fileName = (folder / "large.lof").string();
    for (auto _ : state) lof::SaveProgram(program.window, program.comands, fileName);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveProgram)->Unit(benchmark::kMillisecond);

void BM_LoadProgram(benchmark::State& state) {
    const LargeProgram program;
    const std::filesystem::path folder = MakeTempFolder();
    std::string fileName = (folder / "large.lof").string();
    lof::SaveProgram(program.window, program.comands, fileName);
    Window window;
    lof::StringGrid comands(lof::kProgramColumns, lof::kStartRows);
    for (auto _ : state) lof::LoadProgram(window, comands, fileName);
    std::filesystem::remove_all(folder);
    if (comands.RowCount() != kRows + 2) state.SkipWithError("rows lost");
}
BENCHMARK(BM_LoadProgram)->Unit(benchmark::kMillisecond);

}  // namespace

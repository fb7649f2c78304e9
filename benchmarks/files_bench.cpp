// Reading and writing a program of 65,535 rows, the most the step counter can reach, in
// memory and through a file (the write includes the flush to disk and the rename).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "Machine.h"
#include "ProgramContents.h"
#include "ProgramFile.h"

namespace {

constexpr int kRows = 65535;

// Fills rows 1 to kRows and leaves row 0 alone. The six commands repeat by row % 6, while operand
// and comment carry the row's number: row 7 gets "St", "=7" and a comment ending in 7, so the
// texts differ from row to row.
lof::ProgramContents LargeProgram() {
    lof::ProgramContents program;
    program.AppendProblemLine("Сложить все числа входной строки");
    program.AppendProblemLine("и вывести сумму.");
    program.SetInputLine("1 2 3 4 5 6 7 8 9 10");
    lof::StringGrid& comands = program.Comands();
    const char* commands[] = {"L ", "St", "A ", "S ", "JG", "W "};
    for (int row = 1; row <= kRows; ++row) {
        comands.SetCell(lof::kCommandCol, row, commands[row % 6]);
        const std::string number = std::to_string(row);
        comands.SetCell(lof::kOperandCol, row, std::string("=").append(number));
        comands.SetCell(lof::kCommentCol, row, std::string("комментарий к строке ").append(number));
    }
    // 65,537 rows: row 0, the 65,535 filled above and one more after them. The loading benchmarks
    // expect this same number back.
    comands.SetRowCount(kRows + 2);
    return program;
}

// A fresh folder for the files of one benchmark; the caller removes it.
std::filesystem::path MakeTempFolder() {
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a modifiable string.
    // When it fails, the returned path is empty.
    std::string pattern = (std::filesystem::temp_directory_path() / "lof-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

void BM_ProgramBytes(benchmark::State& state) {
    const lof::ProgramContents program = LargeProgram();
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string bytes = lof::ProgramBytes(program, program.Comands());
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    // Each iteration serializes the same unchanged program, so the last size times the iterations
    // is the total.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_ProgramBytes)->Unit(benchmark::kMillisecond);

void BM_LoadProgramBytes(benchmark::State& state) {
    const lof::ProgramContents program = LargeProgram();
    const std::string bytes = lof::ProgramBytes(program, program.Comands());
    // One target serves all the iterations: from the second on, a load replaces a full program
    // instead of filling a new one.
    lof::ProgramContents read;
    lof::StringGrid& comands = read.Comands();
    for (auto _ : state) {
        lof::LoadProgramBytes(read, comands, bytes);
        benchmark::DoNotOptimize(comands.RowCount());
    }
    // Checked once after the timed loop, on what the last load left; rows dropped or added to the
    // earlier ones would change the count.
    if (comands.RowCount() != kRows + 2) state.SkipWithError("rows lost");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LoadProgramBytes)->Unit(benchmark::kMillisecond);

void BM_SaveProgram(benchmark::State& state) {
    const lof::ProgramContents program = LargeProgram();
    const std::filesystem::path folder = MakeTempFolder();
    std::string fileName = (folder / "large.lof").string();
    // The first save creates the file and later ones replace it; making and removing the folder
    // stays outside the timing.
    for (auto _ : state) lof::SaveProgram(program, program.Comands(), fileName);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveProgram)->Unit(benchmark::kMillisecond);

void BM_LoadProgram(benchmark::State& state) {
    const lof::ProgramContents program = LargeProgram();
    const std::filesystem::path folder = MakeTempFolder();
    std::string fileName = (folder / "large.lof").string();
    // Saved once before the loop, so that only reading is timed.
    lof::SaveProgram(program, program.Comands(), fileName);
    lof::ProgramContents read;
    lof::StringGrid& comands = read.Comands();
    for (auto _ : state) lof::LoadProgram(read, comands, fileName);
    // The folder can go before the check, which looks only at the grid in memory.
    std::filesystem::remove_all(folder);
    if (comands.RowCount() != kRows + 2) state.SkipWithError("rows lost");
}
BENCHMARK(BM_LoadProgram)->Unit(benchmark::kMillisecond);

}  // namespace

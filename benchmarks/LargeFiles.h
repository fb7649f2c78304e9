#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FileIo.h"
#include "ProgramFile.h"

// The largest program files the reader takes, and a program run on one of them in a process of
// its own, with the time and the memory it took.
namespace largefiles {

// The reader's limits: 64 MiB and 1,048,576 lines.
inline constexpr std::size_t kMaxBytes = lof::kMaxFileBytes;
inline constexpr std::size_t kMaxLines = lof::kMaxFileLines;

enum Kind : int {
    kEmptyLines,    // 1,048,576 empty lines: the most rows, 2 MiB
    kFullRows,      // 1,048,574 rows of 64 bytes, each with an operand and a comment
    kOneLine,       // one problem line of 64 MiB
    kProblemLines,  // 1,048,574 problem lines of 60 characters
};

inline const char* Name(int kind) {
    switch (kind) {
        case kEmptyLines:
            return "empty lines";
        case kFullRows:
            return "1M rows of 64 bytes";
        case kOneLine:
            return "one 64 MiB line";
        default:
            return "1M problem lines";
    }
}

// Writes the file into the system's temporary folder and returns its name.
inline std::string Write(int kind) {
    const std::string name =
        (std::filesystem::temp_directory_path() /
         ("lof-large-" + std::to_string(getpid()) + "-" + std::to_string(kind) + ".lof"))
            .string();
    std::ofstream out(name, std::ios::binary);
    const std::string cyrillic(56, '\xEA');  // "к" in code page 1251
    switch (kind) {
        case kEmptyLines:
            out << "0\r\n" << std::string(kMaxLines - 1, '\n');
            break;
        case kFullRows: {
            const std::string row = "A  =1 " + cyrillic + "\r\n";
            out << "0\r\n\r\n";
            // The count line, the input line and the rows: as many lines as there may be.
            for (std::size_t rows = 0; rows < kMaxLines - 2 && (rows + 1) * row.size() < kMaxBytes;
                 ++rows)
                out << row;
            break;
        }
        case kOneLine:
            out << "1\r\n" << std::string(kMaxBytes - 32, '\xEA') << "\r\n\r\nH   \r\n";
            break;
        default:
            out << kMaxLines - 2 << "\r\n";
            for (std::size_t line = 0; line < kMaxLines - 2; ++line)
                out << std::string(60, 'x') << "\r\n";
            break;
    }
    return name;
}

struct ChildUsage {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakMegabytes = 0;
    int status = -1;
};

// Runs a program to its end; standard output and error go nowhere.
inline ChildUsage RunChild(const std::vector<std::string>& args) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
            _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    ChildUsage result;
    result.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
    result.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    result.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Times the program with args on each of the files, one run an iteration; the counters give
// the processor time and the most memory the process held.
inline void MeasureChild(benchmark::State& state, const std::vector<std::string>& args) {
    double cpu = 0;
    double peak = 0;
    for (auto _ : state) {
        const ChildUsage usage = RunChild(args);
        if (usage.status < 0 || usage.status == 127) state.SkipWithError("the program failed");
        state.SetIterationTime(usage.wallSeconds);
        cpu += usage.cpuSeconds;
        peak = std::max(peak, usage.peakMegabytes);
    }
    state.counters["cpu_s"] = cpu / static_cast<double>(state.iterations());
    state.counters["peak_MB"] = peak;
    state.SetLabel(Name(static_cast<int>(state.range(0))));
}

}  // namespace largefiles

/*
 * The whole lof-run command behind its main function: it parses the arguments, does the work and
 * returns the exit status, writing only to the two streams it is given. RunLofRun goes one of
 * three ways: help, one program through RunOne, or many programs through CheckCases. CheckCases
 * reads the case file, has CheckFiles run CheckFile on several threads, and prints the collected
 * rows as one table. The results go to out and the remarks about them to err, and a final flush
 * decides whether the status may stand.
 */
#include "LofRun.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <optional>
#include <string_view>
#include <thread>

#include "CaseCheck.h"
#include "CaseFile.h"
#include "JsonText.h"
#include "LofRunOptions.h"
#include "ProgramContents.h"
#include "ProgramRunner.h"
#include "RunResult.h"
#include "TextTable.h"

namespace lof {

namespace {

// The help text names these statuses in both its Russian and its English half, so a change here
// has to be made there too.
constexpr int kUsageStatus = 64;
constexpr int kFileStatus = 4;

// Kept in one place because RunLofRun prints it and LofRunOutputLost hands the same words to
// callers.
constexpr const char* kOutputLost = "lof-run: не удалось записать стандартный вывод";

// The short form, printed to the error stream after a wrong call; the full help goes to standard
// output on request.
constexpr const char* kUsage =
    "Использование / Usage:\n"
    "  lof-run [--input ТЕКСТ] [--max-steps N] [--json] [--profile] ФАЙЛ.lof\n"
    "  lof-run --cases СЛУЧАИ [--max-steps N] [-j N] ФАЙЛ.lof...\n"
    "  lof-run --help\n";

// The same help twice, first in Russian and then in English; an option that changes must be
// changed in both. The limits are written out as text and do not follow the constants in the code.
constexpr const char* kHelp =
    "lof-run — выполняет программу ЛОФ Машины без окна или проверяет программы по случаям.\n"
    "\n"
    "Использование:\n"
    "  lof-run [--input ТЕКСТ] [--max-steps N] [--json] [--profile] ФАЙЛ.lof\n"
    "  lof-run --cases СЛУЧАИ [--max-steps N] [-j N] ФАЙЛ.lof...\n"
    "  lof-run --help\n"
    "\n"
    "Программа выполняется с первой строки на чистой машине (все регистры 0), как при\n"
    "запуске в окне, но без задержки между шагами, пока не остановится, не закончится\n"
    "предупреждением или ошибкой, не исчерпает предел шагов или не превысит предел\n"
    "выходных данных (64 МиБ).\n"
    "\n"
    "  --input ТЕКСТ    входные данные вместо строки из файла\n"
    "  --max-steps N    предел шагов, по умолчанию 10000000\n"
    "  --json           вывести итог одним объектом JSON с ключами output, end, message,\n"
    "                   steps, accumulator, row, cost (равномерная uniform и логарифмическая\n"
    "                   logarithmic временная сложность)\n"
    "  --profile        сколько раз выполнена каждая строка: таблица в поток ошибок,\n"
    "                   с --json ключ rows\n"
    "  --cases СЛУЧАИ   проверить каждый файл по случаям из файла СЛУЧАИ и вывести таблицу\n"
    "  -j N, --jobs N   с --cases: проверять файлы в N потоков (по умолчанию по числу\n"
    "                   процессоров); таблица та же, что и в один поток\n"
    "  --help           эта справка\n"
    "\n"
    "Стандартный вывод: выходные данные, как их показывает окно. Поток ошибок: чем\n"
    "закончилось выполнение («Конец программы», текст предупреждения или ошибки).\n"
    "Коды завершения: 0 конец программы; 1 предупреждение («Не указана команда»,\n"
    "«Не указан операнд», «Неверные входные данные»); 2 ошибка выполнения; 3 предел\n"
    "шагов или выходных данных; 4 файл не прочитан; 64 неверный вызов. С --cases:\n"
    "0 только если верны все случаи всех файлов, 1 если нет, 4 если файл случаев\n"
    "не прочитан; 4 и тогда, когда не удалось записать стандартный вывод.\n"
    "\n"
    "Файл случаев (UTF-8), по строке на пункт:\n"
    "  # комментарий\n"
    "  [sum.lof]        дальше случаи только для файлов программ с этим именем\n"
    "  ввод: 1 2 3 0    входные данные случая (или in:)\n"
    "  вывод: 6         ожидаемые выходные данные (или out:)\n"
    "Строка «вывод:» без «ввод:» перед ней — случай со строкой входных данных из файла.\n"
    "\n"
    "lof-run runs a program of the LOF machine without the window, or checks programs\n"
    "against cases.\n"
    "\n"
    "The program runs from row 1 on a fresh machine (all registers 0), as Run does in the\n"
    "window but with no delay, until it halts, ends with a warning or a fault, or reaches\n"
    "the step limit or the output limit (64 MiB).\n"
    "\n"
    "  --input TEXT     input line to use instead of the file's own\n"
    "  --max-steps N    step limit, 10000000 by default\n"
    "  --json           print the result as one JSON object with the keys output, end,\n"
    "                   message, steps, accumulator, row, cost (the uniform and the\n"
    "                   logarithmic time cost)\n"
    "  --profile        how often each row executed: a table on standard error, with\n"
    "                   --json the key rows\n"
    "  --cases CASES    check every file against the cases in CASES and print a table\n"
    "  -j N, --jobs N   with --cases: check the files on N threads (one per processor by\n"
    "                   default); the table is the same as on one thread\n"
    "  --help           this help\n"
    "\n"
    "Standard output: the output line as the window shows it. Standard error: how the run\n"
    "ended, in the window's words. Exit status: 0 halt; 1 a warning; 2 a fault; 3 the step\n"
    "or output limit; 4 the file could not be read; 64 wrong usage. With --cases: 0 only\n"
    "when every case of every file passes, 1 otherwise, 4 when the case file could not\n"
    "be read. 4 also when standard output could not be written.\n"
    "\n"
    "Case file (UTF-8), one item a line: \"# comment\", \"[name.lof]\" (the cases below are\n"
    "for program files of that name only), \"ввод:\" or \"in:\" with the input line, then\n"
    "\"вывод:\" or \"out:\" with the expected output. An output line with no input line\n"
    "before it uses the program file's own input line.\n";

// Reads a program file; a file that cannot be read gives nothing and the error report's text.
std::optional<ProgramContents> ReadProgram(const std::string& fileName, std::string& error) {
    // The exception ends here, so callers see a failed read as an empty optional and can report it
    // like other results. error is left alone on success.
    try {
        return ProgramContents::Read(fileName);
    } catch (const std::exception& failure) {
        error = ErrorReportText(failure.what());
        return std::nullopt;
    }
}

int RunOne(const LofRunOptions& options, std::ostream& out, std::ostream& err) {
    RunResult result;
    // The error text goes straight into result.Message, so a failed read needs only its End set
    // below to pass through the same printing and exit status as a run. The list of files must not
    // be empty.
    const std::optional<ProgramContents> program =
        ReadProgram(options.ProgramFiles.front(), result.Message);
    if (!program) {
        result.End = RunEnd::FileError;
    } else {
        // An input given by option wins even when it is empty; the file's own line serves only
        // when there was no option.
        ProgramRunner runner(program->Comands(), options.Input.value_or(program->InputLine()));
        // The last argument is true only when something below reads result.Measures: the JSON its
        // costs, the profile its row counts.
        result = runner.Run(options.MaxSteps, ProgramRunner::kDefaultMaxOutput,
                            options.Json || options.Profile);
    }
    if (options.Json) {
        out << RunResultJson(result, options.Profile) << '\n';
    } else {
        // Only the output line goes to standard output, so it can be piped on without the message.
        // After a failed read nothing ran and even the empty line is left out.
        if (result.End != RunEnd::FileError) out << result.Output << '\n';
        err << result.Message << '\n';
        // With JSON the profile is the "rows" key instead; here the table goes to the error stream
        // to keep the output line alone on the other.
        if (options.Profile && result.End != RunEnd::FileError) {
            TextTable table;
            table.AddRow({"Строка", "Выполнена раз"});
            for (const auto& [row, count] : result.Measures.ExecutedRows())
                table.AddRow({std::to_string(row), std::to_string(count)});
            table.Print(err);
        }
    }
    return ExitStatus(result.End);
}

// What checking one program file gives: its rows of the table and its counts.
struct FileCheck {
    // Held as finished cells so that the threads need not share a TextTable; CheckCases adds them
    // in file order.
    std::vector<std::vector<std::string>> Rows;
    int Passed = 0;
    int Failed = 0;
};

FileCheck CheckFile(const std::string& fileName, const CaseFile& caseFile, std::uint64_t maxSteps) {
    FileCheck check;
    // Rows are added only here, together with their count, so Passed + Failed equals the number of
    // rows.
    auto addRow = [&](std::string number, std::string input, bool pass, std::string expected,
                      std::string actual) {
        check.Rows.push_back({fileName, std::move(number), std::move(input),
                              pass ? "верно" : "НЕВЕРНО", std::move(expected), std::move(actual)});
        // The conditional yields the counter itself, not a copy, so the increment reaches the
        // chosen one.
        ++(pass ? check.Passed : check.Failed);
    };
    const std::vector<ProgramCase> cases = caseFile.CasesFor(fileName);
    // A file without cases is one failed row, which makes the exit status 1 instead of letting the
    // file pass unnoticed. The program is not read in this case.
    if (cases.empty()) {
        addRow("-", "", false, "", "для этого файла нет случаев");
        return check;
    }
    std::string loadError;
    // Read once and used for all the cases of the file.
    const std::optional<ProgramContents> program = ReadProgram(fileName, loadError);
    int number = 0;
    for (const ProgramCase& programCase : cases) {
        ++number;
        std::string input =
            programCase.Input.value_or(program ? program->InputLine() : std::string());
        // An unreadable program fails its cases one by one: with 3 cases it gives 3 failed rows,
        // each with the reason in the last column, so the totals still count every case.
        if (!program) {
            addRow(std::to_string(number), std::move(input), false, programCase.Expected,
                   loadError);
            continue;
        }
        const CaseOutcome outcome =
            CheckCase(program->Comands(), input, programCase.Expected, maxSteps);
        std::string actual = outcome.Output();
        // An end other than Halt is shown beside the output: "6" becomes "6 — " and the message,
        // and an empty output becomes the message alone.
        if (outcome.Run.End != RunEnd::Halt)
            actual += actual.empty() ? outcome.Run.Message : " — " + outcome.Run.Message;
        addRow(std::to_string(number), std::move(input), outcome.Passed, programCase.Expected,
               std::move(actual));
    }
    return check;
}

// Checks the files on the given number of threads (0: one per processor); the results come
// in the order of the files.
std::vector<FileCheck> CheckFiles(const LofRunOptions& options, const CaseFile& caseFile) {
    const std::vector<std::string>& files = options.ProgramFiles;
    // One slot per file, made before the threads start, lets them write without a lock and keeps
    // the order of the files.
    std::vector<FileCheck> checks(files.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // Each index is drawn by one thread only. An exception leaving a helper thread would end
        // the process, which is why CheckFile turns a failed read into rows.
        for (std::size_t i; (i = next.fetch_add(1)) < files.size();)
            checks[i] = CheckFile(files[i], caseFile, options.MaxSteps);
    };
    const unsigned jobs = options.Jobs != 0 ? options.Jobs : std::thread::hardware_concurrency();
    // The lower bound covers hardware_concurrency, which may return 0; the upper one avoids idle
    // threads: 8 jobs for 3 files give 3. clamp requires the upper bound to be no less than the
    // lower, so there must be at least one file.
    const std::size_t threads = std::clamp<std::size_t>(jobs, 1, files.size());
    {
        std::vector<std::jthread> helpers;
        // Counting starts at 1 because the calling thread does its share through work() below. The
        // helpers join at the end of the block, before checks is returned.
        for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
        work();
    }
    return checks;
}

int CheckCases(const LofRunOptions& options, std::ostream& out, std::ostream& err) {
    // Optional because the file is read inside the try but used after it. When reading fails, no
    // table is printed.
    std::optional<CaseFile> caseFile;
    try {
        caseFile.emplace(CaseFile::Read(*options.CasesFile));
    } catch (const std::exception& error) {
        err << error.what() << '\n';
        return kFileStatus;
    }
    TextTable table;
    table.AddRow({"Файл", "Случай", "Ввод", "Итог", "Ожидалось", "Получено"});
    int passed = 0;
    int failed = 0;
    // The loop takes the checks by non-const reference so that their rows can be moved into the
    // table.
    for (FileCheck& check : CheckFiles(options, *caseFile)) {
        for (std::vector<std::string>& row : check.Rows) table.AddRow(std::move(row));
        passed += check.Passed;
        failed += check.Failed;
    }
    table.Print(out);
    out << "Итого: случаев " << passed + failed << ", верно " << passed << ", неверно " << failed
        << '\n';
    // Rows for missing cases and unreadable programs are among the failures, so either gives 1.
    return failed == 0 ? 0 : 1;
}

}  // namespace

const char* LofRunHelp() { return kHelp; }

int RunLofRun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const LofRunOptions options = ParseLofRunOptions(args);
    // A wrong call stops here, before a file is opened or anything goes to standard output.
    if (!options.Error.empty()) {
        err << "lof-run: " << options.Error << '\n' << kUsage;
        return kUsageStatus;
    }
    int status = 0;
    if (options.Help) {
        out << kHelp;
    } else {
        status = options.CasesFile ? CheckCases(options, out, err) : RunOne(options, out, err);
    }
    // Output that never arrived (a full disk, a closed pipe) is no success.
    if (!out.flush()) {
        err << kOutputLost << '\n';
        return kFileStatus;
    }
    return status;
}

const char* LofRunOutputLost() { return kOutputLost; }

}  // namespace lof

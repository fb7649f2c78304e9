#include "LofRun.h"

#include <exception>
#include <optional>
#include <string_view>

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

constexpr int kUsageStatus = 64;
constexpr int kFileStatus = 4;

constexpr const char* kOutputLost = "lof-run: не удалось записать стандартный вывод";

constexpr const char* kUsage =
    "Использование / Usage:\n"
    "  lof-run [--input ТЕКСТ] [--max-steps N] [--json] ФАЙЛ.lof\n"
    "  lof-run --cases СЛУЧАИ [--max-steps N] ФАЙЛ.lof...\n"
    "  lof-run --help\n";

constexpr const char* kHelp =
    "lof-run — выполняет программу ЛОФ Машины без окна или проверяет программы по случаям.\n"
    "\n"
    "Использование:\n"
    "  lof-run [--input ТЕКСТ] [--max-steps N] [--json] ФАЙЛ.lof\n"
    "  lof-run --cases СЛУЧАИ [--max-steps N] ФАЙЛ.lof...\n"
    "  lof-run --help\n"
    "\n"
    "Программа выполняется с первой строки на чистой машине (все регистры 0), как при\n"
    "запуске в окне, но без задержки между шагами, пока не остановится, не закончится\n"
    "предупреждением или ошибкой или не исчерпает предел шагов.\n"
    "\n"
    "  --input ТЕКСТ    входные данные вместо строки из файла\n"
    "  --max-steps N    предел шагов, по умолчанию 10000000\n"
    "  --json           вывести итог одним объектом JSON с ключами output, end, message,\n"
    "                   steps, accumulator, row\n"
    "  --cases СЛУЧАИ   проверить каждый файл по случаям из файла СЛУЧАИ и вывести таблицу\n"
    "  --help           эта справка\n"
    "\n"
    "Стандартный вывод: выходные данные, как их показывает окно. Поток ошибок: чем\n"
    "закончилось выполнение («Конец программы», текст предупреждения или ошибки).\n"
    "Коды завершения: 0 конец программы; 1 предупреждение («Не указана команда»,\n"
    "«Не указан операнд», «Неверные входные данные»); 2 ошибка выполнения; 3 предел\n"
    "шагов; 4 файл не прочитан; 64 неверный вызов. С --cases: 0 только если верны все\n"
    "случаи всех файлов, 1 если нет, 4 если файл случаев не прочитан. 4 и тогда, когда\n"
    "не удалось записать стандартный вывод.\n"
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
    "the step limit.\n"
    "\n"
    "  --input TEXT     input line to use instead of the file's own\n"
    "  --max-steps N    step limit, 10000000 by default\n"
    "  --json           print the result as one JSON object with the keys output, end,\n"
    "                   message, steps, accumulator, row\n"
    "  --cases CASES    check every file against the cases in CASES and print a table\n"
    "  --help           this help\n"
    "\n"
    "Standard output: the output line as the window shows it. Standard error: how the run\n"
    "ended, in the window's words. Exit status: 0 halt; 1 a warning; 2 a fault; 3 the step\n"
    "limit; 4 the file could not be read; 64 wrong usage. With --cases: 0 only when every\n"
    "case of every file passes, 1 otherwise, 4 when the case file could not be read. 4 also\n"
    "when standard output could not be written.\n"
    "\n"
    "Case file (UTF-8), one item a line: \"# comment\", \"[name.lof]\" (the cases below are\n"
    "for program files of that name only), \"ввод:\" or \"in:\" with the input line, then\n"
    "\"вывод:\" or \"out:\" with the expected output. An output line with no input line\n"
    "before it uses the program file's own input line.\n";

// Reads a program file; a file that cannot be read gives nothing and the error report's text.
std::optional<ProgramContents> ReadProgram(const std::string& fileName, std::string& error) {
    try {
        return ProgramContents::Read(fileName);
    } catch (const std::exception& failure) {
        error = ErrorReportText(failure.what());
        return std::nullopt;
    }
}

int RunOne(const LofRunOptions& options, std::ostream& out, std::ostream& err) {
    RunResult result;
    const std::optional<ProgramContents> program =
        ReadProgram(options.ProgramFiles.front(), result.Message);
    if (!program) {
        result.End = RunEnd::FileError;
    } else {
        ProgramRunner runner(program->Comands(), options.Input.value_or(program->InputLine()));
        result = runner.Run(options.MaxSteps);
    }
    if (options.Json) {
        out << RunResultJson(result) << '\n';
    } else {
        if (result.End != RunEnd::FileError) out << result.Output << '\n';
        err << result.Message << '\n';
    }
    return ExitStatus(result.End);
}

int CheckCases(const LofRunOptions& options, std::ostream& out, std::ostream& err) {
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
    auto addRow = [&](const std::string& file, std::string number, std::string input, bool pass,
                      std::string expected, std::string actual) {
        table.AddRow({file, std::move(number), std::move(input), pass ? "верно" : "НЕВЕРНО",
                      std::move(expected), std::move(actual)});
        ++(pass ? passed : failed);
    };
    for (const std::string& fileName : options.ProgramFiles) {
        const std::vector<ProgramCase> cases = caseFile->CasesFor(fileName);
        if (cases.empty()) {
            addRow(fileName, "-", "", false, "", "для этого файла нет случаев");
            continue;
        }
        std::string loadError;
        const std::optional<ProgramContents> program = ReadProgram(fileName, loadError);
        int number = 0;
        for (const ProgramCase& programCase : cases) {
            ++number;
            std::string input =
                programCase.Input.value_or(program ? program->InputLine() : std::string());
            if (!program) {
                addRow(fileName, std::to_string(number), std::move(input), false,
                       programCase.Expected, loadError);
                continue;
            }
            const CaseOutcome outcome =
                CheckCase(program->Comands(), input, programCase.Expected, options.MaxSteps);
            std::string actual = outcome.Output();
            if (outcome.Run.End != RunEnd::Halt)
                actual += actual.empty() ? outcome.Run.Message : " — " + outcome.Run.Message;
            addRow(fileName, std::to_string(number), std::move(input), outcome.Passed,
                   programCase.Expected, std::move(actual));
        }
    }
    table.Print(out);
    out << "Итого: случаев " << passed + failed << ", верно " << passed << ", неверно " << failed
        << '\n';
    return failed == 0 ? 0 : 1;
}

}  // namespace

const char* LofRunHelp() { return kHelp; }

int RunLofRun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const LofRunOptions options = ParseLofRunOptions(args);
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

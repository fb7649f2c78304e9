#include "LofRun.h"

#include <exception>
#include <optional>
#include <string_view>

#include "CaseFile.h"
#include "ClassCheck.h"
#include "ClassReport.h"
#include "JsonText.h"
#include "LofRunOptions.h"
#include "ProgramContents.h"
#include "ProgramRunner.h"
#include "Roster.h"
#include "RunResult.h"
#include "Submissions.h"
#include "TextTable.h"

namespace lof {

namespace {

constexpr int kUsageStatus = 64;
constexpr int kFileStatus = 4;

constexpr const char* kOutputLost = "lof-run: не удалось записать стандартный вывод";

constexpr const char* kUsage =
    "Использование / Usage:\n"
    "  lof-run [--input ТЕКСТ] [--max-steps N] [--json] [--profile] ФАЙЛ.lof\n"
    "  lof-run --cases ТЕСТЫ [--summary] [--format table|csv|tsv|json] [--roster СПИСОК]\n"
    "          [--strict-input] [--max-steps N] [-j N] ПУТЬ...\n"
    "  lof-run --help\n";

constexpr const char* kHelp =
    "lof-run — выполняет программу ЛОФ Машины без окна или проверяет программы на тестах.\n"
    "\n"
    "Использование:\n"
    "  lof-run [--input ТЕКСТ] [--max-steps N] [--json] [--profile] ФАЙЛ.lof\n"
    "  lof-run --cases ТЕСТЫ [--summary] [--format table|csv|tsv|json] [--roster СПИСОК]\n"
    "          [--strict-input] [--max-steps N] [-j N] ПУТЬ...\n"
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
    "                   logarithmic временная сложность); с --cases — то же, что --format json\n"
    "  --profile        сколько раз выполнена каждая строка: таблица в поток ошибок,\n"
    "                   с --json ключ rows\n"
    "  --cases ТЕСТЫ    проверить программы на тестах из файла ТЕСТЫ. ПУТЬ — файл программы\n"
    "                   или папка: из папки берётся каждый файл .lof на любой глубине под\n"
    "                   именем относительно этой папки, по порядку имён. По строке на тест:\n"
    "                   файл, тест, ввод, ввод из файла («да» у теста без «ввод:»),\n"
    "                   ожидалось, получено, итог («верно» или «НЕВЕРНО»), конец (ключ, как\n"
    "                   в --json), сообщение (словами окна), шагов, равномерная и\n"
    "                   логарифмическая стоимость; файл, который не проверен, — одна строка\n"
    "  --summary        с --cases: по строке на файл — файл, верно, всего, процент, итог:\n"
    "                   «верно», «НЕВЕРНО», «не прочитан: причина» или «не сдано»\n"
    "  --format ФОРМАТ  с --cases: table — таблица (по умолчанию); csv — RFC 4180, UTF-8 с\n"
    "                   меткой порядка байтов, для электронных таблиц; tsv — через табуляцию;\n"
    "                   json — один документ: массив файлов, у каждого его тесты. Строка\n"
    "                   «Итого» идёт в таблицу, а с csv, tsv и json — в поток ошибок\n"
    "  --roster СПИСОК  с --cases: список группы (UTF-8), по имени в строке — начало пути\n"
    "                   работы («Иванов Иван» для «Иванов Иван/sum.lof») или имя её файла;\n"
    "                   строка «не сдано» для каждого имени без файла, файлы не из списка\n"
    "                   называются в потоке ошибок\n"
    "  --strict-input   с --cases: тест без строки «ввод:» неверен, а не берёт входные\n"
    "                   данные из файла программы\n"
    "  -j N, --jobs N   с --cases: проверять файлы в N потоков (по умолчанию по числу\n"
    "                   процессоров); отчёт тот же, что и в один поток\n"
    "  --help           эта справка\n"
    "\n"
    "Стандартный вывод: выходные данные, как их показывает окно. Поток ошибок: чем\n"
    "закончилось выполнение («Конец программы», текст предупреждения или ошибки).\n"
    "Коды завершения: 0 конец программы; 1 предупреждение («Не указана команда»,\n"
    "«Не указан операнд», «Неверные входные данные»); 2 ошибка выполнения; 3 предел\n"
    "шагов или выходных данных; 4 файл не прочитан; 64 неверный вызов. С --cases:\n"
    "0 только если верны все тесты всех файлов; 1 если есть неверный тест, файл не\n"
    "прочитан или работа не сдана; 4 если не прочитан файл тестов или список группы;\n"
    "64 неверный вызов. 4 и тогда, когда не удалось записать стандартный вывод.\n"
    "\n"
    "Файл тестов (UTF-8), по строке на пункт:\n"
    "  # комментарий\n"
    "  [sum.lof]        дальше тесты только для файлов программ с этим именем\n"
    "  ввод: 1 2 3 0    входные данные теста (или in:)\n"
    "  вывод: 6         ожидаемые выходные данные (или out:)\n"
    "Строка «вывод:» без «ввод:» перед ней — тест со строкой входных данных из файла\n"
    "программы (в отчёте «Ввод из файла»: «да»; с --strict-input такой тест неверен).\n"
    "\n"
    "lof-run runs a program of the LOF machine without the window, or checks programs\n"
    "against tests.\n"
    "\n"
    "The program runs from row 1 on a fresh machine (all registers 0), as Run does in the\n"
    "window but with no delay, until it halts, ends with a warning or a fault, or reaches\n"
    "the step limit or the output limit (64 MiB).\n"
    "\n"
    "  --input TEXT     input line to use instead of the file's own\n"
    "  --max-steps N    step limit, 10000000 by default\n"
    "  --json           print the result as one JSON object with the keys output, end,\n"
    "                   message, steps, accumulator, row, cost (the uniform and the\n"
    "                   logarithmic time cost); with --cases the same as --format json\n"
    "  --profile        how often each row executed: a table on standard error, with\n"
    "                   --json the key rows\n"
    "  --cases TESTS    check programs against the tests in TESTS. A PATH is a program file\n"
    "                   or a folder: a folder gives every .lof file under it, at any depth,\n"
    "                   named by its path relative to the folder, in the order of the names.\n"
    "                   A row a test: file, test, input, input from the file (\"да\" for a\n"
    "                   test without \"ввод:\"), expected, actual, verdict (\"верно\" or\n"
    "                   \"НЕВЕРНО\"), end (the key of --json), message (the window's words),\n"
    "                   steps, uniform and logarithmic cost; a file not checked is one row\n"
    "  --summary        with --cases: a row a file: file, passed, total, percent, status:\n"
    "                   \"верно\", \"НЕВЕРНО\", \"не прочитан: reason\" or \"не сдано\"\n"
    "  --format FORMAT  with --cases: table (the default); csv (RFC 4180, UTF-8 with a\n"
    "                   byte-order mark, for spreadsheets); tsv (tab-separated); json (one\n"
    "                   document: an array of the files, each with its tests). The total\n"
    "                   line ends the table; with csv, tsv and json it goes to standard error\n"
    "  --roster LIST    with --cases: the class list (UTF-8), one name a line: the start of\n"
    "                   a submission's path (\"Иванов Иван\" for \"Иванов Иван/sum.lof\") or\n"
    "                   its file's name; a row \"не сдано\" for every name without a file,\n"
    "                   and the files that match no name are named on standard error\n"
    "  --strict-input   with --cases: a test without \"ввод:\" fails instead of taking the\n"
    "                   program file's input line\n"
    "  -j N, --jobs N   with --cases: check the files on N threads (one per processor by\n"
    "                   default); the report is the same as on one thread\n"
    "  --help           this help\n"
    "\n"
    "Standard output: the output line as the window shows it. Standard error: how the run\n"
    "ended, in the window's words. Exit status: 0 halt; 1 a warning; 2 a fault; 3 the step\n"
    "or output limit; 4 the file could not be read; 64 wrong usage. With --cases: 0 only\n"
    "when every test of every file passes; 1 when a test failed or a file could not be\n"
    "read or was not handed in; 4 when the test file or the class list could not be read;\n"
    "64 wrong usage. 4 also when standard output could not be written.\n"
    "\n"
    "Test file (UTF-8), one item a line: \"# comment\", \"[name.lof]\" (the tests below are\n"
    "for program files of that name only), \"ввод:\" or \"in:\" with the input line, then\n"
    "\"вывод:\" or \"out:\" with the expected output. An output line with no input line\n"
    "before it uses the program file's own input line (marked \"да\" in the report; with\n"
    "--strict-input such a test fails).\n";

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
        result = runner.Run(options.MaxSteps, ProgramRunner::kDefaultMaxOutput,
                            options.Json || options.Profile);
    }
    if (options.Json) {
        out << RunResultJson(result, options.Profile) << '\n';
    } else {
        if (result.End != RunEnd::FileError) out << result.Output << '\n';
        err << result.Message << '\n';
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

int CheckCases(const LofRunOptions& options, std::ostream& out, std::ostream& err) {
    std::optional<CaseFile> caseFile;
    std::optional<Roster> roster;
    try {
        caseFile.emplace(CaseFile::Read(*options.CasesFile));
        if (options.RosterFile) roster.emplace(Roster::Read(*options.RosterFile));
    } catch (const std::exception& error) {
        err << error.what() << '\n';
        return kFileStatus;
    }
    std::vector<SubmissionReport> reports =
        CheckSubmissions(FindSubmissions(options.ProgramFiles), *caseFile,
                         {options.MaxSteps, options.StrictInput, options.Jobs});
    const std::vector<std::string> strangers =
        roster ? MatchRoster(*roster, reports) : std::vector<std::string>{};
    PrintClassReport(reports, options.Format, options.Summary, out);
    for (const std::string& name : strangers)
        err << "lof-run: нет в списке группы: " << name << '\n';
    // The total line would spoil a file for machines: it goes with the messages then.
    (options.Format == ReportFormat::Table ? out : err) << ClassTotalLine(reports) << '\n';
    return AllPassed(reports) ? 0 : 1;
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

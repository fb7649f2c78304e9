/*
 * Turns finished submission reports into text: a table a case or a table a submission, a JSON
 * array, and a closing line of totals. PrintClassReport chooses the form; the tables are first
 * built whole as TextTable and then printed as columns, CSV or TSV, while JSON is put together one
 * submission at a time. The reports are only read here, so names missing from the list must have
 * been added before.
 */
#include "ClassReport.h"

#include <algorithm>

#include "JsonText.h"
#include "TextTable.h"

namespace lof {

namespace {

// Passed, total and percent are given for the submissions that were read.
bool WasRead(const SubmissionReport& report) {
    // Failed also covers a submission that was read but has no cases; it is then shown with a
    // total of 0.
    return report.Status == SubmissionStatus::Passed || report.Status == SubmissionStatus::Failed;
}

// Whole per cent, rounded down, so that only a submission with every case passed has 100.
int Percent(const SubmissionReport& report) {
    // The product is taken before the division: 2 of 3 gives 200 / 3 = 66, and 199 of 200 gives
    // 19900 / 200 = 99. Without cases the result is 0 instead of a division by zero.
    return report.Cases.empty()
               ? 0
               : report.PassedCases() * 100 / static_cast<int>(report.Cases.size());
}

// Used by the table and by the JSON "verdict", so both give a case the same word.
const char* Verdict(bool passed) { return passed ? "верно" : "НЕВЕРНО"; }

TextTable CaseTable(const std::vector<SubmissionReport>& reports) {
    TextTable table;
    table.AddRow({"Файл", "Тест", "Ввод", "Ввод из файла", "Ожидалось", "Получено", "Итог", "Конец",
                  "Сообщение", "Шагов", "Равномерная стоимость", "Логарифмическая стоимость"});
    for (const SubmissionReport& report : reports) {
        // A report without cases still gets a row, or the submission would vanish from the table.
        // Its status text stands in the "Итог" column, and the row has the same 12 cells as the
        // header.
        if (report.Cases.empty())
            table.AddRow(
                {report.Name, "", "", "", "", "", report.StatusText(), "", "", "", "", ""});
        for (const CaseReport& c : report.Cases)
            table.AddRow({report.Name, std::to_string(c.Number), c.Input,
                          c.InputFromFile ? "да" : "", c.Expected, c.Actual, Verdict(c.Passed),
                          std::string(EndKey(c.End)), c.Message, std::to_string(c.Steps),
                          std::to_string(c.Measures.Uniform),
                          std::to_string(c.Measures.Logarithmic)});
    }
    return table;
}

TextTable SummaryTable(const std::vector<SubmissionReport>& reports) {
    TextTable table;
    table.AddRow({"Файл", "Верно", "Всего", "Процент", "Итог"});
    for (const SubmissionReport& report : reports) {
        // The counts of a submission that was not read stay blank, which keeps it apart from one
        // that was read and passed 0 cases.
        if (WasRead(report))
            table.AddRow({report.Name, std::to_string(report.PassedCases()),
                          std::to_string(report.Cases.size()), std::to_string(Percent(report)),
                          report.StatusText()});
        else
            table.AddRow({report.Name, "", "", "", report.StatusText()});
    }
    return table;
}

// Keys for programs that read the JSON; the Russian wording goes separately into "statusText". A
// new status needs its own case here, or it is reported as "missing".
const char* StatusKey(SubmissionStatus status) {
    switch (status) {
        case SubmissionStatus::Passed:
            return "passed";
        case SubmissionStatus::Failed:
            return "failed";
        case SubmissionStatus::Unreadable:
            return "unreadable";
        case SubmissionStatus::Missing:
            break;
    }
    return "missing";
}

// The last character tells whether a comma is due: after '{' this is the first key, otherwise one
// precedes it. So json must already hold the opening brace. The key is written without escaping
// and has to be plain text; only the value is escaped.
void AppendKey(std::string& json, const char* key, std::string_view text) {
    json += json.back() == '{' ? "\"" : ",\"";
    json += key;
    json += "\":";
    AppendJsonString(json, text);
}

std::string CaseJson(const CaseReport& c) {
    // The number opens the object, so every key after it is preceded by a comma.
    std::string json = "{\"case\":" + std::to_string(c.Number);
    AppendKey(json, "input", c.Input);
    json += ",\"inputFromFile\":" + std::string(c.InputFromFile ? "true" : "false");
    AppendKey(json, "expected", c.Expected);
    AppendKey(json, "actual", c.Actual);
    AppendKey(json, "verdict", Verdict(c.Passed));
    json += ",\"passed\":" + std::string(c.Passed ? "true" : "false");
    AppendKey(json, "end", EndKey(c.End));
    AppendKey(json, "message", c.Message);
    json += ",\"steps\":" + std::to_string(c.Steps);
    json += ",\"cost\":" + CostJson(c.Measures) + '}';
    return json;
}

std::string SubmissionJson(const SubmissionReport& report, bool summary) {
    std::string json = "{";
    AppendKey(json, "file", report.Name);
    AppendKey(json, "status", StatusKey(report.Status));
    AppendKey(json, "statusText", report.StatusText());
    AppendKey(json, "reason", report.Reason);
    if (WasRead(report)) {
        json += ",\"passed\":" + std::to_string(report.PassedCases()) +
                ",\"total\":" + std::to_string(report.Cases.size()) +
                ",\"percent\":" + std::to_string(Percent(report));
    } else {
        // The three keys are present for an unread submission too, as null, so a reader finds the
        // same keys in each object and does not mistake "not read" for 0.
        json += R"(,"passed":null,"total":null,"percent":null)";
    }
    // With summary the "cases" key is left out altogether, not given as an empty array.
    if (!summary) {
        json += ",\"cases\":[";
        for (const CaseReport& c : report.Cases) {
            // A finished case ends in '}', so '[' at the end means that no case has been written
            // yet.
            if (json.back() != '[') json += ',';
            json += CaseJson(c);
        }
        json += ']';
    }
    return json + '}';
}

}  // namespace

void PrintClassReport(const std::vector<SubmissionReport>& reports, ReportFormat format,
                      bool summary, std::ostream& out) {
    // JSON is finished here and returns, so the table code below deals only with the other three
    // formats.
    if (format == ReportFormat::Json) {
        // One submission a line, for people who read it too.
        out << '[';
        // The separator goes before each object, which leaves no comma after the last one. An
        // empty list still gives a valid array, the two brackets on separate lines.
        for (std::size_t i = 0; i < reports.size(); ++i)
            out << (i == 0 ? "\n" : ",\n") << SubmissionJson(reports[i], summary);
        out << "\n]\n";
        return;
    }
    const TextTable table = summary ? SummaryTable(reports) : CaseTable(reports);
    switch (format) {
        case ReportFormat::Csv:
            table.PrintCsv(out);
            break;
        case ReportFormat::Tsv:
            table.PrintTsv(out);
            break;
        // Table is what remains here.
        default:
            table.Print(out);
    }
}

std::string ClassTotalLine(const std::vector<SubmissionReport>& reports) {
    std::size_t cases = 0;
    std::size_t passedCases = 0;
    // Reports without cases add nothing to either sum, and the passed cases of a report cannot
    // outnumber its cases, so the unsigned difference below does not wrap.
    for (const SubmissionReport& report : reports) {
        cases += report.Cases.size();
        passedCases += static_cast<std::size_t>(report.PassedCases());
    }
    // The four statuses counted this way add up to reports.size(), which includes the submissions
    // not handed in once MatchRoster has added them.
    const auto count = [&reports](SubmissionStatus status) {
        return std::to_string(std::ranges::count(reports, status, &SubmissionReport::Status));
    };
    return "Итого: тестов " + std::to_string(cases) + ", верно " + std::to_string(passedCases) +
           ", неверно " + std::to_string(cases - passedCases) + "; работ " +
           std::to_string(reports.size()) + ": верно " + count(SubmissionStatus::Passed) +
           ", неверно " + count(SubmissionStatus::Failed) + ", не прочитано " +
           count(SubmissionStatus::Unreadable) + ", не сдано " + count(SubmissionStatus::Missing);
}

}  // namespace lof

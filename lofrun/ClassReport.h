#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "ClassCheck.h"

namespace lof {

// How lof-run --cases prints its report: aligned columns, RFC 4180 CSV, tab-separated values
// or one JSON document.
enum class ReportFormat { Table, Csv, Tsv, Json };

// The report of a check: a row a case (a submission that was not checked is one row with
// its status), or with summary a row a submission: file, passed, total, percent and status.
// JSON is one array of the submissions, each with its cases unless summary.
void PrintClassReport(const std::vector<SubmissionReport>& reports, ReportFormat format,
                      bool summary, std::ostream& out);

// "Итого: тестов N, верно P, неверно F; работ W: верно …, неверно …, не прочитано …,
// не сдано …". Only the cases of the submissions that were read count as tests.
std::string ClassTotalLine(const std::vector<SubmissionReport>& reports);

}  // namespace lof

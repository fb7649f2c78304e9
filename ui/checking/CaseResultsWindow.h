#pragma once

#include <QDialog>
#include <vector>

#include "CaseCheckJob.h"

class QLabel;
class QTableWidget;

// The results of a check: a row a case with its number, input line, expected and actual output
// line, how its run ended in the window's words and the verdict, under a summary line.
// Double-clicking a case hands its input line on, so the case can be run in the window.
class CaseResultsWindow : public QDialog {
    Q_OBJECT

public:
    explicit CaseResultsWindow(QWidget* parent);

    void ShowResults(const std::vector<CheckedCase>& cases);

    QTableWidget* Table() const { return table_; }
    QLabel* Summary() const { return summary_; }

signals:
    void InputChosen(const QString& input);

private:
    QLabel* summary_;
    QTableWidget* table_;
    std::vector<CheckedCase> cases_;
};

#pragma once

#include <QDialog>

#include "RunControl.h"

class QLabel;
class QTableView;
class RowCountsModel;
class ShownProgram;

namespace lof {
class StringGrid;
}

// "Статистика": the figures of the current run (its steps, the uniform and the logarithmic
// time cost, the highest register written) and how often each row has executed, with the
// row's command. Not modal; while shown, it follows the program shown: a new program or run
// clears it, each step and slice, a step back and a change of the table refresh it.
class StatisticsWindow : public QDialog {
    Q_OBJECT

public:
    StatisticsWindow(const lof::RunControl& control, const lof::StringGrid& comands,
                     ShownProgram& program, QWidget* parent);

    // Reads the figures anew; does nothing while hidden.
    void Refresh();

    QLabel* Steps;
    QLabel* UniformCost;
    QLabel* LogarithmicCost;
    QLabel* HighestRegister;
    QTableView* RowCounts;

protected:
    void showEvent(QShowEvent* event) override;

private:
    const lof::RunControl& control_;
    RowCountsModel* counts_;
};

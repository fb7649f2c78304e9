#pragma once

#include <QDialog>

#include "RunControl.h"

class QLabel;
class QTableView;
class RowCountsModel;

namespace lof {
class StringGrid;
}

// "Статистика": the figures of the current run (its steps, the uniform and the logarithmic
// time cost, the highest register written) and how often each row has executed, with the
// row's command. Not modal; while shown, the window refreshes it after each step and slice.
class StatisticsWindow : public QDialog {
    Q_OBJECT

public:
    StatisticsWindow(const lof::RunControl& control, const lof::StringGrid& comands,
                     QWidget* parent);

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

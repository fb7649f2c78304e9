#pragma once

#include <QDialog>

class QTextBrowser;
class QPushButton;

// A short help in Russian: the instruction set, the operand modes, the run controls and their
// short cuts. Shown without modality, so a run goes on and the main window stays usable.
class HelpWindow : public QDialog {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    QTextBrowser* HelpText;
    QPushButton* CloseButton;
};

#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The About box: product name, version and credits in a fixed dialog. Created once with the
// main window and shown modally each time "О программе..." is chosen.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QPlainTextEdit* REditAbout;
    QPushButton* OKButton;
};

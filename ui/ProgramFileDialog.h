#pragma once

#include <QFileDialog>

// The dialog of Open or Save As: one filter "ЛОФ Машина (*.lof)", any name accepted (the
// reader reports a missing file, the writer creates it), an existing file replaced without a
// question, no extension added (the writer adds ".lof"). A name with wildcards, such as the
// "*.lof" offered at first, only filters the listing; it is never taken as a file name. A
// typed folder name enters the folder and keeps the filter. Its texts are Russian and whole:
// the sizes of the files, and the names of the places beside the listing.
class ProgramFileDialog : public QFileDialog {
    Q_OBJECT

public:
    ProgramFileDialog(QWidget* parent, const QString& title, AcceptMode mode);

public slots:
    void accept() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
};

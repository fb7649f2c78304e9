#pragma once

#include <QFileDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;

// The dialog of Open or Save As: one filter "ЛОФ Машина (*.lof)", any name accepted (the
// reader reports a missing file, the writer creates it), an existing file replaced without a
// question, no extension added (the writer adds ".lof"). A name with wildcards, such as the
// "*.lof" offered at first, only filters the listing; it is never taken as a file name. A
// typed folder name enters the folder and keeps the filter. Its texts are Russian and whole:
// the sizes of the files, and the names of the places beside the listing.
//
// Qt lists only files whose names are UTF-8. The programs of the folder shown whose names are
// not (from a Windows archive, in code page 1251) are listed below the folder's files, under
// "Файлы с именами не в UTF-8:", by their names read as code page 1251; a click on one names
// it in the dialog, a double click chooses it.
class ProgramFileDialog : public QFileDialog {
    Q_OBJECT

public:
    ProgramFileDialog(QWidget* parent, const QString& title, AcceptMode mode);

    // The file chosen, its bytes kept as FileNames carries them; empty when none was.
    QString ChosenFile() const;

public slots:
    void accept() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ListOtherNames();
    void Choose(QListWidgetItem* item);

    QLabel* otherNamesLabel_;
    QListWidget* otherNames_;  // "NonUtf8Files"
    QString chosenOther_;      // a file of that list, chosen
};

#pragma once

#include <QPointer>
#include <QString>

#include "FileCommands.h"

class ProgramFileDialog;
class QWidget;

// The dialogs OpenDialog and SaveDialog, made when first needed. Each starts in the folder the
// file commands give, offers "*.lof" at first and then the name last chosen in it.
class QtFileDialogs : public lof::FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent);
    ~QtFileDialogs() override;

    std::optional<std::string> AskOpenName(const std::string& initialFolder) override;
    std::optional<std::string> AskSaveName(const std::string& initialFolder) override;

    // The dialogs themselves, made on first use (for the window's tests).
    ProgramFileDialog* OpenDialog();
    ProgramFileDialog* SaveDialog();

private:
    struct Remembered {
        QPointer<ProgramFileDialog> dialog;
        QString lastName;
    };
    static std::optional<std::string> Ask(ProgramFileDialog* dialog, QString& lastName,
                                          const std::string& initialFolder);

    QWidget* parent_;
    Remembered open_;
    Remembered save_;
};

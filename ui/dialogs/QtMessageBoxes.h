#pragma once

#include <functional>

#include "MessageBoxes.h"

// The message boxes as QMessageBox dialogs, modal to the application. Their event loop goes on
// delivering timer ticks, so the clock keeps running behind them. Each box is centred on the
// screen, wide enough for its caption, and drawn at the window's zoom.
class QtMessageBoxes : public MessageBoxes {
public:
    void Warning(const QString& text) override;
    void Information(const QString& text) override;
    void Error(const QString& caption, const QString& text) override;
    // "Сохранить изменения в программе?" with "Сохранить" (the default), "Не сохранять" and
    // "Отмена" (also Escape and the box's close button).
    lof::SaveChangesAnswer AskSaveChanges() override;
    // The question at start about work a program ended from outside left unsaved, with the
    // file and the time below it: "Восстановить" (the default) or "Не восстанавливать" (also
    // Escape).
    bool AskRestoreUnsaved(const QString& question, const QString& details);

    void SetScale(std::function<double()> scale) { scale_ = std::move(scale); }

private:
    void Show(int icon, const QString& caption, const QString& text) const;

    std::function<double()> scale_ = [] { return 1.0; };
};

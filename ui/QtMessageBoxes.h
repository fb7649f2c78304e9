#pragma once

#include "MessageBoxes.h"

// The message boxes as QMessageBox dialogs, modal to the application. Their event loop goes on
// delivering timer ticks, so the clock keeps running behind them.
class QtMessageBoxes : public MessageBoxes {
public:
    void Warning(const QString& text) override;
    void Information(const QString& text) override;
    void Error(const QString& caption, const QString& text) override;
    // "Сохранить изменения в программе?" with "Сохранить" (the default), "Не сохранять" and
    // "Отмена" (also Escape and the box's close button).
    lof::SaveChangesAnswer AskSaveChanges() override;
};

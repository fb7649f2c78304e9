#pragma once

#include <QString>

#include "FileCommands.h"

// The window's modal message boxes, each with one "OK" button, and the question before unsaved
// changes would be lost. The window shows them through this interface so that tests can answer
// them without a nested event loop.
class MessageBoxes : public lof::SaveChangesQuestion {
public:
    virtual ~MessageBoxes() = default;
    // Caption "Warning", warning icon, centred on the screen.
    virtual void Warning(const QString& text) = 0;
    // Caption "Information", information icon, centred on the screen.
    virtual void Information(const QString& text) = 0;
    // The application's report of a failure: the given caption, an error icon.
    virtual void Error(const QString& caption, const QString& text) = 0;
};

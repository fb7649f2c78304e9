#pragma once

#include <QObject>
#include <QString>
#include <string_view>

#include "RunControl.h"

class QLineEdit;

// The output line "Выходные данные": what a run writes, shown once per turn of the event loop,
// since laying a long line out anew at every W would cost the square of its length. Laying the
// line out costs about half a microsecond a character, so while a run goes at full speed the
// line shows only the last kFullSpeedTail characters after "…": a run that writes at every turn
// keeps the window responsive. The whole line comes back as soon as the run stops.
class OutputLine : public QObject {
public:
    static constexpr qsizetype kFullSpeedTail = 10'000;

    OutputLine(QLineEdit* edit, const lof::RunControl& run, QObject* parent);

    // Adds to the line on the next turn of the event loop.
    void Append(std::string_view text);
    // Replaces the line at once.
    void Set(std::string_view text);
    // Shows what waits now.
    void Show();
    // Run control's state changed: a run no longer at full speed gets its whole line back.
    void RunStateChanged();

private:
    void Queue();

    QLineEdit* edit_;
    const lof::RunControl& run_;
    QString pending_;  // written since the line was last shown
    bool queued_ = false;
    bool tail_ = false;  // the line shows only the end of what the run wrote
};

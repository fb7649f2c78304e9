#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

#include "RecoveryFile.h"

class Simulator;

// Keeps the simulator's unsaved work in its recovery file (lof::RecoveryFile): written within
// the write delay of each change, written at once when the program is ended from outside (a
// signal, the end of the desktop session), and removed as soon as nothing is unsaved (after a
// Save, an Open, New) and when the program ends in the usual way, where "Не сохранять" lets the
// work go. At the next start it offers back what a program ended from outside left.
class UnsavedWorkKeeper : public QObject {
    Q_OBJECT

public:
    static constexpr int kWriteDelay = 10'000;  // milliseconds: the file is never older than this

    UnsavedWorkKeeper(Simulator& simulator, const std::string& folder, int writeDelay = kWriteDelay,
                      QObject* parent = nullptr);
    ~UnsavedWorkKeeper() override;

    const lof::RecoveryFile& File() const { return file_; }

    // Writes the unsaved work at once (or removes the file when there is none).
    void WriteNow();
    // The program is being ended from outside: the work is written now and stays.
    void Terminating();

    // "Восстановить несохранённую программу?" for a program's file (empty: a new program) and
    // the time its work was last written; true to take the work back.
    using Question = std::function<bool(const QString& question, const QString& details)>;
    static QString QuestionText();
    static QString DetailsText(const std::string& programFile, const QDateTime& written);

    // Asks about the work that programs no longer running left unsaved, the newest first, until
    // one is taken back; the work the user lets go is removed. Returns whether work came back.
    // Throws what Open throws when the work cannot be read.
    bool OfferLeftovers(const Question& ask);

private:
    void Edited();
    void DocumentChanged();
    bool Modified() const;

    Simulator& simulator_;
    const std::string folder_;
    lof::RecoveryFile file_;
    QTimer timer_;
    bool keep_ = false;
};

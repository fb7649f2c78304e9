/*
 * Mirrors the program's unsaved edits to disk, driven by the simulator's signals. A table or text
 * change arms a timer whose timeout writes the file; a document change that leaves nothing unsaved
 * stops the timer and deletes the file. Whether work is unsaved is asked of the document each
 * time, not stored here. OfferLeftovers works apart from this cycle, going through the recovery
 * files found in the same folder until one is accepted.
 */
#include "UnsavedWorkKeeper.h"

#include <QLocale>
#include <filesystem>

#include "FileError.h"
#include "Simulator.h"

UnsavedWorkKeeper::UnsavedWorkKeeper(Simulator& simulator, const std::string& folder,
                                     int writeDelay, QObject* parent)
    : QObject(parent), simulator_(simulator), folder_(folder), file_(folder) {
    // Single shot, so the timer is inactive once it has fired and the next edit can start it
    // again.
    timer_.setSingleShot(true);
    timer_.setInterval(writeDelay);
    connect(&timer_, &QTimer::timeout, this, &UnsavedWorkKeeper::WriteNow);
    ShownProgram& program = simulator_.Program();
    connect(&program, &ShownProgram::TableChanged, this, &UnsavedWorkKeeper::Edited);
    connect(&program, &ShownProgram::TextChanged, this, &UnsavedWorkKeeper::Edited);
    connect(&program, &ShownProgram::DocumentChanged, this, &UnsavedWorkKeeper::DocumentChanged);
}

// Only Terminating sets keep_, so any other end of this object deletes the file.
UnsavedWorkKeeper::~UnsavedWorkKeeper() {
    if (!keep_) file_.Remove();
}

bool UnsavedWorkKeeper::Modified() const { return simulator_.FileCommands().Document.Modified(); }

void UnsavedWorkKeeper::Edited() {
    // The first change after a write starts the clock; later ones wait for the same write.
    if (Modified() && !timer_.isActive()) timer_.start();
}

void UnsavedWorkKeeper::DocumentChanged() {
    if (Modified()) {
        Edited();
    } else {
        timer_.stop();
        file_.Remove();
    }
}

void UnsavedWorkKeeper::WriteNow() {
    // A direct call can come before the timeout, so a write still pending is dropped.
    timer_.stop();
    if (!Modified()) {
        file_.Remove();
        return;
    }
    try {
        simulator_.FileCommands().KeepUnsaved(file_);
    } catch (const std::exception&) {
        // A full disk, say: the work stays in the window, and the next change tries again.
    }
}

void UnsavedWorkKeeper::Terminating() {
    WriteNow();
    keep_ = true;
}

QString UnsavedWorkKeeper::QuestionText() {
    return QStringLiteral("Восстановить несохранённую программу?");
}

QString UnsavedWorkKeeper::DetailsText(const std::string& programFile, const QDateTime& written) {
    const QString when = QLocale().toString(written, QLocale::ShortFormat);
    if (programFile.empty())
        return QStringLiteral("Новая программа не была сохранена; её изменения от %1.").arg(when);
    // Both values go in through one arg call, so a file name that itself contains %2 is not taken
    // for a marker.
    return QStringLiteral("Программа %1 не была сохранена; её изменения от %2.")
        .arg(QString::fromStdString(lof::QuotedFileName(programFile)), when);
}

bool UnsavedWorkKeeper::OfferLeftovers(const Question& ask) {
    for (const lof::RecoveryFile::Leftover& leftover : lof::RecoveryFile::Leftovers(folder_)) {
        const QDateTime written = QDateTime::fromSecsSinceEpoch(leftover.Time);
        if (!ask(QuestionText(), DetailsText(leftover.ProgramFile, written))) {
            // A refused leftover is deleted, so it does not come up again.
            std::filesystem::remove(leftover.Path);
            continue;
        }
        simulator_.Program().Restore(leftover);
        // Kept in this program's own file before the other goes.
        WriteNow();
        std::filesystem::remove(leftover.Path);
        // Leftovers not yet asked about stay on disk.
        return true;
    }
    return false;
}

#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <optional>
#include <string>

#include "FileCommands.h"
#include "Machine.h"
#include "ProgramTableChange.h"
#include "RecoveryFile.h"
#include "RunControl.h"

// The two texts of a program besides its table.
enum class ProgramText { Problem, Input };

// The program the window shows, as one truth: its table with the undo history of the table's
// changes, its file and saved state, and its run. Every way of changing it goes through here
// (replacing it by New or Open, a change of the table, an edit of its texts, a run) and each is
// announced, so that every part of the window that shows or offers something about the program
// takes it from here or follows the announcements, and keeps no copy of its own. It listens to
// run control from its making to its end and announces the run's changes as the program's.
class ShownProgram : public QObject {
    Q_OBJECT

public:
    ShownProgram(lof::Machine& machine, lof::RunControl& run, lof::FileCommands& files,
                 QObject* parent = nullptr);
    ~ShownProgram() override;

    // The program table's undo history; its clean state marks the table as last stored.
    QUndoStack& History() { return history_; }
    const lof::DocumentState& Document() const { return files_.Document; }
    // The file the program shown was opened from or saved to; empty before any and after New.
    std::string FileName() const;
    // Whether the table takes changes: not while a run goes on.
    bool Editable() const { return run_.State() != lof::RunState::Running; }

    // The one path of New, Open (fileName: none, ask in the dialog), a dropped file and a file
    // named on the command line: the question about unsaved changes, then the new program; a run
    // under way ends, and the table's history, the breakpoints and the run's statistics start
    // anew, only when a program was read. Returns whether the program was replaced. A file
    // error is thrown; the reader checks a file before it changes anything, so the program
    // shown stays as it was (only running out of memory halfway leaves part of a file read).
    bool New(lof::SaveChangesQuestion& question);
    bool Open(lof::SaveChangesQuestion& question,
              const std::optional<std::string>& fileName = std::nullopt);
    // The work a program ended from outside left unsaved, taken back as Open takes a file.
    void Restore(const lof::RecoveryFile::Leftover& leftover);
    // Breaks a run under way, so that none goes on into another program (or past the window).
    void EndRun();

    // A change of the table made by the user: one undo step, done at once (also during a run,
    // by the command chooser). Undo and redo wait while a run goes on.
    void Change(lof::TableChange change, const QString& text);
    void Undo();
    void Redo();

    // The problem text or the input line changed (typed, undone, or set by the program).
    void TextEdited(ProgramText which);
    // The text reached (clean) or left the state last stored, as its own undo history goes.
    void TextClean(ProgramText which, bool clean);

signals:
    void Replaced();
    // Rows first to last of the table changed; rows that moved run to the end (last: INT_MAX).
    void TableChanged(int first, int last);
    void TextChanged(ProgramText which);
    // Saved or read: the texts as they stand now are the stored state.
    void Stored();
    // The file's name or the unsaved state changed: the title follows.
    void DocumentChanged();
    // The run's state changed: a run began, paused, went on, or ended (by a step or Break).
    void RunStarted();
    void RunPaused();
    void RunResumed();
    void RunEnded();
    // Steps were made (a step, a tick, a slice, also one that faulted) or the newest undone.
    void StepsChanged();
    // A step ended the run with `end` (the halt or a warning), after RunEnded.
    void RunEndedBy(lof::RunEnd end);

private:
    // Run control's events, announced as the program's.
    class RunEvents final : public lof::RunListener {
    public:
        explicit RunEvents(ShownProgram& program) : program_(program) {}
        void RunStateChanged() override { program_.RunStateChanged(); }
        void StepsChanged() override { emit program_.StepsChanged(); }
        void RunEnded(lof::RunEnd end) override { emit program_.RunEndedBy(end); }

    private:
        ShownProgram& program_;
    };

    void RunStateChanged();
    // The table's history applied or reverted a change.
    void TableChangeApplied(const lof::TableChange& change);
    void Replace();

    lof::Machine& machine_;
    lof::RunControl& run_;
    lof::FileCommands& files_;
    QUndoStack history_;
    lof::RunState runState_ = lof::RunState::Fresh;
    bool problemClean_ = true;
    bool inputClean_ = true;
    RunEvents runEvents_{*this};
};

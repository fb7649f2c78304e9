/*
 * Gathers written text in pending_ and puts it into the line edit from one queued Show call,
 * however many Append calls come before it. The flag tail_ records that the edit holds a cut text,
 * which Show later replaces with run control's full output.
 */
#include "OutputLine.h"

#include <QLineEdit>

OutputLine::OutputLine(QLineEdit* edit, const lof::RunControl& run, QObject* parent)
    : QObject(parent), edit_(edit), run_(run) {}

void OutputLine::Append(std::string_view text) {
    pending_ += QString::fromUtf8(text);
    Queue();
}

void OutputLine::Set(std::string_view text) {
    // Dropping the waiting text keeps a Show already queued from adding it after the new line.
    pending_.clear();
    tail_ = false;
    edit_->setText(QString::fromUtf8(text));
}

void OutputLine::Queue() {
    if (queued_) return;
    queued_ = true;
    QMetaObject::invokeMethod(this, &OutputLine::Show, Qt::QueuedConnection);
}

void OutputLine::RunStateChanged() {
    if (tail_ && !run_.FullSpeed()) Queue();
}

void OutputLine::Show() {
    queued_ = false;
    if (tail_ && !run_.FullSpeed()) {
        // Run control keeps all the run wrote, also what waits here.
        Set(run_.Output());
        return;
    }
    if (pending_.isEmpty()) return;
    QString shown = edit_->text() + pending_;
    pending_.clear();
    if (run_.FullSpeed() && shown.size() > kFullSpeedTail) {
        // With 10,004 characters from is 4; unless character 3 is a blank, the cut moves past the
        // next blank, if there is one.
        qsizetype from = shown.size() - kFullSpeedTail;
        if (shown[from - 1] != u' ') {  // from the start of a number
            const qsizetype blank = shown.indexOf(u' ', from);
            if (blank >= 0) from = blank + 1;
        }
        shown = QStringLiteral("…") + shown.mid(from);
        tail_ = true;
    }
    edit_->setText(shown);
}

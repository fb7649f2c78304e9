#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>

class ShownProgram;

namespace lof {
class RunControl;
}

// "Добавить тест": the run that just halted with "Конец программы" in the program shown, with
// its input and output lines, becomes a case in the program's case file. It is offered only
// while that run is the last thing that happened to the program: a new program, a change of
// the table or of the input line, or a new run takes the offer back; and only for a program
// that has a file. The input line, the output and the file are read when the case is written,
// from where they are kept; nothing is copied at the halt.
class CaseFromRun : public QObject {
    Q_OBJECT

public:
    CaseFromRun(ShownProgram& program, const lof::RunControl& run,
                std::function<std::string()> inputLine, QObject* parent);

    bool Offered() const;
    // Appends the case to the case file beside the program and returns what the status bar
    // says of it (the file and the case's number); throws std::runtime_error with a message
    // for the user when the file cannot be read or written. The run is used up.
    QString Append();

signals:
    void OfferChanged();

private:
    void SetHalted(bool halted);

    ShownProgram& program_;
    const lof::RunControl& run_;
    std::function<std::string()> inputLine_;
    bool halted_ = false;
};

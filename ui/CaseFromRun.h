#pragma once

#include <optional>
#include <string>

class QAction;

// "Добавить тест": the last run that ended with "Конец программы", with its input and output
// lines, becomes a case in its program's case file. The action is offered only after such a
// run of a program that has a file.
class CaseFromRun {
public:
    explicit CaseFromRun(QAction* action);

    // A run ended: halted, or anything else (which takes the offer back).
    void RunEnded(bool halted, const std::string& programFile, const std::string& input,
                  const std::string& output);
    // Appends the case to the case file beside the program; throws std::runtime_error with a
    // message for the user when the file cannot be read or written. The run is used up.
    void Append();

private:
    struct HaltedRun {
        std::string programFile;
        std::string input;
        std::string output;
    };
    void Offer(std::optional<HaltedRun> run);

    QAction* action_;
    std::optional<HaltedRun> run_;
};

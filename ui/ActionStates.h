#pragma once

#include <QObject>

class CaseChecker;
class CaseFromRun;
class ShownProgram;
class WindowActions;

namespace lof {
class RunControl;
}

// The enabled state of every action that has one, worked out in one place from the run's
// state and the program shown, whenever either changes:
//
//   Run, Step, "Выполнить до конца", "до курсора"   no run going on (Fresh or Paused)
//   Pause                                             a run going on (Running)
//   Break                                             a run under way (Running or Paused)
//   "Шаг назад"                                       Paused with a step to undo
//   Cut, Paste, "Вставить строку", "Удалить строки"   no run going on
//   Undo, Redo                                        no run going on, and a step to undo/redo
//   "Добавить тест"                                   the run that halted is offered (CaseFromRun)
//   "Проверить на тестах..."                          no check going on
class ActionStates : public QObject {
    Q_OBJECT

public:
    ActionStates(const WindowActions& actions, ShownProgram& program, const lof::RunControl& run,
                 const CaseFromRun& caseFromRun, const CaseChecker& checker, QObject* parent);

    void Update();

private:
    const WindowActions& actions_;
    ShownProgram& program_;
    const lof::RunControl& run_;
    const CaseFromRun& caseFromRun_;
    const CaseChecker& checker_;
};

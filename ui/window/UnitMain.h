#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

#include "MessageBoxes.h"
#include "Simulator.h"

class ActionStates;
class CaseChecker;
class CaseFromRun;
class CommandChooser;
class DebugMarks;
class OutputLine;
class GridView;
class HelpWindow;
class LongTextLine;
class ProblemMemo;
class ProgramEditor;
class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class OuterWindowSize;
class StatisticsWindow;
class StatusHints;
class StringGridModel;
class TAboutBox;
class TextHistories;
class UpDown;
class WindowActions;
class WindowZoom;

// The main window "ЛОФ Машина": the problem statement, the input and output lines, the program
// and register tables, the tool bar, the menus and the status bar with its clock. It shows the
// simulator, made before it, and shows its state and hands every command to it; its handlers
// carry the names of the events they serve.
//
// Every handler reports a failure that leaves it (an arithmetic fault of a step, a file error,
// anything else) in the application's error box, and the window goes on working.
//
// It listens to run control from its making to its end and shows what run control tells.
class TFrmLof : public QMainWindow,
                private lof::FilesWindow,
                private lof::RunListener,
                private lof::RunInputs {
    Q_OBJECT

public:
    static constexpr int kMinWidth = 612;  // outer size, frame included
    static constexpr int kMinHeight = 476;
    static constexpr int kStartWidth = 612;
    static constexpr int kStartHeight = 477;

    // Without arguments the window shows Qt's message boxes and file dialogs; tests pass their
    // own, which answer at once.
    explicit TFrmLof(Simulator& simulator, std::unique_ptr<MessageBoxes> boxes = nullptr,
                     std::unique_ptr<lof::FileDialogs> dialogs = nullptr,
                     QWidget* parent = nullptr);
    ~TFrmLof() override;

    // The About box that "О программе..." shows (made at start-up right after the window).
    void SetAboutBox(TAboutBox* aboutBox);

    // The menu "Правка" and the undo history of the program table.
    ProgramEditor& Editor() { return *editor_; }
    // Opens a program named from outside (the command line, a file dropped on the window) as
    // Open does, without the dialog.
    void OpenProgramFile(const QString& fileName);

    // Creation.
    void FormCreate();

    // "Файл".
    void AcNewExecute();
    void AcOpenExecute();
    void MSaveClick();
    void AcSaveAsExecute();
    void MExitClick();
    void LEdtDateChange();
    void MemoProblemChange();

    // "Вид".
    void MPnlToolsClick();
    void MMemoClick();
    void MStatBarClick();
    void MFollowClick();
    void MStatisticsClick();
    WindowZoom& Zoom() { return *zoom_; }

    // "Пуск" and the run timer.
    void AcPlayExecute();
    void AcPauseExecute();
    void AcStepExecute();
    void AcBreakExecute();
    void TimerTimer();
    // The debugger: F5, Shift+F9, F4, Shift+F8.
    void AcBreakpointExecute();
    void AcRunToEndExecute();
    void AcRunToCursorExecute();
    void AcStepBackExecute();
    void MCheckCasesClick();
    void MAddCaseClick();

    // "Скорость", the speed box and its up-down.
    void MVerySlowClick();
    void MSlowClick();
    void MAverageClick();
    void MFastClick();
    void MVeryFastClick();
    void UDSpeedClick(bool up);

    // "Помощь".
    void MInfClick();
    void MAboutClick();

    // The clock.
    void TimeTimer();

    // The program table and its command chooser.
    void SGrdComandsClick();
    void CBoxComandsChange();

    // The application's error report: the text, with a full stop when its last character sorts
    // after ".", in a modal error box captioned with the application's title.
    void ShowException(const QString& text);

protected:
    // Closing by the frame asks first, as Exit does, while there are unsaved changes.
    void closeEvent(QCloseEvent* event) override;

private:
    // lof::FilesWindow (the file commands) and lof::RunInputs.
    void FocusProblem() override;
    void SetStepBox(std::string_view text) override;
    std::string InputLine() const override;
    void SetOutputLine(std::string_view text) override;
    std::string StepBoxText() const override;
    std::string StatusText() const override;
    std::vector<std::string> ProblemLines() const override;
    std::vector<std::string> ProblemParagraphs() const override;
    void ClearProblem() override;
    void AppendProblemLine(std::string_view line) override;
    void SetProblemLines(const std::vector<std::string>& lines) override;
    void SetInputLine(std::string_view text) override;

    // lof::RunListener.
    void FocusRequested() override { FocusProblem(); }
    void StepBoxChanged(std::string_view text) override { SetStepBox(text); }
    void StatusChanged(std::string_view text) override;
    void OutputAppended(std::string_view text) override;
    void OutputReplaced(std::string_view text) override { SetOutputLine(text); }
    // The actions follow the program's announcement of the run's state (ActionStates).
    void RunStateChanged() override;
    void SpeedChanged() override;
    // The steps of a run at full speed in the status bar.
    void StepsChanged() override;
    // A step ended the run: the box tells why, once run control has reset the machine.
    void RunEnded(lof::RunEnd end) override;
    void SliceFailed(const std::string& text) override {
        ShowException(QString::fromStdString(text));
    }
    // The program shown was replaced: both tables from their first rows, row 1 current.
    void ShowNewProgram();
    // The program row of the table's current cell (1 when there is none).
    int CurrentRow() const;
    // The chooser's text (the first two characters of an item, or what was typed) goes into
    // the command cell under it.
    void ChooseCommand(const QString& text);

    // Runs a handler's body; whatever it throws goes to the error report.
    void Guarded(const std::function<void()>& body);
    // Asks about unsaved changes before the window closes; a run goes no further.
    bool MayClose();
    void ShowTitle();
    // Shows a window that accompanies this one (help, statistics), on opening beside it.
    void ShowBeside(QWidget* companion);

    void BuildToolBar();
    void BuildMemo();
    void BuildWork();
    void BuildStatusBar();
    void Bind();
    QToolButton* MakeSpeedButton(QWidget* bar, const char* name, QAction* action, int x);

    // The first status panel is the window's outer width less the margin the clock takes.
    void FitStatusPanel(QSize outer);
    // The parts of the zoom that the widget scaler cannot know.
    void ApplyZoom(double scale);

    std::unique_ptr<MessageBoxes> boxes_;
    std::unique_ptr<lof::FileDialogs> dialogs_;
    Simulator& simulator_;
    ShownProgram& program_;
    lof::Machine& machine_;
    lof::RunControl& run_;
    lof::FileCommands& files_;

    WindowActions* actions_;

    // Controls.
    QToolBar* ToolBar;
    QLineEdit* EdtSpeed;
    UpDown* UDSpeed;
    ProblemMemo* MemoProblem;
    QLineEdit* LEdtSk;
    QLineEdit* LEdtDate;
    LongTextLine* inputLine_;  // what LEdtDate holds, of any length
    QLineEdit* LEdtOut;
    QFrame* PnlComands;
    StringGridModel* comandsModel_;
    StringGridModel* registryModel_;
    GridView* SGrdComands;
    GridView* SGrdRegistry;
    CommandChooser* CBoxComands;
    QStatusBar* StatusBar;
    QLabel* statusPanel_;
    QLabel* clockPanel_;
    QTimer* Time;

    StatusHints* hints_;
    ProgramEditor* editor_;
    OuterWindowSize* outerSize_;
    WindowZoom* zoom_;
    QPointer<TAboutBox> AboutBox;
    QPointer<HelpWindow> helpWindow_;
    CaseChecker* caseChecker_;
    DebugMarks* marks_ = nullptr;
    QPointer<StatisticsWindow> statisticsWindow_;
    CaseFromRun* caseFromRun_;
    TextHistories* texts_;
    OutputLine* output_ = nullptr;
};

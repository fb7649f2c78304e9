#pragma once

#include <emscripten/val.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CaseFile.h"
#include "FileCommands.h"
#include "Machine.h"
#include "ProgramHistory.h"
#include "RunControl.h"

// How a command went, for the page to show: the end of a run (the box "Конец программы" or a
// warning), a stop before a row, or a failure for the error box (its text as the application's
// error report shows it).
struct Outcome {
    int end = 0;  // lof::StepEnd
    bool stopped = false;
    int row = 0;
    std::string error;
};

// A program file written for the page to hand on: the file's bytes and its name.
struct SavedFile {
    std::string error;
    bool needsName = false;  // Save found no file to write at once: the page asks for a name
    std::string name;
    emscripten::val bytes = emscripten::val::null();
};

// The cases a check found for the program, or why it cannot begin.
struct CaseCheckStart {
    int count = 0;
    std::string error;
};

// One case of a check, as the results table shows it.
struct CheckedCase {
    std::string input;
    std::string expected;
    std::string output;
    std::string message;
    bool passed = false;
};

// The browser edition's simulator: the machine, run control, the file commands and the program
// table's undo history, as the desktop window has them, behind the page. The page is the view:
// a JavaScript object whose methods run control and the file commands call through the
// interfaces they declare, and which reads the tables' cells from here.
class WebSimulator final : private lof::RunWindow,
                           private lof::FilesWindow,
                           private lof::FileDialogs,
                           private lof::RunTimer {
public:
    static constexpr int kProgramGrid = 0;
    static constexpr int kRegisterGrid = 1;

    explicit WebSimulator(emscripten::val view);
    ~WebSimulator() override;
    WebSimulator(const WebSimulator&) = delete;
    WebSimulator& operator=(const WebSimulator&) = delete;

    // Run control.
    Outcome Play();
    Outcome Pause();
    Outcome Step();
    Outcome Break();
    Outcome TimerTick();
    Outcome RunToEnd();
    Outcome RunToCursor(int row);
    Outcome RunSlice(double maxSteps);
    Outcome StepBack();
    bool ActionEnabled(int action) const {
        return run_.Enabled(static_cast<lof::RunAction>(action));
    }
    int State() const { return static_cast<int>(run_.State()); }
    bool CanStepBack() const { return run_.CanStepBack(); }
    bool FullSpeed() const { return run_.FullSpeed(); }
    double FullSpeedSteps() const { return static_cast<double>(run_.FullSpeedSteps()); }
    std::string Output() const { return run_.Output(); }
    int LastWrittenRegisterRow() const { return run_.LastWrittenRegisterRow(); }
    double RowExecutions(int row) const { return static_cast<double>(run_.RowCount(row)); }
    emscripten::val Statistics() const;

    // Speed.
    void LevelClick(int level) { run_.LevelClick(level); }
    void SpeedArrow(bool up) { run_.UDSpeedClick(up); }
    std::string SpeedBoxText() const { return run_.SpeedBoxText(); }
    int CheckedLevel() const { return run_.CheckedLevel(); }

    // Breakpoints.
    bool ToggleBreakpoint(int row) { return run_.RowBreakpoints().Toggle(row); }
    bool HasBreakpoint(int row) const {
        return const_cast<lof::RunControl&>(run_).RowBreakpoints().Has(row);
    }

    // The two tables: 0 the program, 1 the registers.
    std::string Cell(int grid, int col, int row) const { return Grid(grid).Cell(col, row); }
    int RowCount(int grid) const { return Grid(grid).RowCount(); }
    emscripten::val Selection(int grid) const;
    bool Typing() const { return machine_.Comands.Typing(); }

    // "Правка": each change is one step of the undo history.
    void TypeCell(int col, int row, const std::string& text);
    void ChooseCommand(int row, const std::string& command, bool blank);
    void Undo();
    void Redo();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    std::string CopyCells(int left, int top, int right, int bottom) const;
    std::string CutCells(int left, int top, int right, int bottom);
    // Returns the rectangle written: {rows, width}.
    emscripten::val PasteCells(int col, int row, const std::string& text);
    int InsertRow(int row);
    int DeleteRows(int first, int last);

    // "Файл". The page asks about unsaved changes before New and Open, as the window does.
    void NewProgram();
    Outcome OpenFile(const std::string& name, const std::string& bytes);
    SavedFile Save();
    SavedFile SaveAs(const std::string& name);
    void TextChanged() { files_.LEdtDateChange(); }
    void TableClicked() { files_.ProgramSaved = false; }
    bool Modified() const { return files_.Document.Modified(); }
    bool ProgramSaved() const { return files_.ProgramSaved; }
    std::string Title() const { return files_.Document.Title("ЛОФ Машина"); }
    std::string ShownName() const { return files_.Document.ShownName(); }

    // "Проверить на тестах...": reads the case file for the program as the table holds it now
    // (a copy, so that editing goes on meanwhile); returns the number of cases, or the case
    // file's error as the error box shows it. Then the page checks them one at a time.
    CaseCheckStart BeginCaseCheck(const std::string& casesText, const std::string& casesName,
                                  const std::string& programName);
    CheckedCase CheckNextCase();

private:
    const lof::StringGrid& Grid(int grid) const {
        return grid == kRegisterGrid ? machine_.Registry : machine_.Comands;
    }
    template <typename Body>
    Outcome Guarded(Body body);
    Outcome StepOutcome(const lof::StepResult& step);
    void EndRun();
    void NewHistory();
    SavedFile Written(const std::string& error);
    std::optional<std::string> TakeName();

    // lof::RunWindow and lof::FilesWindow, handed on to the page.
    void FocusProblem() override;
    void SetStepBox(std::string_view text) override;
    void SetStatusText(std::string_view text) override;
    void AppendOutput(std::string_view text) override;
    std::string InputLine() const override;
    void SetOutputLine(std::string_view text) override;
    void RunActionsChanged() override;
    void SpeedControlsChanged() override;
    std::string StepBoxText() const override;
    std::string StatusText() const override;
    std::vector<std::string> ProblemLines() const override;
    void ClearProblem() override;
    void AppendProblemLine(std::string_view line) override;
    void SetInputLine(std::string_view text) override;
    // lof::FileDialogs: the page asks for a name before it saves; nothing is opened by name.
    std::optional<std::string> AskOpenName(const std::string&) override { return std::nullopt; }
    std::optional<std::string> AskSaveName(const std::string&) override { return TakeName(); }
    // lof::RunTimer: the page's interval timer ticks TimerTick.
    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return timerEnabled_; }
    void SetInterval(int milliseconds) override;
    int Interval() const override { return interval_; }

    class GridForwarder;

    emscripten::val view_;
    bool timerEnabled_ = false;
    int interval_ = 0;
    lof::Machine machine_;
    lof::RunControl run_;
    lof::FileCommands files_;
    ProgramHistory history_;
    std::unique_ptr<GridForwarder> programView_;
    std::unique_ptr<GridForwarder> registerView_;
    std::optional<std::string> pendingSaveName_;

    lof::StringGrid checkedProgram_{lof::kProgramColumns, lof::kStartRows};
    std::vector<lof::ProgramCase> cases_;
    std::size_t nextCase_ = 0;
    std::string checkInput_;
};

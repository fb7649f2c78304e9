#pragma once

#include <emscripten/val.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CaseFile.h"
#include "FileCommands.h"
#include "Machine.h"
#include "ProgramHistory.h"
#include "RunControl.h"
#include "ShownTables.h"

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

// The browser edition's simulator: the machine with the tables it shows, run control, the file
// commands and the program table's undo history, as the desktop window has them, behind the
// page. The page is the view: a JavaScript object that run control tells what it shows (as a
// RunListener), that it reads the input line, step box and status from (RunInputs), that runs
// its timer and the slices of a run at full speed, and that reads the tables' cells from here.
// Commands return the error box's text, empty when they went through; the end of a run comes
// to the page as run control announces it.
class WebSimulator final : private lof::RunListener,
                           private lof::RunInputs,
                           private lof::RunTimer,
                           private lof::SliceScheduler,
                           private lof::FilesWindow,
                           private lof::FileDialogs {
public:
    static constexpr int kProgramGrid = 0;
    static constexpr int kRegisterGrid = 1;

    explicit WebSimulator(emscripten::val view);
    ~WebSimulator() override;
    WebSimulator(const WebSimulator&) = delete;
    WebSimulator& operator=(const WebSimulator&) = delete;

    // Run control.
    std::string Play();
    std::string Pause();
    std::string Step();
    std::string Break();
    std::string TimerTick();
    std::string RunToEnd();
    std::string RunToCursor(int row);
    // The slice the page scheduled when run control asked for one (ScheduleSlice); a failure
    // comes as sliceFailed.
    void SliceDue() { run_.SliceDue(); }
    std::string StepBack();
    bool ActionEnabled(int action) const {
        return run_.Enabled(static_cast<lof::RunAction>(action));
    }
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
    bool HasBreakpoint(int row) const { return run_.RowBreakpoints().Has(row); }

    // The two tables: 0 the program, 1 the registers.
    std::string Cell(int grid, int col, int row) const { return Grid(grid).Cell(col, row); }
    int RowCount(int grid) const { return Grid(grid).RowCount(); }
    bool Typing() const { return machine_.Comands.Typing(); }

    // "Правка": each change is one step of the undo history. item: the command chooser's item,
    // 0 the blank one, then the table of commands in its order (lof::kCommands).
    void TypeCell(int col, int row, const std::string& text);
    void ChooseCommand(int row, int item);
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
    std::string OpenFile(const std::string& name, const std::string& bytes);
    SavedFile Save();
    SavedFile SaveAs(const std::string& name);
    void TextChanged() { files_.LEdtDateChange(); }
    void TableClicked() { files_.ProgramSaved = false; }
    bool Modified() const { return files_.Document.Modified(); }
    std::string Title() const { return files_.Document.Title("ЛОФ Машина"); }
    std::string ShownName() const { return files_.Document.ShownName(); }

    // "Проверить на тестах...": reads the case file for the program as the table holds it now
    // (a copy, so that editing goes on meanwhile); returns the number of cases, or the case
    // file's error as the error box shows it. Then the page checks them one at a time.
    CaseCheckStart BeginCaseCheck(const std::string& casesBytes, const std::string& casesName,
                                  const std::string& programName);
    CheckedCase CheckNextCase();

private:
    const lof::StringGrid& Grid(int grid) const {
        return grid == kRegisterGrid ? tables_.Registry : machine_.Comands;
    }
    template <typename Body>
    std::string Guarded(Body body);
    void Change(lof::TableChange change);
    // Open and New replaced the program: no run goes on into it, and its table's history, the
    // breakpoints and the figures of the runs start anew.
    void Replaced();
    void EndRun();
    SavedFile Written(const std::string& error);
    std::optional<std::string> TakeName();

    // lof::RunListener: what run control shows, handed on to the page.
    void FocusRequested() override { FocusProblem(); }
    void StepBoxChanged(std::string_view text) override { SetStepBox(text); }
    void StatusChanged(std::string_view text) override;
    void OutputAppended(std::string_view text) override;
    void OutputReplaced(std::string_view text) override { SetOutputLine(text); }
    void RunStateChanged() override;
    void SpeedChanged() override;
    void StepsChanged() override;
    void RunEnded(lof::RunEnd end) override;
    void SliceFailed(const std::string& text) override;
    // lof::RunInputs and lof::FilesWindow, read from and handed on to the page.
    std::string InputLine() const override;
    std::string StepBoxText() const override;
    std::string StatusText() const override;
    void FocusProblem() override;
    void SetStepBox(std::string_view text) override;
    void SetOutputLine(std::string_view text) override;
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
    // lof::SliceScheduler: the page calls SliceDue on a later turn of its event loop.
    void ScheduleSlice() override;

    class GridForwarder;

    emscripten::val view_;
    bool timerEnabled_ = false;
    int interval_ = 0;
    lof::Machine machine_;
    lof::ShownTables tables_{machine_};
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

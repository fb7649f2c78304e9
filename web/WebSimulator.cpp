/*
 * Carries the page's calls into run control, the file commands and the undo history, and reports
 * back by calling methods of the page's view object by name. Run and file commands that may throw
 * go through Guarded, which turns an exception into returned text. Edits are built as a
 * TableChange and applied by history_, while the grid observers tell the page which cells to read
 * again. Files pass through a folder in memory: written there before a load, read back after a
 * save. A case check works on copies taken by BeginCaseCheck, which has to come before
 * CheckNextCase.
 */
#include "WebSimulator.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CaseCheck.h"
#include "Commands.h"
#include "FileIo.h"
#include "ProgramClipboard.h"
#include "ProgramFile.h"
#include "ProgramRunner.h"
#include "ProgramTableChange.h"
#include "RunEnd.h"

using emscripten::val;

namespace {

// Where the page's files stand while the file commands read and write them: emscripten's file
// system in memory.
const std::filesystem::path kFileFolder = "/lof";

}  // namespace

// Tells the page of every change of a table, so that it shows the cells as they are.
class WebSimulator::GridForwarder final : public lof::GridObserver {
public:
    // grid is the number the page also gives to Cell and RowCount, so it can answer a notice by
    // reading the same table; the new text itself is not sent.
    GridForwarder(val view, int grid) : view_(std::move(view)), grid_(grid) {}
    void CellChanged(int col, int row) override {
        view_.call<void>("cellChanged", grid_, col, row);
    }
    void RowCountChanged(int oldCount, int newCount) override {
        view_.call<void>("rowCountChanged", grid_, oldCount, newCount);
    }
    void SelectionChanged(const lof::GridRect& s) override {
        view_.call<void>("selectionChanged", grid_, s.Left, s.Top, s.Right, s.Bottom);
    }
    void TypingChanged(bool typing) override { view_.call<void>("typingChanged", typing); }

private:
    val view_;
    int grid_;
};

// Members are built in the order the class declares them, and this list relies on it: run_ needs
// machine_, history_ needs the breakpoints inside run_, and the two forwarders copy view_, since
// the parameter has been moved from by then.
WebSimulator::WebSimulator(val view)
    : view_(std::move(view)),
      run_(machine_, *this, this),
      files_(machine_, *this, *this),
      history_(machine_.Comands, run_.RowBreakpoints()),
      programView_(std::make_unique<GridForwarder>(view_, kProgramGrid)),
      registerView_(std::make_unique<GridForwarder>(view_, kRegisterGrid)) {
    std::filesystem::create_directories(kFileFolder);
    machine_.Comands.SetObserver(programView_.get());
    tables_.Registry.SetObserver(registerView_.get());
    run_.Subscribe(*this);
    run_.SetInputs(this);
    // The program table's changes are its undo history's: back at the stored state, unchanged.
    history_.OnCleanChanged = [this](bool clean) { files_.Document.TableClean(clean); };
    // When the document announces a stored state, the present step becomes the clean one, and if
    // that flips Clean() the news returns to the document through the handler above.
    files_.Document.OnStored = [this] { history_.SetClean(); };
    files_.Document.OnChange = [this] { view_.call<void>("documentChanged"); };
    // The window's creation.
    machine_.StepCounter = 1;
    // Makes the first Save ask for a name.
    files_.ProgramSaved = false;
    run_.FreshRun = true;
    tables_.WriteHeaders();
}

// The forwarders are declared after machine_ and tables_ and so are destroyed before them; the
// tables must let go of their pointers first.
WebSimulator::~WebSimulator() {
    run_.Unsubscribe(*this);
    run_.SetInputs(nullptr);
    machine_.Comands.SetObserver(nullptr);
    tables_.Registry.SetObserver(nullptr);
}

// Only a std::exception becomes text; anything else thrown passes through. What the body did
// before it threw is not undone.
template <typename Body>
std::string WebSimulator::Guarded(Body body) {
    try {
        body();
        return {};
    } catch (const std::exception& error) {
        return lof::ErrorReportText(error.what());
    }
}

// ---------------------------------------------------------------------------------------------
// Run control

std::string WebSimulator::Play() {
    return Guarded([this] { run_.AcPlayExecute(); });
}

std::string WebSimulator::Pause() {
    return Guarded([this] { run_.AcPauseExecute(); });
}

std::string WebSimulator::Step() {
    return Guarded([this] { run_.AcStepExecute(); });
}

std::string WebSimulator::Break() {
    return Guarded([this] { run_.AcBreakExecute(); });
}

std::string WebSimulator::TimerTick() {
    return Guarded([this] { run_.TimerTimer(); });
}

std::string WebSimulator::RunToEnd() {
    return Guarded([this] { run_.AcRunToEndExecute(); });
}

std::string WebSimulator::RunToCursor(int row) {
    return Guarded([this, row] { run_.AcRunToCursorExecute(row); });
}

std::string WebSimulator::StepBack() {
    return Guarded([this] { run_.AcStepBackExecute(); });
}

val WebSimulator::Statistics() const {
    const lof::RunMeasures& measures = run_.Measures();
    val figures = val::object();
    // Counts go out as doubles, the JavaScript number, which holds whole numbers exactly up to
    // 2^53.
    figures.set("steps", static_cast<double>(measures.Uniform));
    figures.set("logarithmic", static_cast<double>(measures.Logarithmic));
    figures.set("highestRegister", measures.HighestRegister);
    val rows = val::array();
    for (const auto& [row, count] : measures.ExecutedRows()) {
        val entry = val::object();
        entry.set("row", row);
        // The command and operand are read from the table at this call, not kept from the run.
        entry.set("command", machine_.Comands.Cell(lof::kCommandCol, row));
        entry.set("operand", machine_.Comands.Cell(lof::kOperandCol, row));
        entry.set("count", static_cast<double>(count));
        rows.call<void>("push", entry);
    }
    figures.set("rows", rows);
    return figures;
}

// ---------------------------------------------------------------------------------------------
// Editing

void WebSimulator::Change(lof::TableChange change) {
    // Whatever made it, a change of the program makes the next Save ask for a name.
    files_.ProgramSaved = false;
    // The table is altered here, by Push. An empty change leaves no step to undo, yet the next
    // Save asks for a name all the same.
    history_.Push(std::move(change));
}

void WebSimulator::TypeCell(int col, int row, const std::string& text) {
    Change(lof::TypeCell(machine_.Comands, col, row, text));
}

void WebSimulator::ChooseCommand(int row, int item) {
    // The blank item makes the range one longer than the table: with 12 commands, item 12 is the
    // last one and 13 is ignored.
    if (item < 0 || static_cast<std::size_t>(item) > lof::kCommands.size()) return;
    const bool blank = item == 0;
    const std::string cell = blank ? std::string(lof::kBlankChooserItem)
                                   : lof::kCommands[static_cast<std::size_t>(item - 1)].CellText();
    Change(lof::ChooseCommand(machine_.Comands, row, cell, blank));
}

void WebSimulator::Undo() {
    // Rows must not change under a program that is running; in the other states undo is let
    // through.
    if (run_.State() == lof::RunState::Running) return;
    files_.ProgramSaved = false;
    history_.Undo();
}

void WebSimulator::Redo() {
    if (run_.State() == lof::RunState::Running) return;
    files_.ProgramSaved = false;
    history_.Redo();
}

std::string WebSimulator::CopyCells(int left, int top, int right, int bottom) const {
    return lof::CellsText(machine_.Comands, {left, top, right, bottom});
}

std::string WebSimulator::CutCells(int left, int top, int right, int bottom) {
    // Taken before the cells are cleared. When the table is not in typing mode nothing is cleared,
    // and the cut works as a copy.
    std::string text = CopyCells(left, top, right, bottom);
    if (Typing()) Change(lof::ClearCells(machine_.Comands, {left, top, right, bottom}));
    return text;
}

val WebSimulator::PasteCells(int col, int row, const std::string& text) {
    val written = val::object();
    const auto rows = lof::PastedRows(text, col);
    std::size_t width = 0;
    // Pasted lines may differ in length, and the widest one counts: 1, 3 and 2 fields give a width
    // of 3.
    for (const auto& fields : rows) width = std::max(width, fields.size());
    if (Typing() && !text.empty()) Change(lof::WriteCells(machine_.Comands, col, row, rows));
    written.set("rows", static_cast<int>(rows.size()));
    written.set("width", static_cast<int>(width));
    return written;
}

int WebSimulator::InsertRow(int row) {
    if (!Typing()) return 0;
    lof::TableChange change = lof::InsertRows(machine_.Comands, row, 1);
    // Read before the change is moved into the history.
    const int renumbered = change.renumberedJumps;
    Change(std::move(change));
    return renumbered;
}

int WebSimulator::DeleteRows(int first, int last) {
    // In a table of 10 rows, a request for 8 to 20 deletes 8 and 9; one for 12 to 20 ends with
    // first above last and deletes nothing.
    last = std::min(last, machine_.Comands.RowCount() - 1);
    if (!Typing() || first > last) return 0;
    lof::TableChange change = lof::DeleteRows(machine_.Comands, first, last);
    const int renumbered = change.renumberedJumps;
    Change(std::move(change));
    return renumbered;
}

// ---------------------------------------------------------------------------------------------
// Files

void WebSimulator::EndRun() {
    // No run goes on into another program.
    if (run_.State() != lof::RunState::Fresh) run_.AcBreakExecute();
}

void WebSimulator::Replaced() {
    // NewProgram has ended the run before it gets here; for OpenFile this is the place, once the
    // file has been read.
    EndRun();
    // Clearing drops the steps without undoing them, so it moves no breakpoints; those are cleared
    // on their own.
    history_.Clear();
    run_.RowBreakpoints().Clear();  // they belong to the rows of the program that went
    machine_.Measures.Clear();      // the figures of its runs too
}

void WebSimulator::NewProgram() {
    // The run ends before the table is emptied, not after.
    EndRun();
    files_.AcNewExecute();
    Replaced();
}

std::string WebSimulator::OpenFile(const std::string& name, const std::string& bytes) {
    // A folder in the name is dropped: "a/b.txt" becomes "/lof/b.txt".
    const std::string path = (kFileFolder / std::filesystem::path(name).filename()).string();
    {
        // The enclosing block closes the stream, and so flushes the bytes, before the file
        // commands read the path.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << bytes;
    }
    // The run goes on when the file cannot be read; a program read, also in part, replaces
    // the one shown.
    bool read = false;
    // An exception leaves read false, so Replaced is not called and the history and breakpoints
    // are kept.
    std::string error = Guarded([this, &path, &read] { read = files_.OpenFile(path); });
    if (read) Replaced();
    return error;
}

std::optional<std::string> WebSimulator::TakeName() {
    std::optional<std::string> name = std::move(pendingSaveName_);
    // A moved-from optional still counts as holding a value. The reset makes the name good for one
    // save; a later request without a new name gets none.
    pendingSaveName_.reset();
    if (name) *name = (kFileFolder / std::filesystem::path(*name).filename()).string();
    return name;
}

SavedFile WebSimulator::Written(const std::string& error) {
    SavedFile saved;
    saved.error = error;
    if (!error.empty()) return saved;
    saved.name = std::filesystem::path(files_.FileName).filename().string();
    const std::string bytes = lof::ReadWholeFile(files_.FileName);
    // The memory view points into the module's own memory, at a string that is gone after the
    // return. Constructing a Uint8Array from it copies the bytes into an array the page can keep.
    saved.bytes = val::global("Uint8Array")
                      .new_(val(emscripten::typed_memory_view(
                          bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()))));
    return saved;
}

SavedFile WebSimulator::Save() {
    // Nothing is written on this path: the page gets the present name as a suggestion and comes
    // back through SaveAs.
    if (!files_.ProgramSaved) {
        SavedFile ask;
        ask.needsName = true;
        ask.name = std::filesystem::path(files_.FileName).filename().string();
        return ask;
    }
    return Written(Guarded([this] { files_.MSaveClick(); }));
}

SavedFile WebSimulator::SaveAs(const std::string& name) {
    // The name waits here until AcSaveAsExecute asks for one through AskSaveName, which answers
    // from TakeName. That lets a command built around a dialog run without stopping for the page.
    pendingSaveName_ = name;
    return Written(Guarded([this] { files_.AcSaveAsExecute(); }));
}

// ---------------------------------------------------------------------------------------------
// Checking against cases

CaseCheckStart WebSimulator::BeginCaseCheck(const std::string& casesBytes,
                                            const std::string& casesName,
                                            const std::string& programName) {
    const std::string error = Guarded([&] {
        cases_ = lof::CaseFile::Parse(casesBytes, casesName).CasesFor(programName);
        // Thrown inside Guarded so that a file without cases for this program is reported the same
        // way as one that cannot be parsed.
        if (cases_.empty()) throw std::runtime_error(casesName + ": " + lof::CaseFile::kNoCases);
    });
    if (!error.empty()) return CaseCheckStart{0, error};
    checkedProgram_ = machine_.Comands;
    // Kept for cases that have no input of their own, so that typing in the input line between two
    // cases does not alter the check.
    checkInput_ = InputLine();
    nextCase_ = 0;
    return CaseCheckStart{static_cast<int>(cases_.size()), {}};
}

CheckedCase WebSimulator::CheckNextCase() {
    if (nextCase_ >= cases_.size()) return {};
    const lof::ProgramCase& programCase = cases_[nextCase_++];
    CheckedCase checked;
    checked.input = programCase.Input.value_or(checkInput_);
    checked.expected = programCase.Expected;
    // The case runs to its end within this call, so the page can draw only between cases; the step
    // limit stops a program that would loop for ever.
    const lof::CaseOutcome outcome = lof::CheckCase(
        checkedProgram_, checked.input, programCase.Expected, lof::ProgramRunner::kDefaultMaxSteps);
    checked.output = outcome.Output();
    checked.message = outcome.Run.Message;
    checked.passed = outcome.Passed;
    return checked;
}

// ---------------------------------------------------------------------------------------------
// The page as run control and the file commands see it

void WebSimulator::StatusChanged(std::string_view text) {
    view_.call<void>("setStatusText", std::string(text));
}

void WebSimulator::OutputAppended(std::string_view text) {
    view_.call<void>("appendOutput", std::string(text));
}

void WebSimulator::RunStateChanged() { view_.call<void>("runActionsChanged"); }

void WebSimulator::SpeedChanged() { view_.call<void>("speedControlsChanged"); }

void WebSimulator::StepsChanged() { view_.call<void>("stepsChanged"); }

void WebSimulator::RunEnded(lof::RunEnd end) {
    const lof::EndReport& report = lof::ReportOf(end);
    // The box kind travels as the enum's number, which the page has to number alike.
    view_.call<void>("runEnded", std::string(report.Text), static_cast<int>(report.Box));
}

void WebSimulator::SliceFailed(const std::string& text) {
    // SliceDue returns nothing to the page, so a failure is sent as a call, worded by the same
    // function Guarded uses.
    view_.call<void>("sliceFailed", lof::ErrorReportText(text));
}

void WebSimulator::FocusProblem() { view_.call<void>("focusProblem"); }

void WebSimulator::SetStepBox(std::string_view text) {
    view_.call<void>("setStepBox", std::string(text));
}

std::string WebSimulator::InputLine() const { return view_.call<std::string>("inputLine"); }

void WebSimulator::SetOutputLine(std::string_view text) {
    view_.call<void>("setOutputLine", std::string(text));
}

std::string WebSimulator::StepBoxText() const { return view_.call<std::string>("stepBoxText"); }

std::string WebSimulator::StatusText() const { return view_.call<std::string>("statusText"); }

std::vector<std::string> WebSimulator::ProblemLines() const {
    // Copies the page's array, whose elements have to be strings, into a vector of our own.
    return emscripten::vecFromJSArray<std::string>(view_.call<val>("problemLines"));
}

void WebSimulator::ClearProblem() { view_.call<void>("clearProblem"); }

void WebSimulator::AppendProblemLine(std::string_view line) {
    view_.call<void>("appendProblemLine", std::string(line));
}

void WebSimulator::SetInputLine(std::string_view text) {
    view_.call<void>("setInputLine", std::string(text));
}

void WebSimulator::SetEnabled(bool enabled) {
    timerEnabled_ = enabled;
    // Both setters send the pair, so the page needs one function. SetInterval(200) on a stopped
    // timer sends (false, 200), and SetEnabled(true) then sends (true, 200).
    view_.call<void>("setTimer", enabled, interval_);
}

void WebSimulator::SetInterval(int milliseconds) {
    interval_ = milliseconds;
    view_.call<void>("setTimer", timerEnabled_, interval_);
}

// Must not lead straight back into SliceDue: the slices would nest and the page could not draw
// between them.
void WebSimulator::ScheduleSlice() { view_.call<void>("scheduleSlice"); }

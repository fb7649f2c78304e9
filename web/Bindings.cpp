// What the page calls: the simulator and what its commands report.
#include <emscripten/bind.h>

#include "Commands.h"
#include "WebSimulator.h"

namespace {

// The command chooser's items, the blank one first, as the window lists them.
emscripten::val ChooserItems() {
    emscripten::val items = emscripten::val::array();
    // The blank item takes index 0, which shifts the commands by one: item 3 is kCommands[2].
    // WebSimulator::ChooseCommand counts the same way, so both must change together.
    items.call<void>("push", std::string(lof::kBlankChooserItem));
    // std::string is a type embind hands over as a JavaScript string.
    for (const lof::Command& command : lof::kCommands)
        items.call<void>("push", std::string(command.ChooserItem));
    return items;
}

}  // namespace

// The quoted names are what the page calls by. A C++ member can be renamed freely while its string
// stays, but a changed string breaks the page without any compile error.
EMSCRIPTEN_BINDINGS(lof_web) {
    using namespace emscripten;
    // Value objects reach the page as plain JavaScript objects copied field by field, so they need
    // no delete(). A field not listed here is not passed on. bytes is a JavaScript value already:
    // the Uint8Array made by Written, or null when nothing was written.
    value_object<SavedFile>("SavedFile")
        .field("error", &SavedFile::error)
        .field("needsName", &SavedFile::needsName)
        .field("name", &SavedFile::name)
        .field("bytes", &SavedFile::bytes);
    // When error is not empty, count is 0.
    value_object<CaseCheckStart>("CaseCheckStart")
        .field("count", &CaseCheckStart::count)
        .field("error", &CaseCheckStart::error);
    // Past the last case CheckNextCase returns this with empty texts and passed false, which looks
    // like a failed case; the page has to stop by the count from beginCaseCheck.
    value_object<CheckedCase>("CheckedCase")
        .field("input", &CheckedCase::input)
        .field("expected", &CheckedCase::expected)
        .field("output", &CheckedCase::output)
        .field("message", &CheckedCase::message)
        .field("passed", &CheckedCase::passed);

    // A free function, so the page can fill its chooser before a Simulator exists.
    function("chooserItems", &ChooserItems);

    // The constructor's value is the page's view object, whose methods are looked up by name at
    // the moment of the call. The page owns the simulator: its destructor runs when the page calls
    // delete() on it. enabled takes the number of a lof::RunAction, so the page's numbers must
    // follow that enum.
    class_<WebSimulator>("Simulator")
        .constructor<val>()
        .function("play", &WebSimulator::Play)
        .function("pause", &WebSimulator::Pause)
        .function("step", &WebSimulator::Step)
        .function("break", &WebSimulator::Break)
        .function("timerTick", &WebSimulator::TimerTick)
        .function("runToEnd", &WebSimulator::RunToEnd)
        .function("runToCursor", &WebSimulator::RunToCursor)
        .function("sliceDue", &WebSimulator::SliceDue)
        .function("stepBack", &WebSimulator::StepBack)
        .function("enabled", &WebSimulator::ActionEnabled)
        .function("canStepBack", &WebSimulator::CanStepBack)
        .function("fullSpeed", &WebSimulator::FullSpeed)
        .function("fullSpeedSteps", &WebSimulator::FullSpeedSteps)
        .function("output", &WebSimulator::Output)
        .function("lastWrittenRegisterRow", &WebSimulator::LastWrittenRegisterRow)
        .function("rowExecutions", &WebSimulator::RowExecutions)
        .function("statistics", &WebSimulator::Statistics)
        .function("levelClick", &WebSimulator::LevelClick)
        .function("speedArrow", &WebSimulator::SpeedArrow)
        .function("speedBoxText", &WebSimulator::SpeedBoxText)
        .function("checkedLevel", &WebSimulator::CheckedLevel)
        .function("toggleBreakpoint", &WebSimulator::ToggleBreakpoint)
        .function("hasBreakpoint", &WebSimulator::HasBreakpoint)
        .function("cell", &WebSimulator::Cell)
        .function("rowCount", &WebSimulator::RowCount)
        .function("typing", &WebSimulator::Typing)
        .function("typeCell", &WebSimulator::TypeCell)
        .function("chooseCommand", &WebSimulator::ChooseCommand)
        .function("undo", &WebSimulator::Undo)
        .function("redo", &WebSimulator::Redo)
        .function("canUndo", &WebSimulator::CanUndo)
        .function("canRedo", &WebSimulator::CanRedo)
        .function("copyCells", &WebSimulator::CopyCells)
        .function("cutCells", &WebSimulator::CutCells)
        .function("pasteCells", &WebSimulator::PasteCells)
        .function("insertRow", &WebSimulator::InsertRow)
        .function("deleteRows", &WebSimulator::DeleteRows)
        .function("newProgram", &WebSimulator::NewProgram)
        .function("openFile", &WebSimulator::OpenFile)
        .function("save", &WebSimulator::Save)
        .function("saveAs", &WebSimulator::SaveAs)
        .function("textChanged", &WebSimulator::TextChanged)
        .function("tableClicked", &WebSimulator::TableClicked)
        .function("modified", &WebSimulator::Modified)
        .function("title", &WebSimulator::Title)
        .function("shownName", &WebSimulator::ShownName)
        .function("beginCaseCheck", &WebSimulator::BeginCaseCheck)
        .function("checkNextCase", &WebSimulator::CheckNextCase);
}

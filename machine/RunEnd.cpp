/*
 * Keeps one table row for each way a run can end and finds a row by using the end's number as its
 * index. The step and output limit messages carry a number, so they are built per call and their
 * rows hold no text.
 */
#include "RunEnd.h"

#include <iterator>

#include "Machine.h"

namespace lof {

namespace {

constexpr EndReport kEnds[] = {
    {RunEnd::Continued, {}, EndBox::None, 0, {}},
    {RunEnd::Halt, texts::kHalt, EndBox::Information, 0, "halt"},
    {RunEnd::NoCommand, texts::kNoCommand, EndBox::Warning, 1, "no-command"},
    {RunEnd::NoOperand, texts::kNoOperand, EndBox::Warning, 1, "no-operand"},
    {RunEnd::BadInput, texts::kBadInput, EndBox::Warning, 1, "bad-input"},
    {RunEnd::Fault, {}, EndBox::Error, 2, "fault"},
    {RunEnd::StepLimit, {}, EndBox::Error, 3, "step-limit"},
    {RunEnd::OutputLimit, {}, EndBox::Error, 3, "output-limit"},
    {RunEnd::FileError, {}, EndBox::Error, 4, "file-error"},
};
// Holds only while FileError stays the last enumerator; a new end needs its own row here.
static_assert(std::size(kEnds) == static_cast<std::size_t>(RunEnd::FileError) + 1);

constexpr bool InOrder() {
    for (std::size_t i = 0; i < std::size(kEnds); ++i)
        if (static_cast<std::size_t>(kEnds[i].End) != i) return false;
    return true;
}
static_assert(InOrder(), "the table is indexed by the end");

}  // namespace

// The index is not checked, so end must be a declared enumerator.
const EndReport& ReportOf(RunEnd end) { return kEnds[static_cast<std::size_t>(end)]; }

std::string OutputLimitText(std::size_t limit) {
    return "Превышен предел выходных данных: " + std::to_string(limit) + " байт";
}

std::string StepLimitText(std::uint64_t maxSteps) {
    return "Превышен предел шагов: " + std::to_string(maxSteps);
}

}  // namespace lof

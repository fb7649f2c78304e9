/*
 * Stands in for the machine's window and keeps what the machine sends to it in public fields that
 * a test can read. Output accumulates and boxes keep their order, while the step box and status
 * hold only the latest text.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Machine.h"

namespace lof::testing {

// A window that records what the machine shows on it.
class FakeMachineWindow : public MachineWindow {
public:
    enum class BoxKind { Warning, Information };
    struct Box {
        BoxKind kind;
        std::string text;
        // Lets a test compare a whole list of boxes, kind and text together, in one expectation.
        friend bool operator==(const Box&, const Box&) = default;
    };

    void FocusProblem() override { ++focusRequests; }
    void SetStepBox(std::string_view text) override { stepBox = text; }
    void AppendOutput(std::string_view text) override { output += text; }
    void SetStatusText(std::string_view text) override { status = text; }
    void ShowWarning(std::string_view text) override {
        boxes.push_back({BoxKind::Warning, std::string(text)});
    }
    void ShowInformation(std::string_view text) override {
        boxes.push_back({BoxKind::Information, std::string(text)});
    }
    void Break() override {
        ++breaks;
        // Calling an empty std::function throws, so the hook is optional; it runs after the count
        // has gone up.
        if (onBreak) onBreak();
    }

    int focusRequests = 0;
    std::string stepBox;
    std::string output;
    std::string status;
    std::vector<Box> boxes;
    int breaks = 0;
    std::function<void()> onBreak;
};

// Writes program rows from row 1 on: {command, operand} pairs.
inline void WriteProgram(Machine& machine,
                         const std::vector<std::pair<std::string, std::string>>& rows) {
    // Row 0 is left alone, and rows past the end of the list keep what an earlier, longer program
    // wrote there.
    int row = 1;
    for (const auto& [command, operand] : rows) {
        machine.Comands.SetCell(kCommandCol, row, command);
        machine.Comands.SetCell(kOperandCol, row, operand);
        ++row;
    }
}

}  // namespace lof::testing

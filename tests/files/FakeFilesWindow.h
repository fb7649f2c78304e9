#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "FileCommands.h"

namespace lof::filetest {

// The window's text boxes as plain strings. Like the real boxes, a change of the problem
// text or the input line raises a change event, whoever makes it.
class FakeFilesWindow : public FilesWindow {
public:
    std::vector<std::string> ProblemLines() const override { return problem; }
    void ClearProblem() override {
        problem.clear();
        Raise(onProblemChange);
    }
    void AppendProblemLine(std::string_view line) override {
        problem.emplace_back(line);
        Raise(onProblemChange);
    }
    std::string InputLine() const override { return input; }
    void SetInputLine(std::string_view text) override {
        input = text;
        Raise(onInputChange);
    }
    void FocusProblem() override { ++focusRequests; }
    void SetStepBox(std::string_view text) override { stepBox = text; }
    void SetOutputLine(std::string_view text) override { output = text; }

    std::vector<std::string> problem;
    std::string input;
    std::string output;
    std::string stepBox;
    int focusRequests = 0;
    int changeEvents = 0;
    std::function<void()> onProblemChange;
    std::function<void()> onInputChange;

private:
    void Raise(const std::function<void()>& handler) {
        ++changeEvents;
        if (handler) handler();
    }
};

}  // namespace lof::filetest

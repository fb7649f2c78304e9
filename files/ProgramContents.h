#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Machine.h"
#include "ProgramFile.h"
#include "StringGrid.h"

namespace lof {

// What a program file holds, kept without a window: the problem lines, the input line and
// the program table's texts. The reader and the writer fill and read it as they do the
// window.
class ProgramContents final : public ProblemAndInput {
public:
    ProgramContents() = default;

    // Reads fileName; throws what LoadProgram throws.
    static ProgramContents Read(const std::string& fileName);

    const StringGrid& Comands() const { return comands_; }
    StringGrid& Comands() { return comands_; }

    std::vector<std::string> ProblemLines() const override { return problem_; }
    void ClearProblem() override { problem_.clear(); }
    void AppendProblemLine(std::string_view line) override { problem_.emplace_back(line); }
    std::string InputLine() const override { return inputLine_; }
    void SetInputLine(std::string_view text) override { inputLine_ = text; }

private:
    std::vector<std::string> problem_;
    std::string inputLine_;
    StringGrid comands_{kProgramColumns, kStartRows};
};

}  // namespace lof

#include "ProgramContents.h"

namespace lof {

ProgramContents ProgramContents::Read(const std::string& fileName) {
    ProgramContents contents;
    LoadProgram(contents, contents.comands_, fileName);
    return contents;
}

std::string ProgramContents::ProblemLine(int index) const {
    return index >= 0 && index < ProblemLineCount() ? problem_[static_cast<std::size_t>(index)]
                                                    : std::string();
}

}  // namespace lof

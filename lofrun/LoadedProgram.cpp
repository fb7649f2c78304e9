/*
 * Loads a program file on construction and gives its problem lines by index from 0, empty outside
 * the range.
 */
#include "LoadedProgram.h"

namespace lof {

LoadedProgram::LoadedProgram(const std::string& fileName) {
    LoadProgram(*this, comands_, fileName);
}

std::string LoadedProgram::ProblemLine(int index) const {
    return index >= 0 && index < ProblemLineCount() ? problem_[static_cast<std::size_t>(index)]
                                                    : std::string();
}

}  // namespace lof

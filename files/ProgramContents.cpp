/*
 * Has LoadProgram fill a fresh object's texts and table together.
 */
#include "ProgramContents.h"

namespace lof {

ProgramContents ProgramContents::Read(const std::string& fileName) {
    ProgramContents contents;
    LoadProgram(contents, contents.comands_, fileName);
    return contents;
}

}  // namespace lof

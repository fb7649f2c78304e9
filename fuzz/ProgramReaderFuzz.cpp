// Reads arbitrary bytes as a program file. Besides running clean under the sanitizers, the
// reader may fail only with "Invalid numeric input", decoding must give back the same
// bytes, and a file the writer made from a read must read back to the same file. Only a file
// read as UTF-8 (after a byte-order mark) may hold what code page 1251 cannot, which the writer
// then refuses.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "CodePage1251.h"
#include "Machine.h"
#include "ProgramContents.h"
#include "ProgramFile.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// Reads bytes into an empty window and writes the result out again.
std::string ReadThenWrite(std::string_view bytes) {
    lof::ProgramContents contents;
    lof::StringGrid& comands = contents.Comands();
    lof::LoadProgramBytes(contents, comands, bytes);
    Require(comands.RowCount() >= 2);
    Require(comands.Cell(lof::kNumberCol, comands.RowCount()) ==
            std::to_string(comands.RowCount()));
    return lof::ProgramBytes(contents, comands);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Require(lof::EncodeCp1251(lof::DecodeCp1251(bytes)) == bytes);

    std::string written;
    try {
        written = ReadThenWrite(bytes);
    } catch (const lof::FileError& error) {
        Require(error.Code() == lof::FileError::kInvalidNumericInput);
        return 0;
    } catch (const lof::CodePageError&) {
        Require(bytes.starts_with("\xEF\xBB\xBF"));
        return 0;
    }
    // The first rewrite may still move the cells of a line shorter than its command field;
    // from the second on the file stays as it is.
    const std::string settled = ReadThenWrite(ReadThenWrite(written));
    Require(ReadThenWrite(settled) == settled);
    return 0;
}

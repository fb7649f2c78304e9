#pragma once

#include <string>
#include <string_view>

namespace lof {

// Whole-file reading and writing on the operating system's calls, whose error numbers the
// program's file errors are made of. Both throw FileError.

std::string ReadWholeFile(const std::string& fileName);

// Writes bytes into a temporary file beside fileName, flushes it to disk and renames it
// over fileName, so that a failure leaves the old file as it was. An existing file without
// any write permission counts as read-only, for every user, and is refused.
void ReplaceFile(const std::string& fileName, std::string_view bytes);

}  // namespace lof

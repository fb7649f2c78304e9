#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lof {

// Whole-file reading and writing on the operating system's calls, whose error numbers the
// program's file errors are made of. Both throw FileError.

// The largest file read or written: a program or case file is a few kilobytes, and a larger
// one (a device, a disk image chosen by mistake) must not fill the memory.
inline constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

// Reads a regular file of at most kMaxFileBytes. Anything else (a folder, a FIFO, a device,
// a socket) is refused at once, without waiting for a writer or reading a byte.
std::string ReadWholeFile(const std::string& fileName);

// Reads a text file that a format of its own then parses (a case file, a class list). A file
// that cannot be read throws std::runtime_error: "<fileName>: не удалось прочитать <what>: "
// and the reason in the window's words.
std::string ReadTextFile(const std::string& fileName, std::string_view what);

// Writes bytes into a temporary file beside fileName, flushes it to disk and renames it
// over fileName, so that a failure leaves the old file as it was; the new file keeps the
// old one's mode and, where the process may set them, its owner and group. Where no
// temporary file can stand (a folder the user may not write into) or a rename would break
// the file's other hard links, the existing file is overwritten in place instead. A symbolic
// link is followed to its target, which is created when missing. An existing file without
// any write permission counts as read-only, for every user, and is refused; so is a target
// that is not a regular file, which is left untouched.
void ReplaceFile(const std::string& fileName, std::string_view bytes);

}  // namespace lof

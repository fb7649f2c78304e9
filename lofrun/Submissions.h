#pragma once

#include <string>
#include <vector>

namespace lof {

// A program file handed in for checking.
struct Submission {
    std::string Path;   // where it is read from
    std::string Name;   // how the report names it
    std::string Error;  // not empty: a folder that could not be searched, in the window's words
};

// The program files the paths name. A file is taken as given, named by its path. A folder
// gives every file under it, at any depth, whose name ends in ".lof" (in any case), named by
// its path relative to that folder with "/" between the parts; files and subfolders come in
// the order of their names, so the report has the same order on every run. Symbolic links
// to folders are not followed. A folder that cannot be read, or holds no program file, is
// one submission with its error.
std::vector<Submission> FindSubmissions(const std::vector<std::string>& paths);

}  // namespace lof

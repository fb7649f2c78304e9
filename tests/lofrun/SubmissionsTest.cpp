/*
 * Checks how the paths on a command line become a list of submissions. A real folder tree is built
 * in the fixture's folder, FindSubmissions walks it, and Describe turns the result into short
 * texts, so that names, errors and order are compared at once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LofTestFiles.h"
#include "Submissions.h"

namespace lof {
namespace {

class SubmissionsTest : public testing::LofFilesTest {};

std::vector<std::string> Describe(const std::vector<Submission>& submissions) {
    std::vector<std::string> texts;
    for (const Submission& s : submissions)
        texts.push_back(s.Name + (s.Error.empty() ? "" : " (" + s.Error + ")"));
    return texts;
}

// A folder gives its program files at any depth, by their paths relative to it, in the
// order of the names part by part; files given are taken as they are, read or not.
TEST_F(SubmissionsTest, FoldersGiveTheirProgramFilesInAStableOrder) {
    for (const char* file :
         {"class/b.lof", "class/a/x.LOF", "class/a b/y.lof", "class/a/sub/z.lof",
          "class/a/notes.txt", "class/Ж ж/ж.lof", "class/.hidden.lof", "single.lof"}) {
        std::filesystem::create_directories(std::filesystem::path(PathOf(file)).parent_path());
        WriteText(file, "");
    }
    std::filesystem::create_directories(PathOf("class/empty/deeper"));
    std::filesystem::create_directories(PathOf("nothing/here"));
    // The link leads to a folder with two programs. Following it would list them a second time
    // under link/.
    std::filesystem::create_directory_symlink(PathOf("class/a"), PathOf("class/link"));

    const std::vector<Submission> found = FindSubmissions(
        {PathOf("class"), PathOf("single.lof"), PathOf("nothing"), PathOf("gone.lof")});
    // Comparing part by part puts folder a before a b; comparing whole strings would not, since a
    // blank sorts before a slash. A folder without programs stays in the list with an error, while
    // gone.lof carries none yet.
    EXPECT_EQ(Describe(found), (std::vector<std::string>{
                                   ".hidden.lof",
                                   "a/sub/z.lof",
                                   "a/x.LOF",
                                   "a b/y.lof",
                                   "b.lof",
                                   "Ж ж/ж.lof",
                                   PathOf("single.lof"),
                                   PathOf("nothing") + " (В папке нет файлов .lof.)",
                                   PathOf("gone.lof"),
                               }));
    EXPECT_EQ(found[2].Path, PathOf("class") + "/a/x.LOF");
    EXPECT_EQ(found[6].Path, PathOf("single.lof"));
}

}  // namespace
}  // namespace lof

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FakeFileDialogs.h"
#include "FakeFilesWindow.h"
#include "FileCommands.h"
#include "Machine.h"
#include "ProgramContents.h"
#include "RecoveryFile.h"
#include "TempFolder.h"

namespace lof {
namespace {

using filetest::FakeFileDialogs;
using filetest::FakeFilesWindow;
using filetest::TempFolder;

// A program with characters code page 1251 lacks, which unsaved work keeps all the same.
ProgramContents Unsaved() {
    ProgramContents program;
    program.AppendProblemLine("Угол α в градусах");
    program.AppendProblemLine("");
    program.AppendProblemLine("и ещё строка 😀");
    program.SetInputLine("30 60");
    program.Comands().SetCell(kCommandCol, 1, "R ");
    // A command typed in Cyrillic: its two characters take three bytes in UTF-8.
    program.Comands().SetCell(kCommandCol, 2, "Л ");
    program.Comands().SetCell(kOperandCol, 2, "=5");
    program.Comands().SetCell(kCommentCol, 2, "вывести β");
    return program;
}

// Writes the recovery file of a process that then ends, as a window killed would leave it.
void WriteInAProcessThatEnds(const std::string& folder, const std::string& programFile) {
    const pid_t child = fork();
    if (child == 0) {
        const ProgramContents program = Unsaved();
        RecoveryFile(folder).Write(program, program.Comands(), programFile);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(RecoveryFileTest, WorkOfAWindowThatEndedComesBackWhole) {
    const TempFolder folder;
    const std::string state = folder / "state/lof-machine";  // made by the first write
    // A name with bytes that are not UTF-8 and characters that would end its line.
    const std::string programFile = folder / "\xCF\xF0\xEE\xE3%0A\n.lof";
    WriteInAProcessThatEnds(state, programFile);
    const std::vector<RecoveryFile::Leftover> leftovers = RecoveryFile::Leftovers(state);
    ASSERT_EQ(leftovers.size(), 1u);
    EXPECT_EQ(leftovers[0].ProgramFile, programFile);
    EXPECT_LE(std::abs(std::time(nullptr) - leftovers[0].Time), 60);

    ProgramContents restored;
    RecoveryFile::Read(leftovers[0], restored, restored.Comands());
    const ProgramContents unsaved = Unsaved();
    EXPECT_EQ(restored.ProblemLines(), unsaved.ProblemLines());
    EXPECT_EQ(restored.InputLine(), "30 60");
    EXPECT_EQ(restored.Comands().Cell(kCommandCol, 2), "Л ");
    EXPECT_EQ(restored.Comands().Cell(kOperandCol, 2), "=5");
    EXPECT_EQ(restored.Comands().Cell(kCommentCol, 2), "вывести β");
    EXPECT_EQ(restored.Comands().RowCount(), 4);
    // Only its user may read it.
    EXPECT_EQ(std::filesystem::status(state).permissions(), std::filesystem::perms::owner_all);
}

// A running window's file is its own: not offered to another, and gone when it is removed.
TEST(RecoveryFileTest, RunningWindowsFileIsNoLeftover) {
    const TempFolder folder;
    WriteInAProcessThatEnds(folder.Path().string(), "");
    const ProgramContents program = Unsaved();
    const RecoveryFile own(folder.Path().string());
    own.Write(program, program.Comands(), "");
    own.Write(program, program.Comands(), "");  // written again in place of the first
    filetest::WriteBytes(folder / "unsaved-notes.txt", "not ours");
    EXPECT_EQ(folder.Names().size(), 3u);
    const std::vector<RecoveryFile::Leftover> leftovers =
        RecoveryFile::Leftovers(folder.Path().string());
    ASSERT_EQ(leftovers.size(), 1u);
    EXPECT_NE(leftovers[0].Path, own.Path());
    EXPECT_EQ(leftovers[0].ProgramFile, "");
    own.Remove();
    EXPECT_FALSE(std::filesystem::exists(own.Path()));
}

TEST(RecoveryFileTest, StateFolderFollowsTheDesktopsRule) {
    const char* savedState = std::getenv("XDG_STATE_HOME");
    const std::string saved = savedState ? savedState : "";
    setenv("XDG_STATE_HOME", "/somewhere/state", 1);
    EXPECT_EQ(RecoveryFile::StateFolder(), "/somewhere/state/lof-machine");
    setenv("XDG_STATE_HOME", "relative", 1);  // not absolute: not to be used
    EXPECT_EQ(RecoveryFile::StateFolder(),
              std::string(std::getenv("HOME")) + "/.local/state/lof-machine");
    if (savedState) {
        setenv("XDG_STATE_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_STATE_HOME");
    }
}

// The window's part: what is kept names the program's file, and what comes back is unsaved
// work of that file.
TEST(RecoveryFileTest, FileCommandsKeepAndRestoreUnsavedWork) {
    const TempFolder folder;
    Machine machine;
    FakeFilesWindow window;
    FakeFileDialogs dialogs;
    FileCommands commands(machine, window, dialogs);
    const std::string sum = folder / "sum.lof";
    filetest::WriteBytes(sum, "1\r\n\xD1\xF3\xEC\xEC\xE0\r\n2 3\r\nR   \r\n");  // "Сумма"
    dialogs.openAnswers.push_back(sum);
    commands.AcOpenExecute();
    window.SetInputLine("2 3 4");
    commands.Document.Changed();
    // An Open that fails names its file for the next Save, but the program is still sum's.
    dialogs.openAnswers.push_back(folder / "missing.lof");
    EXPECT_THROW(commands.AcOpenExecute(), FileError);

    // Kept by a process that then ends, as a killed window leaves it.
    const std::string state = folder / "state";
    const auto keepInAProcessThatEnds = [&] {
        const pid_t child = fork();
        if (child == 0) {
            commands.KeepUnsaved(RecoveryFile(state));
            _exit(0);
        }
        waitpid(child, nullptr, 0);
        const std::vector<RecoveryFile::Leftover> leftovers = RecoveryFile::Leftovers(state);
        EXPECT_EQ(leftovers.size(), 1u);
        return leftovers.empty() ? RecoveryFile::Leftover{} : leftovers.front();
    };
    const RecoveryFile::Leftover kept = keepInAProcessThatEnds();
    EXPECT_EQ(kept.ProgramFile, sum);

    commands.AcNewExecute();
    commands.RestoreUnsaved(kept);
    EXPECT_EQ(window.input, "2 3 4");
    EXPECT_EQ(window.problem, std::vector<std::string>{"Сумма"});
    EXPECT_EQ(machine.Comands.Cell(kCommandCol, 1), "R ");
    EXPECT_EQ(commands.FileName, sum);
    EXPECT_FALSE(commands.ProgramSaved);
    EXPECT_EQ(commands.Document.Title("T"), "T - sum.lof*");
    std::filesystem::remove(kept.Path);

    // After New the program is no file's: what is kept names none, and comes back so.
    commands.AcNewExecute();
    const RecoveryFile::Leftover unnamed = keepInAProcessThatEnds();
    EXPECT_EQ(unnamed.ProgramFile, "");
    commands.RestoreUnsaved(unnamed);
    EXPECT_EQ(commands.FileName, "");
    EXPECT_EQ(commands.Document.Title("T"), "T");
    EXPECT_TRUE(commands.Document.Modified());
}

}  // namespace
}  // namespace lof

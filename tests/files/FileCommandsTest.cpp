/*
 * Drives the New, Open, Save and Save As commands on a real machine and real files in a temporary
 * folder, with the window and its dialogs replaced by fakes. A test queues a dialog answer, runs a
 * command, then looks at the file name, the saved flag, the document state, the tables or the
 * bytes on disk. Changes to the fake window's problem text and input line come back to the
 * commands through callbacks, so loading a file raises change events too, and the saved flag has
 * to come out right in spite of them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FakeFileDialogs.h"
#include "FakeFilesWindow.h"
#include "FileCommands.h"
#include "Machine.h"
#include "ShownTables.h"
#include "TempFolder.h"

namespace lof {
namespace {

using filetest::FakeFileDialogs;
using filetest::FakeFilesWindow;
using filetest::ReadBytes;
using filetest::TempFolder;
using filetest::WriteBytes;

// "Сумма" and "2 3" with the program R, A, W, H.
constexpr std::string_view kSumFile =
    "1\r\n\xD1\xF3\xEC\xEC\xE0\r\n2 3\r\nR   \r\nA  =1 \r\nW   \r\n";

class FileCommandsTest : public ::testing::Test {
protected:
    FileCommandsTest() {
        // The boxes' change events reach the commands, as the window wires them.
        window.onProblemChange = [this] { commands.MemoProblemChange(); };
        window.onInputChange = [this] { commands.LEdtDateChange(); };
        tables.WriteHeaders();
        sumFile = folder / "sum.lof";
        WriteBytes(sumFile, kSumFile);
    }

    // The answer must be queued before the command runs. A FileError passes through to the test,
    // with the answer already used up.
    void Open(const std::string& name) {
        dialogs.openAnswers.push_back(name);
        commands.AcOpenExecute();
    }

    void SaveAs(const std::string& name) {
        dialogs.saveAnswers.push_back(name);
        commands.AcSaveAsExecute();
    }

    TempFolder folder;
    std::string sumFile;
    Machine machine;
    ShownTables tables{machine};
    FakeFilesWindow window;
    FakeFileDialogs dialogs;
    // Members are built in the order of declaration, so this one must stay below the three objects
    // it is given.
    FileCommands commands{machine, window, dialogs};
};

TEST_F(FileCommandsTest, NewEmptiesTheProgramAndResetsTheMachine) {
    window.problem = {"старое", "условие"};
    window.input = "1 2";
    window.output = "3 ";
    window.stepBox = "7";
    machine.StepCounter = 7;
    StringGrid& comands = machine.Comands;
    // Far more rows than the 10 that New leaves. The loop after the command reads all 300, past
    // the new row count, to show that the hidden rows are emptied as well and keep their numbers.
    comands.SetRowCount(300);
    for (int r = 1; r <= 300; ++r) {
        comands.SetCellInteger(kNumberCol, r, r);
        comands.SetCell(kCommandCol, r, "A ");
        comands.SetCell(kOperandCol, r, "=1");
        comands.SetCell(kCommentCol, r, "старый");
    }
    tables.Registry.SetRowCount(14);
    for (int r = 1; r <= 13; ++r) tables.Registry.SetCell(1, r, "5");
    machine.Registers.fill(5);
    commands.FileName = "last.lof";
    commands.ProgramSaved = true;

    commands.AcNewExecute();

    EXPECT_EQ(window.focusRequests, 1);
    EXPECT_EQ(machine.StepCounter, 1);
    EXPECT_EQ(window.stepBox, "");
    EXPECT_EQ(window.problem, std::vector<std::string>{"Условие задачи: "});
    EXPECT_EQ(window.input, "");
    EXPECT_EQ(window.output, "");
    EXPECT_EQ(comands.RowCount(), 10);
    for (int r = 1; r <= 300; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(comands.Cell(kNumberCol, r), std::to_string(r));
        EXPECT_EQ(comands.Cell(kCommandCol, r), "");
        EXPECT_EQ(comands.Cell(kOperandCol, r), "");
        EXPECT_EQ(comands.Cell(kCommentCol, r), "");
    }
    EXPECT_EQ(tables.Registry.RowCount(), 10);
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(tables.Registry.Cell(1, r), "");
    // Registers 0 to 10 go to zero while 11 keeps its 5, which pins the upper end of the clearing.
    for (int n = 0; n <= 10; ++n) EXPECT_EQ(machine.Registers[n], 0);
    EXPECT_EQ(machine.Registers[11], 5);
    // The old name outlives New, but with the flag cleared the next Save asks for a name instead
    // of writing over last.lof.
    EXPECT_EQ(commands.FileName, "last.lof");
    EXPECT_FALSE(commands.ProgramSaved);
}

TEST_F(FileCommandsTest, OpenReadsTheChosenFileAndLeavesTheMachineAlone) {
    machine.Registers[0] = 42;
    machine.StepCounter = 3;
    window.output = "5 ";
    window.stepBox = "2";
    Open(sumFile);

    EXPECT_EQ(dialogs.openFolders, std::vector<std::string>{FileCommands::DefaultFolder()});
    EXPECT_EQ(commands.FileName, sumFile);
    EXPECT_EQ(window.problem, std::vector<std::string>{"Сумма"});
    EXPECT_EQ(window.input, "2 3");
    EXPECT_EQ(machine.Comands.Cell(kOperandCol, 2), "=1");
    EXPECT_EQ(machine.Comands.RowCount(), 5);
    EXPECT_EQ(window.focusRequests, 1);
    // Filling the boxes raised change events, and these clear the flag. That it is true at the end
    // shows it is set after the loading.
    EXPECT_GT(window.changeEvents, 0);
    EXPECT_TRUE(commands.ProgramSaved);
    EXPECT_EQ(machine.Registers[0], 42);
    EXPECT_EQ(machine.StepCounter, 3);
    EXPECT_EQ(window.output, "5 ");
    EXPECT_EQ(window.stepBox, "2");
}

TEST_F(FileCommandsTest, CancelledOrEmptyNameStopsBothDialogs) {
    // A cancelled dialog leaves FileName alone, while an empty answer is stored, so "kept.lof"
    // becomes "". Neither goes on to read or write a file.
    const struct {
        std::optional<std::string> answer;
        std::string fileNameAfter;
    } cases[] = {{std::nullopt, "kept.lof"}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.value_or("cancelled"));
        for (const bool open : {true, false}) {
            commands.FileName = "kept.lof";
            commands.ProgramSaved = true;
            window.problem = {"текст"};
            (open ? dialogs.openAnswers : dialogs.saveAnswers).push_back(c.answer);
            if (open) {
                EXPECT_FALSE(commands.AcOpenExecute());
            } else {
                commands.AcSaveAsExecute();
            }
            EXPECT_EQ(commands.FileName, c.fileNameAfter);
            EXPECT_TRUE(commands.ProgramSaved);
            EXPECT_EQ(window.problem, std::vector<std::string>{"текст"});
            EXPECT_EQ(window.focusRequests, 0);
        }
    }
    // Save As has created no file for either answer.
    EXPECT_EQ(folder.Names(), std::set<std::string>{"sum.lof"});
}

TEST_F(FileCommandsTest, OpenOfAMissingFileKeepsTheNameAndTheFlag) {
    for (const bool savedBefore : {false, true}) {
        SCOPED_TRACE(savedBefore);
        commands.ProgramSaved = savedBefore;
        window.problem = {"текст"};
        const std::string missing = folder / "missing.lof";
        // Caught by hand because the text of the error is checked too, not just its type.
        try {
            Open(missing);
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_STREQ(error.what(), "File not found");
        }
        // The name is taken over before the file is read, so it already points at the missing file
        // while the text and the flag are still the old ones.
        EXPECT_EQ(commands.FileName, missing);
        EXPECT_EQ(commands.ProgramSaved, savedBefore);
        EXPECT_EQ(window.problem, std::vector<std::string>{"текст"});
        EXPECT_EQ(window.focusRequests, 0);
    }
}

TEST_F(FileCommandsTest, SaveWritesAtOnceOnlyWhileTheProgramIsSaved) {
    Open(sumFile);
    // With other bytes on disk, finding kSumFile there again proves that Save really wrote, and
    // did not skip an unchanged program.
    WriteBytes(sumFile, "changed on disk");
    commands.MSaveClick();
    EXPECT_TRUE(dialogs.saveFolders.empty());
    EXPECT_EQ(ReadBytes(sumFile), kSumFile);

    // The change event clears the flag, so the same command now shows the dialog and takes over
    // the name given there.
    window.SetInputLine("4 5");
    const std::string other = folder / "other.lof";
    dialogs.saveAnswers.push_back(other);
    commands.MSaveClick();
    EXPECT_EQ(dialogs.saveFolders, std::vector<std::string>{FileCommands::DefaultFolder()});
    EXPECT_EQ(commands.FileName, other);
    EXPECT_TRUE(commands.ProgramSaved);
    EXPECT_NE(ReadBytes(other).find("4 5\r\n"), std::string::npos);
}

// Saving adds .lof to a name that has no extension: a program opened from bare is written to
// bare.lof, and FileName follows.
TEST_F(FileCommandsTest, SaveAfterOpeningANameWithoutExtensionWritesTheLongerName) {
    const std::string bare = folder / "bare";
    WriteBytes(bare, kSumFile);
    Open(bare);
    commands.MSaveClick();
    EXPECT_EQ(commands.FileName, bare + ".lof");
    EXPECT_EQ(ReadBytes(bare + ".lof"), kSumFile);
}

TEST_F(FileCommandsTest, SaveAfterAFailedOpenWritesUnderTheNameNotRead) {
    Open(sumFile);
    const std::string missing = folder / "missing.lof";
    // The flag is still true from the first open, but FileName is already the missing name. Save
    // therefore writes the loaded program there without a dialog.
    EXPECT_THROW(Open(missing), FileError);
    commands.MSaveClick();
    EXPECT_TRUE(dialogs.saveFolders.empty());
    EXPECT_EQ(ReadBytes(missing), kSumFile);
}

TEST_F(FileCommandsTest, FailedSavesKeepTheFlagAndTheLongerName) {
    // The folder does not exist, so writing fails after .lof has been added to the name.
    const std::string inMissingFolder = folder / "missing/prog";
    for (const bool savedBefore : {false, true}) {
        SCOPED_TRACE(savedBefore);
        commands.ProgramSaved = savedBefore;
        EXPECT_THROW(SaveAs(inMissingFolder), FileError);
        EXPECT_EQ(commands.FileName, inMissingFolder + ".lof");
        EXPECT_EQ(commands.ProgramSaved, savedBefore);
    }
    // The loop ended with the flag true, so Save tries to write at once. No answer is queued, and
    // a dialog shown here would fail the test.
    commands.FileName = inMissingFolder;
    EXPECT_THROW(commands.MSaveClick(), FileError);
    EXPECT_EQ(commands.FileName, inMissingFolder + ".lof");
    EXPECT_TRUE(commands.ProgramSaved);
}

// The saved flag decides whether F2 asks; the document state whether there is unsaved work
// and what the window's title says.
TEST_F(FileCommandsTest, SavedFlagAndDocumentStateFollowTheirEvents) {
    enum class Event {
        Open,
        FailedOpen,
        UnreadableOpen,
        SaveAs,
        Save,
        New,
        InputChange,
        ProblemChange,
        TableChange,
        TableUndone
    };
    const std::string unreadable = folder / "unreadable.lof";
    WriteBytes(unreadable, "x\r\n");
    // The two results can differ. A cell change puts the star in the title but leaves saved true,
    // while opening an unreadable file clears saved and leaves the title at sum.lof without a
    // star.
    const struct {
        const char* name;
        std::vector<Event> events;
        bool saved;
        std::string title;
    } cases[] = {
        {"at start", {}, false, "T"},
        {"open", {Event::Open}, true, "T - sum.lof"},
        {"open, then the input line changes",
         {Event::Open, Event::InputChange},
         false,
         "T - sum.lof*"},
        {"open, then the problem changes",
         {Event::Open, Event::ProblemChange},
         false,
         "T - sum.lof*"},
        {"open, then a cell changes", {Event::Open, Event::TableChange}, true, "T - sum.lof*"},
        {"open, a cell changes and is undone",
         {Event::Open, Event::TableChange, Event::TableUndone},
         true,
         "T - sum.lof"},
        {"open, the input line and a cell change, the cell is undone",
         {Event::Open, Event::InputChange, Event::TableChange, Event::TableUndone},
         false,
         "T - sum.lof*"},
        {"open, save", {Event::Open, Event::Save}, true, "T - sum.lof"},
        {"open, failed open", {Event::Open, Event::FailedOpen}, true, "T - sum.lof"},
        {"open, open of a file that cannot be read",
         {Event::Open, Event::UnreadableOpen},
         false,
         "T - sum.lof"},
        {"failed open at start", {Event::FailedOpen}, false, "T"},
        {"save as", {Event::SaveAs}, true, "T - saved.lof"},
        {"save as, new", {Event::SaveAs, Event::New}, false, "T"},
        {"change at start", {Event::ProblemChange}, false, "T"},
        {"change, then save asks and saves",
         {Event::InputChange, Event::Save},
         true,
         "T - saved.lof"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own commands, with no name and the flag off, while machine, window and
        // folder are shared. The callbacks are pointed at the new object, so the fixture's
        // commands no longer hear the changes.
        FileCommands fresh(machine, window, dialogs);
        window.onProblemChange = [&fresh] { fresh.MemoProblemChange(); };
        window.onInputChange = [&fresh] { fresh.LEdtDateChange(); };
        for (const Event event : c.events) {
            switch (event) {
                case Event::Open:
                    dialogs.openAnswers.push_back(sumFile);
                    fresh.AcOpenExecute();
                    break;
                case Event::FailedOpen:
                    dialogs.openAnswers.push_back(folder / "missing.lof");
                    EXPECT_THROW(fresh.AcOpenExecute(), FileError);
                    break;
                case Event::UnreadableOpen:
                    dialogs.openAnswers.push_back(unreadable);
                    EXPECT_THROW(fresh.AcOpenExecute(), FileError);
                    break;
                case Event::SaveAs:
                    dialogs.saveAnswers.push_back(folder / "saved.lof");
                    fresh.AcSaveAsExecute();
                    break;
                case Event::Save:
                    // Save asks only while the flag is off. An answer queued with the flag on
                    // would stay in the queue and fail the check at the end of the row.
                    if (!fresh.ProgramSaved) dialogs.saveAnswers.push_back(folder / "saved.lof");
                    fresh.MSaveClick();
                    break;
                case Event::New:
                    fresh.AcNewExecute();
                    break;
                case Event::InputChange:
                    window.SetInputLine("1");
                    break;
                case Event::ProblemChange:
                    window.AppendProblemLine("ещё");
                    break;
                case Event::TableChange:
                    // The edit is signalled straight to Document and no cell is touched; true in
                    // the next case says that the table is back in its clean state.
                    fresh.Document.TableClean(false);
                    break;
                case Event::TableUndone:
                    fresh.Document.TableClean(true);
                    break;
            }
        }
        EXPECT_EQ(fresh.ProgramSaved, c.saved);
        EXPECT_EQ(fresh.Document.Title("T"), c.title);
        EXPECT_TRUE(dialogs.openAnswers.empty() && dialogs.saveAnswers.empty());
    }
    // The callbacks refer to the last row's commands, which were destroyed with their pass of the
    // loop, so they must not be raised again.
    window.onProblemChange = nullptr;
    window.onInputChange = nullptr;
}

// F2 after an Open that failed on an existing file must not write over it unasked.
TEST_F(FileCommandsTest, SaveAfterOpeningAnUnreadableFileAsksForAName) {
    const std::string unreadable = folder / "unreadable.lof";
    WriteBytes(unreadable, "not a count\r\n");
    Open(sumFile);
    // A missing file leaves the flag alone, but one that exists and cannot be read clears it, and
    // that makes the Save below ask.
    EXPECT_THROW(Open(unreadable), FileError);
    const std::string other = folder / "other.lof";
    dialogs.saveAnswers.push_back(other);
    commands.MSaveClick();
    EXPECT_EQ(dialogs.saveFolders.size(), 1u);
    EXPECT_EQ(ReadBytes(unreadable), "not a count\r\n");
    // The failed open left the program from sum.lof loaded, so that is what gets written under the
    // new name.
    EXPECT_EQ(ReadBytes(other), kSumFile);
}

// Gives the answer set by the test and counts the questions, so a test can also prove that none
// was asked. The default is Cancel, which keeps unsaved work.
class ScriptedQuestion : public SaveChangesQuestion {
public:
    SaveChangesAnswer AskSaveChanges() override {
        ++asked;
        return answer;
    }
    SaveChangesAnswer answer = SaveChangesAnswer::Cancel;
    int asked = 0;
};

TEST_F(FileCommandsTest, UnsavedChangesAreSavedKeptOrDroppedAsTheUserAnswers) {
    enum class SaveDialog { NotShown, Named, Cancelled };
    const struct {
        const char* name;
        bool change;
        SaveChangesAnswer answer;
        SaveDialog saveDialog;
        bool mayDiscard;
        bool written;
    } cases[] = {
        {"nothing changed: no question", false, SaveChangesAnswer::Cancel, SaveDialog::NotShown,
         true, false},
        {"cancel", true, SaveChangesAnswer::Cancel, SaveDialog::NotShown, false, false},
        {"don't save", true, SaveChangesAnswer::DontSave, SaveDialog::NotShown, true, false},
        {"save asks for a name after a change", true, SaveChangesAnswer::Save, SaveDialog::Named,
         true, true},
        {"save whose dialog is cancelled", true, SaveChangesAnswer::Save, SaveDialog::Cancelled,
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening sum.lof again gives each row the same name, text and saved flag, whatever the
        // row before left.
        Open(sumFile);
        // The change clears the saved flag, so answering Save leads to the name dialog and sum.lof
        // itself is never written, as the last check confirms.
        if (c.change) window.SetInputLine("7 8");
        ScriptedQuestion question;
        question.answer = c.answer;
        const std::string saved = folder / "x.lof";
        if (c.saveDialog == SaveDialog::Named) dialogs.saveAnswers.push_back(saved);
        if (c.saveDialog == SaveDialog::Cancelled) dialogs.saveAnswers.push_back(std::nullopt);
        EXPECT_EQ(commands.MayDiscardChanges(question), c.mayDiscard);
        EXPECT_EQ(question.asked, c.change ? 1 : 0);
        EXPECT_TRUE(dialogs.saveAnswers.empty());
        EXPECT_EQ(std::filesystem::exists(saved), c.written);
        // Leave to discard does not discard anything: after DontSave the document still counts as
        // modified, and only a completed save ends that state.
        EXPECT_EQ(commands.Document.Modified(), c.change && !c.written);
        // Otherwise the next row would find this row's file and take it for its own.
        std::filesystem::remove(saved);
    }
    EXPECT_EQ(ReadBytes(sumFile), kSumFile);
}

TEST_F(FileCommandsTest, DefaultFolderIsExamplesUnderTheCurrentDirectory) {
    // The current directory belongs to the whole process, so it is put back as soon as the answer
    // is taken. The last check then shows that the folder is worked out at each call and not
    // remembered.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    const std::string inFolder = FileCommands::DefaultFolder();
    std::filesystem::current_path(before);
    EXPECT_EQ(inFolder, folder.Path().string() + "/Examples/");
    EXPECT_EQ(FileCommands::DefaultFolder(), before.string() + "/Examples/");
}

}  // namespace
}  // namespace lof

/*
 * Stands in for the open and save dialogs in tests, with a queue of answers and a list of start
 * folders for each kind. A test queues an answer before running the command that shows the dialog;
 * an empty queue afterwards proves that the dialog was asked.
 */
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "FileCommands.h"

namespace lof::filetest {

// Answers each dialog with the next queued name (nothing: cancelled) and records the
// folder it was started in.
class FakeFileDialogs : public FileDialogs {
public:
    std::optional<std::string> AskOpenName(const std::string& initialFolder) override {
        openFolders.push_back(initialFolder);
        return Next(openAnswers);
    }
    std::optional<std::string> AskSaveName(const std::string& initialFolder) override {
        saveFolders.push_back(initialFolder);
        return Next(saveAnswers);
    }

    std::deque<std::optional<std::string>> openAnswers;
    std::deque<std::optional<std::string>> saveAnswers;
    std::vector<std::string> openFolders;
    std::vector<std::string> saveFolders;

private:
    static std::optional<std::string> Next(std::deque<std::optional<std::string>>& answers) {
        if (answers.empty()) {
            // Fails the test but then acts as a cancelled dialog, so the command under test still
            // gets an answer.
            ADD_FAILURE() << "a dialog was shown that the test did not expect";
            return std::nullopt;
        }
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace lof::filetest

#pragma once

#include <QTest>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FileCommands.h"

// File dialogs that answer from a script: each question takes the next answer (a name, or
// std::nullopt for Cancel) and records the folder it was offered. A dialog with no answer left
// fails the test, since the window asked something the test did not expect.
class ScriptedDialogs : public lof::FileDialogs {
public:
    std::optional<std::string> AskOpenName(const std::string& initialFolder) override {
        return Answer("open", initialFolder);
    }
    std::optional<std::string> AskSaveName(const std::string& initialFolder) override {
        return Answer("save", initialFolder);
    }

    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> asked;  // "open" or "save", in order
    std::vector<std::string> folders;
    // Runs while a dialog is "open", as time passes behind a real one.
    std::function<void()> whileOpen;

private:
    std::optional<std::string> Answer(const std::string& kind, const std::string& folder) {
        asked.push_back(kind);
        folders.push_back(folder);
        if (whileOpen) whileOpen();
        if (answers.empty()) {
            QTest::qFail(("a " + kind + " dialog opened that the test did not expect").c_str(),
                         __FILE__, __LINE__);
            return std::nullopt;
        }
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

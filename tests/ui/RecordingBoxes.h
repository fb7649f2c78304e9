#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

#include "MessageBoxes.h"

// Message boxes that record what they were asked to show and return at once.
class RecordingBoxes : public MessageBoxes {
public:
    struct Box {
        QString kind;  // "Warning", "Information" or "Error"
        QString caption;
        QString text;
    };

    void Warning(const QString& text) override { Record({"Warning", "Warning", text}); }
    void Information(const QString& text) override { Record({"Information", "Information", text}); }
    void Error(const QString& caption, const QString& text) override {
        Record({"Error", caption, text});
    }

    // Answers the question with the next scripted answer; "Не сохранять" when none is left,
    // as a user who lets the work go.
    lof::SaveChangesAnswer AskSaveChanges() override {
        ++questions;
        if (saveAnswers.empty()) return lof::SaveChangesAnswer::DontSave;
        const lof::SaveChangesAnswer answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }

    QStringList Texts() const {
        QStringList texts;
        for (const Box& box : boxes) texts << box.kind + ": " + box.text;
        return texts;
    }

    std::vector<Box> boxes;
    std::deque<lof::SaveChangesAnswer> saveAnswers;
    int questions = 0;  // "Сохранить изменения в программе?" asked
    // Runs while a box is "open", as the user would act behind a real one.
    std::function<void(const Box&)> whileOpen;

private:
    void Record(const Box& box) {
        boxes.push_back(box);
        if (whileOpen) whileOpen(box);
    }
};

#pragma once

#include <QString>
#include <QStringList>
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

    QStringList Texts() const {
        QStringList texts;
        for (const Box& box : boxes) texts << box.kind + ": " + box.text;
        return texts;
    }

    std::vector<Box> boxes;
    // Runs while a box is "open", as the user would act behind a real one.
    std::function<void(const Box&)> whileOpen;

private:
    void Record(const Box& box) {
        boxes.push_back(box);
        if (whileOpen) whileOpen(box);
    }
};

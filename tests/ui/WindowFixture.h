#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RecordingBoxes.h"
#include "ScriptedDialogs.h"
#include "UnitMain.h"

// A shown main window whose message boxes and file dialogs answer at once, made as the
// application makes it: the simulator first, then the window that shows it.
class WindowFixture {
public:
    WindowFixture() {
        auto recording = std::make_unique<RecordingBoxes>();
        auto scripted = std::make_unique<ScriptedDialogs>();
        boxes = recording.get();
        dialogs = scripted.get();
        window = std::make_unique<TFrmLof>(*simulator, std::move(recording), std::move(scripted));
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // The window's and the simulator's objects of that name.
    QList<QObject*> Named(const char* name) const {
        return window->findChildren<QObject*>(QLatin1String(name)) +
               simulator->findChildren<QObject*>(QLatin1String(name));
    }

    template <typename T>
    T* Find(const char* name) const {
        for (QObject* named : Named(name))
            if (auto* found = qobject_cast<T*>(named)) return found;
        qFatal("no child named %s", name);
    }

    lof::Machine& machine() const { return simulator->Machine(); }
    lof::ShownTables& tables() const { return simulator->Tables(); }
    lof::RunControl& run() const { return simulator->RunControl(); }
    lof::FileCommands& files() const { return simulator->FileCommands(); }

    // Lets the views catch up with the machine's changes.
    static void Settle() { QCoreApplication::processEvents(); }

    // Writes program rows from row 1 on: {command, operand}.
    void WriteProgram(const std::vector<std::pair<std::string, std::string>>& rows) const {
        int row = 1;
        for (const auto& [command, operand] : rows) {
            machine().Comands.SetCell(lof::kCommandCol, row, command);
            machine().Comands.SetCell(lof::kOperandCol, row, operand);
            ++row;
        }
    }

    // The run timer ticks at once from now on, so a run goes by in milliseconds.
    void FastTimer() const { simulator->RunTimer()->setInterval(1); }

    // Keys pressed while the main window is active, through the window system as a user's
    // keys come (so a modal window blocks them).
    void Press(QKeySequence keys) const { QTest::keySequence(window->windowHandle(), keys); }

    // A click on a control, through the window system as a user's click comes.
    void ClickOn(QWidget* widget) const {
        const QPoint inWindow = widget->mapTo(window.get(), widget->rect().center());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, inWindow);
    }

    std::unique_ptr<Simulator> simulator = std::make_unique<Simulator>();  // outlives the window
    RecordingBoxes* boxes = nullptr;
    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<TFrmLof> window;
};

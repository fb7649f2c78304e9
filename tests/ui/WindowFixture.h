#pragma once

#include <QCoreApplication>
#include <QTest>
#include <memory>

#include "RecordingBoxes.h"
#include "ScriptedDialogs.h"
#include "UnitMain.h"

// A shown main window whose message boxes and file dialogs answer at once.
class WindowFixture {
public:
    WindowFixture() {
        auto recording = std::make_unique<RecordingBoxes>();
        auto scripted = std::make_unique<ScriptedDialogs>();
        boxes = recording.get();
        dialogs = scripted.get();
        window = std::make_unique<TFrmLof>(std::move(recording), std::move(scripted));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    template <typename T>
    T* Find(const char* name) const {
        T* found = window->findChild<T*>(QLatin1String(name));
        if (!found) qFatal("no child named %s", name);
        return found;
    }

    lof::Machine& machine() const { return window->MachineState(); }

    // Lets the views catch up with the machine's changes.
    static void Settle() { QCoreApplication::processEvents(); }

    RecordingBoxes* boxes = nullptr;
    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<TFrmLof> window;
};

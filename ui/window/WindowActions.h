#pragma once

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

#include "RunControl.h"

class QActionGroup;
class QMainWindow;
class QMenu;

// Every action of the main window and the menus that hold them, made in one place: an action
// is one line (its menu, object name, caption, short cuts, picture and hint), in the order of
// its menu. The tool bar and the rows menu show these very objects, and the window binds each
// to its handler in one function. The list itself is the object "AcLst".
class WindowActions : public QObject {
    Q_OBJECT

public:
    // Fills the window's menu bar. `showHint` shows an action's hint while the pointer is on
    // its menu item.
    WindowActions(QMainWindow* window, std::function<void(const QString&)> showHint);

    // "Файл".
    QAction* New;
    QAction* Open;
    QAction* Save;
    QAction* SaveAs;
    QAction* Exit;
    // "Правка".
    QAction* Undo;
    QAction* Redo;
    QAction* Cut;
    QAction* Copy;
    QAction* Paste;
    QAction* InsertRow;
    QAction* DeleteRows;
    QAction* SelectAll;
    // "Вид".
    QAction* ToolBar;
    QAction* Memo;
    QAction* StatusBar;
    QAction* Follow;
    QAction* Statistics;
    QAction* ZoomIn;
    QAction* ZoomOut;
    QAction* ZoomReset;
    // "Пуск".
    QAction* Play;
    QAction* Pause;
    QAction* Step;
    QAction* Break;
    QAction* RunToEnd;
    QAction* RunToCursor;
    QAction* StepBack;
    QAction* Breakpoint;
    QAction* CheckCases;
    QAction* AddCase;
    // "Скорость": indexed by level, 0 the slowest; one of them is checked.
    QAction* Speed[lof::RunControl::kLevels];
    // "Помощь".
    QAction* Help;
    QAction* About;

private:
    // A picture of the resources is the tool button's, which the menu does not show; one of
    // the icon theme (by name) shows in the menu. A hint, when given, is the tool tip and
    // shows in the status bar while the pointer is on the menu item.
    QAction* Make(QMenu* menu, const char* name, const QString& caption,
                  const QList<QKeySequence>& keys = {}, const QString& icon = {},
                  const QString& hint = {});
    QAction* Check(QMenu* menu, const char* name, const QString& caption, bool checked);

    std::function<void(const QString&)> showHint_;
    QActionGroup* speedGroup_;
};

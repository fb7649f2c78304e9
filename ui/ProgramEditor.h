#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "Breakpoints.h"
#include "ProgramTableChange.h"
#include "StringGrid.h"

class GridView;
class QMenu;
class QUndoStack;
class WindowActions;

// What the menu "Правка" does to the program table: undo and redo, cut, copy and paste
// through the clipboard, inserting and deleting rows with the jumps renumbered, selecting all.
// Every change of the table made by the user (typing into a cell and the command chooser too)
// comes here and is one undo step, which the breakpoints follow. While a run goes on (the table
// takes no typing) the items that change the table and the undo history are disabled.
class ProgramEditor : public QObject {
    Q_OBJECT

public:
    // The window binds the actions to the slots below; the editor enables them.
    ProgramEditor(lof::StringGrid& comands, lof::Breakpoints& breakpoints, QUndoStack& history,
                  GridView* view, const WindowActions& actions,
                  std::function<void(const QString&)> showStatus, QObject* parent);
    // The menu that the row numbers offer.
    QMenu* RowsMenu() const { return rowsMenu_; }
    // The undo history (the simulator's); its clean state marks the table as last saved or
    // opened.
    QUndoStack* History() const { return history_; }
    // A program opened or started anew: its history starts here, and it has no breakpoints.
    void NewHistory();

    // Typing into a cell of the table.
    bool TypeCell(int col, int row, const std::string& text);
    // A command taken from the chooser; a command other than the blank one in the last row
    // grows the table by a row.
    void ChooseCommand(int row, const std::string& command, bool blank);

    void Undo();
    void Redo();
    void Cut();
    void Copy();
    void Paste();
    void InsertRow();
    void DeleteRows();
    void SelectAll();

private:
    void Push(lof::TableChange change, const QString& text);
    // The views show a change of the table at once, with the breakpoints' marks.
    void Shown();
    void UpdateActions();
    // The selected cells as a grid rectangle, else the current cell, else the first command.
    lof::GridRect SelectedCells() const;
    void SelectCells(const lof::GridRect& cells);

    lof::StringGrid& comands_;
    lof::Breakpoints& breakpoints_;  // follow the rows each change moves
    GridView* view_;
    const WindowActions& actions_;
    std::function<void(const QString&)> showStatus_;
    QUndoStack* history_;
    bool locked_ = false;
    QMenu* rowsMenu_;
};

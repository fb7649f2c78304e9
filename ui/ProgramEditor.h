#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "ProgramTableChange.h"
#include "StringGrid.h"

class GridView;
class QMenu;
class ShownProgram;
class WindowActions;

// What the menu "Правка" does to the program table: undo and redo, cut, copy and paste
// through the clipboard, inserting and deleting rows with the jumps renumbered, selecting all.
// Every change of the table made by the user (typing into a cell and the command chooser too)
// comes here and is one undo step of the program shown, which the breakpoints follow. While a
// run goes on the table takes no change.
class ProgramEditor : public QObject {
    Q_OBJECT

public:
    // The window binds the actions to the slots below.
    ProgramEditor(ShownProgram& program, lof::StringGrid& comands, GridView* view,
                  const WindowActions& actions, std::function<void(const QString&)> showStatus,
                  QObject* parent);
    // The menu that the row numbers offer.
    QMenu* RowsMenu() const { return rowsMenu_; }

    // Typing into a cell of the table; a command typed as one letter keeps its blank, as the
    // chooser writes it, so that the program reads back from its file as it was saved.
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
    // The views show a change of the table at once.
    void Shown();
    // The selected cells as a grid rectangle, else the current cell, else the first command.
    lof::GridRect SelectedCells() const;
    void SelectCells(const lof::GridRect& cells);

    ShownProgram& program_;
    lof::StringGrid& comands_;
    GridView* view_;
    std::function<void(const QString&)> showStatus_;
    QMenu* rowsMenu_;
};

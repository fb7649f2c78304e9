#pragma once

#include <QComboBox>
#include <QElapsedTimer>
#include <QListView>

class GridView;

// The list of the command chooser. Typing in the open list goes to the item whose mnemonic is
// exactly what was typed ("S" is "S Отнять", not the first item that begins with S), and to
// the first item that begins with it otherwise.
class MnemonicListView : public QListView {
    Q_OBJECT

public:
    using QListView::QListView;

    void keyboardSearch(const QString& search) override;

private:
    QString typed_;
    QElapsedTimer sinceLastKey_;
};

// The command chooser over the program table's command cells: its thirteen items (the blank
// item, then each command's chooser item from the table of commands), where it opens and which
// row it writes. It lies on `parent`, the table's panel, at the fixed left edge of column 1; the
// row it writes is the one under it now, also after the table scrolled beneath it, and it shows
// that row's command, marked in its list, after every change of the table (Refresh); it goes
// when the row does. The wheel turns through its items only while its list is open; over the
// closed chooser it scrolls the table beneath instead, and Up and Down move the table to the
// next or previous row, so that neither ever changes a command. The window's short cuts (the
// editing keys too) reach their actions while the chooser has the keyboard.
class CommandChooser : public QComboBox {
    Q_OBJECT

public:
    CommandChooser(GridView* table, QWidget* parent);

    // Opens over the command cell `cell` of the table, showing its command, with its list open
    // and the focus, so that the edit field takes typing once the list is closed.
    void OpenOver(const QModelIndex& cell);
    // The grid row whose cells lie under the chooser's top edge now.
    int TargetRow() const;
    // True for the blank item, which writes a blank command and grows no table.
    bool IsBlankItem(const QString& text) const { return findText(text) == 0; }
    // Hides the chooser; the command cell of grid row `row` stays current and the table has
    // the keyboard again.
    void CloseAt(int row);
    // Shows the command of the row under it now, or goes when that row is not in the table.
    void Refresh();
    // The window's zoom changed: the chooser stood over a cell of the old size.
    void Rescaled();

signals:
    // Enter in the edit field on a text that names no item: the typed command is chosen.
    void TypedCommandEntered();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hidePopup() override;
    // The open list is a window of its own, which the main window's short cuts do not reach:
    // a key that is one of them closes the list and triggers the action (F5 on the row, F8).
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The edit field would take the editing keys (Ctrl+V, Ctrl+Z) for itself: they go to the
    // window's actions instead, which act on the program table.
    bool event(QEvent* event) override;

private:
    // The window's action whose short cut the key is, enabled or not; null when none.
    QAction* WindowAction(const QKeyEvent& key) const;
    // Shows a command cell's text: its item, marked in the list, or the text itself when it
    // names no command; the whole text selected.
    void ShowCommand(const std::string& cell);
    void SelectWholeText();
    // Over column 1 as it lies when the table is not scrolled sideways; it never moves.
    int Left() const;
    void FitListWidth();

    GridView* table_;
};

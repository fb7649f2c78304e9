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
// item, then each command's mnemonic and a short description), where it opens and which row
// it writes. It lies on `parent`, the table's panel, at the fixed left edge of column 1; the
// row it writes is the one under it now, also after the table scrolled beneath it. The wheel
// turns through its items only while its list is open; over the closed chooser it scrolls the
// table beneath instead, so that a wheel notch never changes a command.
class CommandChooser : public QComboBox {
    Q_OBJECT

public:
    CommandChooser(GridView* table, QWidget* parent);

    // Opens over the command cell `cell` of the table, showing `text`, with its list open and
    // the focus, so that the edit field takes typing once the list is closed.
    void OpenOver(const QModelIndex& cell, const QString& text);
    // The grid row whose cells lie under the chooser's top edge now.
    int TargetRow() const;
    // True for the blank item, which writes a blank command and grows no table.
    bool IsBlankItem(const QString& text) const { return findText(text) == 0; }
    // Hides the chooser; the command cell of grid row `row` stays current and the table has
    // the keyboard again.
    void CloseAt(int row);
    // The window's zoom changed: the chooser stood over a cell of the old size.
    void Rescaled();

protected:
    void wheelEvent(QWheelEvent* event) override;
    // The open list is a window of its own, which the main window's short cuts do not reach:
    // a key that is one of them closes the list and triggers the action (F5 on the row, F8).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's enabled action whose short cut the key is; null when none.
    QAction* WindowAction(const QKeyEvent& key) const;
    // Over column 1 as it lies when the table is not scrolled sideways; it never moves.
    int Left() const;
    void FitListWidth();

    GridView* table_;
};

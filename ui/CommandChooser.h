#pragma once

#include <QComboBox>
#include <QElapsedTimer>
#include <QListView>

class QAbstractScrollArea;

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

// The command chooser's combo box. The wheel turns through its items only while its list is
// open; over the closed chooser it scrolls the table beneath instead, so that a wheel notch
// never changes a command.
class CommandChooser : public QComboBox {
    Q_OBJECT

public:
    CommandChooser(QAbstractScrollArea* table, QWidget* parent);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    QAbstractScrollArea* table_;
};

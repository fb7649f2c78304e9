#include "CommandChooser.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QWheelEvent>

void MnemonicListView::keyboardSearch(const QString& search) {
    // Keys typed in quick succession make one search, as in any item view.
    if (!sinceLastKey_.isValid() || sinceLastKey_.elapsed() > QApplication::keyboardInputInterval())
        typed_.clear();
    sinceLastKey_.restart();
    typed_ += search;
    const QAbstractItemModel* items = model();
    if (!items || typed_.isEmpty()) return;
    for (int row = 0; row < items->rowCount(); ++row) {
        const QModelIndex item = items->index(row, 0);
        if (item.data().toString().section(QLatin1Char(' '), 0, 0) == typed_) {
            setCurrentIndex(item);
            return;
        }
    }
    const QModelIndexList found = items->match(items->index(0, 0), Qt::DisplayRole, typed_, 1,
                                               Qt::MatchStartsWith | Qt::MatchWrap);
    if (!found.isEmpty()) setCurrentIndex(found.front());
}

CommandChooser::CommandChooser(QAbstractScrollArea* table, QWidget* parent)
    : QComboBox(parent), table_(table) {
    setView(new MnemonicListView(this));
}

void CommandChooser::wheelEvent(QWheelEvent* event) {
    if (view()->isVisible()) {
        QComboBox::wheelEvent(event);
        return;
    }
    QApplication::sendEvent(table_->viewport(), event);
}

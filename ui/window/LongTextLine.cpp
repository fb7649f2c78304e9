/*
 * Feeds a line edit either a whole text or, past kEditableLength, a read-only beginning while
 * whole_ holds the rest too. SetText switches between these states, and the event filter turns
 * Delete or Backspace on a shortened line into a SetText of nothing. Listeners hear of changes
 * through the edit's textChanged, or straight from SetText when the shown text stays the same.
 */
#include "LongTextLine.h"

#include <QKeyEvent>
#include <QLineEdit>

LongTextLine::LongTextLine(QLineEdit* edit)
    : QObject(edit), edit_(edit), readOnly_(edit->isReadOnly()), toolTip_(edit->toolTip()) {
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::textChanged, this, &LongTextLine::Changed);
}

QString LongTextLine::Beginning(const QString& text) {
    qsizetype length = kShownLength;
    // The text must have at least kShownLength characters, as at() does not clamp; SetText comes
    // here only above kEditableLength.
    if (text.at(length - 1).isHighSurrogate()) --length;  // not inside a character
    return text.left(length) + QChar(0x2026);
}

QString LongTextLine::ShortenedHint(qsizetype length) {
    return QStringLiteral(
               "Строка из %1 символов показана не вся: правка в окне работает со "
               "строками до %2 символов. Выполняется и сохраняется она целиком.")
        .arg(length)
        .arg(kEditableLength);
}

void LongTextLine::SetText(const QString& text) {
    const QString shownBefore = edit_->text();
    const QString wholeBefore = Text();
    const bool shorten = text.size() > kEditableLength;
    if (shorten) {
        whole_ = text;
        edit_->setReadOnly(true);
        edit_->setToolTip(ShortenedHint(text.size()) +
                          QStringLiteral(" Delete или Backspace очищает её."));
    } else {
        whole_.clear();
        edit_->setReadOnly(readOnly_);
        edit_->setToolTip(toolTip_);
    }
    // Set before setText, which emits textChanged during the call: a listener that then asks
    // Text() must get the new text.
    shortened_ = shorten;
    edit_->setText(shorten ? Beginning(text) : text);
    if (shorten) edit_->setCursorPosition(0);
    // The edit tells a change of what it shows only.
    if (edit_->text() == shownBefore && Text() != wholeBefore) emit Changed();
}

QString LongTextLine::Text() const { return shortened_ ? whole_ : edit_->text(); }

bool LongTextLine::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && shortened_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            SetText(QString());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

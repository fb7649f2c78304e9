#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

// A line edit that holds a text of any length. A line edit lays its whole text out at every
// change and every repaint, about half a microsecond a character, so it is given at most
// kEditableLength characters: a longer text shows as its beginning and "…", read-only, while the
// whole text is kept for runs and saves. Delete or Backspace empties such a line, which is then
// edited as any other.
class LongTextLine : public QObject {
    Q_OBJECT

public:
    static constexpr qsizetype kEditableLength = 32'767;
    static constexpr qsizetype kShownLength = 4'000;

    explicit LongTextLine(QLineEdit* edit);

    void SetText(const QString& text);
    QString Text() const;
    QLineEdit* Edit() const { return edit_; }
    // Whether the edit shows only the beginning of the text.
    bool Shortened() const { return shortened_; }

    // What an edit shows of a text too long to edit: its beginning and "…".
    static QString Beginning(const QString& text);
    // The tool tip of such an edit: how long the text is and why it is shown in part.
    static QString ShortenedHint(qsizetype length);

signals:
    // The whole text changed: typed, or set, also where a long text differs only after what
    // the edit shows of it.
    void Changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
    QString whole_;  // the whole text while the edit shows its beginning
    bool shortened_ = false;
    bool readOnly_;  // the edit's own settings, back once the text is short again
    QString toolTip_;
};

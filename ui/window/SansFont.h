#pragma once

#include <QFont>
#include <QStringList>

// The windows were laid out for a bitmap sans serif that Linux lacks; a common sans serif of
// the same pixel size takes its place.
inline QFont SansFont(int pixelSize) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

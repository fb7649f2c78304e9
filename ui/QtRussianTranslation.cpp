/*
 * Puts Qt's own texts into Russian and writes file sizes in Russian. Two translators work
 * together: Qt's catalogue is asked first, and a small built-in table answers for what the
 * catalogue leaves untranslated. The size text does not depend on either of them.
 */
#include "QtRussianTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <array>
#include <cstring>

namespace {

// The texts Qt's Russian translation leaves in English.
class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    // The table is compiled in and no file is loaded, so the base class would report this
    // translator as empty although it has texts to give.
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*,
                      int) const override {
        struct Text {
            const char* context;
            const char* source;
            const char* russian;
        };
        static constexpr std::array<Text, 4> kTexts{{
            {"QAbstractFileIconProvider", "Folder", "Папка"},
            {"QAbstractFileIconProvider", "Drive", "Диск"},
            {"QAbstractFileIconProvider", "Shortcut", "Ярлык"},
            {"QAbstractFileIconProvider", "Unknown", "Неизвестный"},
        }};
        if (!context || !sourceText) return {};
        for (const Text& text : kTexts)
            if (std::strcmp(context, text.context) == 0 &&
                std::strcmp(sourceText, text.source) == 0)
                return QString::fromUtf8(text.russian);
        // A null string means "no translation here", and Qt then goes on to the next translator or
        // to the source text.
        return {};
    }
};

}  // namespace

bool InstallQtRussianTranslation() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    // "qt_ru" gathers the translations of every Qt module that has one.
    if (!translator->load(QStringLiteral("qt_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    // Qt asks the translator installed last first. The table therefore goes in before the
    // catalogue, so that it is reached just for texts the catalogue lacks. The application owns
    // both.
    QCoreApplication::installTranslator(new MissingQtTexts(QCoreApplication::instance()));
    return QCoreApplication::installTranslator(translator);
}

QString RussianFileSize(qint64 bytes) {
    static const QLocale russian(QLocale::Russian, QLocale::Russia);
    if (bytes < 1024) {
        // 1 байт, 2 байта, 5 байт, 11 байт, 21 байт, 22 байта.
        const qint64 last = bytes % 10;
        const qint64 lastTwo = bytes % 100;
        // The last digit decides, except for 12 to 14: 22 gives "байта", but 112 has 12 as its
        // last two digits and gives "байт".
        const bool few = last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14);
        return QStringLiteral("%1 %2").arg(bytes).arg(few ? QStringLiteral("байта")
                                                          : QStringLiteral("байт"));
    }
    static constexpr std::array<const char*, 3> kUnits{"КБ", "МБ", "ГБ"};
    double size = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    // Stops at the last unit, so larger files stay in ГБ. For 3145728 bytes, size starts at 3072
    // and one division gives 3,0 with unit 1, "МБ".
    while (size >= 1024 && unit + 1 < kUnits.size()) {
        size /= 1024;
        ++unit;
    }
    return russian.toString(size, 'f', 1) + QLatin1Char(' ') + QString::fromUtf8(kUnits[unit]);
}

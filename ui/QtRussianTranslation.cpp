#include "QtRussianTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallQtRussianTranslation() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    // "qt_ru" gathers the translations of every Qt module that has one.
    if (!translator->load(QStringLiteral("qt_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

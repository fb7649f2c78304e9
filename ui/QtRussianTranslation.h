#pragma once

#include <QString>
#include <QtGlobal>

// Qt's own texts (the file dialogs, the edit boxes' context menus, standard buttons) in
// Russian, as the rest of the interface, whatever the system's locale: loads Qt's Russian
// translation from Qt's translations folder into the running application, and the few texts
// that translation lacks (the file dialogs' types "Folder", "Drive"). Returns false when the
// translation is not installed; Qt's texts then stay in English.
bool InstallQtRussianTranslation();

// A file's size as the file dialogs show it, in Russian whatever the locale: "468 байт",
// "2 байта", "1,5 КБ", "3,2 МБ", "1,0 ГБ" (Qt's own gives "468 байты" or "468 bytes").
QString RussianFileSize(qint64 bytes);

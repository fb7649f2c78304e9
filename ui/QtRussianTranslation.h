#pragma once

// Qt's own texts (the file dialogs, the edit boxes' context menus, standard buttons) in
// Russian, as the rest of the interface, whatever the system's locale: loads Qt's Russian
// translation from Qt's translations folder into the running application. Returns false
// when the translation is not installed; Qt's texts then stay in English.
bool InstallQtRussianTranslation();

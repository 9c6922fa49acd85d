#pragma once

class QCoreApplication;

namespace tavrelo {

// Qt's own texts (the buttons of message boxes, the file dialogs, the editors' context menus, the command
// line's help) in Russian, like the rest of the program, whatever the desktop's language: Qt's Russian
// translations (Debian's qt6-translations-l10n) are installed into "app". False when they are not
// installed; Qt then speaks English.
bool InstallQtTranslations(QCoreApplication& app);

}  // namespace tavrelo

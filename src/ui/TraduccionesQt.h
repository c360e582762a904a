#pragma once
// Qt's own texts (the standard buttons of message boxes, the file dialogs)
// in the language chosen in cboIdioma: Qt's translation of that language
// (Debian's qt6-translations-l10n) replaces the one installed before.
#include <QString>

// `idioma`: an entry of cboIdioma ("Spanish", "English", ...). "Custom"
// keeps Spanish. False when no translation of Qt was found for it (Qt's
// texts then stay in English, Qt's own language).
bool InstalarTraduccionesQt(const QString& idioma);

// The code ("es", "en", ...) of the translation installed now; empty for none.
QString TraduccionQtInstalada();

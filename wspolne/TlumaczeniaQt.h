// Qt's own texts (file dialog, message box buttons, image reader errors) in Polish, from the
// translations the distribution installs with Qt (Debian: qt6-translations-l10n).
#pragma once

#include <QString>

class QCoreApplication;

// Installs Qt's Polish translations ("qtbase_pl") in the application, which owns them, from
// Qt's translations folder or, where Qt is shipped with the program, "translations" beside it.
// Returns an empty text when they are in place, otherwise what is missing (Qt's texts then
// stay in English).
QString ZaladujTlumaczeniaQt(QCoreApplication& AAplikacja);

// Qt's own texts (file dialog, message box buttons, image reader errors) in Polish, from the
// translations the distribution installs with Qt (Debian: qt6-translations-l10n).
#pragma once

#include <QString>

class QCoreApplication;

// Installs Qt's Polish translations ("qtbase_pl") in the application, which owns them.
// Returns an empty text when they are in place, otherwise what is missing (Qt's texts then
// stay in English).
QString ZaladujTlumaczeniaQt(QCoreApplication& AAplikacja);

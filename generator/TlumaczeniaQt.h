// Qt's own texts (dialog buttons such as "Cancel", "Yes", "No") in Polish, the language the
// programs speak to their users: the distribution's translations of Qt (qtbase_pl).
#pragma once

class QCoreApplication;
class QTranslator;

// Installs Qt's Polish translations on AAplikacja, from Qt's translations folder or, where Qt
// is shipped with the program, from "translations" beside the executable. Returns the installed
// translator (owned by AAplikacja), or nullptr when none is found: the texts stay English.
QTranslator* ZaladujTlumaczeniaQt(QCoreApplication& AAplikacja);

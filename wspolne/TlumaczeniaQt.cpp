#include "TlumaczeniaQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QString ZaladujTlumaczeniaQt(QCoreApplication& AAplikacja) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* tlumacz = new QTranslator(&AAplikacja);
    if (!tlumacz->load(QStringLiteral("qtbase_pl"), folder) ||
        !QCoreApplication::installTranslator(tlumacz)) {
        delete tlumacz;
        return QStringLiteral("brak tłumaczeń Qt qtbase_pl.qm w %1").arg(folder);
    }
    return {};
}

#include "TlumaczeniaQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QString ZaladujTlumaczeniaQt(QCoreApplication& AAplikacja) {
    // Qt's own folder; where Qt is shipped with the program, "translations" beside it.
    const QStringList foldery{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                              QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
    auto* tlumacz = new QTranslator(&AAplikacja);
    for (const QString& folder : foldery)
        if (tlumacz->load(QStringLiteral("qtbase_pl"), folder) &&
            QCoreApplication::installTranslator(tlumacz))
            return {};
    delete tlumacz;
    return QStringLiteral("brak tłumaczeń Qt qtbase_pl.qm w %1").arg(foldery.join(QStringLiteral(", ")));
}

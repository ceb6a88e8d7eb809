#include "TlumaczeniaQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QTranslator* ZaladujTlumaczeniaQt(QCoreApplication& AAplikacja) {
    auto* tlumacz = new QTranslator(&AAplikacja);
    for (const QString& folder : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                  QCoreApplication::applicationDirPath() + QStringLiteral("/translations")}) {
        if (tlumacz->load(QStringLiteral("qtbase_pl"), folder)) {
            QCoreApplication::installTranslator(tlumacz);
            return tlumacz;
        }
    }
    delete tlumacz;
    return nullptr;
}

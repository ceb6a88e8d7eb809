// Pictures of the main window and of both dialogs as they are shown, for a look by eye.
// Usage: fibrolay_zrzuty FOLDER   (under a real display, e.g. xvfb-run)
#include "BazaKabla.h"
#include "FibrolayMain.h"
#include "Przyklad.h"
#include "SchemaDialogs.h"
#include "SchemaRegistryStorage.h"
#include "Schemat.h"
#include "StandinHost.h"
#include "TlumaczeniaQt.h"
#include "vornDialog.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <iostream>

namespace {

void Zapisz(QWidget& AOkno, const QString& APlik) {
    AOkno.show();
    AOkno.raise();
    AOkno.activateWindow();
    if (!QTest::qWaitForWindowExposed(&AOkno))
        std::cerr << "window not exposed\n";
    QTest::qWait(300);
    if (!AOkno.grab().save(APlik))
        std::cerr << "cannot write " << APlik.toStdString() << "\n";
    else
        std::cout << APlik.toStdString() << "\n";
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir tymczasowy;
    qputenv("XDG_CONFIG_HOME", tymczasowy.filePath(QStringLiteral("config")).toUtf8());
    UstawKluczUstawien(QString::fromLocal8Bit(argv[0]));
    TAplikacja aplikacja(argc, argv);
    aplikacja.setApplicationName(QStringLiteral("Generator schematu kabla optycznego (rozwinięty)"));
    ZaladujTlumaczeniaQt(aplikacja);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/fibrolay-shots");
    QDir().mkpath(folder);

    const QString baza = tymczasowy.filePath(QStringLiteral("kabel.db"));
    UtworzBazeKabla(baza, TWariantBazy::WloknoPozaTrasa);
    TOpcjeHosta opcje;
    opcje.Database = baza.toStdString();
    opcje.ElementId = IdKablaK1;
    UstawOpcjeHosta(opcje);

    // Every dialog is pictured, then answered with its default button.
    int numer = 0;
    UstawPokazModalnie([&](QDialog& ADialog, const QString&) {
        const char* nazwy[] = {"dialog-bledu.png", "dialog-informacji.png", "dialog-zwykly-tekst.png",
                               "dialog-niepelnych-danych.png"};
        Zapisz(ADialog, folder + QLatin1Char('/') + QLatin1String(nazwy[std::min(numer++, 3)]));
        return KliknijDomyslny(ADialog);
    });

    TQsKabelMainForm okno;
    okno.FormCreate();
    Zapisz(okno, folder + QStringLiteral("/okno-glowne.png"));
    okno.btnGeneruj->click(); // the fibre leaves the route: the error dialog with the run's message
    PokazInformacje(QStringLiteral("Generator jest już uruchomiony. \r\nUruchom generator po zakończeniu "
                                   "poprzedniego zadania."),
                    QStringLiteral("vornGIS"));
    // A message that looks like markup is shown as written.
    PokazInformacje(QStringLiteral("Kabel <b>K-1</b> & <K-2>\r\n<i>bez kursywy</i>"),
                    QStringLiteral("vornGIS"));

    // The sample without the type row of branch cable K-002 and without the node row of the
    // pass-through well S-102: the run draws what it can and lists what is missing.
    const QString przyklad = tymczasowy.filePath(QStringLiteral("przyklad.db"));
    sqlite3* db = nullptr;
    sqlite3_open(przyklad.toUtf8().constData(), &db);
    UtworzSchemat(db);
    WypelnijPrzyklad(db);
    sqlite3_exec(
        db, "update SWIATLOWOD set ID_TYP_SWIATLOWODU = 99 where ID = 2; delete from WEZEL where ID = 13;",
        nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ZwolnijStandin();
    opcje.Database = przyklad.toStdString();
    opcje.ElementId = IdKablaPrzykladu;
    UstawOpcjeHosta(opcje);
    TQsKabelMainForm drugie;
    drugie.FormCreate();
    drugie.show();
    drugie.btnGeneruj->click();
    return 0;
}

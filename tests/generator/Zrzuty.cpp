// Pictures of the main window and of both dialogs as they are shown, for a look by eye.
// Usage: fibrolay_zrzuty FOLDER   (under a real display, e.g. xvfb-run)
#include "BazaKabla.h"
#include "FibrolayMain.h"
#include "SchemaDialogs.h"
#include "SchemaRegistryStorage.h"
#include "StandinHost.h"
#include "vornDialog.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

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
        const char* nazwy[] = {"dialog-bledu.png", "dialog-informacji.png", "dialog-zwykly-tekst.png"};
        Zapisz(ADialog, folder + QLatin1Char('/') + QLatin1String(nazwy[std::min(numer++, 2)]));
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
    return 0;
}

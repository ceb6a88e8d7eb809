// Pictures of the viewer's window for a look under Xvfb (not a test):
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/bin/schemaview_zrzuty DIR SAMPLE.jsonl [LARGE.jsonl]
// The sample fitted, and zoomed on its first splice closure with a fibre through it traced;
// a large drawing fitted, and zoomed on its busiest node.
#include "OknoSchematu.h"
#include "SladSchematu.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <iostream>

namespace {

void Zrzut(QWidget& AOkno, const QString& APlik) {
    QTest::qWait(200);
    AOkno.grab().save(APlik);
    std::cout << APlik.toStdString() << '\n';
}

TOknoSchematu* Otworz(const char* APlik) {
    auto* Okno = new TOknoSchematu(std::make_unique<TDokumentSchematu>(WczytajSlad(APlik)),
                                   QString::fromLocal8Bit(APlik));
    Okno->resize(1500, 900);
    Okno->show();
    if (!QTest::qWaitForWindowExposed(Okno))
        std::cerr << "the window was not shown\n";
    Okno->Widok()->DopasujCalosc();
    return Okno;
}

} // namespace

int main(int argc, char** argv) {
    QApplication Aplikacja(argc, argv);
    if (argc < 3) {
        std::cerr << "usage: schemaview_zrzuty DIR SAMPLE.jsonl [LARGE.jsonl]\n";
        return 2;
    }
    const QDir Folder(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(Folder.path());

    std::unique_ptr<TOknoSchematu> Przyklad(Otworz(argv[2]));
    Zrzut(*Przyklad, Folder.filePath(QStringLiteral("przyklad_calosc.png")));
    const TDokumentSchematu& D = Przyklad->Widok()->Dokument();
    for (const TKluczElementu& E : D.Elementy()) {
        if (E.SchemaType != 11102) // tsMufa
            continue;
        const int Mufa = D.ObiektyElementu(E).front();
        for (const TKluczElementu& W : D.Elementy()) {
            const int Wlokno = D.ObiektyElementu(W).front();
            if (W.SchemaType == 10048 && D.Obiekt(Wlokno).Obwiednia.Przecina(D.Obiekt(Mufa).Obwiednia)) {
                Przyklad->Widok()->PokazObiekty({D.Rodzic(Mufa) ? D.Rodzic(Mufa) : Mufa});
                Przyklad->Widok()->Zaznacz(Wlokno);
                Zrzut(*Przyklad, Folder.filePath(QStringLiteral("przyklad_mufa_wlokno.png")));
                break;
            }
        }
        break;
    }
    if (argc > 3) {
        std::unique_ptr<TOknoSchematu> Duzy(Otworz(argv[3]));
        Zrzut(*Duzy, Folder.filePath(QStringLiteral("duzy_calosc.png")));
        const int Wezel = Duzy->Widok()->Dokument().NajbardziejZajetyWezel();
        Duzy->Widok()->PokazObiekty({Wezel});
        Zrzut(*Duzy, Folder.filePath(QStringLiteral("duzy_wezel.png")));
        Duzy->Widok()->JedenDoJednego();
        Zrzut(*Duzy, Folder.filePath(QStringLiteral("duzy_wezel_1do1.png")));
    }
    return 0;
}

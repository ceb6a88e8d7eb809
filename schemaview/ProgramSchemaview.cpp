#include "ProgramSchemaview.h"

#include "BledyWiersza.h"
#include "DokumentSchematu.h"
#include "OknoSchematu.h"
#include "SladSchematu.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QStatusBar>

#include <cmath>

#include <iostream>
#include <string>
#include <vector>

namespace {

const char* const Uzycie =
    "Usage: schemaview [options] FILE.jsonl\n"
    "Shows a schema document saved as a call trace (the .jsonl the stand-in host writes):\n"
    "zoom with the wheel about the cursor, drag or arrow keys to pan, Home or F for the whole\n"
    "drawing, 1 for 1:1 (one schema unit a millimetre on the screen), Ctrl+F to search texts\n"
    "and element ids, a click on a fibre traces it, Esc clears the highlight.\n"
    "\n"
    "  --help    show this text and exit\n"
    "  --check   read the document and report what it holds, without a window\n"
    "\n"
    "A trace that cannot be read is not shown: the message names the file and the line.\n"
    "Traces larger than 1024 MB are refused; a text longer than 10000 bytes is shown cut.\n"
    "Exit codes: 0 shown or checked, 1 the document cannot be read, 2 bad command line.\n";

struct TWiersz {
    bool Pomoc = false;
    bool Sprawdz = false;
    std::string Plik;
};

TWiersz Parsuj(const std::vector<std::string>& AArgumenty) {
    TWiersz W;
    for (const std::string& A : AArgumenty) {
        if (A == "--help" || A == "-h")
            W.Pomoc = true;
        else if (A == "--check")
            W.Sprawdz = true;
        else if (A.starts_with("-") && A != "-")
            throw std::invalid_argument("nieznana opcja \"" + A + "\"");
        else if (!W.Plik.empty())
            throw std::invalid_argument("podaj jeden plik, nie \"" + W.Plik + "\" i \"" + A + "\"");
        else
            W.Plik = A;
    }
    if (W.Plik.empty() && !W.Pomoc)
        throw std::invalid_argument("brak pliku dokumentu (.jsonl)");
    return W;
}

} // namespace

int UruchomSchemaview(int argc, char** argv) {
    PrzylaczKonsole();
    TWiersz Wiersz;
    try {
        Wiersz = Parsuj(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& E) {
        ZglosBladWiersza(QStringLiteral("schemaview"),
                         QStringLiteral("schemaview: ") + QString::fromStdString(E.what()) +
                             QStringLiteral("\n(schemaview --help lists the options)"));
        return 2;
    }
    if (Wiersz.Pomoc) {
        std::cout << Uzycie;
        return 0;
    }
    if (Wiersz.Sprawdz)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication Aplikacja(argc, argv);
    Aplikacja.setApplicationName(QStringLiteral("schemaview"));

    std::unique_ptr<TDokumentSchematu> Dokument;
    try {
        Dokument = TDokumentSchematu::Otworz(Wiersz.Plik);
    } catch (const std::exception& E) {
        std::cerr << "schemaview: " << E.what() << '\n';
        if (!Wiersz.Sprawdz)
            QMessageBox::critical(nullptr, QStringLiteral("Schemat"),
                                  QStringLiteral("Nie można pokazać dokumentu.\n\n") +
                                      QString::fromStdString(E.what()));
        return 1;
    }
    // Coordinates each finite can still span more than a double holds: nothing could show that.
    const TObszarSchematu& Z = Dokument->Zasieg();
    if (!std::isfinite(Z.Szerokosc()) || !std::isfinite(Z.Wysokosc())) {
        const std::string Blad = Wiersz.Plik + ": zasięg rysunku nie jest skończony (" +
                                 std::to_string(Z.Szerokosc()) + " x " + std::to_string(Z.Wysokosc()) +
                                 " jednostek)";
        std::cerr << "schemaview: " << Blad << '\n';
        if (!Wiersz.Sprawdz)
            QMessageBox::critical(nullptr, QStringLiteral("Schemat"),
                                  QStringLiteral("Nie można pokazać dokumentu.\n\n") +
                                      QString::fromStdString(Blad));
        return 1;
    }
    const std::string Skrocone =
        Dokument->SkroconeTeksty() == 0
            ? std::string()
            : "teksty dłuższe niż " + std::to_string(NajdluzszyTekst) +
                  " bajtów pokazano skrócone: " + std::to_string(Dokument->SkroconeTeksty());
    if (!Skrocone.empty())
        std::cerr << "schemaview: " << Wiersz.Plik << ": " << Skrocone << '\n';
    if (Wiersz.Sprawdz) {
        std::cout << Wiersz.Plik << ": " << Dokument->Schemat().LiczbaWszystkichWywolan() << " wywołań, "
                  << Dokument->LiczbaObiektow() << " obiektów, " << Dokument->Elementy().size()
                  << " elementów, " << Dokument->Wezly().size() << " węzłów; zasięg " << Z.Szerokosc()
                  << " x " << Z.Wysokosc() << " jednostek" << (Skrocone.empty() ? "" : "; " + Skrocone)
                  << "\n";
        return 0;
    }
    TOknoSchematu Okno(std::move(Dokument), QFileInfo(QString::fromStdString(Wiersz.Plik)).fileName());
    if (!Skrocone.empty())
        Okno.statusBar()->showMessage(QString::fromStdString(Skrocone));
    Okno.show();
    return Aplikacja.exec();
}

// The device view editor's load and save of a view with 500 ports: a device with 500
// telecom ports, every one placed on its front view (a grid of 25 x 20 ports of 10 x 8 mm on
// a 300 x 200 mm face), no picture. And the editing of that view as the user sees it: an edit
// (a key move, its undo and its redo) with the redraw of the view and its painting on the
// screen, one step of a drag, and a zoom and a scroll of the canvas.
#include "Obraz.h"
#include "OknaDialogowe.h"
#include "PlotnoWidoku.h"
#include "Polecenie.h"
#include "ProgramBenchmarku.h"
#include "Schemat.h"
#include "StandinHost.h"
#include "frmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int LiczbaPortow = 500;
constexpr int Kolumny = 25;

// Creates a database file with its schema and runs AWypelnij on it in one transaction.
void UtworzBaze(const std::string& APlik, void (*ASchemat)(sqlite3*), void (*AWypelnij)(sqlite3*)) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(APlik.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot create " + APlik);
    }
    try {
        ASchemat(db);
        WykonajSkrypt(db, "BEGIN");
        AWypelnij(db);
        WykonajSkrypt(db, "COMMIT");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

// Device 10 ("U-10", node 100) with ports "1".."500" (ids 201...), the view type 1 "Front",
// view 50 of the device (link 60) and its 500 ports (ids 1001...); sequences above them.
void WypelnijWidok(sqlite3* ADb) {
    WykonajSkrypt(
        ADb, "INSERT INTO PASSPORT_TYPE (ID, ID_TYP_SCHEMA, NAZWA) VALUES (200, 8, 'Urządzenie');"
             "INSERT INTO URZADZENIE (ID, NR, ID_PASSPORT_TYPE) VALUES (10, 'U-10', 200);"
             "INSERT INTO WEZEL (ID, ID_ELEMENT, ID_TYP_WEZLA, ID_PASSPORT_TYPE) VALUES (100, 10, 5, 200);"
             "INSERT INTO WIDOK_URZADZENIA_TYP (ID, NAZWA, SZEROKOSC, WYSOKOSC)"
             " VALUES (1, 'Front', 'SZEROKOSC', 'WYSOKOSC');"
             "INSERT INTO WIDOK_URZADZENIA (ID, WU_TYP, SZEROKOSC, WYSOKOSC) VALUES (50, 1, 300, 200);"
             "INSERT INTO WIDOK_URZADZENIA_POWIAZANIE (ID, ID_PASSPORT_TYPE, ID_ELEMENT, ID_WIDOK)"
             " VALUES (60, 200, 10, 50);"
             "UPDATE EMU_SEQUENCE SET VALUE = 10000;");
    TPolecenie port(ADb, "INSERT INTO PORT (ID, NR, ID_WEZEL) VALUES (?, ?, 100)");
    TPolecenie portWidoku(ADb, "INSERT INTO WIDOK_URZADZENIA_PORT (ID, ID_WIDOK, NR, POZYCJA_X, POZYCJA_Y,"
                               " ROZMIAR_X, ROZMIAR_Y, B_RODZAJ) VALUES (?, 50, ?, ?, ?, 10, 8, 1)");
    for (int i = 0; i < LiczbaPortow; ++i) {
        const std::string nr = std::to_string(i + 1);
        port.Ustaw(1, std::int64_t{201 + i}).Ustaw(2, nr).Wykonaj();
        portWidoku.Ustaw(1, std::int64_t{1001 + i})
            .Ustaw(2, nr)
            .Ustaw(3, std::int64_t{2 + 12 * (i % Kolumny)})
            .Ustaw(4, std::int64_t{2 + 10 * (i / Kolumny)})
            .Wykonaj();
    }
}

void BezWierszy(sqlite3*) {}

// The database files, the host that hands out their logons, and the boxes answered unseen.
class TStanowisko {
public:
    TStanowisko() {
        if (!FFolder.isValid())
            throw std::runtime_error("no temporary folder");
        TOpcjeHosta opcje;
        opcje.Database = (FFolder.path() + QStringLiteral("/widok.db")).toStdString();
        opcje.SystemDatabase = (FFolder.path() + QStringLiteral("/widok-system.db")).toStdString();
        UtworzBaze(opcje.Database, UtworzSchemat, WypelnijWidok);
        UtworzBaze(opcje.SystemDatabase, UtworzSchematSystemowy, BezWierszy);
        UstawOpcjeHosta(opcje);

        FZapisaneOkna = OknaDialogowe();
        OknaDialogowe().Blad = [this](QWidget*, const QString& ATekst) { FKomunikaty << ATekst; };
        OknaDialogowe().Komunikat = [this](QWidget*, const QString& ATekst) { FKomunikaty << ATekst; };
        OknaDialogowe().Ostrzezenie = [this](QWidget*, const QString& ATekst) { FKomunikaty << ATekst; };
        OknaDialogowe().Pytanie = [](QWidget*, const QString&, const QString&) { return false; };
        OknaDialogowe().PokazModalnie = [](QDialog&) { return int(QDialog::Rejected); };
    }
    ~TStanowisko() { OknaDialogowe() = FZapisaneOkna; }
    TStanowisko(const TStanowisko&) = delete;
    TStanowisko& operator=(const TStanowisko&) = delete;

    // The editor started by the host on view 50 of device 10 and shown, which loads it.
    std::unique_ptr<TMain> Otworz() {
        auto okno = std::make_unique<TMain>(QStringList{"URZADZENIE", "10", "1", "50"},
                                            [] { return CoSchemaManager(); });
        okno->show();
        return okno;
    }

    // An error text when the editor showed a message or does not hold every port.
    std::string Blad(const TMain& AOkno) {
        if (!FKomunikaty.isEmpty())
            return FKomunikaty.join(QStringLiteral("; ")).toStdString();
        if (AOkno.Porty.size() != LiczbaPortow)
            return "the view holds " + std::to_string(AOkno.Porty.size()) + " ports";
        return {};
    }

private:
    QTemporaryDir FFolder;
    QStringList FKomunikaty;
    TOknaDialogowe FZapisaneOkna;
};

double Sekundy(std::chrono::steady_clock::time_point APoczatek) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - APoczatek).count();
}

void Wczytanie(benchmark::State& AState, TStanowisko& AStanowisko) {
    std::int64_t instrukcje = 0;
    double sekundyBazy = 0;
    for (auto _ : AState) {
        const auto poczatek = std::chrono::steady_clock::now();
        std::unique_ptr<TMain> okno = AStanowisko.Otworz();
        AState.SetIterationTime(Sekundy(poczatek));
        if (const std::string blad = AStanowisko.Blad(*okno); !blad.empty()) {
            AState.SkipWithError(blad.c_str());
            break;
        }
        instrukcje = okno->OracleSession->StatementCount();
        sekundyBazy += okno->OracleSession->DatabaseSeconds();
        okno.reset();
        QCoreApplication::processEvents();
    }
    AState.counters["ports"] = LiczbaPortow;
    AState.counters["statements"] = static_cast<double>(instrukcje);
    AState.counters["db_s"] = benchmark::Counter(sekundyBazy, benchmark::Counter::kAvgIterations);
}

void Zapis(benchmark::State& AState, TStanowisko& AStanowisko) {
    std::unique_ptr<TMain> okno = AStanowisko.Otworz();
    std::int64_t instrukcje = 0;
    double sekundyBazy = 0;
    for (auto _ : AState) {
        const std::int64_t przed = okno->OracleSession->StatementCount();
        const double sekundyPrzed = okno->OracleSession->DatabaseSeconds();
        const auto poczatek = std::chrono::steady_clock::now();
        const bool zapisany = okno->btnZapiszClick();
        AState.SetIterationTime(Sekundy(poczatek));
        if (const std::string blad = AStanowisko.Blad(*okno); !zapisany || !blad.empty()) {
            AState.SkipWithError(("not saved: " + blad).c_str());
            break;
        }
        instrukcje = okno->OracleSession->StatementCount() - przed;
        sekundyBazy += okno->OracleSession->DatabaseSeconds() - sekundyPrzed;
    }
    AState.counters["ports"] = LiczbaPortow;
    AState.counters["statements"] = static_cast<double>(instrukcje);
    AState.counters["db_s"] = benchmark::Counter(sekundyBazy, benchmark::Counter::kAvgIterations);
}

// The window's action of this shortcut.
QAction* Akcja(TMain& AOkno, const QKeySequence& AKlawisz) {
    for (QAction* a : AOkno.findChildren<QAction*>())
        if (a->shortcuts().contains(AKlawisz))
            return a;
    throw std::runtime_error("no action for " + AKlawisz.toString().toStdString());
}

// What the user waits for after an edit: the handler, the redraw into the canvas and the
// canvas painted on the screen.
void Odmaluj(TMain& AOkno) {
    AOkno.plotno->Przewijanie()->viewport()->repaint();
}

void Mysz(QWidget* AKontrolka, QEvent::Type ATyp, QPoint AP, Qt::MouseButtons APrzyciski) {
    QMouseEvent e(ATyp, AP, AKontrolka->mapToGlobal(AP), Qt::LeftButton, APrzyciski, Qt::NoModifier);
    QCoreApplication::sendEvent(AKontrolka, &e);
}

// AEdycja names the step measured: "move" (a 1 mm key move of one port), "undo" and "redo"
// (of such a move), "drag" (one mouse move while one port is dragged), "zoom" (Ctrl+wheel
// steps in and out), "scroll" (the zoomed canvas scrolled by 40 pixels); ASiatka with the grid;
// at the zoom APowiekszenie (8: the view drawn again at 24 screen pixels a mm, the selected port
// in the middle of the window; the zoom step goes from 6.4 to 8 and back).
void Edycja(benchmark::State& AState, TStanowisko& AStanowisko, const std::string& AEdycja, bool ASiatka,
            double APowiekszenie) {
    std::unique_ptr<TMain> okno = AStanowisko.Otworz();
    okno->resize(1200, 800);
    okno->cbSiatka->setChecked(ASiatka);
    okno->RysujWidok();
    QCoreApplication::processEvents();
    QAction* wPrawo = Akcja(*okno, QKeySequence(Qt::Key_Right));
    // the port in the middle of the grid, selected by a click (in the control's points)
    const QPoint naPlotnie(3 * (2 + 12 * 12) + 5, 3 * (2 + 10 * 10) + 5);
    if (APowiekszenie != 1) {
        okno->plotno->UstawPowiekszenie(APowiekszenie);
        okno->plotno->Przewijanie()->ensureVisible(static_cast<int>(naPlotnie.x() * APowiekszenie),
                                                   static_cast<int>(naPlotnie.y() * APowiekszenie), 500, 300);
        QCoreApplication::processEvents();
    }
    const QPoint port = (QPointF(naPlotnie) * APowiekszenie).toPoint();
    Mysz(okno->imgZdjecie, QEvent::MouseButtonPress, port, Qt::LeftButton);
    Mysz(okno->imgZdjecie, QEvent::MouseButtonRelease, port, Qt::NoButton);
    if (okno->Zaznaczone.size() != 1) {
        AState.SkipWithError("the port was not selected");
        return;
    }
    if (AEdycja == "undo" || AEdycja == "redo")
        wPrawo->trigger();
    if (AEdycja == "redo")
        okno->actCofnij->trigger();
    if (AEdycja == "drag")
        Mysz(okno->imgZdjecie, QEvent::MouseButtonPress, port, Qt::LeftButton);
    if (AEdycja == "scroll" && APowiekszenie == 1)
        okno->plotno->UstawPowiekszenie(2);
    int krok = 0;
    for (auto _ : AState) {
        const auto poczatek = std::chrono::steady_clock::now();
        if (AEdycja == "move")
            wPrawo->trigger();
        else if (AEdycja == "undo")
            okno->actCofnij->trigger();
        else if (AEdycja == "redo")
            okno->actPonow->trigger();
        else if (AEdycja == "drag")
            Mysz(okno->imgZdjecie, QEvent::MouseMove,
                 port + (QPointF(3 * (krok % 20), 0) * APowiekszenie).toPoint(), Qt::LeftButton);
        else if (AEdycja == "zoom")
            okno->plotno->UstawPowiekszenie(krok % 2 ? APowiekszenie : APowiekszenie == 1 ? 1.25 : 6.4);
        else
            okno->plotno->Przewijanie()->horizontalScrollBar()->setValue(40 * (krok % 20));
        Odmaluj(*okno);
        AState.SetIterationTime(Sekundy(poczatek));
        // back to the same start, untimed
        if (AEdycja == "move")
            okno->actCofnij->trigger();
        else if (AEdycja == "undo")
            okno->actPonow->trigger();
        else if (AEdycja == "redo")
            okno->actCofnij->trigger();
        ++krok;
    }
    if (const std::string blad = AStanowisko.Blad(*okno); !blad.empty())
        AState.SkipWithError(blad.c_str());
    if (AEdycja == "drag")
        Mysz(okno->imgZdjecie, QEvent::MouseButtonRelease, port, Qt::NoButton);
    okno->Zmodyfikowany = false;
    AState.counters["ports"] = LiczbaPortow;
    AState.counters["statements"] = 0;
    AState.counters["db_s"] = 0;
}

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<TStanowisko> stanowisko;
    return GlownaBenchmarkow(argc, argv, [&stanowisko] {
        stanowisko = std::make_unique<TStanowisko>();
        benchmark::RegisterBenchmark(
            "rackface/load/ports:500",
            [&stanowisko](benchmark::State& AState) { Wczytanie(AState, *stanowisko); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("rackface/save/ports:500",
                                     [&stanowisko](benchmark::State& AState) { Zapis(AState, *stanowisko); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        for (const double powiekszenie : {1.0, 8.0})
            for (const char* edycja : {"move", "undo", "redo", "drag", "zoom", "scroll"})
                for (const bool siatka : {false, true})
                    benchmark::RegisterBenchmark(
                        (std::string("rackface/edit/") + edycja + (siatka ? "/grid" : "") +
                         (powiekszenie != 1 ? "/zoom:8" : "") + "/ports:500")
                            .c_str(),
                        [&stanowisko, edycja, siatka, powiekszenie](benchmark::State& AState) {
                            Edycja(AState, *stanowisko, edycja, siatka, powiekszenie);
                        })
                        ->UseManualTime()
                        ->Unit(benchmark::kMillisecond);
    });
}

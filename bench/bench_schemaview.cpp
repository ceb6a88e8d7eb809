// The viewer on the largest synthetic network's drawing: opening its call trace (reading it
// back into a document, the viewer's tables and the first use of the spatial index; as
// schemaview does it, on two threads, and on one), and one
// full-window frame of 1920 x 1080 pixels at three zooms: the whole drawing, 1:1 over the
// busiest node (at 96 pixels an inch) and the zoom halfway between the two (geometric mean).
#include "BazaSyntetyczna.h"
#include "DokumentSchematu.h"
#include "DokumentStandin.h"
#include "OdwzorowanieWidoku.h"
#include "PomiarPrzebiegu.h"
#include "ProgramBenchmarku.h"
#include "SladSchematu.h"
#include "StandinHost.h"
#include "WidokSchematu.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int SzerokoscKadru = 1920;
constexpr int WysokoscKadru = 1080;
constexpr double DpiKadru = 96;

// The trace of the largest size's run, written once before any timing, and its document.
struct TSlad {
    QTemporaryDir Folder;
    std::string Plik;
    std::unique_ptr<TDokumentSchematu> Dokument;
};

// Raises std::runtime_error when the run fails.
TSlad& Slad(TBazySyntetyczne& ABazy) {
    static TSlad Wynik;
    if (Wynik.Plik.empty()) {
        const TBazaSyntetyczna& baza = ABazy.Baza(RozmiarySieci().size() - 1);
        const TPomiarPrzebiegu pomiar = UruchomPrzebieg(baza.Plik(), IdKablaSyntetycznego);
        if (pomiar.Kod != 0)
            throw std::runtime_error("the run ended with code " + std::to_string(pomiar.Kod) + ": " +
                                     pomiar.Komunikaty);
        const std::string plik = (Wynik.Folder.path() + QStringLiteral("/dokument.jsonl")).toStdString();
        ZapiszDokument(plik, OstatniStandin()->Schemat());
        ZwolnijStandin();
        Wynik.Plik = plik;
        Wynik.Dokument = TDokumentSchematu::Otworz(plik);
    }
    return Wynik;
}

// AJedenWatek: read the trace, then build the drawing, on this thread alone; else as schemaview
// opens a file (the trace replayed on another thread while this one builds the drawing).
void Otworz(benchmark::State& AState, TBazySyntetyczne& ABazy, bool AJedenWatek) {
    std::string plik;
    try {
        plik = Slad(ABazy).Plik;
    } catch (const std::exception& E) {
        AState.SkipWithError(E.what());
        return;
    }
    std::size_t obiekty = 0, wywolania = 0;
    for (auto _ : AState) {
        const auto dokument = AJedenWatek ? std::make_unique<TDokumentSchematu>(WczytajSlad(plik))
                                          : TDokumentSchematu::Otworz(plik);
        benchmark::DoNotOptimize(dokument->Rysunek().Szukaj(dokument->Zasieg()).size()); // builds the index
        obiekty = static_cast<std::size_t>(dokument->LiczbaObiektow());
        wywolania = dokument->Schemat().LiczbaWszystkichWywolan();
    }
    AState.counters["objects"] = static_cast<double>(obiekty);
    AState.counters["host_calls"] = static_cast<double>(wywolania);
    AState.counters["bytes"] = static_cast<double>(std::filesystem::file_size(plik));
    AState.counters["peak_rss_MiB"] = SzczytPamieciMiB();
}

enum class TZoom { Calosc, JedenDoJednego, Srodkowy };

void Kadr(benchmark::State& AState, TBazySyntetyczne& ABazy, TZoom AZoom) {
    TDokumentSchematu* dokument = nullptr;
    try {
        dokument = Slad(ABazy).Dokument.get();
    } catch (const std::exception& E) {
        AState.SkipWithError(E.what());
        return;
    }
    TOdwzorowanieWidoku odwzorowanie;
    odwzorowanie.UstawRozmiar(QSizeF(SzerokoscKadru, WysokoscKadru));
    odwzorowanie.Dopasuj(dokument->Rysunek().Arkusz());
    const double calosc = odwzorowanie.Skala();
    const double jedenDoJednego = DpiKadru / TOdwzorowanieWidoku::MilimetrowNaCal;
    if (AZoom != TZoom::Calosc) {
        const TObszarSchematu& wezel = dokument->Obiekt(dokument->NajbardziejZajetyWezel()).Obwiednia;
        odwzorowanie.UstawSrodek({(wezel.MinX + wezel.MaxX) / 2, (wezel.MinY + wezel.MaxY) / 2});
        odwzorowanie.UstawSkale(AZoom == TZoom::JedenDoJednego ? jedenDoJednego
                                                               : std::sqrt(calosc * jedenDoJednego));
    }
    // The view's frame as paintEvent draws it, into an image like the window's backing store.
    const TWidokSchematu widok(*dokument);
    QImage obraz(SzerokoscKadru, WysokoscKadru, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : AState) {
        QPainter painter(&obraz);
        widok.RysujKadr(painter, odwzorowanie);
    }
    AState.counters["objects_drawn"] =
        static_cast<double>(dokument->Rysunek().Szukaj(odwzorowanie.Widoczny()).size());
    AState.counters["px_per_unit"] = odwzorowanie.Skala();
}

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<TBazySyntetyczne> bazy;
    return GlownaBenchmarkow(argc, argv, [&bazy] {
        bazy = std::make_unique<TBazySyntetyczne>();
        const std::string rozmiar = RozmiarySieci().back().Nazwa;
        for (const bool jedenWatek : {false, true})
            benchmark::RegisterBenchmark(
                ("schemaview/" + rozmiar + (jedenWatek ? "/open_one_thread" : "/open")).c_str(),
                [&bazy, jedenWatek](benchmark::State& AState) { Otworz(AState, *bazy, jedenWatek); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        for (const auto& [nazwa, zoom] : {std::pair{"frame_fit_all", TZoom::Calosc},
                                          std::pair{"frame_1to1_busiest_node", TZoom::JedenDoJednego},
                                          std::pair{"frame_middle_zoom", TZoom::Srodkowy}})
            benchmark::RegisterBenchmark(
                ("schemaview/" + rozmiar + "/" + nazwa).c_str(),
                [&bazy, zoom](benchmark::State& AState) { Kadr(AState, *bazy, zoom); })
                ->Unit(benchmark::kMillisecond);
    });
}

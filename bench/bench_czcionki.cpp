// The PDF of the largest synthetic network's drawing with the fonts the process is given: run
// once per kind of font by scripts/bench.sh, each time under a font configuration that offers
// one font file only (FONTCONFIG_FILE), its kind named by VORN_BENCH_CZCIONKA. The drawing is
// built once; each repetition writes the PDF alone.
#include "BazaSyntetyczna.h"
#include "DokumentStandin.h"
#include "PomiarPrzebiegu.h"
#include "ProgramBenchmarku.h"
#include "StandinHost.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

void PiszPdf(benchmark::State& AState, TBazySyntetyczne& ABazy,
             std::shared_ptr<TStandinSchemaManager>& AHost) {
    const std::size_t Rozmiar = RozmiarySieci().size() - 1;
    if (!AHost) {
        const TPomiarPrzebiegu Pomiar = UruchomPrzebieg(ABazy.Baza(Rozmiar).Plik(), IdKablaSyntetycznego);
        if (Pomiar.Kod != 0) {
            AState.SkipWithError(("the run ended with code " + std::to_string(Pomiar.Kod)).c_str());
            return;
        }
        AHost = OstatniStandin();
        ZwolnijStandin();
    }
    QTemporaryDir Folder;
    const std::string Plik = (Folder.path() + QStringLiteral("/dokument.pdf")).toStdString();
    const TStandinSchema& Schemat = AHost->Schemat();
    for (auto _ : AState) {
        std::string Blad;
        ZapiszDokumenty({Plik}, Schemat, [&Blad](const std::string& APlik, const std::string& ABlad) {
            Blad = APlik + ": " + ABlad;
        });
        if (!Blad.empty()) {
            AState.SkipWithError(Blad.c_str());
            return;
        }
    }
    AState.counters["bytes"] = static_cast<double>(QFileInfo(QString::fromStdString(Plik)).size());
    AState.counters["host_calls"] = static_cast<double>(Schemat.LiczbaWszystkichWywolan());
}

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<TBazySyntetyczne> Bazy;
    std::shared_ptr<TStandinSchemaManager> Host;
    return GlownaBenchmarkow(argc, argv, [&Bazy, &Host] {
        Bazy = std::make_unique<TBazySyntetyczne>();
        const char* Rodzaj = std::getenv("VORN_BENCH_CZCIONKA");
        const std::string Nazwa =
            "pdf_font/" + std::string(Rodzaj ? Rodzaj : "system") + "/" + RozmiarySieci().back().Nazwa;
        benchmark::RegisterBenchmark(
            Nazwa.c_str(), [&Bazy, &Host](benchmark::State& AState) { PiszPdf(AState, *Bazy, Host); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    });
}

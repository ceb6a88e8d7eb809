// Rendering the document of the largest synthetic network's run to SVG and PNG through the
// stand-in's document writer, the same path as --document.
#include "BazaSyntetyczna.h"
#include "DokumentStandin.h"
#include "PomiarPrzebiegu.h"
#include "ProgramBenchmarku.h"
#include "StandinHost.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// The finished run of the largest size, drawn once before any timing, and where it is written.
struct TDokument {
    std::shared_ptr<TStandinSchemaManager> Host;
    QTemporaryDir Folder;
};

// Raises std::runtime_error when the run fails.
void Dokument(TDokument& ADokument, TBazySyntetyczne& ABazy) {
    if (!ADokument.Host) {
        const TBazaSyntetyczna& baza = ABazy.Baza(RozmiarySieci().size() - 1);
        const TPomiarPrzebiegu pomiar = UruchomPrzebieg(baza.Plik(), IdKablaSyntetycznego);
        if (pomiar.Kod != 0)
            throw std::runtime_error("the run ended with code " + std::to_string(pomiar.Kod) + ": " +
                                     pomiar.Komunikaty);
        ADokument.Host = OstatniStandin();
    }
}

void Rysuj(benchmark::State& AState, TDokument& ADokument, TBazySyntetyczne& ABazy,
           const std::string& ARozszerzenie) {
    try {
        Dokument(ADokument, ABazy);
    } catch (const std::exception& E) {
        AState.SkipWithError(E.what());
        return;
    }
    const std::string plik =
        (ADokument.Folder.path() + QStringLiteral("/dokument")).toStdString() + ARozszerzenie;
    const TStandinSchema& schemat = ADokument.Host->Schemat();
    for (auto _ : AState) {
        try {
            ZapiszDokument(plik, schemat.Wywolania(), schemat.Obiekty());
        } catch (const std::exception& E) {
            AState.SkipWithError(E.what());
            break;
        }
    }
    if (AState.error_occurred())
        return;
    AState.counters["objects"] = static_cast<double>(schemat.Obiekty().size());
    AState.counters["host_calls"] = static_cast<double>(schemat.Wywolania().size());
    AState.counters["bytes"] = static_cast<double>(std::filesystem::file_size(plik));
}

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<TBazySyntetyczne> bazy;
    TDokument dokument;
    return GlownaBenchmarkow(argc, argv, [&bazy, &dokument] {
        bazy = std::make_unique<TBazySyntetyczne>();
        const std::string rozmiar = RozmiarySieci().back().Nazwa;
        for (const char* rozszerzenie : {".svg", ".png"})
            benchmark::RegisterBenchmark(("render/" + rozmiar + "/" + std::string(rozszerzenie + 1)).c_str(),
                                         [&bazy, &dokument, rozszerzenie](benchmark::State& AState) {
                                             Rysuj(AState, dokument, *bazy, rozszerzenie);
                                         })
                ->Unit(benchmark::kMillisecond);
    });
}

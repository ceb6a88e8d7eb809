// Writing the documents of the synthetic networks' runs through the stand-in's writers, the
// same path as --document: each format alone and all four together, for every size, with the
// default options (A3 landscape at 1:1, 150 dpi). A document of the largest size takes long:
// each is written once per repetition.
#include "BazaSyntetyczna.h"
#include "DokumentStandin.h"
#include "PomiarPrzebiegu.h"
#include "ProgramBenchmarku.h"
#include "StandinHost.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <array>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The finished run of one size, drawn once before any timing, and where it is written.
struct TDokument {
    std::shared_ptr<TStandinSchemaManager> Host;
    QTemporaryDir Folder;
};

// Raises std::runtime_error when the run fails.
void Dokument(TDokument& ADokument, TBazySyntetyczne& ABazy, std::size_t ARozmiar) {
    if (!ADokument.Host) {
        const TBazaSyntetyczna& baza = ABazy.Baza(ARozmiar);
        const TPomiarPrzebiegu pomiar = UruchomPrzebieg(baza.Plik(), IdKablaSyntetycznego);
        if (pomiar.Kod != 0)
            throw std::runtime_error("the run ended with code " + std::to_string(pomiar.Kod) + ": " +
                                     pomiar.Komunikaty);
        ADokument.Host = OstatniStandin();
        ZwolnijStandin();
    }
}

// Every file the documents wrote into the folder, emptied out after counting: bytes and
// pages (PDF pages, PNG pictures: the overview and its tiles).
void Policz(const QString& AFolder, double& ABajty, double& AStrony) {
    ABajty = 0;
    AStrony = 0;
    static const QRegularExpression StronaPdf(QStringLiteral("/Type\\s*/Page[^s]"));
    QDirIterator pliki(AFolder, QDir::Files, QDirIterator::Subdirectories); // tiles in their folder too
    while (pliki.hasNext()) {
        const QFileInfo plik(pliki.next());
        ABajty += static_cast<double>(plik.size());
        if (plik.suffix() == QLatin1String("pdf")) {
            QFile pdf(plik.filePath());
            if (pdf.open(QIODevice::ReadOnly))
                AStrony += static_cast<double>(QString::fromLatin1(pdf.readAll()).count(StronaPdf));
        } else {
            AStrony += 1;
        }
        QFile::remove(plik.filePath());
    }
    for (const QFileInfo& folder : QDir(AFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(folder.filePath()).removeRecursively();
}

void Zapisz(benchmark::State& AState, TDokument& ADokument, TBazySyntetyczne& ABazy, std::size_t ARozmiar,
            const std::vector<std::string>& ARozszerzenia) {
    try {
        Dokument(ADokument, ABazy, ARozmiar);
    } catch (const std::exception& E) {
        AState.SkipWithError(E.what());
        return;
    }
    std::vector<std::string> pliki;
    for (const std::string& r : ARozszerzenia)
        pliki.push_back((ADokument.Folder.path() + QStringLiteral("/dokument")).toStdString() + r);
    const TStandinSchema& schemat = ADokument.Host->Schemat();
    double bajty = 0, strony = 0, szczyt = 0;
    for (auto _ : AState) {
        ZerujSzczytPamieci();
        std::string blad;
        ZapiszDokumenty(pliki, schemat, [&blad](const std::string& APlik, const std::string& ABlad) {
            blad = APlik + ": " + ABlad;
        });
        szczyt = SzczytPamieciMiB();
        if (!blad.empty()) {
            AState.SkipWithError(blad.c_str());
            break;
        }
        AState.PauseTiming();
        Policz(ADokument.Folder.path(), bajty, strony);
        AState.ResumeTiming();
    }
    if (AState.error_occurred())
        return;
    AState.counters["host_calls"] = static_cast<double>(schemat.LiczbaWszystkichWywolan());
    AState.counters["bytes"] = bajty;
    AState.counters["pages"] = strony;
    AState.counters["peak_rss_MiB"] = szczyt;
}

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<TBazySyntetyczne> bazy;
    std::array<TDokument, 4> dokumenty;
    return GlownaBenchmarkow(argc, argv, [&bazy, &dokumenty] {
        bazy = std::make_unique<TBazySyntetyczne>();
        const std::vector<std::pair<std::string, std::vector<std::string>>> rodzaje = {
            {"jsonl", {".jsonl"}},
            {"svg", {".svg"}},
            {"pdf", {".pdf"}},
            {"png", {".png"}},
            {"all", {".jsonl", ".svg", ".png", ".pdf"}}};
        for (std::size_t rozmiar = 0; rozmiar < RozmiarySieci().size(); ++rozmiar)
            for (const auto& [nazwa, rozszerzenia] : rodzaje)
                benchmark::RegisterBenchmark(
                    ("document/" + std::string(RozmiarySieci()[rozmiar].Nazwa) + "/" + nazwa).c_str(),
                    [&bazy, &dokumenty, rozmiar, rozszerzenia](benchmark::State& AState) {
                        Zapisz(AState, dokumenty[rozmiar], *bazy, rozmiar, rozszerzenia);
                    })
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(1)
                    ->Repetitions(1);
    });
}

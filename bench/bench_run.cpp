// The whole generation run on synthetic networks of four sizes: loading the cable, the run
// (preparation, layout, painting into the stand-in host, no files written) and the figures
// that tell where the time goes. Run time is wall time (manual time per iteration). The
// largest size runs once more through ODBC: unixODBC and the SQLite ODBC driver on the
// same file, with the tests' ODBC set-up.
#include "BazaSyntetyczna.h"
#include "PomiarPrzebiegu.h"
#include "ProgramBenchmarku.h"
#include "StandinHost.h"
#include "ZrodloOdbc.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

// ALogon: the database name the run logs on with (the file, or the file through ODBC).
void Przebieg(benchmark::State& AState, const TBazaSyntetyczna& ABaza, const std::string& ALogon) {
    ZwolnijStandin();
    const double pamiecPrzed = PamiecMiB();
    ZerujSzczytPamieci();

    // The first run on each database in this process, taken while warming up: the one whose
    // pages and allocations are all new.
    static std::map<std::string, double> pierwszyPrzebieg;
    TPomiarPrzebiegu pomiar;
    double sekundyBazy = 0;
    for (auto _ : AState) {
        pomiar = UruchomPrzebieg(ALogon, IdKablaSyntetycznego);
        pierwszyPrzebieg.try_emplace(ALogon, pomiar.Sekundy);
        if (pomiar.Kod != 0) {
            AState.SkipWithError(
                ("the run ended with code " + std::to_string(pomiar.Kod) + ": " + pomiar.Komunikaty).c_str());
            break;
        }
        if (pomiar.Instrukcje == 0) { // every run reads the cable at the least
            AState.SkipWithError("the run's figures could not be read before the window freed the model");
            break;
        }
        AState.SetIterationTime(pomiar.Sekundy);
        sekundyBazy += pomiar.SekundyBazy;
        ZwolnijStandin();
    }

    const TParametrySyntetyczne& p = ABaza.Parametry();
    AState.counters["route_nodes"] = p.Wezly;
    AState.counters["cable_fibres"] = p.Wlokna;
    AState.counters["branches"] = p.Odgalezienia;
    AState.counters["depth"] = p.Glebokosc;
    AState.counters["rows"] = static_cast<double>(ABaza.Wiersze());
    AState.counters["statements"] = static_cast<double>(pomiar.Instrukcje);
    AState.counters["db_s"] = benchmark::Counter(sekundyBazy, benchmark::Counter::kAvgIterations);
    AState.counters["host_calls"] = static_cast<double>(pomiar.WywolaniaHosta);
    AState.counters["fibres"] = static_cast<double>(pomiar.Wlokna);
    AState.counters["peak_rss_MiB"] = SzczytPamieciMiB();
    AState.counters["cold_ms"] = pierwszyPrzebieg[ALogon] * 1e3;
    AState.counters["rss_growth_MiB"] = SzczytPamieciMiB() - pamiecPrzed;
}

double Mediana(std::vector<double> AWartosci) {
    std::sort(AWartosci.begin(), AWartosci.end());
    const std::size_t n = AWartosci.size();
    return n % 2 ? AWartosci[n / 2] : (AWartosci[n / 2 - 1] + AWartosci[n / 2]) / 2;
}

// Every size once, from the smallest up, round after round; the growth figure of each size
// is the median over the rounds of its time divided by the time of the size before in the
// same round. A machine whose speed drifts changes a round as a whole, not one size
// against another, as it may when each size is timed at its own moment.
void Rundy(benchmark::State& AState, TBazySyntetyczne& ABazy) {
    const std::size_t liczba = RozmiarySieci().size();
    std::vector<std::vector<double>> ilorazy(liczba - 1);
    for (auto _ : AState) {
        std::vector<double> sekundy;
        for (std::size_t i = 0; i < liczba; ++i) {
            const TPomiarPrzebiegu pomiar = UruchomPrzebieg(ABazy.Baza(i).Plik(), IdKablaSyntetycznego);
            ZwolnijStandin();
            if (pomiar.Kod != 0) {
                AState.SkipWithError(("the run ended with code " + std::to_string(pomiar.Kod)).c_str());
                return;
            }
            sekundy.push_back(pomiar.Sekundy);
        }
        for (std::size_t i = 1; i < liczba; ++i)
            ilorazy[i - 1].push_back(sekundy[i] / sekundy[i - 1]);
        AState.SetIterationTime(std::accumulate(sekundy.begin(), sekundy.end(), 0.0));
    }
    for (std::size_t i = 1; i < liczba; ++i)
        AState.counters[std::string("ratio_") + RozmiarySieci()[i].Nazwa] = Mediana(ilorazy[i - 1]);
    AState.counters["rounds"] = static_cast<double>(ilorazy[0].size());
}

void Rejestruj(TBazySyntetyczne& ABazy) {
    const std::size_t najwiekszy = RozmiarySieci().size() - 1;
    for (std::size_t i = 0; i <= najwiekszy + 1; ++i) {
        const bool odbc = i > najwiekszy;
        const std::size_t r = odbc ? najwiekszy : i;
        const TRozmiarSieci& rozmiar = RozmiarySieci()[r];
        const TParametrySyntetyczne& p = rozmiar.Parametry;
        const std::string nazwa =
            (odbc ? "run_odbc/" : "run/") + std::string(rozmiar.Nazwa) + "/nodes:" + std::to_string(p.Wezly) +
            "/fibres:" + std::to_string(p.Wlokna) + "/branches:" + std::to_string(p.Odgalezienia) +
            "/depth:" + std::to_string(p.Glebokosc);
        // The database is created on the benchmark's first call, before its timing starts.
        benchmark::RegisterBenchmark(nazwa.c_str(),
                                     [&ABazy, r, odbc](benchmark::State& AState) {
                                         const TBazaSyntetyczna* baza = nullptr;
                                         try {
                                             baza = &ABazy.Baza(r);
                                         } catch (const std::exception& E) {
                                             AState.SkipWithError(E.what());
                                             return;
                                         }
                                         Przebieg(AState, *baza,
                                                  odbc ? ZrodloOdbc::NazwaBazy(baza->Plik()) : baza->Plik());
                                     })
            ->UseManualTime()
            ->MinWarmUpTime(0.5)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("rounds",
                                 [&ABazy](benchmark::State& AState) {
                                     try {
                                         for (std::size_t i = 0; i < RozmiarySieci().size(); ++i)
                                             ABazy.Baza(i);
                                     } catch (const std::exception& E) {
                                         AState.SkipWithError(E.what());
                                         return;
                                     }
                                     Rundy(AState, ABazy);
                                 })
        ->UseManualTime()
        ->MinWarmUpTime(0.5)
        ->MinTime(6.0)
        ->Repetitions(1)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<TBazySyntetyczne> bazy;
    return GlownaBenchmarkow(argc, argv, [&bazy] {
        bazy = std::make_unique<TBazySyntetyczne>();
        Rejestruj(*bazy);
    });
}

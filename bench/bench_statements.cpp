// Where the database time of one whole run goes, statement by statement: every statement
// SQLite runs during the run, grouped by its text with the numbers in it taken out (the
// id lists pasted into substitution variables make a new text each time), with its runs,
// its different texts and its time from the first step to the reset, the most expensive
// first. Statements that the host functions run inside another statement are listed too;
// their time is part of the outer statement's as well.
// Usage: bench_statements [SIZE] [COUNT] [PLANS]   (SIZE of the synthetic networks, default
// the largest; COUNT lines, default 15; the query plans of the first PLANS, default 3)
#include "BazaSyntetyczna.h"
#include "PomiarPrzebiegu.h"
#include "ProgramBenchmarku.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <exception>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using TZegar = std::chrono::steady_clock;

struct TInstrukcja {
    long long Wykonania = 0;
    double Sekundy = 0;
    std::set<std::string> Teksty;
    std::vector<std::string> Plan; // SQLite's query plan of the family's first text
};

// The statement's text with every number and list of numbers written as "#".
std::string Rodzina(const std::string& ASql) {
    std::string wynik;
    for (std::size_t i = 0; i < ASql.size();) {
        const bool poczatekLiczby =
            (std::isdigit(static_cast<unsigned char>(ASql[i])) ||
             (ASql[i] == '-' && i + 1 < ASql.size() &&
              std::isdigit(static_cast<unsigned char>(ASql[i + 1])))) &&
            (wynik.empty() ||
             !(std::isalnum(static_cast<unsigned char>(wynik.back())) || wynik.back() == '_'));
        if (!poczatekLiczby) {
            wynik += ASql[i++];
            continue;
        }
        while (i < ASql.size() && (std::isdigit(static_cast<unsigned char>(ASql[i])) || ASql[i] == ',' ||
                                   ASql[i] == '-' || ASql[i] == '.'))
            ++i;
        wynik += '#';
    }
    return wynik;
}

// EXPLAIN QUERY PLAN of ASql on the statement's own connection (the host functions are
// registered there), one line per step, indented by depth.
std::vector<std::string> Plan(sqlite3* ADb, const std::string& ASql) {
    std::vector<std::string> plan;
    sqlite3_stmt* instrukcja = nullptr;
    if (sqlite3_prepare_v2(ADb, ("EXPLAIN QUERY PLAN " + ASql).c_str(), -1, &instrukcja, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(instrukcja);
        return {std::string("(no plan: ") + sqlite3_errmsg(ADb) + ")"};
    }
    std::map<int, int> glebokosci; // step id -> depth
    while (sqlite3_step(instrukcja) == SQLITE_ROW) {
        const int glebokosc = glebokosci[sqlite3_column_int(instrukcja, 1)] + 1;
        glebokosci[sqlite3_column_int(instrukcja, 0)] = glebokosc;
        plan.push_back(std::string(2 * glebokosc, ' ') +
                       reinterpret_cast<const char*>(sqlite3_column_text(instrukcja, 3)));
    }
    sqlite3_finalize(instrukcja);
    return plan;
}

// Families of statements -> runs and time, filled while the run goes on; the start of
// each statement running now. SQLite's own profile times have whole milliseconds only.
std::map<std::string, TInstrukcja> GProfil;
std::map<sqlite3_stmt*, TZegar::time_point> GPoczatki;
bool GWPlanie = false; // the plan's own statement is not traced

int Zapisz(unsigned AZdarzenie, void*, void* AInstrukcja, void*) {
    if (GWPlanie)
        return 0;
    auto* instrukcja = static_cast<sqlite3_stmt*>(AInstrukcja);
    if (AZdarzenie == SQLITE_TRACE_STMT) {
        GPoczatki.try_emplace(instrukcja, TZegar::now());
        return 0;
    }
    const auto poczatek = GPoczatki.find(instrukcja);
    if (poczatek == GPoczatki.end())
        return 0;
    const std::string tekst = sqlite3_sql(instrukcja);
    TInstrukcja& wpis = GProfil[Rodzina(tekst)];
    ++wpis.Wykonania;
    wpis.Sekundy += std::chrono::duration<double>(TZegar::now() - poczatek->second).count();
    wpis.Teksty.insert(tekst);
    GPoczatki.erase(poczatek);
    if (wpis.Wykonania == 1 && GPoczatki.empty()) {
        GWPlanie = true;
        wpis.Plan = Plan(sqlite3_db_handle(instrukcja), tekst);
        GWPlanie = false;
    }
    return 0;
}

// Run on every connection opened from now on.
int Sledz(sqlite3* ADb, char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(ADb, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, Zapisz, nullptr);
    return SQLITE_OK;
}

// The text on one line, at most ADlugosc characters.
std::string Skrot(const std::string& ASql, std::size_t ADlugosc) {
    std::string wynik;
    for (const char c : ASql) {
        const bool odstep = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (odstep && (wynik.empty() || wynik.back() == ' '))
            continue;
        wynik += odstep ? ' ' : c;
    }
    return wynik.size() > ADlugosc ? wynik.substr(0, ADlugosc - 3) + "..." : wynik;
}

} // namespace

int main(int argc, char** argv) {
    try {
        TAplikacjaPomiarow aplikacja(argv[0]);
        std::size_t rozmiar = RozmiarySieci().size() - 1;
        if (argc > 1) {
            const auto znaleziony =
                std::find_if(RozmiarySieci().begin(), RozmiarySieci().end(),
                             [&](const TRozmiarSieci& R) { return argv[1] == std::string(R.Nazwa); });
            if (znaleziony == RozmiarySieci().end()) {
                std::fprintf(stderr, "bench_statements: unknown size %s\n", argv[1]);
                return 2;
            }
            rozmiar = static_cast<std::size_t>(znaleziony - RozmiarySieci().begin());
        }
        const std::size_t linie = argc > 2 ? std::stoul(argv[2]) : 15;
        const std::size_t plany = argc > 3 ? std::stoul(argv[3]) : 3;

        TBazySyntetyczne bazy;
        const TBazaSyntetyczna& baza = bazy.Baza(rozmiar);
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(Sledz));
        const TPomiarPrzebiegu pomiar = UruchomPrzebieg(baza.Plik(), IdKablaSyntetycznego);
        sqlite3_reset_auto_extension();
        if (pomiar.Kod != 0) {
            std::fprintf(stderr, "bench_statements: the run ended with code %d: %s\n", pomiar.Kod,
                         pomiar.Komunikaty.c_str());
            return 1;
        }

        std::vector<std::pair<std::string, TInstrukcja>> lista(GProfil.begin(), GProfil.end());
        std::sort(lista.begin(), lista.end(),
                  [](const auto& A, const auto& B) { return A.second.Sekundy > B.second.Sekundy; });
        long long wykonania = 0;
        std::size_t teksty = 0;
        for (const auto& [sql, wpis] : lista) {
            wykonania += wpis.Wykonania;
            teksty += wpis.Teksty.size();
        }
        std::printf(
            "Statements of one run on size %s: %.1f ms run, %.1f ms in the database (%lld statements "
            "counted by the session); SQLite ran %lld statements of %zu different texts in %zu families\n",
            RozmiarySieci()[rozmiar].Nazwa, pomiar.Sekundy * 1e3, pomiar.SekundyBazy * 1e3,
            static_cast<long long>(pomiar.Instrukcje), wykonania, teksty, lista.size());
        std::printf("%9s %6s %6s %8s  %s\n", "ms", "runs", "texts", "ms/run", "statement (numbers as #)");
        for (std::size_t i = 0; i < std::min(linie, lista.size()); ++i) {
            const TInstrukcja& wpis = lista[i].second;
            std::printf("%9.2f %6lld %6zu %8.3f  %s\n", wpis.Sekundy * 1e3, wpis.Wykonania,
                        wpis.Teksty.size(), wpis.Sekundy * 1e3 / static_cast<double>(wpis.Wykonania),
                        Skrot(lista[i].first, 100).c_str());
        }
        for (std::size_t i = 0; i < std::min(plany, lista.size()); ++i) {
            std::printf("\nQuery plan of statement %zu: %s\n", i + 1, Skrot(lista[i].first, 100).c_str());
            for (const std::string& krok : lista[i].second.Plan)
                std::printf("%s\n", krok.c_str());
        }
    } catch (const std::exception& E) {
        std::fprintf(stderr, "bench_statements: %s\n", E.what());
        return 1;
    }
    return 0;
}

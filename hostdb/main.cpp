// hostdb: creates SQLite databases that stand in for the host's database.
#include "FunkcjeHosta.h"
#include "Polecenie.h"
#include "Przyklad.h"
#include "Schemat.h"
#include "Syntetyczna.h"

#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const Pomoc = R"(Usage:
  hostdb schema FILE [--force]
  hostdb sample FILE [--force]
  hostdb synthetic FILE --nodes N --fibres F --branches B [--depth D] [--seed S] [--segments]
                   [--force]
  hostdb --help

Creates an SQLite database that stands in for the host's database:
  schema     every table, view and sequence, no rows
  sample     the sample network (main cable id 1, number K-001) and a summary of it
  synthetic  a generated network: a main cable through N route nodes with F fibres,
             B branch cables each D cables deep (default 1); the same seed S
             (default 1) gives the same database; with --segments every branch
             cable is made of two segments spliced in a well halfway, so that
             each of its fibre numbers has two rows

Limits of synthetic, which keep the file under about 2.5 GB: N up to 1000000,
F up to 1000000, B up to 100000 and at most F, D up to 100, and B x D (twice
that with --segments) up to 500000.

Each command also creates the system database, which holds the scanned-file table
VORN_SCAN, beside FILE: the name gets "-system" before its extension
(sample.db -> sample-system.db). Existing files are overwritten only with --force,
and only regular files: a folder, a device or a pipe is refused before any work.
A symbolic link is written through: the file it names is replaced and the link
stays; a link to nothing is refused. Each option may be given once.
The databases are built under temporary names beside FILE and moved into place
when complete; a failure or an interrupt (Ctrl+C, SIGTERM) removes them.

Exit codes: 0 done, 1 the database could not be written, 2 bad command line.
)";

struct TBladWywolania : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct TWywolanie {
    std::string Polecenie;
    fs::path Plik;
    bool Nadpisz = false;
    TParametrySyntetyczne Parametry;
};

long long Liczba(const std::string& AOpcja, const std::string& ATekst, long long AMinimum,
                 long long AMaksimum = 1'000'000'000) {
    long long wartosc = 0;
    const auto [koniec, blad] = std::from_chars(ATekst.data(), ATekst.data() + ATekst.size(), wartosc);
    if (blad != std::errc() || koniec != ATekst.data() + ATekst.size() || wartosc < AMinimum ||
        wartosc > AMaksimum)
        throw TBladWywolania(AOpcja + " needs a whole number from " + std::to_string(AMinimum) + " to " +
                             std::to_string(AMaksimum) + ", not \"" + ATekst + "\"");
    return wartosc;
}

TWywolanie Czytaj(const std::vector<std::string>& AArgumenty) {
    TWywolanie w;
    bool wezly = false, wlokna = false, odgalezienia = false;
    std::vector<std::string> pozycyjne;
    std::set<std::string> podane;
    for (size_t i = 0; i < AArgumenty.size(); ++i) {
        const std::string& a = AArgumenty[i];
        // An option given twice is a mistake, not "the last one wins".
        if (a.starts_with("-") && !podane.insert(a).second)
            throw TBladWywolania(a + " given more than once");
        auto wartosc = [&]() -> const std::string& {
            if (i + 1 >= AArgumenty.size())
                throw TBladWywolania(a + " needs a value");
            return AArgumenty[++i];
        };
        if (a == "--force")
            w.Nadpisz = true;
        else if (a == "--nodes") {
            w.Parametry.Wezly = static_cast<int>(Liczba(a, wartosc(), 2, MaksWezlow));
            wezly = true;
        } else if (a == "--fibres") {
            w.Parametry.Wlokna = static_cast<int>(Liczba(a, wartosc(), 1, MaksWlokien));
            wlokna = true;
        } else if (a == "--branches") {
            w.Parametry.Odgalezienia = static_cast<int>(Liczba(a, wartosc(), 0, MaksOdgalezien));
            odgalezienia = true;
        } else if (a == "--depth")
            w.Parametry.Glebokosc = static_cast<int>(Liczba(a, wartosc(), 1, MaksGlebokosci));
        else if (a == "--seed")
            w.Parametry.Ziarno = static_cast<std::uint64_t>(Liczba(a, wartosc(), 0));
        else if (a == "--segments")
            w.Parametry.Odcinki = true;
        else if (a.starts_with("-"))
            throw TBladWywolania("unknown option " + a);
        else
            pozycyjne.push_back(a);
    }
    if (pozycyjne.size() != 2)
        throw TBladWywolania("expected a command and a file");
    w.Polecenie = pozycyjne[0];
    w.Plik = pozycyjne[1];
    if (w.Polecenie != "schema" && w.Polecenie != "sample" && w.Polecenie != "synthetic")
        throw TBladWywolania("unknown command " + w.Polecenie);
    const bool syntetyczna = w.Polecenie == "synthetic";
    if (syntetyczna && !(wezly && wlokna && odgalezienia))
        throw TBladWywolania("synthetic needs --nodes, --fibres and --branches");
    if (!syntetyczna && (wezly || wlokna || odgalezienia || w.Parametry.Glebokosc != 1 ||
                         w.Parametry.Ziarno != 1 || w.Parametry.Odcinki))
        throw TBladWywolania(
            "--nodes, --fibres, --branches, --depth, --seed and --segments belong to synthetic");
    if (syntetyczna && w.Parametry.Odgalezienia > w.Parametry.Wlokna)
        throw TBladWywolania("--branches must not exceed --fibres");
    if (syntetyczna && KableOdgalezien(w.Parametry) > MaksKabliOdgalezien)
        throw TBladWywolania("--branches times --depth (times 2 with --segments) must not exceed " +
                             std::to_string(MaksKabliOdgalezien));
    if (w.Plik.empty())
        throw TBladWywolania("FILE must not be empty");
    return w;
}

fs::path PlikSystemowy(const fs::path& APlik) {
    fs::path wynik = APlik;
    wynik.replace_filename(APlik.stem().string() + "-system" + APlik.extension().string());
    return wynik;
}

class TBaza {
public:
    explicit TBaza(const fs::path& APlik) {
        if (sqlite3_open(APlik.c_str(), &FDb) != SQLITE_OK) {
            const std::string blad = sqlite3_errmsg(FDb);
            sqlite3_close(FDb);
            throw std::runtime_error("cannot open " + APlik.string() + ": " + blad);
        }
        ZarejestrujFunkcjeHosta(FDb);
    }
    ~TBaza() { sqlite3_close(FDb); }
    TBaza(const TBaza&) = delete;
    TBaza& operator=(const TBaza&) = delete;
    sqlite3* Db() const { return FDb; }

private:
    sqlite3* FDb = nullptr;
};

void Podsumuj(sqlite3* ADb) {
    TPolecenie tabele(ADb, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    std::cout << "Rows per table:\n";
    while (tabele.Nastepny()) {
        const std::string nazwa = tabele.Tekst(0);
        TPolecenie licz(ADb, ("SELECT count(*) FROM \"" + nazwa + "\"").c_str());
        licz.Nastepny();
        std::cout << "  " << nazwa << ": " << licz.Liczba(0) << "\n";
    }
}

// The temporary files of the run, for the signal handler: set before the handler may look
// (GLiczbaTymczasowych last), never changed while it may run.
std::array<std::string, 4> GTymczasowe;
volatile std::sig_atomic_t GLiczbaTymczasowych = 0;

extern "C" void UsunTymczasoweIZakoncz(int ASygnal) {
    for (std::sig_atomic_t i = 0; i < GLiczbaTymczasowych; ++i)
#ifdef _WIN32
        std::remove(GTymczasowe[static_cast<std::size_t>(i)].c_str());
#else
        ::unlink(GTymczasowe[static_cast<std::size_t>(i)].c_str());
#endif
    std::signal(ASygnal, SIG_DFL);
    std::raise(ASygnal);
}

// An interrupt (Ctrl+C, SIGTERM, a closed terminal) removes the temporary files before the
// process ends as the signal says.
void UsuwajTymczasowePrzyPrzerwaniu(const std::array<fs::path, 2>& APliki) {
    for (std::size_t i = 0; i < APliki.size(); ++i) {
        GTymczasowe[2 * i] = APliki[i].string();
        GTymczasowe[2 * i + 1] = APliki[i].string() + "-journal";
    }
    GLiczbaTymczasowych = static_cast<std::sig_atomic_t>(GTymczasowe.size());
#ifdef _WIN32
    for (int sygnal : {SIGINT, SIGTERM, SIGBREAK})
#else
    for (int sygnal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
#endif
        std::signal(sygnal, UsunTymczasoweIZakoncz);
}

// Where a database named APlik is written: APlik itself, or, when it is a symbolic link, the
// file the link names (links followed to the end), so that the link stays a link. A link to
// nothing, or in a circle, is refused.
fs::path Cel(const fs::path& APlik) {
    std::error_code blad;
    if (!fs::is_symlink(fs::symlink_status(APlik, blad)))
        return APlik;
    const fs::path cel = fs::canonical(APlik, blad);
    if (blad)
        throw std::runtime_error(APlik.string() + " is a symbolic link to no file that can be written (" +
                                 blad.message() + "); it is not replaced");
    return cel;
}

// FILE may be replaced only when it is a regular file (or absent): replacing a device, a
// folder or a pipe with a database is never what was meant.
void SprawdzCel(const fs::path& APlik, const fs::path& ACel, bool ANadpisz) {
    std::error_code blad;
    const fs::file_status stan = fs::status(ACel, blad);
    if (!fs::exists(stan))
        return;
    if (!fs::is_regular_file(stan))
        throw std::runtime_error(APlik.string() + " exists and is not a regular file; it is not replaced");
    if (!ANadpisz)
        throw std::runtime_error(APlik.string() + " exists; use --force to overwrite it");
}

// Builds both databases under temporary names and moves them into place, so that a
// failure leaves no half-written file behind.
void Utworz(const TWywolanie& AWywolanie) {
    const fs::path systemowy = PlikSystemowy(AWywolanie.Plik);
    // A symbolic link is written through: the file it names is replaced, the link stays.
    const fs::path cel = Cel(AWywolanie.Plik), celSystemowy = Cel(systemowy);
    SprawdzCel(AWywolanie.Plik, cel, AWywolanie.Nadpisz);
    SprawdzCel(systemowy, celSystemowy, AWywolanie.Nadpisz);
    const std::string przyrostek = ".hostdb-" + std::to_string(::getpid()) + ".tmp";
    const fs::path tymczasowy = cel.string() + przyrostek;
    const fs::path tymczasowySystemowy = celSystemowy.string() + przyrostek;
    UsuwajTymczasowePrzyPrzerwaniu({tymczasowy, tymczasowySystemowy});
    try {
        {
            TBaza baza(tymczasowy);
            UtworzSchemat(baza.Db());
            if (AWywolanie.Polecenie == "sample")
                WypelnijPrzyklad(baza.Db());
            else if (AWywolanie.Polecenie == "synthetic")
                WypelnijSyntetyczna(baza.Db(), AWywolanie.Parametry);
            if (AWywolanie.Polecenie != "schema")
                Podsumuj(baza.Db());
        }
        {
            TBaza baza(tymczasowySystemowy);
            UtworzSchematSystemowy(baza.Db());
            if (AWywolanie.Polecenie == "sample")
                WypelnijPrzykladSystemowy(baza.Db());
        }
        fs::rename(tymczasowy, cel);
        fs::rename(tymczasowySystemowy, celSystemowy);
    } catch (...) {
        std::error_code blad;
        for (const fs::path& plik : {tymczasowy, tymczasowySystemowy}) {
            fs::remove(plik, blad);
            fs::remove(plik.string() + "-journal", blad);
        }
        throw;
    }
    if (AWywolanie.Polecenie == "sample")
        std::cout << "Sample cable: id " << IdKablaPrzykladu << ", number " << NrKablaPrzykladu << "\n";
    else if (AWywolanie.Polecenie == "synthetic")
        std::cout << "Main cable: id " << IdKablaSyntetycznego << ", number " << NrKablaSyntetycznego << "\n";
    std::cout << "Database: " << AWywolanie.Plik.string() << "\nSystem database: " << systemowy.string()
              << "\n";
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> argumenty(argv + 1, argv + argc);
    for (const auto& a : argumenty)
        if (a == "--help" || a == "-h") {
            std::cout << Pomoc;
            return 0;
        }
    TWywolanie wywolanie;
    try {
        wywolanie = Czytaj(argumenty);
    } catch (const TBladWywolania& e) {
        std::cerr << "hostdb: " << e.what() << "\n\n" << Pomoc;
        return 2;
    }
    try {
        Utworz(wywolanie);
    } catch (const std::exception& e) {
        std::cerr << "hostdb: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

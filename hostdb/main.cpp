// hostdb: creates SQLite databases that stand in for the host's database.
#include "FunkcjeHosta.h"
#include "Polecenie.h"
#include "Przyklad.h"
#include "Schemat.h"
#include "Syntetyczna.h"

#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <iostream>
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

Each command also creates the system database, which holds the scanned-file table
VORN_SCAN, beside FILE: the name gets "-system" before its extension
(sample.db -> sample-system.db). Existing files are overwritten only with --force.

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

long long Liczba(const std::string& AOpcja, const std::string& ATekst, long long AMinimum) {
    long long wartosc = 0;
    const auto [koniec, blad] = std::from_chars(ATekst.data(), ATekst.data() + ATekst.size(), wartosc);
    if (blad != std::errc() || koniec != ATekst.data() + ATekst.size() || wartosc < AMinimum ||
        wartosc > 1'000'000'000)
        throw TBladWywolania(AOpcja + " needs a whole number from " + std::to_string(AMinimum) + ", not \"" +
                             ATekst + "\"");
    return wartosc;
}

TWywolanie Czytaj(const std::vector<std::string>& AArgumenty) {
    TWywolanie w;
    bool wezly = false, wlokna = false, odgalezienia = false;
    std::vector<std::string> pozycyjne;
    for (size_t i = 0; i < AArgumenty.size(); ++i) {
        const std::string& a = AArgumenty[i];
        auto wartosc = [&]() -> const std::string& {
            if (i + 1 >= AArgumenty.size())
                throw TBladWywolania(a + " needs a value");
            return AArgumenty[++i];
        };
        if (a == "--force")
            w.Nadpisz = true;
        else if (a == "--nodes") {
            w.Parametry.Wezly = static_cast<int>(Liczba(a, wartosc(), 2));
            wezly = true;
        } else if (a == "--fibres") {
            w.Parametry.Wlokna = static_cast<int>(Liczba(a, wartosc(), 1));
            wlokna = true;
        } else if (a == "--branches") {
            w.Parametry.Odgalezienia = static_cast<int>(Liczba(a, wartosc(), 0));
            odgalezienia = true;
        } else if (a == "--depth")
            w.Parametry.Glebokosc = static_cast<int>(Liczba(a, wartosc(), 1));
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

// Builds both databases under temporary names and moves them into place, so that a
// failure leaves no half-written file behind.
void Utworz(const TWywolanie& AWywolanie) {
    const fs::path systemowy = PlikSystemowy(AWywolanie.Plik);
    for (const fs::path& plik : {AWywolanie.Plik, systemowy})
        if (fs::exists(plik) && !AWywolanie.Nadpisz)
            throw std::runtime_error(plik.string() + " exists; use --force to overwrite it");
    const std::string przyrostek = ".hostdb-" + std::to_string(::getpid()) + ".tmp";
    const fs::path tymczasowy = AWywolanie.Plik.string() + przyrostek;
    const fs::path tymczasowySystemowy = systemowy.string() + przyrostek;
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
        fs::rename(tymczasowy, AWywolanie.Plik);
        fs::rename(tymczasowySystemowy, systemowy);
    } catch (...) {
        fs::remove(tymczasowy);
        fs::remove(tymczasowySystemowy);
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

/*
 * Builds the synthetic network databases the benchmarks read and counts their rows.
 * TBazaSyntetyczna opens or creates the file through a short-lived TPolaczenie with the host
 * functions registered, then creates the schema, fills the network from its parameters and sums
 * the rows of every table before the connection closes. The file is removed with the object.
 * TBazySyntetyczne creates one database per size index on first request, inside its temporary
 * folder, and keeps it in a map for later calls.
 */
#include "BazaSyntetyczna.h"

#include "FunkcjeHosta.h"
#include "Polecenie.h"
#include "Schemat.h"

#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>

namespace {

class TPolaczenie {
public:
    explicit TPolaczenie(const std::string& APlik) {
        if (sqlite3_open_v2(APlik.c_str(), &FDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            // The message is copied before sqlite3_close, because closing frees the handle that
            // owns the text.
            const std::string blad = sqlite3_errmsg(FDb);
            sqlite3_close(FDb);
            throw std::runtime_error("cannot open " + APlik + ": " + blad);
        }
        // Registered on the new connection before UtworzSchemat and WypelnijSyntetyczna run on it.
        ZarejestrujFunkcjeHosta(FDb);
    }
    ~TPolaczenie() { sqlite3_close(FDb); }
    TPolaczenie(const TPolaczenie&) = delete;
    TPolaczenie& operator=(const TPolaczenie&) = delete;
    sqlite3* Db() const { return FDb; }

private:
    sqlite3* FDb = nullptr;
};

// Sums count(*) over every table listed in sqlite_master; each count statement runs while the
// catalogue statement is still stepping on the same connection.
long long PoliczWiersze(sqlite3* ADb) {
    long long suma = 0;
    TPolecenie tabele(ADb, "SELECT name FROM sqlite_master WHERE type = 'table'");
    while (tabele.Nastepny()) {
        // The names come from the database's own catalogue.
        TPolecenie licz(ADb, ("SELECT count(*) FROM \"" + tabele.Tekst(0) + "\"").c_str());
        licz.Nastepny();
        suma += licz.Liczba(0);
    }
    return suma;
}

} // namespace

const std::array<TRozmiarSieci, 4>& RozmiarySieci() {
    // Each size about doubles the rows of the one before and about doubles or triples its
    // drawing (host calls), so that every step is about the same step in work.
    //                                      nodes fibres branches depth seed
    static const std::array<TRozmiarSieci, 4> rozmiary = {{
        {"S", {20, 48, 4, 1, 1}},
        {"M", {60, 96, 8, 2, 1}},
        {"L", {150, 224, 16, 2, 1}},
        {"XL", {400, 288, 24, 3, 1}},
    }};
    return rozmiary;
}

TBazaSyntetyczna::TBazaSyntetyczna(const std::string& APlik, const TParametrySyntetyczne& AParametry)
    : FPlik(APlik), FParametry(AParametry) {
    // The connection lives only for this constructor body, so the file is closed before any
    // benchmark opens it.
    TPolaczenie baza(FPlik);
    UtworzSchemat(baza.Db());
    WypelnijSyntetyczna(baza.Db(), FParametry);
    FWiersze = PoliczWiersze(baza.Db());
}

TBazaSyntetyczna::~TBazaSyntetyczna() {
    // The result of std::remove is ignored, so a file that is already gone raises nothing.
    std::remove(FPlik.c_str());
}

TBazySyntetyczne::TBazySyntetyczne() {
    if (!FFolder.isValid())
        throw std::runtime_error("no temporary folder for the databases");
}

const TBazaSyntetyczna& TBazySyntetyczne::Baza(std::size_t ARozmiar) {
    // operator[] inserts an empty pointer for an index seen for the first time, which the check
    // below then fills.
    auto& baza = FBazy[ARozmiar];
    if (!baza) {
        // at() throws std::out_of_range for an index of 4 or more; index 1 ("M") gives the file
        // "<folder>/siec-M.db".
        const TRozmiarSieci& rozmiar = RozmiarySieci().at(ARozmiar);
        const QString plik =
            FFolder.path() + QStringLiteral("/siec-") + QLatin1String(rozmiar.Nazwa) + QStringLiteral(".db");
        baza = std::make_unique<TBazaSyntetyczna>(plik.toStdString(), rozmiar.Parametry);
    }
    return *baza;
}

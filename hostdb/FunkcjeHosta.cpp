#include "FunkcjeHosta.h"

#include "Polecenie.h"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

std::string_view Tekst(sqlite3_value* AValue) {
    const auto* tekst = reinterpret_cast<const char*>(sqlite3_value_text(AValue));
    return tekst ? std::string_view(tekst, static_cast<size_t>(sqlite3_value_bytes(AValue)))
                 : std::string_view();
}

bool Cyfra(char AZnak) {
    return AZnak >= '0' && AZnak <= '9';
}

// A number as the host's NUMBER gives it: whole values as integers.
void WynikLiczbowy(sqlite3_context* AKontekst, double AWartosc) {
    if (AWartosc == std::floor(AWartosc) && std::fabs(AWartosc) < 1e15)
        sqlite3_result_int64(AKontekst, static_cast<sqlite3_int64>(AWartosc));
    else
        sqlite3_result_double(AKontekst, AWartosc);
}

// NR2INTEGERLEFT(nr): the integer value of the digits that begin the number (leading
// blanks skipped), so "12a" gives 12; NULL when the text does not begin with a digit.
// Orders fibre numbers numerically.
void Nr2IntegerLeft(sqlite3_context* AKontekst, int, sqlite3_value** AArgs) {
    if (sqlite3_value_type(AArgs[0]) == SQLITE_NULL) {
        sqlite3_result_null(AKontekst);
        return;
    }
    std::string_view nr = Tekst(AArgs[0]);
    size_t i = 0;
    while (i < nr.size() && std::isspace(static_cast<unsigned char>(nr[i])))
        ++i;
    if (i == nr.size() || !Cyfra(nr[i])) {
        sqlite3_result_null(AKontekst);
        return;
    }
    double wartosc = 0;
    for (; i < nr.size() && Cyfra(nr[i]); ++i)
        wartosc = wartosc * 10 + (nr[i] - '0');
    // Longer digit runs than an integer holds still keep their order as reals.
    WynikLiczbowy(AKontekst, wartosc);
}

// NRPART(nr, k): the k-th part of a port number cut into maximal runs that alternate
// between non-digits and digits, beginning with a non-digit run that may be empty: the
// odd parts are text, the even parts digits. "A12B3" gives "A", "12", "B", "3"; "12"
// gives NULL, "12". An empty part, a part beyond the end or k < 1 gives NULL.
void NrPart(sqlite3_context* AKontekst, int, sqlite3_value** AArgs) {
    if (sqlite3_value_type(AArgs[0]) == SQLITE_NULL || sqlite3_value_type(AArgs[1]) == SQLITE_NULL) {
        sqlite3_result_null(AKontekst);
        return;
    }
    std::string_view nr = Tekst(AArgs[0]);
    const sqlite3_int64 k = sqlite3_value_int64(AArgs[1]);
    size_t poczatek = 0;
    for (sqlite3_int64 czesc = 1; czesc <= k; ++czesc) {
        const bool cyfry = czesc % 2 == 0;
        size_t koniec = poczatek;
        while (koniec < nr.size() && Cyfra(nr[koniec]) == cyfry)
            ++koniec;
        if (czesc == k) {
            if (koniec == poczatek)
                sqlite3_result_null(AKontekst);
            else
                sqlite3_result_text(AKontekst, nr.data() + poczatek, static_cast<int>(koniec - poczatek),
                                    SQLITE_TRANSIENT);
            return;
        }
        if (koniec == nr.size()) // nothing left for the parts after this one
            break;
        poczatek = koniec;
    }
    sqlite3_result_null(AKontekst);
}

// Runs AFunkcja and turns an exception into an SQL error of the calling statement.
template <typename F> void Chronione(sqlite3_context* AKontekst, F AFunkcja) {
    try {
        AFunkcja();
    } catch (const std::exception& e) {
        sqlite3_result_error(AKontekst, e.what(), -1);
    }
}

// What STATUSWLOKNA and GETTRASADLAWLOKNA read, kept per connection while the database
// does not change: they run once per fibre row, and a query per call costs far more
// than the statement itself. Kept only in auto-commit mode, where every change shows in
// the connection's change count or in the file's data version (other connections);
// inside an explicit transaction the functions query directly, because a rollback
// leaves no trace in either counter.
class TPamiecFunkcji {
public:
    // The kept data, read again when the database changed; nullptr inside a transaction,
    // and when the calling statement reads no table: the data version is only brought
    // up to date when a read begins.
    const TPamiecFunkcji* Dane(sqlite3* ADb) {
        if (!sqlite3_get_autocommit(ADb) || sqlite3_txn_state(ADb, "main") == SQLITE_TXN_NONE)
            return nullptr;
        unsigned int wersja = 0;
        sqlite3_file_control(ADb, "main", SQLITE_FCNTL_DATA_VERSION, &wersja);
        const std::pair<sqlite3_int64, unsigned int> stan{sqlite3_total_changes64(ADb), wersja};
        if (FStan != stan) {
            FStan.reset();
            Wczytaj(ADb);
            FStan = stan;
        }
        return this;
    }

    std::unordered_map<sqlite3_int64, sqlite3_int64> FStatusWlokna, FStatusPortu; // non-zero only
    std::unordered_map<sqlite3_int64, std::string> FTrasy;

private:
    void Wczytaj(sqlite3* ADb) {
        FStatusWlokna.clear();
        FStatusPortu.clear();
        FTrasy.clear();
        for (auto [sql, mapa] :
             {std::pair{"SELECT ID, STATUS_EKSPL FROM WLOKNO WHERE STATUS_EKSPL <> 0", &FStatusWlokna},
              std::pair{"SELECT ID, STATUS_EKSPL FROM PORT WHERE STATUS_EKSPL <> 0", &FStatusPortu}}) {
            TPolecenie q(ADb, sql);
            while (q.Nastepny())
                (*mapa)[q.Liczba(0)] = q.Liczba(1);
        }
        TPolecenie q(ADb,
                     "SELECT p.ID_WLOKNO_1, p.ID_WLOKNO_2, t.ID, t.NAZWA FROM TRASA_SW t"
                     " JOIN TRASA_SW_POL p ON p.ID_TRASA_SW = t.ID WHERE t.NAZWA IS NOT NULL ORDER BY t.ID");
        std::unordered_map<sqlite3_int64, sqlite3_int64> ostatniaTrasa; // fibre -> last route added
        while (q.Nastepny())
            for (int kolumna : {0, 1}) {
                if (q.Null(kolumna))
                    continue;
                const sqlite3_int64 wlokno = q.Liczba(kolumna);
                auto [ostatnia, nowe] = ostatniaTrasa.try_emplace(wlokno, q.Liczba(2));
                std::string& trasa = FTrasy[wlokno];
                if (!nowe && ostatnia->second == q.Liczba(2))
                    continue;
                ostatnia->second = q.Liczba(2);
                trasa += (trasa.empty() ? "" : ", ") + q.Tekst(3);
            }
    }

    std::optional<std::pair<sqlite3_int64, unsigned int>> FStan;
};

TPamiecFunkcji& Pamiec(sqlite3_context* AKontekst) {
    return **static_cast<std::shared_ptr<TPamiecFunkcji>*>(sqlite3_user_data(AKontekst));
}

// An id argument as the key of an INTEGER PRIMARY KEY: whole numbers in any form.
std::optional<sqlite3_int64> Klucz(sqlite3_value* AWartosc) {
    switch (sqlite3_value_numeric_type(AWartosc)) {
    case SQLITE_INTEGER:
        return sqlite3_value_int64(AWartosc);
    case SQLITE_FLOAT: {
        const double wartosc = sqlite3_value_double(AWartosc);
        if (wartosc == std::floor(wartosc) && std::fabs(wartosc) < 1e15)
            return static_cast<sqlite3_int64>(wartosc);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// STATUSWLOKNA(id_wlokno, id_port_1, id_port_2): operating status of a fibre: its own
// status when it is not 0, otherwise the first non-zero status of the ports at its two
// ends (a service running on the port); 0 when none. Never NULL.
void StatusWlokna(sqlite3_context* AKontekst, int, sqlite3_value** AArgs) {
    Chronione(AKontekst, [&] {
        sqlite3* db = sqlite3_context_db_handle(AKontekst);
        if (const TPamiecFunkcji* dane = Pamiec(AKontekst).Dane(db)) {
            sqlite3_int64 status = 0;
            for (int i = 0; i < 3 && status == 0; ++i) {
                const auto& mapa = i == 0 ? dane->FStatusWlokna : dane->FStatusPortu;
                const auto klucz = Klucz(AArgs[i]);
                const auto znaleziony = klucz ? mapa.find(*klucz) : mapa.end();
                if (znaleziony != mapa.end())
                    status = znaleziony->second;
            }
            sqlite3_result_int64(AKontekst, status);
            return;
        }
        TPolecenie q(db, "SELECT COALESCE((SELECT NULLIF(STATUS_EKSPL, 0) FROM WLOKNO WHERE ID = ?1),"
                         " (SELECT NULLIF(STATUS_EKSPL, 0) FROM PORT WHERE ID = ?2),"
                         " (SELECT NULLIF(STATUS_EKSPL, 0) FROM PORT WHERE ID = ?3), 0)");
        for (int i = 0; i < 3; ++i)
            q.Ustaw(i + 1, AArgs[i]);
        q.Nastepny();
        sqlite3_result_int64(AKontekst, q.Liczba(0));
    });
}

// GETTRASADLAWLOKNA(id_wlokno): the names of the optical routes that use the fibre (a
// connection of the route in TRASA_SW_POL names it as ID_WLOKNO_1 or ID_WLOKNO_2), in
// route id order, joined by ", "; NULL when no route uses it.
void GetTrasaDlaWlokna(sqlite3_context* AKontekst, int, sqlite3_value** AArgs) {
    Chronione(AKontekst, [&] {
        sqlite3* db = sqlite3_context_db_handle(AKontekst);
        std::string trasa;
        if (const TPamiecFunkcji* dane = Pamiec(AKontekst).Dane(db)) {
            const auto klucz = Klucz(AArgs[0]);
            const auto znaleziona = klucz ? dane->FTrasy.find(*klucz) : dane->FTrasy.end();
            if (znaleziona != dane->FTrasy.end())
                trasa = znaleziona->second;
        } else {
            TPolecenie q(db, "SELECT t.NAZWA FROM TRASA_SW t WHERE t.NAZWA IS NOT NULL AND EXISTS ("
                             " SELECT 1 FROM TRASA_SW_POL p WHERE p.ID_TRASA_SW = t.ID"
                             " AND (p.ID_WLOKNO_1 = ?1 OR p.ID_WLOKNO_2 = ?1)) ORDER BY t.ID");
            q.Ustaw(1, AArgs[0]);
            while (q.Nastepny())
                trasa += (trasa.empty() ? "" : ", ") + q.Tekst(0);
        }
        if (trasa.empty())
            sqlite3_result_null(AKontekst);
        else
            sqlite3_result_text(AKontekst, trasa.c_str(), static_cast<int>(trasa.size()), SQLITE_TRANSIENT);
    });
}

// WEZEL_KABEL_DLUG_x(element_type, id_cable, id_wezel_kabel, id_wezel_kabel_parent):
// the length of the cable section that ends at route row id_wezel_kabel: the absolute
// difference of the row's ODLEGLOSC_x and that of a reference row of the same cable and
// element type. The reference is the row id_wezel_kabel_parent when given (any row of
// the same cable: a branch cable measures from the node where it leaves), otherwise the
// row one LP before; the first row of a route measures from 0. NULL when the row, or
// the given reference row, is not a row of that cable.
template <int AKolumna> void WezelKabelDlug(sqlite3_context* AKontekst, int, sqlite3_value** AArgs) {
    static const char* const Sql[] = {
        "SELECT k.ODLEGLOSC_TRASOWA, (SELECT r.ODLEGLOSC_TRASOWA FROM WEZEL_KABEL r WHERE r.ID_ELEMENT = "
        "k.ID_ELEMENT"
        " AND r.ID_TYP_ELEMENTU = k.ID_TYP_ELEMENTU AND ((?4 IS NULL AND r.LP = k.LP - 1) OR r.ID = ?4))",
        "SELECT k.ODLEGLOSC_KABLOWA, (SELECT r.ODLEGLOSC_KABLOWA FROM WEZEL_KABEL r WHERE r.ID_ELEMENT = "
        "k.ID_ELEMENT"
        " AND r.ID_TYP_ELEMENTU = k.ID_TYP_ELEMENTU AND ((?4 IS NULL AND r.LP = k.LP - 1) OR r.ID = ?4))",
        "SELECT k.ODLEGLOSC_OPTYCZNA, (SELECT r.ODLEGLOSC_OPTYCZNA FROM WEZEL_KABEL r WHERE r.ID_ELEMENT = "
        "k.ID_ELEMENT"
        " AND r.ID_TYP_ELEMENTU = k.ID_TYP_ELEMENTU AND ((?4 IS NULL AND r.LP = k.LP - 1) OR r.ID = ?4))",
    };
    Chronione(AKontekst, [&] {
        std::string sql = Sql[AKolumna];
        sql += " FROM WEZEL_KABEL k WHERE k.ID = ?3 AND k.ID_ELEMENT = ?2 AND k.ID_TYP_ELEMENTU = ?1";
        TPolecenie q(sqlite3_context_db_handle(AKontekst), sql.c_str());
        for (int i = 0; i < 4; ++i)
            q.Ustaw(i + 1, AArgs[i]);
        if (!q.Nastepny()) {
            sqlite3_result_null(AKontekst);
            return;
        }
        const bool bezOdniesienia = q.Null(1);
        if (bezOdniesienia && sqlite3_value_type(AArgs[3]) != SQLITE_NULL) {
            sqlite3_result_null(AKontekst);
            return;
        }
        const double odleglosc = q.Rzeczywista(0);
        const double odniesienie = bezOdniesienia ? 0.0 : q.Rzeczywista(1);
        const double dlugosc = odleglosc - odniesienie;
        WynikLiczbowy(AKontekst, dlugosc < 0 ? -dlugosc : dlugosc);
    });
}

void Zarejestruj(sqlite3* ADb, const char* ANazwa, int AArgumenty, bool ADeterministyczna,
                 void (*AFunkcja)(sqlite3_context*, int, sqlite3_value**),
                 std::shared_ptr<TPamiecFunkcji> APamiec = nullptr) {
    const int flagi = SQLITE_UTF8 | (ADeterministyczna ? SQLITE_DETERMINISTIC : 0);
    auto* dane = APamiec ? new std::shared_ptr<TPamiecFunkcji>(std::move(APamiec)) : nullptr;
    // SQLite frees the user data through the destructor, also when registering fails.
    auto zwolnij = [](void* ADane) { delete static_cast<std::shared_ptr<TPamiecFunkcji>*>(ADane); };
    if (sqlite3_create_function_v2(ADb, ANazwa, AArgumenty, flagi, dane, AFunkcja, nullptr, nullptr,
                                   dane ? +zwolnij : nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("Registering ") + ANazwa + " failed: " + sqlite3_errmsg(ADb));
}

} // namespace

void ZarejestrujFunkcjeHosta(sqlite3* ADb) {
    const auto pamiec = std::make_shared<TPamiecFunkcji>();
    Zarejestruj(ADb, "NR2INTEGERLEFT", 1, true, Nr2IntegerLeft);
    Zarejestruj(ADb, "NRPART", 2, true, NrPart);
    Zarejestruj(ADb, "STATUSWLOKNA", 3, false, StatusWlokna, pamiec);
    Zarejestruj(ADb, "GETTRASADLAWLOKNA", 1, false, GetTrasaDlaWlokna, pamiec);
    Zarejestruj(ADb, "WEZEL_KABEL_DLUG_TRASOWA", 4, false, WezelKabelDlug<0>);
    Zarejestruj(ADb, "WEZEL_KABEL_DLUG_KABLOWA", 4, false, WezelKabelDlug<1>);
    Zarejestruj(ADb, "WEZEL_KABEL_DLUG_OPTYCZNA", 4, false, WezelKabelDlug<2>);
}

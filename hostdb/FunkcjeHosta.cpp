#include "FunkcjeHosta.h"

#include "Polecenie.h"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

std::string_view Tekst(sqlite3_value* AValue) {
    const auto* tekst = reinterpret_cast<const char*>(sqlite3_value_text(AValue));
    return tekst ? std::string_view(tekst, static_cast<size_t>(sqlite3_value_bytes(AValue)))
                 : std::string_view();
}

bool Cyfra(char AZnak) { return AZnak >= '0' && AZnak <= '9'; }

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
    // Up to 15 digits the value is exact as an integer; longer runs keep their order.
    if (wartosc < 1e15)
        sqlite3_result_int64(AKontekst, static_cast<sqlite3_int64>(wartosc));
    else
        sqlite3_result_double(AKontekst, wartosc);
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

// A number as the host's NUMBER gives it: whole values as integers.
void WynikLiczbowy(sqlite3_context* AKontekst, double AWartosc) {
    if (AWartosc == std::floor(AWartosc) && std::fabs(AWartosc) < 1e15)
        sqlite3_result_int64(AKontekst, static_cast<sqlite3_int64>(AWartosc));
    else
        sqlite3_result_double(AKontekst, AWartosc);
}

// Runs AFunkcja and turns an exception into an SQL error of the calling statement.
template <typename F> void Chronione(sqlite3_context* AKontekst, F AFunkcja) {
    try {
        AFunkcja();
    } catch (const std::exception& e) {
        sqlite3_result_error(AKontekst, e.what(), -1);
    }
}

// STATUSWLOKNA(id_wlokno, id_port_1, id_port_2): operating status of a fibre: its own
// status when it is not 0, otherwise the first non-zero status of the ports at its two
// ends (a service running on the port); 0 when none. Never NULL.
void StatusWlokna(sqlite3_context* AKontekst, int, sqlite3_value** AArgs) {
    Chronione(AKontekst, [&] {
        TPolecenie q(sqlite3_context_db_handle(AKontekst),
                     "SELECT COALESCE((SELECT NULLIF(STATUS_EKSPL, 0) FROM WLOKNO WHERE ID = ?1),"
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
        TPolecenie q(sqlite3_context_db_handle(AKontekst),
                     "SELECT t.NAZWA FROM TRASA_SW t WHERE t.NAZWA IS NOT NULL AND EXISTS ("
                     " SELECT 1 FROM TRASA_SW_POL p WHERE p.ID_TRASA_SW = t.ID"
                     " AND (p.ID_WLOKNO_1 = ?1 OR p.ID_WLOKNO_2 = ?1)) ORDER BY t.ID");
        q.Ustaw(1, AArgs[0]);
        std::string trasa;
        while (q.Nastepny()) {
            if (!trasa.empty())
                trasa += ", ";
            trasa += q.Tekst(0);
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
        "SELECT k.ODLEGLOSC_TRASOWA, (SELECT r.ODLEGLOSC_TRASOWA FROM WEZEL_KABEL r WHERE r.ID_ELEMENT = k.ID_ELEMENT"
        " AND r.ID_TYP_ELEMENTU = k.ID_TYP_ELEMENTU AND ((?4 IS NULL AND r.LP = k.LP - 1) OR r.ID = ?4))",
        "SELECT k.ODLEGLOSC_KABLOWA, (SELECT r.ODLEGLOSC_KABLOWA FROM WEZEL_KABEL r WHERE r.ID_ELEMENT = k.ID_ELEMENT"
        " AND r.ID_TYP_ELEMENTU = k.ID_TYP_ELEMENTU AND ((?4 IS NULL AND r.LP = k.LP - 1) OR r.ID = ?4))",
        "SELECT k.ODLEGLOSC_OPTYCZNA, (SELECT r.ODLEGLOSC_OPTYCZNA FROM WEZEL_KABEL r WHERE r.ID_ELEMENT = k.ID_ELEMENT"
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
                 void (*AFunkcja)(sqlite3_context*, int, sqlite3_value**)) {
    const int flagi = SQLITE_UTF8 | (ADeterministyczna ? SQLITE_DETERMINISTIC : 0);
    if (sqlite3_create_function_v2(ADb, ANazwa, AArgumenty, flagi, nullptr, AFunkcja, nullptr, nullptr,
                                   nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("Registering ") + ANazwa + " failed: " + sqlite3_errmsg(ADb));
}

} // namespace

void ZarejestrujFunkcjeHosta(sqlite3* ADb) {
    Zarejestruj(ADb, "NR2INTEGERLEFT", 1, true, Nr2IntegerLeft);
    Zarejestruj(ADb, "NRPART", 2, true, NrPart);
    Zarejestruj(ADb, "STATUSWLOKNA", 3, false, StatusWlokna);
    Zarejestruj(ADb, "GETTRASADLAWLOKNA", 1, false, GetTrasaDlaWlokna);
    Zarejestruj(ADb, "WEZEL_KABEL_DLUG_TRASOWA", 4, false, WezelKabelDlug<0>);
    Zarejestruj(ADb, "WEZEL_KABEL_DLUG_KABLOWA", 4, false, WezelKabelDlug<1>);
    Zarejestruj(ADb, "WEZEL_KABEL_DLUG_OPTYCZNA", 4, false, WezelKabelDlug<2>);
}

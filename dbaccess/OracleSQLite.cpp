/*
 * The embedded SQLite backend behind the Oracle session: it opens an existing database file,
 * registers the functions that emulate Oracle's (ORA_CONCAT, TO_NUMBER, NEXTVAL and the host's),
 * translates statements through OracleDialect and runs them as cursors. A cursor asks the session
 * for a cached translation (Tlumaczenie) and a prepared statement (Pobierz), binds the variables
 * (Zwiaz), opens a transaction when one is needed and steps to the first row; Krok reads each
 * later row into TWartosc values, and Odlacz hands the statement back to the session's pool
 * (Oddaj). The session's Sekundy gathers time in the database through TCzasBazy, and its Kursory
 * set lets Zamknij detach every open cursor before the file closes. The Jako* conversions turn row
 * values into the host's types, and with VORN_BEZ_SQLITE the cursor and the logon raise the
 * ODBC-only message instead.
 */
#include "OracleSQLite.h"

#include "OracleDialect.h"
#include "UkrycieHasel.h"

#ifndef VORN_BEZ_SQLITE
#include "FunkcjeHosta.h"

#include <sqlite3.h>
#endif

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>

namespace OracleSQLite {

namespace {

// Upper-cases byte by byte; the cast to unsigned char keeps UTF-8 bytes above 127 from reaching
// toupper as negative values.
std::string Wielkie(std::string ATekst) {
    for (char& c : ATekst)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ATekst;
}

// NaN and infinities get fixed words; whole values are written as integers; any other value gets
// 15 significant digits with trailing zeros trimmed. Example: 0.5 gives exponent -1 and 15 places,
// so "0.500000000000000" trims to "0.5", and to ".5" when AZeroPrzedKropka is false.
std::string TekstLiczby(double AValue, bool AZeroPrzedKropka) {
    if (std::isnan(AValue))
        return "NaN";
    if (std::isinf(AValue))
        return AValue > 0 ? "Inf" : "-Inf";
    // to_chars, not printf: the text is Oracle's, with "." whatever the process's C locale
    // (a Qt program takes the user's locale, and with it a Polish "," in printf).
    char bufor[400];
    // Fixed notation with AMiejsca places after the point. The 400-byte buffer holds the widest
    // case, a whole double near 1.8e308 with its 309 digits and a sign.
    const auto pozycyjnie = [&](int AMiejsca) {
        return std::string(
            bufor,
            std::to_chars(bufor, bufor + sizeof bufor, AValue, std::chars_format::fixed, AMiejsca).ptr);
    };
    // Whole values below 9e18 fit std::int64_t (whose limit is about 9.22e18), so they go through
    // to_string. Larger ones, such as 1e20, are written positionally with no fraction:
    // "100000000000000000000".
    if (AValue == std::trunc(AValue)) {
        if (std::fabs(AValue) < 9.0e18)
            return std::to_string(static_cast<std::int64_t>(AValue));
        return pozycyjnie(0);
    }
    // 15 significant digits, always in positional notation.
    const int wykladnik = static_cast<int>(std::floor(std::log10(std::fabs(AValue))));
    // Places after the point so that the digits add up to 15: an exponent e leaves e+1 digits
    // before the point and 14-e after it. Example: 123.456 has e = 2, so it gets 12 places.
    const int miejsca = std::clamp(14 - wykladnik, 0, 60);
    std::string tekst = pozycyjnie(miejsca);
    // Zeros are trimmed only after a point, so a text written with 0 places keeps its zeros.
    // Example: 123456789012345.6 has e = 14, gets 0 places, and stays "123456789012346".
    if (tekst.find('.') != std::string::npos) {
        while (tekst.back() == '0')
            tekst.pop_back();
        if (tekst.back() == '.')
            tekst.pop_back();
    }
    // Oracle's TO_CHAR writes no zero before the point ("-.5", ".5"). LiczbaJakOracle asks for
    // that form, while JakoTekst keeps the zero.
    if (!AZeroPrzedKropka) {
        if (tekst.rfind("0.", 0) == 0)
            tekst.erase(0, 1);
        else if (tekst.rfind("-0.", 0) == 0)
            tekst.erase(1, 1);
    }
    return tekst;
}

// A number written as text, as Oracle's TO_NUMBER reads it (blanks around allowed).
// Returns false when the text is not a number.
bool CzytajLiczbe(const std::string& ATekst, TWartosc& AWynik) {
    // Surrounding blanks are trimmed first. A leading '+' is stepped over because from_chars
    // rejects it.
    std::size_t p = 0, k = ATekst.size();
    while (p < k && std::isspace(static_cast<unsigned char>(ATekst[p])))
        ++p;
    while (k > p && std::isspace(static_cast<unsigned char>(ATekst[k - 1])))
        --k;
    const char* poczatek = ATekst.data() + p;
    const char* koniec = ATekst.data() + k;
    if (p < k && ATekst[p] == '+')
        ++poczatek;
    // The grammar: sign, digits with an optional point, optional exponent.
    const char* c = poczatek;
    // The grammar is checked before from_chars, because from_chars for double would also accept
    // texts such as "inf" and "nan", which are not Oracle numbers.
    if (c < koniec && *c == '-')
        ++c;
    std::size_t cyfry = 0;
    bool calkowita = true;
    while (c < koniec && std::isdigit(static_cast<unsigned char>(*c)))
        ++c, ++cyfry;
    if (c < koniec && *c == '.') {
        calkowita = false;
        ++c;
        while (c < koniec && std::isdigit(static_cast<unsigned char>(*c)))
            ++c, ++cyfry;
    }
    // cyfry counts the digits on both sides of the point, so ".5" and "5." pass, while "." or "-"
    // alone is no number.
    if (cyfry == 0)
        return false;
    // An exponent must carry at least one digit: "1e" and "1e+" are rejected.
    if (c < koniec && (*c == 'e' || *c == 'E')) {
        calkowita = false;
        ++c;
        if (c < koniec && (*c == '+' || *c == '-'))
            ++c;
        const char* wykladnik = c;
        while (c < koniec && std::isdigit(static_cast<unsigned char>(*c)))
            ++c;
        if (c == wykladnik)
            return false;
    }
    // Anything left over, as in "12abc" or the inner blank of "1 2", makes the text no number.
    if (c != koniec)
        return false;
    // Integer text is read as int64 first. On overflow, as with "99999999999999999999", from_chars
    // fails and the text falls through to double.
    if (calkowita) {
        std::int64_t i = 0;
        if (std::from_chars(poczatek, koniec, i).ec == std::errc()) {
            AWynik = i;
            return true;
        }
    }
    double d = 0;
    // A double beyond range, such as "1e400", fails here with result_out_of_range and so counts as
    // no number.
    if (std::from_chars(poczatek, koniec, d).ec != std::errc())
        return false;
    AWynik = d;
    return true;
}

#ifndef VORN_BEZ_SQLITE
// --- emulation functions ---------------------------------------------------------------

// ORA_CONCAT(a, b, ...): Oracle's ||. NULL counts as empty text, numbers are written as
// TO_CHAR writes them, and an empty result is NULL.
void OraConcat(sqlite3_context* ACtx, int AArgc, sqlite3_value** AArgv) {
    // Integers are written with to_string and doubles as TO_CHAR writes them (0.5 becomes ".5").
    // Text and any other value are appended by their bytes.
    std::string wynik;
    for (int i = 0; i < AArgc; ++i) {
        switch (sqlite3_value_type(AArgv[i])) {
        case SQLITE_NULL:
            break;
        case SQLITE_INTEGER:
            wynik += std::to_string(sqlite3_value_int64(AArgv[i]));
            break;
        case SQLITE_FLOAT:
            wynik += LiczbaJakOracle(sqlite3_value_double(AArgv[i]));
            break;
        default:
            wynik.append(reinterpret_cast<const char*>(sqlite3_value_text(AArgv[i])),
                         static_cast<std::size_t>(sqlite3_value_bytes(AArgv[i])));
        }
    }
    // Oracle treats '' as NULL, so ORA_CONCAT(NULL, '') gives NULL and not empty text.
    if (wynik.empty())
        sqlite3_result_null(ACtx);
    else
        sqlite3_result_text(ACtx, wynik.data(), static_cast<int>(wynik.size()), SQLITE_TRANSIENT);
}

// TO_NUMBER(x): NULL and empty text give NULL, numeric text its number; anything else is
// Oracle's ORA-01722 (a CAST would quietly give 0).
void ToNumber(sqlite3_context* ACtx, int, sqlite3_value** AArgv) {
    // Numbers pass through unchanged. Only text (and blobs read as text) is parsed.
    switch (sqlite3_value_type(AArgv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(ACtx);
        return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        sqlite3_result_value(ACtx, AArgv[0]);
        return;
    default:
        break;
    }
    const std::string tekst(reinterpret_cast<const char*>(sqlite3_value_text(AArgv[0])),
                            static_cast<std::size_t>(sqlite3_value_bytes(AArgv[0])));
    // Text made only of blanks counts as empty and gives NULL, not ORA-01722.
    if (tekst.find_first_not_of(" \t\r\n") == std::string::npos) {
        sqlite3_result_null(ACtx);
        return;
    }
    TWartosc liczba;
    if (!CzytajLiczbe(tekst, liczba)) {
        sqlite3_result_error(ACtx, "ORA-01722: invalid number", -1);
        return;
    }
    if (const auto* i = std::get_if<std::int64_t>(&liczba))
        sqlite3_result_int64(ACtx, *i);
    else
        sqlite3_result_double(ACtx, std::get<double>(liczba));
}

// NEXTVAL('NAME'): the next value of a sequence kept in EMU_SEQUENCE(NAME, VALUE).
// Unlike Oracle's, the step is undone by a rollback of the transaction that took it.
void NextVal(sqlite3_context* ACtx, int, sqlite3_value** AArgv) {
    // The statement is prepared again on every call. UPDATE ... RETURNING raises the value and
    // reads it in one statement, and upper(?1) lets 'seq_a' find SEQ_A.
    sqlite3* db = sqlite3_context_db_handle(ACtx);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db,
                           "UPDATE EMU_SEQUENCE SET VALUE = VALUE + 1 WHERE NAME = upper(?1) RETURNING VALUE",
                           -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ACtx, sqlite3_errmsg(db), -1);
        sqlite3_finalize(stmt);
        return;
    }
    sqlite3_bind_value(stmt, 1, AArgv[0]);
    const int rc = sqlite3_step(stmt);
    // SQLITE_DONE with no row means no sequence of that name was updated, which Oracle reports as
    // ORA-02289.
    if (rc == SQLITE_ROW)
        sqlite3_result_int64(ACtx, sqlite3_column_int64(stmt, 0));
    else if (rc == SQLITE_DONE)
        sqlite3_result_error(ACtx, "ORA-02289: sequence does not exist", -1);
    else
        sqlite3_result_error(ACtx, sqlite3_errmsg(db), -1);
    // Runs on every path. sqlite3_finalize on a null statement, left by a failed prepare, does
    // nothing.
    sqlite3_finalize(stmt);
}

using TCzas = std::chrono::steady_clock;

// steady_clock, so changes to the wall clock do not skew the measured time.
double SekundyOd(TCzas::time_point AOd) {
    return std::chrono::duration<double>(TCzas::now() - AOd).count();
}

// Adds the time of its life to a session's time in the database.
class TCzasBazy {
public:
    // The referenced total must outlive the object. The time is added in the destructor, so it
    // counts even when an exception leaves the scope.
    explicit TCzasBazy(double& ASekundy) : FSekundy(ASekundy) {}
    ~TCzasBazy() { FSekundy += SekundyOd(FStart); }
    TCzasBazy(const TCzasBazy&) = delete;
    TCzasBazy& operator=(const TCzasBazy&) = delete;

private:
    double& FSekundy;
    const TCzas::time_point FStart = TCzas::now();
};

#endif // VORN_BEZ_SQLITE

} // namespace

// The form used by ORA_CONCAT, with no zero before the point.
std::string LiczbaJakOracle(double AValue) {
    return TekstLiczby(AValue, false);
}

#ifndef VORN_BEZ_SQLITE
void PrzygotujPolaczenie(sqlite3* ADb) {
    const int flagi = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    if (sqlite3_exec(ADb, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr) ||
        sqlite3_create_function_v2(ADb, "ORA_CONCAT", -1, flagi, nullptr, OraConcat, nullptr, nullptr,
                                   nullptr) ||
        sqlite3_create_function_v2(ADb, "TO_NUMBER", 1, flagi, nullptr, ToNumber, nullptr, nullptr,
                                   nullptr) ||
        sqlite3_create_function_v2(ADb, "NEXTVAL", 1, SQLITE_UTF8, nullptr, NextVal, nullptr, nullptr,
                                   nullptr))
        throw std::runtime_error(sqlite3_errmsg(ADb));
    ZarejestrujFunkcjeHosta(ADb);
}
#endif

// --- conversions -----------------------------------------------------------------------

std::string JakoTekst(const TWartosc& AValue) {
    // Doubles keep their zero before the point ("0.5"), blobs become their raw bytes, and NULL
    // gives empty text.
    if (const auto* i = std::get_if<std::int64_t>(&AValue))
        return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&AValue))
        return TekstLiczby(*d, true);
    if (const auto* s = std::get_if<std::string>(&AValue))
        return *s;
    if (const auto* b = std::get_if<TBlob>(&AValue))
        return std::string(b->begin(), b->end());
    return {};
}

namespace {

// The value in a message: text in quotes, cut after 40 characters.
std::string PokazWartosc(const TWartosc& AValue) {
    // Cut at 40 bytes, stepping back while the byte at the cut is a UTF-8 continuation byte
    // (10xxxxxx). Example: when byte 40 is the second byte of "ą", the cut moves to 39 and "ą" is
    // dropped whole.
    std::string tekst = JakoTekst(AValue);
    if (tekst.size() > 40) {
        std::size_t n = 40;
        while (n > 0 && (static_cast<unsigned char>(tekst[n]) & 0xC0) == 0x80)
            --n; // not inside a UTF-8 character
        tekst = tekst.substr(0, n) + "...";
    }
    return std::holds_alternative<std::string>(AValue) ? "'" + tekst + "'" : tekst;
}

[[noreturn]] void PozaZakresem(const TWartosc& AValue, const std::string& APole) {
    throw EOracleError("Pole " + APole + ": wartość " + PokazWartosc(AValue) +
                       " jest poza zakresem liczb całkowitych");
}

} // namespace

// NULL and empty text give 0.0 (rows may carry empty text even though Ustaw stores it as NULL).
// Other text is parsed by CzytajLiczbe and converted through the same function, and a BLOB raises.
double JakoFloat(const TWartosc& AValue, const std::string& APole) {
    if (const auto* i = std::get_if<std::int64_t>(&AValue))
        return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&AValue))
        return *d;
    if (const auto* s = std::get_if<std::string>(&AValue)) {
        TWartosc liczba;
        if (s->empty())
            return 0.0;
        if (!CzytajLiczbe(*s, liczba))
            throw EOracleError("Pole " + APole + ": wartość " + PokazWartosc(AValue) + " nie jest liczbą");
        return JakoFloat(liczba, APole);
    }
    if (std::holds_alternative<TBlob>(AValue))
        throw EOracleError("Pole " + APole + " typu BLOB nie daje się odczytać jako liczba");
    return 0.0;
}

// int64 values outside int's range raise. Everything else goes through JakoFloat and is truncated
// toward zero: 2.9 gives 2, -2.9 gives -2.
int JakoInteger(const TWartosc& AValue, const std::string& APole) {
    if (const auto* i = std::get_if<std::int64_t>(&AValue)) {
        if (*i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max())
            PozaZakresem(AValue, APole);
        return static_cast<int>(*i);
    }
    const double d = std::trunc(JakoFloat(AValue, APole));
    // Written as a negated range test so that NaN, for which every comparison is false, also
    // raises.
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()))
        PozaZakresem(AValue, APole);
    return static_cast<int>(d);
}

// Non-blob values become the bytes of their text; NULL gives an empty blob.
TBlob JakoBlob(const TWartosc& AValue) {
    if (const auto* b = std::get_if<TBlob>(&AValue))
        return *b;
    const std::string tekst = JakoTekst(AValue);
    return TBlob(tekst.begin(), tekst.end());
}

// --- variables and columns ---------------------------------------------------------------

void TZmienne::Ustaw(const std::string& AName, TWartosc AValue) {
    // ":id" and "ID" name the same variable: the name is upper-cased and a leading ':' dropped.
    std::string nazwa = Wielkie(AName);
    if (!nazwa.empty() && nazwa[0] == ':')
        nazwa.erase(0, 1);
    // Oracle keeps no empty text: it is NULL.
    if (const auto* s = std::get_if<std::string>(&AValue); s && s->empty())
        AValue = std::monostate{};
    Wartosci[nazwa] = std::move(AValue);
}

// Names are normalized as in Ustaw. The list is stored as SprawdzListeLiczb returns it, after its
// check.
void TZmienne::UstawPodstawienie(const std::string& AName, const std::string& AIntegerList) {
    std::string nazwa = Wielkie(AName);
    if (!nazwa.empty() && nazwa[0] == ':')
        nazwa.erase(0, 1);
    Podstawienia[nazwa] = OracleDialect::SprawdzListeLiczb(nazwa, AIntegerList);
}

void TZmienne::Wyczysc() {
    Wartosci.clear();
    Podstawienia.clear();
}

// The key is the statement, then '\0'+name for each substituted list, then '\1', then '\0'+name
// for each variable that is not NULL. Translations thus differ by which names are substituted or
// bound not NULL, never by their values. Example: "SELECT :A" with A = 5 and no lists gives
// "SELECT :A\1\0A".
std::string KluczTlumaczenia(const std::string& ASQL, const TZmienne& AZmienne,
                             std::set<std::string>& APodstawiane, std::set<std::string>& ANiepuste) {
    std::string klucz = ASQL;
    for (const auto& para : AZmienne.Podstawienia) {
        klucz += '\0' + para.first;
        APodstawiane.insert(para.first);
    }
    klucz += '\1';
    for (const auto& [nazwa, wartosc] : AZmienne.Wartosci)
        if (!std::holds_alternative<std::monostate>(wartosc)) {
            klucz += '\0' + nazwa;
            ANiepuste.insert(nazwa);
        }
    return klucz;
}

// Names are stored upper-cased. emplace keeps the first of equal names, so with two ID columns
// Indeks("ID") gives 0.
void TKolumny::Ustaw(std::vector<std::string> ANazwy) {
    FNazwy = std::move(ANazwy);
    FIndeksy.clear();
    for (std::size_t i = 0; i < FNazwy.size(); ++i) {
        FNazwy[i] = Wielkie(FNazwy[i]);
        FIndeksy.emplace(FNazwy[i], static_cast<int>(i)); // the first of equal names wins
    }
}

const std::string& TKolumny::Nazwa(int AIndex) const {
    if (AIndex < 0 || AIndex >= Liczba())
        throw EOracleError("Numer pola " + std::to_string(AIndex) + " jest poza zakresem");
    return FNazwy[static_cast<std::size_t>(AIndex)];
}

// The exact name is tried first, then its upper-case form, so "id" finds the ID column; a name
// found neither way raises.
int TKolumny::Indeks(const std::string& AName) const {
    auto it = FIndeksy.find(AName); // most names are asked for as the columns are named
    if (it == FIndeksy.end())
        it = FIndeksy.find(Wielkie(AName));
    if (it == FIndeksy.end())
        throw EOracleError("Pole " + AName + " nie istnieje");
    return it->second;
}

#ifndef VORN_BEZ_SQLITE
// Finalizes the prepared statement; freed statements leave the pool through this destructor.
TPolecenie::~TPolecenie() {
    sqlite3_finalize(Stmt);
}

} // namespace OracleSQLite

// --- the session -----------------------------------------------------------------------

using namespace OracleSQLite;

TOracleSession::TImpl::~TImpl() {
    Zamknij();
}

// Any earlier database is closed first. Db is set only at the end, so a failed logon leaves the
// session closed. Opening with SQLITE_OPEN_READWRITE and no CREATE flag means a missing file is
// not created.
void TOracleSession::TImpl::Otworz(const std::string& APath) {
    Zamknij();
    const auto start = TCzas::now();
    // The file must exist: a misspelt path must not create an empty database, nor may an
    // empty name open a private temporary one.
    sqlite3* db = nullptr;
    // This name, with passwords hidden, is what the messages and Sciezka carry; APath itself never
    // appears in them.
    const std::string nazwa = UkryjHasla(APath);
    auto porzuc = [&](const std::string& AOpis, TRodzajBledu ARodzaj = TRodzajBledu::Inny) {
        sqlite3_close_v2(db);
        throw EOracleError("Nie można zalogować się do bazy danych \"" + nazwa + "\": " + AOpis, ARodzaj);
    };
    // The database's own message, after what it means.
    auto porzucBlad = [&](int AKod, const std::string& AKomunikat) {
        const TRodzajBledu rodzaj = RodzajBleduSQLite(AKod, AKomunikat);
        porzuc(ZnaczenieBledu(rodzaj) + " " + AKomunikat, rodzaj);
    };
    std::error_code blad;
    if (!std::filesystem::is_regular_file(APath, blad))
        porzuc("nie ma takiego pliku bazy danych");
    const int rc = sqlite3_open_v2(APath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // A failed open may still leave a handle carrying the message; without one, the code's own
    // text is used.
    if (rc != SQLITE_OK)
        porzucBlad(db ? sqlite3_extended_errcode(db) : rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db, 1);
    // Waits up to 5000 ms for another connection's lock before reporting busy.
    sqlite3_busy_timeout(db, 5000);
    // Reading the schema proves the file is a database.
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) != SQLITE_OK)
        porzucBlad(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
    try {
        PrzygotujPolaczenie(db);
    } catch (const std::exception& e) {
        porzuc(e.what());
    }
    // Set to any value but empty or "0" (for example "1"), it turns off the translation and
    // statement caches.
    const char* bezPamieci = std::getenv("VORNGIS_SQL_NO_CACHE");
    FBezPamieci = bezPamieci && *bezPamieci && std::string(bezPamieci) != "0";
    Db = db;
    Sciezka = nazwa;
    LiczbaPolecen = 0;
    // The counter restarts at zero, and the time includes the logon itself.
    Sekundy = SekundyOd(start); // the logon is the first time in the database
}

void TOracleSession::TImpl::Zamknij() {
    // Iterates over a copy, because Odlacz removes each cursor from Kursory. Detaching first puts
    // the statements back in the pool, and clearing the pool then finalizes them before the handle
    // closes.
    for (TKursor* k : std::set<TKursor*>(Kursory))
        k->Odlacz();
    Kursory.clear();
    FWolnePoTekscie.clear();
    FWolne.clear();
    FTlumaczeniaPoKluczu.clear();
    FTlumaczenia.clear();
    if (Db) {
        // A transaction still pending is rolled back, never committed half-done.
        sqlite3_close_v2(Db);
        Db = nullptr;
    }
}

// Every database call goes through here, so a closed session raises instead of passing a null
// handle on.
sqlite3* TOracleSession::TImpl::Polaczenie() const {
    if (!Db)
        throw EOracleError("Brak połączenia z bazą danych");
    return Db;
}

void TOracleSession::TImpl::BladBazy() const {
    throw Blad(Db);
}

// The message names the error's kind, the database path and SQLite's own text.
EOracleError TOracleSession::TImpl::Blad(sqlite3* ADb) const {
    const std::string komunikat = sqlite3_errmsg(ADb);
    const TRodzajBledu rodzaj = RodzajBleduSQLite(sqlite3_extended_errcode(ADb), komunikat);
    return EOracleError(ZnaczenieBledu(rodzaj) + " Błąd bazy danych \"" + Sciezka + "\": " + komunikat,
                        rodzaj);
}

// The timer covers only the execution; the error is raised after its time has been added.
void TOracleSession::TImpl::Wykonaj(const char* ASQL) {
    sqlite3* db = Polaczenie();
    int rc = SQLITE_OK;
    {
        TCzasBazy czas(Sekundy);
        rc = sqlite3_exec(db, ASQL, nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK)
        BladBazy();
}

// sqlite3_get_autocommit is nonzero when no transaction is open. COMMIT or ROLLBACK is skipped
// then, since SQLite would report that no transaction is active.
void TOracleSession::TImpl::ZakonczTransakcje(const char* ACommitLubRollback) {
    if (!sqlite3_get_autocommit(Polaczenie()))
        Wykonaj(ACommitLubRollback);
}

// An LRU cache: FTlumaczenia keeps the newest translation at the front, and FTlumaczeniaPoKluczu
// maps each key to its list entry. A hit is spliced to the front, which keeps its iterators valid.
// A miss translates the template, puts it in front and drops the last entry once the cache is past
// PojemnoscTlumaczen. The template is then filled with this call's lists.
std::string TOracleSession::TImpl::Tlumaczenie(const std::string& ASQL, const TZmienne& AZmienne) {
    if (FBezPamieci)
        return OracleDialect::PrzetlumaczNaSQLite(ASQL, AZmienne.Podstawienia);
    std::set<std::string> podstawiane, niepuste;
    std::string klucz = KluczTlumaczenia(ASQL, AZmienne, podstawiane, niepuste);
    auto it = FTlumaczeniaPoKluczu.find(klucz);
    if (it != FTlumaczeniaPoKluczu.end()) {
        FTlumaczenia.splice(FTlumaczenia.begin(), FTlumaczenia, it->second);
    } else {
        FTlumaczenia.emplace_front(klucz, OracleDialect::PrzetlumaczSzablon(ASQL, podstawiane, &niepuste));
        it = FTlumaczeniaPoKluczu.emplace(std::move(klucz), FTlumaczenia.begin()).first;
        if (FTlumaczenia.size() > PojemnoscTlumaczen) {
            FTlumaczeniaPoKluczu.erase(FTlumaczenia.back().first);
            FTlumaczenia.pop_back();
        }
    }
    return it->second->second.Wypelnij(AZmienne.Podstawienia);
}

// Free statements are pooled by their text. The most recently returned statement of a text (the
// back of its vector) is taken, and only when none is free is a new one prepared.
std::unique_ptr<TPolecenie> TOracleSession::TImpl::Pobierz(const std::string& ATlumaczenie) {
    sqlite3* db = Polaczenie();
    const auto it = FWolnePoTekscie.find(ATlumaczenie);
    if (it != FWolnePoTekscie.end()) {
        const TWolne::iterator miejsce = it->second.back();
        auto polecenie = std::move(*miejsce);
        FWolne.erase(miejsce);
        it->second.pop_back();
        if (it->second.empty())
            FWolnePoTekscie.erase(it);
        return polecenie;
    }
    auto polecenie = std::make_unique<TPolecenie>();
    polecenie->SQL = ATlumaczenie;
    const char* reszta = nullptr;
    const int rc = sqlite3_prepare_v2(db, ATlumaczenie.c_str(), static_cast<int>(ATlumaczenie.size()),
                                      &polecenie->Stmt, &reszta);
    // On a failed prepare, polecenie is destroyed and finalizes whatever was prepared.
    if (rc != SQLITE_OK)
        BladBazy();
    if (!polecenie->Stmt)
        throw EOracleError("Puste polecenie SQL");
    // Any "NEXTVAL(" in the translated text, in any case, marks the statement as a sequence draw.
    polecenie->Losuje = Wielkie(ATlumaczenie).find("NEXTVAL(") != std::string::npos;
    // Only blanks and semicolons may follow the first statement: "SELECT 1; " is accepted, "SELECT
    // 1; SELECT 2" raises.
    for (; reszta && *reszta; ++reszta)
        if (!std::isspace(static_cast<unsigned char>(*reszta)) && *reszta != ';')
            throw EOracleError("Naraz można wykonać tylko jedno polecenie SQL");
    return polecenie;
}

// Resetting and clearing bindings are needed before reuse, or a variable left unbound in the next
// execution would keep its old value. With the caches off, the statement is simply destroyed here.
void TOracleSession::TImpl::Oddaj(std::unique_ptr<TPolecenie> APolecenie) {
    {
        TCzasBazy czas(Sekundy); // closing the cursor
        sqlite3_reset(APolecenie->Stmt);
        sqlite3_clear_bindings(APolecenie->Stmt);
    }
    if (FBezPamieci)
        return;
    FWolne.push_front(std::move(APolecenie));
    FWolnePoTekscie[FWolne.front()->SQL].push_back(FWolne.begin());
    // Each text's vector is appended in giving-back order, so the oldest statement in FWolne is
    // the first entry of its text's vector. Example: the 501st statement given back evicts the
    // oldest one.
    if (FWolne.size() > PojemnoscPolecen) {
        // The least recently given back: the first of its text's list, which is in giving-back order.
        const auto it = FWolnePoTekscie.find(FWolne.back()->SQL);
        it->second.erase(it->second.begin());
        if (it->second.empty())
            FWolnePoTekscie.erase(it);
        FWolne.pop_back();
    }
}

// --- the cursor ------------------------------------------------------------------------

namespace OracleSQLite {

namespace {

// Binds the variables' values and the substituted lists bound as parameters; a variable
// without a value stays NULL, a list without a value raises.
void Zwiaz(sqlite3* ADb, sqlite3_stmt* AStmt, const TZmienne& AZmienne) {
    // Parameters are visited by number. Names starting with PrzedrostekListy take the list of that
    // name as JSON text, names with ':' take the variable without the ':', and unnamed ones stay
    // unbound.
    for (int i = 1, n = sqlite3_bind_parameter_count(AStmt); i <= n; ++i) {
        const char* nazwa = sqlite3_bind_parameter_name(AStmt, i);
        int rc = SQLITE_OK;
        if (nazwa && nazwa[0] == OracleDialect::PrzedrostekListy) {
            const auto lista = AZmienne.Podstawienia.find(nazwa + 1);
            if (lista == AZmienne.Podstawienia.end())
                throw EOracleError(std::string("SQL translation: substitution variable ") + (nazwa + 1) +
                                   " has no value");
            const std::string json = OracleDialect::ListaJson(lista->first, lista->second);
            rc = sqlite3_bind_text(AStmt, i, json.data(), static_cast<int>(json.size()), SQLITE_TRANSIENT);
        } else if (nazwa && nazwa[0] == ':') {
            const auto it = AZmienne.Wartosci.find(nazwa + 1);
            if (it == AZmienne.Wartosci.end())
                continue; // an unset variable is NULL
            const TWartosc& w = it->second;
            if (const auto* v = std::get_if<std::int64_t>(&w))
                rc = sqlite3_bind_int64(AStmt, i, *v);
            else if (const auto* d = std::get_if<double>(&w))
                rc = sqlite3_bind_double(AStmt, i, *d);
            else if (const auto* s = std::get_if<std::string>(&w))
                rc = sqlite3_bind_text(AStmt, i, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
            else if (const auto* b = std::get_if<TBlob>(&w))
                rc = b->empty() ? sqlite3_bind_zeroblob(AStmt, i, 0)
                                : sqlite3_bind_blob(AStmt, i, b->data(), static_cast<int>(b->size()),
                                                    SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            throw EOracleError(sqlite3_errmsg(ADb));
    }
}

} // namespace

// The cursor enters Kursory and gets FSesja before binding, so that Odlacz on a failed bind gives
// the statement back to the pool.
TKursor::TKursor(TOracleSession* ASession, const std::string& ASQL, const TZmienne& AZmienne) {
    if (!ASession)
        throw EOracleError("Polecenie nie ma sesji bazy danych");
    TOracleSession::TImpl& sesja = ASession->Impl();
    sqlite3* db = sesja.Polaczenie();
    sqlite3_stmt* stmt = nullptr;
    {
        // Time in the database: what Oracle's server does, the parse (here the translation
        // and the prepared statement, or the caches' copies of them), the binds, executing
        // and fetching (Krok), describing the columns.
        TCzasBazy czas(sesja.Sekundy);
        const std::string tlumaczenie = sesja.Tlumaczenie(ASQL, AZmienne);
        FPolecenie = sesja.Pobierz(tlumaczenie);
        FSesja = &sesja;
        sesja.Kursory.insert(this);
        stmt = FPolecenie->Stmt;
        try {
            Zwiaz(db, stmt, AZmienne);
        } catch (...) {
            Odlacz();
            throw;
        }
    }

    // Without auto-commit the first write opens the transaction that Commit or Rollback ends.
    // Reads before it take no lock that would keep other connections from writing, as in Oracle.
    // A write takes the write lock at once, waiting out the busy timeout while another
    // connection holds it: a read lock taken first could not wait for it later.
    // A sequence draw outside a transaction takes the lock for itself and keeps the number
    // drawn, as Oracle keeps it, whatever the session's transaction does later.
    const bool bezTransakcji = sqlite3_get_autocommit(db);
    // A draw outside a transaction that SQLite sees as read-only (a SELECT calling NEXTVAL) gets
    // its own IMMEDIATE transaction, committed after the first step. Otherwise BEGIN runs only for
    // a write in a session without auto-commit with no transaction open; with auto-commit, a plain
    // UPDATE runs in SQLite's own transaction for that statement.
    const bool wlasnaTransakcja = bezTransakcji && FPolecenie->Losuje && sqlite3_stmt_readonly(stmt);
    if (wlasnaTransakcja || (!ASession->AutoCommit && bezTransakcji && !sqlite3_stmt_readonly(stmt))) {
        try {
            sesja.Wykonaj("BEGIN IMMEDIATE");
        } catch (...) {
            Odlacz();
            throw;
        }
    }
    // Counted only once any transaction needed has begun.
    ++sesja.LiczbaPolecen;
    FEof = false;
    if (wlasnaTransakcja) {
        try {
            Krok();
            sesja.Wykonaj("COMMIT");
        } catch (...) {
            // The rollback's result is ignored, so the original error is the one rethrown.
            if (!sqlite3_get_autocommit(db))
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            Odlacz();
            throw;
        }
    } else {
        Krok();
    }
    // Names are read after the first step: a schema change prepares the statement anew.
    TCzasBazy czas(sesja.Sekundy);
    std::vector<std::string> nazwy;
    for (int i = 0, n = sqlite3_column_count(stmt); i < n; ++i)
        nazwy.emplace_back(sqlite3_column_name(stmt, i));
    FKolumny.Ustaw(std::move(nazwy));
}

// Odlacz is safe to repeat: once FSesja is null, it only clears the row.
TKursor::~TKursor() {
    Odlacz();
}

// The statement goes back to the session's pool while the session is known; otherwise it is
// destroyed here.
void TKursor::Odlacz() {
    if (FSesja) {
        FSesja->Kursory.erase(this);
        if (FPolecenie)
            FSesja->Oddaj(std::move(FPolecenie));
        FSesja = nullptr;
    }
    FPolecenie.reset();
    FWiersz.clear();
    FEof = true;
}

// Column types are read per row, since an SQLite column may hold a different type in each row.
// NULL becomes std::monostate.
void TKursor::Krok() {
    sqlite3_stmt* stmt = FPolecenie->Stmt;
    TCzasBazy czas(FSesja->Sekundy);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const int n = sqlite3_column_count(stmt);
        FWiersz.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            TWartosc& w = FWiersz[static_cast<std::size_t>(i)];
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_INTEGER:
                w = sqlite3_column_int64(stmt, i);
                break;
            case SQLITE_FLOAT:
                w = sqlite3_column_double(stmt, i);
                break;
            case SQLITE_TEXT:
                w = std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
                break;
            case SQLITE_BLOB: {
                const auto* dane = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, i));
                // A zero-length blob may come with a null pointer; the range from that pointer to
                // itself is empty and gives an empty TBlob.
                w = TBlob(dane, dane + sqlite3_column_bytes(stmt, i));
                break;
            }
            default:
                w = std::monostate{};
            }
        }
        return;
    }
    FEof = true;
    FWiersz.clear();
    // The change count is kept only for statements without columns, that is writes and DDL, not
    // SELECTs that ran out of rows.
    if (rc == SQLITE_DONE) {
        if (sqlite3_column_count(stmt) == 0)
            FZmienione = sqlite3_changes(sqlite3_db_handle(stmt));
        sqlite3_reset(stmt); // ends the statement's implicit transaction at once
        return;
    }
    // The error is built before Odlacz, because resetting the statement when it is given back can
    // replace the message that sqlite3_errmsg reports.
    const EOracleError blad = FSesja->Blad(sqlite3_db_handle(stmt));
    Odlacz();
    throw blad;
}

#else // VORN_BEZ_SQLITE

// A build without the embedded database (the Windows build): the database is reached through
// ODBC only, and a database name that is not an ODBC one is refused.

TPolecenie::~TPolecenie() = default;

namespace {

// The message names the two accepted forms: odbc:DSN and odbc: with connection parameters.
[[noreturn]] void BezSQLite() {
    throw EOracleError("Ta wersja programu łączy się z bazą tylko przez ODBC: podaj bazę jako odbc:DSN "
                       "albo odbc:<parametry połączenia>");
}

} // namespace

// Every construction raises, so no cursor exists in this build.
TKursor::TKursor(TOracleSession*, const std::string&, const TZmienne&) {
    BezSQLite();
}

TKursor::~TKursor() = default;

// Nothing to give back: no cursor is ever built.
void TKursor::Odlacz() {}

void TKursor::Krok() {
    BezSQLite();
}

} // namespace OracleSQLite

TOracleSession::TImpl::~TImpl() = default;

// The logon fails here, before any statement can run.
void TOracleSession::TImpl::Otworz(const std::string&) {
    OracleSQLite::BezSQLite();
}

void TOracleSession::TImpl::Zamknij() {}

void TOracleSession::TImpl::ZakonczTransakcje(const char*) {}

namespace OracleSQLite {

#endif // VORN_BEZ_SQLITE

// The name is looked up before the Eof test, so an unknown column raises its own error even when
// no row is current.
const TWartosc& TWynik::Pole(const std::string& AName) const {
    const int i = FKolumny.Indeks(AName);
    if (FEof)
        throw EOracleError("Brak bieżącego wiersza do odczytu pola " + AName);
    return FWiersz[static_cast<std::size_t>(i)];
}

} // namespace OracleSQLite

// The SQLite backend behind TOracleSession, TOracleQuery and TOracleDataSet (internal to
// dbaccess): the connection with its statement cache, the values of variables and fields
// and their conversions, and the cursor that runs one statement.
#pragma once

#include "Oracle.h"
#include "OracleDialect.h"

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace OracleSQLite {

// A bound or read value; monostate is NULL.
using TWartosc = std::variant<std::monostate, std::int64_t, double, std::string, TBlob>;

// A number written as Oracle's TO_CHAR writes it: "12", "-3", ".5", "5423123.5".
std::string LiczbaJakOracle(double AValue);

// Makes an SQLite connection speak as the host database: case-sensitive LIKE, the
// emulation's functions (ORA_CONCAT, TO_NUMBER, NEXTVAL) and the host's functions
// (FunkcjeHosta.h). The embedded backend calls it at logon; the SQLite extension that the
// ODBC route loads into its driver calls it on the driver's connection.
// Throws std::runtime_error with SQLite's message.
void PrzygotujPolaczenie(sqlite3* ADb);

// How fields read: NULL gives 0, 0.0, "" or an empty BLOB. Integral numbers read as text
// without ".0"; other numbers with "." and a leading zero ("0.5"). A REAL read as integer
// is truncated toward zero. Text that is not a number raises EOracleError when read as one;
// the message names the field APole and shows the value.
std::string JakoTekst(const TWartosc& AValue);
int JakoInteger(const TWartosc& AValue, const std::string& APole);
double JakoFloat(const TWartosc& AValue, const std::string& APole);
TBlob JakoBlob(const TWartosc& AValue);

// Variables of a statement, by upper-case name.
struct TZmienne {
    std::map<std::string, TWartosc> Wartosci;
    std::map<std::string, std::string> Podstawienia; // checked integer lists

    void Ustaw(const std::string& AName, TWartosc AValue); // an empty text becomes NULL
    void UstawPodstawienie(const std::string& AName, const std::string& AIntegerList);
    void Wyczysc();
};

// The key under which a statement's translation for SQLite is cached: the statement, the
// names of its substituted lists and of its variables that are not NULL (the translation
// rewrites those that are). APodstawiane and ANiepuste get those names.
std::string KluczTlumaczenia(const std::string& ASQL, const TZmienne& AZmienne,
                             std::set<std::string>& APodstawiane, std::set<std::string>& ANiepuste);

// Column names of a result and their case-insensitive lookup.
class TKolumny {
public:
    void Ustaw(std::vector<std::string> ANazwy);
    int Liczba() const { return static_cast<int>(FNazwy.size()); }
    const std::string& Nazwa(int AIndex) const;
    int Indeks(const std::string& AName) const; // raises EOracleError for an unknown field

private:
    std::vector<std::string> FNazwy;
    std::unordered_map<std::string, int> FIndeksy;
};

// The rows of one execution of a statement, read forward: what queries and data sets read
// from either backend (TKursor here, OracleODBC::TKursor over ODBC).
class TWynik {
public:
    virtual ~TWynik() = default;
    bool Eof() const { return FEof; }
    void Next() {
        if (!FEof)
            Krok();
    }
    int RowsProcessed() const { return FZmienione; }
    const TKolumny& Kolumny() const { return FKolumny; }
    const TWartosc& Pole(const std::string& AName) const; // raises EOracleError at Eof
    const std::vector<TWartosc>& Wiersz() const { return FWiersz; }

protected:
    TKolumny FKolumny;
    std::vector<TWartosc> FWiersz;
    bool FEof = true;
    int FZmienione = 0;

    virtual void Krok() = 0; // reads the next row into FWiersz, or sets FEof
};

// Runs a statement on the session's backend and stands on its first row.
std::unique_ptr<TWynik> Uruchom(TOracleSession* ASession, const std::string& ASQL, const TZmienne& AZmienne);

class TKursor;

// A prepared statement of the cache.
struct TPolecenie {
    std::string SQL; // translated text
    sqlite3_stmt* Stmt = nullptr;
    // Draws a sequence value: it writes, although SQLite takes a SELECT of it for a read.
    bool Losuje = false;
    ~TPolecenie();
};

} // namespace OracleSQLite

struct TOracleSession::TImpl {
    sqlite3* Db = nullptr;
    std::int64_t LiczbaPolecen = 0;
    double Sekundy = 0.0;

    ~TImpl();
    void Otworz(const std::string& APath);
    void Zamknij();
    sqlite3* Polaczenie() const;    // raises EOracleError when not connected
    void Wykonaj(const char* ASQL); // plain statement without variables (BEGIN, COMMIT ...)
    void ZakonczTransakcje(const char* ACommitLubRollback); // nothing when none is open
    [[noreturn]] void BladBazy() const;
    // The connection's last error: what it means, the file it came from, the database's message.
    EOracleError Blad(sqlite3* ADb) const;
    std::string Sciezka; // of the database logged on to, as messages show it (no password)

    // Translated text of a statement with its variables. The translation is kept per
    // statement, set of substitution names and set of bind variables that are not NULL, so
    // new values cost only the pasting.
    std::string Tlumaczenie(const std::string& ASQL, const OracleSQLite::TZmienne& AZmienne);
    // A prepared statement for the translated text that no open cursor uses.
    std::unique_ptr<OracleSQLite::TPolecenie> Pobierz(const std::string& ATlumaczenie);
    // Gives a statement back to the cache after its cursor is done with it.
    void Oddaj(std::unique_ptr<OracleSQLite::TPolecenie> APolecenie);

    std::set<OracleSQLite::TKursor*> Kursory; // open cursors, closed at log-off

    // Sizes of the caches; past them the least recently used entry goes.
    static constexpr std::size_t PojemnoscTlumaczen = 2000;
    static constexpr std::size_t PojemnoscPolecen = 500;

private:
    // Set at logon from the environment variable VORNGIS_SQL_NO_CACHE (any value but empty
    // or "0"): every statement is then translated as written, without the rewrites that
    // depend on its variables' NULL, prepared anew and finalised after its run, which shows
    // that the caches and the rewrites change nothing but the time.
    bool FBezPamieci = false;

    // Translations, the most recently used first, and their index by key.
    using TTlumaczenia = std::list<std::pair<std::string, OracleDialect::TSzablon>>;
    TTlumaczenia FTlumaczenia;
    std::unordered_map<std::string, TTlumaczenia::iterator> FTlumaczeniaPoKluczu;

    // Prepared statements no cursor uses, the most recently given back first, and their
    // index by text (several when cursors of the same text were open at once).
    using TWolne = std::list<std::unique_ptr<OracleSQLite::TPolecenie>>;
    TWolne FWolne;
    std::unordered_map<std::string, std::vector<TWolne::iterator>> FWolnePoTekscie;
};

namespace OracleSQLite {

// One execution of a statement: takes a prepared statement from the session, binds the
// variables, runs it and stands on the first row. Reading forward only.
class TKursor : public TWynik {
public:
    TKursor(TOracleSession* ASession, const std::string& ASQL, const TZmienne& AZmienne);
    ~TKursor() override;
    TKursor(const TKursor&) = delete;
    TKursor& operator=(const TKursor&) = delete;

    void Odlacz(); // gives the statement back; the cursor then stands at Eof

private:
    TOracleSession::TImpl* FSesja = nullptr;
    std::unique_ptr<TPolecenie> FPolecenie;

    void Krok() override;
};

} // namespace OracleSQLite

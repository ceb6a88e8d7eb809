// The ODBC backend behind TOracleSession, TOracleQuery and TOracleDataSet (internal to
// dbaccess): the road to the real Oracle database through the platform's driver manager
// (unixODBC, or the one built into Windows) and the driver the site installed.
//
// LogonDatabase "odbc:NAME" names a data source (DSN); the user name and password go to
// the driver as separate arguments. "odbc:KEY=VALUE;..." is a whole connection string;
// the logon's user name and password are added to it as UID and PWD when set. The password
// never appears in a message: data sources are named with every PWD and PASSWORD value hidden.
//
// The server is asked its name once per connection (SQL_DBMS_NAME):
//  - Oracle: statements go as the system writes them; substitution lists are checked as
//    integer lists and pasted, every other variable is bound.
//  - SQLite (the SQLite ODBC driver): statements go through the same translation as in the
//    embedded backend. The driver must load the extension that registers the emulation's
//    functions (LoadExt=.../libvorn_sqlite_hosta.so); logon checks that it did.
//  - any other server: logon fails naming it, before any statement runs.
//
// Text travels through the wide calls and SQL_C_WCHAR (UTF-16) and is UTF-8 on this side.
// BLOBs are sent with SQLPutData and read with SQLGetData in pieces. Errors carry the
// driver's text, the SQLSTATE and the native code (for Oracle the ORA- number), with the
// statement's bound text values cut out.
#pragma once

#include "OracleSQLite.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace OracleODBC {

// True for a LogonDatabase that chooses this backend: it begins with "odbc:" (any case).
bool JestNazwaOdbc(const std::string& ALogonDatabase);

// What is after "odbc:", as messages may show it: a connection string with the values of
// its PWD and PASSWORD keys replaced by "***".
std::string OpisZrodla(const std::string& ALogonDatabase);

// The host's own database names. On Windows every database is reached through ODBC, and the
// host names its database as Oracle does (a TNS name or an address such as
// "siec.example.pl:1521/ORCL"), never with "odbc:". Such a name becomes
//  - "odbc:NAME" when a data source of that name is defined (AJestZrodlo);
//  - otherwise "odbc:Driver={DRIVER};DBQ=NAME": the Oracle ODBC driver ASterownik, with NAME as
//    its server (in braces when it holds ';', '{', '}' or blanks at either end).
// A name with "odbc:" stays as it is.
std::string NazwaOdbcHosta(const std::string& ANazwa, bool AJestZrodlo, const std::string& ASterownik);

// The Oracle driver when no setting names one: of the installed drivers, the Instant Client's
// ("Oracle in instantclient_19_20"), the newest version when there are several; else
// DomyslnySterownikOracle.
inline constexpr const char* DomyslnySterownikOracle = "Oracle in instantclient_19";
std::string WybierzSterownikOracle(const std::vector<std::string>& AZainstalowane);

// What the driver manager knows: whether a data source (user or system) of this name is
// defined, any case, and the names of the installed drivers.
bool JestZrodloDanych(const std::string& ANazwa);
std::vector<std::string> ZainstalowaneSterowniki();

// The Oracle driver's name: the setting (Windows: text value "SterownikOracle" of
// HKEY_CURRENT_USER\Software\Vorn\ODBC, else of HKEY_LOCAL_MACHINE's same key), else
// WybierzSterownikOracle over the installed drivers.
std::string SterownikOracle();

// The logon's ODBC name for a database name from the host, by the rules above.
std::string NazwaOdbcZHosta(const std::string& ALogonDatabase);

enum class TDialekt { Oracle, SQLite };

// The dialect for the server name that SQL_DBMS_NAME gives ("Oracle", "SQLite"; any case);
// raises EOracleError naming the server for any other.
TDialekt DialektSerwera(const std::string& ANazwaSerwera);

// A statement with its named variables turned into ODBC's "?" markers.
struct TZnaczniki {
    std::string SQL;
    // Per marker, in order: the upper-case variable name; a name used twice is bound twice.
    // With AListyJson, "@NAME" marks a substitution list bound as a JSON array.
    std::vector<std::string> Nazwy;
};

// Maps ":NAME" to "?" outside string literals, quoted identifiers and comments; the
// variables of APodstawienia (upper-case names) are pasted as their checked integer
// lists instead. With AListyJson (text the SQLite translation wrote) "@NAME" is a marker
// too. Raises EOracleError when the text holds more than one statement.
TZnaczniki ZamienNazwy(const std::string& ASQL, const std::map<std::string, std::string>& APodstawienia,
                       bool AListyJson = false);

// A prepared statement with its markers' names.
struct TPrzygotowane {
    std::string Klucz;
    void* Stmt = nullptr; // SQLHSTMT
    std::vector<std::string> Nazwy;
    bool Zapis = false;          // anything but a query
    bool ZmianaSchematu = false; // DROP, ALTER
    bool Losuje = false;         // SQLite: draws a sequence value, a write in a SELECT
    ~TPrzygotowane();
};

class TKursor;

// One ODBC connection: logon, the server's dialect, transactions, the caches of
// translations and prepared statements, and the figures for benchmarks.
class TPolaczenie {
public:
    // ADialekt, when given, is spoken whatever the server's name: the tests take Oracle's
    // road (statements as written, ODBC's own transactions) over the SQLite ODBC driver.
    TPolaczenie(const std::string& ALogonDatabase, const std::string& AUsername, const std::string& APassword,
                std::optional<TDialekt> ADialekt = std::nullopt);
    ~TPolaczenie();
    TPolaczenie(const TPolaczenie&) = delete;
    TPolaczenie& operator=(const TPolaczenie&) = delete;

    TDialekt Dialekt() const { return FDialekt; }
    void ZakonczTransakcje(bool ACommit);

    std::int64_t LiczbaPolecen = 0;
    double Sekundy = 0.0;

    // For the cursors: a prepared statement for the statement with these variables that no
    // open cursor uses, and its return; what comes before and after executing one (the
    // transaction as the session's auto-commit asks); the diagnostics of a handle.
    void PrzedWykonaniem(bool AAutoCommit, const TPrzygotowane& APolecenie);
    void PoWykonaniu(const TPrzygotowane& APolecenie);
    // SQLite: the transaction that a sequence draw outside any transaction runs in, open
    // until the draw's row is read; ended with its commit, or rolled back when it failed.
    bool WlasnaTransakcja = false;
    void ZakonczWlasnaTransakcje(bool ACommit);
    EOracleError Diagnostyka(short ATypUchwytu, void* AUchwyt,
                             const std::vector<std::string>& AUkryte = {}) const;
    // Statement text, column names and diagnostics through the narrow calls in UTF-8: the
    // SQLite ODBC driver has no wide calls and is UTF-8 throughout, and a driver manager that
    // maps wide calls to narrow ones converts by the locale. Values are always wide.
    bool Waskie() const { return FDialekt == TDialekt::SQLite; }
    std::unique_ptr<TPrzygotowane> Pobierz(const std::string& ASQL, const OracleSQLite::TZmienne& AZmienne);
    void Oddaj(std::unique_ptr<TPrzygotowane> APolecenie);
    std::set<TKursor*> Kursory; // open cursors, closed at log-off

    static constexpr std::size_t PojemnoscTlumaczen = 2000;
    static constexpr std::size_t PojemnoscPolecen = 500;

private:
    void* FEnv = nullptr; // SQLHENV
    void* FDbc = nullptr; // SQLHDBC
    bool FPolaczony = false;
    bool FAutoCommit = true;  // ODBC's default; SQLite's driver always stays in it
    bool FTransakcja = false; // SQLite: a transaction begun by this backend is open
    TDialekt FDialekt = TDialekt::Oracle;
    bool FSerwerOracle = false; // the server says it is Oracle (the tests may speak its dialect to SQLite)
    std::string FZrodlo;        // as messages name it

    // Translations for SQLite by statement, substituted names and names bound not NULL,
    // as in the embedded backend; prepared statements no cursor uses, by key.
    std::unordered_map<std::string, OracleDialect::TSzablon> FTlumaczenia;
    std::unordered_map<std::string, std::vector<std::unique_ptr<TPrzygotowane>>> FWolne;
    std::size_t FLiczbaWolnych = 0;

    void Rozlacz();
    void WykonajSQLite(const char* ASQL);
    [[noreturn]] void Blad(short ATypUchwytu, void* AUchwyt) const;
    std::string Klucz(const std::string& ASQL, const OracleSQLite::TZmienne& AZmienne);
};

// One execution of a statement over ODBC: binds, executes and stands on the first row.
class TKursor : public OracleSQLite::TWynik {
public:
    TKursor(TPolaczenie& APolaczenie, bool AAutoCommit, const std::string& ASQL,
            const OracleSQLite::TZmienne& AZmienne);
    ~TKursor() override;
    TKursor(const TKursor&) = delete;
    TKursor& operator=(const TKursor&) = delete;

    void Odlacz(); // gives the statement back; the cursor then stands at Eof

    // How a column is read.
    enum class TOdczyt { Calkowita, Liczba, LiczbaTekstem, Tekst, Binarna };

private:
    TPolaczenie* FPolaczenie = nullptr;
    std::unique_ptr<TPrzygotowane> FPolecenie;
    std::vector<TOdczyt> FOdczyt;
    std::vector<std::string> FUkryte; // bound text, never echoed in a message

    void Krok() override;
};

} // namespace OracleODBC

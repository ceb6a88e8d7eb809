#include "OracleODBC.h"

#include "OracleDialect.h"
#include "UkrycieHasel.h"

#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <cwchar>

using namespace OracleSQLite;

namespace OracleODBC {

namespace {

static_assert(sizeof(SQLWCHAR) == 2, "the wide calls take UTF-16");

std::string Wielkie(std::string ATekst) {
    for (char& c : ATekst)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ATekst;
}

// --- UTF-8 <-> UTF-16 ----------------------------------------------------------------------

std::u16string Utf16(const std::string& ATekst) {
    std::u16string wynik;
    wynik.reserve(ATekst.size());
    const auto* s = reinterpret_cast<const unsigned char*>(ATekst.data());
    const std::size_t n = ATekst.size();
    for (std::size_t i = 0; i < n;) {
        char32_t z = s[i];
        int dalsze = 0;
        if (z >= 0xF0 && z < 0xF8)
            z &= 0x07, dalsze = 3;
        else if (z >= 0xE0)
            z &= 0x0F, dalsze = 2;
        else if (z >= 0xC0)
            z &= 0x1F, dalsze = 1;
        else if (z >= 0x80)
            z = 0xFFFD; // a continuation byte without its lead
        ++i;
        for (int k = 0; k < dalsze; ++k, ++i) {
            if (i >= n || (s[i] & 0xC0) != 0x80) {
                z = 0xFFFD;
                break;
            }
            z = (z << 6) | (s[i] & 0x3F);
        }
        if (z >= 0x10000 && z <= 0x10FFFF) {
            z -= 0x10000;
            wynik += static_cast<char16_t>(0xD800 + (z >> 10));
            wynik += static_cast<char16_t>(0xDC00 + (z & 0x3FF));
        } else {
            wynik += static_cast<char16_t>(z > 0x10FFFF ? 0xFFFD : z);
        }
    }
    return wynik;
}

std::string Utf8(const char16_t* ATekst, std::size_t ADlugosc) {
    std::string wynik;
    wynik.reserve(ADlugosc);
    for (std::size_t i = 0; i < ADlugosc; ++i) {
        char32_t z = ATekst[i];
        if (z >= 0xD800 && z < 0xDC00 && i + 1 < ADlugosc && ATekst[i + 1] >= 0xDC00 &&
            ATekst[i + 1] < 0xE000)
            z = 0x10000 + ((z - 0xD800) << 10) + (ATekst[++i] - 0xDC00);
        if (z < 0x80) {
            wynik += static_cast<char>(z);
        } else if (z < 0x800) {
            wynik += static_cast<char>(0xC0 | (z >> 6));
            wynik += static_cast<char>(0x80 | (z & 0x3F));
        } else if (z < 0x10000) {
            wynik += static_cast<char>(0xE0 | (z >> 12));
            wynik += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
            wynik += static_cast<char>(0x80 | (z & 0x3F));
        } else {
            wynik += static_cast<char>(0xF0 | (z >> 18));
            wynik += static_cast<char>(0x80 | ((z >> 12) & 0x3F));
            wynik += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
            wynik += static_cast<char>(0x80 | (z & 0x3F));
        }
    }
    return wynik;
}

SQLWCHAR* W(std::u16string& ATekst) {
    return reinterpret_cast<SQLWCHAR*>(ATekst.data());
}

bool Udane(SQLRETURN ARc) {
    return ARc == SQL_SUCCESS || ARc == SQL_SUCCESS_WITH_INFO;
}

// Cuts every occurrence of the texts in AUkryte (bound values, the password) out of a message,
// and the value of every PWD or PASSWORD key a driver may echo from a connection string.
std::string Ukryj(std::string AKomunikat, const std::vector<std::string>& AUkryte) {
    AKomunikat = UkryjHasla(AKomunikat);
    for (const std::string& u : AUkryte) {
        if (u.size() < 2)
            continue; // a single character would cut up the message, not hide anything
        for (std::size_t p = AKomunikat.find(u); p != std::string::npos; p = AKomunikat.find(u, p + 3))
            AKomunikat.replace(p, u.size(), "***");
    }
    return AKomunikat;
}

// The diagnostic records of a handle: "text (SQLSTATE xxxxx, native code n)", joined by "; ",
// with AUkryte cut out of the driver's text, and in ARodzaj the kind of the first. AWaskie:
// through the narrow call, whose text is UTF-8 (see TPolaczenie::Waskie). AOracle: the server
// is Oracle (a driver that writes ORA- numbers is taken for one as well).
std::string OdczytajDiagnostyke(SQLSMALLINT ATyp, SQLHANDLE AUchwyt, bool AWaskie, bool AOracle,
                                TRodzajBledu& ARodzaj, const std::vector<std::string>& AUkryte = {}) {
    std::string wynik;
    ARodzaj = TRodzajBledu::Inny;
    for (SQLSMALLINT rekord = 1;; ++rekord) {
        SQLINTEGER kod = 0;
        SQLSMALLINT dlugosc = 0;
        std::string stan, tekst;
        if (AWaskie) {
            SQLCHAR s[6] = {}, t[2048];
            if (!Udane(SQLGetDiagRec(ATyp, AUchwyt, rekord, s, &kod, t, sizeof t, &dlugosc)))
                break;
            stan.assign(reinterpret_cast<const char*>(s), 5);
            tekst.assign(reinterpret_cast<const char*>(t),
                         static_cast<std::size_t>(std::clamp<SQLSMALLINT>(dlugosc, 0, 2047)));
        } else {
            SQLWCHAR s[6] = {}, t[2048];
            if (!Udane(SQLGetDiagRecW(ATyp, AUchwyt, rekord, s, &kod, t, 2048, &dlugosc)))
                break;
            stan = Utf8(reinterpret_cast<const char16_t*>(s), 5);
            tekst = Utf8(reinterpret_cast<const char16_t*>(t),
                         static_cast<std::size_t>(std::clamp<SQLSMALLINT>(dlugosc, 0, 2047)));
        }
        if (!wynik.empty())
            wynik += "; ";
        else
            ARodzaj = RodzajBleduOdbc(stan, kod, AOracle || tekst.find("ORA-") != std::string::npos, tekst);
        wynik += Ukryj(tekst, AUkryte) + " (SQLSTATE " + stan + ", native code " + std::to_string(kod) + ")";
    }
    return wynik.empty() ? "no diagnostic from the driver" : wynik;
}

// The first keyword of a statement, upper-case.
std::string PierwszeSlowo(const std::string& ASQL) {
    std::size_t p = ASQL.find_first_not_of(" \t\r\n(");
    std::size_t k = p;
    while (k < ASQL.size() && std::isalpha(static_cast<unsigned char>(ASQL[k])))
        ++k;
    return p == std::string::npos ? std::string() : Wielkie(ASQL.substr(p, k - p));
}

using TCzas = std::chrono::steady_clock;

// Adds the time of its life to a connection's time in the database.
class TCzasBazy {
public:
    explicit TCzasBazy(double& ASekundy) : FSekundy(ASekundy) {}
    ~TCzasBazy() { FSekundy += std::chrono::duration<double>(TCzas::now() - FStart).count(); }
    TCzasBazy(const TCzasBazy&) = delete;
    TCzasBazy& operator=(const TCzasBazy&) = delete;

private:
    double& FSekundy;
    const TCzas::time_point FStart = TCzas::now();
};

bool ZnakNazwy(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#';
}

// A connection string's value in braces, as ODBC quotes values holding ';' or '}'.
std::string WKlamrach(const std::string& AWartosc) {
    std::string wynik = "{";
    for (char c : AWartosc) {
        wynik += c;
        if (c == '}')
            wynik += '}';
    }
    return wynik + "}";
}

constexpr const char* Przedrostek = "odbc:";
constexpr SQLLEN KawalekDanych = 256 * 1024;

} // namespace

bool JestNazwaOdbc(const std::string& ALogonDatabase) {
    return ALogonDatabase.size() >= 5 && Wielkie(ALogonDatabase.substr(0, 5)) == "ODBC:";
}

std::string NazwaOdbcHosta(const std::string& ANazwa, bool AJestZrodlo, const std::string& ASterownik) {
    if (JestNazwaOdbc(ANazwa))
        return ANazwa;
    if (AJestZrodlo)
        return Przedrostek + ANazwa;
    const bool wKlamrach = ANazwa.find_first_of(";{}") != std::string::npos ||
                           (!ANazwa.empty() && (ANazwa.front() == ' ' || ANazwa.back() == ' '));
    return std::string(Przedrostek) + "Driver=" + WKlamrach(ASterownik) +
           ";DBQ=" + (wKlamrach ? WKlamrach(ANazwa) : ANazwa);
}

namespace {

// The version in an Instant Client driver's name, "Oracle in instantclient_19_20": {19, 20}.
std::vector<long> WersjaKlienta(const std::string& ANazwa) {
    std::vector<long> wersja;
    const std::string znak = "instantclient";
    std::size_t p = Wielkie(ANazwa).find(Wielkie(znak));
    if (p == std::string::npos)
        return wersja;
    p += znak.size();
    while (p < ANazwa.size()) {
        if (std::isdigit(static_cast<unsigned char>(ANazwa[p]))) {
            long liczba = 0;
            while (p < ANazwa.size() && std::isdigit(static_cast<unsigned char>(ANazwa[p])) &&
                   liczba < 100000)
                liczba = liczba * 10 + (ANazwa[p++] - '0');
            wersja.push_back(liczba);
        } else {
            ++p;
        }
    }
    return wersja;
}

} // namespace

std::string WybierzSterownikOracle(const std::vector<std::string>& AZainstalowane) {
    const std::string poczatek = "ORACLE IN INSTANTCLIENT";
    std::string wybrany;
    std::vector<long> wersjaWybranego;
    for (const std::string& nazwa : AZainstalowane) {
        if (Wielkie(nazwa).rfind(poczatek, 0) != 0)
            continue;
        const std::vector<long> wersja = WersjaKlienta(nazwa);
        if (wybrany.empty() || wersja > wersjaWybranego) {
            wybrany = nazwa;
            wersjaWybranego = wersja;
        }
    }
    return wybrany.empty() ? DomyslnySterownikOracle : wybrany;
}

std::string OpisZrodla(const std::string& ALogonDatabase) {
    return UkryjHasla(JestNazwaOdbc(ALogonDatabase) ? ALogonDatabase.substr(5) : ALogonDatabase);
}

TDialekt DialektSerwera(const std::string& ANazwaSerwera) {
    const std::string nazwa = Wielkie(ANazwaSerwera);
    if (nazwa.rfind("ORACLE", 0) == 0)
        return TDialekt::Oracle;
    if (nazwa.rfind("SQLITE", 0) == 0)
        return TDialekt::SQLite;
    throw EOracleError(
        "The database server \"" + ANazwaSerwera +
        "\" is not supported: the statements are written for Oracle (or its SQLite emulation)");
}

TZnaczniki ZamienNazwy(const std::string& ASQL, const std::map<std::string, std::string>& APodstawienia,
                       bool AListyJson) {
    TZnaczniki wynik;
    std::string& sql = wynik.SQL;
    sql.reserve(ASQL.size());
    const std::size_t n = ASQL.size();
    std::size_t i = 0;
    // Copies a literal, quoted identifier or comment that begins at i up to its end.
    auto przepisz = [&](const char* AKoniec, bool APodwojony) {
        const std::size_t dlugosc = std::strlen(AKoniec);
        std::size_t k = i + 1;
        for (;;) {
            k = ASQL.find(AKoniec, k);
            if (k == std::string::npos) {
                k = n;
                break;
            }
            k += dlugosc;
            if (APodwojony && k < n && ASQL.compare(k, dlugosc, AKoniec) == 0) {
                ++k; // '' inside a literal
                continue;
            }
            break;
        }
        sql.append(ASQL, i, k - i);
        i = k;
    };
    while (i < n) {
        const char c = ASQL[i];
        if (c == '\'') {
            przepisz("'", true);
        } else if (c == '"') {
            przepisz("\"", true);
        } else if (c == '-' && i + 1 < n && ASQL[i + 1] == '-') {
            przepisz("\n", false);
        } else if (c == '/' && i + 1 < n && ASQL[i + 1] == '*') {
            ++i; // "/*/" does not end the comment
            sql += '/';
            przepisz("*/", false);
        } else if ((c == ':' || (AListyJson && c == OracleDialect::PrzedrostekListy)) && i + 1 < n &&
                   ZnakNazwy(ASQL[i + 1]) && (i == 0 || !ZnakNazwy(ASQL[i - 1]))) {
            std::size_t k = i + 1;
            while (k < n && ZnakNazwy(ASQL[k]))
                ++k;
            const std::string nazwa = Wielkie(ASQL.substr(i + 1, k - i - 1));
            const auto lista = c == ':' ? APodstawienia.find(nazwa) : APodstawienia.end();
            if (lista != APodstawienia.end()) {
                sql += OracleDialect::SprawdzListeLiczb(nazwa, lista->second);
            } else {
                sql += '?';
                wynik.Nazwy.push_back(c == ':' ? nazwa : OracleDialect::PrzedrostekListy + nazwa);
            }
            i = k;
        } else if (c == ';') {
            if (ASQL.find_first_not_of(" \t\r\n;", i) != std::string::npos)
                throw EOracleError("Naraz można wykonać tylko jedno polecenie SQL");
            break;
        } else {
            sql += c;
            ++i;
        }
    }
    return wynik;
}

TPrzygotowane::~TPrzygotowane() {
    if (Stmt)
        SQLFreeHandle(SQL_HANDLE_STMT, Stmt);
}

// --- the connection ------------------------------------------------------------------------

TPolaczenie::TPolaczenie(const std::string& ALogonDatabase, const std::string& AUsername,
                         const std::string& APassword, std::optional<TDialekt> ADialekt)
    : FZrodlo(OpisZrodla(ALogonDatabase)) {
    TCzasBazy czas(Sekundy); // the logon is the first time in the database
    const std::string zrodlo = ALogonDatabase.substr(std::strlen(Przedrostek));
    // The passwords: the logon's and any the connection string holds itself.
    std::vector<std::string> hasla = WartosciHasel(zrodlo);
    hasla.push_back(APassword);
    auto porzuc = [&](const std::string& AOpis, TRodzajBledu ARodzaj = TRodzajBledu::Inny) {
        Rozlacz();
        throw EOracleError("Nie można zalogować się do źródła danych ODBC \"" + FZrodlo +
                               "\": " + Ukryj(AOpis, hasla),
                           ARodzaj);
    };
    // The driver's diagnostics, after what they mean.
    auto porzucDiagnostyka = [&](SQLSMALLINT ATyp, SQLHANDLE AUchwyt, const std::string& AWstep = {}) {
        TRodzajBledu rodzaj;
        const std::string tekst = OdczytajDiagnostyke(ATyp, AUchwyt, false, false, rodzaj, hasla);
        porzuc(ZnaczenieBledu(rodzaj) + " " + AWstep + tekst, rodzaj);
    };
    if (zrodlo.find_first_not_of(' ') == std::string::npos)
        porzuc("no data source named after \"odbc:\"");
    if (!Udane(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &FEnv)))
        porzuc("the ODBC driver manager cannot be used");
    SQLSetEnvAttr(FEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!Udane(SQLAllocHandle(SQL_HANDLE_DBC, FEnv, &FDbc)))
        porzucDiagnostyka(SQL_HANDLE_ENV, FEnv);
    SQLRETURN rc;
    if (zrodlo.find('=') == std::string::npos) {
        // A data source name: the user name and password travel as arguments of their own.
        std::u16string dsn = Utf16(zrodlo), uzytkownik = Utf16(AUsername), haslo = Utf16(APassword);
        // Lengths given, not SQL_NTS: unixODBC reads past the end of a short string told so.
        const auto dlugosc = [](const std::u16string& ATekst) {
            return static_cast<SQLSMALLINT>(ATekst.size());
        };
        rc = SQLConnectW(FDbc, W(dsn), dlugosc(dsn), AUsername.empty() ? nullptr : W(uzytkownik),
                         dlugosc(uzytkownik), APassword.empty() ? nullptr : W(haslo), dlugosc(haslo));
        std::fill(haslo.begin(), haslo.end(), u'\0');
    } else {
        std::string tekst = zrodlo;
        if (!AUsername.empty())
            tekst += ";UID=" + WKlamrach(AUsername);
        if (!APassword.empty())
            tekst += ";PWD=" + WKlamrach(APassword);
        std::u16string polaczenie = Utf16(tekst);
        // No completed connection string is asked for: it would hold the password.
        rc = SQLDriverConnectW(FDbc, nullptr, W(polaczenie), static_cast<SQLSMALLINT>(polaczenie.size()),
                               nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
        std::fill(polaczenie.begin(), polaczenie.end(), u'\0');
        std::fill(tekst.begin(), tekst.end(), '\0');
    }
    if (!Udane(rc))
        porzucDiagnostyka(SQL_HANDLE_DBC, FDbc);
    FPolaczony = true;

    SQLWCHAR serwer[256] = {};
    SQLSMALLINT dlugosc = 0;
    if (!Udane(SQLGetInfoW(FDbc, SQL_DBMS_NAME, serwer, sizeof serwer, &dlugosc)))
        porzucDiagnostyka(SQL_HANDLE_DBC, FDbc, "the driver does not name its server: ");
    try {
        FDialekt = DialektSerwera(
            Utf8(reinterpret_cast<const char16_t*>(serwer),
                 std::char_traits<char16_t>::length(reinterpret_cast<const char16_t*>(serwer))));
    } catch (const EOracleError& e) {
        porzuc(e.what());
    }
    FSerwerOracle = FDialekt == TDialekt::Oracle;
    FDialekt = ADialekt.value_or(FDialekt);
    if (FDialekt == TDialekt::SQLite) {
        // Without the extension every statement that uses the emulation's functions would fail
        // later, one by one.
        SQLHSTMT stmt = nullptr;
        std::u16string proba = u"SELECT NR2INTEGERLEFT('1'), ORA_CONCAT('a')";
        bool jest = Udane(SQLAllocHandle(SQL_HANDLE_STMT, FDbc, &stmt)) &&
                    Udane(SQLExecDirectW(stmt, W(proba), static_cast<SQLINTEGER>(proba.size())));
        // A locked or damaged file says so; anything else is taken for the missing extension.
        TRodzajBledu rodzaj = TRodzajBledu::Inny;
        const std::string diagnostyka =
            jest || !stmt ? std::string()
                          : OdczytajDiagnostyke(SQL_HANDLE_STMT, stmt, true, false, rodzaj, hasla);
        if (stmt)
            SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        if (!jest && rodzaj != TRodzajBledu::Inny && rodzaj != TRodzajBledu::BrakObiektu)
            porzuc(ZnaczenieBledu(rodzaj) + " " + diagnostyka, rodzaj);
        if (!jest)
            porzuc("the SQLite ODBC driver has not loaded the host database's functions "
                   "(LoadExt=<path of libvorn_sqlite_hosta.so> in the data source)");
    }
}

TPolaczenie::~TPolaczenie() {
    Rozlacz();
}

void TPolaczenie::Rozlacz() {
    for (TKursor* k : std::set<TKursor*>(Kursory))
        k->Odlacz();
    Kursory.clear();
    FWolne.clear();
    FTlumaczenia.clear();
    if (FPolaczony) {
        // A transaction still pending is rolled back, never committed half-done.
        if (FTransakcja) {
            FTransakcja = false;
            try {
                WykonajSQLite("ROLLBACK");
            } catch (const EOracleError&) {
                // closing the connection ends the transaction all the same
            }
        }
        if (!FAutoCommit)
            SQLEndTran(SQL_HANDLE_DBC, FDbc, SQL_ROLLBACK);
        SQLDisconnect(FDbc);
        FPolaczony = false;
    }
    if (FDbc)
        SQLFreeHandle(SQL_HANDLE_DBC, FDbc);
    if (FEnv)
        SQLFreeHandle(SQL_HANDLE_ENV, FEnv);
    FDbc = FEnv = nullptr;
}

void TPolaczenie::Blad(short ATypUchwytu, void* AUchwyt) const {
    throw Diagnostyka(ATypUchwytu, AUchwyt);
}

EOracleError TPolaczenie::Diagnostyka(short ATypUchwytu, void* AUchwyt,
                                      const std::vector<std::string>& AUkryte) const {
    TRodzajBledu rodzaj;
    const std::string tekst =
        OdczytajDiagnostyke(ATypUchwytu, AUchwyt, Waskie(), FSerwerOracle, rodzaj, AUkryte);
    // Once logged on, a message names the database it came from (the logon's names it itself).
    return EOracleError(ZnaczenieBledu(rodzaj) +
                            (FPolaczony ? " Błąd bazy danych \"" + FZrodlo + "\": " : " ") + tekst,
                        rodzaj);
}

void TPolaczenie::WykonajSQLite(const char* ASQL) {
    SQLHSTMT stmt = nullptr;
    if (!Udane(SQLAllocHandle(SQL_HANDLE_STMT, FDbc, &stmt)))
        Blad(SQL_HANDLE_DBC, FDbc);
    TPrzygotowane uchwyt; // frees the handle on every way out
    uchwyt.Stmt = stmt;
    if (!Udane(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(ASQL)), SQL_NTS)))
        Blad(SQL_HANDLE_STMT, stmt);
}

void TPolaczenie::ZakonczTransakcje(bool ACommit) {
    TCzasBazy czas(Sekundy);
    if (FDialekt == TDialekt::SQLite) {
        if (!FTransakcja)
            return;
        if (ACommit) {
            WykonajSQLite("COMMIT"); // a commit that fails leaves the transaction open for the rollback
            FTransakcja = false;
        } else {
            FTransakcja = false;
            WykonajSQLite("ROLLBACK");
        }
        return;
    }
    if (!FAutoCommit && !Udane(SQLEndTran(SQL_HANDLE_DBC, FDbc, ACommit ? SQL_COMMIT : SQL_ROLLBACK)))
        Blad(SQL_HANDLE_DBC, FDbc);
}

void TPolaczenie::PrzedWykonaniem(bool AAutoCommit, const TPrzygotowane& APolecenie) {
    if (FDialekt == TDialekt::SQLite) {
        // As in the embedded backend: without auto-commit the first write opens the transaction
        // that Commit or Rollback ends; reads before it take no lock that would keep other
        // connections from writing, as in Oracle. The driver itself stays in auto-commit.
        // A write takes the write lock at once, waiting out the busy timeout while another
        // connection holds it: a read lock taken first could not wait for it later. A sequence
        // draw outside a transaction takes the lock for itself and keeps the number drawn, as
        // Oracle keeps it, whatever the session's transaction does later (WlasnaTransakcja).
        if (!FTransakcja && APolecenie.Losuje && !APolecenie.Zapis) {
            WykonajSQLite("BEGIN IMMEDIATE");
            WlasnaTransakcja = true;
        } else if (!AAutoCommit && !FTransakcja && APolecenie.Zapis) {
            WykonajSQLite("BEGIN IMMEDIATE");
            FTransakcja = true;
        }
        return;
    }
    if (AAutoCommit == FAutoCommit)
        return;
    // Switching auto-commit on commits what is pending, as ODBC defines it.
    const auto wartosc = AAutoCommit ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF;
    if (!Udane(SQLSetConnectAttrW(FDbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(wartosc), 0)))
        Blad(SQL_HANDLE_DBC, FDbc);
    FAutoCommit = AAutoCommit;
}

void TPolaczenie::ZakonczWlasnaTransakcje(bool ACommit) {
    if (!WlasnaTransakcja)
        return;
    WlasnaTransakcja = false;
    if (ACommit) {
        WykonajSQLite("COMMIT");
        return;
    }
    try {
        WykonajSQLite("ROLLBACK");
    } catch (const EOracleError&) {
        // the statement's own error is the one reported
    }
}

void TPolaczenie::PoWykonaniu(const TPrzygotowane& APolecenie) {
    // A statement prepared before a table was dropped or altered may keep the old columns in
    // the driver (SQLite's); a new table changes no statement prepared before it.
    if (APolecenie.ZmianaSchematu) {
        FWolne.clear();
        FLiczbaWolnych = 0;
    }
}

std::string TPolaczenie::Klucz(const std::string& ASQL, const TZmienne& AZmienne) {
    if (FDialekt == TDialekt::Oracle) {
        // The lists are pasted: each list is a statement of its own for the server.
        std::string klucz = ASQL;
        for (const auto& [nazwa, lista] : AZmienne.Podstawienia)
            klucz += '\0' + nazwa + '=' + lista;
        return klucz;
    }
    // The embedded backend's translation, with its rewrites for the variables that are NULL,
    // so that SQLite plans the same statement either way.
    std::set<std::string> podstawiane, niepuste;
    std::string klucz = KluczTlumaczenia(ASQL, AZmienne, podstawiane, niepuste);
    auto it = FTlumaczenia.find(klucz);
    if (it == FTlumaczenia.end()) {
        if (FTlumaczenia.size() >= PojemnoscTlumaczen)
            FTlumaczenia.clear();
        it = FTlumaczenia.emplace(klucz, OracleDialect::PrzetlumaczSzablon(ASQL, podstawiane, &niepuste))
                 .first;
    }
    return it->second.Wypelnij(AZmienne.Podstawienia);
}

std::unique_ptr<TPrzygotowane> TPolaczenie::Pobierz(const std::string& ASQL, const TZmienne& AZmienne) {
    if (!FPolaczony)
        throw EOracleError("Brak połączenia z bazą danych");
    std::string klucz = Klucz(ASQL, AZmienne);
    const auto wolne = FWolne.find(klucz);
    if (wolne != FWolne.end() && !wolne->second.empty()) {
        auto polecenie = std::move(wolne->second.back());
        wolne->second.pop_back();
        --FLiczbaWolnych;
        return polecenie;
    }
    TZnaczniki znaczniki = FDialekt == TDialekt::Oracle ? ZamienNazwy(ASQL, AZmienne.Podstawienia)
                                                        : ZamienNazwy(klucz, {}, true);
    auto polecenie = std::make_unique<TPrzygotowane>();
    polecenie->Klucz = std::move(klucz);
    polecenie->Nazwy = std::move(znaczniki.Nazwy);
    const std::string slowo = PierwszeSlowo(znaczniki.SQL);
    polecenie->Zapis = slowo != "SELECT" && slowo != "WITH" && slowo != "VALUES";
    polecenie->ZmianaSchematu = slowo == "DROP" || slowo == "ALTER";
    polecenie->Losuje =
        FDialekt == TDialekt::SQLite && Wielkie(znaczniki.SQL).find("NEXTVAL(") != std::string::npos;
    if (!Udane(SQLAllocHandle(SQL_HANDLE_STMT, FDbc, &polecenie->Stmt)))
        Blad(SQL_HANDLE_DBC, FDbc);
    SQLRETURN rc;
    if (Waskie()) {
        rc = SQLPrepare(polecenie->Stmt, reinterpret_cast<SQLCHAR*>(znaczniki.SQL.data()),
                        static_cast<SQLINTEGER>(znaczniki.SQL.size()));
    } else {
        std::u16string tekst = Utf16(znaczniki.SQL);
        rc = SQLPrepareW(polecenie->Stmt, W(tekst), static_cast<SQLINTEGER>(tekst.size()));
    }
    if (!Udane(rc))
        Blad(SQL_HANDLE_STMT, polecenie->Stmt);
    return polecenie;
}

void TPolaczenie::Oddaj(std::unique_ptr<TPrzygotowane> APolecenie) {
    {
        TCzasBazy czas(Sekundy); // closing the cursor
        SQLFreeStmt(APolecenie->Stmt, SQL_CLOSE);
        SQLFreeStmt(APolecenie->Stmt, SQL_RESET_PARAMS);
    }
    if (FLiczbaWolnych >= PojemnoscPolecen) {
        FWolne.clear();
        FLiczbaWolnych = 0;
    }
    FWolne[APolecenie->Klucz].push_back(std::move(APolecenie));
    ++FLiczbaWolnych;
}

// --- the cursor ----------------------------------------------------------------------------

namespace {

// A bound value's buffer; it must stay put until the statement has run.
struct TParametr {
    std::int64_t Calkowita = 0;
    SQLINTEGER Calkowita32 = 0;
    double Rzeczywista = 0;
    std::u16string Tekst;
    const TBlob* Blob = nullptr;
    SQLLEN Dlugosc = 0;
};

// A number as SQLite writes it: an integer without point or exponent, else a double; text
// that is no number stays text.
TWartosc LiczbaZTekstu(const std::string& ATekst) {
    const char* poczatek = ATekst.data();
    const char* koniec = poczatek + ATekst.size();
    if (ATekst.find_first_of(".eE") == std::string::npos) {
        std::int64_t i = 0;
        if (const auto w = std::from_chars(poczatek, koniec, i); w.ec == std::errc() && w.ptr == koniec)
            return i;
    }
    double d = 0;
    if (const auto w = std::from_chars(poczatek, koniec, d); w.ec == std::errc() && w.ptr == koniec)
        return d;
    return ATekst;
}

TKursor::TOdczyt OdczytTypu(SQLSMALLINT ATyp, SQLSMALLINT AMiejscaPoPrzecinku, TDialekt ADialekt) {
    if (ADialekt == TDialekt::SQLite) {
        // The SQLite ODBC driver names the type of a computed column after its first row's
        // value, and converts later rows to it: 120.5 after 100 would read as 120. Its
        // numbers are read as the text it keeps and take their kind from their form.
        const auto odczyt = OdczytTypu(ATyp, AMiejscaPoPrzecinku, TDialekt::Oracle);
        return odczyt == TKursor::TOdczyt::Calkowita || odczyt == TKursor::TOdczyt::Liczba
                   ? TKursor::TOdczyt::LiczbaTekstem
                   : odczyt;
    }
    switch (ATyp) {
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
    case SQL_BIT:
        return TKursor::TOdczyt::Calkowita;
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        return AMiejscaPoPrzecinku == 0 ? TKursor::TOdczyt::Calkowita : TKursor::TOdczyt::Liczba;
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_DOUBLE:
        return TKursor::TOdczyt::Liczba;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return TKursor::TOdczyt::Binarna;
    default:
        return TKursor::TOdczyt::Tekst;
    }
}

} // namespace

TKursor::TKursor(TPolaczenie& APolaczenie, bool AAutoCommit, const std::string& ASQL,
                 const TZmienne& AZmienne) {
    std::vector<TParametr> parametry;
    SQLHSTMT stmt = nullptr;
    {
        // Time in the database: the parse (translation and prepare, or the caches' copies),
        // the binds, executing with the BLOBs' pieces, describing, fetching (Krok).
        TCzasBazy czas(APolaczenie.Sekundy);
        FPolecenie = APolaczenie.Pobierz(ASQL, AZmienne);
        FPolaczenie = &APolaczenie;
        APolaczenie.Kursory.insert(this);
        stmt = FPolecenie->Stmt;
        const auto blad = [&] {
            const EOracleError tekst = APolaczenie.Diagnostyka(SQL_HANDLE_STMT, stmt, FUkryte);
            Odlacz(); // closing the statement clears its diagnostics: they are read first
            throw tekst;
        };
        const std::vector<std::string>& nazwy = FPolecenie->Nazwy;
        parametry.resize(nazwy.size());
        for (std::size_t i = 0; i < nazwy.size(); ++i) {
            TParametr& p = parametry[i];
            const auto numer = static_cast<SQLUSMALLINT>(i + 1);
            SQLRETURN rc;
            static const TWartosc Null;
            TWartosc lista;
            const TWartosc* wartosc = &Null; // an unset variable is NULL
            if (nazwy[i][0] == OracleDialect::PrzedrostekListy) {
                const auto it = AZmienne.Podstawienia.find(nazwy[i].substr(1));
                if (it == AZmienne.Podstawienia.end()) {
                    Odlacz();
                    throw EOracleError("SQL translation: substitution variable " + nazwy[i].substr(1) +
                                       " has no value");
                }
                lista = OracleDialect::ListaJson(it->first, it->second);
                wartosc = &lista;
            } else if (const auto it = AZmienne.Wartosci.find(nazwy[i]); it != AZmienne.Wartosci.end()) {
                wartosc = &it->second;
            }
            if (const auto* v = std::get_if<std::int64_t>(wartosc)) {
                // 32-bit integers where they fit: every driver knows them.
                if (*v >= INT32_MIN && *v <= INT32_MAX) {
                    p.Calkowita32 = static_cast<SQLINTEGER>(*v);
                    rc = SQLBindParameter(stmt, numer, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 10, 0,
                                          &p.Calkowita32, 0, nullptr);
                } else {
                    p.Calkowita = *v;
                    rc = SQLBindParameter(stmt, numer, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 19, 0,
                                          &p.Calkowita, 0, nullptr);
                }
            } else if (const auto* d = std::get_if<double>(wartosc)) {
                p.Rzeczywista = *d;
                rc = SQLBindParameter(stmt, numer, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0,
                                      &p.Rzeczywista, 0, nullptr);
            } else if (const auto* s = std::get_if<std::string>(wartosc)) {
                FUkryte.push_back(*s);
                p.Tekst = Utf16(*s);
                p.Dlugosc = static_cast<SQLLEN>(p.Tekst.size() * sizeof(char16_t));
                const SQLULEN znaki = std::max<SQLULEN>(1, p.Tekst.size());
                rc = SQLBindParameter(stmt, numer, SQL_PARAM_INPUT, SQL_C_WCHAR,
                                      znaki > 2000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR, znaki, 0, W(p.Tekst),
                                      p.Dlugosc, &p.Dlugosc);
            } else if (const auto* b = std::get_if<TBlob>(wartosc)) {
                // Sent in pieces while executing; the token is the parameter's place.
                p.Blob = b;
                p.Dlugosc = b->empty() ? 0 : SQL_LEN_DATA_AT_EXEC(static_cast<SQLLEN>(b->size()));
                static unsigned char pusty = 0;
                rc = SQLBindParameter(stmt, numer, SQL_PARAM_INPUT, SQL_C_BINARY, SQL_LONGVARBINARY,
                                      std::max<SQLULEN>(1, b->size()), 0,
                                      b->empty() ? static_cast<SQLPOINTER>(&pusty)
                                                 : reinterpret_cast<SQLPOINTER>(&p),
                                      0, &p.Dlugosc);
            } else {
                p.Dlugosc = SQL_NULL_DATA;
                rc = SQLBindParameter(stmt, numer, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0,
                                      &p.Dlugosc);
            }
            if (!Udane(rc))
                blad();
        }

        try {
            APolaczenie.PrzedWykonaniem(AAutoCommit, *FPolecenie);
        } catch (...) {
            Odlacz();
            throw;
        }
        ++APolaczenie.LiczbaPolecen;
        SQLRETURN rc = SQLExecute(stmt);
        while (rc == SQL_NEED_DATA) {
            SQLPOINTER token = nullptr;
            rc = SQLParamData(stmt, &token);
            if (rc != SQL_NEED_DATA)
                break;
            const TBlob& blob = *static_cast<TParametr*>(token)->Blob;
            for (std::size_t od = 0; od < blob.size(); od += KawalekDanych) {
                const auto kawalek = std::min<std::size_t>(KawalekDanych, blob.size() - od);
                if (!Udane(SQLPutData(stmt, const_cast<unsigned char*>(blob.data() + od),
                                      static_cast<SQLLEN>(kawalek))))
                    blad();
            }
        }
        if (!Udane(rc) && rc != SQL_NO_DATA)
            blad();
        APolaczenie.PoWykonaniu(*FPolecenie);
        SQLSMALLINT kolumny = 0;
        if (!Udane(SQLNumResultCols(stmt, &kolumny)))
            blad();
        if (kolumny == 0) {
            SQLLEN zmienione = 0;
            if (Udane(SQLRowCount(stmt, &zmienione)))
                FZmienione = static_cast<int>(std::max<SQLLEN>(0, zmienione));
            return; // Eof
        }
        std::vector<std::string> nazwyKolumn;
        for (SQLUSMALLINT k = 1; k <= static_cast<SQLUSMALLINT>(kolumny); ++k) {
            SQLSMALLINT dlugosc = 0, typ = 0, miejsca = 0, pusta = 0;
            SQLULEN rozmiar = 0;
            if (APolaczenie.Waskie()) {
                SQLCHAR nazwa[256] = {};
                if (!Udane(SQLDescribeCol(stmt, k, nazwa, 256, &dlugosc, &typ, &rozmiar, &miejsca, &pusta)))
                    blad();
                nazwyKolumn.emplace_back(reinterpret_cast<const char*>(nazwa),
                                         static_cast<std::size_t>(std::clamp<SQLSMALLINT>(dlugosc, 0, 255)));
            } else {
                SQLWCHAR nazwa[256] = {};
                if (!Udane(SQLDescribeColW(stmt, k, nazwa, 256, &dlugosc, &typ, &rozmiar, &miejsca, &pusta)))
                    blad();
                nazwyKolumn.push_back(
                    Utf8(reinterpret_cast<const char16_t*>(nazwa),
                         static_cast<std::size_t>(std::clamp<SQLSMALLINT>(dlugosc, 0, 255))));
            }
            FOdczyt.push_back(OdczytTypu(typ, miejsca, APolaczenie.Dialekt()));
        }
        FKolumny.Ustaw(std::move(nazwyKolumn));
    }
    FEof = false;
    Krok();
    if (APolaczenie.WlasnaTransakcja) {
        try {
            APolaczenie.ZakonczWlasnaTransakcje(true);
        } catch (...) {
            Odlacz();
            throw;
        }
    }
}

TKursor::~TKursor() {
    Odlacz();
}

void TKursor::Odlacz() {
    if (FPolaczenie) {
        FPolaczenie->ZakonczWlasnaTransakcje(false); // this statement failed before its commit
        FPolaczenie->Kursory.erase(this);
        if (FPolecenie)
            FPolaczenie->Oddaj(std::move(FPolecenie));
        FPolaczenie = nullptr;
    }
    FPolecenie.reset();
    FWiersz.clear();
    FEof = true;
}

void TKursor::Krok() {
    SQLHSTMT stmt = FPolecenie->Stmt;
    TCzasBazy czas(FPolaczenie->Sekundy);
    const auto blad = [&] {
        const EOracleError tekst = FPolaczenie->Diagnostyka(SQL_HANDLE_STMT, stmt, FUkryte);
        Odlacz();
        throw tekst;
    };
    const SQLRETURN rc = SQLFetch(stmt);
    if (rc == SQL_NO_DATA) {
        FEof = true;
        FWiersz.clear();
        SQLFreeStmt(stmt, SQL_CLOSE);
        return;
    }
    if (!Udane(rc))
        blad();
    FWiersz.resize(FOdczyt.size());
    for (std::size_t i = 0; i < FOdczyt.size(); ++i) {
        const auto kolumna = static_cast<SQLUSMALLINT>(i + 1);
        TWartosc& w = FWiersz[i];
        SQLLEN dlugosc = 0;
        switch (FOdczyt[i]) {
        case TOdczyt::Calkowita: {
            SQLBIGINT v = 0;
            if (!Udane(SQLGetData(stmt, kolumna, SQL_C_SBIGINT, &v, 0, &dlugosc)))
                blad();
            w = dlugosc == SQL_NULL_DATA ? TWartosc() : TWartosc(std::int64_t{v});
            break;
        }
        case TOdczyt::Liczba: {
            // Whole numbers read as integers, as the embedded backend reads SQLite's and as
            // Oracle's NUMBER holds them.
            double v = 0;
            if (!Udane(SQLGetData(stmt, kolumna, SQL_C_DOUBLE, &v, 0, &dlugosc)))
                blad();
            if (dlugosc == SQL_NULL_DATA)
                w = std::monostate{};
            else if (v == std::trunc(v) && std::fabs(v) < 9.0e15)
                w = static_cast<std::int64_t>(v);
            else
                w = v;
            break;
        }
        case TOdczyt::Tekst:
        case TOdczyt::LiczbaTekstem:
        case TOdczyt::Binarna: {
            // In pieces: the driver says how much is left, or SQL_NO_TOTAL.
            const bool binarna = FOdczyt[i] == TOdczyt::Binarna;
            std::string dane;
            char bufor[64 * 1024];
            bool pusta = false;
            for (;;) {
                const SQLRETURN r = SQLGetData(stmt, kolumna, binarna ? SQL_C_BINARY : SQL_C_WCHAR, bufor,
                                               sizeof bufor, &dlugosc);
                if (r == SQL_NO_DATA)
                    break;
                if (!Udane(r))
                    blad();
                if (dlugosc == SQL_NULL_DATA) {
                    pusta = true;
                    break;
                }
                const std::size_t miejsce = binarna ? sizeof bufor : sizeof bufor - sizeof(char16_t);
                const std::size_t wzieto =
                    (dlugosc == SQL_NO_TOTAL || static_cast<std::size_t>(dlugosc) > miejsce)
                        ? miejsce
                        : static_cast<std::size_t>(dlugosc);
                dane.append(bufor, wzieto);
                if (r == SQL_SUCCESS)
                    break;
            }
            if (pusta)
                w = std::monostate{};
            else if (binarna)
                w = TBlob(dane.begin(), dane.end());
            else if (FOdczyt[i] == TOdczyt::Tekst)
                w = Utf8(reinterpret_cast<const char16_t*>(dane.data()), dane.size() / sizeof(char16_t));
            else
                w = LiczbaZTekstu(
                    Utf8(reinterpret_cast<const char16_t*>(dane.data()), dane.size() / sizeof(char16_t)));
            break;
        }
        }
    }
}

// --- what the driver manager knows -------------------------------------------------------

namespace {

// The names a listing of the driver manager gives (SQLDataSourcesW, SQLDriversW), each
// through AWywolanie(env, direction, buffer, its size in bytes, length written).
template <typename F> std::vector<std::string> Lista(F AWywolanie) {
    std::vector<std::string> nazwy;
    SQLHENV env = nullptr;
    if (!Udane(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return nazwy;
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLUSMALLINT kierunek = SQL_FETCH_FIRST;
    for (;;) {
        SQLWCHAR nazwa[512] = {};
        SQLSMALLINT dlugosc = 0;
        if (!Udane(AWywolanie(env, kierunek, nazwa, static_cast<SQLSMALLINT>(sizeof nazwa / sizeof nazwa[0]),
                              &dlugosc)))
            break;
        const auto* tekst = reinterpret_cast<const char16_t*>(nazwa);
        nazwy.push_back(Utf8(tekst, std::char_traits<char16_t>::length(tekst)));
        kierunek = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return nazwy;
}

} // namespace

bool JestZrodloDanych(const std::string& ANazwa) {
    const std::vector<std::string> zrodla = Lista([](SQLHENV AEnv, SQLUSMALLINT AKierunek, SQLWCHAR* ANazwa,
                                                     SQLSMALLINT ARozmiar, SQLSMALLINT* ADlugosc) {
        SQLSMALLINT opis = 0;
        return SQLDataSourcesW(AEnv, AKierunek, ANazwa, ARozmiar, ADlugosc, nullptr, 0, &opis);
    });
    return std::any_of(zrodla.begin(), zrodla.end(),
                       [&](const std::string& AZrodlo) { return Wielkie(AZrodlo) == Wielkie(ANazwa); });
}

std::vector<std::string> ZainstalowaneSterowniki() {
    return Lista([](SQLHENV AEnv, SQLUSMALLINT AKierunek, SQLWCHAR* ANazwa, SQLSMALLINT ARozmiar,
                    SQLSMALLINT* ADlugosc) {
        SQLSMALLINT atrybuty = 0;
        return SQLDriversW(AEnv, AKierunek, ANazwa, ARozmiar, ADlugosc, nullptr, 0, &atrybuty);
    });
}

std::string SterownikOracle() {
#ifdef _WIN32
    for (HKEY galaz : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        wchar_t wartosc[512] = {};
        DWORD rozmiar = sizeof wartosc - sizeof(wchar_t); // the text ends with a zero either way
        if (RegGetValueW(galaz, L"Software\\Vorn\\ODBC", L"SterownikOracle", RRF_RT_REG_SZ, nullptr, wartosc,
                         &rozmiar) == ERROR_SUCCESS &&
            wartosc[0] != L'\0')
            return Utf8(reinterpret_cast<const char16_t*>(wartosc), std::wcslen(wartosc));
    }
#endif
    return WybierzSterownikOracle(ZainstalowaneSterowniki());
}

std::string NazwaOdbcZHosta(const std::string& ALogonDatabase) {
    if (JestNazwaOdbc(ALogonDatabase))
        return ALogonDatabase;
    if (JestZrodloDanych(ALogonDatabase))
        return NazwaOdbcHosta(ALogonDatabase, true, {});
    return NazwaOdbcHosta(ALogonDatabase, false, SterownikOracle());
}

} // namespace OracleODBC

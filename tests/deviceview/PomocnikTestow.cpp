#include "PomocnikTestow.h"

#include "Schemat.h"

#ifdef VORN_TEST_ODBC
#include "ZrodloOdbc.h"
#endif

#include <QBuffer>
#include <QImage>
#include <charconv>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>

namespace {
// A number as SQL reads it, whatever the locale of the process (Qt sets the user's at start).
std::string LiczbaSql(double AWartosc) {
    char bufor[32];
    const auto wynik = std::to_chars(bufor, bufor + sizeof bufor, AWartosc);
    return std::string(bufor, wynik.ptr);
}

// One connection per call: the editor's sessions see everything once it is closed.
class TPolaczenie {
public:
    explicit TPolaczenie(const std::string& APlik, bool AUtworz = false) {
        const int flagi = SQLITE_OPEN_READWRITE | (AUtworz ? SQLITE_OPEN_CREATE : 0);
        if (sqlite3_open_v2(APlik.c_str(), &FDb, flagi, nullptr) != SQLITE_OK)
            throw std::runtime_error("open " + APlik);
        sqlite3_busy_timeout(FDb, 2000);
    }
    ~TPolaczenie() { sqlite3_close_v2(FDb); }
    sqlite3* Db() const { return FDb; }

    sqlite3_stmt* Przygotuj(const std::string& ASql) const {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(FDb, ASql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(FDb)) + " in " + ASql);
        return stmt;
    }

private:
    sqlite3* FDb = nullptr;
};

// The logon of a test database: the file, or in the tests built with VORN_TEST_ODBC the
// same file through the SQLite ODBC driver.
std::string Logowanie(const std::string& APlik) {
#ifdef VORN_TEST_ODBC
    return ZrodloOdbc::NazwaBazy(APlik);
#else
    return APlik;
#endif
}

} // namespace

TBazaTestowa::TBazaTestowa() {
    if (!FFolder.isValid())
        throw std::runtime_error("no temporary folder");
    {
        TPolaczenie glowna(Glowna(), true);
        UtworzSchemat(glowna.Db());
    }
    TPolaczenie systemowa(Systemowa(), true);
    UtworzSchematSystemowy(systemowa.Db());
}

std::string TBazaTestowa::Glowna() const {
    return (FFolder.path() + QStringLiteral("/vorn.db")).toStdString();
}
std::string TBazaTestowa::Systemowa() const {
    return (FFolder.path() + QStringLiteral("/vorn-system.db")).toStdString();
}

void TBazaTestowa::Wykonaj(const std::string& ASql, bool ASystemowa) const {
    TPolaczenie p(ASystemowa ? Systemowa() : Glowna());
    char* blad = nullptr;
    if (sqlite3_exec(p.Db(), ASql.c_str(), nullptr, nullptr, &blad) != SQLITE_OK) {
        const std::string tekst = blad ? blad : "?";
        sqlite3_free(blad);
        throw std::runtime_error(tekst + " in " + ASql);
    }
}

void TBazaTestowa::WykonajZBlobem(const std::string& ASql, const std::vector<unsigned char>& ABlob) const {
    TPolaczenie p(Glowna());
    sqlite3_stmt* stmt = p.Przygotuj(ASql);
    sqlite3_bind_blob(stmt, 1, ABlob.data(), static_cast<int>(ABlob.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(std::string(sqlite3_errmsg(p.Db())) + " in " + ASql);
}

long long TBazaTestowa::Liczba(const std::string& ASql, bool ASystemowa) const {
    TPolaczenie p(ASystemowa ? Systemowa() : Glowna());
    sqlite3_stmt* stmt = p.Przygotuj(ASql);
    const long long wynik = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return wynik;
}

std::string TBazaTestowa::Tekst(const std::string& ASql, bool ASystemowa) const {
    TPolaczenie p(ASystemowa ? Systemowa() : Glowna());
    sqlite3_stmt* stmt = p.Przygotuj(ASql);
    std::string wynik = "(brak wiersza)";
    if (sqlite3_step(stmt) == SQLITE_ROW)
        wynik = sqlite3_column_type(stmt, 0) == SQLITE_NULL
                    ? "NULL"
                    : reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return wynik;
}

std::vector<std::string> TBazaTestowa::Wiersze(const std::string& ASql, bool ASystemowa) const {
    TPolaczenie p(ASystemowa ? Systemowa() : Glowna());
    sqlite3_stmt* stmt = p.Przygotuj(ASql);
    std::vector<std::string> wiersze;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::string wiersz;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            if (i > 0)
                wiersz += "|";
            const unsigned char* t = sqlite3_column_text(stmt, i);
            wiersz += t ? reinterpret_cast<const char*>(t) : "NULL";
        }
        wiersze.push_back(wiersz);
    }
    sqlite3_finalize(stmt);
    return wiersze;
}

std::vector<std::string> TBazaTestowa::StanEdytora() const {
    std::vector<std::string> stan;
    const auto dodaj = [&stan](const std::string& ATabela, const std::vector<std::string>& AWiersze) {
        for (const std::string& w : AWiersze)
            stan.push_back(ATabela + ": " + w);
    };
    dodaj("WIDOK_URZADZENIA", Wiersze("select * from WIDOK_URZADZENIA order by ID"));
    dodaj("WIDOK_URZADZENIA_POWIAZANIE", Wiersze("select * from WIDOK_URZADZENIA_POWIAZANIE order by ID"));
    dodaj("WIDOK_URZADZENIA_PORT", Wiersze("select * from WIDOK_URZADZENIA_PORT order by ID"));
    dodaj("WZOR_URZ_PODKLAD",
          Wiersze("select ID, NAZWA_PLIKU, hex(OBRAZ) from WZOR_URZ_PODKLAD order by ID"));
    dodaj("VORN_SCAN", Wiersze("select * from VORN_SCAN order by ID", true));
    return stan;
}

void TBazaTestowa::Urzadzenie(int ALiczbaPortow, int ALiczbaElPortow) const {
    std::string sql =
        "insert into PASSPORT_TYPE (ID, ID_TYP_SCHEMA, NAZWA) values (200, 8, 'Urządzenie');"
        "insert into URZADZENIE (ID, NR, WYSOKOSC, SZEROKOSC, ID_PASSPORT_TYPE) values (10, 'U-10', null, "
        "null, 200);"
        "insert into WEZEL (ID, ID_ELEMENT, ID_TYP_WEZLA, ID_PASSPORT_TYPE) values (100, 10, 5, 200);"
        "insert into WIDOK_URZADZENIA_TYP (ID, NAZWA, SZEROKOSC, WYSOKOSC) values (1, 'Front', 'SZEROKOSC', "
        "'WYSOKOSC');"
        "update EMU_SEQUENCE set VALUE = 1000;";
    for (int i = 1; i <= ALiczbaPortow; ++i)
        sql += "insert into PORT (ID, NR, ID_WEZEL) values (" + std::to_string(200 + i) + ", '" +
               std::to_string(i) + "', 100);";
    for (int i = 1; i <= ALiczbaElPortow; ++i)
        sql += "insert into EL_URZADZENIE_PORTY (ID, NR, ID_AKT_URZ) values (" + std::to_string(300 + i) +
               ", 'E" + std::to_string(i) + "', 10);";
    Wykonaj(sql);
}

void TBazaTestowa::Widok(double ASzerokosc, double AWysokosc, int AIdPodkladu) const {
    char sql[400];
    std::snprintf(sql, sizeof sql,
                  "insert into WIDOK_URZADZENIA (ID, WU_TYP, SZEROKOSC, WYSOKOSC, ID_PODKLAD) values (50, 1, "
                  "%s, %s, %s);"
                  "insert into WIDOK_URZADZENIA_POWIAZANIE (ID, ID_PASSPORT_TYPE, ID_ELEMENT, ID_WIDOK) "
                  "values (60, 200, 10, 50);",
                  LiczbaSql(ASzerokosc).c_str(), LiczbaSql(AWysokosc).c_str(),
                  AIdPodkladu ? std::to_string(AIdPodkladu).c_str() : "null");
    Wykonaj(sql);
}

void TBazaTestowa::Podklad(int AId, int AW, int AH, QColor AKolor) const {
    WykonajZBlobem("insert into WZOR_URZ_PODKLAD (ID, NAZWA_PLIKU, OBRAZ) values (" + std::to_string(AId) +
                       ", '" + NazwaPodkladu(AId) + "', ?)",
                   ObrazJpeg(AW, AH, AKolor));
}

void TBazaTestowa::PortWidoku(int AId, const std::string& ANr, double AX, double AY, double AW, double AH,
                              int ARodzaj) const {
    char sql[400];
    std::snprintf(sql, sizeof sql,
                  "insert into WIDOK_URZADZENIA_PORT (ID, ID_WIDOK, NR, POZYCJA_X, POZYCJA_Y, ROZMIAR_X, "
                  "ROZMIAR_Y, B_RODZAJ) "
                  "values (%d, 50, '%s', %s, %s, %s, %s, %d)",
                  AId, ANr.c_str(), LiczbaSql(AX).c_str(), LiczbaSql(AY).c_str(), LiczbaSql(AW).c_str(),
                  LiczbaSql(AH).c_str(), ARodzaj);
    Wykonaj(sql);
}

THostTestowy::THostTestowy(std::string AGlowna, std::string ASystemowa)
    : FGlowna(std::move(AGlowna)), FSystemowa(std::move(ASystemowa)) {}

HRESULT THostTestowy::GetActiveSchema(std::shared_ptr<IOLESchema>&) {
    return E_FAIL;
}
HRESULT THostTestowy::GetInfoText(int, std::string&) {
    return E_FAIL;
}
HRESULT THostTestowy::ReleaseSchema() {
    return S_OK;
}
HRESULT THostTestowy::GetContextInfo(std::string&, std::string&, std::string&, std::string&, int&) {
    return E_FAIL;
}

HRESULT THostTestowy::GetLogonInfo(std::string& Database, std::string& UserName, std::string& Password) {
    if (Zawodzi == "GetLogonInfo")
        return E_FAIL;
    Database = Logowanie(FGlowna);
    UserName = "vorn";
    Password.clear();
    return S_OK;
}

HRESULT THostTestowy::GetSystemLogonInfo(std::string& Database, std::string& UserName,
                                         std::string& Password) {
    if (Zawodzi == "GetSystemLogonInfo")
        return E_FAIL;
    Database = Logowanie(FSystemowa);
    UserName = "vorn_system";
    Password.clear();
    return S_OK;
}

std::vector<unsigned char> ObrazJpeg(int AW, int AH, QColor AKolor) {
    QImage obraz(AW, AH, QImage::Format_RGB32);
    obraz.fill(AKolor);
    QByteArray dane;
    QBuffer bufor(&dane);
    bufor.open(QIODevice::WriteOnly);
    obraz.save(&bufor, "JPG");
    return std::vector<unsigned char>(dane.begin(), dane.end());
}

std::string NazwaPodkladu(int AId) {
    char nazwa[40];
    std::snprintf(nazwa, sizeof nazwa, "VORN_WZOR_%020d.jpg", AId);
    return nazwa;
}

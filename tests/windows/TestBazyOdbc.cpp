// The data access layer of the Windows build: the ODBC backend against odbc32. Under Wine,
// odbc32 hands the calls to the machine's unixODBC, whose SQLite ODBC driver (libsqliteodbc)
// answers: with the host database's functions (the Linux build's extension) in the sample's
// data source that scripts/check-wine.sh defines, without them in a bare connection string.
#include "Oracle.h"
#include "OracleData.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <functional>

namespace {

std::string Komunikat(const std::function<void()>& AAkcja) {
    try {
        AAkcja();
    } catch (const EOracleError& E) {
        return E.what();
    }
    return "(nic)";
}

TEST(BazaOdbc, AnUnknownDataSourceIsNamedWithTheDriverManagersDiagnostics) {
    TOracleSession Sesja;
    Sesja.LogonUsername = "vorn";
    Sesja.LogonPassword = "Haslo-77-tajne";
    Sesja.LogonDatabase = "odbc:nie_ma_takiego_zrodla";
    const std::string Tekst = Komunikat([&] { Sesja.LogOn(); });
    EXPECT_NE(Tekst.find("\"nie_ma_takiego_zrodla\""), std::string::npos) << Tekst;
    EXPECT_NE(Tekst.find("SQLSTATE"), std::string::npos) << Tekst;
    EXPECT_EQ(Tekst.find("Haslo-77"), std::string::npos) << Tekst;
    EXPECT_FALSE(Sesja.Connected());
}

// Connects through the driver, asks for the server's name and runs a statement; without the
// host database's functions the logon is refused.
TEST(BazaOdbc, TheSqliteDriverIsReachedAndRefusedWithoutTheHostFunctions) {
    const char* Katalog = std::getenv("VORN_KATALOG_UNIX"); // a Unix folder: the driver runs there
    ASSERT_NE(Katalog, nullptr) << "VORN_KATALOG_UNIX is not set (scripts/check-wine.sh sets it)";
    TOracleSession Sesja;
    Sesja.LogonDatabase = std::string("odbc:Driver=SQLite3;Database=") + Katalog + "/odbc.db";
    const std::string Tekst = Komunikat([&] { Sesja.LogOn(); });
    EXPECT_NE(Tekst.find("LoadExt="), std::string::npos) << Tekst;
    EXPECT_FALSE(Sesja.Connected());
}

// The host names its database as Oracle does, never with "odbc:": the data source of that name
// when one is defined (here the sample's, through the SQLite ODBC driver with the host
// database's functions loaded)...
TEST(BazaOdbc, AHostsNameThatIsADataSourceLogsOnThere) {
    const char* Zrodlo = std::getenv("VORN_DSN_PRZYKLADU");
    ASSERT_NE(Zrodlo, nullptr) << "VORN_DSN_PRZYKLADU is not set (scripts/check-wine.sh sets it)";
    TOracleSession Sesja;
    Sesja.LogonDatabase = Zrodlo;
    Sesja.LogOn();
    ASSERT_TRUE(Sesja.Connected());
    TOracleDataSet Zapytanie(&Sesja);
    Zapytanie.SetSQL("SELECT NR FROM SWIATLOWOD WHERE ID = 1");
    Zapytanie.Open();
    ASSERT_FALSE(Zapytanie.Eof());
    EXPECT_EQ(Zapytanie.Field("NR"), "K-001");
}

// ... otherwise the Oracle driver with the name as its server: the driver named in the
// setting, else the Instant Client's default name (no Oracle driver is installed here, so
// the logon fails naming both).
TEST(BazaOdbc, AnyOtherHostsNameGoesToTheOracleDriver) {
    const wchar_t* Klucz = L"Software\\Vorn\\ODBC";
    RegDeleteTreeW(HKEY_CURRENT_USER, Klucz);
    TOracleSession Sesja;
    Sesja.LogonUsername = "vorn";
    Sesja.LogonPassword = "Haslo-77-tajne";
    Sesja.LogonDatabase = "siec.example.pl:1521/ORCL";
    std::string Tekst = Komunikat([&] { Sesja.LogOn(); });
    EXPECT_NE(Tekst.find("\"Driver={Oracle in instantclient_19};DBQ=siec.example.pl:1521/ORCL\""),
              std::string::npos)
        << Tekst;
    EXPECT_FALSE(Sesja.Connected());

    const std::wstring Sterownik = L"Oracle in OraClient19Home1";
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, Klucz, L"SterownikOracle", REG_SZ, Sterownik.c_str(),
                              static_cast<DWORD>((Sterownik.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    Tekst = Komunikat([&] { Sesja.LogOn(); });
    RegDeleteTreeW(HKEY_CURRENT_USER, Klucz);
    EXPECT_NE(Tekst.find("\"Driver={Oracle in OraClient19Home1};DBQ=siec.example.pl:1521/ORCL\""),
              std::string::npos)
        << Tekst;
    EXPECT_EQ(Tekst.find("Haslo-77"), std::string::npos) << Tekst;
}

} // namespace

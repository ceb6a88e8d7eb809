// The data access layer of the Windows build: the ODBC backend against odbc32. Under Wine,
// odbc32 hands the calls to the machine's unixODBC, whose SQLite ODBC driver (libsqliteodbc)
// answers; the host database's functions (a Linux module) are not loaded there, so the check
// ends at the logon's test of them.
#include "Oracle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

std::string Komunikat(const std::function<void()>& AAkcja)
{
    try {
        AAkcja();
    } catch (const EOracleError& E) {
        return E.what();
    }
    return "(nic)";
}

TEST(BazaOdbc, AnUnknownDataSourceIsNamedWithTheDriverManagersDiagnostics)
{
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
TEST(BazaOdbc, TheSqliteDriverIsReachedAndRefusedWithoutTheHostFunctions)
{
    const char* Katalog = std::getenv("VORN_KATALOG_UNIX"); // a Unix folder: the driver runs there
    ASSERT_NE(Katalog, nullptr) << "VORN_KATALOG_UNIX is not set (scripts/check-wine.sh sets it)";
    TOracleSession Sesja;
    Sesja.LogonDatabase = std::string("odbc:Driver=SQLite3;Database=") + Katalog + "/odbc.db";
    const std::string Tekst = Komunikat([&] { Sesja.LogOn(); });
    EXPECT_NE(Tekst.find("LoadExt="), std::string::npos) << Tekst;
    EXPECT_FALSE(Sesja.Connected());
}

TEST(BazaOdbc, ADatabaseThatIsNotAnOdbcNameIsRefused)
{
    TOracleSession Sesja;
    Sesja.LogonDatabase = "sample.db";
    const std::string Tekst = Komunikat([&] { Sesja.LogOn(); });
    EXPECT_NE(Tekst.find("odbc:"), std::string::npos) << Tekst;
    EXPECT_FALSE(Sesja.Connected());
}

} // namespace

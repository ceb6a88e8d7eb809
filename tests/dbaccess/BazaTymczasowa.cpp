#include "BazaTymczasowa.h"

#include <sqlite3.h>

#ifdef VORN_TEST_ODBC
#include "ZrodloOdbc.h"
#endif

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

TPlikTymczasowy::TPlikTymczasowy() {
    static std::atomic<int> licznik{0};
    FSciezka = (std::filesystem::temp_directory_path() /
                ("test_dbaccess-" + std::to_string(::getpid()) + "-" + std::to_string(++licznik) + ".db"))
                   .string();
    std::filesystem::remove(FSciezka);
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(FSciezka.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // An empty file is a valid database only once something is written to it.
    const int rc2 =
        rc == SQLITE_OK ? sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr) : rc;
    sqlite3_close(db);
    if (rc2 != SQLITE_OK)
        throw std::runtime_error("cannot create " + FSciezka);
}

TPlikTymczasowy::~TPlikTymczasowy() {
    std::error_code blad;
    std::filesystem::remove(FSciezka, blad);
    std::filesystem::remove(FSciezka + "-journal", blad);
}

std::string BazaDoLogowania(const std::string& APlik) {
#ifdef VORN_TEST_ODBC
    return ZrodloOdbc::NazwaBazy(APlik);
#else
    return APlik;
#endif
}

void Wykonaj(TOracleSession& ASesja, const std::string& ASQL) {
    TOracleQuery q(&ASesja);
    q.SetSQL(ASQL);
    q.Execute();
}

std::vector<std::string> Wiersze(TOracleQuery& AQuery) {
    std::vector<std::string> wynik;
    for (; !AQuery.Eof(); AQuery.Next()) {
        std::string wiersz;
        for (int i = 0; i < AQuery.FieldCount(); ++i) {
            const std::string nazwa = AQuery.FieldName(i);
            if (i > 0)
                wiersz += '|';
            wiersz += AQuery.FieldIsNull(nazwa) ? "NULL" : AQuery.Field(nazwa);
        }
        wynik.push_back(wiersz);
    }
    return wynik;
}

std::vector<std::string> Wiersze(TOracleSession& ASesja, const std::string& ASQL) {
    TOracleQuery q(&ASesja);
    q.SetSQL(ASQL);
    q.Execute();
    return Wiersze(q);
}

void TSesjaTest::SetUp() {
    Sesja.LogonDatabase = BazaDoLogowania(Plik.Sciezka());
    Sesja.LogonUsername = "vorn";
    Sesja.LogonPassword = "tajne-haslo";
    Sesja.AutoCommit = true;
    Sesja.LogOn();
}

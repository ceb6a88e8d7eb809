#include "BazaTymczasowa.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

TBazaTymczasowa::TBazaTymczasowa(const std::function<void(sqlite3*)>& AWypelnij) {
    std::string wzor = (std::filesystem::temp_directory_path() / "vorn_test_XXXXXX").string();
    if (!::mkdtemp(wzor.data()))
        throw std::runtime_error("Cannot create a folder from " + wzor + ": " +
                                 std::generic_category().message(errno));
    FFolder = wzor;
    FSciezka = FFolder + "/baza.db";
    sqlite3* db = nullptr;
    try {
        if (sqlite3_open_v2(FSciezka.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("Cannot create " + FSciezka);
        if (AWypelnij)
            AWypelnij(db);
        else // an empty file is a valid database only once something is written to it
            WykonajSql(db, "PRAGMA user_version = 1");
    } catch (...) {
        sqlite3_close(db);
        std::error_code blad;
        std::filesystem::remove_all(FFolder, blad);
        throw;
    }
    sqlite3_close(db);
}

TBazaTymczasowa::~TBazaTymczasowa() {
    std::error_code blad;
    std::filesystem::remove_all(FFolder, blad);
}

void WykonajSql(sqlite3* ADb, const std::string& ASql) {
    char* blad = nullptr;
    if (sqlite3_exec(ADb, ASql.c_str(), nullptr, nullptr, &blad) != SQLITE_OK) {
        const std::string tekst = blad ? blad : sqlite3_errmsg(ADb);
        sqlite3_free(blad);
        throw std::runtime_error("SQL failed: " + tekst + " in: " + ASql.substr(0, 200));
    }
}

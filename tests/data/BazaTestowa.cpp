#include "BazaTestowa.h"

#include <sqlite3.h>

#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

#include "Schemat.h"

namespace {

void Wykonaj(sqlite3* ADb, const std::string& ASql) {
    char* blad = nullptr;
    if (sqlite3_exec(ADb, ASql.c_str(), nullptr, nullptr, &blad) != SQLITE_OK) {
        const std::string tekst = blad ? blad : "unknown error";
        sqlite3_free(blad);
        throw std::runtime_error("Building the test database failed: " + tekst);
    }
}

std::string Wielkimi(std::string ATekst) {
    for (char& znak : ATekst)
        znak = static_cast<char>(std::toupper(static_cast<unsigned char>(znak)));
    return ATekst;
}

} // namespace

TBazaTestowa::TBazaTestowa(const std::string& ANazwa, const std::string& AWiersze)
    : TBazaTestowa(ANazwa, [&AWiersze](sqlite3* ADb) {
          UtworzSchemat(ADb);
          Wykonaj(ADb, AWiersze);
      }) {}

TBazaTestowa::TBazaTestowa(const std::string& ANazwa, const std::function<void(sqlite3*)>& AWypelnij) {
    FSciezka = (std::filesystem::temp_directory_path() /
                ("vorn_data_" + ANazwa + "_" + std::to_string(::getpid()) + ".db"))
                   .string();
    std::filesystem::remove(FSciezka);
    sqlite3* db = nullptr;
    if (sqlite3_open(FSciezka.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("Cannot create " + FSciezka);
    }
    try {
        AWypelnij(db);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

TBazaTestowa::~TBazaTestowa() {
    std::error_code blad;
    std::filesystem::remove(FSciezka, blad);
}

std::vector<TWiersz> Wiersze(TOracleQuery& AQuery) {
    std::vector<TWiersz> wynik;
    for (AQuery.Execute(); !AQuery.Eof(); AQuery.Next()) {
        TWiersz wiersz;
        for (int i = 0; i < AQuery.FieldCount(); ++i) {
            const std::string nazwa = AQuery.FieldName(i);
            wiersz[Wielkimi(nazwa)] = AQuery.FieldIsNull(nazwa) ? Null : AQuery.Field(nazwa);
        }
        wynik.push_back(wiersz);
    }
    AQuery.Close();
    return wynik;
}

std::vector<std::string> Kolumna(TOracleQuery& AQuery, const std::string& APole) {
    std::vector<std::string> wynik;
    for (const TWiersz& wiersz : Wiersze(AQuery))
        wynik.push_back(wiersz.at(APole));
    return wynik;
}

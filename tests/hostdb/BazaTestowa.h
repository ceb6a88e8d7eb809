// A small helper for the tests: an SQLite connection with the host's schema and
// functions, and one-line queries over it.
#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

class TBazaTestowa {
public:
    // An in-memory database with the schema and the functions; with APlik, that file.
    explicit TBazaTestowa(bool ASchemat = true, const std::string& APlik = ":memory:");
    ~TBazaTestowa();
    TBazaTestowa(const TBazaTestowa&) = delete;
    TBazaTestowa& operator=(const TBazaTestowa&) = delete;

    sqlite3* Db() const { return FDb; }
    void Wykonaj(const std::string& ASql);
    // First column of the first row as text; nullopt for NULL or no row.
    std::optional<std::string> Tekst(const std::string& ASql);
    long long Liczba(const std::string& ASql);
    double Rzeczywista(const std::string& ASql);
    // Every row, columns joined by "|" (NULL written as "NULL").
    std::vector<std::string> Wiersze(const std::string& ASql);

private:
    sqlite3* FDb = nullptr;
};

// A prepared SQLite statement with positional values, and a script runner: the small
// common ground of the schema, the host functions and the data generators.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Runs every statement of ASkrypt; throws std::runtime_error with SQLite's message.
void WykonajSkrypt(sqlite3* ADb, const char* ASkrypt);

class TPolecenie {
public:
    TPolecenie(sqlite3* ADb, const char* ASql);
    ~TPolecenie();
    TPolecenie(const TPolecenie&) = delete;
    TPolecenie& operator=(const TPolecenie&) = delete;

    // Values by position, from 1. An empty optional binds NULL.
    TPolecenie& Ustaw(int AIndeks, std::int64_t AWartosc);
    TPolecenie& Ustaw(int AIndeks, std::optional<std::int64_t> AWartosc);
    TPolecenie& Ustaw(int AIndeks, double AWartosc);
    TPolecenie& Ustaw(int AIndeks, std::optional<double> AWartosc);
    TPolecenie& Ustaw(int AIndeks, std::string_view ATekst);
    TPolecenie& Ustaw(int AIndeks, const char* ATekst); // nullptr binds NULL
    TPolecenie& Ustaw(int AIndeks, sqlite3_value* AWartosc);
    TPolecenie& UstawBlob(int AIndeks, const void* ADane, std::size_t ARozmiar);

    // Next row; false at the end. Throws on an SQL error.
    bool Nastepny();
    // Runs a statement that returns no rows, then makes it ready for new values.
    void Wykonaj();
    void Resetuj();

    bool Null(int AKolumna) const;
    std::int64_t Liczba(int AKolumna) const;
    double Rzeczywista(int AKolumna) const;
    std::string Tekst(int AKolumna) const;

private:
    void Sprawdz(int AWynik) const;

    sqlite3* FDb;
    sqlite3_stmt* FStmt = nullptr;
};

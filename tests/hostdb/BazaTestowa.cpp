/*
 * Wraps an SQLite connection for tests: the constructor opens the file, registers the host's SQL
 * functions and optionally creates the schema, and each query method prepares one statement
 * through the local TStmt, steps it and reads the first or every row. Every SQLite failure becomes
 * a std::runtime_error carrying SQLite's message, and for Wykonaj and failed preparation also the
 * statement text.
 */
#include "BazaTestowa.h"

#include "FunkcjeHosta.h"
#include "Schemat.h"

#include <stdexcept>

namespace {
// Owns one prepared statement and finalizes it in the destructor, so a query method that throws
// after preparation still releases it.
struct TStmt {
    sqlite3_stmt* s = nullptr;
    TStmt(sqlite3* ADb, const std::string& ASql) {
        if (sqlite3_prepare_v2(ADb, ASql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(ADb)) + " in: " + ASql);
    }
    ~TStmt() { sqlite3_finalize(s); }
    // Returns true while rows remain and false once the statement is done; any other step result
    // throws with the connection's message.
    bool Krok(sqlite3* ADb) {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(ADb));
        return false;
    }
};
} // namespace

TBazaTestowa::TBazaTestowa(bool ASchemat, const std::string& APlik) {
    if (sqlite3_open(APlik.c_str(), &FDb) != SQLITE_OK)
        throw std::runtime_error("cannot open " + APlik);
    // Registration is unconditional, so a connection opened without the schema, for example a
    // second one to an existing file, still has the functions.
    ZarejestrujFunkcjeHosta(FDb);
    if (ASchemat)
        UtworzSchemat(FDb);
}

TBazaTestowa::~TBazaTestowa() {
    sqlite3_close(FDb);
}

void TBazaTestowa::Wykonaj(const std::string& ASql) {
    char* blad = nullptr;
    if (sqlite3_exec(FDb, ASql.c_str(), nullptr, nullptr, &blad) != SQLITE_OK) {
        std::string tekst = blad ? blad : "";
        sqlite3_free(blad);
        throw std::runtime_error(tekst + " in: " + ASql);
    }
}

std::optional<std::string> TBazaTestowa::Tekst(const std::string& ASql) {
    TStmt q(FDb, ASql);
    // No row and a NULL first column both give nullopt, so a caller cannot tell them apart.
    if (!q.Krok(FDb) || sqlite3_column_type(q.s, 0) == SQLITE_NULL)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(sqlite3_column_text(q.s, 0)));
}

long long TBazaTestowa::Liczba(const std::string& ASql) {
    TStmt q(FDb, ASql);
    // Unlike Tekst, a missing row is an error here; a NULL value is not, and comes back as
    // SQLite's conversion of NULL, which is 0.
    if (!q.Krok(FDb))
        throw std::runtime_error("no row: " + ASql);
    return sqlite3_column_int64(q.s, 0);
}

double TBazaTestowa::Rzeczywista(const std::string& ASql) {
    TStmt q(FDb, ASql);
    if (!q.Krok(FDb))
        throw std::runtime_error("no row: " + ASql);
    return sqlite3_column_double(q.s, 0);
}

std::vector<std::string> TBazaTestowa::Wiersze(const std::string& ASql) {
    TStmt q(FDb, ASql);
    std::vector<std::string> wiersze;
    while (q.Krok(FDb)) {
        std::string wiersz;
        for (int i = 0; i < sqlite3_column_count(q.s); ++i) {
            if (i > 0)
                wiersz += "|";
            // For example, a row (1, NULL, 'x') becomes "1|NULL|x"; a text value "NULL" would look
            // the same.
            wiersz += sqlite3_column_type(q.s, i) == SQLITE_NULL
                          ? std::string("NULL")
                          : std::string(reinterpret_cast<const char*>(sqlite3_column_text(q.s, i)));
        }
        wiersze.push_back(wiersz);
    }
    return wiersze;
}

/*
 * Wraps SQLite's C interface so a statement is prepared once, given positional values through
 * chained Ustaw calls, stepped with Nastepny and read by column index. Every bind and step result
 * is checked, and any code other than the expected ones becomes std::runtime_error carrying the
 * connection's last message. Wykonaj steps to the end and then resets the statement and clears its
 * values, so one TPolecenie can be refilled and run again in a loop. Resetuj does the same for a
 * statement read row by row.
 */
#include "Polecenie.h"

#include <stdexcept>

// sqlite3_exec runs the statements in order and stops at the first failure; statements before it
// stay applied.
void WykonajSkrypt(sqlite3* ADb, const char* ASkrypt) {
    char* blad = nullptr;
    if (sqlite3_exec(ADb, ASkrypt, nullptr, nullptr, &blad) != SQLITE_OK) {
        // The message is copied into a std::string before sqlite3_free releases it. When
        // sqlite3_exec allocated no text, the connection's message is used instead.
        std::string tekst = blad ? blad : sqlite3_errmsg(ADb);
        sqlite3_free(blad);
        throw std::runtime_error(tekst);
    }
}

// ASql is read up to its terminating NUL (length -1). Only its first statement is prepared; any
// text after it is ignored, so scripts go through WykonajSkrypt.
TPolecenie::TPolecenie(sqlite3* ADb, const char* ASql) : FDb(ADb) {
    if (sqlite3_prepare_v2(ADb, ASql, -1, &FStmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(ADb));
}

TPolecenie::~TPolecenie() {
    sqlite3_finalize(FStmt);
}

void TPolecenie::Sprawdz(int AWynik) const {
    if (AWynik != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(FDb));
}

TPolecenie& TPolecenie::Ustaw(int AIndeks, std::int64_t AWartosc) {
    Sprawdz(sqlite3_bind_int64(FStmt, AIndeks, AWartosc));
    return *this;
}

TPolecenie& TPolecenie::Ustaw(int AIndeks, std::optional<std::int64_t> AWartosc) {
    Sprawdz(AWartosc ? sqlite3_bind_int64(FStmt, AIndeks, *AWartosc) : sqlite3_bind_null(FStmt, AIndeks));
    return *this;
}

TPolecenie& TPolecenie::Ustaw(int AIndeks, double AWartosc) {
    Sprawdz(sqlite3_bind_double(FStmt, AIndeks, AWartosc));
    return *this;
}

TPolecenie& TPolecenie::Ustaw(int AIndeks, std::optional<double> AWartosc) {
    Sprawdz(AWartosc ? sqlite3_bind_double(FStmt, AIndeks, *AWartosc) : sqlite3_bind_null(FStmt, AIndeks));
    return *this;
}

// The length is passed explicitly, so the view need not end in NUL. SQLITE_TRANSIENT makes SQLite
// copy the text now, so the caller's buffer may go away before the step.
TPolecenie& TPolecenie::Ustaw(int AIndeks, std::string_view ATekst) {
    Sprawdz(
        sqlite3_bind_text(FStmt, AIndeks, ATekst.data(), static_cast<int>(ATekst.size()), SQLITE_TRANSIENT));
    return *this;
}

TPolecenie& TPolecenie::Ustaw(int AIndeks, const char* ATekst) {
    // A null pointer goes to the empty optional<int64_t> overload, which binds NULL; the
    // optional's type makes no difference to the stored value.
    return ATekst ? Ustaw(AIndeks, std::string_view(ATekst)) : Ustaw(AIndeks, std::optional<std::int64_t>());
}

// sqlite3_bind_value binds a copy of the value with its own SQLite type.
TPolecenie& TPolecenie::Ustaw(int AIndeks, sqlite3_value* AWartosc) {
    Sprawdz(sqlite3_bind_value(FStmt, AIndeks, AWartosc));
    return *this;
}

TPolecenie& TPolecenie::UstawBlob(int AIndeks, const void* ADane, std::size_t ARozmiar) {
    Sprawdz(sqlite3_bind_blob(FStmt, AIndeks, ADane, static_cast<int>(ARozmiar), SQLITE_TRANSIENT));
    return *this;
}

// ROW yields true and DONE yields false. Any other code, such as a constraint failure, throws, and
// the statement is not reset here.
bool TPolecenie::Nastepny() {
    const int wynik = sqlite3_step(FStmt);
    if (wynik == SQLITE_ROW)
        return true;
    if (wynik != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(FDb));
    return false;
}

void TPolecenie::Wykonaj() {
    while (Nastepny()) {
    }
    Resetuj();
}

// clear_bindings sets every position back to NULL, so a value from the previous run cannot carry
// over when the next run sets fewer positions.
void TPolecenie::Resetuj() {
    sqlite3_reset(FStmt);
    sqlite3_clear_bindings(FStmt);
}

bool TPolecenie::Null(int AKolumna) const {
    return sqlite3_column_type(FStmt, AKolumna) == SQLITE_NULL;
}

std::int64_t TPolecenie::Liczba(int AKolumna) const {
    return sqlite3_column_int64(FStmt, AKolumna);
}

double TPolecenie::Rzeczywista(int AKolumna) const {
    return sqlite3_column_double(FStmt, AKolumna);
}

// The text is fetched before its byte count. SQL NULL gives an empty string just like empty text,
// so only Null tells the two apart.
std::string TPolecenie::Tekst(int AKolumna) const {
    const auto* tekst = reinterpret_cast<const char*>(sqlite3_column_text(FStmt, AKolumna));
    return tekst ? std::string(tekst, static_cast<size_t>(sqlite3_column_bytes(FStmt, AKolumna)))
                 : std::string();
}

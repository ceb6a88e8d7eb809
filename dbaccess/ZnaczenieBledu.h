// What a database error means for the user. The database's own text (SQLite's "database is
// locked", the driver's "[Oracle][ODBC][Ora]ORA-00942: table or view does not exist") is
// English and names the cause as the database sees it; every message of the data access layer
// puts a Polish sentence saying what it means before it.
#pragma once

#include <string>
#include <string_view>

enum class TRodzajBledu {
    Inny,          // the database refused the statement for a reason of its own
    Zablokowana,   // another connection holds the lock (SQLite busy, ORA-00054, a deadlock)
    BrakObiektu,   // a table, view, column, function or sequence is missing
    BrakUprawnien, // no right for it, or a read-only file
    Logowanie,     // user name or password refused
    Polaczenie,    // the server cannot be reached or the connection broke
    Spojnosc,      // a key, a reference or a required value
    NieBaza,       // the file is not a database
    Uszkodzona,    // the database file is damaged
    BrakMiejsca,   // disk or tablespace full
    Pamiec,        // the database ran out of memory
    Plik,          // the file cannot be opened, read or written
};

// One or two Polish sentences, each ending with a full stop.
std::string ZnaczenieBledu(TRodzajBledu ARodzaj);

// From SQLite's (extended) result code and its message.
TRodzajBledu RodzajBleduSQLite(int AKod, std::string_view AKomunikat);

// From an ODBC diagnostic record: its SQLSTATE and native code. AOracle: the server is Oracle
// (the native code is the ORA- number); otherwise the SQLite ODBC driver's (SQLite's code).
TRodzajBledu RodzajBleduOdbc(std::string_view ASqlState, long ANatywny, bool AOracle,
                             std::string_view AKomunikat);

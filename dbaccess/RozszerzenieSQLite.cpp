// The SQLite extension that makes a connection of the SQLite ODBC driver speak as the host
// database, as the embedded backend's own connections do: the driver loads it with the data
// source's option LoadExt=<path of this library>. It calls SQLite directly, so it suits a
// driver that uses the system's SQLite library (as Debian's libsqliteodbc does).
#include "OracleSQLite.h"

#include <sqlite3.h>

#include <exception>

extern "C" __attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3* ADb, char** ABlad,
                                                                             const sqlite3_api_routines*) {
    try {
        OracleSQLite::PrzygotujPolaczenie(ADb);
        return SQLITE_OK;
    } catch (const std::exception& e) {
        *ABlad = sqlite3_mprintf("%s", e.what());
        return SQLITE_ERROR;
    }
}

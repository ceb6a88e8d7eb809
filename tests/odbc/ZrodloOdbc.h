// The tests' own ODBC set-up: an odbcinst.ini with the SQLite ODBC driver and an odbc.ini with
// one data source, in a temporary folder that ODBCSYSINI and ODBCINI point to for this process
// only, so that nothing on the machine is read or changed.
#pragma once

#include <string>

namespace ZrodloOdbc {

// The driver's name in the tests' odbcinst.ini.
inline constexpr const char* Sterownik = "VORN_SQLITE3";
// The data source of the tests' odbc.ini; its database is PlikDsn().
inline constexpr const char* Dsn = "vorn_test";

// Writes the two files and sets the environment (once per process); returns the folder.
const std::string& Przygotuj();
// The database file that the data source Dsn names (not created here).
std::string PlikDsn();
// LogonDatabase that reaches the SQLite file APlik through the driver with the extension.
std::string NazwaBazy(const std::string& APlik);

} // namespace ZrodloOdbc

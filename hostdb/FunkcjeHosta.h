// The host database's own functions, emulated as SQLite user functions.
#pragma once

struct sqlite3;

// Registers NR2INTEGERLEFT, NRPART, STATUSWLOKNA, GETTRASADLAWLOKNA and
// WEZEL_KABEL_DLUG_TRASOWA/_KABLOWA/_OPTYCZNA on the connection (names are
// case-insensitive in SQLite, so NrPart works as written in the statements).
// Functions that read tables run their queries on the same connection.
// Throws std::runtime_error when SQLite refuses a registration.
void ZarejestrujFunkcjeHosta(sqlite3* ADb);

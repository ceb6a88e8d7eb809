// The host database's schema as SQLite DDL: tables, views, sequences, indices.
#pragma once

struct sqlite3;

// Creates every table, view, index and sequence of the main database on an empty
// connection, and DUAL with its one row. Sequences live in EMU_SEQUENCE(NAME, VALUE).
// Throws std::runtime_error with SQLite's message on failure.
void UtworzSchemat(sqlite3* ADb);

// Creates the system database's only table VORN_SCAN(ID, FILE_NAME); the system
// logon works on its own file so it can write while the main session holds a
// pending transaction.
void UtworzSchematSystemowy(sqlite3* ADb);

// The host database's schema as SQLite DDL: tables, views, sequences, indices.
#pragma once

struct sqlite3;

// How the views are written. Both give the same rows in the same order; Zlaczenia is the
// earlier form (WEZEL_V as a LEFT JOIN, which SQLite materialises whole in every statement
// that outer-joins it), kept so that a test can show the drawing does not depend on it.
enum class TPostacWidokow { Podzapytania, Zlaczenia };

// Creates every table, view, index and sequence of the main database on an empty
// connection, and DUAL with its one row. Sequences live in EMU_SEQUENCE(NAME, VALUE).
// Throws std::runtime_error with SQLite's message on failure.
void UtworzSchemat(sqlite3* ADb, TPostacWidokow APostac);
void UtworzSchemat(sqlite3* ADb); // with TPostacWidokow::Podzapytania

// Creates the system database's only table VORN_SCAN(ID, FILE_NAME); the system
// logon works on its own file so it can write while the main session holds a
// pending transaction.
void UtworzSchematSystemowy(sqlite3* ADb);

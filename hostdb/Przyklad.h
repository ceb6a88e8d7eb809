// The sample network: a small database that exercises every feature of the cable
// schematic generator and the device view editor. PRZYKLAD.md describes its rows.
#pragma once

#include <cstddef>
#include <span>

struct sqlite3;

// The sample's main cable (SWIATLOWOD.ID and NR).
constexpr int IdKablaPrzykladu = 1;
constexpr const char* NrKablaPrzykladu = "K-001";

// Fills a database that holds the schema (UtworzSchemat) and nothing else, in one
// transaction. Throws std::runtime_error with SQLite's message.
void WypelnijPrzyklad(sqlite3* ADb);

// Fills the system database (UtworzSchematSystemowy) with the scanned-file rows of the
// sample's device picture.
void WypelnijPrzykladSystemowy(sqlite3* ADb);

// The sample's device picture (JPEG), as stored in WZOR_URZ_PODKLAD.
std::span<const unsigned char> ObrazPrzykladu();

// A small database file built by a test: the host schema plus the rows the test inserts.
// The file itself is a TBazaTymczasowa (tests/wspolne).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BazaTymczasowa.h"
#include "Oracle.h"

struct sqlite3;

// Fills a fresh file with the main schema and the rows of AWiersze (SQL statements separated
// by ';'), for TBazaTymczasowa.
std::function<void(sqlite3*)> SchematIWiersze(const std::string& AWiersze);

// The text of every field of every row (names in upper case, "<null>" for NULL); the
// query is executed first and closed afterwards.
using TWiersz = std::map<std::string, std::string>;
std::vector<TWiersz> Wiersze(TOracleQuery& AQuery);

// One field of every row, in the order the rows came.
std::vector<std::string> Kolumna(TOracleQuery& AQuery, const std::string& APole);

constexpr const char* Null = "<null>";

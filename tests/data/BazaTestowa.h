// A small database file built by a test: the host schema plus the rows the test inserts.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Oracle.h"

struct sqlite3;

// A database file in the temporary folder, removed with the object.
class TBazaTestowa {
public:
    // The main schema and the rows of AWiersze (SQL statements separated by ';').
    TBazaTestowa(const std::string& ANazwa, const std::string& AWiersze);
    // An empty file filled by AWypelnij.
    TBazaTestowa(const std::string& ANazwa, const std::function<void(sqlite3*)>& AWypelnij);
    ~TBazaTestowa();
    TBazaTestowa(const TBazaTestowa&) = delete;
    TBazaTestowa& operator=(const TBazaTestowa&) = delete;

    const std::string& Sciezka() const { return FSciezka; }

private:
    std::string FSciezka;
};

// The text of every field of every row (names in upper case, "<null>" for NULL); the
// query is executed first and closed afterwards.
using TWiersz = std::map<std::string, std::string>;
std::vector<TWiersz> Wiersze(TOracleQuery& AQuery);

// One field of every row, in the order the rows came.
std::vector<std::string> Kolumna(TOracleQuery& AQuery, const std::string& APole);

constexpr const char* Null = "<null>";

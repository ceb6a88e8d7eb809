// Test helpers: an empty SQLite file that lives as long as the test, a session logged on
// to it (directly or through ODBC), and one-line statements run through the data access layer itself.
#pragma once

#include "Oracle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

class TPlikTymczasowy {
public:
    TPlikTymczasowy(); // creates an empty database file
    ~TPlikTymczasowy();
    TPlikTymczasowy(const TPlikTymczasowy&) = delete;
    TPlikTymczasowy& operator=(const TPlikTymczasowy&) = delete;
    const std::string& Sciezka() const { return FSciezka; }

private:
    std::string FSciezka;
};

// LogonDatabase for the file APlik: the file itself, or in the tests built with
// VORN_TEST_ODBC the same file through the SQLite ODBC driver.
std::string BazaDoLogowania(const std::string& APlik);

// Runs ASQL (no variables) on the session.
void Wykonaj(TOracleSession& ASesja, const std::string& ASQL);
// Every row of the query: fields as text joined by "|", NULL written as "NULL".
std::vector<std::string> Wiersze(TOracleQuery& AQuery);
std::vector<std::string> Wiersze(TOracleSession& ASesja, const std::string& ASQL);

class TSesjaTest : public testing::Test {
protected:
    TPlikTymczasowy Plik;
    TOracleSession Sesja;

    void SetUp() override;
    void Wykonaj(const std::string& ASQL) { ::Wykonaj(Sesja, ASQL); }
    std::vector<std::string> Wiersze(const std::string& ASQL) { return ::Wiersze(Sesja, ASQL); }
    std::vector<std::string> Wiersze(TOracleQuery& AQuery) { return ::Wiersze(AQuery); }
};

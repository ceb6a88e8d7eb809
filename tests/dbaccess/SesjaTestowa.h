// Test helpers: a session logged on to an empty SQLite file of the test (directly or through
// ODBC), and one-line statements run through the data access layer itself.
#pragma once

#include "BazaTymczasowa.h"
#include "Oracle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    TBazaTymczasowa Plik;
    TOracleSession Sesja;

    void SetUp() override;
    void Wykonaj(const std::string& ASQL) { ::Wykonaj(Sesja, ASQL); }
    std::vector<std::string> Wiersze(const std::string& ASQL) { return ::Wiersze(Sesja, ASQL); }
    std::vector<std::string> Wiersze(TOracleQuery& AQuery) { return ::Wiersze(AQuery); }
};

// Meaning of the host's functions, each on a table of cases worked out by hand.
#include "BazaTestowa.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>

#include <optional>
#include <string>
#include <vector>

namespace {

using Opt = std::optional<std::string>;

// An SQL expression and its expected result as text; nullopt means a NULL result.
struct TPrzypadek {
    std::string Wyrazenie;
    Opt Oczekiwane;
};

// Each expression is selected with no FROM clause and read as text through Tekst, so an integer 12
// and the text '12' compare the same; the typeof cases check the storage type where it matters.
void SprawdzPrzypadki(TBazaTestowa& ABaza, const std::vector<TPrzypadek>& APrzypadki) {
    for (const auto& p : APrzypadki)
        EXPECT_EQ(ABaza.Tekst("SELECT " + p.Wyrazenie), p.Oczekiwane) << p.Wyrazenie;
}

TEST(FunkcjeHosta, Nr2IntegerLeftTakesTheLeadingDigits) {
    // Only the functions are needed here, so the schema is not created.
    TBazaTestowa baza(false);
    // Leading spaces are skipped and leading zeros drop out ('007' gives 7). A minus sign counts
    // as no leading digit, so '-5' gives NULL, as do '' and NULL. A number argument gives its
    // value, and the result is stored as an integer, not as text.
    SprawdzPrzypadki(baza, {
                               {"NR2INTEGERLEFT('12a')", "12"},
                               {"NR2INTEGERLEFT('a')", std::nullopt},
                               {"NR2INTEGERLEFT('7')", "7"},
                               {"NR2INTEGERLEFT('007')", "7"},
                               {"NR2INTEGERLEFT('  24')", "24"},
                               {"NR2INTEGERLEFT('12/3')", "12"},
                               {"NR2INTEGERLEFT('-5')", std::nullopt},
                               {"NR2INTEGERLEFT('')", std::nullopt},
                               {"NR2INTEGERLEFT(NULL)", std::nullopt},
                               {"NR2INTEGERLEFT(36)", "36"},
                               {"typeof(NR2INTEGERLEFT('12a'))", "integer"},
                           });
}

TEST(FunkcjeHosta, Nr2IntegerLeftOrdersNumbersNumerically) {
    TBazaTestowa baza(false);
    baza.Wykonaj(
        "CREATE TABLE T (NR TEXT); INSERT INTO T VALUES ('10'), ('2'), ('1'), ('A'), ('21b'), ('3')");
    // As integers, '10' sorts after '3' where text order would put it right after '1'; '21b' reads
    // as 21, and 'A', with no leading digit, gives NULL and goes last.
    EXPECT_EQ(baza.Wiersze("SELECT NR FROM T ORDER BY NR2INTEGERLEFT(NR) NULLS LAST"),
              (std::vector<std::string>{"1", "2", "3", "10", "21b", "A"}));
}

TEST(FunkcjeHosta, NrPartCutsAlternatingTextAndDigitRuns) {
    TBazaTestowa baza(false);
    // The string splits into alternating runs, and odd positions are always the non-digit runs. A
    // string that starts with a digit therefore has an empty, NULL first part: NrPart('12', 1) is
    // NULL and the digits are part 2. Non-digit runs include punctuation, such as '-' and the
    // quote in "O'1". Position 0, and any position past the last run, give NULL. The name matches
    // in any letter case.
    SprawdzPrzypadki(baza, {
                               {"NrPart('A12B3', 1)", "A"},
                               {"NrPart('A12B3', 2)", "12"},
                               {"NrPart('A12B3', 3)", "B"},
                               {"NrPart('A12B3', 4)", "3"},
                               {"NrPart('A12B3', 5)", std::nullopt},
                               {"NrPart('12', 1)", std::nullopt},
                               {"NrPart('12', 2)", "12"},
                               {"NrPart('12', 3)", std::nullopt},
                               {"NrPart('A12-3', 3)", "-"},
                               {"NrPart('A12-3', 4)", "3"},
                               {"NrPart('1A', 2)", "1"},
                               {"NrPart('1A', 3)", "A"},
                               {"NrPart('O''1', 1)", "O'"},
                               {"NrPart('O''1', 2)", "1"},
                               {"NrPart('ABC', 1)", "ABC"},
                               {"NrPart('ABC', 2)", std::nullopt},
                               {"NrPart('A12B3', 0)", std::nullopt},
                               {"NrPart('', 1)", std::nullopt},
                               {"NrPart(NULL, 2)", std::nullopt},
                               {"NRPART('A1', 1)", "A"},
                           });
}

TEST(FunkcjeHosta, NrPartGivesTheSwitchboardPortOrder) {
    // Text parts compare as text, digit parts as numbers, empty parts last: prefixed
    // numbers come first, and "1A" before "1".
    TBazaTestowa baza(false);
    baza.Wykonaj(
        "CREATE TABLE T (NR TEXT); INSERT INTO T VALUES ('10'), ('A1'), ('2'), ('1A'), ('1'), ('O''1')");
    // Builds the ORDER BY over parts 1 to 6: for k = 1, "NrPart(NR, 1) NULLS LAST"; for k = 2,
    // "CAST(NrPart(NR, 2) AS INTEGER) NULLS LAST"; and so on, with odd parts compared as text and
    // even parts as integers.
    std::string sql = "SELECT NR FROM T ORDER BY ";
    for (int k = 1; k <= 6; ++k) {
        if (k > 1)
            sql += ", ";
        sql += k % 2 ? "NrPart(NR, " + std::to_string(k) + ") NULLS LAST"
                     : "CAST(NrPart(NR, " + std::to_string(k) + ") AS INTEGER) NULLS LAST";
    }
    // Traced: 'A1' and "O'1" have text first parts, and 'A' sorts before "O'". The other four have
    // a NULL first part and follow them. By part 2 they are 1, 1, 2 and 10. '1A' and '1' tie
    // there, and part 3 is 'A' against NULL, so '1A' comes first.
    EXPECT_EQ(baza.Wiersze(sql), (std::vector<std::string>{"A1", "O'1", "1A", "1", "2", "10"}));
}

// The table-reading functions answer from data kept per connection in auto-commit mode
// and query directly inside a transaction; both ways must give the same answers.
// (The kept data serves calls from statements that read a table, here DUAL.)
void SprawdzWObuTrybach(TBazaTestowa& ABaza, std::vector<TPrzypadek> APrzypadki) {
    // Appending FROM DUAL makes each call come from a statement that reads a table; the same cases
    // then run in auto-commit mode and again inside BEGIN ... ROLLBACK.
    for (auto& p : APrzypadki)
        p.Wyrazenie += " FROM DUAL";
    SprawdzPrzypadki(ABaza, APrzypadki);
    ABaza.Wykonaj("BEGIN");
    SprawdzPrzypadki(ABaza, APrzypadki);
    // Ending with ROLLBACK returns the connection to auto-commit mode and discards nothing, since
    // the cases only read.
    ABaza.Wykonaj("ROLLBACK");
}

// Statements that the connection runs, those run by the functions included.
int LiczPolecenia(TBazaTestowa& ABaza, const std::string& ASql) {
    int licznik = 0;
    // SQLITE_TRACE_STMT calls back as each statement starts to run on this connection, including
    // the statements the functions run themselves, so the count shows how often they query.
    sqlite3_trace_v2(
        ABaza.Db(), SQLITE_TRACE_STMT,
        [](unsigned, void* ALicznik, void*, void*) {
            ++*static_cast<int*>(ALicznik);
            return 0;
        },
        &licznik);
    ABaza.Wiersze(ASql);
    // Tracing is switched off before returning, because the callback holds the address of the
    // local counter.
    sqlite3_trace_v2(ABaza.Db(), 0, nullptr, nullptr);
    return licznik;
}

TEST(FunkcjeHosta, StatusAndRoutesAreReadOnceWhileNothingChanges) {
    TBazaTestowa baza;
    baza.Wykonaj("INSERT INTO WLOKNO (ID, ID_SWIATLOWOD) VALUES (1, 1), (2, 1), (3, 1), (4, 1), (5, 1)");
    const std::string sql = "SELECT STATUSWLOKNA(ID, NULL, NULL), GETTRASADLAWLOKNA(ID) FROM WLOKNO";
    EXPECT_EQ(LiczPolecenia(baza, sql), 1 + 3); // the statement and the three reads
    // Nothing changed since the last run, so both functions answer all five rows from the kept
    // data and only the outer statement is counted.
    EXPECT_EQ(LiczPolecenia(baza, sql), 1);
    baza.Wykonaj("UPDATE WLOKNO SET STATUS_EKSPL = 1 WHERE ID = 2");
    // A write to the table makes the next run read again, with the same count as the first.
    EXPECT_EQ(LiczPolecenia(baza, sql), 1 + 3);
    // Inside a transaction, each of the five rows calls both functions, and each call queries
    // once: 5 * 2 = 10 reads plus the statement.
    baza.Wykonaj("BEGIN");
    EXPECT_EQ(LiczPolecenia(baza, sql), 1 + 5 * 2); // inside a transaction: a query per call
    baza.Wykonaj("ROLLBACK");
}

TEST(FunkcjeHosta, StatusWloknaTakesTheFibreThenItsPorts) {
    TBazaTestowa baza;
    baza.Wykonaj("INSERT INTO WLOKNO (ID, ID_SWIATLOWOD, STATUS_EKSPL) VALUES (1, 1, 3), (2, 1, 0);"
                 "INSERT INTO PORT (ID, STATUS_EKSPL) VALUES (10, 4), (11, 0), (12, 1)");
    // A fibre's own non-zero status wins: fibre 1 gives 3 whatever the ports. With status 0, the
    // first given port with a non-zero status decides: (2, 11, 10) skips port 11's 0 and gives
    // port 10's 4, while (2, 12, 10) gives port 12's 1. An unknown or NULL fibre gives 0. The text
    // '10' and the real 1.0 are matched as the numbers 10 and 1.
    SprawdzWObuTrybach(baza, {
                                 {"STATUSWLOKNA(1, NULL, NULL)", "3"},
                                 {"STATUSWLOKNA(1, 10, 12)", "3"},
                                 {"STATUSWLOKNA(2, NULL, NULL)", "0"},
                                 {"STATUSWLOKNA(2, 10, NULL)", "4"},
                                 {"STATUSWLOKNA(2, 11, 10)", "4"},
                                 {"STATUSWLOKNA(2, 12, 10)", "1"},
                                 {"STATUSWLOKNA(2, 11, NULL)", "0"},
                                 {"STATUSWLOKNA(2, '10', NULL)", "4"},
                                 {"STATUSWLOKNA(1.0, NULL, NULL)", "3"},
                                 {"STATUSWLOKNA(99, NULL, NULL)", "0"},
                                 {"STATUSWLOKNA(NULL, NULL, NULL)", "0"},
                             });
}

TEST(FunkcjeHosta, GetTrasaDlaWloknaJoinsTheRouteNames) {
    TBazaTestowa baza;
    baza.Wykonaj("INSERT INTO TRASA_SW (ID, NAZWA) VALUES (1, 'Trasa A'), (2, 'Trasa B'), (3, NULL);"
                 "INSERT INTO TRASA_SW_POL (ID, ID_TRASA_SW, ID_WLOKNO_1, ID_WLOKNO_2) VALUES"
                 " (1, 2, 1, 5), (2, 1, 6, 1), (3, 1, 2, 7), (4, 1, 8, 2), (5, NULL, 4, 9), (6, 1, 2, 2),"
                 " (7, 3, 10, NULL)");
    // The result is the distinct route names whose segments hold the fibre at either end, joined
    // by ", ". Fibre 1 is on routes 2 and 1, giving "Trasa A, Trasa B" even though the route 2
    // segment has the lower id. Fibre 2 appears three times on route 1 and gives its name once.
    // Fibre 4 lies only on a segment with a NULL route, and fibre 10 only on a route with a NULL
    // name, so both give NULL.
    SprawdzWObuTrybach(baza, {
                                 {"GETTRASADLAWLOKNA(1)", "Trasa A, Trasa B"},
                                 {"GETTRASADLAWLOKNA(2)", "Trasa A"},
                                 {"GETTRASADLAWLOKNA(5)", "Trasa B"},
                                 {"GETTRASADLAWLOKNA(3)", std::nullopt},
                                 {"GETTRASADLAWLOKNA(4)", std::nullopt},
                                 {"GETTRASADLAWLOKNA(10)", std::nullopt},
                                 {"GETTRASADLAWLOKNA(NULL)", std::nullopt},
                             });
}

TEST(FunkcjeHosta, KeptDataFollowsChangesOfTheSameConnection) {
    TBazaTestowa baza;
    baza.Wykonaj("INSERT INTO WLOKNO (ID, ID_SWIATLOWOD, STATUS_EKSPL) VALUES (1, 1, 3);"
                 "INSERT INTO TRASA_SW (ID, NAZWA) VALUES (1, 'T1')");
    EXPECT_EQ(baza.Tekst("SELECT STATUSWLOKNA(1, NULL, NULL) FROM DUAL"), "3");
    EXPECT_EQ(baza.Tekst("SELECT GETTRASADLAWLOKNA(1) FROM DUAL"), std::nullopt);
    // The write goes through the same connection, so the next auto-commit calls must see it rather
    // than reuse the answers kept from before.
    baza.Wykonaj("UPDATE WLOKNO SET STATUS_EKSPL = 5 WHERE ID = 1;"
                 "INSERT INTO TRASA_SW_POL (ID, ID_TRASA_SW, ID_WLOKNO_1) VALUES (1, 1, 1)");
    EXPECT_EQ(baza.Tekst("SELECT STATUSWLOKNA(1, NULL, NULL) FROM DUAL"), "5");
    EXPECT_EQ(baza.Tekst("SELECT GETTRASADLAWLOKNA(1) FROM DUAL"), "T1");
    // A change that is rolled back is seen inside its transaction only.
    baza.Wykonaj("BEGIN; UPDATE WLOKNO SET STATUS_EKSPL = 7 WHERE ID = 1");
    // Inside the transaction, the calls query directly and see the uncommitted 7; after the
    // rollback, the auto-commit answer must be 5 again, not the 7 seen inside.
    EXPECT_EQ(baza.Tekst("SELECT STATUSWLOKNA(1, NULL, NULL) FROM DUAL"), "7");
    baza.Wykonaj("ROLLBACK");
    EXPECT_EQ(baza.Tekst("SELECT STATUSWLOKNA(1, NULL, NULL) FROM DUAL"), "5");
}

TEST(FunkcjeHosta, KeptDataFollowsChangesOfAnotherConnection) {
    // The file name carries the process id so that parallel test processes do not share it; it is
    // removed first so that a file left by an earlier failed run cannot affect the result.
    const std::string plik = ::testing::TempDir() + "funkcje_hosta_" + std::to_string(::getpid()) + ".db";
    std::remove(plik.c_str());
    {
        TBazaTestowa pierwsza(true, plik);
        // The second connection opens the file the first one created, without creating the schema
        // again; its constructor still registers the functions.
        TBazaTestowa druga(false, plik);
        pierwsza.Wykonaj("INSERT INTO WLOKNO (ID, ID_SWIATLOWOD, STATUS_EKSPL) VALUES (1, 1, 3)");
        EXPECT_EQ(pierwsza.Tekst("SELECT STATUSWLOKNA(1, NULL, NULL) FROM DUAL"), "3");
        druga.Wykonaj("UPDATE WLOKNO SET STATUS_EKSPL = 2 WHERE ID = 1");
        // The write came from the other connection, so the first one's kept data must notice the
        // outside change and answer 2, not the 3 it kept.
        EXPECT_EQ(pierwsza.Tekst("SELECT STATUSWLOKNA(1, NULL, NULL) FROM DUAL"), "2");
    }
    std::remove(plik.c_str());
}

TEST(FunkcjeHosta, WezelKabelDlugMeasuresFromTheReferenceRow) {
    TBazaTestowa baza;
    // Cable 7 has four route rows with LP 1 to 4; cable 8 has one row. That gives a row of another
    // cable to try as a reference.
    baza.Wykonaj("INSERT INTO WEZEL_KABEL (ID, ID_WEZEL, ID_ELEMENT, ID_TYP_ELEMENTU, LP,"
                 " ODLEGLOSC_TRASOWA, ODLEGLOSC_KABLOWA, ODLEGLOSC_OPTYCZNA) VALUES"
                 " (71, 1, 7, 101, 1, 0, 0, 0), (72, 2, 7, 101, 2, 100, 110, 120),"
                 " (73, 3, 7, 101, 3, 250, 270, 290), (74, 4, 7, 101, 4, 262.5, 280, 300),"
                 " (81, 1, 8, 101, 1, 5, 5, 5)");
    // Worked: without a parent, row 73 measures from row 72: trasowa 250 - 100 = 150, kablowa 270
    // - 110 = 160, optyczna 290 - 120 = 170. Row 74 gives 262.5 - 250 = 12.5, and row 71 has no
    // previous row and gives 0. With parent 71, row 73 gives 250 - 0 = 250, and the same with the
    // two swapped. Row 81 belongs to cable 8, so using it as the reference gives NULL.
    SprawdzPrzypadki(baza, {
                               // without a parent: from the previous node of the route
                               {"WEZEL_KABEL_DLUG_TRASOWA(101, 7, 71, NULL)", "0"},
                               {"WEZEL_KABEL_DLUG_TRASOWA(101, 7, 72, NULL)", "100"},
                               {"WEZEL_KABEL_DLUG_TRASOWA(101, 7, 73, NULL)", "150"},
                               {"WEZEL_KABEL_DLUG_KABLOWA(101, 7, 73, NULL)", "160"},
                               {"WEZEL_KABEL_DLUG_OPTYCZNA(101, 7, 73, NULL)", "170"},
                               // whole lengths come back as integers, like the host's NUMBER
                               {"WEZEL_KABEL_DLUG_TRASOWA(101, 7, 74, NULL)", "12.5"},
                               {"typeof(WEZEL_KABEL_DLUG_TRASOWA(101, 7, 73, NULL))", "integer"},
                               // with a parent row: from that row, in either direction
                               {"WEZEL_KABEL_DLUG_TRASOWA(101, 7, 73, 71)", "250"},
                               {"WEZEL_KABEL_DLUG_TRASOWA(101, 7, 71, 73)", "250"},
                               {"WEZEL_KABEL_DLUG_OPTYCZNA(101, 7, 73, 72)", "170"},
                               {"WEZEL_KABEL_DLUG_KABLOWA(101, 7, 72, 72)", "0"},
                               // rows of another cable or type are not measured
                               {"WEZEL_KABEL_DLUG_TRASOWA(101, 7, 73, 81)", std::nullopt},
                               {"WEZEL_KABEL_DLUG_TRASOWA(101, 8, 73, NULL)", std::nullopt},
                               {"WEZEL_KABEL_DLUG_TRASOWA(111, 7, 73, NULL)", std::nullopt},
                               {"WEZEL_KABEL_DLUG_TRASOWA(101, 7, 99, NULL)", std::nullopt},
                           });
}

TEST(FunkcjeHosta, FunctionsWorkInsideAStatementOverTheirOwnTables) {
    // The statements call the table-reading functions once per row of a query over
    // the same tables; each call runs its own query on the same connection.
    TBazaTestowa baza;
    // Fibres 1 and 3 are the two ends of route T1's only segment; fibre 2 has status 2 and no
    // route.
    baza.Wykonaj(
        "INSERT INTO TRASA_SW (ID, NAZWA) VALUES (1, 'T1');"
        "INSERT INTO WLOKNO (ID, ID_SWIATLOWOD, STATUS_EKSPL) VALUES (1, 1, 0), (2, 1, 2), (3, 1, 0);"
        "INSERT INTO TRASA_SW_POL (ID, ID_TRASA_SW, ID_WLOKNO_1, ID_WLOKNO_2) VALUES (1, 1, 3, 1)");
    // The outer query reads WLOKNO while, for every row, both functions query WLOKNO and the route
    // tables on the same connection; each row must still get its own answers, such as "2|2|NULL"
    // for fibre 2.
    EXPECT_EQ(baza.Wiersze(
                  "SELECT ID, STATUSWLOKNA(ID, NULL, NULL), GETTRASADLAWLOKNA(ID) FROM WLOKNO ORDER BY ID"),
              (std::vector<std::string>{"1|0|T1", "2|2|NULL", "3|0|T1"}));
}

} // namespace

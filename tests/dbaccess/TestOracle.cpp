// Session and query over the SQLite backend, on small databases built in each test.
#include "OracleData.h"
#include "SesjaTestowa.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// Runs the action and returns the text of the EOracleError it throws. If nothing is thrown, the
// test is marked failed and an empty string comes back, so the caller's substring checks fail as
// well.
std::string Komunikat(const std::function<void()>& AAkcja) {
    try {
        AAkcja();
    } catch (const EOracleError& e) {
        return e.what();
    }
    ADD_FAILURE() << "no EOracleError";
    return {};
}

// --- logon -------------------------------------------------------------------------------

TEST(Logowanie, MissingFileRaisesWithoutPasswordAndCreatesNothing) {
    // The path lies in a subdirectory that no test creates, so logon has to fail rather than make
    // the file. The last check proves that no file appeared.
    const std::string sciezka =
        (std::filesystem::temp_directory_path() / "test_dbaccess-brak" / "baza.db").string();
    TOracleSession sesja;
    sesja.LogonDatabase = sciezka;
    sesja.LogonUsername = "vorn";
    sesja.LogonPassword = "Haslo-77-tajne";
    // The message is checked against the password value, so a failed logon is known not to echo
    // it.
    const std::string blad = Komunikat([&] { sesja.LogOn(); });
    EXPECT_THAT(blad, Not(HasSubstr("Haslo-77-tajne")));
    EXPECT_THAT(blad, HasSubstr("nie ma takiego pliku bazy danych"));
    EXPECT_FALSE(sesja.Connected());
    EXPECT_FALSE(std::filesystem::exists(sciezka));
}

// SQLite would open a private temporary or in-memory database for these names.
TEST(Logowanie, EmptyOrMemoryNameIsNoDatabase) {
    // Each name gets a fresh session, so a failure with the first cannot leave the second
    // connected.
    for (const char* nazwa : {"", ":memory:"}) {
        TOracleSession sesja;
        sesja.LogonDatabase = nazwa;
        EXPECT_THROW(sesja.LogOn(), EOracleError) << nazwa;
        EXPECT_FALSE(sesja.Connected());
    }
}

TEST(Logowanie, DirectoryIsNoDatabase) {
    TOracleSession sesja;
    // The temporary directory always exists. The check shows that an existing path which is not a
    // file gets the same message as a missing one.
    sesja.LogonDatabase = std::filesystem::temp_directory_path().string();
    sesja.LogonPassword = "Haslo-77-tajne";
    const std::string blad = Komunikat([&] { sesja.LogOn(); });
    EXPECT_THAT(blad, HasSubstr("nie ma takiego pliku bazy danych"));
    EXPECT_THAT(blad, Not(HasSubstr("Haslo-77-tajne")));
    EXPECT_FALSE(sesja.Connected());
}

TEST(Logowanie, FileThatIsNotADatabaseIsRefused) {
    TBazaTymczasowa plik;
    // The text overwrites the file that TBazaTymczasowa provides and is longer than SQLite's
    // 100-byte header, so opening it gives SQLite's "not a database" rather than the missing-file
    // message.
    std::ofstream(plik.Sciezka(), std::ios::trunc)
        << "to nie jest baza danych, tylko zwykly tekst ktory jest dosc dlugi "
           "aby zajac naglowek pliku bazy danych sqlite i jeszcze troche";
    TOracleSession sesja;
    sesja.LogonDatabase = plik.Sciezka();
    sesja.LogonPassword = "Haslo-77-tajne";
    const std::string blad = Komunikat([&] { sesja.LogOn(); });
    EXPECT_THAT(blad, HasSubstr("not a database"));
    EXPECT_THAT(blad, Not(HasSubstr("Haslo-77-tajne")));
    EXPECT_FALSE(sesja.Connected());
}

// After LogOff, the same object logs on again with the settings made in SetUp. A statement run in
// between must raise rather than reconnect.
TEST_F(TSesjaTest, LogOffAndLogOnAgain) {
    EXPECT_TRUE(Sesja.Connected());
    Sesja.LogOff();
    EXPECT_FALSE(Sesja.Connected());
    EXPECT_THROW(Wykonaj("select 1"), EOracleError);
    Sesja.LogOn();
    EXPECT_THAT(Wiersze("select 1 as X"), ElementsAre("1"));
}

// --- errors --------------------------------------------------------------------------------

TEST_F(TSesjaTest, StatementErrorCarriesTheDatabaseMessageAndNamesTheFile) {
    // Through ODBC the database is named by its data source, which holds the file's path.
    const std::string blad = Komunikat([&] { Wykonaj("select * from NIE_MA_TABELI"); });
    // What it means in Polish first, then the database's own text.
    EXPECT_THAT(blad, StartsWith("W bazie danych brakuje tabeli, widoku, kolumny, funkcji albo sekwencji"));
    EXPECT_THAT(blad, HasSubstr("Błąd bazy danych \""));
    EXPECT_THAT(blad, HasSubstr(Plik.Sciezka()));
    EXPECT_THAT(blad, HasSubstr("no such table: NIE_MA_TABELI"));
    // The Polish explanation must come first: its offset in the message is smaller than that of
    // SQLite's own text.
    EXPECT_LT(blad.find("brakuje tabeli"), blad.find("no such table"));
}

// Another program holds the database's exclusive lock past the wait: the statement fails saying
// the database is locked, in Polish before SQLite's "database is locked", with that kind.
TEST_F(TSesjaTest, LockedDatabaseSaysItIsLocked) {
    Wykonaj("create table T (ID integer)");
    sqlite3* inny = nullptr;
    // A second, raw SQLite connection outside the session opens the same file and takes an
    // exclusive lock, which blocks even readers.
    ASSERT_EQ(sqlite3_open_v2(Plik.Sciezka().c_str(), &inny, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(inny, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::string blad;
    TRodzajBledu rodzaj = TRodzajBledu::Inny;
    // The error is caught here rather than through Komunikat so that both its text and Rodzaj()
    // can be kept.
    try {
        Wykonaj("select count(*) from T");
    } catch (const EOracleError& e) {
        blad = e.what();
        rodzaj = e.Rodzaj();
    }
    // The lock is released and the connection closed before any check, so the other connection
    // never outlives the test even when a check fails.
    sqlite3_exec(inny, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(inny);
    EXPECT_EQ(rodzaj, TRodzajBledu::Zablokowana);
    EXPECT_THAT(blad, StartsWith("Baza danych jest zablokowana: inny program albo użytkownik właśnie w niej "
                                 "zapisuje. Spróbuj ponownie za chwilę. Błąd bazy danych \""));
    EXPECT_THAT(blad, HasSubstr("database is locked"));
}

TEST_F(TSesjaTest, ErrorNeverEchoesBoundValues) {
    // The first insert succeeds. The second keeps NAZWA and changes only ID, so the UNIQUE
    // constraint rejects it, and the message must not quote the bound text.
    Wykonaj("create table T (ID integer primary key, NAZWA text unique)");
    TOracleQuery q(&Sesja);
    q.SetSQL("insert into T (ID, NAZWA) values (:ID, :NAZWA)");
    q.SetVariable("ID", 1);
    q.SetVariable("NAZWA", "wartosc-poufna");
    q.Execute();
    q.SetVariable("ID", 2);
    const std::string blad = Komunikat([&] { q.Execute(); });
    EXPECT_THAT(blad, HasSubstr("UNIQUE constraint failed"));
    EXPECT_THAT(blad, Not(HasSubstr("wartosc-poufna")));
}

TEST_F(TSesjaTest, OnlyOneStatementPerExecute) {
    Wykonaj("create table T (ID integer)");
    // The text after the semicolon must make Execute raise. The count of 0 below proves the table
    // still exists, so the drop never ran.
    EXPECT_THROW(Wykonaj("select 1; drop table T"), EOracleError);
    EXPECT_THAT(Wiersze("select count(*) as N from T"), ElementsAre("0"));
}

TEST_F(TSesjaTest, SubstitutionRefusedBeforeAnySqlRuns) {
    Wykonaj("create table T (ID integer)");
    Wykonaj("insert into T values (1)");
    Wykonaj("insert into T values (2)");
    Wykonaj("insert into T values (3)");
    TOracleQuery q(&Sesja);
    q.SetSQL("select ID from T where ID in (:GNIAZDA) order by ID");
    // A substitution is pasted into the SQL, so a list that is not plain numbers is refused when
    // it is set. The lowercase name in the next call shows that substitution names ignore case.
    EXPECT_THROW(q.SetSubstitution("GNIAZDA", "1); drop table T; --"), EOracleError);
    q.SetSubstitution("gniazda", "3, 1");
    q.Execute();
    EXPECT_THAT(Wiersze(q), ElementsAre("1", "3"));
    // A count of 3 shows the refused list changed nothing.
    EXPECT_THAT(Wiersze("select count(*) as N from T"), ElementsAre("3"));
}

// The statement keeps its translation and prepared form while the lists change; each
// execution must still read the rows of its own lists.
TEST_F(TSesjaTest, SubstitutionListsChangeBetweenExecutions) {
    Wykonaj("create table T (ID integer)");
    for (int i = 1; i <= 5; ++i)
        Wykonaj("insert into T values (" + std::to_string(i) + ")");
    struct TPrzypadek {
        const char* L;
        const char* M;
        std::vector<std::string> Wynik;
    };
    // In case two, L gives 2, 4 and 5 and M removes 4, leaving 2 and 5. Case three gives no row
    // because 9 is absent. Case four keeps 2, 3 and 4.
    const std::vector<TPrzypadek> przypadki = {
        {"1,2,3", "-1", {"1", "2", "3"}},
        {"2, 4,5", "4", {"2", "5"}},
        {"9", "-1", {}},
        {"1,2,3,4,5", "1,5", {"2", "3", "4"}},
    };
    TOracleQuery q(&Sesja);
    q.SetSQL("select ID from T where ID in (:L) and ID not in (:M) order by ID");
    // The second round replays every case on the same query, so a result left over from an earlier
    // list in the kept prepared form would show.
    for (int runda = 0; runda < 2; ++runda)
        for (const TPrzypadek& p : przypadki) {
            q.SetSubstitution("L", p.L);
            q.SetSubstitution("M", p.M);
            q.Execute();
            EXPECT_EQ(Wiersze(q), p.Wynik) << p.L << " / " << p.M;
        }
}

// The same statement with its optional condition's variable set, NULL and unset in turn.
TEST_F(TSesjaTest, OptionalConditionFollowsTheVariable) {
    Wykonaj("create table T (ID integer, A integer)");
    Wykonaj("insert into T values (1, 2)");
    Wykonaj("insert into T values (2, NULL)");
    Wykonaj("insert into T values (3, 2)");
    Wykonaj("insert into T values (4, 5)");
    TOracleQuery q(&Sesja);
    // The one variable :A appears twice and binds a single value. When it is NULL or unset, the
    // first test is true for every row, including row 2 whose column is NULL.
    q.SetSQL("select ID from T where (:A is null or A = :A) order by ID");
    q.Execute();
    EXPECT_THAT(Wiersze(q), ElementsAre("1", "2", "3", "4"));
    // With A = 2, row 2 drops out: its NULL column compares as unknown, not as true.
    q.SetVariable("A", 2);
    q.Execute();
    EXPECT_THAT(Wiersze(q), ElementsAre("1", "3"));
    q.SetNull("A");
    q.Execute();
    EXPECT_THAT(Wiersze(q), ElementsAre("1", "2", "3", "4"));
    q.SetVariable("A", 5);
    q.Execute();
    EXPECT_THAT(Wiersze(q), ElementsAre("4"));
    q.SetVariable("A", std::string()); // empty text is NULL
    q.Execute();
    EXPECT_THAT(Wiersze(q), ElementsAre("1", "2", "3", "4"));
}

// A list holding -1 stands for "every row"; any other list picks rows by either column,
// through the columns' indexes, in the order the statement asks for.
TEST_F(TSesjaTest, MinusOneInTheListTakesEveryRow) {
    Wykonaj("create table T (ID integer primary key, A integer, B integer, N integer)");
    Wykonaj("create index T_A on T (A)");
    Wykonaj("create index T_B on T (B)");
    Wykonaj("insert into T values (1, 10, 20, 3)");
    Wykonaj("insert into T values (2, 20, 30, 1)");
    Wykonaj("insert into T values (3, NULL, 10, 2)");
    Wykonaj("insert into T values (4, 40, NULL, 4)");
    struct TPrzypadek {
        const char* G;
        std::vector<std::string> Wynik;
    };
    // The rows sorted by N are ID 2 (N=1), 3 (N=2), 1 (N=3) and 4 (N=4). With "10", row 1 matches
    // through A and row 3 through B, and they come as 3 then 1. Any list holding -1, such as
    // "40,-1", takes all four rows.
    const std::vector<TPrzypadek> przypadki = {
        {"-1", {"2", "3", "1", "4"}},    {"10", {"3", "1"}}, {"20, 40", {"2", "1", "4"}}, {"99", {}},
        {"40,-1", {"2", "3", "1", "4"}}, {"30", {"2"}},
    };
    TOracleQuery q(&Sesja);
    // One list fills all three places. A NULL in A or B matches no list value, so row 3 is found
    // only through B and row 4 only through A.
    q.SetSQL("select ID from T where ( -1 in (:G) or A in (:G) or B in (:G) ) order by N");
    for (int runda = 0; runda < 2; ++runda)
        for (const TPrzypadek& p : przypadki) {
            q.SetSubstitution("G", p.G);
            q.Execute();
            EXPECT_EQ(Wiersze(q), p.Wynik) << p.G;
        }
}

// More different statements than the caches hold: the ones in use keep working, and a
// statement executed again after it left the cache reads the same rows.
TEST_F(TSesjaTest, ManyDifferentStatementsPassThroughTheCaches) {
    Wykonaj("create table T (ID integer)");
    Wykonaj("insert into T values (4)");
    TOracleQuery czesta(&Sesja), otwarta(&Sesja);
    czesta.SetSQL("select ID + :D as X from T");
    otwarta.SetSQL("select ID from T union all select ID * 2 from T order by 1");
    otwarta.Execute();
    // 2500 distinct texts pass through the caches while otwarta stays open with unread rows and
    // czesta is executed again every 200 iterations. Both must keep working while other statements
    // are pushed out.
    for (int i = 0; i < 2500; ++i) {
        TOracleQuery jednorazowa(&Sesja);
        jednorazowa.SetSQL("select " + std::to_string(i) + " as X from T");
        jednorazowa.Execute();
        ASSERT_EQ(jednorazowa.FieldAsInteger("X"), i);
        if (i % 200 == 0) {
            czesta.SetVariable("D", i);
            czesta.Execute();
            ASSERT_EQ(czesta.FieldAsInteger("X"), 4 + i);
        }
    }
    // otwarta was executed before the loop, and its rows are read only now: 4, and 4 * 2 = 8 from
    // the union.
    EXPECT_THAT(Wiersze(otwarta), ElementsAre("4", "8"));
    // This text is the same as the loop's first one-off statement, so it runs again after 2499
    // others.
    TOracleQuery pierwsza(&Sesja);
    pierwsza.SetSQL("select 0 as X from T");
    pierwsza.Execute();
    EXPECT_THAT(Wiersze(pierwsza), ElementsAre("0"));
}

// VORNGIS_SQL_NO_CACHE: every statement is translated and prepared anew, with the same rows.
TEST(Sesja, WithoutCachesStatementsReadTheSameRows) {
    // The test relies on the variable being read at LogOn. It is set only around LogOn and removed
    // before any statement runs.
    TBazaTymczasowa plik;
    ::setenv("VORNGIS_SQL_NO_CACHE", "1", 1);
    TOracleSession sesja;
    sesja.LogonDatabase = plik.Sciezka();
    sesja.AutoCommit = true;
    sesja.LogOn();
    ::unsetenv("VORNGIS_SQL_NO_CACHE");
    Wykonaj(sesja, "create table T (ID integer)");
    for (int i = 1; i <= 3; ++i)
        Wykonaj(sesja, "insert into T values (" + std::to_string(i) + ")");
    TOracleQuery q1(&sesja), q2(&sesja);
    q1.SetSQL("select ID from T where ID in (:L) order by ID");
    q1.SetSubstitution("L", "3,1");
    q1.Execute();
    q2.SetSQL(q1.SQL());
    q2.SetSubstitution("L", "3,1");
    q2.Execute();
    q2.Next();
    EXPECT_THAT(Wiersze(q1), ElementsAre("1", "3"));
    // q2 is advanced one row before q1 is read. Even so, q1 gives both rows and q2 only the
    // remaining 3, so without caches the two queries with one text still keep separate cursors.
    EXPECT_THAT(Wiersze(q2), ElementsAre("3"));
    // Changing the list re-translates the text, and the rows follow the new list.
    q1.SetSubstitution("L", "2");
    q1.Execute();
    EXPECT_THAT(Wiersze(q1), ElementsAre("2"));
}

// Rows that tie on the ORDER BY come in the order of their selected columns, left to right,
// whatever the plan: two fibres numbered 1 of one cable, stored with the higher id first, and
// found once through the end-node indexes (caches on, the node known) and once by a scan.
TEST(Sesja, TiedRowsComeInTheOrderOfTheirColumnsInEveryMode) {
    TBazaTymczasowa plik;
    // The file is kept across all four passes, so the tables are created with "if not exists" and
    // the delete empties W before the rows go in again.
    for (const bool bezPamieci : {false, true}) {
        for (const bool wezel : {false, true}) {
            SCOPED_TRACE(std::string(bezPamieci ? "without caches" : "with caches") +
                         (wezel ? ", node 20" : ", node NULL"));
            if (bezPamieci)
                ::setenv("VORNGIS_SQL_NO_CACHE", "1", 1);
            TOracleSession sesja;
            sesja.LogonDatabase = plik.Sciezka();
            sesja.AutoCommit = true;
            sesja.LogOn();
            ::unsetenv("VORNGIS_SQL_NO_CACHE");
            Wykonaj(sesja,
                    "create table if not exists W (ID integer, KABEL integer, NR text, WEZEL_1 integer,"
                    " WEZEL_2 integer)");
            Wykonaj(sesja, "create index if not exists W1 on W (WEZEL_1)");
            Wykonaj(sesja, "create index if not exists W2 on W (WEZEL_2)");
            Wykonaj(sesja, "delete from W");
            // Rows 5 and 3 tie on KABEL 1 and NR '1', with ID 5 stored first. The expected order
            // still puts 3 first, because ties break by the selected columns from left to right,
            // ID before NR.
            Wykonaj(sesja, "insert into W values (5, 1, '1', 10, 20)");
            Wykonaj(sesja, "insert into W values (3, 1, '1', 20, 30)");
            Wykonaj(sesja, "insert into W values (4, 1, '2', 20, 30)");
            TOracleQuery q(&sesja);
            q.SetSQL("select ID, NR from W where ( :WEZEL is NULL or WEZEL_1 = :WEZEL or WEZEL_2 = :WEZEL )"
                     " order by KABEL, NR");
            // With WEZEL = 20, all three rows match: row 5 through WEZEL_2, and rows 3 and 4
            // through WEZEL_1.
            if (wezel)
                q.SetVariable("WEZEL", 20);
            else
                q.SetNull("WEZEL");
            q.Execute();
            EXPECT_THAT(Wiersze(q), ElementsAre("3|1", "5|1", "4|2"));
        }
    }
}

// The same with a LIMIT after the ORDER BY: the rows it keeps are the first by that order. Two
// fibres numbered 1, stored with the higher id first: the one with id 3 comes first.
TEST_F(TSesjaTest, TiedRowsBeforeALimit) {
    Wykonaj("create table W (ID integer, NR text)");
    Wykonaj("insert into W values (5, '1')");
    Wykonaj("insert into W values (3, '1')");
    Wykonaj("insert into W values (4, '2')");
    EXPECT_THAT(Wiersze("select ID, NR from W order by NR limit 1"), ElementsAre("3|1"));
    // Sorting NR descending gives '2' first. Of the tie on '1', the lower ID 3 comes next, so the
    // limit of 2 drops ID 5.
    EXPECT_THAT(Wiersze("select ID, NR from W order by NR desc limit 2"), ElementsAre("4|2", "3|1"));
}

// --- values ------------------------------------------------------------------------------------

TEST_F(TSesjaTest, PortNumberWithApostropheTravelsAsBoundValue) {
    Wykonaj("create table PORT (ID integer, NR text)");
    TOracleQuery q(&Sesja);
    q.SetSQL("insert into PORT (ID, NR) values (:ID, :NR)");
    q.SetVariable("ID", 1);
    // The apostrophe travels as a bound value and is never pasted into the SQL, so it needs no
    // quoting.
    q.SetVariable("NR", "O'1");
    q.Execute();
    EXPECT_EQ(q.RowsProcessed(), 1);
    // SetSQL on the same query keeps the NR value set before. The lowercase :nr in the new text
    // binds to it, so the select finds the stored row.
    q.SetSQL("select ID, NR from PORT where NR = :nr");
    q.Execute();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.Field("NR"), "O'1");
    EXPECT_EQ(q.FieldAsInteger("ID"), 1);
}

TEST_F(TSesjaTest, BindAndFieldNamesIgnoreCase) {
    TOracleQuery q(&Sesja);
    // The variable is written in two cases in the SQL and a third in SetVariable, and all three
    // mean the one value 41. Field names come back upper-cased, as FieldName(0) shows.
    q.SetSQL("select :URZADZENIE_ID + 1 as Wynik, :urzadzenie_id as nazwa");
    q.SetVariable("Urzadzenie_Id", 41);
    q.Execute();
    EXPECT_EQ(q.FieldAsInteger("WYNIK"), 42);
    EXPECT_EQ(q.FieldAsInteger("wynik"), 42);
    EXPECT_EQ(q.Field("NAZWA"), "41");
    EXPECT_EQ(q.FieldName(0), "WYNIK");
    EXPECT_EQ(q.FieldCount(), 2);
    // Asking for a field that does not exist raises with the field's name in the message.
    EXPECT_THAT(Komunikat([&] { q.Field("BRAK"); }), HasSubstr("BRAK"));
}

TEST_F(TSesjaTest, NullReadsAsZeroAndEmpty) {
    TOracleQuery q(&Sesja);
    q.SetSQL("select NULL as N");
    q.Execute();
    EXPECT_TRUE(q.FieldIsNull("N"));
    EXPECT_EQ(q.FieldAsInteger("N"), 0);
    EXPECT_EQ(q.FieldAsFloat("N"), 0.0);
    EXPECT_EQ(q.Field("N"), "");
    EXPECT_TRUE(q.FieldAsBlob("N").empty());
}

TEST_F(TSesjaTest, EmptyTextBoundIsNull) {
    Wykonaj("create table T (NAZWA text)");
    TOracleQuery q(&Sesja);
    q.SetSQL("insert into T values (:NAZWA)");
    // An empty std::string and an empty C string both bind NULL, so the count of NULL rows is 2.
    q.SetVariable("NAZWA", std::string());
    q.Execute();
    q.SetVariable("NAZWA", "");
    q.Execute();
    EXPECT_THAT(Wiersze("select count(*) as N from T where NAZWA is null"), ElementsAre("2"));
}

TEST_F(TSesjaTest, UnsetAndNullVariablesBindNull) {
    TOracleQuery q(&Sesja);
    q.SetSQL("select case when :ID is NULL then 'pusta' else 'ustawiona' end as S");
    q.Execute();
    EXPECT_EQ(q.Field("S"), "pusta");
    q.SetVariable("ID", 5);
    q.Execute();
    EXPECT_EQ(q.Field("S"), "ustawiona");
    q.SetNull("ID");
    q.Execute();
    EXPECT_EQ(q.Field("S"), "pusta");
    q.SetVariable("ID", 5);
    // ClearVariables drops the earlier 5, so the variable is unset again and binds NULL.
    q.ClearVariables();
    q.Execute();
    EXPECT_EQ(q.Field("S"), "pusta");
}

// One case of reading a single selected expression: the SQL expression, and what Field,
// FieldAsInteger and FieldAsFloat must each give for it.
struct TOdczyt {
    std::string Wyrazenie;
    std::string Tekst;
    int Calkowita;
    double Rzeczywista;
};

class OdczytTest : public TSesjaTest, public testing::WithParamInterface<TOdczyt> {};

// Numbers read as text need no ".0"; a REAL read as integer is cut toward zero.
TEST_P(OdczytTest, FieldConversions) {
    const TOdczyt& p = GetParam();
    TOracleQuery q(&Sesja);
    q.SetSQL("select " + p.Wyrazenie + " as W");
    q.Execute();
    EXPECT_EQ(q.Field("W"), p.Tekst);
    EXPECT_EQ(q.FieldAsInteger("W"), p.Calkowita);
    EXPECT_DOUBLE_EQ(q.FieldAsFloat("W"), p.Rzeczywista);
}

// The REAL 483.0 reads as "483". 2.5 and -2.5 cut to 2 and -2 toward zero rather than rounding.
// The texts '12' and ' 3.5' read as numbers, while the text keeps its leading space.
INSTANTIATE_TEST_SUITE_P(Wartosci, OdczytTest,
                         testing::Values(TOdczyt{"7", "7", 7, 7.0}, TOdczyt{"483.0", "483", 483, 483.0},
                                         TOdczyt{"0.5", "0.5", 0, 0.5}, TOdczyt{"2.5", "2.5", 2, 2.5},
                                         TOdczyt{"-2.5", "-2.5", -2, -2.5},
                                         TOdczyt{"482.6", "482.6", 482, 482.6},
                                         TOdczyt{"'12'", "12", 12, 12.0}, TOdczyt{"' 3.5'", " 3.5", 3, 3.5},
                                         TOdczyt{"-0.25", "-0.25", 0, -0.25},
                                         // 15 significant digits, rounded: a 16th would show
                                         TOdczyt{"0.6666666666666666", "0.666666666666667", 0, 2.0 / 3}));

// Miesci tells whether the value fits a 32-bit integer. Calkowita is the expected value when it
// fits and is unused otherwise.
struct TZakres {
    std::string Wyrazenie;
    bool Miesci;
    int Calkowita;
};

class ZakresCalkowitychTest : public TSesjaTest, public testing::WithParamInterface<TZakres> {};

// A field read as an integer holds from -2147483648 to 2147483647, a REAL cut toward zero
// first; one past either end raises.
TEST_P(ZakresCalkowitychTest, BothSidesOfEachEnd) {
    TOracleQuery q(&Sesja);
    q.SetSQL("select " + GetParam().Wyrazenie + " as W");
    q.Execute();
    if (GetParam().Miesci)
        EXPECT_EQ(q.FieldAsInteger("W"), GetParam().Calkowita);
    else
        EXPECT_THROW(q.FieldAsInteger("W"), EOracleError);
}

// -2147483647 - 1 is written so because the literal 2147483648 does not fit int before it is
// negated. 2147483647.9 cuts to 2147483647 and fits, while 2147483648.0 does not; the negative end
// works the same way.
INSTANTIATE_TEST_SUITE_P(
    Wartosci, ZakresCalkowitychTest,
    testing::Values(TZakres{"2147483647", true, 2147483647}, TZakres{"2147483648", false, 0},
                    TZakres{"-2147483648", true, -2147483647 - 1}, TZakres{"-2147483649", false, 0},
                    TZakres{"2147483647.9", true, 2147483647}, TZakres{"2147483648.0", false, 0},
                    TZakres{"-2147483648.9", true, -2147483647 - 1}, TZakres{"-2147483649.0", false, 0}));

// A doubled quote inside a literal is one quote of the value, as Oracle reads it.
TEST_F(TSesjaTest, DoubledQuoteInALiteralReadsAsOneQuote) {
    Wykonaj("create table PORT (NR text)");
    Wykonaj("insert into PORT values ('O''1')");
    // The literal 'O''1' in the WHERE matches the stored O'1. '''' gives a lone quote, and the
    // concatenation keeps the inner quote.
    EXPECT_THAT(Wiersze("select NR, '''' as Q, 'it''s ' || NR as C from PORT where NR = 'O''1'"),
                ElementsAre("O'1|'|it's O'1"));
}

// A computed column takes each row's kind of number, whatever the rows before it held.
TEST_F(TSesjaTest, ComputedColumnKeepsEachRowsNumber) {
    Wykonaj("create table T (ID integer, X numeric)");
    Wykonaj("insert into T values (1, 100)");
    Wykonaj("insert into T values (2, 120.5)");
    Wykonaj("insert into T values (3, NULL)");
    Wykonaj("insert into T values (4, -7)");
    // Row 2's 120.5 doubles to 241, shown without ".0", after row 1 gave integers. The NULL row
    // gives NULL in both columns.
    EXPECT_THAT(
        Wiersze("select X + 0 as Y, (select X * 2 from T b where b.ID = T.ID) as Z from T order by ID"),
        ElementsAre("100|200", "120.5|241", "NULL|NULL", "-7|-14"));
}

// A value that cannot be read as asked names the field and shows the value.
TEST_F(TSesjaTest, FieldThatCannotBeReadNamesItselfAndItsValue) {
    struct TPrzypadek {
        const char* Pole;
        bool Calkowita;
        const char* Komunikat;
    };
    // 99999999999 needs more than 32 bits, and 3000000000.5 still does after it is cut to
    // 3000000000. x'00' is a one-byte BLOB. Each message quotes the value as it is stored.
    const TPrzypadek przypadki[] = {
        {"KOLOR", true, "Pole KOLOR: wartość 'abc' nie jest liczbą"},
        {"KOLOR", false, "Pole KOLOR: wartość 'abc' nie jest liczbą"},
        {"ID_WEZEL", true, "Pole ID_WEZEL: wartość 99999999999 jest poza zakresem liczb całkowitych"},
        {"ZAPAS", true, "Pole ZAPAS: wartość 3000000000.5 jest poza zakresem liczb całkowitych"},
        {"DANE", true, "Pole DANE typu BLOB nie daje się odczytać jako liczba"},
    };
    TOracleQuery q(&Sesja);
    q.SetSQL("select 'abc' as KOLOR, 99999999999 as ID_WEZEL, 3000000000.5 as ZAPAS, x'00' as DANE");
    q.Execute();
    for (const TPrzypadek& p : przypadki) {
        SCOPED_TRACE(p.Pole);
        EXPECT_EQ(Komunikat([&] { p.Calkowita ? q.FieldAsInteger(p.Pole) : q.FieldAsFloat(p.Pole); }),
                  p.Komunikat);
    }
    // A TOracleDataSet over the same text must word the failure exactly as TOracleQuery does.
    TOracleDataSet d(&Sesja);
    d.SetSQL(q.SQL());
    d.Open();
    EXPECT_EQ(Komunikat([&] { d.FieldAsInteger("KOLOR"); }), "Pole KOLOR: wartość 'abc' nie jest liczbą");
}

TEST_F(TSesjaTest, BlobRoundTrip) {
    Wykonaj("create table OBRAZ (ID integer, DANE blob)");
    // The bytes include zeros and 0x27, a quote, so treating the value as a C string or as SQL
    // text would break the round trip.
    const TBlob dane = {0xFF, 0xD8, 0x00, 0x27, 0x00, 0xD9};
    TOracleQuery q(&Sesja);
    q.SetSQL("insert into OBRAZ values (:ID, :DANE)");
    q.SetVariable("ID", 1);
    q.SetBlob("DANE", dane);
    q.Execute();
    q.SetSQL("select DANE from OBRAZ where ID = :ID");
    q.Execute();
    // The lowercase name still finds the column DANE.
    EXPECT_EQ(q.FieldAsBlob("dane"), dane);
    EXPECT_FALSE(q.FieldIsNull("DANE"));
}

TEST_F(TSesjaTest, FloatAndInt64Variables) {
    TOracleQuery q(&Sesja);
    q.SetSQL("select :A * 2 as A, :B + 1 as B");
    q.SetVariable("A", 1.25);
    // 5000000000 needs 64 bits. As text it stays exact, but FieldAsInteger must raise because
    // 5000000001 lies beyond the 32-bit range.
    q.SetVariable("B", std::int64_t{5000000000});
    q.Execute();
    EXPECT_EQ(q.Field("A"), "2.5");
    EXPECT_EQ(q.Field("B"), "5000000001");
    EXPECT_THROW(q.FieldAsInteger("B"), EOracleError); // beyond Integer
}

// --- Oracle's meaning kept ------------------------------------------------------------------------

TEST_F(TSesjaTest, LikeIsCaseSensitive) {
    Wykonaj("create table VORN_SCAN (ID integer, FILE_NAME text)");
    Wykonaj("insert into VORN_SCAN values (1, 'VORN_WZOR_00000000000000000123.jpg')");
    Wykonaj("insert into VORN_SCAN values (2, 'vorn_wzor_00000000000000000123.jpg')");
    Wykonaj("insert into VORN_SCAN values (3, 'VORN_WZOR_00000000000000000123_jpg')");
    TOracleQuery q(&Sesja);
    q.SetSQL("select id from vorn_scan where file_name like :pattern");
    // In the pattern, '.' is a literal dot, so row 3 with "_jpg" fails on it. Row 2 fails only on
    // case. Each '_' in the pattern matches any one character.
    q.SetVariable("pattern", "VORN_WZOR_00000000000000000123.%");
    q.Execute();
    EXPECT_THAT(Wiersze(q), ElementsAre("1"));
}

TEST_F(TSesjaTest, NullsSortLastAscendingAndFirstDescending) {
    Wykonaj("create table N (X integer)");
    Wykonaj("insert into N values (2)");
    Wykonaj("insert into N values (NULL)");
    Wykonaj("insert into N values (1)");
    // Plain SQLite sorts NULL first in ascending order. The expected order is Oracle's: last when
    // ascending, first when descending.
    EXPECT_THAT(Wiersze("select X from N order by X"), ElementsAre("1", "2", "NULL"));
    EXPECT_THAT(Wiersze("select X from N order by X desc"), ElementsAre("NULL", "2", "1"));
}

TEST_F(TSesjaTest, ConcatenationAsOracleWritesIt) {
    Wykonaj("create table SLUP (ID integer, X real, Y real)");
    Wykonaj("insert into SLUP values (1, NULL, 1)");
    Wykonaj("insert into SLUP values (2, 12.0, 0.5)");
    Wykonaj("insert into SLUP values (3, 5423123.5, -0.5)");
    Wykonaj("insert into SLUP values (4, 0.0000001, 100000000000000000000.0)");
    // A NULL operand of || adds nothing instead of making the result NULL. Numbers print without a
    // trailing ".0", and a fraction below 1 loses its leading zero: 0.5 becomes ".5" and -0.5
    // becomes "-.5".
    EXPECT_THAT(
        Wiersze("select 'X='||s.x ||' Y='|| s.Y as WSPOLRZEDNE from slup s order by s.ID"),
        ElementsAre("X= Y=1", "X=12 Y=.5", "X=5423123.5 Y=-.5", "X=.0000001 Y=100000000000000000000"));
    Wykonaj("create table ADRES (MIASTO text, ADRES text)");
    Wykonaj("insert into ADRES values ('Gdańsk', NULL)");
    Wykonaj("insert into ADRES values (NULL, NULL)");
    // PUSTY joins two NULLs and stays NULL. A non-NULL literal next to a NULL column still gives
    // text.
    EXPECT_THAT(
        Wiersze("select v.MIASTO || ', ' ||v.ADRES AS ADRES, v.ADRES || v.ADRES as PUSTY from ADRES v"),
        ElementsAre("Gdańsk, |NULL", ", |NULL"));
}

// Oracle's meaning of '' (NULL) holds in the statements: its length is NULL, and it equals
// nothing, not even itself.
TEST_F(TSesjaTest, EmptyTextLiteralIsNull) {
    // In order: length('') is NULL, '' itself is NULL, '' = '' is not true so the result is "nie",
    // and 'a' || '' is just "a".
    EXPECT_THAT(Wiersze("select length('') as L, '' as E, case when '' = '' then 'tak' else 'nie' end as R, "
                        "'a' || '' as C"),
                ElementsAre("NULL|NULL|nie|a"));
}

// A division would give 3 where Oracle gives 3.5: the statement is refused, naming it.
TEST_F(TSesjaTest, DivisionIsRefusedNamingIt) {
    TOracleQuery q(&Sesja);
    q.SetSQL("select 7 / 2 as W");
    // The message must quote the operator so the user can find it in the statement.
    EXPECT_THAT(Komunikat([&] { q.Execute(); }), HasSubstr("division \"/\""));
}

// The session reports itself busy around every statement that runs, also one that fails, and
// only then.
TEST_F(TSesjaTest, BusyAroundEveryStatement) {
    std::string przebieg;
    // Each pair of brackets records one switch to busy and back. Next and Close add none, so the
    // four statements give exactly four pairs.
    Sesja.Zajetosc = [&](bool AZajeta) { przebieg += AZajeta ? "[" : "]"; };
    Wykonaj("create table T (X integer)"); // [] : one statement
    TOracleQuery q(&Sesja);
    q.SetSQL("select X from T");
    q.Execute(); // []
    q.Next();
    q.Close();
    TOracleDataSet d(&Sesja);
    d.SetSQL("select X from T");
    d.Open(); // []
    q.SetSQL("select X from BRAK");
    EXPECT_THROW(q.Execute(), EOracleError); // [] also when it fails
    EXPECT_EQ(przebieg, "[][][][]");
}

struct TLiczba {
    std::string Argument;
    std::string Wynik; // "!" for ORA-01722
};

class ToNumberTest : public TSesjaTest, public testing::WithParamInterface<TLiczba> {};

TEST_P(ToNumberTest, ReadsNumbersOrRaises) {
    if (GetParam().Wynik == "!") {
        EXPECT_THAT(Komunikat([&] { Wiersze("select TO_NUMBER(" + GetParam().Argument + ") as N"); }),
                    HasSubstr("ORA-01722"));
    } else {
        EXPECT_THAT(Wiersze("select TO_NUMBER(" + GetParam().Argument + ") as N"),
                    ElementsAre(GetParam().Wynik));
    }
}

// Surrounding blanks are allowed, "1e3" reads as 1000, and NULL and '' both give NULL. A letter, a
// comma as the decimal sign or a lone dot raises ORA-01722.
INSTANTIATE_TEST_SUITE_P(Wartosci, ToNumberTest,
                         testing::Values(TLiczba{"'12'", "12"}, TLiczba{"' 3.5 '", "3.5"},
                                         TLiczba{"'-7'", "-7"}, TLiczba{"'1e3'", "1000"},
                                         TLiczba{"NULL", "NULL"}, TLiczba{"''", "NULL"}, TLiczba{"4", "4"},
                                         TLiczba{"'abc'", "!"}, TLiczba{"'1A'", "!"}, TLiczba{"'1,5'", "!"},
                                         TLiczba{"'.'", "!"}));

TEST_F(TSesjaTest, SequencesGiveNextValues) {
    Wykonaj("create table DUAL (DUMMY text)");
    Wykonaj("insert into DUAL values ('X')");
    Wykonaj("create table EMU_SEQUENCE (NAME text primary key, VALUE integer not null)");
    Wykonaj("insert into EMU_SEQUENCE values ('WZOR_URZ_PODKLAD_SEQ', 0)");
    Wykonaj("insert into EMU_SEQUENCE values ('WIDOK_URZADZENIA_SEQ', 40)");
    // Each sequence is a row of EMU_SEQUENCE found by its name whatever the case in the statement.
    // nextval gives the stored value plus one, so 0 becomes 1 and then 2, and 40 becomes 41.
    EXPECT_THAT(Wiersze("select wzor_urz_podklad_seq.nextval as noweid from dual"), ElementsAre("1"));
    EXPECT_THAT(Wiersze("select wzor_urz_podklad_seq.nextval as noweid from dual"), ElementsAre("2"));
    EXPECT_THAT(Wiersze("SELECT WIDOK_URZADZENIA_SEQ.NEXTVAL AS NOWEID FROM DUAL"), ElementsAre("41"));
    // A name with no row in EMU_SEQUENCE raises with ORA-02289.
    EXPECT_THAT(Komunikat([&] { Wiersze("select brak_seq.nextval from dual"); }), HasSubstr("ORA-02289"));
    // A number drawn before any write is kept, as Oracle keeps it, whatever the transaction does.
    Sesja.AutoCommit = false;
    EXPECT_THAT(Wiersze("select wzor_urz_podklad_seq.nextval as noweid from dual"), ElementsAre("3"));
    Wykonaj("insert into DUAL values ('Y')");
    Sesja.Rollback();
    // After the rollback, the draw of 3 stays spent and the next draw is 4. The inserted 'Y' is
    // gone, so DUAL holds one row again.
    EXPECT_THAT(Wiersze("select wzor_urz_podklad_seq.nextval as noweid from dual"), ElementsAre("4"));
    EXPECT_THAT(Wiersze("select count(*) from DUAL"), ElementsAre("1"));
}

// Oracle keeps the rows of a table with (+) marks; a test on the outer table stays a filter.
TEST_F(TSesjaTest, OuterJoinsKeepRowsWithoutPartner) {
    Wykonaj("create table A (ID integer)");
    Wykonaj("create table B (ID integer, A_ID integer, TYP integer)");
    Wykonaj("create table C (ID integer, B_ID integer, NAZWA text)");
    for (const char* sql : {"insert into A values (1)", "insert into A values (2)",
                            "insert into A values (3)", "insert into B values (10, 1, 5)",
                            "insert into B values (20, 2, 7)", "insert into C values (100, 10, 'c10')"})
        Wykonaj(sql);
    // The tables appear in reverse order in FROM, yet every row of A survives. Row 2 has a B but
    // no C, and row 3 has neither.
    EXPECT_THAT(Wiersze("select a.ID, b.ID as BID, c.NAZWA from C c, B b, A a "
                        "where a.ID = b.A_ID (+) and b.ID = c.B_ID (+) order by a.ID"),
                ElementsAre("1|10|c10", "2|20|NULL", "3|NULL|NULL"));
    // The test on b.TYP filters after the joins. Row 1's B has TYP 5, so row 1 is dropped rather
    // than kept with NULLs.
    EXPECT_THAT(Wiersze("select a.ID, b.ID as BID, c.NAZWA from A a, B b, C c "
                        "where a.ID = b.A_ID (+) and b.ID = c.B_ID (+) and (b.TYP = 7 or b.TYP is null) "
                        "order by a.ID"),
                ElementsAre("2|20|NULL", "3|NULL|NULL"));
}

// The switchboard port sort as the data module runs it, twice on one connection.
TEST_F(TSesjaTest, PortSortWithTemporaryTableRunsTwice) {
    // The numbers mix digits, letters and an apostrophe. The expected order puts 2 before 10,
    // which shows the numeric parts compare as numbers rather than text.
    const std::vector<std::string> numery = {"10", "A1", "2", "1A", "1", "O'1"};
    // The second pass creates the table again after the first pass dropped it, all on the one
    // connection.
    for (int przebieg = 0; przebieg < 2; ++przebieg) {
        TOracleQuery q(&Sesja);
        q.SetSQL(
            "create global temporary table PORT_NR_TEMPORARY (NR VARCHAR2(100)) ON COMMIT PRESERVE ROWS");
        q.Execute();
        q.SetSQL("truncate table PORT_NR_TEMPORARY");
        q.Execute();
        q.SetSQL("insert into PORT_NR_TEMPORARY (NR) values (:NR)");
        for (const std::string& nr : numery) {
            q.SetVariable("NR", nr);
            q.Execute();
        }
        q.SetSQL("select NR from PORT_NR_TEMPORARY order by NrPart(NR, 1), TO_NUMBER(NrPart(NR, 2)), "
                 "NrPart(NR, 3), TO_NUMBER(NrPart(NR, 4)), NrPart(NR, 5), TO_NUMBER(NrPart(NR, 6)), "
                 "NrPart(NR, 7), TO_NUMBER(NrPart(NR, 8)), NrPart(NR, 9), TO_NUMBER(NrPart(NR,10)), "
                 "NrPart(NR,11), TO_NUMBER(NrPart(NR,12))");
        q.Execute();
        EXPECT_THAT(Wiersze(q), ElementsAre("A1", "O'1", "1A", "1", "2", "10")) << "run " << przebieg;
        q.SetSQL("truncate table PORT_NR_TEMPORARY");
        q.Execute();
        q.SetSQL("drop table PORT_NR_TEMPORARY");
        q.Execute();
    }
}

// --- transactions ---------------------------------------------------------------------------------

class TransakcjeTest : public TSesjaTest {
protected:
    TOracleSession Druga; // another connection to the same file, committing by itself

    // T is created through the auto-committing main session before Druga logs on, so both
    // connections see the table.
    void SetUp() override {
        TSesjaTest::SetUp();
        Wykonaj("create table T (ID integer)");
        Druga.LogonDatabase = BazaDoLogowania(Plik.Sciezka());
        Druga.AutoCommit = true;
        Druga.LogOn();
    }
    // Counts T's rows as the given session sees them. at(0) raises if no row came back.
    std::string Liczba(TOracleSession& ASesja) {
        return ::Wiersze(ASesja, "select count(*) as N from T").at(0);
    }
};

TEST_F(TransakcjeTest, AutoCommitCommitsEachStatement) {
    Wykonaj("insert into T values (1)");
    EXPECT_EQ(Liczba(Druga), "1");
}

TEST_F(TransakcjeTest, WithoutAutoCommitRollbackUndoes) {
    Sesja.AutoCommit = false;
    Wykonaj("insert into T values (1)");
    Wykonaj("insert into T values (2)");
    EXPECT_EQ(Liczba(Sesja), "2");
    // Druga sees 0 because the main session's inserts are still uncommitted in its own
    // transaction.
    EXPECT_EQ(Liczba(Druga), "0");
    Sesja.Rollback();
    EXPECT_EQ(Liczba(Sesja), "0");
    EXPECT_EQ(Liczba(Druga), "0");
}

TEST_F(TransakcjeTest, WithoutAutoCommitCommitPublishes) {
    Sesja.AutoCommit = false;
    Wykonaj("insert into T values (1)");
    EXPECT_EQ(Liczba(Druga), "0");
    Sesja.Commit();
    EXPECT_EQ(Liczba(Druga), "1");
    // The next statement opens a new transaction.
    Wykonaj("insert into T values (2)");
    // The rollback undoes only the second insert; the committed first one stays.
    Sesja.Rollback();
    EXPECT_EQ(Liczba(Druga), "1");
    Sesja.Commit(); // nothing pending: no error
}

// Reading takes no lasting lock: another connection can write meanwhile.
TEST_F(TransakcjeTest, WithoutAutoCommitReadsDoNotHoldOthersBack) {
    Sesja.AutoCommit = false;
    EXPECT_EQ(Liczba(Sesja), "0");
    ::Wykonaj(Druga, "insert into T values (1)");
    // The main session's earlier read left no lock behind: Druga's insert went through, and the
    // main session now sees that committed row.
    EXPECT_EQ(Liczba(Sesja), "1");
    Wykonaj("insert into T values (2)");
    EXPECT_EQ(Liczba(Sesja), "2");
    Sesja.Rollback();
    // The rollback drops only the main session's own insert of 2.
    EXPECT_EQ(Liczba(Sesja), "1");
}

// A statement run while Druga holds the write lock, together with the main session's commit mode
// for it and the expected first field.
struct TZapisPodBlokada {
    const char* SQL;
    bool AutoCommit;
    const char* Wynik; // the first field of the first row, "" for none
};

// gtest calls PrintTo to name each parameter in its output.
void PrintTo(const TZapisPodBlokada& AZ, std::ostream* AOs) {
    *AOs << AZ.SQL << (AZ.AutoCommit ? ", auto-commit" : ", transaction");
}

class TBlokadaTest : public TransakcjeTest, public testing::WithParamInterface<TZapisPodBlokada> {};

// Another connection holds the write lock for about a second: a statement that writes,
// a sequence draw included, waits for it (within the busy timeout) instead of failing.
TEST_P(TBlokadaTest, WriteWaitsForTheLockOfAnotherConnection) {
    const TZapisPodBlokada& z = GetParam();
    Wykonaj("create table DUAL (DUMMY text)");
    Wykonaj("insert into DUAL values ('X')");
    Wykonaj("create table EMU_SEQUENCE (NAME text primary key, VALUE integer not null)");
    Wykonaj("insert into EMU_SEQUENCE values ('WZOR_URZ_PODKLAD_SEQ', 7)");
    Sesja.AutoCommit = z.AutoCommit;
    Druga.AutoCommit = false;
    // The promise holds the main thread until the other connection's insert has taken the lock, so
    // the statement below is sure to meet that lock.
    std::promise<void> zablokowane;
    std::thread blokujacy([&] {
        ::Wykonaj(Druga, "insert into T values (9)"); // takes the write lock
        zablokowane.set_value();
        // The lock is held about one second and then committed. The main statement must wait
        // within the busy timeout instead of failing.
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        Druga.Commit();
    });
    zablokowane.get_future().wait();
    std::vector<std::string> wiersze;
    std::string blad;
    try {
        TOracleQuery q(&Sesja);
        q.SetSQL(z.SQL);
        q.Execute();
        wiersze = Wiersze(q);
    } catch (const EOracleError& e) {
        blad = e.what();
    }
    blokujacy.join();
    EXPECT_EQ(blad, "");
    EXPECT_EQ(wiersze.empty() ? "" : wiersze.front(), z.Wynik);
    Sesja.Commit();
    // After a sequence draw, the only row is Druga's 9, so the count is 1. After an insert,
    // Druga's 9 and the inserted 1 make 2. *z.Wynik tests whether the expected text is empty.
    EXPECT_EQ(Liczba(Druga), *z.Wynik ? "1" : "2"); // the other's row, and the insert's
}

// The sequence starts at 7, so the draw gives 8 in both commit modes.
INSTANTIATE_TEST_SUITE_P(
    Zapisy, TBlokadaTest,
    testing::Values(TZapisPodBlokada{"select wzor_urz_podklad_seq.nextval from dual", false, "8"},
                    TZapisPodBlokada{"select wzor_urz_podklad_seq.nextval from dual", true, "8"},
                    TZapisPodBlokada{"insert into T values (1)", false, ""},
                    TZapisPodBlokada{"insert into T values (1)", true, ""}));

TEST_F(TransakcjeTest, LogOffRollsBackWhatIsPending) {
    Sesja.AutoCommit = false;
    Wykonaj("insert into T values (1)");
    // No Commit comes before LogOff, so the insert must not reach the file.
    Sesja.LogOff();
    EXPECT_EQ(Liczba(Druga), "0");
}

// --- statements and their cache ---------------------------------------------------------------------

TEST_F(TSesjaTest, CountsStatementsExecuted) {
    Wykonaj("create table T (ID integer)");
    // ResetStatistics zeros both the statement count and the time spent in the database.
    Sesja.ResetStatistics();
    EXPECT_EQ(Sesja.StatementCount(), 0);
    EXPECT_EQ(Sesja.DatabaseSeconds(), 0.0);
    TOracleQuery q(&Sesja);
    q.SetSQL("insert into T values (:ID)");
    for (int i = 1; i <= 3; ++i) {
        q.SetVariable("ID", i);
        q.Execute();
    }
    q.SetSQL("select ID from T");
    q.Execute();
    while (!q.Eof())
        q.Next(); // reading rows is no new statement
    // Three inserts and one select make 4: one prepared text executed three times counts three
    // times.
    EXPECT_EQ(Sesja.StatementCount(), 4);
    EXPECT_GT(Sesja.DatabaseSeconds(), 0.0);
    EXPECT_THROW(Wykonaj("select * from BRAK"), EOracleError);
    EXPECT_EQ(Sesja.StatementCount(), 4); // never prepared, never executed
}

TEST_F(TSesjaTest, TwoOpenQueriesOverTheSameTextReadIndependently) {
    Wykonaj("create table T (ID integer)");
    for (int i = 1; i <= 3; ++i)
        Wykonaj("insert into T values (" + std::to_string(i) + ")");
    const std::string sql = "select ID from T where ID >= :OD order by ID";
    TOracleQuery q1(&Sesja), q2(&Sesja);
    q1.SetSQL(sql);
    q1.SetVariable("OD", 1);
    q1.Execute();
    EXPECT_EQ(q1.Field("ID"), "1");
    q2.SetSQL(sql);
    q2.SetVariable("OD", 2);
    q2.Execute();
    EXPECT_THAT(Wiersze(q2), ElementsAre("2", "3"));
    // q1 had read its first row when q2 ran the same text with OD = 2. q1 still reads 1, 2 and 3,
    // so the two queries do not share a cursor.
    EXPECT_THAT(Wiersze(q1), ElementsAre("1", "2", "3"));
    // Executed again, each reads from the start with its own variables.
    q1.Execute();
    q2.Execute();
    EXPECT_EQ(q1.Field("ID"), "1");
    EXPECT_EQ(q2.Field("ID"), "2");
}

TEST_F(TSesjaTest, ReadingPastTheEndAndBeforeExecute) {
    TOracleQuery q(&Sesja);
    // Before any SQL, a query is at its end and reading a field raises, just as after Next passes
    // the last row.
    EXPECT_TRUE(q.Eof());
    EXPECT_THROW(q.Field("X"), EOracleError);
    q.SetSQL("select 1 as X");
    q.Execute();
    q.Next();
    EXPECT_TRUE(q.Eof());
    EXPECT_THROW(q.Field("X"), EOracleError);
    q.Next(); // harmless
    EXPECT_TRUE(q.Eof());
}

TEST_F(TSesjaTest, LogOffClosesOpenQueries) {
    auto q = std::make_unique<TOracleQuery>(&Sesja);
    q->SetSQL("select 1 as X union all select 2");
    q->Execute();
    // LogOff ends the query's unread result, so the query reports Eof, and destroying it
    // afterwards has nothing left to release.
    Sesja.LogOff();
    EXPECT_TRUE(q->Eof());
    q.reset(); // nothing to give back
    TOracleQuery po(&Sesja);
    po.SetSQL("select 1");
    // A session left logged off refuses new statements rather than reconnecting.
    EXPECT_THROW(po.Execute(), EOracleError);
}

TEST(Sesja, QueryMayOutliveItsSession) {
    TBazaTymczasowa plik;
    // The query is built without a session and gets one through the Session field. That session is
    // a local that goes out of scope while rows remain unread.
    TOracleQuery q;
    {
        TOracleSession sesja;
        sesja.LogonDatabase = BazaDoLogowania(plik.Sciezka());
        sesja.LogOn();
        q.Session = &sesja;
        q.SetSQL("select 1 as X union all select 2");
        q.Execute();
        EXPECT_FALSE(q.Eof());
    }
    // Once the session is destroyed, the query reports Eof instead of reading on.
    EXPECT_TRUE(q.Eof());
}

TEST_F(TSesjaTest, SchemaChangeBetweenExecutions) {
    TOracleQuery q(&Sesja);
    Wykonaj("create table T (A integer)");
    q.SetSQL("select * from T");
    q.Execute();
    EXPECT_EQ(q.FieldCount(), 1);
    // Close ends the first result before the table is dropped and created again with a second
    // column. The next Execute must see two columns, not the one it saw before.
    q.Close();
    Wykonaj("drop table T");
    Wykonaj("create table T (A integer, B integer)");
    Wykonaj("insert into T values (1, 2)");
    q.Execute();
    EXPECT_EQ(q.FieldCount(), 2);
    EXPECT_EQ(q.Field("B"), "2");
}

} // namespace

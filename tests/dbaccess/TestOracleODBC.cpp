// The ODBC backend's own rules: named variables to markers, the dialect by server name,
// data sources named without the password, large BLOBs and Polish text through the wide
// calls, and errors with their SQLSTATE and native code.
#include "OracleODBC.h"
#include "SesjaTestowa.h"
#include "ZrodloOdbc.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

std::string Komunikat(const std::function<void()>& AAkcja) {
    try {
        AAkcja();
    } catch (const EOracleError& e) {
        return e.what();
    }
    ADD_FAILURE() << "no EOracleError";
    return {};
}

// --- named variables to markers ------------------------------------------------------------

struct TZamiana {
    const char* Opis;
    std::string SQL;
    std::map<std::string, std::string> Podstawienia;
    bool ListyJson;
    std::string Wynik;
    std::vector<std::string> Nazwy;
};

class ZamianaNazwTest : public testing::TestWithParam<TZamiana> {};

TEST_P(ZamianaNazwTest, MarkersInPlaceOfNames) {
    const TZamiana& p = GetParam();
    const OracleODBC::TZnaczniki z = OracleODBC::ZamienNazwy(p.SQL, p.Podstawienia, p.ListyJson);
    EXPECT_EQ(z.SQL, p.Wynik);
    EXPECT_EQ(z.Nazwy, p.Nazwy);
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, ZamianaNazwTest,
    testing::Values(
        TZamiana{
            "plain", "select A from T where ID = :id", {}, false, "select A from T where ID = ?", {"ID"}},
        TZamiana{"repeated name bound twice",
                 "where (:A is null or X = :a) and Y = :B",
                 {},
                 false,
                 "where (? is null or X = ?) and Y = ?",
                 {"A", "A", "B"}},
        TZamiana{"literal",
                 "select ':A', 'x' from T where N = :B",
                 {},
                 false,
                 "select ':A', 'x' from T where N = ?",
                 {"B"}},
        TZamiana{"doubled quote inside a literal",
                 "select 'it''s :A' || :B from T",
                 {},
                 false,
                 "select 'it''s :A' || ? from T",
                 {"B"}},
        TZamiana{"quoted identifier",
                 "select \"KOL:A\" from \"T:\"\"B\" where X = :C",
                 {},
                 false,
                 "select \"KOL:A\" from \"T:\"\"B\" where X = ?",
                 {"C"}},
        TZamiana{
            "line comment", "select 1 -- :A\n, :B from T", {}, false, "select 1 -- :A\n, ? from T", {"B"}},
        TZamiana{"block comment",
                 "select /* :A */ :B /*/ :C */ from T",
                 {},
                 false,
                 "select /* :A */ ? /*/ :C */ from T",
                 {"B"}},
        TZamiana{"name characters",
                 "values (:A1, :a_b$#, :X)",
                 {},
                 false,
                 "values (?, ?, ?)",
                 {"A1", "A_B$#", "X"}},
        TZamiana{"substitution list pasted",
                 "where ID in (:L) and N = :N",
                 {{"L", "3, 1"}},
                 false,
                 "where ID in (3,1) and N = ?",
                 {"N"}},
        TZamiana{"list bound as JSON after the translation",
                 "where ID in (SELECT value FROM json_each(@L))",
                 {},
                 true,
                 "where ID in (SELECT value FROM json_each(?))",
                 {"@L"}},
        TZamiana{
            "@ is no marker in Oracle's text", "select A from T@LINK", {}, false, "select A from T@LINK", {}},
        TZamiana{"a closing semicolon", "select 1 from dual;  ", {}, false, "select 1 from dual", {}},
        TZamiana{"semicolon in a literal",
                 "select ';' from dual where A = :A",
                 {},
                 false,
                 "select ';' from dual where A = ?",
                 {"A"}}),
    [](const testing::TestParamInfo<TZamiana>& AInfo) { return "p" + std::to_string(AInfo.index); });

TEST(ZamianaNazw, SecondStatementAndBadListAreRefused) {
    EXPECT_THAT(Komunikat([] { OracleODBC::ZamienNazwy("select 1 from dual; drop table T", {}); }),
                HasSubstr("Naraz można wykonać tylko jedno polecenie SQL"));
    EXPECT_THROW(OracleODBC::ZamienNazwy("where ID in (:L)", {{"L", "1) or (1=1"}}), EOracleError);
}

// --- dialect and data source -----------------------------------------------------------------

TEST(Dialekt, FollowsTheServerName) {
    using OracleODBC::TDialekt;
    EXPECT_EQ(OracleODBC::DialektSerwera("Oracle"), TDialekt::Oracle);
    EXPECT_EQ(OracleODBC::DialektSerwera("ORACLE"), TDialekt::Oracle);
    EXPECT_EQ(OracleODBC::DialektSerwera("SQLite"), TDialekt::SQLite);
    for (const char* inny : {"PostgreSQL", "Microsoft SQL Server", "MySQL", ""})
        EXPECT_THAT(Komunikat([&] { OracleODBC::DialektSerwera(inny); }),
                    HasSubstr(std::string("\"") + inny + "\" is not supported"))
            << inny;
}

TEST(Dialekt, OnlyOdbcNamesChooseTheBackend) {
    EXPECT_TRUE(OracleODBC::JestNazwaOdbc("odbc:ORA"));
    EXPECT_TRUE(OracleODBC::JestNazwaOdbc("ODBC:DSN=ORA"));
    EXPECT_FALSE(OracleODBC::JestNazwaOdbc("siec.db"));
    EXPECT_FALSE(OracleODBC::JestNazwaOdbc("/dane/odbc:x.db"));
    EXPECT_FALSE(OracleODBC::JestNazwaOdbc("odbc"));
}

TEST(Dialekt, DataSourceIsNamedWithoutPassword) {
    EXPECT_EQ(OracleODBC::OpisZrodla("odbc:ORA_SIEC"), "ORA_SIEC");
    EXPECT_EQ(OracleODBC::OpisZrodla("odbc:Driver=Oracle;DBQ=siec;PWD=tajne1;UID=jan"),
              "Driver=Oracle;DBQ=siec;PWD=***;UID=jan");
    EXPECT_EQ(OracleODBC::OpisZrodla("odbc:DSN=a; Password ={ta;jne}}2};X=1"), "DSN=a; Password =***;X=1");
}

TEST(LogowanieOdbc, FailedLogonNamesTheDataSourceNeverThePassword) {
    TOracleSession sesja;
    sesja.LogonUsername = "vorn";
    sesja.LogonPassword = "Haslo-77-tajne";
    // An unknown data source name, and a connection string to a file that does not exist.
    ZrodloOdbc::Przygotuj();
    sesja.LogonDatabase = "odbc:nie_ma_takiego_zrodla";
    EXPECT_THAT(Komunikat([&] { sesja.LogOn(); }), AllOf(HasSubstr("\"nie_ma_takiego_zrodla\""),
                                                         HasSubstr("SQLSTATE"), Not(HasSubstr("Haslo-77"))));
    EXPECT_FALSE(sesja.Connected());
    const std::string brak = (std::filesystem::temp_directory_path() / "vorn-brak" / "baza.db").string();
    sesja.LogonDatabase = ZrodloOdbc::NazwaBazy(brak) + ";PWD=inne-haslo-88";
    EXPECT_THAT(
        Komunikat([&] { sesja.LogOn(); }),
        AllOf(HasSubstr(brak), HasSubstr("PWD=***"), Not(HasSubstr("Haslo-77")), Not(HasSubstr("haslo-88"))));
    EXPECT_FALSE(sesja.Connected());
    EXPECT_FALSE(std::filesystem::exists(brak));
}

TEST(LogowanieOdbc, DataSourceNameFromTheTestsOdbcIni) {
    ZrodloOdbc::Przygotuj();
    const std::string plik = ZrodloOdbc::PlikDsn();
    std::filesystem::remove(plik);
    {
        TOracleSession tworca;
        std::ofstream(plik).flush(); // an empty file is an empty database
        tworca.LogonDatabase = ZrodloOdbc::NazwaBazy(plik);
        tworca.AutoCommit = true;
        tworca.LogOn();
        Wykonaj(tworca, "create table T (ID integer)");
        Wykonaj(tworca, "insert into T values (7)");
    }
    TOracleSession sesja;
    sesja.LogonDatabase = std::string("odbc:") + ZrodloOdbc::Dsn;
    sesja.LogonUsername = "vorn";
    sesja.LogonPassword = "tajne";
    sesja.LogOn();
    EXPECT_TRUE(sesja.Connected());
    EXPECT_THAT(Wiersze(sesja, "select ID, NR2INTEGERLEFT('12a') as N from T"), ElementsAre("7|12"));
    sesja.LogOff();
    std::filesystem::remove(plik);
}

TEST(LogowanieOdbc, SqliteWithoutTheExtensionIsRefusedAtLogon) {
    TBazaTymczasowa plik;
    ZrodloOdbc::Przygotuj();
    TOracleSession sesja;
    sesja.LogonDatabase = std::string("odbc:Driver=") + ZrodloOdbc::Sterownik + ";Database=" + plik.Sciezka();
    EXPECT_THAT(Komunikat([&] { sesja.LogOn(); }), HasSubstr("LoadExt="));
    EXPECT_FALSE(sesja.Connected());
}

// --- values ---------------------------------------------------------------------------------------

// Pictures go in and come back in pieces: 5 MiB is a whole number of them, 5 MiB + 123 bytes
// ends with a short one.
TEST_F(TSesjaTest, FiveMegabyteBlobByteForByte) {
    Wykonaj("create table OBRAZ (ID integer, DANE blob)");
    const struct {
        int Id;
        std::size_t Rozmiar;
        const char* Dlugosc;
    } Przypadki[] = {{1, 5 * 1024 * 1024, "5242880"}, {2, 5 * 1024 * 1024 + 123, "5243003"}};
    for (const auto& p : Przypadki) {
        SCOPED_TRACE(p.Rozmiar);
        TBlob obraz(p.Rozmiar);
        for (std::size_t i = 0; i < obraz.size(); ++i)
            obraz[i] = static_cast<unsigned char>((i * 7 + i / 65536) & 0xFF); // zeros included
        TOracleQuery q(&Sesja);
        q.SetSQL("insert into OBRAZ (ID, DANE) values (:ID, :DANE)");
        q.SetVariable("ID", p.Id);
        q.SetBlob("DANE", obraz);
        q.Execute();
        EXPECT_THAT(Wiersze("select length(DANE) as N from OBRAZ where ID = " + std::to_string(p.Id)),
                    ElementsAre(p.Dlugosc));
        q.SetSQL("select DANE from OBRAZ where ID = :ID");
        q.Execute();
        ASSERT_FALSE(q.Eof());
        const TBlob odczytany = q.FieldAsBlob("DANE");
        ASSERT_EQ(odczytany.size(), obraz.size());
        EXPECT_TRUE(odczytany == obraz);
    }
}

// A long text comes in pieces of the driver's buffer: 100,000 characters (Polish letters among
// them, two bytes each in UTF-8, one unit in UTF-16) come back whole, with no terminating zero
// of a piece left between two pieces.
TEST_F(TSesjaTest, LongTextComesBackWhole) {
    const std::string wzor = "abcdefghij ąęłńóśźż 0123456789";
    std::string tekst;
    std::size_t znaki = 0;
    for (std::size_t i = 0; znaki < 100000; ++i) {
        const unsigned char c = static_cast<unsigned char>(wzor[i % wzor.size()]);
        tekst += wzor[i % wzor.size()];
        znaki += (c & 0xC0) != 0x80;
    }
    ASSERT_EQ(znaki, 100000u);
    Wykonaj("create table T (OPIS text)");
    TOracleQuery q(&Sesja);
    q.SetSQL("insert into T values (:OPIS)");
    q.SetVariable("OPIS", tekst);
    q.Execute();
    EXPECT_THAT(Wiersze("select length(OPIS) as N from T"), ElementsAre("100000"));
    q.SetSQL("select OPIS from T");
    q.Execute();
    ASSERT_FALSE(q.Eof());
    const std::string odczytany = q.Field("OPIS");
    EXPECT_EQ(odczytany.find('\0'), std::string::npos);
    EXPECT_EQ(odczytany.size(), tekst.size());
    EXPECT_TRUE(odczytany == tekst);
}

TEST_F(TSesjaTest, PolishTextBothWays) {
    const std::string tekst = "Zażółć gęślą jaźń ŻÓŁW";
    Wykonaj("create table T (NAZWA text)");
    TOracleQuery q(&Sesja);
    q.SetSQL("insert into T values (:NAZWA)");
    q.SetVariable("NAZWA", tekst);
    q.Execute();
    q.SetSQL("select NAZWA, length(NAZWA) as N from T where NAZWA = :NAZWA");
    q.Execute();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.Field("NAZWA"), tekst);
    EXPECT_EQ(q.FieldAsInteger("N"), 22); // characters, not bytes
    // In the statement's own text too.
    EXPECT_THAT(Wiersze("select count(*) as N from T where NAZWA like 'Zażółć%'"), ElementsAre("1"));
}

// --- transactions ---------------------------------------------------------------------------------

// Another program writes: a sequence draw waits for its lock instead of failing, and takes
// it before reading, so that the writer's commit is not kept waiting in turn.
TEST(TransakcjeOdbc, SequenceDrawWaitsOutAnotherWritersLock) {
    TBazaTymczasowa plik;
    {
        TOracleSession wprost;
        wprost.LogonDatabase = plik.Sciezka();
        wprost.AutoCommit = true;
        wprost.LogOn();
        for (const char* sql :
             {"create table DUAL (DUMMY text)", "insert into DUAL values ('X')",
              "create table EMU_SEQUENCE (NAME text primary key, VALUE integer not null)",
              "insert into EMU_SEQUENCE values ('T_SEQ', 0)", "create table T (ID integer)"})
            Wykonaj(wprost, sql);
    }
    TOracleSession piszaca;
    piszaca.LogonDatabase = BazaDoLogowania(plik.Sciezka());
    piszaca.AutoCommit = false;
    piszaca.LogOn();
    Wykonaj(piszaca, "insert into T values (1)"); // holds the write lock until its commit

    std::vector<std::string> wylosowane;
    std::string blad;
    std::thread druga([&] {
        try {
            TOracleSession sesja;
            sesja.LogonDatabase = BazaDoLogowania(plik.Sciezka());
            sesja.AutoCommit = false;
            sesja.LogOn();
            wylosowane = Wiersze(sesja, "select t_seq.nextval as N from dual");
        } catch (const std::exception& e) {
            blad = e.what();
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_NO_THROW(piszaca.Commit());
    druga.join();
    EXPECT_EQ(blad, "");
    EXPECT_THAT(wylosowane, ElementsAre("1"));
    EXPECT_THAT(Wiersze(piszaca, "select count(*) as N from T"), ElementsAre("1"));
}

// Oracle's road, taken over the SQLite ODBC driver: the statement as written with its lists
// pasted, and the transactions of ODBC itself (auto-commit off, SQLEndTran).
class DrogaOracleTest : public testing::Test {
protected:
    TBazaTymczasowa Plik;
    std::unique_ptr<OracleODBC::TPolaczenie> Polaczenie;
    TOracleSession Druga; // another connection to the same file, committing by itself

    void SetUp() override {
        Polaczenie = std::make_unique<OracleODBC::TPolaczenie>(BazaDoLogowania(Plik.Sciezka()), "vorn",
                                                               "tajne", OracleODBC::TDialekt::Oracle);
        Druga.LogonDatabase = Plik.Sciezka();
        Druga.AutoCommit = true;
        Druga.LogOn();
        ::Wykonaj(Druga, "create table T (ID integer, NAZWA text)");
    }
    // Runs ASQL with its variables; the rows of a query as in Wiersze().
    std::vector<std::string> Uruchom(const std::string& ASQL, bool AAutoCommit,
                                     const OracleSQLite::TZmienne& AZmienne = {}) {
        OracleODBC::TKursor kursor(*Polaczenie, AAutoCommit, ASQL, AZmienne);
        std::vector<std::string> wiersze;
        for (; !kursor.Eof(); kursor.Next()) {
            std::string wiersz;
            for (const OracleSQLite::TWartosc& w : kursor.Wiersz())
                wiersz += (wiersz.empty() ? "" : "|") + OracleSQLite::JakoTekst(w);
            wiersze.push_back(wiersz);
        }
        return wiersze;
    }
    std::string Liczba() { return Wiersze(Druga, "select count(*) as N from T").at(0); }
};

TEST_F(DrogaOracleTest, ListsPastedAndNamesBound) {
    OracleSQLite::TZmienne zmienne;
    for (int id : {1, 2, 3}) {
        zmienne.Ustaw("id", std::int64_t{id});
        zmienne.Ustaw("NAZWA", "łącze " + std::to_string(id));
        Uruchom("insert into T (ID, NAZWA) values (:ID, :nazwa)", true, zmienne);
    }
    zmienne.Wyczysc();
    zmienne.UstawPodstawienie("L", "3, 1");
    zmienne.Ustaw("N", "łącze 3");
    EXPECT_THAT(Uruchom("select ID, NAZWA from T where ID in (:L) and (NAZWA = :N or :N is null) order by ID",
                        true, zmienne),
                ElementsAre("3|łącze 3"));
    EXPECT_EQ(Liczba(), "3");
}

// On Oracle's road a statement reaches the server as it is written. Here the SQLite driver runs
// it untranslated, so '' stays an empty text (length 0) and || is SQLite's (NULL with a NULL);
// the emulation's translation, on the SQLite road to the same file, makes '' NULL and joins
// 'a' with NULL into 'a', as Oracle does.
TEST_F(DrogaOracleTest, StatementsGoAsWritten) {
    const std::string sql = "select length('') as N, 'a' || null as Z";
    EXPECT_THAT(Uruchom(sql, true), ElementsAre("0|"));
    OracleODBC::TPolaczenie sqlite(BazaDoLogowania(Plik.Sciezka()), "vorn", "tajne",
                                   OracleODBC::TDialekt::SQLite);
    OracleODBC::TKursor kursor(sqlite, true, sql, {});
    ASSERT_FALSE(kursor.Eof());
    ASSERT_EQ(kursor.Wiersz().size(), 2u);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(kursor.Wiersz()[0]));
    EXPECT_EQ(OracleSQLite::JakoTekst(kursor.Wiersz()[1]), "a");
    // And a statement SQLite does not know is refused by the driver, not rewritten.
    EXPECT_THROW(Uruchom("truncate table T", true), EOracleError);
}

TEST_F(DrogaOracleTest, TransactionsOfOdbcItself) {
    OracleSQLite::TZmienne zmienne;
    zmienne.Ustaw("ID", std::int64_t{1});
    Uruchom("insert into T (ID) values (:ID)", false, zmienne);
    EXPECT_EQ(Liczba(), "0");
    Polaczenie->ZakonczTransakcje(false);
    EXPECT_THAT(Uruchom("select count(*) from T", false), ElementsAre("0"));
    Polaczenie->ZakonczTransakcje(false); // ends the read's transaction: the driver began one
    Uruchom("insert into T (ID) values (:ID)", false, zmienne);
    Polaczenie->ZakonczTransakcje(true);
    EXPECT_EQ(Liczba(), "1");
    // Back to auto-commit: each statement commits by itself.
    Uruchom("insert into T (ID) values (:ID)", true, zmienne);
    EXPECT_EQ(Liczba(), "2");
    // Pending at log-off: rolled back.
    Uruchom("insert into T (ID) values (:ID)", false, zmienne);
    Polaczenie.reset();
    EXPECT_EQ(Liczba(), "2");
}

// --- errors ---------------------------------------------------------------------------------------

TEST_F(TSesjaTest, ErrorKeepsSqlstateAndNativeCodeWithoutBoundValues) {
    Wykonaj("create table T (ID integer primary key, NAZWA text unique)");
    TOracleQuery q(&Sesja);
    q.SetSQL("insert into T (ID, NAZWA) values (:ID, :NAZWA)");
    q.SetVariable("ID", 1);
    q.SetVariable("NAZWA", "wartosc-poufna");
    q.Execute();
    q.SetVariable("ID", 2);
    // SQLite's constraint error is its result code 19.
    EXPECT_THAT(Komunikat([&] { q.Execute(); }),
                AllOf(HasSubstr("UNIQUE constraint failed"), HasSubstr("SQLSTATE "),
                      HasSubstr("native code 19"), Not(HasSubstr("wartosc-poufna"))));
}

// An application error raised in the database keeps its ORA- number, which the dialogs look for.
TEST_F(TSesjaTest, ApplicationErrorNumberReachesTheMessage) {
    {
        // A trigger's body holds ';': it is made on the file directly.
        TOracleSession wprost;
        wprost.LogonDatabase = Plik.Sciezka();
        wprost.AutoCommit = true;
        wprost.LogOn();
        ::Wykonaj(wprost, "create table T (ID integer)");
        ::Wykonaj(wprost, "create trigger T_BI before insert on T when new.ID < 0 begin"
                          " select raise(abort, 'ORA-20999: Ujemny identyfikator'); end");
    }
    TOracleQuery q(&Sesja);
    q.SetSQL("insert into T values (:ID)");
    q.SetVariable("ID", -5);
    EXPECT_THAT(Komunikat([&] { q.Execute(); }), HasSubstr("ORA-20999: Ujemny identyfikator"));
}

} // namespace

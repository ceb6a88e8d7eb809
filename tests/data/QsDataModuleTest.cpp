// The data module's statements on a small network whose answers are worked out by hand.
//
// The network: optical cable 100 "KAB-1" runs well S-1 (node 11, LP 1) - pole P-1
// (node 12, LP 2) - street cabinet SZ-1 (node 13, LP 3); its route rows are stored out of
// LP order. Cable 200 "KAB-2" runs SZ-1 (LP 1) - location L-1 (node 14, LP 2). Splice
// closure M-1 (node 32) stands in S-1; splitters SPL-1 (node 31) and SPL-2 (node 33)
// stand in SZ-1. Fibres of cable 100: 1003 "1" from M-1 to SPL-1's input, 1002 "2" with
// no sockets, 1005 "4" from SZ-1 to SPL-1 port "2" (both ends in SZ-1), 1001 "10" to
// SPL-1 port "1", and 1004 "2" (second segment) lying in SZ-1 only, touching no socket.
// Cable 200 has fibres "1", "R1" and "3" from SZ-1 to L-1.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BazaTestowa.h"
#include "QsDataModule.h"
#include "TypySchematu.h"
#include "Wspolne.h"
#include "ZrodloOdbc.h"

namespace {

const char* const Siec = R"SQL(
INSERT INTO PASSPORT_TYPE (ID, ID_TYP_SCHEMA, NAZWA) VALUES
  (102, 2, 'Studnia'), (241, 141, 'Słup'), (172, 72, 'Szafa uliczna'), (1041, 41, 'Lokalizacja'),
  (1008, 8, 'Splitter'), (1013, 13, 'Mufa');
INSERT INTO TYP_SWIATLOWODU (ID, NAZWA) VALUES (1, 'ZKOTd 24J'), (2, 'Z-XOTKtsd 12J');
INSERT INTO SWIATLOWOD (ID, NR, ID_TYP_SWIATLOWODU, DLUGOSC) VALUES
  (100, 'KAB-1', 1, 1234.5), (200, 'KAB-2', 2, 80);
INSERT INTO WEZEL (ID, ID_ELEMENT, ID_TYP_WEZLA, ID_PASSPORT_TYPE, ID_WEZEL_PARENT, ELEMENT) VALUES
  (11, 501, 1, 102, NULL, 'S-1'),
  (12, 601, 2, 241, NULL, 'P-1'),
  (13, 701, 4, 172, NULL, 'SZ-1'),
  (14, 1101, 6, 1041, NULL, 'L-1'),
  (31, 801, 5, 1008, 13, 'SPL-1'),
  (32, 901, 3, 1013, 11, 'M-1'),
  (33, 802, 5, 1008, 13, 'SPL-2');
INSERT INTO WEZEL_KABEL (ID, ID_WEZEL, ID_ELEMENT, ID_TYP_ELEMENTU, LP, ZAPAS_1, ZAPAS_2,
                         ODLEGLOSC_TRASOWA, ODLEGLOSC_KABLOWA, ODLEGLOSC_OPTYCZNA) VALUES
  (21, 12, 100, 101, 2, 10, 0, 100, 110, 120),
  (22, 13, 100, 101, 3, 0, 7, 250, 270, 290),
  (23, 11, 100, 101, 1, 5, 6, 0, 0, 0),
  (24, 13, 200, 101, 1, 0, 0, 0, 0, 0),
  (25, 14, 200, 101, 2, 3, 4, 40, 45, 50),
  (26, 14, 100, 111, 1, 0, 0, 0, 0, 0);
INSERT INTO URZADZENIE (ID, NR, ID_STATUS, ID_WEZEL) VALUES
  (801, 'SPL-1', 1, 13), (802, 'SPL-2', 1, 13), (803, 'SPL-3', 1, 13);
INSERT INTO MUFA (ID, NR, ID_STATUS, ID_WEZEL) VALUES (901, 'M-1', 2, 11);
INSERT INTO PORT (ID, NR, ID_WEZEL, ID_URZADZENIE, STATUS_EKSPL) VALUES
  (41, 'IN', 31, 801, 0), (42, '1', 31, 801, 0), (43, '2', 31, 801, 3),
  (44, 'T1', 32, NULL, 0), (45, 'IN', 33, 802, 0), (46, 'OUT', 33, 802, 0);
INSERT INTO GNIAZDO (ID, NR, ID_TYP_GNIAZDA, ID_PORT, ID_WEZEL, ID_TYP_WEZLA) VALUES
  (51, '1', -2, 41, 31, 5), (52, '2', -2, 42, 31, 5), (53, '3', -3, 43, 31, 5),
  (54, '1', -1, 44, 32, 3), (55, '1', -2, 45, 33, 5);
INSERT INTO WLOKNO (ID, ID_SWIATLOWOD, NR_WLOKNO, NR_ODCINKA, ID_WEZEL_1, ID_WEZEL_2, ID_GNIAZDO_1,
                    ID_GNIAZDO_2, KOLOR, KOLORTUBY, TUBA, B_PASEK, STATUS_EKSPL) VALUES
  (1001, 100, '10', '10/1', 11, 13, NULL, 52, 255, 16711680, '1', 1, 0),
  (1002, 100, '2', '2/1', 11, 13, NULL, NULL, 65280, 16711680, '1', 0, 0),
  (1003, 100, '1', '1/1', 11, 13, 54, 51, 16711680, 16711680, '1', 0, 4),
  (1004, 100, '2', '2/2', 13, 13, NULL, NULL, 65280, 16711680, '1', 0, 0),
  (1005, 100, '4', '4/1', 13, 13, NULL, 53, 0, 255, '2', 0, 0),
  (2001, 200, '1', '1/1', 13, 14, NULL, NULL, 255, 255, '1', 0, 0),
  (2002, 200, 'R1', 'R1/1', 13, 14, NULL, NULL, 255, 255, '1', 0, 0),
  (2003, 200, '3', '3/1', 13, 14, NULL, NULL, 255, 255, '1', 0, 0);
INSERT INTO STATUS (ID, NAZWA) VALUES (1, 'istniejący'), (2, 'planowany');
INSERT INTO TRASA_SW (ID, NAZWA) VALUES (1, 'Trasa A'), (2, 'Trasa B');
INSERT INTO TRASA_SW_POL (ID, ID_TRASA_SW, ID_STATUS, ID_GNIAZDO_1, ID_GNIAZDO_2, ID_WLOKNO_1,
                          ID_WLOKNO_2, ID_PATCHCORD, SYMBOL, ID_WEZEL_1, ID_WEZEL_2,
                          ID_WEZEL_SW_1, ID_WEZEL_SW_2) VALUES
  (81, 1, 1, 54, NULL, 1003, 2001, NULL, NULL, NULL, NULL, NULL, NULL),
  (82, NULL, 2, 54, NULL, 1002, 2001, NULL, NULL, NULL, NULL, NULL, NULL),
  (83, 2, 1, 52, 55, NULL, NULL, 71, 'PC-1', 31, 33, 31, 33),
  (84, NULL, 1, 52, NULL, NULL, NULL, 72, 'PC-X', 31, NULL, 31, NULL),
  (85, 2, 1, 51, NULL, 1003, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (86, NULL, 1, 55, 99, NULL, NULL, 73, 'PC-2', 33, NULL, 33, NULL);
INSERT INTO URZADZENIE_WLOKNO (ID, ID_URZADZENIE, ID_GNIAZDO_1, ID_GNIAZDO_2) VALUES
  (61, 801, 51, 52), (62, 801, 53, 51);
INSERT INTO PATCHCORD (ID, ID_GNIAZDO_1A, ID_GNIAZDO_2A) VALUES (71, 52, 55), (72, 52, NULL), (73, 55, 99);
INSERT INTO KOLOR (ID, NAZWA, KOLOR) VALUES
  (1, 'czerwony', 255), (2, 'niebieski', 16711680), (3, 'zielony', 65280);
INSERT INTO STUDNIA (ID, OZNACZENIE, X, Y) VALUES (501, 'ST-501', 100.5, 200), (502, 'ST-502', 0.5, -3);
INSERT INTO SLUP (ID, X, Y) VALUES (601, NULL, 7);
INSERT INTO SZAFA_UL (ID, OZNACZENIE, X, Y) VALUES (701, 'SZ-701', 1, 2);
INSERT INTO WEZEL_ADRES (ID_PASSPORT_TYPE, ID_ELEMENT, MIASTO, ADRES) VALUES
  (102, 501, 'Gdańsk', 'Długa 1'), (241, 501, 'Zły', 'Adres słupa'), (102, 502, 'Gdańsk', 'Wały 2'),
  (241, 601, 'Sopot', NULL), (172, 701, 'Gdynia', 'Morska 5');
INSERT INTO TRANSLACJE_SDH (ID, ID_URZADZENIE, ID_PORT_1, ID_PORT_2) VALUES
  (1, 801, 42, 41), (2, 801, 43, 41), (3, 801, 42, 43);
)SQL";

// An integer variable, or Null when not given.
void Ustaw(TOracleQuery& AQuery, const std::string& ANazwa, std::optional<int> AWartosc) {
    if (AWartosc)
        AQuery.SetVariable(ANazwa, *AWartosc);
    else
        AQuery.SetNull(ANazwa);
}

std::vector<std::string> Posortowane(std::vector<std::string> ATeksty) {
    std::sort(ATeksty.begin(), ATeksty.end(),
              [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); });
    return ATeksty;
}

// Fields of AWiersz that a test names, with their expected texts.
void SprawdzPola(const TWiersz& AWiersz, const TWiersz& AOczekiwane) {
    for (const auto& [nazwa, wartosc] : AOczekiwane) {
        ASSERT_TRUE(AWiersz.count(nazwa)) << "no field " << nazwa;
        EXPECT_EQ(AWiersz.at(nazwa), wartosc) << nazwa;
    }
}

struct TPort {
    std::string FNr;
    const std::string& Nr() const { return FNr; }
};

class QsDataModuleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FBaza = std::make_unique<TBazaTymczasowa>(SchematIWiersze(Siec)); }
    static void TearDownTestSuite() { FBaza.reset(); }

    void SetUp() override {
        ResetujWspolne();
        FDm = std::make_unique<TdmKabel>();
        FDm->Logon(FBaza->Sciezka(), "generator", "haslo");
    }

    // qWlokna's ID_WLOKNO column for the given variables.
    std::vector<std::string> Wlokna(std::optional<int> AIdSwiatlowod, std::optional<int> AIdWezel,
                                    const std::string& AGniazda, const std::string& AWlokna,
                                    const std::string& ASpawyPlanowane) {
        TOracleQuery& q = FDm->qWlokna;
        Ustaw(q, "ID_SWIATLOWOD", AIdSwiatlowod);
        Ustaw(q, "ID_WEZEL", AIdWezel);
        q.SetSubstitution("GNIAZDA", AGniazda);
        q.SetSubstitution("WLOKNA", AWlokna);
        q.SetSubstitution("WLOKNA_SPAWOW_PLANOWANYCH", ASpawyPlanowane);
        return Kolumna(q, "ID_WLOKNO");
    }

    static std::unique_ptr<TBazaTymczasowa> FBaza;
    std::unique_ptr<TdmKabel> FDm;
};

std::unique_ptr<TBazaTymczasowa> QsDataModuleTest::FBaza;

TEST_F(QsDataModuleTest, LogonSwitchesAutoCommitOnAndConnects) {
    EXPECT_TRUE(FDm->OracleSession.Connected());
    EXPECT_TRUE(FDm->OracleSession.AutoCommit);
    EXPECT_EQ(FDm->OracleSession.LogonDatabase, FBaza->Sciezka());
    EXPECT_EQ(FDm->OracleSession.LogonUsername, "generator");
}

TEST(QsDataModuleLogon, AFailedLogonRaisesWithoutThePassword) {
    TdmKabel dm;
    try {
        dm.Logon("/nonexistent-folder/vorn/none.db", "generator", "Tajne-Haslo-17");
        FAIL() << "logon to an unreadable path succeeded";
    } catch (const EOracleError& e) {
        EXPECT_EQ(std::string(e.what()).find("Tajne-Haslo-17"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(dm.OracleSession.Connected());
}

// A file that is a database but not the host's (an empty one, another program's) is refused at
// logon with its name, instead of failing at the first statement with "no such table".
TEST(QsDataModuleLogon, AFileThatIsNotTheHostsDatabaseIsRefusedByName) {
    const std::vector<std::pair<const char*, std::function<void(sqlite3*)>>> pliki = {
        {"pusta", [](sqlite3*) {}},
        {"obca",
         [](sqlite3* ADb) {
             sqlite3_exec(ADb, "create table NOTATKI (ID integer)", nullptr, nullptr, nullptr);
         }},
    };
    for (const auto& [nazwa, wypelnij] : pliki) {
        SCOPED_TRACE(nazwa);
        TBazaTymczasowa baza(wypelnij);
        TdmKabel dm;
        try {
            dm.Logon(baza.Sciezka(), "generator", "");
            ADD_FAILURE() << "logon succeeded";
        } catch (const EOracleError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "To nie jest baza danych hosta: nie można odczytać tabeli SWIATLOWOD. " +
                          ZnaczenieBledu(TRodzajBledu::BrakObiektu) + " Błąd bazy danych \"" +
                          baza.Sciezka() + "\": no such table: SWIATLOWOD");
        }
        EXPECT_FALSE(dm.OracleSession.Connected());
    }
}

// Through ODBC the logon only logs on: a database the check would refuse (here an empty one;
// on Oracle a user without the right to read SWIATLOWOD) is logged on to, and a statement's own
// error tells what is wrong when one runs.
TEST(QsDataModuleLogon, ThroughOdbcTheLogonOnlyLogsOn) {
    TBazaTymczasowa baza;
    TdmKabel dm;
    EXPECT_NO_THROW(dm.Logon(ZrodloOdbc::NazwaBazy(baza.Sciezka()), "generator", ""));
    EXPECT_TRUE(dm.OracleSession.Connected());
    EXPECT_EQ(dm.OracleSession.StatementCount(), 0);
    dm.qWezelKabel.SetVariable("ID_SWIATLOWOD", 1);
    dm.qWezelKabel.SetNull("ID_WEZEL_PARENT");
    try {
        dm.qWezelKabel.Execute();
        ADD_FAILURE() << "the route of a database without tables was read";
    } catch (const EOracleError& e) {
        EXPECT_EQ(e.Rodzaj(), TRodzajBledu::BrakObiektu) << e.what();
        EXPECT_EQ(std::string(e.what()).find("To nie jest baza danych hosta"), std::string::npos) << e.what();
    }
}

// A database locked by another program says it is locked, never that it is not the host's: at
// the embedded logon (reading the file) and through ODBC at the first statement.
TEST(QsDataModuleLogon, ALockedDatabaseSaysItIsLocked) {
    TBazaTymczasowa baza(SchematIWiersze(""));
    sqlite3* inny = nullptr;
    ASSERT_EQ(sqlite3_open_v2(baza.Sciezka().c_str(), &inny, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(inny, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::string zablokowana = ZnaczenieBledu(TRodzajBledu::Zablokowana);
    {
        TdmKabel dm;
        try {
            dm.Logon(baza.Sciezka(), "generator", "");
            ADD_FAILURE() << "logon to a locked file succeeded";
        } catch (const EOracleError& e) {
            EXPECT_EQ(std::string(e.what()), "Nie można zalogować się do bazy danych \"" + baza.Sciezka() +
                                                 "\": " + zablokowana + " database is locked");
            EXPECT_EQ(e.Rodzaj(), TRodzajBledu::Zablokowana);
        }
    }
    {
        TdmKabel dm;
        std::string blad;
        try {
            dm.Logon(ZrodloOdbc::NazwaBazy(baza.Sciezka()), "generator", "");
            dm.qWezelKabel.SetVariable("ID_SWIATLOWOD", 1);
            dm.qWezelKabel.SetNull("ID_WEZEL_PARENT");
            dm.qWezelKabel.Execute();
            ADD_FAILURE() << "a locked database was read through ODBC";
        } catch (const EOracleError& e) {
            blad = e.what();
            EXPECT_EQ(e.Rodzaj(), TRodzajBledu::Zablokowana) << blad;
        }
        EXPECT_LT(blad.find(zablokowana), blad.find("database is locked")) << blad;
        EXPECT_NE(blad.find("database is locked"), std::string::npos) << blad;
        EXPECT_EQ(blad.find("To nie jest baza danych hosta"), std::string::npos) << blad;
    }
    sqlite3_exec(inny, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(inny);
}

TEST_F(QsDataModuleTest, CableRowAtStart) {
    const struct {
        int FId;
        std::vector<TWiersz> FOczekiwane;
    } przypadki[] = {
        {100, {{{"NAZWA", "ZKOTd 24J"}, {"NR", "KAB-1"}}}},
        {200, {{{"NAZWA", "Z-XOTKtsd 12J"}, {"NR", "KAB-2"}}}},
        {999, {}},
    };
    for (const auto& p : przypadki) {
        FDm->qTemp.SetSQL("SELECT T.NAZWA, NR FROM SWIATLOWOD S JOIN TYP_SWIATLOWODU T ON T.ID = "
                          "S.ID_TYP_SWIATLOWODU WHERE S.ID = " +
                          std::to_string(p.FId));
        EXPECT_EQ(Wiersze(FDm->qTemp), p.FOczekiwane) << "cable " << p.FId;
    }
}

TEST_F(QsDataModuleTest, WezelKabelReadsTheRouteFromTheParentNode) {
    const TWiersz s1 = {{"ID", "23"},          {"ID_WEZEL", "11"},     {"ZAPAS_1", "5"},  {"ZAPAS_2", "6"},
                        {"ID_ELEMENT", "501"}, {"ID_TYP_SCHEMA", "2"}, {"ELEMENT", "S-1"}};
    const TWiersz p1 = {{"ID", "21"},          {"ID_WEZEL", "12"},       {"ZAPAS_1", "10"}, {"ZAPAS_2", "0"},
                        {"ID_ELEMENT", "601"}, {"ID_TYP_SCHEMA", "141"}, {"ELEMENT", "P-1"}};
    const TWiersz sz1 = {{"ID", "22"},          {"ID_WEZEL", "13"},      {"ZAPAS_1", "0"},   {"ZAPAS_2", "7"},
                         {"ID_ELEMENT", "701"}, {"ID_TYP_SCHEMA", "72"}, {"ELEMENT", "SZ-1"}};
    auto z = [](TWiersz AWiersz, const char* ALp) {
        AWiersz["LP"] = ALp;
        return AWiersz;
    };
    const std::vector<TWiersz> odPierwszego = {z(s1, "1"), z(p1, "2"), z(sz1, "3")};
    const std::vector<TWiersz> odOstatniego = {z(sz1, "-3"), z(p1, "-2"), z(s1, "-1")};
    const struct {
        int FIdSwiatlowod;
        std::optional<int> FIdWezelParent;
        std::vector<TWiersz> FOczekiwane;
    } przypadki[] = {
        {100, std::nullopt, odPierwszego}, // the main cable
        {100, 11, odPierwszego},           // branches off at its first node
        {100, 13, odOstatniego},           // branches off at its last node
        {100, 12, odOstatniego},           // any node but the first reads the whole route backwards
        {200,
         13,
         {{{"ID", "24"},
           {"ID_WEZEL", "13"},
           {"ZAPAS_1", "0"},
           {"ZAPAS_2", "0"},
           {"ID_ELEMENT", "701"},
           {"ID_TYP_SCHEMA", "72"},
           {"ELEMENT", "SZ-1"},
           {"LP", "1"}},
          {{"ID", "25"},
           {"ID_WEZEL", "14"},
           {"ZAPAS_1", "3"},
           {"ZAPAS_2", "4"},
           {"ID_ELEMENT", "1101"},
           {"ID_TYP_SCHEMA", "41"},
           {"ELEMENT", "L-1"},
           {"LP", "2"}}}},
        {300, std::nullopt, {}},
    };
    for (const auto& p : przypadki) {
        FDm->qWezelKabel.SetVariable("ID_SWIATLOWOD", p.FIdSwiatlowod);
        Ustaw(FDm->qWezelKabel, "ID_WEZEL_PARENT", p.FIdWezelParent);
        EXPECT_EQ(Wiersze(FDm->qWezelKabel), p.FOczekiwane)
            << "cable " << p.FIdSwiatlowod << ", parent " << p.FIdWezelParent.value_or(-1);
    }
}

TEST_F(QsDataModuleTest, WloknaSelectsAndOrdersFibres) {
    const struct {
        std::optional<int> FIdSwiatlowod;
        std::optional<int> FIdWezel;
        const char* FGniazda;
        const char* FWlokna;
        const char* FSpawy;
        std::vector<std::string> FOczekiwane;
    } przypadki[] = {
        // every fibre by number: 1, 2, 4, 10; 1004 lies in one node touching no socket
        {100, std::nullopt, "-1", "-1", "-1", {"1003", "1002", "1005", "1001"}},
        {200, std::nullopt, "-1", "-1", "-1", {"2001", "2003", "2002"}}, // a number without digits last
        {std::nullopt, 13, "-1", "-1", "-1", {"1003", "1002", "1005", "1001", "2001", "2003", "2002"}},
        {std::nullopt, 14, "-1", "-1", "-1", {"2001", "2003", "2002"}},
        {std::nullopt,
         std::nullopt,
         "-1",
         "-1",
         "-1",
         {"1003", "1002", "1005", "1001", "2001", "2003", "2002"}},
        {100, 12, "-1", "-1", "-1", {}},
        {100, 11, "-1", "-1", "-1", {"1003", "1002", "1001"}},
        {100, std::nullopt, "51,52", "-1", "-1", {"1003", "1001"}},
        {100, std::nullopt, "53", "-1", "-1", {"1005"}},
        {100, std::nullopt, "54", "-1", "-1", {"1003"}},
        {100, std::nullopt, "-1", "1002,1005", "-1", {"1003", "1001"}},
        {100, std::nullopt, "-1", "-1", "1002", {"1002"}},
        {100, std::nullopt, "-1", "-1", "1002, 1001", {"1002", "1001"}},
        {100, std::nullopt, "51,52", "1001", "-1", {"1003"}},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(Wlokna(p.FIdSwiatlowod, p.FIdWezel, p.FGniazda, p.FWlokna, p.FSpawy), p.FOczekiwane)
            << "cable " << p.FIdSwiatlowod.value_or(-1) << ", node " << p.FIdWezel.value_or(-1)
            << ", GNIAZDA " << p.FGniazda << ", WLOKNA " << p.FWlokna << ", planned " << p.FSpawy;
}

TEST_F(QsDataModuleTest, WloknaDescribesBothEndsAndKeepsFibresWithoutSockets) {
    TOracleQuery& q = FDm->qWlokna;
    q.SetVariable("ID_SWIATLOWOD", 100);
    q.SetNull("ID_WEZEL");
    q.SetSubstitution("GNIAZDA", "-1");
    q.SetSubstitution("WLOKNA", "-1");
    q.SetSubstitution("WLOKNA_SPAWOW_PLANOWANYCH", "-1");
    const std::vector<TWiersz> wiersze = Wiersze(q);
    ASSERT_EQ(wiersze.size(), 4u);

    const TWiersz wspolne = {{"NR", "KAB-1"},        {"ID_SWIATLOWOD", "100"},
                             {"NAZWA", "ZKOTd 24J"}, {"ID_ELEMENT_2", "701"},
                             {"ELEMENT_2", "SZ-1"},  {"ID_TYP_SCHEMA_WEZEL_2", "72"}};
    for (const TWiersz& wiersz : wiersze)
        SprawdzPola(wiersz, wspolne);

    // 1003: splice in closure M-1 at one end, SPL-1's input at the other, on two routes
    SprawdzPola(wiersze[0], {{"ID_WLOKNO", "1003"},
                             {"NR_WLOKNO", "1"},
                             {"NR_ODCINKA", "1/1"},
                             {"KOLOR", "16711680"},
                             {"KOLORTUBY", "16711680"},
                             {"TUBA", "1"},
                             {"ID_GNIAZDO_1", "54"},
                             {"ID_WEZEL_1", "11"},
                             {"ID_GNIAZDO_2", "51"},
                             {"ID_WEZEL_2", "13"},
                             {"NR_GNIAZDO_1", "1"},
                             {"ID_TYP_GNIAZDA_1", "-1"},
                             {"ID_TYP_SCHEMA_URZADZENIE_1", "13"},
                             {"ID_PORT_1", "44"},
                             {"NR_PORT_1", "T1"},
                             {"NR_GNIAZDO_2", "1"},
                             {"ID_TYP_GNIAZDA_2", "-2"},
                             {"ID_TYP_SCHEMA_URZADZENIE_2", "8"},
                             {"ID_PORT_2", "41"},
                             {"NR_PORT_2", "IN"},
                             {"ID_URZADZENIE_1", "901"},
                             {"ID_URZADZENIE_2", "801"},
                             {"NR_URZADZENIE_1", "M-1"},
                             {"NR_URZADZENIE_2", "SPL-1"},
                             {"ID_ELEMENT_1", "501"},
                             {"ELEMENT_1", "S-1"},
                             {"ID_TYP_SCHEMA_WEZEL_1", "2"},
                             {"STATUS_EKSPLOATACJI", "4"},
                             {"B_PASEK", "0"},
                             {"TRASA", "Trasa A, Trasa B"}});
    // 1002: no socket at either end; the outer joins keep it with empty ends
    TWiersz bezGniazd = {{"ID_WLOKNO", "1002"},        {"NR_WLOKNO", "2"}, {"KOLOR", "65280"},
                         {"STATUS_EKSPLOATACJI", "0"}, {"TRASA", Null},    {"ELEMENT_1", "S-1"}};
    for (const char* pole : {"ID_GNIAZDO_1", "ID_GNIAZDO_2", "NR_GNIAZDO_1", "ID_TYP_GNIAZDA_1",
                             "ID_TYP_SCHEMA_URZADZENIE_1", "ID_PORT_1", "NR_PORT_1", "NR_GNIAZDO_2",
                             "ID_TYP_GNIAZDA_2", "ID_TYP_SCHEMA_URZADZENIE_2", "ID_PORT_2", "NR_PORT_2",
                             "ID_URZADZENIE_1", "ID_URZADZENIE_2", "NR_URZADZENIE_1", "NR_URZADZENIE_2"})
        bezGniazd[pole] = Null;
    SprawdzPola(wiersze[1], bezGniazd);
    // 1005: both ends in SZ-1, one at SPL-1 port "2" whose service gives the status
    SprawdzPola(wiersze[2], {{"ID_WLOKNO", "1005"},
                             {"ID_WEZEL_1", "13"},
                             {"ELEMENT_1", "SZ-1"},
                             {"ID_GNIAZDO_1", Null},
                             {"ID_GNIAZDO_2", "53"},
                             {"ID_TYP_GNIAZDA_2", "-3"},
                             {"ID_PORT_2", "43"},
                             {"NR_PORT_2", "2"},
                             {"STATUS_EKSPLOATACJI", "3"},
                             {"TUBA", "2"},
                             {"KOLORTUBY", "255"}});
    // 1001: striped, one end free
    SprawdzPola(wiersze[3], {{"ID_WLOKNO", "1001"},
                             {"NR_WLOKNO", "10"},
                             {"B_PASEK", "1"},
                             {"ID_GNIAZDO_1", Null},
                             {"NR_PORT_1", Null},
                             {"ID_GNIAZDO_2", "52"},
                             {"NR_PORT_2", "1"},
                             {"ID_URZADZENIE_2", "801"},
                             {"STATUS_EKSPLOATACJI", "0"},
                             {"TRASA", Null}});
}

TEST_F(QsDataModuleTest, NullFieldsReadAsZeroAndEmptyText) {
    TOracleQuery& q = FDm->qWlokna;
    q.SetVariable("ID_SWIATLOWOD", 100);
    q.SetNull("ID_WEZEL");
    q.SetSubstitution("GNIAZDA", "-1");
    q.SetSubstitution("WLOKNA", "-1");
    q.SetSubstitution("WLOKNA_SPAWOW_PLANOWANYCH", "1002");
    q.Execute();
    ASSERT_FALSE(q.Eof());
    EXPECT_TRUE(q.FieldIsNull("ID_GNIAZDO_1"));
    EXPECT_EQ(q.FieldAsInteger("ID_GNIAZDO_1"), 0);
    EXPECT_EQ(q.Field("NR_PORT_2"), "");
    EXPECT_EQ(q.FieldAsInteger("ID_WLOKNO"), 1002);
    q.Next();
    EXPECT_TRUE(q.Eof());
    q.Close();
}

TEST_F(QsDataModuleTest, WloknaSplitera) {
    const struct {
        int FIdGniazdo;
        std::vector<std::string> FOczekiwane;
    } przypadki[] = {
        {52, {"1001", "1003", "1005"}}, // every fibre at a port of SPL-1
        {51, {"1001", "1003", "1005"}},
        {55, {}}, // SPL-2 has no fibre of a cable
        {54, {}}, // a splice closure is not a device of type 5
    };
    for (const auto& p : przypadki) {
        FDm->qWloknaSplitera.SetVariable("ID_GNIAZDO", p.FIdGniazdo);
        EXPECT_EQ(Posortowane(Kolumna(FDm->qWloknaSplitera, "ID_WLOKNO")), p.FOczekiwane)
            << "socket " << p.FIdGniazdo;
    }
    FDm->qWloknaSplitera.SetVariable("ID_GNIAZDO", 52);
    for (const TWiersz& wiersz : Wiersze(FDm->qWloknaSplitera))
        if (wiersz.at("ID_WLOKNO") == "1005")
            SprawdzPola(wiersz, {{"NR", "KAB-1"},
                                 {"NR_PORT_2", "2"},
                                 {"ID_URZADZENIE_2", "801"},
                                 {"NR_URZADZENIE_2", "SPL-1"},
                                 {"ID_TYP_SCHEMA_URZADZENIE_2", "8"},
                                 {"STATUS_EKSPLOATACJI", "3"}});
}

TEST_F(QsDataModuleTest, SpawyPlanowane) {
    const TWiersz planowany = {{"ID_WEZEL", "11"},
                               {"ID_URZADZENIE", "901"},
                               {"ID_PORT", "44"},
                               {"ID_GNIAZDO", "54"},
                               {"ID_TYP_SCHEMA_URZADZENIE", "13"},
                               {"ID_TYP_GNIAZDA", "-1"},
                               {"NR_URZADZENIE", "M-1"},
                               {"ID_WLOKNO_1", "1002"},
                               {"ID_WLOKNO_2", "2001"}};
    const struct {
        int FIdSwiatlowod;
        int FIdWezel;
        std::vector<TWiersz> FOczekiwane;
    } przypadki[] = {
        {100, 11, {planowany}}, // the made splice 81 in the same closure is not planned
        {200, 11, {planowany}}, // the other cable of the splice
        {100, 13, {}},
        {300, 11, {}},
    };
    for (const auto& p : przypadki) {
        FDm->qSpawyPlanowane.SetVariable("ID_SWIATLOWOD", p.FIdSwiatlowod);
        FDm->qSpawyPlanowane.SetVariable("ID_WEZEL", p.FIdWezel);
        EXPECT_EQ(Wiersze(FDm->qSpawyPlanowane), p.FOczekiwane)
            << "cable " << p.FIdSwiatlowod << ", node " << p.FIdWezel;
    }
}

TEST_F(QsDataModuleTest, NumeryWlokienAreDistinctInNumericOrder) {
    const struct {
        int FIdSwiatlowod;
        std::vector<std::string> FOczekiwane;
    } przypadki[] = {{100, {"1", "2", "4", "10"}}, {200, {"1", "3", "R1"}}, {300, {}}};
    for (const auto& p : przypadki) {
        FDm->qNumeryWlokien.SetVariable("ID_SWIATLOWOD", p.FIdSwiatlowod);
        EXPECT_EQ(Kolumna(FDm->qNumeryWlokien, "NR"), p.FOczekiwane) << "cable " << p.FIdSwiatlowod;
    }
}

TEST_F(QsDataModuleTest, NodeDescriptions) {
    const struct {
        TOracleQuery* FQuery;
        const char* FZmienna;
        int FId;
        std::vector<TWiersz> FOczekiwane;
    } przypadki[] = {
        {&FDm->qGetStudniaInfo,
         "ID_STUDNIA",
         501,
         {{{"WSPOLRZEDNE", "X=100.5 Y=200"}, {"OZNACZENIE", "ST-501"}, {"ADRES", "Gdańsk, Długa 1"}}}},
        {&FDm->qGetStudniaInfo,
         "ID_STUDNIA",
         502,
         {{{"WSPOLRZEDNE", "X=.5 Y=-3"}, {"OZNACZENIE", "ST-502"}, {"ADRES", "Gdańsk, Wały 2"}}}},
        {&FDm->qGetStudniaInfo, "ID_STUDNIA", 601, {}}, // a pole's address is not a well's
        {&FDm->qGetSzafaUlInfo,
         "ID_SZAFA_UL",
         701,
         {{{"OZNACZENIE", "SZ-701"}, {"ADRES", "Gdynia, Morska 5"}, {"WSPOLRZEDNE", Null}}}},
        {&FDm->qGetSzafaUlInfo, "ID_SZAFA_UL", 501, {}},
        {&FDm->qGetSlupInfo, "ID_SLUP", 601, {{{"WSPOLRZEDNE", "X= Y=7"}, {"ADRES", "Sopot, "}}}},
        {&FDm->qGetSlupInfo, "ID_SLUP", 501, {}},
    };
    for (const auto& p : przypadki) {
        p.FQuery->SetVariable(p.FZmienna, p.FId);
        EXPECT_EQ(Wiersze(*p.FQuery), p.FOczekiwane) << p.FZmienna << " = " << p.FId;
    }
}

TEST_F(QsDataModuleTest, GetWezelKabelInfoGivesDistancesAndSectionLengths) {
    const struct {
        int FIdSwiatlowod;
        int FIdWezelKabel;
        std::optional<int> FIdParent;
        bool FJest;
        double FOdleglosci[3];
        double FDlugosci[3];
    } przypadki[] = {
        {100, 22, std::nullopt, true, {250, 270, 290}, {150, 160, 170}}, // from the node before
        {100, 22, 23, true, {250, 270, 290}, {250, 270, 290}},           // from the given node
        {100, 21, 22, true, {100, 110, 120}, {150, 160, 170}},
        {100, 23, std::nullopt, true, {0, 0, 0}, {0, 0, 0}}, // the first node
        {200, 22, std::nullopt, false, {}, {}},              // not a node of that cable
    };
    const char* const odleglosci[] = {"ODLEGLOSC_TRASOWA", "ODLEGLOSC_KABLOWA", "ODLEGLOSC_OPTYCZNA"};
    const char* const dlugosci[] = {"DLUGOSC_TRASOWA", "DLUGOSC_KABLOWA", "DLUGOSC_OPTYCZNA"};
    TOracleQuery& q = FDm->qGetWezelKabelInfo;
    for (const auto& p : przypadki) {
        SCOPED_TRACE("cable " + std::to_string(p.FIdSwiatlowod) + ", route row " +
                     std::to_string(p.FIdWezelKabel));
        q.SetVariable("ID_SWIATLOWOD", p.FIdSwiatlowod);
        q.SetVariable("ID_WEZEL_KABEL", p.FIdWezelKabel);
        Ustaw(q, "ID_WEZEL_KABEL_PARENT", p.FIdParent);
        q.Execute();
        ASSERT_EQ(q.Eof(), !p.FJest);
        if (p.FJest) {
            EXPECT_EQ(q.FieldAsInteger("ID"), p.FIdWezelKabel);
            for (int i = 0; i < 3; ++i) {
                EXPECT_DOUBLE_EQ(q.FieldAsFloat(odleglosci[i]), p.FOdleglosci[i]) << odleglosci[i];
                EXPECT_DOUBLE_EQ(q.FieldAsFloat(dlugosci[i]), p.FDlugosci[i]) << dlugosci[i];
            }
            q.Next();
            EXPECT_TRUE(q.Eof());
        }
        q.Close();
    }
}

TEST_F(QsDataModuleTest, SocketsJoinedByDeviceFibresAndPatchcords) {
    const TWiersz g51 = {{"ID_URZADZENIE", "801"}, {"NR_URZADZENIE", "SPL-1"}, {"ID_GNIAZDO", "51"},
                         {"NR_GNIAZDO", "1"},      {"ID_PORT", "41"},          {"NR_PORT", "IN"}};
    const TWiersz g52 = {{"ID_URZADZENIE", "801"}, {"NR_URZADZENIE", "SPL-1"}, {"ID_GNIAZDO", "52"},
                         {"NR_GNIAZDO", "2"},      {"ID_PORT", "42"},          {"NR_PORT", "1"}};
    const TWiersz g53 = {{"ID_URZADZENIE", "801"}, {"NR_URZADZENIE", "SPL-1"}, {"ID_GNIAZDO", "53"},
                         {"NR_GNIAZDO", "3"},      {"ID_PORT", "43"},          {"NR_PORT", "2"}};
    const TWiersz g55 = {{"ID_URZADZENIE", "802"}, {"NR_URZADZENIE", "SPL-2"}, {"ID_GNIAZDO", "55"},
                         {"NR_GNIAZDO", "1"},      {"ID_PORT", "45"},          {"NR_PORT", "IN"}};
    const struct {
        TOracleQuery* FQuery;
        int FIdGniazdo;
        std::vector<TWiersz> FOczekiwane; // by socket id
    } przypadki[] = {
        {&FDm->qWloknaMiedzySpliterami, 51, {g52, g53}}, // both directions of the device fibres
        {&FDm->qWloknaMiedzySpliterami, 52, {g51}},      {&FDm->qWloknaMiedzySpliterami, 55, {}},
        {&FDm->qPatchcordMiedzySpliterami, 52, {g55}}, // the patchcord without a far end adds nothing
        {&FDm->qPatchcordMiedzySpliterami, 55, {g52}}, // socket 99 does not exist
        {&FDm->qPatchcordMiedzySpliterami, 51, {}},
    };
    for (const auto& p : przypadki) {
        p.FQuery->SetVariable("ID_GNIAZDO", p.FIdGniazdo);
        std::vector<TWiersz> wiersze = Wiersze(*p.FQuery);
        std::sort(wiersze.begin(), wiersze.end(),
                  [](const TWiersz& a, const TWiersz& b) { return a.at("ID_GNIAZDO") < b.at("ID_GNIAZDO"); });
        EXPECT_EQ(wiersze, p.FOczekiwane) << "socket " << p.FIdGniazdo;
    }
}

TEST_F(QsDataModuleTest, GetGniazdaSplitera) {
    const struct {
        int FIdUrzadzenie;
        std::vector<TWiersz> FOczekiwane;
    } przypadki[] = {
        {801,
         {{{"ID", "51"}, {"NR", "1"}, {"ID_PORT", "41"}, {"NR_PORT", "IN"}},
          {{"ID", "52"}, {"NR", "2"}, {"ID_PORT", "42"}, {"NR_PORT", "1"}},
          {{"ID", "53"}, {"NR", "3"}, {"ID_PORT", "43"}, {"NR_PORT", "2"}}}},
        {802, {{{"ID", "55"}, {"NR", "1"}, {"ID_PORT", "45"}, {"NR_PORT", "IN"}}}},
        {803, {}},
        {901, {}},
    };
    for (const auto& p : przypadki) {
        FDm->qGetGniazdaSplitera.SetVariable("ID_URZADZENIE", p.FIdUrzadzenie);
        std::vector<TWiersz> wiersze = Wiersze(FDm->qGetGniazdaSplitera);
        std::sort(wiersze.begin(), wiersze.end(),
                  [](const TWiersz& a, const TWiersz& b) { return a.at("ID") < b.at("ID"); });
        EXPECT_EQ(wiersze, p.FOczekiwane) << "device " << p.FIdUrzadzenie;
    }
}

TEST_F(QsDataModuleTest, PatchcordyAtTheListedSockets) {
    const struct {
        const char* FGniazda;
        std::vector<std::string> FOczekiwane; // ID_PATCHCORD, ascending
    } przypadki[] = {
        {"52", {"71"}},       // 72 has no second socket; 81 and 85 are no patchcords
        {"55", {"71", "73"}}, // 73's far socket does not exist: the outer joins keep it
        {"51", {}},           {"51,55", {"71", "73"}}, {"54, 53", {}},
    };
    for (const auto& p : przypadki) {
        FDm->qPatchcordy.SetSubstitution("GNIAZDA", p.FGniazda);
        EXPECT_EQ(Posortowane(Kolumna(FDm->qPatchcordy, "ID_PATCHCORD")), p.FOczekiwane)
            << "GNIAZDA " << p.FGniazda;
    }
    FDm->qPatchcordy.SetSubstitution("GNIAZDA", "55");
    std::vector<TWiersz> wiersze = Wiersze(FDm->qPatchcordy);
    ASSERT_EQ(wiersze.size(), 2u);
    if (wiersze[0].at("ID_PATCHCORD") != "71")
        std::swap(wiersze[0], wiersze[1]);
    EXPECT_EQ(wiersze[0], (TWiersz{{"SYMBOL", "PC-1"},
                                   {"ID_PATCHCORD", "71"},
                                   {"ID_GNIAZDO_1", "52"},
                                   {"ID_WEZEL_1", "31"},
                                   {"ID_GNIAZDO_2", "55"},
                                   {"ID_WEZEL_2", "33"},
                                   {"NR_GNIAZDO_1", "2"},
                                   {"ID_TYP_GNIAZDA_1", "-2"},
                                   {"ID_TYP_SCHEMA_URZADZENIE_1", "8"},
                                   {"ID_PORT_1", "42"},
                                   {"NR_PORT_1", "1"},
                                   {"NR_GNIAZDO_2", "1"},
                                   {"ID_TYP_GNIAZDA_2", "-2"},
                                   {"ID_TYP_SCHEMA_URZADZENIE_2", "8"},
                                   {"ID_PORT_2", "45"},
                                   {"NR_PORT_2", "IN"},
                                   {"ID_URZADZENIE_1", "801"},
                                   {"ID_URZADZENIE_2", "802"},
                                   {"NR_URZADZENIE_1", "SPL-1"},
                                   {"NR_URZADZENIE_2", "SPL-2"}}));
    SprawdzPola(wiersze[1], {{"SYMBOL", "PC-2"},
                             {"ID_GNIAZDO_1", "55"},
                             {"ID_GNIAZDO_2", "99"},
                             {"NR_PORT_1", "IN"},
                             {"ID_URZADZENIE_1", "802"},
                             {"NR_GNIAZDO_2", Null},
                             {"ID_PORT_2", Null},
                             {"ID_URZADZENIE_2", Null}});
}

TEST_F(QsDataModuleTest, KoloryAreSearchedByColour) {
    TOracleDataSet& k = FDm->qKolory;
    k.Open();
    EXPECT_EQ(k.RecordCount(), 3);
    ASSERT_TRUE(k.Locate("KOLOR", 16711680));
    EXPECT_EQ(k.Field("NAZWA"), "niebieski");
    EXPECT_FALSE(k.Locate("KOLOR", 123));
    EXPECT_EQ(k.Field("NAZWA"), "niebieski");
    ASSERT_TRUE(k.Locate("kolor", 255));
    EXPECT_EQ(k.Field("nazwa"), "czerwony");
    k.Close();
}

TEST_F(QsDataModuleTest, KluczPortuWejsciowego) {
    const struct {
        int FIdUrzadzenia;
        const char* FOczekiwany;
    } przypadki[] = {
        // ports "1" (42) and "IN" (41) are both named in two translations: "1" sorts first
        {801, "142"},
        {802, "IN45"}, // no translations: the port with the smallest id
        {803, "IN"},   // neither translations nor ports
        {999, "IN"},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(KluczPortuWejsciowego(p.FIdUrzadzenia, *FDm), p.FOczekiwany)
            << "device " << p.FIdUrzadzenia;
}

TEST(QsDataModuleBezPolaczenia, KluczPortuWejsciowegoPassesDatabaseErrorsOn) {
    TdmKabel dm;
    EXPECT_THROW(KluczPortuWejsciowego(801, dm), EOracleError);
}

TEST_F(QsDataModuleTest, SortujPortyPrzelacznicyInDatabaseOrder) {
    const struct {
        std::vector<std::string> FNumery;
        std::vector<std::string> FOczekiwane;
    } przypadki[] = {
        // letter prefixes first (empty first parts sort last), then by the numbers
        {{"10", "A1", "2", "1A", "1", "O'1"}, {"A1", "O'1", "1A", "1", "2", "10"}},
        {{"2", "10", "1"}, {"1", "2", "10"}}, // a second sort on the same connection
        {{"B2-10", "B2-9", "B10-1", "A3"}, {"A3", "B2-9", "B2-10", "B10-1"}},
        {{}, {}},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(FDm->SortujPortyPrzelacznicy(p.FNumery), p.FOczekiwane);
}

TEST_F(QsDataModuleTest, SortujPortyPrzelacznicyWhenTheTableExistsAlready) {
    FDm->qTemp.SetSQL(
        "create global temporary table PORT_NR_TEMPORARY (NR VARCHAR2(100)) ON COMMIT PRESERVE ROWS");
    FDm->qTemp.Execute();
    FDm->qTemp.SetSQL("insert into PORT_NR_TEMPORARY (NR) values ('left over')");
    FDm->qTemp.Execute();
    EXPECT_EQ(FDm->SortujPortyPrzelacznicy({"3", "1"}), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(FDm->SortujPortyPrzelacznicy({"5", "4"}), (std::vector<std::string>{"4", "5"}));
    // the scratch query serves other statements afterwards
    FDm->qTemp.SetSQL("SELECT DLUGOSC FROM SWIATLOWOD WHERE ID = 100");
    FDm->qTemp.Execute();
    ASSERT_FALSE(FDm->qTemp.Eof());
    EXPECT_DOUBLE_EQ(FDm->qTemp.FieldAsFloat("DLUGOSC"), 1234.5);
    FDm->qTemp.Close();
}

TEST(QsDataModuleBezPolaczenia, SortujPortyPrzelacznicyNeverRaises) {
    TdmKabel dm;
    std::vector<std::string> wynik = {"x"};
    EXPECT_NO_THROW(wynik = dm.SortujPortyPrzelacznicy({"2", "1"}));
    EXPECT_TRUE(wynik.empty());
}

TEST_F(QsDataModuleTest, SortujPortyOrdersPortsByTheDatabase) {
    std::vector<TPort> porty = {{"2"}, {"10"}, {"1"}};
    const std::vector<TPort*> wynik = SortujPorty(std::vector<TPort*>{&porty[0], &porty[1], &porty[2]}, *FDm);
    EXPECT_EQ(wynik, (std::vector<TPort*>{&porty[2], &porty[0], &porty[1]}));

    // equal numbers: each sorted number takes the first remaining port
    std::vector<TPort> rowne = {{"5"}, {"1"}, {"1"}};
    EXPECT_EQ(SortujPorty(std::vector<TPort*>{&rowne[0], &rowne[1], &rowne[2]}, *FDm),
              (std::vector<TPort*>{&rowne[1], &rowne[2], &rowne[0]}));
}

TEST(QsDataModuleBezPolaczenia, SortujPortyKeepsInputOrderWhenTheSortReturnsNothing) {
    TdmKabel dm;
    std::vector<TPort> porty = {{"2"}, {"10"}, {"1"}};
    const std::vector<TPort*> wejscie = {&porty[0], &porty[1], &porty[2]};
    EXPECT_EQ(SortujPorty(wejscie, dm), wejscie);
}

} // namespace

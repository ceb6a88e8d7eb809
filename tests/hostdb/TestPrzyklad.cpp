// The sample network: counts, the facts PRZYKLAD.md gives, and the data rules, read
// through the programs' own statements (outer joins written as LEFT JOIN, values in
// place of the variables).
#include "BazaTestowa.h"
#include "Przyklad.h"
#include "Schemat.h"
#include "Spojnosc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Wiersze = std::vector<std::string>;

// Each test gets a fresh TBazaTestowa. The constructor body fills it with the sample, which works
// because FBaza is already built before the body runs. A shared database would make the second
// fill throw (see the PrzykladPusty test).
class Przyklad : public ::testing::Test {
protected:
    // WypelnijPrzyklad refuses a database that already holds rows, so it has to run once on the
    // empty database of each new fixture.
    Przyklad() { WypelnijPrzyklad(FBaza.Db()); }
    TBazaTestowa FBaza;
};

// The route statement of a cable; AParent "NULL" or a node row id.
std::string Trasa(int ASwiatlowod, const std::string& AParent) {
    // The statement is built by pasting the values in place of the variables. AParent goes in
    // verbatim, so passing "NULL" turns the checks into "NULL is NULL" (true) and "NULL is not
    // NULL" (false).
    const std::string s = std::to_string(ASwiatlowod);
    // True when AParent is the node at lp 1 of this cable, that is, the route is read from its
    // start.
    const std::string istnieje = "Exists (select ID from WEZEL_KABEL_V where ID_ELEMENT = " + s +
                                 " and ID_TYP_ELEMENTU = 101 and lp = 1 and ID_WEZEL = " + AParent + ")";
    // The two union branches exclude each other. The first returns LP as stored when there is no
    // parent or the parent is the lp 1 node. The second returns -LP when the parent is any other
    // node, so "order by LP" lists the route backwards. For cable 1 with parent 16, LP 6 becomes
    // -6 and comes first.
    return "select wk.id, wk.ID_WEZEL, wk.ZAPAS_1, wk.ZAPAS_2, w.ID_ELEMENT, w.ID_TYP_SCHEMA, w.ELEMENT, LP"
           " from WEZEL_KABEL_V wk, WEZEL_V w where wk.ID_WEZEL = w.ID and wk.ID_ELEMENT = " +
           s + " and wk.ID_TYP_ELEMENTU = 101 and (" + istnieje + " or " + AParent +
           " is NULL)"
           " union select wk.id, wk.ID_WEZEL, wk.ZAPAS_1, wk.ZAPAS_2, w.ID_ELEMENT, w.ID_TYP_SCHEMA, "
           "w.ELEMENT, -LP"
           " from WEZEL_KABEL_V wk, WEZEL_V w where wk.ID_WEZEL = w.ID and wk.ID_ELEMENT = " +
           s + " and wk.ID_TYP_ELEMENTU = 101 and " + AParent + " is not NULL and not " + istnieje +
           " order by LP";
}

// The fibre statement with the given selected columns and variables.
std::string Wlokna(const std::string& AKolumny, const std::string& ASwiatlowod, const std::string& AWezel,
                   const std::string& AGniazda, const std::string& AWlokna, const std::string& APlanowane) {
    // "NULL" for ASwiatlowod or AWezel and "-1" in AGniazda or APlanowane switch their filter off.
    // AWlokna always excludes its ids, so "-1" excludes nothing real. The left joins keep a fibre
    // whose socket is missing and give NULL for that end's columns. The last condition drops
    // fibres that start and end in the same node with no socket at either end.
    return "select " + AKolumny +
           " from SWIATLOWOD s, TYP_SWIATLOWODU t, WLOKNO_WKV wk, WEZEL_V w1, WEZEL_V w2"
           " left join GNIAZDO g1 on wk.ID_GNIAZDO_1 = g1.ID left join WEZEL_V wg1 on g1.ID_WEZEL = wg1.ID"
           " left join PASSPORT_TYPE pt1 on wg1.ID_PASSPORT_TYPE = pt1.ID left join PORT p1 on g1.ID_PORT = "
           "p1.ID"
           " left join GNIAZDO g2 on wk.ID_GNIAZDO_2 = g2.ID left join WEZEL_V wg2 on g2.ID_WEZEL = wg2.ID"
           " left join PASSPORT_TYPE pt2 on wg2.ID_PASSPORT_TYPE = pt2.ID left join PORT p2 on g2.ID_PORT = "
           "p2.ID"
           " where s.ID = wk.ID_SWIATLOWOD and s.ID_TYP_SWIATLOWODU = t.ID and wk.ID_WEZEL_1 = w1.ID"
           " and wk.ID_WEZEL_2 = w2.ID"
           " and (" +
           ASwiatlowod + " is NULL or wk.ID_SWIATLOWOD = " + ASwiatlowod +
           ")"
           " and (" +
           AWezel + " is NULL or wk.ID_WEZEL_1 = " + AWezel + " or wk.ID_WEZEL_2 = " + AWezel +
           ")"
           " and (-1 in (" +
           AGniazda + ") or wk.ID_GNIAZDO_1 in (" + AGniazda + ") or wk.ID_GNIAZDO_2 in (" + AGniazda +
           "))"
           " and wk.ID not in (" +
           AWlokna +
           ")"
           " and (-1 in (" +
           APlanowane + ") or wk.ID in (" + APlanowane +
           "))"
           " and ((wk.ID_WEZEL_1 <> wk.ID_WEZEL_2) or ((wk.ID_GNIAZDO_1 is not NULL) or (wk.ID_GNIAZDO_2 is "
           "not NULL)))"
           " order by wk.ID_SWIATLOWOD nulls last, NR2INTEGERLEFT(NR_WLOKNO) nulls last, wk.ID";
}

// These are the nine columns checked for a fibre's second end, in the order the expected strings
// use: id, number, the element id and name of socket 2's node, its schema type, port number,
// STATUSWLOKNA, B_PASEK and GETTRASADLAWLOKNA. The two subselects match on both ID and
// ID_TYP_WEZLA of the socket.
const char* const KolumnyKonca2 =
    "wk.ID, wk.NR_WLOKNO, (select ID_ELEMENT from WEZEL_V where (ID = g2.ID_WEZEL and ID_TYP_WEZLA = "
    "g2.ID_TYP_WEZLA)),"
    " (select ELEMENT from WEZEL_V where ID = g2.ID_WEZEL and ID_TYP_WEZLA = g2.ID_TYP_WEZLA), "
    "pt2.ID_TYP_SCHEMA,"
    " p2.NR, STATUSWLOKNA(wk.ID, p1.ID, p2.ID), B_PASEK, GETTRASADLAWLOKNA(wk.ID)";

// Each count is labelled with its table name, so a mismatch names the table.
TEST_F(Przyklad, HoldsTheDocumentedNumberOfRows) {
    const std::vector<std::pair<std::string, long long>> liczby = {
        {"SWIATLOWOD", 6},       {"WLOKNO", 53},        {"WEZEL", 20},
        {"WEZEL_KABEL", 18},     {"PORT", 60},          {"GNIAZDO", 68},
        {"TRASA_SW_POL", 14},    {"PATCHCORD", 3},      {"KOLOR", 10},
        {"URZADZENIE", 4},       {"MUFA", 3},           {"PRZELACZNICA", 2},
        {"STUDNIA", 4},          {"LOKALIZACJA", 5},    {"SLUP", 1},
        {"SZAFA_UL", 1},         {"TRANSLACJE_SDH", 4}, {"WIDOK_URZADZENIA_PORT", 5},
        {"WZOR_URZ_PODKLAD", 1},
    };
    // The table name is pasted straight into the statement, so the list must hold real table names
    // only.
    for (const auto& [tabela, liczba] : liczby)
        EXPECT_EQ(FBaza.Liczba("SELECT count(*) FROM " + tabela), liczba) << tabela;
    // GROUP BY 1 groups by ID_SWIATLOWOD. Cable 1 has 36 rows but only 24 distinct fibre numbers,
    // so some of its numbers repeat. Every other cable has one row per number.
    EXPECT_EQ(
        FBaza.Wiersze("SELECT ID_SWIATLOWOD, count(*), count(DISTINCT NR_WLOKNO) FROM WLOKNO GROUP BY 1"),
        (Wiersze{"1|36|24", "2|4|4", "3|2|2", "4|6|6", "5|3|3", "6|2|2"}));
    EXPECT_EQ(FBaza.Tekst("SELECT NR FROM SWIATLOWOD WHERE ID = " + std::to_string(IdKablaPrzykladu)),
              NrKablaPrzykladu);
}

TEST_F(Przyklad, KeepsTheRulesTheStatementsRelyOn) {
    // Each rule's Sql counts the rows that break it. Zero means the rule holds, and Opis labels
    // any failure.
    for (const auto& regula : RegulySpojnosci())
        EXPECT_EQ(FBaza.Liczba(regula.Sql), 0) << regula.Opis;
}

TEST_F(Przyklad, RoutesComeBackInTheDocumentedOrder) {
    struct TPrzypadek {
        // The cable id is pasted into the route statement as a number.
        int Kabel;
        // Pasted verbatim, so it is either "NULL" or a node row id written as text.
        std::string Parent;
        Wiersze Oczekiwane; // ELEMENT|LP
    };
    // For cable 1, parent "11" gives the same order as "NULL" because node 11 sits at LP 1
    // (checked below). Parent 16 is its last node, so the order is reversed with negative LP.
    // Cable 5 with parent 15 comes back negative too, so 15 is not its lp 1 node.
    const std::vector<TPrzypadek> przypadki = {
        {1, "NULL", {"L-201|1", "S-101|2", "S-102|3", "P-301|4", "SZ-401|5", "L-202|6"}},
        {1, "11", {"L-201|1", "S-101|2", "S-102|3", "P-301|4", "SZ-401|5", "L-202|6"}},
        {1, "16", {"L-202|-6", "SZ-401|-5", "P-301|-4", "S-102|-3", "S-101|-2", "L-201|-1"}},
        {2, "12", {"S-101|1", "S-103|2"}},
        {3, "17", {"S-103|1", "L-203|2"}},
        {4, "14", {"P-301|1", "S-104|2"}},
        {5, "15", {"SZ-401|-2", "L-204|-1"}},
        {6, "16", {"L-202|1", "L-205|2"}},
    };
    // The route is wrapped in a subquery so only ELEMENT and LP are compared. The failure message
    // names the case.
    for (const auto& p : przypadki)
        EXPECT_EQ(FBaza.Wiersze("select ELEMENT, LP from (" + Trasa(p.Kabel, p.Parent) + ")"), p.Oczekiwane)
            << "cable " << p.Kabel << " parent " << p.Parent;
    // LP 1 and LP 4 pick the first node and P-301. This checks the reserve lengths ZAPAS_1 and
    // ZAPAS_2, and ID_TYP_SCHEMA, which comes through WEZEL_V.
    EXPECT_EQ(FBaza.Wiersze("select id, ID_WEZEL, ZAPAS_1, ZAPAS_2, ID_ELEMENT, ID_TYP_SCHEMA from (" +
                            Trasa(1, "NULL") + ") where LP in (1, 4)"),
              (Wiersze{"101|11|0|20|201|41", "104|14|10|10|301|141"}));
}

TEST_F(Przyklad, MainCableFibresCarryTheirEnds) {
    // Only cable 1 is selected. Node, sockets, excluded and planned filters are all switched off.
    const std::string sql = Wlokna(KolumnyKonca2, "1", "NULL", "-1", "-1", "-1");
    const Wiersze wiersze = FBaza.Wiersze(sql);
    // 36 matches cable 1's row count in WLOKNO, so the same-node condition drops none of its
    // fibres. ASSERT stops the test before front() could be read from a short result.
    ASSERT_EQ(wiersze.size(), 36u);
    // front() is the first fibre by cable, then NR2INTEGERLEFT of the number, then id.
    EXPECT_EQ(wiersze.front(), "1001|1|702|PR-702|6|1|1|0|Łącze SDH Oliwa - Wrzeszcz, Rezerwa Grunwaldzka");
    // Fibre 1012 has NULL in every end column, which shows the left joins keep a fibre with no
    // socket 2. Fibre 1006 has a socket but NULL in the last column.
    const std::vector<std::pair<std::string, std::string>> fakty = {
        {"1005", "1005|5|501|SPL-501|8|WE|3|0|FTTH Oliwa - Kwiatowa 3"},
        {"1006", "1006|6|503|SPL-503|8|WE|0|0|NULL"},
        {"1010", "1010|10|502|SDH-502|8|L2|4|0|Łącze SDH Oliwa - Wrzeszcz"},
        {"1003", "1003|3|601|M-601|13|1|0|0|Rezerwa Grunwaldzka"},
        {"1012", "1012|12|NULL|NULL|NULL|NULL|0|0|NULL"},
        {"1123", "1123|23|602|M-602|13|15|0|1|NULL"},
        {"1224", "1224|24|602|M-602|13|15|0|1|NULL"},
    };
    // Each fact is read by filtering the full statement on one fibre id, so ordering plays no
    // part.
    for (const auto& [id, oczekiwany] : fakty)
        EXPECT_EQ(FBaza.Wiersze("select * from (" + sql + ") where ID = " + id), Wiersze{oczekiwany}) << id;
}

// A node id matches fibres at either end, so both the cable ending at S-101 and the branch leaving
// it come back.
TEST_F(Przyklad, FibresOfEveryCableThroughANode) {
    // S-101: the main fibres ending there and the branch cable K-002 leaving it.
    EXPECT_EQ(FBaza.Wiersze(Wlokna("wk.ID", "NULL", "12", "-1", "-1", "-1")),
              (Wiersze{"1003", "1004", "1011", "2001", "2002", "2003", "2004"}));
    // The fibre pass at M-601: other fibres at its spliced sockets.
    EXPECT_EQ(FBaza.Wiersze(Wlokna("wk.ID, wk.ID_GNIAZDO_1, wk.ID_WEZEL_2", "NULL", "NULL",
                                   "601011,601021,601031", "1003,1004,1011", "-1")),
              (Wiersze{"2001|601011|17", "2002|601021|17", "2003|601031|17"}));
    // The planned-splice pass at M-602: the fibres planned to be spliced there.
    EXPECT_EQ(FBaza.Wiersze(Wlokna("wk.ID, wk.ID_WEZEL_2", "NULL", "NULL", "-1", "-1", "4005, 4006")),
              (Wiersze{"4005|19", "4006|19"}));
}

// Joins TRASA_SW_POL to its status, to socket 1 and that socket's node, and to both fibres. It
// keeps rows whose either fibre lies on cable 1, whose node's parent is 14 and whose status id is
// 2. Each expected row pairs a cable 1 fibre with a planned fibre.
TEST_F(Przyklad, PlannedSplicesAreFoundInTheirNode) {
    const std::string sql = "select w.id_wezel_parent, w.id_element, g1.id_port, g1.id, w.ID_TYP_SCHEMA, "
                            "g1.id_typ_gniazda, w.element,"
                            " t.id_wlokno_1, t.id_wlokno_2 from trasa_sw_pol t, status s, gniazdo g1, "
                            "wezel_v w, wlokno w1, wlokno w2"
                            " where t.id_status = s.id and t.id_gniazdo_1 = g1.id and g1.id_wezel = w.id and "
                            "t.id_wlokno_1 = w1.id"
                            " and t.id_wlokno_2 = w2.id and (w1.id_swiatlowod = 1 or w2.id_swiatlowod = 1) "
                            "and w.id_wezel_parent = 14"
                            " and s.id = 2";
    // Socket type -1 appears in both expected rows.
    EXPECT_EQ(FBaza.Wiersze(sql), (Wiersze{"14|602|60211|602111|13|-1|M-602|1117|4005",
                                           "14|602|60212|602121|13|-1|M-602|1118|4006"}));
}

TEST_F(Przyklad, NodeDescriptionsAndLengths) {
    // Three ids are asked for but only two rows return: the inner join drops any id without both a
    // STUDNIA row and an address row of passport type 102. SK-3 shows that an address row can
    // exist while ADRES is NULL.
    EXPECT_EQ(
        FBaza.Wiersze("select s.OZNACZENIE, s.x, s.Y, v.MIASTO, v.ADRES from studnia s, wezel_adres_v v"
                      " where s.ID = v.ID_ELEMENT and v.ID_PASSPORT_TYPE = 102 and s.id in (101, 103, 104)"
                      " order by s.ID"),
        (Wiersze{"SK-1|5423123.5|6031456.25|Gdańsk|ul. Grunwaldzka 101",
                 "SK-3|5423050.75|6031200|Gdańsk|NULL"}));
    EXPECT_EQ(FBaza.Wiersze("select s.OZNACZENIE, v.MIASTO, v.ADRES from kart_szafa_ul_v s, wezel_adres_v v"
                            " where s.ID = v.ID_ELEMENT and v.ID_PASSPORT_TYPE = 172 and s.id = 401"),
              Wiersze{"SZU-12|Gdańsk|ul. Kołobrzeska 12"});
    EXPECT_EQ(FBaza.Wiersze("select s.x, s.Y, v.ADRES from slup s, wezel_adres_v v"
                            " where s.ID = v.ID_ELEMENT and v.ID_PASSPORT_TYPE = 241 and s.id = 301"),
              Wiersze{"5423450|6031710.5|ul. Słowackiego 5"});
    // NULL can stand in either name column. Each column is checked on its own.
    EXPECT_EQ(
        FBaza.Wiersze("select NAZWA, DRUGA_NAZWA from LOKALIZACJA where ID in (201, 202, 203) order by ID"),
        (Wiersze{"Centrala Oliwa|CO-1", "Węzeł Wrzeszcz|NULL", "NULL|Blok Brzozowa 7"}));
    // All four length functions come back in a single row. The length from node 101 to itself is
    // 0.
    EXPECT_EQ(
        FBaza.Wiersze(
            "select WEZEL_KABEL_DLUG_TRASOWA(101, 1, 104, NULL), WEZEL_KABEL_DLUG_TRASOWA(101, 1, 101, NULL),"
            " WEZEL_KABEL_DLUG_TRASOWA(101, 5, 501, 502), WEZEL_KABEL_DLUG_KABLOWA(101, 1, 106, NULL)"),
        Wiersze{"145|0|60|245.2"});
    // DLUGOSC is compared as text, so its decimal form must be exactly "895.2".
    EXPECT_EQ(FBaza.Tekst("SELECT DLUGOSC FROM SWIATLOWOD WHERE ID = 1"), "895.2");
}

TEST_F(Przyklad, DevicesSplittersAndPatchcords) {
    // The shared prefix ends in "g.ID in ", and each use appends a parenthesised subquery. It
    // returns device and socket data only for sockets of nodes with ID_TYP_WEZLA 5.
    const std::string gniazda =
        "select u.ID, u.NR, g.ID, g.NR, g.ID_PORT, p.NR from GNIAZDO g, PORT p, WEZEL w,"
        " URZADZENIE u where g.ID_PORT = p.ID and g.ID_WEZEL = w.ID"
        " and (w.ID_ELEMENT = u.ID and w.ID_TYP_WEZLA = 5) and g.ID in ";
    // The union reads both columns, so the socket at the other end is found whichever side holds
    // 503021.
    EXPECT_EQ(FBaza.Wiersze(gniazda +
                            "(select ID_GNIAZDO_1 from URZADZENIE_WLOKNO where ID_GNIAZDO_2 = 503021 union"
                            " select ID_GNIAZDO_2 from URZADZENIE_WLOKNO where ID_GNIAZDO_1 = 503021)"),
              Wiersze{"504|SPL-504|504011|WE|50401|WE"});
    // The same both-sides union over PATCHCORD's A columns.
    EXPECT_EQ(FBaza.Wiersze(gniazda +
                            "(select ID_GNIAZDO_1A from PATCHCORD where ID_GNIAZDO_2A = 503031 union"
                            " select ID_GNIAZDO_2A from PATCHCORD where ID_GNIAZDO_1A = 503031)"),
              Wiersze{"502|SDH-502|502051|T3|50205|T3"});
    EXPECT_EQ(
        FBaza.Liczba("select ID from URZADZENIE_WLOKNO where ID_URZADZENIE=504 and (ID_GNIAZDO_1=503021 or"
                     " ID_GNIAZDO_2=503021)"),
        1);
    // TRASA_SW_POL rows touching socket 503031 are taken with device 502's node on either side,
    // and the union removes duplicates.
    EXPECT_EQ(
        FBaza.Wiersze(
            "select ID_PATCHCORD, SYMBOL from (SELECT * FROM TRASA_SW_POL WHERE ID_WEZEL_SW_1=(SELECT ID"
            " FROM WEZEL WHERE ID_ELEMENT = 502 AND ID_TYP_WEZLA = 5 ) AND (ID_GNIAZDO_1 = 503031 OR"
            " ID_GNIAZDO_2 = 503031 ) UNION SELECT * FROM TRASA_SW_POL WHERE ID_WEZEL_SW_2=(SELECT ID"
            " FROM WEZEL WHERE ID_ELEMENT = 502 AND ID_TYP_WEZLA = 5 ) AND (ID_GNIAZDO_1 = 503031 OR"
            " ID_GNIAZDO_2 = 503031 ))"),
        Wiersze{"2|PC-02"});
    // Splitter sockets in primary-key order: the input first, then the outputs.
    EXPECT_EQ(FBaza.Wiersze(
                  "select g.NR from GNIAZDO g, PORT p, WEZEL w, URZADZENIE u where g.ID_PORT = p.ID"
                  " and g.ID_WEZEL = w.ID and (w.ID_ELEMENT = u.ID and w.ID_TYP_WEZLA = 5) and u.ID = 501"),
              (Wiersze{"WE", "1", "2", "3", "4", "5", "6", "7", "8"}));
    // Patchcords touching a socket, with the device at each end.
    const std::string patchcordy =
        "select swp.SYMBOL, swp.ID_PATCHCORD, swp.ID_GNIAZDO_1, swp.ID_GNIAZDO_2, g2.ID_TYP_GNIAZDA, "
        "pt2.ID_TYP_SCHEMA,"
        " p2.NR, (select ID_ELEMENT from WEZEL_V where (ID = g1.ID_WEZEL and ID_TYP_WEZLA = "
        "g1.ID_TYP_WEZLA)),"
        " (select ELEMENT from WEZEL_V where ID = g2.ID_WEZEL and ID_TYP_WEZLA = g2.ID_TYP_WEZLA)"
        " from TRASA_SW_POL swp left join GNIAZDO g1 on swp.ID_GNIAZDO_1 = g1.ID"
        " left join GNIAZDO g2 on swp.ID_GNIAZDO_2 = g2.ID left join WEZEL_V wg2 on g2.ID_WEZEL = wg2.ID"
        " left join PASSPORT_TYPE pt2 on wg2.ID_PASSPORT_TYPE = pt2.ID left join PORT p2 on g2.ID_PORT = "
        "p2.ID"
        " where swp.ID_PATCHCORD is not NULL and swp.id_gniazdo_1 is not null and swp.id_gniazdo_2 is not "
        "null"
        " and (swp.ID_GNIAZDO_1 in (LISTA) or swp.ID_GNIAZDO_2 in (LISTA))";
    // Every "LISTA" is replaced; the template holds two. i is assigned in the loop condition
    // before any use.
    auto zLista = [&](const std::string& ALista) {
        std::string sql = patchcordy;
        for (size_t i; (i = sql.find("LISTA")) != std::string::npos;)
            sql.replace(i, 5, ALista);
        return sql;
    };
    // g1 gives the element id at end 1, and g2 gives the socket type, schema type, port and
    // element name at end 2.
    EXPECT_EQ(FBaza.Wiersze(zLista("702021")), Wiersze{"PC-01|1|702021|502031|-2|8|T1|702|SDH-502"});
    EXPECT_EQ(FBaza.Wiersze(zLista("701032")), Wiersze{"PC-03|3|701032|701051|-2|6|5|701|PR-701"});
}

TEST_F(Przyklad, SdhInputPortAndItsFallback) {
    // For device D, counts how often each port appears on either side of TRANSLACJE_SDH. Ports are
    // sorted by that count, highest first, then by port name.
    const std::string wejscie =
        "Select Distinct t.ID_PORT_1 As idport, p.nr As nazwaport, Count(t.ID_PORT_1) As liczbaport From "
        "TRANSLACJE_SDH t"
        " JOIN PORT p on t.id_port_1 = p.id Where t.ID_URZADZENIE = D Group by t.ID_PORT_1, p.nr UNION"
        " Select Distinct t.ID_PORT_2 As idport, p.nr As nazwaport, Count(t.ID_PORT_2) As liczbaport From "
        "TRANSLACJE_SDH t"
        " JOIN PORT p on t.id_port_2 = p.id Where t.ID_URZADZENIE = D Group by t.ID_PORT_2, p.nr"
        " order by 3 desc nulls first, 2 asc nulls last";
    // Each "= D" is replaced with the device id. The replacement text never contains "= D", so the
    // loop ends.
    auto dla = [&](const std::string& AUrzadzenie) {
        std::string sql = wejscie;
        for (size_t i; (i = sql.find("= D")) != std::string::npos;)
            sql.replace(i, 3, "= " + AUrzadzenie);
        return FBaza.Wiersze(sql);
    };
    // L1 appears three times and T1 twice. The ports seen once are ordered by name: L2, T2, T3.
    EXPECT_EQ(dla("502"), (Wiersze{"50201|L1|3", "50203|T1|2", "50202|L2|1", "50204|T2|1", "50205|T3|1"}));
    // Device 501 has no translations. The fallback below then takes its first port by id, WE.
    EXPECT_TRUE(dla("501").empty());
    EXPECT_EQ(
        FBaza.Wiersze("select nr, id as idport from PORT t where id_urzadzenie = 501 order by id").front(),
        "WE|50101");
}

TEST_F(Przyklad, EditorFindsItsElementsViewAndPicture) {
    // The left join on SZAFA_NR_U brings in the size name and the U and dziura values for the
    // device's id_wymiar.
    EXPECT_EQ(
        FBaza.Wiersze(
            "select u.wysokosc, u.szerokosc, u.glebokosc, snu.nazwa, snu.u, snu.dziura,"
            " u.id_passport_type, u.nr from urzadzenie u left join szafa_nr_u snu on snu.id = u.id_wymiar"
            " where u.id = 502"),
        Wiersze{"88.9|482.6|240|2U|2|0|200|SDH-502"});
    EXPECT_EQ(FBaza.Wiersze("select snu.u, snu.dziura, nr from przelacznica u left join szafa_nr_u snu"
                            " on snu.id = u.id_wymiar where u.id = 701"),
              Wiersze{"2|1|PR-701"});
    EXPECT_EQ(
        FBaza.Wiersze("SELECT WU.ID, WU.SZEROKOSC, WU.WYSOKOSC, WU.ID_PODKLAD, WUT.NAZWA, WUT.SZEROKOSC,"
                      " WUT.WYSOKOSC FROM WIDOK_URZADZENIA WU JOIN WIDOK_URZADZENIA_POWIAZANIE WUP"
                      " ON WUP.ID_WIDOK = WU.ID JOIN WIDOK_URZADZENIA_TYP WUT ON WUT.ID = WU.WU_TYP"
                      " WHERE WU.WU_TYP = 1 AND WUP.ID_PASSPORT_TYPE = 200 AND WUP.ID_ELEMENT = 502"),
        Wiersze{"1|483|89|1|Widok z przodu|SZEROKOSC|WYSOKOSC"});
    // The device's own ports and those of devices standing in it, then its electrical ports.
    EXPECT_EQ(
        FBaza.Wiersze("select ID, NR, RZAD, KOLUMNA, 1 AS RODZAJ from PORT where id_wezel in ("
                      " select id from WEZEL_V where id_typ_schema = 8 and id_element = 502 union"
                      " select id from WEZEL_V where id_wezel_parent = (select id from wezel_v"
                      " where id_typ_schema = 8 and id_element = 502)) union"
                      " select ID, NR, NULL AS RZAD, NULL AS KOLUMNA, 2 AS RODZAJ from EL_URZADZENIE_PORTY"
                      " where id_akt_urz = 502"),
        (Wiersze{"1|ZAS-1|NULL|NULL|2", "2|ZAS-2|NULL|NULL|2", "3|ETH-1|NULL|NULL|2", "50201|L1|1|1|1",
                 "50202|L2|1|2|1", "50203|T1|2|1|1", "50204|T2|2|2|1", "50205|T3|2|3|1"}));
    // A switchboard's ports include those of the splitter standing in it.
    EXPECT_EQ(
        FBaza.Liczba("select count(*) from (select ID from port where id_wezel in (select id from WEZEL_V"
                     " where id_typ_schema = 6 and id_element = 702 union select id from WEZEL_V"
                     " where id_wezel_parent = (select id from wezel_v where id_typ_schema = 6"
                     " and id_element = 702)))"),
        4 + 5);
    // T1 has NULL sizes, and ZAS-1 also has a row here.
    EXPECT_EQ(FBaza.Wiersze(
                  "select nr, rozmiar_x, rozmiar_y, b_rodzaj from widok_urzadzenia_port where id_widok = 1"),
              (Wiersze{"L1|12|10|1", "L2|12|10|1", "T1|NULL|NULL|1", "T2|12|10|2", "ZAS-1|20|15|2"}));
    // Each sequence value equals the sample's row count for its table, for example 5 for
    // WIDOK_URZADZENIA_PORT.
    EXPECT_EQ(FBaza.Wiersze("SELECT NAME, VALUE FROM EMU_SEQUENCE ORDER BY NAME"),
              (Wiersze{"WIDOK_URZADZENIA_PORT_SEQ|5", "WIDOK_URZADZENIA_POW_SEQ|1", "WIDOK_URZADZENIA_SEQ|1",
                       "WZOR_URZ_PODKLAD_SEQ|1"}));
    // The picture is checked by its size against ObrazPrzykladu() and by the hex of its first
    // three and last two bytes.
    EXPECT_EQ(FBaza.Wiersze(
                  "select id, nazwa_pliku, length(obraz), hex(substr(obraz, 1, 3)), hex(substr(obraz, -2))"
                  " from wzor_urz_podklad where id = 1"),
              Wiersze{"1|VORN_WZOR_00000000000000000001.jpg|" + std::to_string(ObrazPrzykladu().size()) +
                      "|FFD8FF|FFD9"});
}

TEST_F(Przyklad, ColourNamesCoverTenOfTheTwelveColours) {
    // Of the four colour values asked for, only two have a name.
    EXPECT_EQ(
        FBaza.Wiersze(
            "select nazwa from kolor where kolor in (16711680, 255, 13353215, 16776960) order by kolor"),
        (Wiersze{"czerwony", "niebieski"}));
    // Fibres use 12 distinct colour values while KOLOR holds 10 rows, so two colours have no name.
    EXPECT_EQ(FBaza.Liczba("select count(DISTINCT KOLOR) from WLOKNO"), 12);
}

TEST(PrzykladSystemowy, ScannedFilesOfThePicture) {
    // false means no schema is created automatically, so the system schema is created here
    // instead.
    TBazaTestowa baza(false);
    UtworzSchematSystemowy(baza.Db());
    WypelnijPrzykladSystemowy(baza.Db());
    baza.Wykonaj("PRAGMA case_sensitive_like = ON");
    EXPECT_EQ(
        baza.Wiersze("select id from vorn_scan where file_name like 'VORN_WZOR_00000000000000000001.%'"),
        (Wiersze{"1", "2"}));
}

TEST(PrzykladPusty, RefusesADatabaseThatAlreadyHoldsRowsAndLeavesItUnchanged) {
    TBazaTestowa baza;
    WypelnijPrzyklad(baza.Db());
    // The second fill throws, and the row count stays at the 53 set by the first fill.
    EXPECT_THROW(WypelnijPrzyklad(baza.Db()), std::runtime_error);
    EXPECT_EQ(baza.Liczba("SELECT count(*) FROM WLOKNO"), 53);
}

} // namespace

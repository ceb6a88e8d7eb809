// Synthetic networks: the same seed gives the same database, the sizes are those asked
// for, and the data keeps the rules the statements rely on.
#include "BazaTestowa.h"
#include "Spojnosc.h"
#include "Syntetyczna.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Every row of every table, in rowid order.
std::vector<std::string> Zrzut(TBazaTestowa& ABaza) {
    std::vector<std::string> zrzut;
    for (const auto& tabela :
         ABaza.Wiersze("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        zrzut.push_back("== " + tabela);
        const std::string klucz = tabela == "WEZEL_ADRES" ? "ID_PASSPORT_TYPE, ID_ELEMENT" : "rowid";
        for (const auto& w : ABaza.Wiersze("SELECT * FROM \"" + tabela + "\" ORDER BY " + klucz))
            zrzut.push_back(w);
    }
    return zrzut;
}

TParametrySyntetyczne Parametry(int AWezly, int AWlokna, int AOdgalezienia, int AGlebokosc,
                                std::uint64_t AZiarno) {
    TParametrySyntetyczne p;
    p.Wezly = AWezly;
    p.Wlokna = AWlokna;
    p.Odgalezienia = AOdgalezienia;
    p.Glebokosc = AGlebokosc;
    p.Ziarno = AZiarno;
    return p;
}

TEST(Syntetyczna, SameSeedSameDatabaseOtherSeedOtherDatabase) {
    TBazaTestowa a, b, c;
    WypelnijSyntetyczna(a.Db(), Parametry(12, 60, 5, 2, 7));
    WypelnijSyntetyczna(b.Db(), Parametry(12, 60, 5, 2, 7));
    WypelnijSyntetyczna(c.Db(), Parametry(12, 60, 5, 2, 8));
    const auto zrzutA = Zrzut(a);
    EXPECT_EQ(zrzutA, Zrzut(b));
    EXPECT_NE(zrzutA, Zrzut(c));
}

TEST(Syntetyczna, SizesAreThoseAskedFor) {
    struct TPrzypadek {
        TParametrySyntetyczne Parametry;
        long long WloknaRazem; // F + B * D * min(12, F / B)
    };
    const std::vector<TPrzypadek> przypadki = {
        {Parametry(2, 1, 0, 1, 1), 1},
        {Parametry(5, 24, 2, 1, 1), 24 + 2 * 1 * 12},
        {Parametry(4, 30, 4, 3, 3), 30 + 4 * 3 * 7},
        {Parametry(3, 5, 5, 2, 9), 5 + 5 * 2 * 1},
        {Parametry(9, 200, 3, 1, 4), 200 + 3 * 1 * 12},
    };
    for (const auto& p : przypadki) {
        const auto& q = p.Parametry;
        SCOPED_TRACE("N " + std::to_string(q.Wezly) + " F " + std::to_string(q.Wlokna) + " B " +
                     std::to_string(q.Odgalezienia) + " D " + std::to_string(q.Glebokosc));
        TBazaTestowa baza;
        WypelnijSyntetyczna(baza.Db(), q);
        EXPECT_EQ(baza.Liczba("SELECT count(*) FROM WEZEL_KABEL WHERE ID_ELEMENT = 1"), q.Wezly);
        EXPECT_EQ(baza.Liczba("SELECT count(*) FROM WLOKNO WHERE ID_SWIATLOWOD = 1"), q.Wlokna);
        EXPECT_EQ(baza.Liczba("SELECT count(*) FROM SWIATLOWOD"), 1 + q.Odgalezienia * q.Glebokosc);
        EXPECT_EQ(baza.Liczba("SELECT count(*) FROM WLOKNO"), p.WloknaRazem);
        // One switchboard socket per main fibre and one splice per branch fibre.
        EXPECT_EQ(baza.Liczba("SELECT count(*) FROM GNIAZDO"), p.WloknaRazem);
        EXPECT_EQ(baza.Tekst("SELECT NR FROM SWIATLOWOD WHERE ID = 1"), NrKablaSyntetycznego);
    }
}

TEST(Syntetyczna, KeepsTheRulesTheStatementsRelyOn) {
    TBazaTestowa baza;
    WypelnijSyntetyczna(baza.Db(), Parametry(15, 150, 8, 3, 11));
    for (const auto& regula : RegulySpojnosci())
        EXPECT_EQ(baza.Liczba(regula.Sql), 0) << regula.Opis;
}

TEST(Syntetyczna, EverySpliceJoinsTheArrivingFibreToTheLeavingOne) {
    TBazaTestowa baza;
    WypelnijSyntetyczna(baza.Db(), Parametry(10, 40, 4, 2, 5));
    // Each splice has exactly one fibre ending and one starting in it, of different cables,
    // and the leaving cable's route starts at the node where the arriving fibre ends.
    EXPECT_EQ(baza.Liczba("SELECT count(*) FROM GNIAZDO g WHERE g.ID_TYP_GNIAZDA = -1 AND NOT ("
                          " (SELECT count(*) FROM WLOKNO WHERE ID_GNIAZDO_2 = g.ID) = 1 AND"
                          " (SELECT count(*) FROM WLOKNO WHERE ID_GNIAZDO_1 = g.ID) = 1)"),
              0);
    EXPECT_EQ(baza.Liczba("SELECT count(*) FROM WLOKNO a JOIN WLOKNO b ON b.ID_GNIAZDO_1 = a.ID_GNIAZDO_2"
                          " JOIN WEZEL_KABEL k ON k.ID_ELEMENT = b.ID_SWIATLOWOD AND k.LP = 1"
                          " WHERE a.ID_SWIATLOWOD = b.ID_SWIATLOWOD OR k.ID_WEZEL <> a.ID_WEZEL_2"
                          " OR b.ID_WEZEL_1 <> a.ID_WEZEL_2"),
              0);
    EXPECT_EQ(baza.Liczba("SELECT count(*) FROM GNIAZDO WHERE ID_TYP_GNIAZDA = -1"), 4 * 2 * 10);
    // Branches never leave at the first node.
    EXPECT_EQ(baza.Liczba("SELECT count(*) FROM WLOKNO WHERE ID_SWIATLOWOD = 1 AND ID_WEZEL_2 = ID_WEZEL_1"),
              0);
}

// Segmented branch cables: every fibre number of a branch cable has two rows, the first
// segment arriving at one socket of the closure halfway and the second leaving from another.
TEST(Syntetyczna, SegmentedBranchCablesRepeatTheirFibreNumbers) {
    TBazaTestowa baza;
    TParametrySyntetyczne p = Parametry(10, 40, 4, 2, 5);
    p.Odcinki = true;
    WypelnijSyntetyczna(baza.Db(), p);
    // 40 main fibres; 4 branches, 2 cables deep, 10 numbers each, two segments a number.
    EXPECT_EQ(baza.Liczba("SELECT count(*) FROM WLOKNO"), 40 + 4 * 2 * 10 * 2);
    EXPECT_EQ(baza.Liczba("SELECT count(*) FROM WLOKNO WHERE ID_SWIATLOWOD = 1 AND NR_ODCINKA IS NOT NULL"),
              0);
    EXPECT_EQ(
        baza.Liczba("SELECT count(*) FROM (SELECT ID_SWIATLOWOD, NR_WLOKNO FROM WLOKNO"
                    " WHERE ID_SWIATLOWOD > 1 GROUP BY 1, 2 HAVING count(*) = 2"
                    " AND min(NR_ODCINKA) = NR_WLOKNO || '/1' AND max(NR_ODCINKA) = NR_WLOKNO || '/2')"),
        4 * 2 * 10);
    EXPECT_EQ(baza.Liczba("SELECT count(*) FROM WEZEL_KABEL WHERE ID_ELEMENT = 2"), 3);
    // The first segment ends where the second starts, at two sockets of the same closure.
    EXPECT_EQ(
        baza.Liczba("SELECT count(*) FROM WLOKNO a JOIN WLOKNO b ON b.ID_SWIATLOWOD = a.ID_SWIATLOWOD"
                    " AND b.NR_WLOKNO = a.NR_WLOKNO AND b.NR_ODCINKA LIKE '%/2'"
                    " JOIN GNIAZDO ga ON ga.ID = a.ID_GNIAZDO_2 JOIN GNIAZDO gb ON gb.ID = b.ID_GNIAZDO_1"
                    " WHERE a.NR_ODCINKA LIKE '%/1' AND a.ID_WEZEL_2 = b.ID_WEZEL_1"
                    " AND ga.ID_WEZEL = gb.ID_WEZEL AND ga.ID <> gb.ID"),
        4 * 2 * 10);
    for (const auto& regula : RegulySpojnosci())
        EXPECT_EQ(baza.Liczba(regula.Sql), 0) << regula.Opis;
}

// Tubes of 12 fibres: a cable of 145 fibres reaches tube 13, which starts the tube colours
// again (blue) and is striped; tube 12 (aqua) is the last without a stripe.
TEST(Syntetyczna, TubesAboveTwelveAreStripedAndRepeatTheColours) {
    TBazaTestowa baza;
    WypelnijSyntetyczna(baza.Db(), Parametry(2, 145, 0, 1, 1));
    const std::string niebieski = std::to_string(0xFF0000);
    const std::string pomaranczowy = std::to_string(0x00A5FF);
    const std::string turkusowy = std::to_string(0xFFFF00);
    EXPECT_EQ(
        baza.Wiersze("SELECT NR_WLOKNO, TUBA, KOLORTUBY, KOLOR, B_PASEK FROM WLOKNO WHERE ID_SWIATLOWOD = 1 "
                     "AND NR_WLOKNO IN ('1', '12', '13', '144', '145') ORDER BY ID"),
        (std::vector<std::string>{
            "1|1|" + niebieski + "|" + niebieski + "|0", "12|1|" + niebieski + "|" + turkusowy + "|0",
            "13|2|" + pomaranczowy + "|" + niebieski + "|0", "144|12|" + turkusowy + "|" + turkusowy + "|0",
            "145|13|" + niebieski + "|" + niebieski + "|1"}));
}

TEST(Syntetyczna, RefusesParametersOutsideTheirRange) {
    const std::vector<TParametrySyntetyczne> zle = {
        Parametry(1, 10, 0, 1, 1), Parametry(2, 0, 0, 1, 1), Parametry(2, 3, 4, 1, 1),
        Parametry(2, 3, -1, 1, 1), Parametry(2, 3, 1, 0, 1),
    };
    for (const auto& p : zle) {
        TBazaTestowa baza;
        EXPECT_THROW(WypelnijSyntetyczna(baza.Db(), p), std::invalid_argument);
        EXPECT_EQ(baza.Liczba("SELECT count(*) FROM WLOKNO"), 0);
    }
}

} // namespace

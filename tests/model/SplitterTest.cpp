// Splitters at a node (their fibres, sockets, internal fibres, fibres and patchcords
// between splitters, free ports, port order), the order of a node's splitters, and the
// planned splices.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BazaModelu.h"
#include "SiecTestowa.h"
#include "Swiatlowod.h"
#include "TypySchematu.h"
#include "Wspolne.h"

namespace {

// On top of the shared network:
// - L-3 holds splitter SPL-A (501, row 51, catalogue -3: free ports shown) with input
//   "WE" (socket 51011) and outputs "1", "2", "3", "10", "4" (51021, 51031, 51041,
//   51051, 51061; the ids follow that order), and SPL-B (502, row 52, catalogue 11)
//   with "WE", "1", "2" (52011, 52021, 52031);
// - K1's fibre 1 (601) enters SPL-A; K2's fibres 1 (701) and 2 (702) leave its outputs
//   "10" and "3" for S-9; output "1" feeds SPL-B's input (URZADZENIE_WLOKNO 1), output
//   "2" is patched to SPL-B's "1" (PC-S); output "4" is free;
// - K1's fibre 2 (602) ends in M-1 at S-2 in socket 3012; a splice in socket 3011 to
//   K3's fibre 1 (801, S-2 to S-9, no sockets) is planned.
constexpr const char* Splittery = R"SQL(
INSERT INTO SWIATLOWOD (ID, NR, ID_TYP_SWIATLOWODU) VALUES (3, 'K3', 1);
INSERT INTO WEZEL_KABEL (ID, ID_WEZEL, ID_ELEMENT, ID_TYP_ELEMENTU, LP) VALUES
  (21, 13, 2, 101, 1), (22, 19, 2, 101, 2), (31, 12, 3, 101, 1), (32, 19, 3, 101, 2);
INSERT INTO TYP_URZADZENIA (ID, NAZWA) VALUES (1, 'Splitter');
INSERT INTO TYP_URZADZENIA_MODEL (ID, NAZWA) VALUES (1, '1x4 PLC');
INSERT INTO KARTOTEKA_URZADZEN (ID, NAZWA) VALUES (-3, 'Splitter z wolnymi portami'), (11, 'Splitter');
INSERT INTO URZADZENIE (ID, NR, ID_STATUS, ID_WEZEL, ID_TYP_URZADZENIA, ID_TYP_URZADZENIA_MODEL,
                        ID_KARTOTEKA_URZADZEN, ID_PASSPORT_TYPE) VALUES
  (501, 'SPL-A', 1, 13, 1, 1, -3, 7), (502, 'SPL-B', 1, 13, 1, 1, 11, 7);
INSERT INTO WEZEL (ID, ID_ELEMENT, ID_TYP_WEZLA, ID_PASSPORT_TYPE, ID_WEZEL_PARENT, ELEMENT) VALUES
  (51, 501, 5, 7, 13, 'SPL-A'), (52, 502, 5, 7, 13, 'SPL-B');
INSERT INTO PORT (ID, NR, ID_WEZEL, ID_URZADZENIE) VALUES
  (5101, 'WE', 51, 501), (5102, '1', 51, 501), (5103, '2', 51, 501), (5104, '3', 51, 501),
  (5105, '10', 51, 501), (5106, '4', 51, 501),
  (5201, 'WE', 52, 502), (5202, '1', 52, 502), (5203, '2', 52, 502);
INSERT INTO GNIAZDO (ID, NR, ID_TYP_GNIAZDA, ID_PORT, ID_WEZEL, ID_TYP_WEZLA) VALUES
  (51011, 'WE', -2, 5101, 51, 5), (51021, '1', -2, 5102, 51, 5), (51031, '2', -2, 5103, 51, 5),
  (51041, '3', -2, 5104, 51, 5), (51051, '10', -2, 5105, 51, 5), (51061, '4', -2, 5106, 51, 5),
  (52011, 'WE', -2, 5201, 52, 5), (52021, '1', -2, 5202, 52, 5), (52031, '2', -2, 5203, 52, 5);
INSERT INTO URZADZENIE_WLOKNO (ID, ID_URZADZENIE, ID_GNIAZDO_1, ID_GNIAZDO_2) VALUES (1, 502, 51021, 52011);
INSERT INTO PATCHCORD (ID, ID_GNIAZDO_1A, ID_GNIAZDO_2A) VALUES (1, 51031, 52021);
INSERT INTO TRASA_SW_POL (ID, ID_STATUS, ID_GNIAZDO_1, ID_GNIAZDO_2, ID_WLOKNO_1, ID_WLOKNO_2, ID_PATCHCORD,
                          SYMBOL, ID_WEZEL_SW_1, ID_WEZEL_SW_2) VALUES
  (1, 1, 51031, 52021, NULL, NULL, 1, 'PC-S', 51, 52),
  (11, 2, 3011, NULL, 602, 801, NULL, NULL, 21, NULL);
INSERT INTO WLOKNO (ID, ID_SWIATLOWOD, NR_WLOKNO, ID_WEZEL_1, ID_WEZEL_2, ID_GNIAZDO_1, ID_GNIAZDO_2, TUBA,
                    B_PASEK) VALUES
  (601, 1, '1', 11, 13, NULL, 51011, '1', 1),
  (602, 1, '2', 11, 12, NULL, 3012, '1', 0),
  (701, 2, '1', 13, 19, 51051, NULL, '1', 1),
  (702, 2, '2', 13, 19, 51041, NULL, '1', 1),
  (801, 3, '1', 12, 19, NULL, NULL, '1', 0);
)SQL";

std::vector<int> Id(const std::vector<std::unique_ptr<TWlokno>>& AWlokna) {
    std::vector<int> wynik;
    for (const auto& wlokno : AWlokna)
        wynik.push_back(wlokno->Id());
    return wynik;
}

std::vector<int> IdPortow(const TUrzadzenie& AUrzadzenie) {
    std::vector<int> wynik;
    for (const auto& port : AUrzadzenie.PortArray())
        wynik.push_back(port->Id());
    return wynik;
}

int IdGniazda(const TGniazdo* AGniazdo) {
    return AGniazdo ? AGniazdo->Id() : -1;
}

class SplitterTest : public ::testing::Test {
protected:
    TWspolneTestu FWspolne;

    static std::unique_ptr<TSwiatlowod> Przygotowany(TBazaModelu& ABaza) {
        auto kabel = std::make_unique<TSwiatlowod>(&ABaza.Dm(), nullptr, 1, "K1", "", "ZW-NOTKtsd 12J");
        DodajTrase(*kabel, ABaza.Dm());
        EXPECT_TRUE(kabel->PrepareWlokna());
        EXPECT_TRUE(kabel->PrepareWezly());
        return kabel;
    }
};

} // namespace

TEST_F(SplitterTest, SplittersOfANode) {
    struct TPrzypadek {
        bool WolnePorty;
        std::vector<int> PortyA;   // SPL-A's ports, input first, outputs by number
        std::vector<int> WyjsciaA; // sockets its internal fibres lead to from the input
    };
    const TPrzypadek przypadki[] = {
        {false, {5101, 5102, 5103, 5104, 5105}, {51021, 51031, 51041, 51051}},
        {true, {5101, 5102, 5103, 5104, 5106, 5105}, {51021, 51031, 51041, 51061, 51051}},
    };
    TBazaModelu baza(std::string(SiecTestowa) + Splittery);
    for (const TPrzypadek& p : przypadki) {
        SCOPED_TRACE(p.WolnePorty ? "free ports shown" : "free ports hidden");
        ResetujWspolne();
        Wspolne().WolnePortySplittera = p.WolnePorty;
        const auto kabel = Przygotowany(baza);
        const TWezel& l3 = *kabel->WezelArray()[2];

        // SPL-B joins the node through the fibre between the splitters.
        ASSERT_EQ(l3.UrzadzenieArray().size(), 2u);
        const TUrzadzenie& a = *l3.UrzadzenieArray()[0];
        const TUrzadzenie& b = *l3.UrzadzenieArray()[1];
        EXPECT_EQ(a.Id(), 501);
        EXPECT_EQ(b.Id(), 502);
        EXPECT_EQ(b.SchemaType(), tsSplitter);
        EXPECT_EQ(b.Nr(), "SPL-B");

        EXPECT_EQ(IdPortow(a), p.PortyA);
        for (const auto& port : a.PortArray())
            EXPECT_EQ(port->Gniazdo()->SchemaType(), tsGniazdoZlacze);
        EXPECT_EQ(a.NrWloknaWejsciowegoSplitera(), "1");
        ASSERT_EQ(a.WloknoSpliteraArray().size(), p.WyjsciaA.size());
        for (std::size_t i = 0; i < p.WyjsciaA.size(); ++i) {
            EXPECT_EQ(IdGniazda(a.WloknoSpliteraArray()[i]->Gniazdo1()), 51011);
            EXPECT_EQ(IdGniazda(a.WloknoSpliteraArray()[i]->Gniazdo2()), p.WyjsciaA[i]);
        }

        // SPL-B (catalogue 11) never shows its free output "2"; nothing enters it from a cable.
        EXPECT_EQ(IdPortow(b), (std::vector<int>{5201, 5202}));
        EXPECT_EQ(b.NrWloknaWejsciowegoSplitera(), "");
        ASSERT_EQ(b.WloknoSpliteraArray().size(), 1u);
        EXPECT_EQ(IdGniazda(b.WloknoSpliteraArray()[0]->Gniazdo1()), 52011);
        EXPECT_EQ(IdGniazda(b.WloknoSpliteraArray()[0]->Gniazdo2()), 52021);

        // One fibre between the splitters: SPL-B's reading finds no fibre of its own.
        ASSERT_EQ(l3.WloknoMiedzySpliteramiArray().size(), 1u);
        const TWloknoMiedzySpliterami& ws = *l3.WloknoMiedzySpliteramiArray()[0];
        EXPECT_EQ(ws.Id(), 1);
        EXPECT_EQ(ws.Gniazdo1(), a.FindGniazdo(51021));
        EXPECT_EQ(ws.Gniazdo2(), b.FindGniazdo(52011));

        // The patchcord between the splitters, read from both, kept once.
        ASSERT_EQ(l3.PatchcordArray().size(), 1u);
        const TPatchcord& pc = *l3.PatchcordArray()[0];
        EXPECT_EQ(pc.Id(), 1);
        EXPECT_EQ(pc.Nr(), "PC-S");
        EXPECT_EQ(pc.Gniazdo1(), a.FindGniazdo(51031));
        EXPECT_EQ(pc.Gniazdo2(), b.FindGniazdo(52021));
        EXPECT_EQ(pc.UrzadzenieParent(), &a);

        // K2 leaves two outputs; the input, which carries K1's own fibre, adds no cable.
        ASSERT_EQ(l3.SwiatlowodArray().size(), 1u);
        const TSwiatlowod& k2 = *l3.SwiatlowodArray()[0];
        EXPECT_EQ(k2.Nr(), "K2");
        std::vector<int> wlokna = Id(k2.WloknoArray());
        std::sort(wlokna.begin(), wlokna.end());
        EXPECT_EQ(wlokna, (std::vector<int>{701, 702}));
        ASSERT_EQ(k2.WezelArray().size(), 1u);
        EXPECT_EQ(k2.WezelArray()[0]->WezelID(), 19);
        for (const auto& [id, gniazdo] : {std::pair{701, 51051}, std::pair{702, 51041}}) {
            SCOPED_TRACE(id);
            const TWlokno* w = k2.FindWlokno(id);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->Gniazdo1(), a.FindGniazdo(gniazdo));
            EXPECT_EQ(w->Gniazdo2(), nullptr);
            EXPECT_EQ(w->Wezel1(), &l3);
            EXPECT_EQ(w->Wezel2(), k2.WezelArray()[0].get());
            EXPECT_EQ(w->Trasa(), ""); // the splitter reading has no route nor stripe
            EXPECT_FALSE(w->Pasek());
        }
    }
}

TEST_F(SplitterTest, PlannedSpliceBringsTheFibreToBeSpliced) {
    TBazaModelu baza(std::string(SiecTestowa) + Splittery);
    for (const bool spawyPlanowane : {true, false}) {
        SCOPED_TRACE(spawyPlanowane);
        ResetujWspolne();
        Wspolne().SpawyPlanowane = spawyPlanowane;
        const auto kabel = Przygotowany(baza);
        const TWezel& s2 = *kabel->WezelArray()[1];
        const TUrzadzenie& m1 = *s2.UrzadzenieArray()[0];
        if (!spawyPlanowane) {
            // K1's fibre stays in its present socket and nothing is spliced to it.
            EXPECT_EQ(m1.FindGniazdo(3011), nullptr);
            EXPECT_TRUE(s2.SwiatlowodArray().empty());
            continue;
        }
        const TGniazdo* spaw = m1.FindGniazdo(3011);
        ASSERT_NE(spaw, nullptr);
        ASSERT_EQ(s2.SwiatlowodArray().size(), 1u);
        const TSwiatlowod& k3 = *s2.SwiatlowodArray()[0];
        EXPECT_EQ(k3.Nr(), "K3");
        ASSERT_EQ(Id(k3.WloknoArray()), (std::vector<int>{801}));
        const TWlokno& w801 = *k3.WloknoArray()[0];
        EXPECT_EQ(w801.Gniazdo1(), spaw);
        EXPECT_EQ(w801.Gniazdo2(), nullptr);
        EXPECT_EQ(w801.Wezel1(), &s2);
        EXPECT_EQ(w801.Wezel2()->WezelID(), 19);
        EXPECT_EQ(spaw->Wlokno1(), kabel->FindWlokno(602));
        EXPECT_EQ(spaw->Wlokno2(), &w801);
    }
}

TEST_F(SplitterTest, SplitterWithTheSmallestInputFibreGoesFirst) {
    // Three splitters in L-3, met in the order of their input fibres 12 (read at S-1),
    // 3 and 7 (read at S-2).
    TBazaModelu baza(std::string(SiecTestowa) + R"SQL(
INSERT INTO URZADZENIE (ID, NR, ID_STATUS, ID_WEZEL, ID_KARTOTEKA_URZADZEN, ID_PASSPORT_TYPE) VALUES
  (511, 'SPL-12', 1, 13, 11, 7), (512, 'SPL-3', 1, 13, 11, 7), (513, 'SPL-7', 1, 13, 11, 7);
INSERT INTO WEZEL (ID, ID_ELEMENT, ID_TYP_WEZLA, ID_PASSPORT_TYPE, ID_WEZEL_PARENT, ELEMENT) VALUES
  (61, 511, 5, 7, 13, 'SPL-12'), (62, 512, 5, 7, 13, 'SPL-3'), (63, 513, 5, 7, 13, 'SPL-7');
INSERT INTO PORT (ID, NR, ID_WEZEL, ID_URZADZENIE) VALUES
  (5111, 'WE', 61, 511), (5121, 'WE', 62, 512), (5131, 'WE', 63, 513);
INSERT INTO GNIAZDO (ID, NR, ID_TYP_GNIAZDA, ID_PORT, ID_WEZEL, ID_TYP_WEZLA) VALUES
  (51111, 'WE', -2, 5111, 61, 5), (51211, 'WE', -2, 5121, 62, 5), (51311, 'WE', -2, 5131, 63, 5);
INSERT INTO WLOKNO (ID, ID_SWIATLOWOD, NR_WLOKNO, ID_WEZEL_1, ID_WEZEL_2, ID_GNIAZDO_1, ID_GNIAZDO_2) VALUES
  (611, 1, '12', 11, 13, NULL, 51111), (612, 1, '3', 12, 13, NULL, 51211), (613, 1, '7', 12, 13, NULL, 51311);
)SQL");
    const auto kabel = Przygotowany(baza);
    std::vector<std::string> kolejnosc;
    for (const auto& urzadzenie : kabel->WezelArray()[2]->UrzadzenieArray())
        kolejnosc.push_back(urzadzenie->NrWloknaWejsciowegoSplitera());
    EXPECT_EQ(kolejnosc, (std::vector<std::string>{"3", "12", "7"}));
}

TEST_F(SplitterTest, PatchcordBetweenSplittersNeedsAPatchcordId) {
    std::string dane = std::string(SiecTestowa) + Splittery;
    const std::string z = "(1, 1, 51031, 52021, NULL, NULL, 1, 'PC-S', 51, 52)";
    dane.replace(dane.find(z), z.size(), "(1, 1, 51031, 52021, NULL, NULL, 0, 'PC-S', 51, 52)");
    TBazaModelu baza(dane);
    const auto kabel = Przygotowany(baza);
    const TWezel& l3 = *kabel->WezelArray()[2];
    EXPECT_TRUE(l3.PatchcordArray().empty());
    // Both ends are still put on their splitters.
    ASSERT_EQ(l3.UrzadzenieArray().size(), 2u);
    EXPECT_NE(l3.UrzadzenieArray()[0]->FindGniazdo(51031), nullptr);
    EXPECT_NE(l3.UrzadzenieArray()[1]->FindGniazdo(52021), nullptr);
}

TEST_F(SplitterTest, SplitterWithoutPortsIsLeftAsItIs) {
    // Closure M-5 stands inside splitter SPL-C, which comes into L-3 as the closure's
    // container, with no port of its own.
    TBazaModelu baza(std::string(SiecTestowa) + R"SQL(
INSERT INTO URZADZENIE (ID, NR, ID_STATUS, ID_WEZEL, ID_KARTOTEKA_URZADZEN, ID_PASSPORT_TYPE) VALUES
  (503, 'SPL-C', 1, 13, -3, 7);
INSERT INTO WEZEL (ID, ID_ELEMENT, ID_TYP_WEZLA, ID_PASSPORT_TYPE, ID_WEZEL_PARENT, ELEMENT) VALUES
  (53, 503, 5, 7, 13, 'SPL-C'), (25, 205, 3, 5, 53, 'M-5');
INSERT INTO MUFA (ID, NR, ID_STATUS, ID_WEZEL, ID_TYP_MUFY) VALUES (205, 'M-5', 0, 53, 1);
INSERT INTO PORT (ID, NR, ID_WEZEL, ID_URZADZENIE) VALUES (2051, '1', 25, NULL), (5301, 'WE', 53, 503);
INSERT INTO GNIAZDO (ID, NR, ID_TYP_GNIAZDA, ID_PORT, ID_WEZEL, ID_TYP_WEZLA) VALUES
  (20511, '1', -1, 2051, 25, 3), (53011, 'WE', -2, 5301, 53, 5);
INSERT INTO WLOKNO (ID, ID_SWIATLOWOD, NR_WLOKNO, ID_WEZEL_1, ID_WEZEL_2, ID_GNIAZDO_1, ID_GNIAZDO_2) VALUES
  (601, 1, '1', 11, 13, NULL, 20511);
)SQL");
    Wspolne().WolnePortySplittera = true;
    const auto kabel = Przygotowany(baza);
    const TWezel& l3 = *kabel->WezelArray()[2];
    ASSERT_EQ(l3.UrzadzenieArray().size(), 2u);
    const TUrzadzenie& splitter = *l3.UrzadzenieArray()[1];
    EXPECT_EQ(splitter.Nr(), "SPL-C");
    EXPECT_EQ(splitter.SchemaType(), tsSplitter);
    EXPECT_TRUE(splitter.Prepared());
    EXPECT_TRUE(splitter.PortArray().empty());
    EXPECT_TRUE(splitter.WloknoSpliteraArray().empty());
    EXPECT_EQ(splitter.NrWloknaWejsciowegoSplitera(), "");
}

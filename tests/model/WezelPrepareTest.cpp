// What leaves a node: branch cables found through the fibres spliced or patched to the
// sockets of its devices, and the patchcords between those sockets.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BazaModelu.h"
#include "SiecTestowa.h"
#include "Swiatlowod.h"
#include "TypySchematu.h"
#include "WierszWlokna.h"
#include "Wspolne.h"

namespace {

// Branch cables and the devices at their far ends, on top of the shared network:
// K2 leaves S-2 for S-9, K3 leaves L-3 for S-9 (route rows), closure M-9 (209, row 29)
// stands in S-9 with splice sockets 9011, 9012; switchboard ODF-2 (302, row 32) stands
// in L-3 with connector socket 5011.
constexpr const char* Odgalezienia = R"SQL(
INSERT INTO SWIATLOWOD (ID, NR, ID_TYP_SWIATLOWODU) VALUES (3, 'K3', 1);
INSERT INTO WEZEL_KABEL (ID, ID_WEZEL, ID_ELEMENT, ID_TYP_ELEMENTU, LP, ZAPAS_1, ZAPAS_2) VALUES
  (21, 12, 2, 101, 1, 1, 2), (22, 19, 2, 101, 2, 3, 4),
  (31, 13, 3, 101, 1, 0, 0), (32, 19, 3, 101, 2, 0, 0);
INSERT INTO WEZEL (ID, ID_ELEMENT, ID_TYP_WEZLA, ID_PASSPORT_TYPE, ID_WEZEL_PARENT, ELEMENT) VALUES
  (29, 209, 3, 5, 19, 'M-9'), (32, 302, 23, 6, 13, 'ODF-2');
INSERT INTO MUFA (ID, NR, ID_STATUS, ID_WEZEL, ID_TYP_MUFY) VALUES (209, 'M-9', 0, 19, 1);
INSERT INTO PRZELACZNICA (ID, NR, ID_STATUS, ID_WEZEL, ID_TYP_PRZELACZNICY) VALUES (302, 'ODF-2', 0, 13, 1);
INSERT INTO PORT (ID, NR, ID_WEZEL, ID_URZADZENIE) VALUES
  (2091, '1', 29, 209), (2092, '2', 29, 209), (3201, '1', 32, 302);
INSERT INTO GNIAZDO (ID, NR, ID_TYP_GNIAZDA, ID_PORT, ID_WEZEL, ID_TYP_WEZLA) VALUES
  (9011, '1', -1, 2091, 29, 3), (9012, '2', -1, 2092, 29, 3), (5011, '1', -2, 3201, 32, 23);
)SQL";

std::string Wlokno(int AId, int ASwiatlowod, const char* ANr, int AWezel1, int AWezel2, const char* AGniazdo1,
                   const char* AGniazdo2) {
    return "INSERT INTO WLOKNO (ID, ID_SWIATLOWOD, NR_WLOKNO, ID_WEZEL_1, ID_WEZEL_2, ID_GNIAZDO_1, "
           "ID_GNIAZDO_2, "
           "TUBA) VALUES (" +
           std::to_string(AId) + ", " + std::to_string(ASwiatlowod) + ", '" + ANr + "', " +
           std::to_string(AWezel1) + ", " + std::to_string(AWezel2) + ", " + AGniazdo1 + ", " + AGniazdo2 +
           ", '1');\n";
}

// K1 brings fibres 1-3 into M-1 at S-2 (sockets 3011-3013). There K2 continues:
// 701 from 3011 to M-9 at S-9, 702 from 3012 with no far socket, 703 from 3013 to L-3,
// which is not on the route of the K2 already branching off, so K2 leaves S-2 twice.
const std::string WloknaOdgalezien =
    Wlokno(601, 1, "1", 11, 12, "NULL", "3011") + Wlokno(602, 1, "2", 11, 12, "NULL", "3012") +
    Wlokno(603, 1, "3", 11, 12, "NULL", "3013") + Wlokno(701, 2, "1", 12, 19, "3011", "9011") +
    Wlokno(702, 2, "2", 12, 19, "3012", "NULL") + Wlokno(703, 2, "3", 12, 13, "3013", "NULL");

std::vector<int> Id(const std::vector<std::unique_ptr<TWlokno>>& AWlokna) {
    std::vector<int> wynik;
    for (const auto& wlokno : AWlokna)
        wynik.push_back(wlokno->Id());
    return wynik;
}

std::vector<int> WezlyId(const TSwiatlowod& ASwiatlowod) {
    std::vector<int> wynik;
    for (const auto& wezel : ASwiatlowod.WezelArray())
        wynik.push_back(wezel->WezelID());
    return wynik;
}

int IdGniazda(const TGniazdo* AGniazdo) {
    return AGniazdo ? AGniazdo->Id() : -1;
}

class WezelPrepareTest : public ::testing::Test {
protected:
    TWspolneTestu FWspolne;

    // The main cable K1 with its route and fibres loaded, as the run has it before the nodes.
    static std::unique_ptr<TSwiatlowod> Zaladowany(TBazaModelu& ABaza) {
        auto kabel = std::make_unique<TSwiatlowod>(&ABaza.Dm(), nullptr, 1, "K1", "", "ZW-NOTKtsd 12J");
        DodajTrase(*kabel, ABaza.Dm());
        EXPECT_TRUE(kabel->PrepareWlokna());
        return kabel;
    }
};

} // namespace

TEST_F(WezelPrepareTest, SplicedFibresOfOtherCablesBecomeBranchCables) {
    TBazaModelu baza(std::string(SiecTestowa) + Odgalezienia + WloknaOdgalezien);
    const auto kabel = Zaladowany(baza);
    ASSERT_TRUE(kabel->PrepareWezly());
    EXPECT_EQ(Wspolne().NrSwiatlowoduZBledem, "");

    TWezel& s2 = *kabel->WezelArray()[1];
    EXPECT_TRUE(kabel->WezelArray()[0]->SwiatlowodArray().empty());
    EXPECT_TRUE(kabel->WezelArray()[2]->SwiatlowodArray().empty());
    ASSERT_EQ(s2.SwiatlowodArray().size(), 2u);

    const TSwiatlowod& k2 = *s2.SwiatlowodArray()[0];
    EXPECT_EQ(k2.Id(), 2);
    EXPECT_EQ(k2.Nr(), "K2");
    EXPECT_EQ(k2.Oznaczenie(), "ZW-NOTKtsd 12J");
    EXPECT_EQ(k2.ParentWezel(), &s2);
    // The route as read from S-2 outwards: S-2 (row 21), S-9 (row 22).
    ASSERT_EQ(k2.WezelInfoArray().size(), 2u);
    EXPECT_EQ(k2.WezelInfoArray()[0].Id, 102);
    EXPECT_EQ(k2.WezelInfoArray()[0].IdWezelKabel, 21);
    EXPECT_EQ(k2.WezelInfoArray()[1].Id, 109);
    EXPECT_EQ(k2.WezelInfoArray()[1].IdWezelKabel, 22);
    EXPECT_EQ(k2.WezelInfoArray()[1].Zapas1, 3);
    EXPECT_EQ(k2.WezelInfoArray()[1].Zapas2, 4);
    EXPECT_EQ(WezlyId(k2), (std::vector<int>{19}));
    EXPECT_EQ(Id(k2.WloknoArray()), (std::vector<int>{701, 702}));

    const TSwiatlowod& k2b = *s2.SwiatlowodArray()[1];
    EXPECT_EQ(k2b.Id(), 2);
    EXPECT_EQ(k2b.ParentWezel(), &s2);
    EXPECT_EQ(WezlyId(k2b), (std::vector<int>{13}));
    EXPECT_EQ(Id(k2b.WloknoArray()), (std::vector<int>{703}));

    const TWezel* s9 = k2.WezelArray()[0].get();
    EXPECT_EQ(s9->Id(), 109);
    EXPECT_EQ(s9->SchemaType(), tsStudnia);
    EXPECT_EQ(s9->Nr(), "S-9");
    ASSERT_EQ(s9->UrzadzenieArray().size(), 1u);
    EXPECT_EQ(s9->UrzadzenieArray()[0]->Id(), 209);
    EXPECT_EQ(s9->UrzadzenieArray()[0]->SchemaType(), tsMufa);

    struct TKonce {
        const TSwiatlowod* Kabel;
        int Id, Gniazdo1, Gniazdo2;
        const TWezel* Wezel2;
    };
    const TKonce konce[] = {
        {&k2, 701, 3011, 9011, s9},
        {&k2, 702, 3012, -1, s9}, // no far socket: the fibre ends at the far node
        {&k2b, 703, 3013, -1, k2b.WezelArray()[0].get()},
    };
    for (const TKonce& k : konce) {
        SCOPED_TRACE(k.Id);
        const TWlokno* w = k.Kabel->FindWlokno(k.Id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Wezel1(), &s2);
        EXPECT_EQ(w->Wezel2(), k.Wezel2);
        EXPECT_EQ(IdGniazda(w->Gniazdo1()), k.Gniazdo1);
        EXPECT_EQ(IdGniazda(w->Gniazdo2()), k.Gniazdo2);
    }
    // The main cable's fibre and the branch fibre meet in the splice.
    const TGniazdo* s3011 = s2.UrzadzenieArray()[0]->FindGniazdo(3011);
    EXPECT_EQ(s3011->Wlokno1(), kabel->FindWlokno(601));
    EXPECT_EQ(s3011->Wlokno2(), k2.FindWlokno(701));

    EXPECT_EQ(Wspolne().ObsluzoneGniazda, (std::set<std::string>{"9011"}));
}

TEST_F(WezelPrepareTest, FarSocketAlreadyUsedAddsNothing) {
    TBazaModelu baza(std::string(SiecTestowa) + Odgalezienia + WloknaOdgalezien);
    const auto kabel = Zaladowany(baza);
    TWezel& s2 = *kabel->WezelArray()[1];
    Wspolne().ObsluzoneGniazda.insert("9011");
    ASSERT_TRUE(s2.PrepareSwiatlowody(nullptr));

    // 701 is passed over; 702 still makes K2 and its far node, which gets no device.
    ASSERT_EQ(s2.SwiatlowodArray().size(), 2u);
    const TSwiatlowod& k2 = *s2.SwiatlowodArray()[0];
    EXPECT_EQ(Id(k2.WloknoArray()), (std::vector<int>{702}));
    EXPECT_EQ(WezlyId(k2), (std::vector<int>{19}));
    EXPECT_TRUE(k2.WezelArray()[0]->UrzadzenieArray().empty());
    EXPECT_EQ(Id(s2.SwiatlowodArray()[1]->WloknoArray()), (std::vector<int>{703}));
    EXPECT_EQ(Wspolne().ObsluzoneGniazda, (std::set<std::string>{"9011"}));
}

// A far socket whose device cannot be read makes nothing up in the far node: the branch
// fibre ends at the node, as one without a far socket does.
TEST_F(WezelPrepareTest, FarSocketWhoseDeviceCannotBeReadLeavesTheEndAtItsNode) {
    const std::string przypadki[] = {
        Wlokno(701, 2, "1", 12, 19, "3011", "99999999"), // no socket row
        Wlokno(701, 2, "1", 12, 19, "3011", "9011") +
            "UPDATE GNIAZDO SET ID_WEZEL = 99 WHERE ID = 9011;", // no device row
    };
    for (const std::string& wlokno701 : przypadki) {
        SCOPED_TRACE(wlokno701);
        TBazaModelu baza(std::string(SiecTestowa) + Odgalezienia +
                         Wlokno(601, 1, "1", 11, 12, "NULL", "3011") + wlokno701);
        const auto kabel = Zaladowany(baza);
        ASSERT_TRUE(kabel->PrepareWezly());
        const TWezel& s2 = *kabel->WezelArray()[1];
        ASSERT_EQ(s2.SwiatlowodArray().size(), 1u);
        const TSwiatlowod& k2 = *s2.SwiatlowodArray()[0];
        EXPECT_EQ(Id(k2.WloknoArray()), (std::vector<int>{701}));
        EXPECT_EQ(WezlyId(k2), (std::vector<int>{19}));
        EXPECT_TRUE(k2.WezelArray()[0]->UrzadzenieArray().empty());
        const TWlokno* w701 = k2.FindWlokno(701);
        EXPECT_EQ(w701->Wezel2(), k2.WezelArray()[0].get());
        EXPECT_EQ(w701->Gniazdo2(), nullptr);
        EXPECT_EQ(IdGniazda(w701->Gniazdo1()), 3011);
    }
}

// A branch fibre that cannot be drawn stops the preparation with an error naming it.
TEST_F(WezelPrepareTest, BranchFibreJoinedToItselfOrWithoutAColourIsAnError) {
    struct TPrzypadek {
        std::string Wiersze;
        const char* Komunikat;
    };
    const TPrzypadek przypadki[] = {
        {Wlokno(701, 2, "1", 12, 19, "3011", "3011"),
         "Światłowód K2 (SWIATLOWOD.ID 2), włókno WLOKNO.ID 701: oba końce włókna są w jednym gnieździe "
         "GNIAZDO.ID 3011 (WLOKNO.ID_GNIAZDO_1 = WLOKNO.ID_GNIAZDO_2); włókno nie może być połączone samo "
         "ze sobą."},
        {Wlokno(701, 2, "1", 12, 19, "3011", "9011") + "UPDATE WLOKNO SET KOLOR = -1 WHERE ID = 701;",
         "Światłowód K2 (SWIATLOWOD.ID 2), włókno WLOKNO.ID 701: kolor WLOKNO.KOLOR -1 jest spoza zakresu "
         "kolorów od 0 do 16777215 (0xFFFFFF)."},
    };
    for (const TPrzypadek& p : przypadki) {
        SCOPED_TRACE(p.Komunikat);
        TBazaModelu baza(std::string(SiecTestowa) + Odgalezienia +
                         Wlokno(601, 1, "1", 11, 12, "NULL", "3011") + p.Wiersze);
        const auto kabel = Zaladowany(baza);
        try {
            kabel->PrepareWezly();
            ADD_FAILURE() << "no error";
        } catch (const EBledneDane& E) {
            EXPECT_EQ(std::string(E.what()), p.Komunikat);
        }
        EXPECT_TRUE(baza.ZapiszObok("INSERT INTO STATUS (ID, NAZWA) VALUES (9, 'x')"))
            << "a query was left open";
    }
}

TEST_F(WezelPrepareTest, EveryDrawingStartsWithNoUsedFarSockets) {
    TBazaModelu baza(std::string(SiecTestowa) + Odgalezienia + WloknaOdgalezien);
    // Two drawings in one process, with nothing reset in between.
    for (int przebieg = 0; przebieg < 2; ++przebieg) {
        SCOPED_TRACE(przebieg);
        const auto kabel = Zaladowany(baza);
        ASSERT_TRUE(kabel->PrepareWezly());
        const TWezel& s2 = *kabel->WezelArray()[1];
        ASSERT_EQ(s2.SwiatlowodArray().size(), 2u);
        EXPECT_EQ(Id(s2.SwiatlowodArray()[0]->WloknoArray()), (std::vector<int>{701, 702}));
    }
}

TEST_F(WezelPrepareTest, OnlySocketsWithOneFibreOrAPatchcordAreSearched) {
    // Socket 3011 joins two fibres of K1; 3012 holds one.
    struct TPrzypadek {
        const char* Nazwa;
        std::string Wlokna;
        bool Patchcordy;
        std::int64_t Polecenia; // statements of the node's preparation
    };
    const TPrzypadek przypadki[] = {
        {"two fibres in the socket",
         Wlokno(601, 1, "1", 11, 12, "NULL", "3011") + Wlokno(602, 1, "2", 12, 13, "3011", "NULL"), true, 0},
        {"one fibre, fibre and patchcord query", Wlokno(601, 1, "1", 11, 12, "NULL", "3012"), true, 2},
        {"one fibre, patchcords off", Wlokno(601, 1, "1", 11, 12, "NULL", "3012"), false, 1},
    };
    for (const TPrzypadek& p : przypadki) {
        SCOPED_TRACE(p.Nazwa);
        ResetujWspolne();
        Wspolne().Patchcordy = p.Patchcordy;
        TBazaModelu baza(std::string(SiecTestowa) + p.Wlokna);
        const auto kabel = Zaladowany(baza);
        TWezel& s2 = *kabel->WezelArray()[1];
        const std::int64_t przed = baza.Dm().OracleSession.StatementCount();
        ASSERT_TRUE(s2.PrepareSwiatlowody(nullptr));
        EXPECT_EQ(baza.Dm().OracleSession.StatementCount() - przed, p.Polecenia);
        EXPECT_TRUE(s2.SwiatlowodArray().empty());
        EXPECT_TRUE(s2.UrzadzenieArray()[0]->Prepared());
    }
}

TEST_F(WezelPrepareTest, PatchcordWithinADeviceSearchesItAgain) {
    // K1's fibre 5 ends in ODF-1's socket 4011, patched to 4012 of the same switchboard;
    // K3 leaves from 4012.
    TBazaModelu baza(
        std::string(SiecTestowa) + Odgalezienia + Wlokno(605, 1, "5", 11, 13, "NULL", "4011") +
        Wlokno(801, 3, "1", 13, 19, "4012", "NULL") +
        "INSERT INTO TRASA_SW_POL (ID, ID_STATUS, ID_GNIAZDO_1, ID_GNIAZDO_2, ID_PATCHCORD, SYMBOL, "
        "ID_WEZEL_SW_1, ID_WEZEL_SW_2) VALUES (1, 1, 4011, 4012, 7, 'PC-7', 31, 31);");
    const auto kabel = Zaladowany(baza);
    ASSERT_TRUE(kabel->PrepareWezly());

    const TWezel& l3 = *kabel->WezelArray()[2];
    ASSERT_EQ(l3.UrzadzenieArray().size(), 1u);
    const TUrzadzenie& odf1 = *l3.UrzadzenieArray()[0];
    EXPECT_TRUE(odf1.PatchcordPrepared());
    EXPECT_TRUE(odf1.Prepared());
    ASSERT_EQ(l3.PatchcordArray().size(), 1u);
    const TPatchcord& pc = *l3.PatchcordArray()[0];
    EXPECT_EQ(pc.Id(), 7);
    EXPECT_EQ(pc.Nr(), "PC-7");
    EXPECT_EQ(pc.Gniazdo1(), odf1.FindGniazdo(4011));
    EXPECT_EQ(pc.Gniazdo2(), odf1.FindGniazdo(4012));
    EXPECT_EQ(pc.UrzadzenieParent(), &odf1);

    // Only the second search of ODF-1, with the patched socket, finds K3.
    ASSERT_EQ(l3.SwiatlowodArray().size(), 1u);
    const TSwiatlowod& k3 = *l3.SwiatlowodArray()[0];
    EXPECT_EQ(k3.Nr(), "K3");
    ASSERT_EQ(Id(k3.WloknoArray()), (std::vector<int>{801}));
    EXPECT_EQ(k3.WloknoArray()[0]->Gniazdo1(), odf1.FindGniazdo(4012));
    EXPECT_EQ(WezlyId(k3), (std::vector<int>{19}));
}

TEST_F(WezelPrepareTest, PatchcordBetweenDevicesBringsTheOtherDeviceIn) {
    // ODF-1's 4011 is patched to ODF-2's 5011, which has no fibre of its own: ODF-2 is
    // searched with the fibre list "-1" and K3 leaves from 5011.
    TBazaModelu baza(
        std::string(SiecTestowa) + Odgalezienia + Wlokno(605, 1, "5", 11, 13, "NULL", "4011") +
        Wlokno(801, 3, "1", 13, 19, "5011", "NULL") +
        "INSERT INTO TRASA_SW_POL (ID, ID_STATUS, ID_GNIAZDO_1, ID_GNIAZDO_2, ID_PATCHCORD, SYMBOL, "
        "ID_WEZEL_SW_1, ID_WEZEL_SW_2) VALUES (1, 1, 4011, 5011, 7, 'PC-7', 31, 32);");
    const auto kabel = Zaladowany(baza);
    ASSERT_TRUE(kabel->PrepareWezly());

    const TWezel& l3 = *kabel->WezelArray()[2];
    ASSERT_EQ(l3.UrzadzenieArray().size(), 2u);
    const TUrzadzenie& odf1 = *l3.UrzadzenieArray()[0];
    const TUrzadzenie& odf2 = *l3.UrzadzenieArray()[1];
    EXPECT_EQ(odf2.Id(), 302);
    EXPECT_EQ(odf2.SchemaType(), tsPrzelacznica);
    // Neither device is sent back for a second search.
    EXPECT_FALSE(odf1.PatchcordPrepared());
    EXPECT_FALSE(odf2.PatchcordPrepared());
    // Both devices read the patchcord; it is kept once.
    ASSERT_EQ(l3.PatchcordArray().size(), 1u);
    EXPECT_EQ(l3.PatchcordArray()[0]->Gniazdo1(), odf1.FindGniazdo(4011));
    EXPECT_EQ(l3.PatchcordArray()[0]->Gniazdo2(), odf2.FindGniazdo(5011));

    ASSERT_EQ(l3.SwiatlowodArray().size(), 1u);
    const TSwiatlowod& k3 = *l3.SwiatlowodArray()[0];
    ASSERT_EQ(Id(k3.WloknoArray()), (std::vector<int>{801}));
    EXPECT_EQ(k3.WloknoArray()[0]->Gniazdo1(), odf2.FindGniazdo(5011));
}

// A patchcord's far socket whose device cannot be read makes up no device: the patchcord
// keeps that end empty and is not drawn.
TEST_F(WezelPrepareTest, PatchcordToASocketWhoseDeviceCannotBeReadBringsNothingIn) {
    const char* const uszkodzenia[] = {
        "UPDATE TRASA_SW_POL SET ID_GNIAZDO_2 = 99999999 WHERE ID = 1;", // no socket row
        "UPDATE GNIAZDO SET ID_WEZEL = 99 WHERE ID = 5011;",             // no device row
    };
    for (const char* uszkodzenie : uszkodzenia) {
        SCOPED_TRACE(uszkodzenie);
        TBazaModelu baza(
            std::string(SiecTestowa) + Odgalezienia + Wlokno(605, 1, "5", 11, 13, "NULL", "4011") +
            "INSERT INTO TRASA_SW_POL (ID, ID_STATUS, ID_GNIAZDO_1, ID_GNIAZDO_2, ID_PATCHCORD, "
            "SYMBOL, ID_WEZEL_SW_1, ID_WEZEL_SW_2) VALUES (1, 1, 4011, 5011, 7, 'PC-7', 31, 32);" +
            uszkodzenie);
        const auto kabel = Zaladowany(baza);
        ASSERT_TRUE(kabel->PrepareWezly());
        const TWezel& l3 = *kabel->WezelArray()[2];
        ASSERT_EQ(l3.UrzadzenieArray().size(), 1u);
        const TUrzadzenie& odf1 = *l3.UrzadzenieArray()[0];
        EXPECT_EQ(odf1.Id(), 301);
        EXPECT_EQ(odf1.PortArray().size(), 1u);
        ASSERT_EQ(l3.PatchcordArray().size(), 1u);
        EXPECT_EQ(l3.PatchcordArray()[0]->Gniazdo1(), odf1.FindGniazdo(4011));
        EXPECT_EQ(l3.PatchcordArray()[0]->Gniazdo2(), nullptr);
    }
}

TEST_F(WezelPrepareTest, BranchCableIsReusedOnlyWhenTheFibreFits) {
    TBazaModelu baza(std::string(SiecTestowa) + Odgalezienia + WloknaOdgalezien);

    // K2 branching off S-2 with its fibre "1" (id 701) to S-9. A cable with the right id
    // fits when the fibre number leads to the same fibre, or, without such a fibre, when
    // the far node is on its route or among its duplicates.
    struct TPrzypadek {
        const char* Nazwa;
        int Id, IdWlokna, WezelID;
        const char* NrWlokna;
        bool Duplikat; // L-3 registered as a duplicate node of the branch cable
        bool TenSam;
    };
    const TPrzypadek przypadki[] = {
        {"same fibre", 2, 701, 13, "1", false, true},
        {"same number, other fibre", 2, 799, 19, "1", false, false},
        {"number not on the cable, far node on the route", 2, 702, 19, "2", false, true},
        {"number not on the cable, far node elsewhere", 2, 702, 13, "2", false, false},
        {"number not on the cable, far node a duplicate", 2, 702, 13, "2", true, true},
        {"other cable", 3, 801, 19, "1", false, false},
    };
    for (const TPrzypadek& p : przypadki) {
        SCOPED_TRACE(p.Nazwa);
        const auto kabel = Zaladowany(baza);
        TWezel& s2 = *kabel->WezelArray()[1];
        TSwiatlowod* k2 = s2.FindOrAddSwiatlowod(2, 701, 19, "K2", "1", "", "typ");
        TWezel* s9 = k2->AddWezel(109, 19, tsStudnia, "S-9", 0, 0, 0);
        ASSERT_TRUE(k2->AddNewWlokno(701, 0, "1", "", "1", "", 0, 0, nullptr, nullptr, nullptr, &s2, s9, 12,
                                     19, false));
        if (p.Duplikat)
            k2->AddWezelDuplikat(kabel->WezelArray()[2].get());

        TSwiatlowod* wynik = s2.FindOrAddSwiatlowod(p.Id, p.IdWlokna, p.WezelID, "K", p.NrWlokna, "", "typ");
        EXPECT_EQ(wynik == k2, p.TenSam);
        EXPECT_EQ(s2.SwiatlowodArray().size(), p.TenSam ? 1u : 2u);
        EXPECT_EQ(wynik->Id(), p.Id);
        EXPECT_EQ(wynik->ParentWezel(), &s2);
    }
}

// The node: sockets and devices, the chain search, fibre lists and small queries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BazaModelu.h"
#include "SiecTestowa.h"
#include "Swiatlowod.h"
#include "TypySchematu.h"
#include "Wspolne.h"

namespace {

std::vector<int> IdUrzadzen(const TWezel& AWezel) {
    std::vector<int> wynik;
    for (const auto& urzadzenie : AWezel.UrzadzenieArray())
        wynik.push_back(urzadzenie->Id());
    return wynik;
}

// Splitter SP-1 stands inside closure M-1 (node row 21, kind 3); SP-2 stands in L-4,
// a route node whose own row is of kind 23; SP-3 stands directly in S-2.
class WezelTest : public ::testing::Test {
protected:
    TWspolneTestu FWspolne;
    TBazaModelu FBaza{std::string(SiecTestowa) + R"SQL(
INSERT INTO WEZEL (ID, ID_ELEMENT, ID_TYP_WEZLA, ID_PASSPORT_TYPE, ID_WEZEL_PARENT, ELEMENT) VALUES
  (14, 104, 23, 2, NULL, 'L-4');
INSERT INTO TYP_URZADZENIA (ID, NAZWA) VALUES (1, 'Splitter 1x8');
INSERT INTO URZADZENIE (ID, NR, ID_STATUS, ID_WEZEL, ID_TYP_URZADZENIA) VALUES
  (401, 'SP-1', 0, 21, 1), (402, 'SP-2', 0, 14, 1), (403, 'SP-3', 0, 12, 1);
)SQL"};
    TSwiatlowod FKabel{&FBaza.Dm(), nullptr, 1, "K1", "", ""};

    void SetUp() override { DodajTrase(FKabel, FBaza.Dm()); }
    TWezel* Wezel(int AIndex) { return FKabel.WezelArray()[AIndex].get(); }
};

} // namespace

TEST_F(WezelTest, NodeTakesItsValuesFromTheRouteRecord) {
    TWezelInfo info;
    info.Id = 55;
    info.IdWezelKabel = 9;
    info.Zapas1 = 3;
    info.Zapas2 = 4;
    info.OdlegloscKablowa = 12.5;
    info.DlugoscOptyczna = 7.25;
    TWezel wezel(&FBaza.Dm(), nullptr, info, 77, tsStudnia, "S-55", "opis", "X=1 Y=2");
    EXPECT_EQ(wezel.Id(), 55);
    EXPECT_EQ(wezel.WezelID(), 77);
    EXPECT_EQ(wezel.SchemaType(), tsStudnia);
    EXPECT_EQ(wezel.Nr(), "S-55");
    EXPECT_EQ(wezel.Oznaczenie(), "opis");
    EXPECT_EQ(wezel.Wspolrzedne(), "X=1 Y=2");
    EXPECT_EQ(wezel.IdWezelKabel(), 9);
    EXPECT_EQ(wezel.Zapas1(), 3);
    EXPECT_EQ(wezel.Zapas2(), 4);
    EXPECT_EQ(wezel.OdlegloscKablowa(), 12.5);
    EXPECT_EQ(wezel.DlugoscOptyczna(), 7.25);
    EXPECT_FALSE(wezel.IsFirstWezel());
    EXPECT_EQ(wezel.NextWezel(), nullptr);
    EXPECT_EQ(wezel.PreviousWezel(), nullptr);
    EXPECT_EQ(wezel.ParentWezel(), nullptr);
    EXPECT_EQ(wezel.DataModule(), &FBaza.Dm());
}

TEST_F(WezelTest, DeviceInsideAnotherDeviceBringsTheContainerIn) {
    TWezel* s2 = Wezel(1);
    TGniazdo* wejscie = s2->AddGniazdo(401, 4101, 5101, tsSplitter, 30, "SP-1", "IN", "1");
    ASSERT_NE(wejscie, nullptr);
    EXPECT_EQ(IdUrzadzen(*s2), (std::vector<int>{401, 201}));
    const TUrzadzenie& kontener = *s2->UrzadzenieArray()[1];
    EXPECT_EQ(kontener.SchemaType(), tsMufa);
    EXPECT_EQ(kontener.Nr(), "M-1");
    EXPECT_EQ(wejscie->PortParent()->UrzadzenieParent(), s2->UrzadzenieArray()[0].get());

    // Another socket of a device already in the node: no device and no query.
    const auto przed = FBaza.Dm().OracleSession.StatementCount();
    TGniazdo* spaw = s2->AddGniazdo(201, 2011, 3011, tsMufa, 35, "M-1", "1", "1");
    EXPECT_EQ(FBaza.Dm().OracleSession.StatementCount(), przed);
    EXPECT_EQ(spaw->PortParent()->UrzadzenieParent(), &kontener);
    EXPECT_EQ(IdUrzadzen(*s2), (std::vector<int>{401, 201}));
    EXPECT_TRUE(s2->FindGniazdo(spaw));
    EXPECT_FALSE(Wezel(0)->FindGniazdo(spaw));
}

TEST_F(WezelTest, DeviceStandingInTheNodeItselfAddsNoSecondDevice) {
    TWezel* l4 = FKabel.AddWezel(104, 14, tsLokalizacja, "L-4", 0, 0, 0);
    l4->AddGniazdo(402, 4201, 5201, tsSplitter, 30, "SP-2", "IN", "1");
    EXPECT_EQ(IdUrzadzen(*l4), std::vector<int>{402});

    TWezel* s2 = Wezel(1);
    s2->AddGniazdo(403, 4301, 5301, tsSplitter, 30, "SP-3", "IN", "1");
    EXPECT_EQ(IdUrzadzen(*s2), std::vector<int>{403});
}

TEST_F(WezelTest, SameIdOfAnotherKindIsAnotherDevice) {
    TWezel* s2 = Wezel(1);
    s2->AddGniazdo(201, 2011, 3011, tsMufa, 35, "M-1", "1", "1");
    s2->AddGniazdo(201, 9011, 9012, 116, 30, "D-201", "1", "1");
    ASSERT_EQ(s2->UrzadzenieArray().size(), 2u);
    EXPECT_EQ(s2->UrzadzenieArray()[1]->SchemaType(), 116);
}

TEST_F(WezelTest, FindWezelFollowsTheChainButNotDeeperBranches) {
    TWezel* s1 = Wezel(0);
    TWezel* s2 = Wezel(1);
    TWezel* l3 = Wezel(2);
    l3->FSwiatlowodArray.push_back(std::make_unique<TSwiatlowod>(&FBaza.Dm(), nullptr, 2, "K2", "L-3", ""));
    TSwiatlowod* galaz = l3->FSwiatlowodArray.back().get();
    galaz->SetParentWezel(l3);
    TWezel* s9 = galaz->AddWezel(109, 19, tsStudnia, "S-9", 0, 0, 0);
    s9->FSwiatlowodArray.push_back(std::make_unique<TSwiatlowod>(&FBaza.Dm(), nullptr, 3, "K3", "S-9", ""));
    s9->FSwiatlowodArray.back()->SetParentWezel(s9);
    s9->FSwiatlowodArray.back()->AddWezel(110, 1010, 99, "X", 0, 0, 0);

    EXPECT_EQ(s1->FindWezel(19), nullptr); // no chain yet
    s1->SetNextWezel(s2);
    s2->SetNextWezel(l3);
    EXPECT_EQ(s1->FindWezel(19), s9);
    EXPECT_EQ(l3->FindWezel(19), s9);
    EXPECT_EQ(s1->FindWezel(1010), nullptr);       // a branch of a branch
    EXPECT_EQ(s1->FindWezel(12), nullptr);         // route nodes themselves are not searched
    EXPECT_EQ(l3->GetWezlyPrzechodzaceCount(), 0); // the one branch cable has one node
    galaz->AddWezel(101, 11, tsStudnia, "S-1", 0, 0, 0);
    EXPECT_EQ(l3->GetWezlyPrzechodzaceCount(), 2);
}

TEST_F(WezelTest, LowestPointIncludesBranchCables) {
    TWezel* l3 = Wezel(2);
    l3->FRect = DoubleRect(0, 10, 20, -5);
    EXPECT_EQ(l3->GetMinY(), -5);
    l3->FSwiatlowodArray.push_back(std::make_unique<TSwiatlowod>(&FBaza.Dm(), nullptr, 2, "K2", "L-3", ""));
    l3->FSwiatlowodArray.back()->FRect = DoubleRect(0, -10, 20, -30);
    EXPECT_EQ(l3->GetMinY(), -30);
}

TEST_F(WezelTest, FibreListsAndPredicates) {
    TWezel* s1 = Wezel(0);
    TWezel* s2 = Wezel(1);
    TWezel* l3 = Wezel(2);
    auto dodaj = [&](TSwiatlowod& AKabel, int AId, const char* ANr, TWezel* A1, TWezel* A2) {
        EXPECT_TRUE(AKabel.AddNewWlokno(AId, 0, ANr, "", "", "", 0, 0, nullptr, nullptr, nullptr, A1, A2, -1,
                                        -1, false));
        return AKabel.FindWlokno(AId);
    };
    EXPECT_TRUE(s2->IsPrzelotowy()); // nothing touches it
    TWlokno* a = dodaj(FKabel, 701, "1", s1, s2);
    EXPECT_FALSE(s2->IsPrzelotowy()); // a fibre ends in it
    EXPECT_TRUE(l3->IsPrzelotowy());
    TWlokno* b = dodaj(FKabel, 702, "1", s1, l3);
    TWlokno* c = dodaj(FKabel, 703, "2", s1, l3);
    EXPECT_EQ(s1->Wlokno2Array(), (TWloknoArray{a, b, c}));
    EXPECT_EQ(s2->Wlokno1Array(), TWloknoArray{a});
    EXPECT_EQ(s2->WloknoPrzelotoweArray(), (TWloknoArray{b, c}));
    EXPECT_FALSE(l3->IsPrzelotowy());

    // Another fibre with the same number leaving the node: a segment start.
    EXPECT_TRUE(s1->IsWlokno1Segmentu(a));
    EXPECT_TRUE(s1->IsWlokno1Segmentu(b));
    EXPECT_FALSE(s1->IsWlokno1Segmentu(c));
    TSwiatlowod inny(&FBaza.Dm(), nullptr, 2, "K2", "", "");
    inny.AddWezel(102, 12, tsStudnia, "S-2", 0, 0, 0);
    inny.AddWezel(103, 13, tsLokalizacja, "L-3", 0, 0, 0);
    TWlokno* obcy = dodaj(inny, 801, "2", s1, inny.WezelArray()[1].get());
    EXPECT_FALSE(s1->IsWlokno1Segmentu(obcy)); // same number, another cable
    EXPECT_FALSE(s1->IsWlokno1Segmentu(c));
}

TEST_F(WezelTest, FreeingANodeLeavesTheFibresToTheirCable) {
    auto wolny = std::make_unique<TWezel>(&FBaza.Dm(), nullptr, TWezelInfo{}, 88, 99, "N", "", "");
    ASSERT_TRUE(FKabel.AddNewWlokno(701, 0, "1", "", "", "", 0, 0, nullptr, nullptr, nullptr, wolny.get(),
                                    Wezel(1), -1, -1, false));
    wolny->FUrzadzenieArray.push_back(
        std::make_unique<TUrzadzenie>(&FBaza.Dm(), nullptr, 401, tsSplitter, "SP-1", wolny.get()));
    wolny->FPatchcordArray.push_back(
        std::make_unique<TPatchcord>(nullptr, 1, "PC", nullptr, nullptr, nullptr));
    wolny->FKrosArray.push_back(std::make_unique<TKros>(nullptr, 2, "KR", nullptr, nullptr, nullptr));
    wolny->FWloknoMiedzySpliteramiArray.push_back(
        std::make_unique<TWloknoMiedzySpliterami>(nullptr, 3, nullptr, nullptr));
    wolny.reset();
    ASSERT_EQ(FKabel.WloknoArray().size(), 1u);
    EXPECT_EQ(FKabel.WloknoArray()[0]->Nr(), "1");
}

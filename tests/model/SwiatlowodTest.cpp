// The cable and its route: fibre numbers, adding nodes, look-ups, node preparation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BazaModelu.h"
#include "SiecTestowa.h"
#include "Swiatlowod.h"
#include "TypySchematu.h"
#include "Wspolne.h"

namespace {

std::vector<int> IdWezlow(const TSwiatlowod& ASwiatlowod) {
    std::vector<int> wynik;
    for (const auto& wezel : ASwiatlowod.WezelArray())
        wynik.push_back(wezel->Id());
    return wynik;
}

TWezelInfo Rekord(int AId, int AIdWezelKabel, int AZapas1, int AZapas2) {
    TWezelInfo info;
    info.Id = AId;
    info.IdWezelKabel = AIdWezelKabel;
    info.Zapas1 = AZapas1;
    info.Zapas2 = AZapas2;
    return info;
}

class SwiatlowodTest : public ::testing::Test {
protected:
    TWspolneTestu FWspolne;
    TBazaModelu FBaza{std::string(SiecTestowa) + R"SQL(
INSERT INTO WLOKNO (ID, ID_SWIATLOWOD, NR_WLOKNO, ID_WEZEL_1, ID_WEZEL_2) VALUES
  (501, 1, '10', 11, 12), (502, 1, '2', 11, 12), (503, 1, '1', 11, 12), (504, 1, '2', 12, 13),
  (601, 2, '5', 12, 19);
INSERT INTO WEZEL_KABEL (ID, ID_WEZEL, ID_ELEMENT, ID_TYP_ELEMENTU, LP, ODLEGLOSC_TRASOWA,
                         ODLEGLOSC_KABLOWA, ODLEGLOSC_OPTYCZNA) VALUES
  (21, 12, 2, 101, 1, 0, 0, 0), (22, 19, 2, 101, 2, 40, 41, 42);
INSERT INTO LOKALIZACJA (ID, NAZWA, DRUGA_NAZWA, X, Y) VALUES
  (104, NULL, 'Hala', 1.5, 1.5), (105, 'Magazyn', NULL, 1.5, 1.5);
INSERT INTO SLUP (ID, X, Y) VALUES (106, 7.5, 8.5);
INSERT INTO SZAFA_UL (ID, OZNACZENIE, X, Y) VALUES (107, 'SZ-7', 1.5, 1.5);
INSERT INTO WEZEL_ADRES (ID_PASSPORT_TYPE, ID_ELEMENT, MIASTO, ADRES) VALUES
  (241, 106, 'Sopot', 'Leśna 3'), (172, 107, 'Gdynia', 'Portowa 4');
)SQL"};

    TSwiatlowod Glowny() { return TSwiatlowod(&FBaza.Dm(), nullptr, 1, "K1", "", "ZW-NOTKtsd 12J"); }
};

} // namespace

TEST_F(SwiatlowodTest, CreationReadsDistinctFibreNumbersInNumericOrder) {
    TSwiatlowod kabel(&FBaza.Dm(), nullptr, 1, "K1", "", "ZW-NOTKtsd 12J");
    EXPECT_EQ(kabel.WloknoNrArray(), (std::vector<int>{1, 2, 10}));
    EXPECT_EQ(kabel.Id(), 1);
    EXPECT_EQ(kabel.Nr(), "K1");
    EXPECT_EQ(kabel.Oznaczenie(), "ZW-NOTKtsd 12J");
    EXPECT_EQ(kabel.WezelID(), -1);
    EXPECT_EQ(kabel.SchemaType(), 11106);
    EXPECT_TRUE(kabel.IsMain());
    EXPECT_TRUE(kabel.WezelArray().empty());
    EXPECT_TRUE(kabel.WloknoArray().empty());
}

TEST_F(SwiatlowodTest, FibreNumbersThatAreNotIntegersAreLeftOut) {
    ASSERT_TRUE(FBaza.ZapiszObok("INSERT INTO WLOKNO (ID, ID_SWIATLOWOD, NR_WLOKNO, ID_WEZEL_1, ID_WEZEL_2) "
                                 "VALUES (505, 1, 'A1', 11, 12)"));
    TSwiatlowod kabel(&FBaza.Dm(), nullptr, 1, "K1", "", "");
    EXPECT_EQ(kabel.WloknoNrArray(), (std::vector<int>{1, 2, 10}));
}

TEST_F(SwiatlowodTest, MainCableKeepsNodesInTheOrderAdded) {
    TSwiatlowod kabel(&FBaza.Dm(), nullptr, 1, "K1", "", "");
    kabel.AddWezel(103, 13, tsLokalizacja, "L-3", 0, 0, 3);
    kabel.AddWezel(101, 11, tsStudnia, "S-1", 5, 6, 1);
    kabel.AddWezel(102, 12, tsStudnia, "S-2", 7, 8, 2);
    EXPECT_EQ(IdWezlow(kabel), (std::vector<int>{103, 101, 102}));
    const TWezel* s1 = kabel.WezelArray()[1].get();
    EXPECT_EQ(s1->WezelID(), 11);
    EXPECT_EQ(s1->Nr(), "S-1");
    EXPECT_EQ(s1->SchemaType(), tsStudnia);
    EXPECT_EQ(s1->Zapas1(), 5);
    EXPECT_EQ(s1->Zapas2(), 6);
    EXPECT_EQ(s1->IdWezelKabel(), 1);
}

TEST_F(SwiatlowodTest, AddingANodeAlreadyOnTheRouteReturnsItWithoutAQuery) {
    TSwiatlowod kabel = Glowny();
    TWezel* s1 = kabel.AddWezel(101, 11, tsStudnia, "S-1", 5, 6, 1);
    kabel.AddWezel(102, 12, tsStudnia, "S-2", 7, 8, 2);
    const auto przed = FBaza.Dm().OracleSession.StatementCount();
    EXPECT_EQ(kabel.AddWezel(999, 11, tsStudnia, "inny", 1, 1, 1), s1);
    EXPECT_EQ(FBaza.Dm().OracleSession.StatementCount(), przed);
    EXPECT_EQ(IdWezlow(kabel), (std::vector<int>{101, 102}));
}

TEST_F(SwiatlowodTest, NodeDesignationAndCoordinatesByKind) {
    struct TPrzypadek {
        int Id;
        int SchemaType;
        const char* Oznaczenie;
        const char* Wspolrzedne;
    };
    const TPrzypadek przypadki[] = {
        {101, tsStudnia, "ST-1; Gdańsk, Długa 1", "X=1.5 Y=2.5"},
        {103, tsLokalizacja, "Centrala [Budynek A]", "X =5.5 Y=6.5"},
        {104, tsLokalizacja, "Hala", "X =1.5 Y=1.5"},
        {105, tsLokalizacja, "Magazyn", "X =1.5 Y=1.5"},
        {106, tsSlup, "Sopot, Leśna 3", "X=7.5 Y=8.5"},
        {107, 72, "SZ-7; Gdynia, Portowa 4", ""},
        {108, tsStudnia, "", ""}, // no row for the well
        {109, 99, "", ""},        // a kind without a description
    };
    TSwiatlowod kabel = Glowny();
    int wezelId = 1000;
    for (const TPrzypadek& p : przypadki) {
        SCOPED_TRACE(p.Id);
        const TWezel* wezel = kabel.AddWezel(p.Id, ++wezelId, p.SchemaType, "N", 0, 0, 0);
        EXPECT_EQ(wezel->Oznaczenie(), p.Oznaczenie);
        EXPECT_EQ(wezel->Wspolrzedne(), p.Wspolrzedne);
    }
}

TEST_F(SwiatlowodTest, BranchCableOrdersNodesByRouteRecords) {
    TSwiatlowod glowny = Glowny();
    DodajTrase(glowny, FBaza.Dm());
    TWezel* rodzic = glowny.FindWezelByID(102);

    // Records from the parent outwards: P, A, B. Reserves come from the records.
    TSwiatlowod galaz(&FBaza.Dm(), nullptr, 2, "K2", "S-2", "",
                      {Rekord(102, 21, 1, 2), Rekord(110, 22, 3, 4), Rekord(111, 23, 5, 6)});
    galaz.SetParentWezel(rodzic);
    galaz.AddWezel(112, 1012, 99, "X", 0, 0, 0); // not in the records
    galaz.AddWezel(111, 1011, 99, "B", 0, 0, 0);
    galaz.AddWezel(110, 1010, 99, "A", 0, 0, 0);
    EXPECT_EQ(IdWezlow(galaz), (std::vector<int>{110, 111, 112}));
    const TWezel* a = galaz.WezelArray()[0].get();
    EXPECT_EQ(a->Zapas1(), 3);
    EXPECT_EQ(a->Zapas2(), 4);
    EXPECT_EQ(a->IdWezelKabel(), 22);
    EXPECT_FALSE(galaz.IsMain());
    // The parent's reserves stay: it comes first in the records.
    EXPECT_EQ(rodzic->Zapas1(), 7);
    EXPECT_EQ(rodzic->Zapas2(), 8);
}

TEST_F(SwiatlowodTest, RecordsListingTheParentLaterSwapReserves) {
    TSwiatlowod glowny = Glowny();
    DodajTrase(glowny, FBaza.Dm());
    TWezel* rodzic = glowny.FindWezelByID(102);
    ASSERT_EQ(rodzic->Zapas1(), 7);

    TSwiatlowod galaz(&FBaza.Dm(), nullptr, 2, "K2", "S-2", "",
                      {Rekord(110, 22, 3, 4), Rekord(111, 23, 5, 6), Rekord(102, 21, 1, 2)});
    galaz.SetParentWezel(rodzic);
    const TWezel* a = galaz.AddWezel(110, 1010, 99, "A", 0, 0, 0);
    EXPECT_EQ(a->Zapas1(), 4);
    EXPECT_EQ(a->Zapas2(), 3);
    const TWezel* b = galaz.AddWezel(111, 1011, 99, "B", 0, 0, 0);
    EXPECT_EQ(b->Zapas1(), 6);
    EXPECT_EQ(b->Zapas2(), 5);
    // The parent node's reserves are the main cable's: no branch changes them.
    EXPECT_EQ(rodzic->Zapas1(), 7);
    EXPECT_EQ(rodzic->Zapas2(), 8);
}

TEST_F(SwiatlowodTest, LengthsOnlyWithTheOption) {
    {
        TSwiatlowod kabel = Glowny();
        DodajTrase(kabel, FBaza.Dm());
        for (const auto& wezel : kabel.WezelArray()) {
            EXPECT_EQ(wezel->OdlegloscTrasowa(), 0.0);
            EXPECT_EQ(wezel->DlugoscTrasowa(), 0.0);
            EXPECT_EQ(wezel->DlugoscOptyczna(), 0.0);
        }
    }
    Wspolne().PokazDlugosci = true;
    TSwiatlowod kabel = Glowny();
    DodajTrase(kabel, FBaza.Dm());
    struct TOczekiwane {
        double OdlTr, OdlKab, OdlOpt, DlTr, DlKab, DlOpt;
    };
    // Distances as stored; lengths from the previous route row (the first from 0).
    const TOczekiwane oczekiwane[] = {
        {0, 0, 0, 0, 0, 0},
        {120.5, 125, 126, 120.5, 125, 126},
        {300, 310, 311, 179.5, 185, 185},
    };
    ASSERT_EQ(kabel.WezelArray().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TWezel& w = *kabel.WezelArray()[i];
        EXPECT_EQ(w.OdlegloscTrasowa(), oczekiwane[i].OdlTr);
        EXPECT_EQ(w.OdlegloscKablowa(), oczekiwane[i].OdlKab);
        EXPECT_EQ(w.OdlegloscOptyczna(), oczekiwane[i].OdlOpt);
        EXPECT_EQ(w.DlugoscTrasowa(), oczekiwane[i].DlTr);
        EXPECT_EQ(w.DlugoscKablowa(), oczekiwane[i].DlKab);
        EXPECT_EQ(w.DlugoscOptyczna(), oczekiwane[i].DlOpt);
    }
}

TEST_F(SwiatlowodTest, BranchLengthWithoutAParentRecordMeasuresFromThePreviousRow) {
    Wspolne().PokazDlugosci = true;
    TSwiatlowod glowny = Glowny();
    DodajTrase(glowny, FBaza.Dm());
    // The parent is not among the records, so no parent row is known: the length of
    // row 22 is taken from the row before it (40 - 0).
    TSwiatlowod galaz(&FBaza.Dm(), nullptr, 2, "K2", "S-2", "", {Rekord(109, 22, 0, 0)});
    galaz.SetParentWezel(glowny.FindWezelByID(102));
    const TWezel* wezel = galaz.AddWezel(109, 19, tsStudnia, "S-9", 0, 0, 0);
    EXPECT_EQ(wezel->DlugoscTrasowa(), 40.0);
    EXPECT_EQ(wezel->DlugoscKablowa(), 41.0);
    EXPECT_EQ(wezel->OdlegloscOptyczna(), 42.0);
}

TEST_F(SwiatlowodTest, FindOperationsAndIndices) {
    TSwiatlowod kabel = Glowny();
    DodajTrase(kabel, FBaza.Dm());
    TWezel* s2 = kabel.FindWezelByIDWezel(12);
    ASSERT_NE(s2, nullptr);
    EXPECT_EQ(s2->Id(), 102);
    EXPECT_EQ(kabel.FindWezelByID(103)->WezelID(), 13);
    EXPECT_EQ(kabel.FindWezelByIDWezel(19), nullptr);
    EXPECT_EQ(kabel.GetWezelIndex(s2), 1);

    TSwiatlowod inny = Glowny();
    TWezel* obcy = inny.AddWezel(109, 19, tsStudnia, "S-9", 0, 0, 0);
    EXPECT_EQ(kabel.GetWezelIndex(obcy), -1);
    kabel.AddWezelDuplikat(obcy);
    kabel.AddWezelDuplikat(obcy); // same id: kept once
    EXPECT_EQ(kabel.WezelDuplikatArray().size(), 1u);
    EXPECT_EQ(kabel.FindWezelDuplikatByID(109), obcy);
    EXPECT_EQ(kabel.GetWezelIndex(obcy), 0);
}

TEST_F(SwiatlowodTest, FindWezelNestedSearchesBranchCablesDepthFirst) {
    TSwiatlowod kabel = Glowny();
    DodajTrase(kabel, FBaza.Dm());
    TWezel* s2 = kabel.FindWezelByID(102);
    s2->FSwiatlowodArray.push_back(std::make_unique<TSwiatlowod>(&FBaza.Dm(), nullptr, 2, "K2", "S-2", ""));
    TSwiatlowod* galaz = s2->FSwiatlowodArray.back().get();
    galaz->SetParentWezel(s2);
    TWezel* s9 = galaz->AddWezel(109, 19, tsStudnia, "S-9", 0, 0, 0);

    EXPECT_TRUE(kabel.FindWezelNested(s2));
    EXPECT_TRUE(kabel.FindWezelNested(s9));
    TSwiatlowod inny = Glowny();
    EXPECT_FALSE(kabel.FindWezelNested(inny.AddWezel(101, 11, tsStudnia, "S-1", 0, 0, 0)));
}

TEST_F(SwiatlowodTest, PrepareWezlyMarksOnlyTheMainCablesFirstNode) {
    TSwiatlowod pusty = Glowny();
    EXPECT_TRUE(pusty.PrepareWezly());

    TSwiatlowod kabel = Glowny();
    DodajTrase(kabel, FBaza.Dm());
    TWezel* s2 = kabel.FindWezelByID(102);
    s2->FSwiatlowodArray.push_back(std::make_unique<TSwiatlowod>(&FBaza.Dm(), nullptr, 2, "K2", "S-2", ""));
    TSwiatlowod* galaz = s2->FSwiatlowodArray.back().get();
    galaz->SetParentWezel(s2);
    TWezel* s9 = galaz->AddWezel(109, 19, tsStudnia, "S-9", 0, 0, 0);

    EXPECT_TRUE(kabel.PrepareWezly());
    EXPECT_TRUE(kabel.WezelArray()[0]->IsFirstWezel());
    EXPECT_FALSE(kabel.WezelArray()[1]->IsFirstWezel());
    EXPECT_FALSE(kabel.WezelArray()[2]->IsFirstWezel());
    EXPECT_FALSE(s9->IsFirstWezel());
}

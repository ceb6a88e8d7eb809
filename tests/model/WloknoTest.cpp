// The fibre: points, moves, rectangle, segment number, sockets at its ends and the
// drawn nodes it runs through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BazaModelu.h"
#include "SiecTestowa.h"
#include "Swiatlowod.h"
#include "TypySchematu.h"
#include "Wspolne.h"

namespace {

std::unique_ptr<TWlokno> WolneWlokno(const std::string& ANrOdcinka = "") {
    return std::make_unique<TWlokno>(nullptr, 1, 0, nullptr, nullptr, nullptr, nullptr, "1", ANrOdcinka, "",
                                     "", 0, 0, nullptr, false);
}

std::vector<double> X(const TDoublePointArray& APunkty) {
    std::vector<double> wynik;
    for (const TDoublePoint& punkt : APunkty)
        wynik.push_back(punkt.X);
    return wynik;
}

} // namespace

TEST(Wlokno, WithoutPointsMovesTouchOnlyTheirConnectors) {
    auto wlokno = WolneWlokno();
    EXPECT_EQ(wlokno->GetFirstPoint().X, 0.0);
    EXPECT_EQ(wlokno->GetFirstPoint().Y, 0.0);
    EXPECT_EQ(wlokno->GetLastPoint().X, 0.0);
    EXPECT_EQ(wlokno->GetLastPoint().Y, 0.0);
    wlokno->AddPrzylacze1Point(DoublePoint(1, 5));
    wlokno->AddPrzylacze2Point(DoublePoint(9, 5));
    wlokno->Move(10);
    EXPECT_EQ(X(wlokno->Przylacze1PointArray()), std::vector<double>{11});
    EXPECT_EQ(X(wlokno->Przylacze2PointArray()), std::vector<double>{9});
    wlokno->MoveLastPoint(-4);
    EXPECT_EQ(X(wlokno->Przylacze1PointArray()), std::vector<double>{11});
    EXPECT_EQ(X(wlokno->Przylacze2PointArray()), std::vector<double>{5});
    EXPECT_TRUE(wlokno->PointArray().empty());
}

TEST(Wlokno, MoveShiftsAllButTheLastPointAndMoveLastPointTheRest) {
    auto wlokno = WolneWlokno();
    wlokno->SetPointArray({DoublePoint(0, 10), DoublePoint(5, 10), DoublePoint(20, 4)});
    wlokno->AddPrzylacze1Point(DoublePoint(-2, 12));
    wlokno->AddPrzylacze2Point(DoublePoint(20, 4));
    wlokno->AddPrzylacze2Point(DoublePoint(22, 1));

    wlokno->Move(3);
    EXPECT_EQ(X(wlokno->PointArray()), (std::vector<double>{3, 8, 20}));
    EXPECT_EQ(X(wlokno->Przylacze1PointArray()), std::vector<double>{1});
    EXPECT_EQ(X(wlokno->Przylacze2PointArray()), (std::vector<double>{20, 22}));
    wlokno->MoveLastPoint(3);
    EXPECT_EQ(X(wlokno->PointArray()), (std::vector<double>{3, 8, 23}));
    EXPECT_EQ(X(wlokno->Przylacze2PointArray()), (std::vector<double>{23, 25}));
    // The rectangle follows every move: x from 1 to 25, y from 1 to 12.
    EXPECT_EQ(wlokno->Rect().Left, 1);
    EXPECT_EQ(wlokno->Rect().Right, 25);
    EXPECT_EQ(wlokno->Rect().Top, 12);
    EXPECT_EQ(wlokno->Rect().Bottom, 1);
}

TEST(Wlokno, RectangleWithoutPolylineOnlyWidensThePreviousOne) {
    auto wlokno = WolneWlokno();
    wlokno->FRect = DoubleRect(0, 5, 2, 3);
    wlokno->AddPrzylacze1Point(DoublePoint(4, 4));
    EXPECT_EQ(wlokno->Rect().Left, 0);
    EXPECT_EQ(wlokno->Rect().Top, 5);
    EXPECT_EQ(wlokno->Rect().Right, 4);
    EXPECT_EQ(wlokno->Rect().Bottom, 3);
}

TEST(Wlokno, SegmentNumber) {
    const std::pair<const char*, const char*> przypadki[] = {
        {" 12/3 ", "3"}, {"7", "7"}, {"a/b/c", "b/c"}, {"", ""}, {" 5 ", "5"}, {"4/", ""},
    };
    for (const auto& [nrOdcinka, segment] : przypadki) {
        SCOPED_TRACE(nrOdcinka);
        EXPECT_EQ(WolneWlokno(nrOdcinka)->GetNrSegmentu(), segment);
    }
}

TEST(Wlokno, FibreWithoutCableHasRowSlotZero) {
    EXPECT_EQ(WolneWlokno()->GetIndex(), 0);
}

namespace {

class WloknoWKabluTest : public ::testing::Test {
protected:
    TWspolneTestu FWspolne;
    TBazaModelu FBaza{std::string(SiecTestowa) + R"SQL(
INSERT INTO WLOKNO (ID, ID_SWIATLOWOD, NR_WLOKNO, ID_WEZEL_1, ID_WEZEL_2) VALUES
  (701, 1, '1', 11, 12), (702, 1, '2', 11, 12), (703, 1, '3', 11, 12), (705, 1, '5', 11, 12);
)SQL"};
    TSwiatlowod FKabel{&FBaza.Dm(), nullptr, 1, "K1", "", ""};
    TWezel* FS1 = nullptr;
    TWezel* FS2 = nullptr;
    TWezel* FL3 = nullptr;

    void SetUp() override {
        DodajTrase(FKabel, FBaza.Dm());
        FS1 = FKabel.WezelArray()[0].get();
        FS2 = FKabel.WezelArray()[1].get();
        FL3 = FKabel.WezelArray()[2].get();
    }

    TWlokno* Dodaj(int AId, const std::string& ANr, TWezel* AWezel1, TWezel* AWezel2,
                   TGniazdo* AGniazdo1 = nullptr, TGniazdo* AGniazdo2 = nullptr) {
        EXPECT_TRUE(FKabel.AddNewWlokno(AId, 0, ANr, "", "", "", 0, 0, AGniazdo1, AGniazdo2, nullptr, AWezel1,
                                        AWezel2, -1, -1, false));
        return FKabel.FindWlokno(AId);
    }
};

std::vector<int> IdWezlow(const TWezelArray& AWezly) {
    std::vector<int> wynik;
    for (const TWezel* wezel : AWezly)
        wynik.push_back(wezel ? wezel->Id() : -1);
    return wynik;
}

} // namespace

TEST_F(WloknoWKabluTest, RowSlotCountsLoadedNumbersBefore) {
    // Numbers 1, 2, 3, 5; only 2 and 5 loaded.
    ASSERT_EQ(FKabel.WloknoNrArray(), (std::vector<int>{1, 2, 3, 5}));
    TWlokno* w2 = Dodaj(702, "2", FS1, FS2);
    TWlokno* w5 = Dodaj(705, "5", FS1, FS2);
    TWlokno* a1 = Dodaj(799, "A1", FS1, FS2);
    EXPECT_EQ(w5->GetIndex(), 1);
    EXPECT_EQ(w2->GetIndex(), 0);
    EXPECT_EQ(a1->GetIndex(), 0);
}

TEST_F(WloknoWKabluTest, AddingTheSameFibreTwiceKeepsOne) {
    Dodaj(701, "1", FS1, FS2);
    Dodaj(701, "1", FS1, FL3);
    EXPECT_EQ(FKabel.WloknoArray().size(), 1u);
    EXPECT_EQ(FKabel.FindWlokno(701)->Wezel2(), FS2);
}

TEST_F(WloknoWKabluTest, FibreWithoutAnEndNodeIsRefused) {
    EXPECT_FALSE(FKabel.AddNewWlokno(701, 0, "1", "", "", "", 0, 0, nullptr, nullptr, nullptr, FS1, nullptr,
                                     -1, -1, false));
    EXPECT_EQ(Wspolne().NrSwiatlowoduZBledem, "K1");
    EXPECT_TRUE(FKabel.WloknoArray().empty());
}

TEST_F(WloknoWKabluTest, DrawnNodesOfAFibre) {
    TWlokno* naprzod = Dodaj(701, "1", FS1, FL3);
    TWlokno* wstecz = Dodaj(702, "2", FL3, FS1);
    TWlokno* krotkie = Dodaj(703, "3", FS2, FL3);
    EXPECT_EQ(IdWezlow(FKabel.FindWezlyWlokna(naprzod)), (std::vector<int>{101, 102, 103}));
    EXPECT_EQ(IdWezlow(FKabel.FindWezlyWlokna(krotkie)), (std::vector<int>{102, 103}));
    // Wezel2 before Wezel1: the walk starts again at Wezel1 and runs to the end.
    EXPECT_EQ(IdWezlow(FKabel.FindWezlyWlokna(wstecz)), std::vector<int>{103});

    // A fibre whose first node is not on this cable (the parent node of a branch cable).
    TSwiatlowod galaz(&FBaza.Dm(), nullptr, 2, "K2", "S-2", "");
    galaz.SetParentWezel(FS2);
    TWezel* s9 = galaz.AddWezel(109, 19, tsStudnia, "S-9", 0, 0, 0);
    ASSERT_TRUE(
        galaz.AddNewWlokno(801, 0, "1", "", "", "", 0, 0, nullptr, nullptr, nullptr, FS2, s9, -1, -1, false));
    EXPECT_EQ(IdWezlow(galaz.FindWezlyWlokna(galaz.FindWlokno(801))), (std::vector<int>{102, 109}));
}

TEST_F(WloknoWKabluTest, PassThroughNodesAreSkippedWhenNotDrawn) {
    TWlokno* naprzod = Dodaj(701, "1", FS1, FL3);
    ASSERT_TRUE(FS2->IsPrzelotowy());
    EXPECT_EQ(FS2->WloknoPrzelotoweArray(), TWloknoArray{naprzod});
    Wspolne().StudniePrzelotowe = false;
    EXPECT_EQ(IdWezlow(FKabel.FindWezlyWlokna(naprzod)), (std::vector<int>{101, 103}));
    Wspolne().StudniePrzelotowe = true;
    EXPECT_EQ(IdWezlow(FKabel.FindWezlyWlokna(naprzod)), (std::vector<int>{101, 102, 103}));
}

TEST_F(WloknoWKabluTest, CableRectangleFollowsItsFibres) {
    TWlokno* a = Dodaj(701, "1", FS1, FS2);
    TWlokno* b = Dodaj(702, "2", FS1, FS2);
    a->SetPointArray({DoublePoint(0, 10), DoublePoint(30, 10)});
    a->CalculateRect();
    b->SetPointArray({DoublePoint(5, 20), DoublePoint(40, 2)});
    b->CalculateRect();
    // Fibres span x 0..40 and y 2..20; the cable adds a margin of 10.
    EXPECT_EQ(FKabel.Rect().Left, -10);
    EXPECT_EQ(FKabel.Rect().Top, 30);
    EXPECT_EQ(FKabel.Rect().Right, 50);
    EXPECT_EQ(FKabel.Rect().Bottom, -8);
    EXPECT_EQ(FKabel.GetMinY(), -8);
}

TEST_F(WloknoWKabluTest, ConstructorRegistersWithNodesAndSockets) {
    TUrzadzenie mufa(&FBaza.Dm(), nullptr, 201, tsMufa, "M-1", FS2);
    TGniazdo* wyjscie = mufa.AddGniazdo(2011, 3011, 35, "1", "1", false);
    TGniazdo* wejscie = mufa.AddGniazdo(2012, 3012, 35, "2", "2", false);

    TWlokno* pierwsze = Dodaj(701, "1", FS2, FL3, wyjscie, nullptr);
    EXPECT_EQ(wyjscie->Wlokno2(), pierwsze);
    EXPECT_FALSE(wyjscie->DwaWloknaWychodzace());
    TWlokno* drugie = Dodaj(702, "2", FS2, FL3, wyjscie, nullptr);
    EXPECT_EQ(wyjscie->Wlokno2(), pierwsze);
    EXPECT_EQ(wyjscie->Wlokno1(), drugie);
    EXPECT_TRUE(wyjscie->DwaWloknaWychodzace());

    TWlokno* dochodzace = Dodaj(703, "3", FS1, FS2, nullptr, wejscie);
    EXPECT_EQ(wejscie->Wlokno1(), dochodzace);
    EXPECT_EQ(FS2->Wlokno1Array(), TWloknoArray{dochodzace});
    EXPECT_EQ(FS2->Wlokno2Array(), (TWloknoArray{pierwsze, drugie}));
}

TEST_F(WloknoWKabluTest, StatusSharedAcrossASplice) {
    struct TPrzypadek {
        int Wczesniejsze, Nowe, OczekiwaneWczesniejsze, OczekiwaneNowe;
    };
    const TPrzypadek przypadki[] = {{0, 0, 0, 0}, {3, 1, 3, 3}, {0, 2, 2, 2}, {4, 0, 4, 4}};
    int id = 900;
    for (const TPrzypadek& p : przypadki) {
        SCOPED_TRACE(p.Wczesniejsze * 10 + p.Nowe);
        TUrzadzenie mufa(&FBaza.Dm(), nullptr, 201, tsMufa, "M-1", FS2);
        TGniazdo* spaw = mufa.AddGniazdo(2011, 3011, 35, "1", "1", false);
        ASSERT_TRUE(FKabel.AddNewWlokno(++id, p.Wczesniejsze, "1", "", "", "", 0, 0, nullptr, spaw, nullptr,
                                        FS1, FS2, -1, -1, false));
        TWlokno* wczesniejsze = FKabel.FindWlokno(id);
        ASSERT_TRUE(FKabel.AddNewWlokno(++id, p.Nowe, "2", "", "", "", 0, 0, spaw, nullptr, nullptr, FS2, FL3,
                                        -1, -1, false));
        TWlokno* nowe = FKabel.FindWlokno(id);
        EXPECT_EQ(wczesniejsze->StatusEksploatacji(), p.OczekiwaneWczesniejsze);
        EXPECT_EQ(nowe->StatusEksploatacji(), p.OczekiwaneNowe);
        // The socket goes out of scope here; the next case must not meet it again.
        wczesniejsze->SetGniazdo2(nullptr);
        nowe->SetGniazdo1(nullptr);
    }
}

TEST_F(WloknoWKabluTest, SplitterAndSwitchboardPredicates) {
    TUrzadzenie splitter(&FBaza.Dm(), nullptr, 401, tsSplitter, "SP-1", FS2);
    TGniazdo* wejscie = splitter.AddGniazdo(4101, 5101, 30, "IN", "1", false);
    TGniazdo* wejscieEx = splitter.AddGniazdo(4101, 5102, 30, "IN", "2", false);
    TGniazdo* wyjscie = splitter.AddGniazdo(4102, 5103, 30, "1", "1", false);
    EXPECT_TRUE(wejscie->IsPortWejsciowySplitera());
    EXPECT_FALSE(wejscieEx->IsPortWejsciowySplitera());
    EXPECT_FALSE(wejscie->IsPortWyjsciowySplitera());
    EXPECT_TRUE(wyjscie->IsPortWyjsciowySplitera());
    EXPECT_FALSE(wyjscie->IsPortWejsciowySplitera());

    TUrzadzenie przelacznica(&FBaza.Dm(), nullptr, 301, tsPrzelacznica, "ODF-1", FL3);
    TGniazdo* zlacze = przelacznica.AddGniazdo(3101, 4011, 30, "1", "1", false);
    TGniazdo* spaw = przelacznica.AddGniazdo(3102, 4012, 35, "2", "2", false);
    EXPECT_TRUE(zlacze->IsGniazdoPrzelacznicy());
    EXPECT_FALSE(spaw->IsGniazdoPrzelacznicy());

    TWlokno* doSplittera = Dodaj(701, "1", FS1, FS2, nullptr, wejscie);
    TWlokno* zSplittera = Dodaj(702, "2", FS2, FL3, wyjscie, zlacze);
    TWlokno* zwykle = Dodaj(703, "3", FS1, FL3, nullptr, spaw);
    EXPECT_TRUE(doSplittera->IsWlokno1Splitera());
    EXPECT_FALSE(doSplittera->IsWlokno2Splitera());
    EXPECT_TRUE(zSplittera->IsWlokno2Splitera());
    EXPECT_TRUE(zSplittera->IsWloknoSplitera());
    EXPECT_FALSE(zwykle->IsWloknoSplitera());
    EXPECT_FALSE(zSplittera->IsWlokno2PortuPrzelacznicy()); // its first socket is in the splitter

    // A fibre leaving a switchboard connector.
    TWlokno* zPrzelacznicy = Dodaj(704, "4", FL3, FS2, zlacze, nullptr);
    EXPECT_TRUE(zPrzelacznicy->IsWlokno2PortuPrzelacznicy());
}

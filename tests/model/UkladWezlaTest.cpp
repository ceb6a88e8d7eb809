// Node arrangement: the node's box, numbering of branch fibres, the order of branch
// cables and each fibre's bends at its end nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "UkladTestowy.h"

namespace {

constexpr double Trzecia = 10.0 / 3;
constexpr double Szerokosc = 20.0 / 3 + 5; // a node without devices

class UkladWezlaTest : public TUkladTest {};

std::vector<int> IdKabli(const TWezel& AWezel) {
    std::vector<int> wynik;
    for (const auto& kabel : AWezel.SwiatlowodArray())
        wynik.push_back(kabel->Id());
    return wynik;
}

} // namespace

TEST_F(UkladWezlaTest, NodesStandLeftToRightAndBranchesRightOfTheirParent) {
    // K1: seven fibres S-1 -> L-3; K2 branches off S-1 to S-9 and S-8: two fibres from
    // S-1 to S-9, three from S-9 to S-8.
    for (int i = 1; i <= 7; ++i)
        Dodaj(FKabel, 700 + i, std::to_string(i), FS1, FL3);
    TSwiatlowod* k2 = Galaz(FS1, 2, {109, 108});
    TWezel* s9 = k2->WezelArray()[0].get();
    TWezel* s8 = k2->WezelArray()[1].get();
    for (int i = 1; i <= 2; ++i)
        Dodaj(*k2, 800 + i, std::to_string(i), FS1, s9);
    for (int i = 3; i <= 5; ++i)
        Dodaj(*k2, 800 + i, std::to_string(i), s9, s8);

    // The first node at 0; seven fibres of its own cable leave it: 7 x 2.5 = 17.5 high
    // (the branch cable's fibres do not count) plus 10.
    FS1->Arrange(nullptr, nullptr, 0);
    OczekujProstokat(FS1->Rect(), 0, 0, Szerokosc, -17.5 - 10);
    // 135 after S-1 plus 2.5 for each of the three fibres leaving nodes of S-1's branch.
    FS2->Arrange(FS1, nullptr, 0);
    OczekujProstokat(FS2->Rect(), Szerokosc + 135 + 7.5, 0, 2 * Szerokosc + 135 + 7.5, -27.5);
    EXPECT_EQ(FS2->PreviousWezel(), FS1);
    EXPECT_EQ(FS1->NextWezel(), FS2);
    // A branch node 72.5 right of its parent; two fibres arrive: still the least height.
    s9->Arrange(nullptr, FS1, -125);
    OczekujProstokat(s9->Rect(), Szerokosc + 72.5, -125, 2 * Szerokosc + 72.5, -125 - 40.0 / 3 - 10);
    EXPECT_EQ(s9->ParentWezel(), FS1);

    // After the first node of the main cable the branch fibres make no room.
    FS1->SetIsFirstWezel(true);
    FL3->Arrange(FS1, nullptr, 0);
    EXPECT_NEAR(FL3->Rect().Left, Szerokosc + 135, 1e-9);
}

TEST_F(UkladWezlaTest, NodeWithoutFibresOrParentIsTheLeastHeight) {
    FS2->Arrange(nullptr, nullptr, 7);
    OczekujProstokat(FS2->Rect(), 0, 7, Szerokosc, 7 - (40.0 / 3 + 10));
}

TEST_F(UkladWezlaTest, DevicesStandSideBySideInTheNode) {
    Spaw(1);
    FS2->AddGniazdo(403, 4030, 5030, tsSplitter, tsGniazdoZlacze, "SP-3", "IN", "IN");
    FS2->Arrange(nullptr, nullptr, 0);
    const TUrzadzenie& mufa = *FS2->UrzadzenieArray()[0];
    const TUrzadzenie& splitter = *FS2->UrzadzenieArray()[1];
    EXPECT_NEAR(mufa.Rect().Left, 5, 1e-9);
    EXPECT_NEAR(splitter.Rect().Left, 5 + Trzecia + Trzecia + Trzecia, 1e-9);
    EXPECT_NEAR(FS2->Rect().Right, splitter.Rect().Right + 5, 1e-9);
    EXPECT_NEAR(FS2->Rect().Top, splitter.Rect().Top + 5, 1e-9); // the splitter lifts the node
}

TEST_F(UkladWezlaTest, BranchFibresAreNumberedByCableSegmentAndNumber) {
    // At S-2: K2 with fibres 10 and 9 of segment 1, 1 of segment 2 and, on a splitter
    // output, 5 of segment 1; K3 with fibre 1.
    TGniazdo* wejscie = FS2->AddGniazdo(403, 4030, 5030, tsSplitter, tsGniazdoZlacze, "SP-3", "IN", "IN");
    TGniazdo* wyjscie = FS2->AddGniazdo(403, 4031, 5031, tsSplitter, tsGniazdoZlacze, "SP-3", "1", "1");
    ASSERT_NE(wejscie, nullptr);
    TSwiatlowod* k2 = Galaz(FS2, 2, {109});
    TSwiatlowod* k3 = Galaz(FS2, 3, {108});
    TWezel* s9 = k2->WezelArray()[0].get();
    TWlokno* w10 = Dodaj(*k2, 810, "10", FS2, s9, nullptr, nullptr, "7/1");
    TWlokno* w9 = Dodaj(*k2, 809, "9", FS2, s9, nullptr, nullptr, "7/1");
    TWlokno* w1 = Dodaj(*k2, 801, "1", FS2, s9, nullptr, nullptr, "7/2");
    TWlokno* noga = Dodaj(*k2, 805, "5", FS2, s9, wyjscie, nullptr, "7/1");
    TWlokno* inny = Dodaj(*k3, 901, "1", FS2, k3->WezelArray()[0].get());
    ASSERT_TRUE(noga->IsWlokno2Splitera());
    noga->SetGlobalIndex(-1);

    FS2->NumerujWlokna();
    EXPECT_EQ(w9->GlobalIndex(), 0);
    EXPECT_EQ(w10->GlobalIndex(), 1);
    EXPECT_EQ(w1->GlobalIndex(), 5);    // next segment: a gap of 3
    EXPECT_EQ(inny->GlobalIndex(), 9);  // next cable: a gap of 3
    EXPECT_EQ(noga->GlobalIndex(), -1); // a splitter's second leg is not numbered

    // Two numbers of one cable and segment that cannot be compared stop the layout.
    Dodaj(*k3, 902, "A1", FS2, k3->WezelArray()[0].get());
    EXPECT_THROW(FS2->NumerujWlokna(), EConvertError);
}

TEST_F(UkladWezlaTest, BranchCablesOrderedByTheirHighestSocket) {
    struct TPrzypadek {
        const char* Opis;
        double Gniazda[3]; // height of the socket of each cable's fibre; NAN: no socket
        std::vector<int> Kolejnosc;
    };
    const double brak = std::nan("");
    const TPrzypadek przypadki[] = {
        {"no sockets: the last takes the place of the one picked", {brak, brak, brak}, {2, 4, 3}},
        {"highest first", {brak, 5, 3}, {3, 4, 2}},
        {"first of equals", {5, brak, 5}, {2, 4, 3}},
    };
    for (const TPrzypadek& p : przypadki) {
        SCOPED_TRACE(p.Opis);
        TSiecUkladu siec;
        TWezel* s2 = siec.S2;
        TWezel* l3 = siec.L3;
        for (int i = 0; i < 3; ++i) {
            auto galaz = std::make_unique<TSwiatlowod>(&siec.Baza.Dm(), nullptr, 2 + i, "", "", "");
            TGniazdo* gniazdo = nullptr;
            if (!std::isnan(p.Gniazda[i])) {
                gniazdo = s2->AddGniazdo(201, 2011 + i, 3011 + i, tsMufa, tsGniazdoSpaw, "M-1", "", "");
                gniazdo->Arrange(0, p.Gniazda[i]);
            }
            Dodaj(*galaz, 900 + i, "1", s2, l3, gniazdo);
            s2->FSwiatlowodArray.push_back(std::move(galaz));
        }
        s2->SortujSwiatlowody();
        EXPECT_EQ(IdKabli(*s2), p.Kolejnosc);
    }
}

TEST_F(UkladWezlaTest, MainCableFibreLeavesOnItsRowAndEntersAtTheLeftSide) {
    FKabel.FWloknoNrArray = {1, 2, 3};
    Dodaj(FKabel, 701, "1", FS1, FL3);
    Dodaj(FKabel, 702, "2", FS1, FL3);
    TWlokno* w = Dodaj(FKabel, 703, "3", FS2, FL3); // row 2
    FS2->FRect = DoubleRect(0, 0, 10, -30);
    FL3->FRect = DoubleRect(100, 0, 110, -30);

    struct TPrzypadek {
        const char* Opis;
        bool Splitter;
        double Y;
    };
    const TPrzypadek przypadki[] = {
        {"plain node", false, -25.0 / 3 - 5},
        {"a splitter outside the first node lowers the rows", true, -25.0 / 3 - 40.0 / 3 - 5},
    };
    for (const TPrzypadek& p : przypadki) {
        SCOPED_TRACE(p.Opis);
        if (p.Splitter)
            FS2->AddGniazdo(403, 4030, 5030, tsSplitter, tsGniazdoZlacze, "SP-3", "IN", "IN");
        w->SetPointArray({});
        FS2->ArrangeWlokno(w);
        FS1->ArrangeWlokno(w); // neither end: nothing
        ASSERT_EQ(w->PointArray().size(), 2u);
        OczekujPunkt(w->PointArray()[0], 20, p.Y);
        OczekujPunkt(w->PointArray()[1], 20, p.Y); // GlobalIndex 0 adds no offset
        // L-3's top is above S-2's bottom: one horizontal point at its left side.
        FL3->ArrangeWlokno(w);
        ASSERT_EQ(w->PointArray().size(), 3u);
        OczekujPunkt(w->PointArray()[2], 90, p.Y);
        // The node reaches 10 below the entering fibre.
        EXPECT_NEAR(FL3->Rect().Bottom, std::min(-30.0, p.Y - 10), 1e-9);
    }
}

TEST_F(UkladWezlaTest, BranchFibreGoesDownAndPushesItsFirstNodeRight) {
    // S-2 has K3 (two fibres, also through S-9) before K2; a K2 fibre from splice 1 of
    // S-2 to S-9, with GlobalIndex 2 and row 1.
    TSwiatlowod* k3 = Galaz(FS2, 3, {109});
    TSwiatlowod* k2 = Galaz(FS2, 2, {109});
    TWezel* s9k3 = k3->WezelArray()[0].get();
    TWezel* s9 = k2->WezelArray()[0].get();
    Dodaj(*k3, 901, "1", FS2, s9k3);
    Dodaj(*k3, 902, "2", FS2, s9k3);
    k2->FWloknoNrArray = {1, 2};
    Dodaj(*k2, 801, "1", FS2, s9);
    TWlokno* w = Dodaj(*k2, 802, "2", FS2, s9, Spaw(1));
    w->SetGlobalIndex(2);
    Spaw(1)->Arrange(5, -12);
    FS2->FRect = DoubleRect(0, 0, 10, -30);
    s9->FRect = DoubleRect(82.5, -155, 82.5 + Szerokosc, -180);
    k3->WezelArray()[0]->FRect = DoubleRect(0, 0, 0, 0);

    FS2->ArrangeWlokno(w);
    ASSERT_EQ(w->PointArray().size(), 2u);
    OczekujPunkt(w->PointArray()[0], 20, -12); // at the socket's height
    OczekujPunkt(w->PointArray()[1], 25, -12); // GlobalIndex 2 x 2.5 further

    s9->ArrangeWlokno(w);
    // Down to S-9's rows: row 1 plus K3's two fibres before it; S-9 is moved so that its
    // left edge is 62.5 right of the vertical run (from 82.5 to 87.5).
    const double y2 = -155 - Trzecia - 3 * 2.5;
    ASSERT_EQ(w->PointArray().size(), 4u);
    OczekujPunkt(w->PointArray()[2], 25, y2);
    EXPECT_NEAR(s9->Rect().Left, 87.5, 1e-9);
    OczekujPunkt(w->PointArray()[3], 87.5 - 10, y2);
    EXPECT_NEAR(s9->Rect().Bottom, -180, 1e-9);
}

TEST_F(UkladWezlaTest, BranchFibreFromTheFirstNodeRunsDownFromItsBottom) {
    FS1->SetIsFirstWezel(true);
    TSwiatlowod* k2 = Galaz(FS1, 2, {109});
    TWezel* s9 = k2->WezelArray()[0].get();
    k2->FWloknoNrArray = {1, 2};
    Dodaj(*k2, 801, "1", FS1, s9);
    TWlokno* w = Dodaj(*k2, 802, "2", FS1, s9); // row 1, no socket
    FS1->FRect = DoubleRect(0, 0, 10, -30);
    s9->FRect = DoubleRect(82.5, -155, 92.5, -160);

    FS1->ArrangeWlokno(w);
    s9->ArrangeWlokno(w);
    const double x = 2.5 + 25.0 / 3;
    const double y = -155 - Trzecia - 2.5;
    ASSERT_EQ(w->PointArray().size(), 4u);
    OczekujPunkt(w->PointArray()[0], x, -40);
    OczekujPunkt(w->PointArray()[1], x, y);
    OczekujPunkt(w->PointArray()[2], x, y);
    OczekujPunkt(w->PointArray()[3], 72.5, y);
    EXPECT_NEAR(s9->Rect().Left, 82.5, 1e-9); // 62.5 past the run is not beyond S-9: no push
    EXPECT_NEAR(s9->Rect().Bottom, y - 10, 1e-9);
}

// Node collisions and moves: the overlap rule, the branch rectangles, moves that carry
// everything along, the parent check and the collision pass of the run.
#include <gtest/gtest.h>

#include <vector>

#include "UkladTestowy.h"

namespace {

class KolizjeWezlowTest : public TUkladTest {
protected:
    // A branch cable of AParent with one node (well AStudnia) and one fibre from the
    // parent to it along APunkty; its rectangle is the fibre's widened by 10.
    TSwiatlowod* GalazZWloknem(TWezel* AParent, int AId, int AStudnia, const TDoublePointArray& APunkty) {
        TSwiatlowod* kabel = Galaz(AParent, AId, {AStudnia});
        TWlokno* w = Dodaj(*kabel, 900 + AId, "1", AParent, kabel->WezelArray()[0].get());
        w->SetPointArray(APunkty);
        w->CalculateRect();
        return kabel;
    }
};

} // namespace

TEST_F(KolizjeWezlowTest, OverlapRuleComparesOnlyTheLeftAndBottomEdgesOfTheOther) {
    FS2->FRect = DoubleRect(10, 0, 20, -10);
    struct TPrzypadek {
        const char* Opis;
        TDoubleRectArray Prostokaty;
        bool Wynik;
        double X, Y;
    };
    const TPrzypadek przypadki[] = {
        {"touching edges", {DoubleRect(20, 5, 30, -20)}, false, 0, 0},
        {"top on the other's bottom", {DoubleRect(0, 20, 30, 0)}, false, 0, 0},
        {"overlapping", {DoubleRect(15, 5, 30, -20)}, true, 5, 20},
        {"wholly left of this one and below", {DoubleRect(0, -20, 5, -30)}, true, 20, 30},
        {"the largest reach of several", {DoubleRect(18, 5, 30, -2), DoubleRect(12, -8, 13, -9)}, true, 8, 9},
        {"none", {}, false, 0, 0},
    };
    for (const TPrzypadek& p : przypadki) {
        SCOPED_TRACE(p.Opis);
        TDoublePoint q = DoublePoint(-1, -1);
        EXPECT_EQ(FS2->CalcCollisionOffset(p.Prostokaty, q), p.Wynik);
        OczekujPunkt(q, p.X, p.Y);
    }
}

TEST_F(KolizjeWezlowTest, BranchRectanglesOfTheWholeSubtreeInOrder) {
    EXPECT_TRUE(FS2->GetAllSwiatlowodRects().empty());
    TSwiatlowod* k2 = GalazZWloknem(FS2, 2, 109, {DoublePoint(20, -30), DoublePoint(80, -150)});
    TWezel* s9 = k2->WezelArray()[0].get();
    TSwiatlowod* k3 = GalazZWloknem(s9, 3, 108, {DoublePoint(100, -200), DoublePoint(150, -300)});
    TSwiatlowod* k4 = GalazZWloknem(FS2, 4, 107, {DoublePoint(200, -30), DoublePoint(300, -150)});
    const TDoubleRectArray prostokaty = FS2->GetAllSwiatlowodRects();
    ASSERT_EQ(prostokaty.size(), 3u);
    OczekujProstokat(prostokaty[0], 10, -20, 90, -160);
    OczekujProstokat(prostokaty[1], 90, -190, 160, -310);
    OczekujProstokat(prostokaty[2], 190, -20, 310, -160);
    EXPECT_EQ(k3->ParentWezel(), s9);
    EXPECT_EQ(k4->WezelArray().size(), 1u);

    // The node's reach: its own box and every branch level.
    FS2->FRect = DoubleRect(0, 0, 10, -10);
    TDoublePoint q;
    EXPECT_TRUE(FS2->CalcCollisionOffset({DoubleRect(150, -250, 400, -400)}, q));
    OczekujPunkt(q, 310 - 150, -20 + 400);
}

TEST_F(KolizjeWezlowTest, MovesCarryDevicesFibresBranchesAndTheRestOfTheChain) {
    TWlokno* w = Dodaj(FKabel, 701, "1", FS1, FL3);
    TWlokno* doSpawu = Dodaj(FKabel, 702, "2", FS1, FS2, nullptr, Spaw(1));
    FKabel.Arrange(0);
    FKabel.PrzylaczWlokna();
    const TDoubleRect s1 = FS1->Rect();
    const TDoubleRect s2 = FS2->Rect();
    const TDoubleRect l3 = FL3->Rect();
    const TDoubleRect mufa = FS2->UrzadzenieArray()[0]->Rect();
    const TDoublePointArray punkty = w->PointArray();
    const TDoublePoint przylacze2 = doSpawu->Przylacze2PointArray().back();
    const double gniazdo = Spaw(1)->CenterX();

    // Moving the first node moves every node of the main cable, once.
    FS1->Move(10);
    EXPECT_NEAR(FS1->Rect().Left, s1.Left + 10, 1e-9);
    EXPECT_NEAR(FS2->Rect().Left, s2.Left + 10, 1e-9);
    EXPECT_NEAR(FL3->Rect().Right, l3.Right + 10, 1e-9);
    EXPECT_NEAR(FS2->UrzadzenieArray()[0]->Rect().Left, mufa.Left + 10, 1e-9);
    EXPECT_NEAR(Spaw(1)->CenterX(), gniazdo + 10, 1e-9);
    EXPECT_NEAR(doSpawu->Przylacze2PointArray().back().X, przylacze2.X + 10, 1e-9);
    ASSERT_EQ(w->PointArray().size(), punkty.size());
    for (std::size_t i = 0; i < punkty.size(); ++i)
        EXPECT_NEAR(w->PointArray()[i].X, punkty[i].X + 10, 1e-9);
    EXPECT_NEAR(FS2->Rect().Top, s2.Top, 1e-9); // only X moves

    // MoveTo never moves left; to the right it moves by the difference.
    FS2->MoveTo(FS2->Rect().Left - 50);
    EXPECT_NEAR(FS2->Rect().Left, s2.Left + 10, 1e-9);
    FS2->MoveTo(s2.Left + 15);
    EXPECT_NEAR(FS2->Rect().Left, s2.Left + 15, 1e-9);
    EXPECT_NEAR(FL3->Rect().Left, l3.Left + 15, 1e-9);
    EXPECT_NEAR(FS1->Rect().Left, s1.Left + 10, 1e-9);
}

TEST_F(KolizjeWezlowTest, MovingACableMovesEachNodeOnce) {
    // K4: S-4 .. S-8 in a chain below S-2.
    auto k4 = std::make_unique<TSwiatlowod>(&FBaza.Dm(), nullptr, 4, "K4", "", "");
    DodajTrase(*k4, FBaza.Dm());
    ASSERT_EQ(k4->WezelArray().size(), 5u);
    k4->SetParentWezel(FS2);
    k4->Arrange(-125);
    std::vector<double> lewe;
    for (const auto& wezel : k4->WezelArray())
        lewe.push_back(wezel->Rect().Left);
    k4->Move(7);
    for (std::size_t i = 0; i < lewe.size(); ++i)
        EXPECT_NEAR(k4->WezelArray()[i]->Rect().Left, lewe[i] + 7, 1e-9) << i;
}

TEST_F(KolizjeWezlowTest, EarlierSiblingBranchesStepAsideForALaterOne) {
    // S-1 has K2 (node S-9, whose own branch K4 reaches right to 310) and then K3 (node
    // S-8 at 250..260).
    FS1->FRect = DoubleRect(0, 0, 10, -20);
    TSwiatlowod* k2 = GalazZWloknem(FS1, 2, 109, {DoublePoint(20, -30), DoublePoint(60, -150)});
    TWezel* s9 = k2->WezelArray()[0].get();
    GalazZWloknem(s9, 4, 107, {DoublePoint(200, -200), DoublePoint(300, -300)});
    TSwiatlowod* k3 = GalazZWloknem(FS1, 3, 108, {DoublePoint(20, -30), DoublePoint(240, -150)});
    TWezel* s8 = k3->WezelArray()[0].get();
    s9->FRect = DoubleRect(70, -150, 80, -170);
    s8->FRect = DoubleRect(250, -150, 260, -170);
    s9->FParentWezel = FS1;
    s8->FParentWezel = FS1;

    // The first branch of the root has nobody before it.
    s9->CheckParentCollision();
    EXPECT_NEAR(s9->Rect().Left, 70, 1e-9);

    // S-8's box reaches into K4's rectangle (190 .. 310): S-9 moves by 260 - 190 + 10.
    s8->CheckParentCollision();
    EXPECT_NEAR(s9->Rect().Left, 70 + 80, 1e-9);
    EXPECT_NEAR(s8->Rect().Left, 250, 1e-9);
}

TEST_F(KolizjeWezlowTest, CollisionPassTestsEveryPairOnce) {
    // Routes of one, two, three and five nodes: K2, K3, K1, K4.
    const std::pair<int, int> przypadki[] = {{2, 0}, {3, 1}, {1, 3}, {4, 10}};
    for (const auto& [id, testy] : przypadki) {
        SCOPED_TRACE(id);
        TSwiatlowod kabel(&FBaza.Dm(), nullptr, id, "K", "", "");
        DodajTrase(kabel, FBaza.Dm());
        kabel.Arrange(0);
        EXPECT_EQ(UsunKolizjeWezlow(kabel), testy);
    }
}

TEST_F(KolizjeWezlowTest, CollisionPassMovesTheLaterNodeByTheOverlapSeenAnew) {
    // S-1, S-2, L-3 chained at 0, 100 and 200; branch D of S-1 reaches right to 300,
    // branch E of S-2 spans 105..250, branch C of L-3 spans 205..225.
    FS1->FRect = DoubleRect(0, 0, 10, -20);
    FS2->FRect = DoubleRect(100, 0, 110, -20);
    FL3->FRect = DoubleRect(200, 0, 210, -20);
    FS1->FNextWezel = FS2;
    FS2->FPreviousWezel = FS1;
    FS2->FNextWezel = FL3;
    FL3->FPreviousWezel = FS2;
    GalazZWloknem(FS1, 2, 109, {DoublePoint(15, -30), DoublePoint(290, -100)});
    GalazZWloknem(FS2, 3, 108, {DoublePoint(115, -30), DoublePoint(240, -100)});
    TSwiatlowod* c = GalazZWloknem(FL3, 4, 107, {DoublePoint(215, -30), DoublePoint(215, -150)});

    EXPECT_EQ(UsunKolizjeWezlow(FKabel), 3);
    // L-3 against S-1: D reaches 300 - 205 = 95 into C. L-3 against S-2 then sees C at
    // 300 and E (to 250) no longer collides; with the rectangles taken before the move
    // it would have moved 45 more. S-2 against S-1: 300 - 105 = 195, and L-3 goes along.
    EXPECT_NEAR(FS1->Rect().Left, 0, 1e-9);
    EXPECT_NEAR(FS2->Rect().Left, 295, 1e-9);
    EXPECT_NEAR(FL3->Rect().Left, 200 + 95 + 195, 1e-9);
    EXPECT_NEAR(c->Rect().Left, 205 + 95 + 195, 1e-9);
    EXPECT_NEAR(c->WloknoArray()[0]->GetFirstPoint().X, 215 + 95 + 195, 1e-9);
}

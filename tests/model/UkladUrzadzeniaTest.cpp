// Device and port arrangement inside a node: start rectangles, the main pass of the
// ports, switchboard and splitter placement, growing, containers, moves, patchcords.
#include <gtest/gtest.h>

#include "UkladTestowy.h"

namespace {

constexpr double Trzecia = 10.0 / 3;

class UkladUrzadzeniaTest : public TUkladTest {};

} // namespace

TEST_F(UkladUrzadzeniaTest, SpliceClosureStartsOverTheTracksOfItsFibres) {
    // Fibres 1..8 of K1 (rows 0..7); fibres 4..8 end at the closure M-1 in S-2. In the
    // first node the leaving fibres count instead.
    struct TPrzypadek {
        const char* Opis;
        bool PierwszyWezel;
        int Przychodzace; // fibres 4.. ending in M-1
        int Wychodzace;   // fibres 2.. leaving M-1 towards L-3
        double Top, Bottom;
    };
    const TPrzypadek przypadki[] = {
        {"arriving rows 3 to 7", false, 5, 0, -5 - 7.5, -5 - 17.5 - 20.0 / 3},
        {"nothing arrives", false, 0, 0, -5, -5 - 20.0 / 3},
        {"first node: leaving rows 1 and 2", true, 0, 2, -5 - 2.5, -5 - 5 - 20.0 / 3},
    };
    for (const TPrzypadek& p : przypadki) {
        SCOPED_TRACE(p.Opis);
        TSiecUkladu siec;
        TSwiatlowod& kabel = siec.Kabel;
        kabel.FWloknoNrArray = {1, 2, 3, 4, 5, 6, 7, 8};
        TWezel* s1 = siec.S1;
        TWezel* s2 = siec.S2;
        TWezel* l3 = siec.L3;
        s2->SetIsFirstWezel(p.PierwszyWezel);
        auto spaw = [s2](int ANumer) {
            return s2->AddGniazdo(201, 2010 + ANumer, 3010 + ANumer, tsMufa, tsGniazdoSpaw, "M-1",
                                  std::to_string(ANumer), std::to_string(ANumer));
        };
        spaw(6);
        for (int nr = 1; nr <= 3; ++nr)
            Dodaj(kabel, 600 + nr, std::to_string(nr), s1, l3);
        for (int i = 0; i < p.Przychodzace; ++i)
            Dodaj(kabel, 604 + i, std::to_string(4 + i), s1, s2, nullptr, spaw(1 + i));
        for (int i = 0; i < p.Wychodzace; ++i)
            Dodaj(kabel, 612 + i, std::to_string(2 + i), s2, l3, spaw(1 + i), nullptr);

        TUrzadzenie& mufa = *s2->UrzadzenieArray()[0];
        mufa.Arrange(10, -5);
        OczekujProstokat(mufa.Rect(), 10, p.Top, 10 + Trzecia, p.Bottom);
    }
}

TEST_F(UkladUrzadzeniaTest, SwitchboardAndSplitterStartRectangles) {
    TGniazdo* odf = FL3->AddGniazdo(301, 3101, 4011, tsPrzelacznica, tsGniazdoZlacze, "ODF-1", "1", "1");
    ASSERT_NE(odf, nullptr);
    TUrzadzenie& przelacznica = *FL3->UrzadzenieArray()[0];
    przelacznica.Arrange(0, 0);
    OczekujProstokat(przelacznica.Rect(), 0, 5, Trzecia, 5 + 2.5 - 2 * Trzecia);

    // A splitter outside the first node sits above the node's top and lifts it.
    FS2->AddGniazdo(403, 4030, 5030, tsSplitter, tsGniazdoZlacze, "SP-3", "IN", "IN");
    TUrzadzenie& splitter = *FS2->UrzadzenieArray()[0];
    ASSERT_EQ(splitter.SchemaType(), tsSplitter);
    splitter.Arrange(10, -5);
    OczekujProstokat(splitter.Rect(), 10 + Trzecia, -5 + 40.0 / 3, 10 + Trzecia + 20.0 / 3, -5 + 20.0 / 3);
    EXPECT_NEAR(FS2->Rect().Top, -5 + 40.0 / 3 + 5, 1e-9);
}

TEST_F(UkladUrzadzeniaTest, MainPassGroupsPortsByCableAndSegment) {
    // M-1 in S-2: fibres 1 and 2 end at sockets 1 and 2; fibres 3, 4 (segment 1) and 5
    // (segment 2) of K1 and fibre 1 of K2 leave from sockets 3 to 6.
    TWlokno* f1 = Dodaj(FKabel, 701, "1", FS1, FS2, nullptr, Spaw(1));
    TWlokno* f2 = Dodaj(FKabel, 702, "2", FS1, FS2, nullptr, Spaw(2));
    f1->SetPointArray({DoublePoint(20, -10), DoublePoint(100, -10)});
    f2->SetPointArray({DoublePoint(20, -12.5), DoublePoint(100, -12.5)});
    Dodaj(FKabel, 704, "4", FS2, FL3, Spaw(4), nullptr, "6/1");
    Dodaj(FKabel, 703, "3", FS2, FL3, Spaw(3), nullptr, "6/1");
    Dodaj(FKabel, 705, "5", FS2, FL3, Spaw(5), nullptr, "6/2");
    TSwiatlowod* k2 = Galaz(FS2, 2, {109});
    Dodaj(*k2, 801, "1", FS2, k2->WezelArray()[0].get(), Spaw(6), nullptr, "6/1");

    TUrzadzenie& mufa = *FS2->UrzadzenieArray()[0];
    mufa.Arrange(0, 0); // no row slots: Top 0, Bottom -20/3
    mufa.ArrangePorty();

    // The first column starts 10/3 in; the device then shifts its ports right so that
    // they keep 2.5 from its left edge: 10/3 + (3.5 - 10/3) = 3.5.
    const double x0 = 3.5;
    const double yMufy = -Trzecia;
    struct TOczekiwany {
        int Gniazdo;
        double X, Y;
    };
    const TOczekiwany oczekiwane[] = {
        {3011, x0, -10},          {3012, x0, -12.5},       // ending here: one column
        {3013, x0, yMufy},        {3014, x0 + 2.5, yMufy}, // same segment: 2.5 apart
        {3015, x0 + 12.5, yMufy},                          // next segment: 10 further
        {3016, x0 + 22.5, yMufy},                          // another cable: 10 further
    };
    for (const TOczekiwany& o : oczekiwane) {
        SCOPED_TRACE(o.Gniazdo);
        const TGniazdo* g = mufa.FindGniazdo(o.Gniazdo);
        ASSERT_NE(g, nullptr);
        OczekujPunkt(DoublePoint(g->CenterX(), g->CenterY()), o.X, o.Y);
        OczekujPunkt(DoublePoint(g->PortParent()->CenterX(), g->PortParent()->CenterY()), o.X, o.Y);
    }
    // Grown around the ports with 2.5 to spare.
    OczekujProstokat(mufa.Rect(), 0, yMufy + 1 + 2.5, x0 + 22.5 + 1 + 2.5, -12.5 - 1 - 2.5);
}

TEST_F(UkladUrzadzeniaTest, SegmentSplicesStraightAndCrossPortsComeAfterTheMainPass) {
    // M-1 in S-2: fibre 6 of segment 1 ends at splice 1 and segment 2 leaves splice 2
    // (its partner); fibre 8 arrives and leaves at splice 3 (straight through); fibre 9
    // arrives at splice 4, where fibre 10 leaves, and leaves the node elsewhere (cross).
    TWlokno* a = Dodaj(FKabel, 701, "6", FS1, FS2, nullptr, Spaw(1), "6/1");
    Dodaj(FKabel, 702, "6", FS2, FL3, Spaw(2), nullptr, "6/2");
    TWlokno* c = Dodaj(FKabel, 703, "8", FS1, FS2, nullptr, Spaw(3));
    Dodaj(FKabel, 704, "8", FS2, FL3, Spaw(3), nullptr);
    TWlokno* e = Dodaj(FKabel, 705, "9", FS1, FS2, nullptr, Spaw(4));
    Dodaj(FKabel, 706, "10", FS2, FL3, Spaw(4), nullptr);
    Dodaj(FKabel, 707, "9", FS2, FL3);
    a->SetPointArray({DoublePoint(20, -7), DoublePoint(90, -7)});
    c->SetPointArray({DoublePoint(20, -12), DoublePoint(90, -12)});
    e->SetPointArray({DoublePoint(20, -15), DoublePoint(90, -15)});
    ASSERT_EQ(Spaw(2)->GniazdoSegmentu1(), Spaw(1));

    TUrzadzenie& mufa = *FS2->UrzadzenieArray()[0];
    mufa.Arrange(0, 0);
    mufa.ArrangePorty();
    // Splice 1 in the main pass (3.5 after the device's shift); the straight-through
    // port 7.5 after the next column; the cross port 2.5 + 7.5 further; the second
    // segment after 2.5 + 7.5 closing the cross ports and another 2.5 + 7.5, at the
    // height of its partner.
    OczekujPunkt(DoublePoint(Spaw(1)->CenterX(), Spaw(1)->CenterY()), 3.5, -7);
    OczekujPunkt(DoublePoint(Spaw(3)->CenterX(), Spaw(3)->CenterY()), 3.5 + 2.5 + 7.5, -12);
    OczekujPunkt(DoublePoint(Spaw(4)->CenterX(), Spaw(4)->CenterY()), 3.5 + 2.5 + 7.5 + 10, -15);
    OczekujPunkt(DoublePoint(Spaw(2)->CenterX(), Spaw(2)->CenterY()), 3.5 + 20 + 2.5 + 10 + 10, -7);
}

TEST_F(UkladUrzadzeniaTest, SwitchboardPortsDuplexWidthAndLongNumbers) {
    FL3->AddGniazdo(301, 3101, 4011, tsPrzelacznica, tsGniazdoZlacze, "ODF-1", "1", "1");
    FL3->AddGniazdo(301, 3101, 4014, tsPrzelacznica, tsGniazdoZlacze, "ODF-1", "1", "1b");
    FL3->AddGniazdo(301, 3103, 4013, tsPrzelacznica, tsGniazdoZlacze, "ODF-1", "12345", "1");
    FL3->AddGniazdo(301, 3102, 4012, tsPrzelacznica, tsGniazdoZlacze, "ODF-1", "2", "1");
    TUrzadzenie& odf = *FL3->UrzadzenieArray()[0];
    odf.Arrange(0, 0);
    const double top = odf.Rect().Top;
    odf.ArrangePorty();

    // Sorted 1, 2, 12345; the duplex port 1 takes 5, the others 2.5.
    const double x = odf.FindGniazdo(4011)->CenterX();
    EXPECT_NEAR(odf.FindGniazdo(4014)->CenterX() - x, 2.5, 1e-9);
    EXPECT_NEAR(odf.FindGniazdo(4012)->CenterX() - x, 5, 1e-9);
    EXPECT_NEAR(odf.FindGniazdo(4013)->CenterX() - x, 7.5, 1e-9);
    const TPort& duplex = *odf.FindGniazdo(4011)->PortParent();
    EXPECT_NEAR(duplex.Rect().Right - duplex.Rect().Left, 4.5, 1e-9);
    EXPECT_NEAR(duplex.CenterX() - x, 1.25, 1e-9);
    // All on one row 10/3 below the start top; a five-character number lifts the top by 5.
    EXPECT_NEAR(odf.FindGniazdo(4013)->CenterY(), top - Trzecia, 1e-9);
    EXPECT_NEAR(odf.Rect().Top, top + 5, 1e-9);
}

// Ports of one segment stand in the order of their fibres' numbers; of two equal numbers the
// port that came first stays first (a later one only when strictly smaller). Ports of M-1 in
// the order 3, 4, 5 carry fibres "4", "4" and "2" of K1, segment 6/1.
TEST_F(UkladUrzadzeniaTest, PortsWithEqualFibreNumbersKeepTheirOrder) {
    Dodaj(FKabel, 703, "4", FS2, FL3, Spaw(3), nullptr, "6/1");
    Dodaj(FKabel, 704, "4", FS2, FL3, Spaw(4), nullptr, "6/1");
    Dodaj(FKabel, 705, "2", FS2, FL3, Spaw(5), nullptr, "6/1");
    TUrzadzenie& mufa = *FS2->UrzadzenieArray()[0];
    mufa.Arrange(0, 0);
    mufa.ArrangePorty();
    const double x = mufa.FindGniazdo(3015)->CenterX(); // fibre "2" first
    EXPECT_NEAR(mufa.FindGniazdo(3013)->CenterX() - x, 2.5, 1e-9);
    EXPECT_NEAR(mufa.FindGniazdo(3014)->CenterX() - x, 5, 1e-9);
}

struct TPrzypadekWzniesienia {
    const char* Nr;
    double Wzniesienie; // of the switchboard's top
};

class WzniesieniePrzelacznicy : public UkladUrzadzeniaTest,
                                public testing::WithParamInterface<TPrzypadekWzniesienia> {};

// Port numbers up to two characters fit; each character more lifts the switchboard's top by
// 5/3. Characters, not bytes: "ŁĄ1" is three. Without a lift the top still grows around the
// port, whose row is 10/3 below the top, 1 above its centre and 2.5 to spare: by 1/6.
TEST_P(WzniesieniePrzelacznicy, ByTheLongestPortNumber) {
    FL3->AddGniazdo(301, 3101, 4011, tsPrzelacznica, tsGniazdoZlacze, "ODF-1", GetParam().Nr, "1");
    TUrzadzenie& odf = *FL3->UrzadzenieArray()[0];
    odf.Arrange(0, 0);
    const double top = odf.Rect().Top;
    odf.ArrangePorty();
    EXPECT_NEAR(odf.Rect().Top, top + GetParam().Wzniesienie, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, WzniesieniePrzelacznicy,
    testing::Values(TPrzypadekWzniesienia{"1", 1.0 / 6}, TPrzypadekWzniesienia{"12", 1.0 / 6},
                    TPrzypadekWzniesienia{"123", 5.0 / 3}, TPrzypadekWzniesienia{"1234", 10.0 / 3},
                    TPrzypadekWzniesienia{"12345", 5}, TPrzypadekWzniesienia{"ŁĄ1", 5.0 / 3}));

TEST_F(UkladUrzadzeniaTest, SplitterOutputsTakeSlotsBySegment) {
    TGniazdo* wejscie = FS2->AddGniazdo(403, 4030, 5030, tsSplitter, tsGniazdoZlacze, "SP-3", "IN", "IN");
    TUrzadzenie& splitter = *FS2->UrzadzenieArray()[0];
    // Outputs 1..4 carry fibres 2 and 1 of segment 1, then 3 and 4 of segment 2.
    const char* numery[] = {"2", "1", "3", "4"};
    const char* odcinki[] = {"6/1", "6/1", "6/2", "6/2"};
    std::vector<TGniazdo*> wyjscia;
    for (int i = 1; i <= 4; ++i) {
        TGniazdo* g = FS2->AddGniazdo(403, 4030 + i, 5030 + i, tsSplitter, tsGniazdoZlacze, "SP-3",
                                      std::to_string(i), std::to_string(i));
        splitter.AddWloknoSplitera(wejscie, g);
        Dodaj(FKabel, 700 + i, numery[i - 1], FS2, FL3, g, nullptr, odcinki[i - 1]);
        wyjscia.push_back(g);
    }
    splitter.Arrange(0, 0); // (10/3, 40/3, 10, 20/3)
    splitter.ArrangePorty();

    const int sloty[] = {2, 1, 6, 7};
    // The input's port (left 10/3 + 1.5) is pulled 2.5 inside the edge: every port moves by 1.
    const double left = Trzecia;
    const double top = 40.0 / 3;
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const TPort& port = *splitter.PortArray()[i];
        EXPECT_EQ(port.IndeksPortuSplitera(), sloty[i - 1]);
        OczekujPunkt(DoublePoint(wyjscia[i - 1]->CenterX(), wyjscia[i - 1]->CenterY()),
                     left + (sloty[i - 1] + 2) * 2.5 + Trzecia + 1, top + (i - 1) * 2.5 - Trzecia);
    }
    // The input sits midway between the highest and lowest output (17.5 and the centre 10).
    OczekujPunkt(DoublePoint(wejscie->CenterX(), wejscie->CenterY()), left + 2.5 + 1, 13.75);

    // The internal fibres run from the input, 6.5 right, to their outputs.
    ASSERT_EQ(splitter.WloknoSpliteraArray().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TWlokno& w = *splitter.WloknoSpliteraArray()[i];
        ASSERT_EQ(w.Przylacze1PointArray().size(), 2u);
        ASSERT_EQ(w.Przylacze2PointArray().size(), 1u);
        OczekujPunkt(w.Przylacze1PointArray()[0], wejscie->CenterX(), wejscie->CenterY());
        OczekujPunkt(w.Przylacze1PointArray()[1], wejscie->CenterX() + 6.5, wyjscia[i]->CenterY());
        OczekujPunkt(w.Przylacze2PointArray()[0], wyjscia[i]->CenterX(), wyjscia[i]->CenterY());
    }
}

TEST_F(UkladUrzadzeniaTest, GrowingADeviceWithoutPortsStillPushesTheNextOnesBy20) {
    FS2->FUrzadzenieArray.push_back(
        std::make_unique<TUrzadzenie>(&FBaza.Dm(), nullptr, 201, tsMufa, "M-1", FS2));
    FS2->FUrzadzenieArray.push_back(
        std::make_unique<TUrzadzenie>(&FBaza.Dm(), nullptr, 202, tsMufa, "M-2", FS2));
    FS2->FUrzadzenieArray.push_back(
        std::make_unique<TUrzadzenie>(&FBaza.Dm(), nullptr, 203, tsMufa, "M-3", FS2));
    TUrzadzenie& a = *FS2->UrzadzenieArray()[0];
    TUrzadzenie& b = *FS2->UrzadzenieArray()[1];
    TUrzadzenie& c = *FS2->UrzadzenieArray()[2];
    a.Arrange(0, 0);
    b.Arrange(10, 0);
    c.Arrange(20, 0);
    a.CalculateRect();
    OczekujProstokat(a.Rect(), 0, 0, Trzecia, -2 * Trzecia);
    EXPECT_NEAR(b.Rect().Left, 30, 1e-9);
    EXPECT_NEAR(c.Rect().Left, 40, 1e-9);
    // The node now holds every device with 5 to spare.
    EXPECT_NEAR(FS2->Rect().Right, 40 + Trzecia + 5, 1e-9);

    // The last device has nobody to push.
    FS2->MoveUrzadzenie(&c, 7);
    EXPECT_NEAR(c.Rect().Left, 40, 1e-9);
    FS2->MoveUrzadzenie(&a, 7);
    EXPECT_NEAR(a.Rect().Left, 0, 1e-9);
    EXPECT_NEAR(b.Rect().Left, 37, 1e-9);
    EXPECT_NEAR(c.Rect().Left, 47, 1e-9);
}

TEST_F(UkladUrzadzeniaTest, ContainedDeviceGrowsItsContainerBy3) {
    FS2->AddGniazdo(401, 4101, 5101, tsSplitter, tsGniazdoZlacze, "SP-1", "IN", "1");
    ASSERT_EQ(FS2->UrzadzenieArray().size(), 2u);
    TUrzadzenie& sp1 = *FS2->UrzadzenieArray()[0];
    TUrzadzenie& m1 = *FS2->UrzadzenieArray()[1];
    ASSERT_EQ(sp1.UrzadzenieParentID(), m1.Id());
    struct TPrzypadek {
        TDoubleRect Kontener, Wynik;
    };
    const TPrzypadek przypadki[] = {
        {DoubleRect(12, -1, 15, -5), DoubleRect(7, 3, 23, -13)},  // smaller: grows
        {DoubleRect(0, 10, 30, -20), DoubleRect(0, 10, 30, -20)}, // already larger: kept
        {DoubleRect(9, 2, 30, -20), DoubleRect(7, 3, 30, -20)},   // each side on its own
    };
    for (const TPrzypadek& p : przypadki) {
        sp1.FRect = DoubleRect(10, 0, 20, -10);
        m1.FRect = p.Kontener;
        sp1.Expand();
        OczekujProstokat(m1.Rect(), p.Wynik.Left, p.Wynik.Top, p.Wynik.Right, p.Wynik.Bottom);
    }
    // The container stands directly in the node: nothing to grow.
    const TDoubleRect przed = sp1.Rect();
    m1.Expand();
    OczekujProstokat(sp1.Rect(), przed.Left, przed.Top, przed.Right, przed.Bottom);
}

TEST_F(UkladUrzadzeniaTest, PatchcordsAndCrossConnectsRiseByRow) {
    TGniazdo* a = FL3->AddGniazdo(301, 3101, 4011, tsPrzelacznica, tsGniazdoZlacze, "ODF-1", "1", "1");
    TGniazdo* b = FL3->AddGniazdo(301, 3102, 4012, tsPrzelacznica, tsGniazdoZlacze, "ODF-1", "2", "1");
    TUrzadzenie* odf = FL3->UrzadzenieArray()[0].get();
    odf->FRect = DoubleRect(0, 20, 30, 0);
    a->Arrange(10, 5);
    b->Arrange(30, 5);
    FL3->FPatchcordArray.push_back(std::make_unique<TPatchcord>(nullptr, 1, "P1", a, b, odf));
    FL3->FPatchcordArray.push_back(std::make_unique<TPatchcord>(nullptr, 2, "P2", b, a, odf));
    FL3->FKrosArray.push_back(std::make_unique<TKros>(nullptr, 3, "X1", a, b, odf));
    const double top = FL3->Rect().Top;
    FL3->ArrangePorty();

    // ArrangePorty laid the ports out again; the bends follow the sockets where they are now.
    const TPatchcord& p1 = *FL3->PatchcordArray()[0];
    const TPatchcord& p2 = *FL3->PatchcordArray()[1];
    const TKros& x1 = *FL3->KrosArray()[0];
    const double t = odf->Rect().Top;
    OczekujPunkt(p1.PointArray()[0], a->CenterX(), t + 2.5);
    OczekujPunkt(p1.PointArray()[1], b->CenterX(), t + 2.5);
    OczekujPunkt(p2.PointArray()[0], b->CenterX(), t + 5);
    OczekujPunkt(x1.PointArray()[0], a->CenterX(), t + 5);
    // The node's top rises 2.5 per patchcord and per cross-connect.
    EXPECT_NEAR(FL3->Rect().Top, std::max(top, t + 5) + 7.5, 1e-9);

    // A moving socket drags the bend above it.
    odf->Move(4);
    OczekujPunkt(p1.PointArray()[0], a->CenterX(), t + 2.5);
    OczekujPunkt(p2.PointArray()[1], a->CenterX(), t + 5);
    EXPECT_NEAR(x1.PointArray()[0].X, a->CenterX() - 4, 1e-9); // cross-connects are not dragged
}

TEST_F(UkladUrzadzeniaTest, SocketsAndPortsAreSquaresAroundTheirCentres) {
    TGniazdo* a = FL3->AddGniazdo(301, 3101, 4011, tsPrzelacznica, tsGniazdoZlacze, "ODF-1", "1", "1");
    a->Arrange(10, 20);
    OczekujProstokat(a->Rect(), 10 - 5.0 / 6, 20 + 5.0 / 6, 10 + 5.0 / 6, 20 - 5.0 / 6);
    TPort& port = *a->PortParent();
    port.Arrange(10, 20);
    OczekujProstokat(port.Rect(), 9, 21, 11, 19);
    port.Move(2.5);
    OczekujProstokat(port.Rect(), 11.5, 21, 13.5, 19);
    EXPECT_NEAR(a->CenterX(), 12.5, 1e-9);
    EXPECT_NEAR(a->CenterY(), 20, 1e-9);
}

// Cable arrangement: nodes left to right with pass-through nodes left out, the fibres'
// course, and the connector points at both ends of each fibre.
#include <gtest/gtest.h>

#include <vector>

#include "UkladTestowy.h"

namespace {

constexpr double Szerokosc = 20.0 / 3 + 5; // a node without devices

class UkladSwiatlowoduTest : public TUkladTest {};

void OczekujPunkty(const TDoublePointArray& AJest, const TDoublePointArray& AOczekiwane) {
    ASSERT_EQ(AJest.size(), AOczekiwane.size());
    for (std::size_t i = 0; i < AJest.size(); ++i) {
        SCOPED_TRACE(i);
        OczekujPunkt(AJest[i], AOczekiwane[i].X, AOczekiwane[i].Y);
    }
}

} // namespace

TEST_F(UkladSwiatlowoduTest, FibreWithoutSocketsRunsFromNodeToNode) {
    // One fibre S-1 -> L-3 passing S-2, which nothing else touches.
    struct TPrzypadek {
        bool StudniePrzelotowe;
        double LewaL3;
    };
    const TPrzypadek przypadki[] = {
        {true, 2 * (Szerokosc + 135)}, {false, Szerokosc + 135}, // S-2 is left out and L-3 follows S-1
    };
    for (const TPrzypadek& p : przypadki) {
        SCOPED_TRACE(p.StudniePrzelotowe);
        TSiecUkladu siec;
        TSwiatlowod& kabel = siec.Kabel;
        TWezel* s1 = siec.S1;
        TWezel* s2 = siec.S2;
        TWezel* l3 = siec.L3;
        TWlokno* w = Dodaj(kabel, 701, "1", s1, l3);
        Wspolne().StudniePrzelotowe = p.StudniePrzelotowe;

        kabel.Arrange(0);
        const double bottom = -40.0 / 3 - 10;
        OczekujProstokat(s1->Rect(), 0, 0, Szerokosc, bottom);
        OczekujProstokat(l3->Rect(), p.LewaL3, 0, p.LewaL3 + Szerokosc, bottom);
        EXPECT_EQ(l3->PreviousWezel(), p.StudniePrzelotowe ? s2 : s1);
        if (!p.StudniePrzelotowe) {
            OczekujProstokat(s2->Rect(), 0, 0, 0, 0);
            EXPECT_EQ(s2->PreviousWezel(), nullptr);
            EXPECT_EQ(s2->NextWezel(), nullptr);
        }
        // Out of S-1 on row 0, straight into L-3's left side.
        const double y = -25.0 / 3;
        OczekujPunkty(w->PointArray(), {DoublePoint(Szerokosc + 10, y), DoublePoint(Szerokosc + 10, y),
                                        DoublePoint(p.LewaL3 - 10, y)});

        // One connector point at each end, 2.5 inside the end nodes.
        kabel.PrzylaczWlokna();
        OczekujPunkty(w->Przylacze1PointArray(), {DoublePoint(Szerokosc - 2.5, y)});
        OczekujPunkty(w->Przylacze2PointArray(), {DoublePoint(p.LewaL3 + 2.5, y)});
        OczekujProstokat(kabel.Rect(), Szerokosc - 2.5 - 10, y + 10, p.LewaL3 + 2.5 + 10, y - 10);
    }
}

TEST_F(UkladSwiatlowoduTest, ConnectorPointsAtTheSockets) {
    FS1->FRect = DoubleRect(0, 0, 10, -20);
    FS2->FRect = DoubleRect(100, 0, 110, -20);
    FL3->FRect = DoubleRect(200, 0, 210, -20);
    TSwiatlowod* k2 = Galaz(FS2, 2, {109});
    TGniazdo* odf1 = FL3->AddGniazdo(301, 3101, 4011, tsPrzelacznica, tsGniazdoZlacze, "ODF-1", "1", "1");
    TGniazdo* odf2 = FL3->AddGniazdo(301, 3102, 4012, tsPrzelacznica, tsGniazdoZlacze, "ODF-1", "2", "1");
    TGniazdo* odf3 = FL3->AddGniazdo(301, 3103, 4013, tsPrzelacznica, tsGniazdoZlacze, "ODF-1", "3", "1");
    for (int i = 1; i <= 6; ++i)
        Spaw(i)->Arrange(105, -2.0 * i);
    odf1->Arrange(205, -3);
    odf2->Arrange(207.5, -3);
    odf3->Arrange(202.5, -3);

    // Fibres ending at splices 1 to 5 of S-2; the fibres leaving those splices belong to
    // K1 too, except at splice 4 (K2).
    struct TKoniec {
        const char* Opis;
        int Spaw;
        bool Punkty;
        double OstatnieY;
        bool PunktPrzedGniazdem;
    };
    const double y = -2.0;
    const TKoniec konce[] = {
        {"exactly 5/3 from the socket", 1, true, y + 1.6666666666666667, false},
        {"above by more", 2, true, -4 + 1.7, true},
        {"below by more", 3, true, -6 - 1.7, true},
        {"the leaving fibre is of another cable", 4, true, -8 + 5, false},
        {"no polyline", 5, false, 0, false},
    };
    std::vector<TWlokno*> wlokna;
    for (const TKoniec& k : konce) {
        TWlokno* w = Dodaj(FKabel, 700 + k.Spaw, std::to_string(k.Spaw), FS1, FS2, nullptr, Spaw(k.Spaw));
        if (k.Punkty)
            w->SetPointArray({DoublePoint(20, k.OstatnieY), DoublePoint(90, k.OstatnieY)});
        if (k.Spaw == 4)
            Dodaj(*k2, 804, "4", FS2, k2->WezelArray()[0].get(), Spaw(4));
        else
            Dodaj(FKabel, 710 + k.Spaw, std::to_string(10 + k.Spaw), FS2, FL3, Spaw(k.Spaw));
        wlokna.push_back(w);
    }
    // Switchboard ends, with and without a polyline; a switchboard and a splice start.
    TWlokno* doOdf = Dodaj(FKabel, 721, "21", FS1, FL3, nullptr, odf1);
    doOdf->SetPointArray({DoublePoint(20, 7), DoublePoint(190, 7)});
    TWlokno* doOdfBezPunktow = Dodaj(FKabel, 722, "22", FS1, FL3, nullptr, odf2);
    TWlokno* zOdf = Dodaj(FKabel, 723, "23", FL3, FS1, odf3, nullptr);
    zOdf->SetPointArray({DoublePoint(220, 9), DoublePoint(-10, 9)});
    TWlokno* zeSpawu = Dodaj(FKabel, 724, "24", FS2, FL3, Spaw(6), nullptr);
    zeSpawu->SetPointArray({DoublePoint(120, 4), DoublePoint(190, 4)});

    FKabel.PrzylaczWlokna();
    for (std::size_t i = 0; i < wlokna.size(); ++i) {
        SCOPED_TRACE(konce[i].Opis);
        const double cy = -2.0 * konce[i].Spaw;
        TDoublePointArray oczekiwane;
        if (konce[i].PunktPrzedGniazdem)
            oczekiwane.push_back(DoublePoint(105, konce[i].OstatnieY));
        oczekiwane.push_back(DoublePoint(105, cy));
        OczekujPunkty(wlokna[i]->Przylacze2PointArray(), oczekiwane);
        // No first socket: 2.5 inside S-1 at the polyline's first height (0 without one).
        OczekujPunkty(wlokna[i]->Przylacze1PointArray(), {DoublePoint(7.5, konce[i].OstatnieY)});
    }
    OczekujPunkty(doOdf->Przylacze2PointArray(), {DoublePoint(205, 7), DoublePoint(205, -3)});
    OczekujPunkty(doOdfBezPunktow->Przylacze2PointArray(), {DoublePoint(207.5, -3)});
    OczekujPunkty(zOdf->Przylacze1PointArray(), {DoublePoint(202.5, -3), DoublePoint(202.5, 9)});
    OczekujPunkty(zOdf->Przylacze2PointArray(), {DoublePoint(2.5, 9)}); // 2.5 inside S-1
    OczekujPunkty(zeSpawu->Przylacze1PointArray(), {DoublePoint(105, -12)});
}

TEST_F(UkladSwiatlowoduTest, SegmentBranchOffGoesRoundALaterSocketOnItsTrack) {
    // Fibres 6 and 8 arrive at splices 1 and 3 of S-2 and continue there as fibres of the
    // same numbers; fibre 7 leaves splice 2, which lies on the track of the new fibre 6.
    Spaw(1)->Arrange(100, 0);
    Spaw(2)->Arrange(110, 3);
    Spaw(3)->Arrange(100, -4);
    Dodaj(FKabel, 701, "6", FS1, FS2, nullptr, Spaw(1));
    TWlokno* dalej6 = Dodaj(FKabel, 702, "6", FS2, FL3, Spaw(1));
    Dodaj(FKabel, 703, "7", FS2, FL3, Spaw(2));
    Dodaj(FKabel, 704, "8", FS1, FS2, nullptr, Spaw(3));
    TWlokno* dalej8 = Dodaj(FKabel, 705, "8", FS2, FL3, Spaw(3));
    dalej6->SetPointArray({DoublePoint(120, 3), DoublePoint(190, 3)});
    dalej8->SetPointArray({DoublePoint(120, 5), DoublePoint(190, 5)});
    ASSERT_TRUE(dalej6->IsOdejscieSegmentu());

    FKabel.PrzylaczWlokna();
    OczekujPunkty(dalej6->Przylacze1PointArray(), {DoublePoint(100, 0), DoublePoint(100, 4.25),
                                                   DoublePoint(111.25, 4.25), DoublePoint(111.25, 3)});
    // Nothing on fibre 8's track: straight up to it.
    OczekujPunkty(dalej8->Przylacze1PointArray(), {DoublePoint(100, -4), DoublePoint(100, 5)});
}

TEST_F(UkladSwiatlowoduTest, BranchFibresOrderedFromTheTopSocketDown) {
    // K2 off S-2: fibres on splices at heights -4, -2 and -6, two without a socket and
    // two on a splice with two leaving fibres (a segment splice: counts as no socket,
    // although it is the highest).
    TSwiatlowod* k2 = Galaz(FS2, 2, {109});
    TWezel* s9 = k2->WezelArray()[0].get();
    const double wysokosci[] = {-4, -2, -6, 0};
    for (int i = 0; i < 4; ++i)
        Spaw(i + 1)->Arrange(105, wysokosci[i]);
    Dodaj(*k2, 801, "1", FS2, s9, Spaw(1));
    Dodaj(*k2, 802, "2", FS2, s9, Spaw(2));
    Dodaj(*k2, 803, "3", FS2, s9, Spaw(3));
    Dodaj(*k2, 804, "4", FS2, s9);
    Dodaj(*k2, 805, "5", FS2, s9);
    Dodaj(*k2, 806, "6", FS2, s9, Spaw(4));
    Dodaj(*k2, 807, "7", FS2, s9, Spaw(4));
    ASSERT_TRUE(Spaw(4)->IsSpawSegmentu());

    std::vector<int> kolejnosc;
    for (const TWlokno* w : k2->SortujWloknaWgGniazd())
        kolejnosc.push_back(w->Id());
    EXPECT_EQ(kolejnosc, (std::vector<int>{802, 801, 803, 804, 805, 806, 807}));
}

// Two sockets at one height: the fibre loaded first comes first (a later one only from a
// strictly higher socket).
TEST_F(UkladSwiatlowoduTest, BranchFibresOnSocketsOfEqualHeightKeepTheirLoadingOrder) {
    TSwiatlowod* k2 = Galaz(FS2, 2, {109});
    TWezel* s9 = k2->WezelArray()[0].get();
    const double wysokosci[] = {-4, -2, -4};
    for (int i = 0; i < 3; ++i)
        Spaw(i + 1)->Arrange(105, wysokosci[i]);
    Dodaj(*k2, 801, "1", FS2, s9, Spaw(1));
    Dodaj(*k2, 802, "2", FS2, s9, Spaw(2));
    Dodaj(*k2, 803, "3", FS2, s9, Spaw(3));

    std::vector<int> kolejnosc;
    for (const TWlokno* w : k2->SortujWloknaWgGniazd())
        kolejnosc.push_back(w->Id());
    EXPECT_EQ(kolejnosc, (std::vector<int>{802, 801, 803}));
}

// The branch cables of a node hang one below the other: the first 125 below the node, each
// next one 125 for every node of the one above it, and 125 more, below that one's lowest
// node. Of two cables whose fibres start on sockets of one height the one loaded first
// comes first (a later one only from a strictly higher socket).
TEST_F(UkladSwiatlowoduTest, BranchCablesHangOneBelowTheOtherInLoadingOrderOnEqualSockets) {
    TSwiatlowod* k2 = Galaz(FS2, 2, {109});
    TSwiatlowod* k3 = Galaz(FS2, 3, {104, 105});
    TSwiatlowod* k4 = Galaz(FS2, 4, {106});
    Spaw(1)->Arrange(105, -4);
    Spaw(2)->Arrange(105, -4);
    Spaw(3)->Arrange(105, -6);
    Dodaj(*k2, 801, "1", FS2, k2->WezelArray()[0].get(), Spaw(1));
    Dodaj(*k3, 802, "1", FS2, k3->WezelArray()[0].get(), Spaw(2));
    Dodaj(*k4, 803, "1", FS2, k4->WezelArray()[0].get(), Spaw(3));
    FS2->FRect = DoubleRect(0, 0, 10, -20);
    FS2->ArrangeSwiatlowody();

    ASSERT_EQ(FS2->SwiatlowodArray().size(), 3u);
    EXPECT_EQ(FS2->SwiatlowodArray()[0].get(), k2);
    EXPECT_EQ(FS2->SwiatlowodArray()[1].get(), k3);
    EXPECT_EQ(FS2->SwiatlowodArray()[2].get(), k4);
    const auto najnizej = [](const TSwiatlowod* AKabel) {
        double y = 0;
        for (const auto& wezel : AKabel->WezelArray())
            y = std::min(y, wezel->Rect().Bottom);
        return y;
    };
    EXPECT_NEAR(k2->WezelArray()[0]->Rect().Top, -20 - 125, 1e-9);
    EXPECT_NEAR(k3->WezelArray()[0]->Rect().Top, najnizej(k2) - 125 * 2, 1e-9);
    EXPECT_NEAR(k4->WezelArray()[0]->Rect().Top, najnizej(k3) - 125 * 3, 1e-9);
}

TEST_F(UkladSwiatlowoduTest, BranchCableHangsBelowItsParentNode) {
    // K2 off S-2 (right edge 10) to S-9: fibres 1..3 on splices at heights -4, -2, -6,
    // fibres 4 and 5 without sockets; GlobalIndex 0..4 in loading order.
    TSwiatlowod* k2 = Galaz(FS2, 2, {109});
    TWezel* s9 = k2->WezelArray()[0].get();
    const double wysokosci[] = {-4, -2, -6};
    std::vector<TWlokno*> wlokna;
    for (int i = 0; i < 3; ++i) {
        Spaw(i + 1)->Arrange(105, wysokosci[i]);
        wlokna.push_back(Dodaj(*k2, 801 + i, std::to_string(i + 1), FS2, s9, Spaw(i + 1)));
    }
    wlokna.push_back(Dodaj(*k2, 804, "4", FS2, s9));
    wlokna.push_back(Dodaj(*k2, 805, "5", FS2, s9));
    for (int i = 0; i < 5; ++i)
        wlokna[i]->SetGlobalIndex(i);
    FS2->FRect = DoubleRect(0, 0, 10, -20);
    k2->Arrange(-145);

    // S-9 starts 72.5 right of S-2 and each course that runs further right pushes it to
    // 62.5 beyond: the last one (GlobalIndex 4) runs at 20 + 10.
    OczekujProstokat(s9->Rect(), 92.5, -145, 92.5 + Szerokosc, -145 - 40.0 / 3 - 10);
    EXPECT_EQ(s9->ParentWezel(), FS2);
    // Each fibre: right of S-2 at its socket's height (or on row 0 without one, 25/3
    // below S-2's top), GlobalIndex x 2.5 further, down to S-9's row 0 and into its left
    // side, which the later pushes carried along.
    const double y2 = -145 - 10.0 / 3;
    const double poczatek[] = {-4, -2, -6, -25.0 / 3, -25.0 / 3};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const double x = 20 + 2.5 * i;
        OczekujPunkty(wlokna[i]->PointArray(), {DoublePoint(20, poczatek[i]), DoublePoint(x, poczatek[i]),
                                                DoublePoint(x, y2), DoublePoint(82.5, y2)});
    }
    OczekujProstokat(k2->Rect(), 20 - 10, -2 + 10, 82.5 + 10, y2 - 10);
}

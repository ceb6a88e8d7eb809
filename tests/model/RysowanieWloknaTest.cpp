// Painting of one fibre: the whole polyline or the two end stubs, its bindings, line
// width and style, colour and colour name, tube markers and labels at node boundaries.
#include "RysowanieTestowe.h"

#include "NazwyKolorow.h"

namespace {

constexpr int tsObiektWlokna = 10048;

class RysowanieWlokna : public TRysowanieTest {
protected:
    // Fibre "1" of K1 from S-1 through S-2 to L-3, entering L-3 2.5 lower than it left S-1.
    TWlokno* WloknoK1() {
        TWlokno* wlokno = Wlokno(
            FKabel, 1001, "1", FS1, FL3,
            {DoublePoint(20, -10), DoublePoint(100, -10), DoublePoint(120, -12.5), DoublePoint(200, -12.5)});
        wlokno->FPrzylacze1PointArray = {DoublePoint(5, -10)};
        wlokno->FPrzylacze2PointArray = {DoublePoint(210, -12.5)};
        return wlokno;
    }

    // Markers before L-3, after S-2 and after S-1, then the labels (with the route text
    // between the nodes when the fibre has one).
    static TSladOczekiwany ZnacznikiIOpisyK1(const std::string& ATrasa = "") {
        TSladOczekiwany slad;
        slad += Punkty({DoublePoint(189.375, -11.25), DoublePoint(190.625, -11.25),
                        DoublePoint(190.625, -13.75), DoublePoint(189.375, -13.75)});
        slad += Wielokat(clZielony);
        slad += Punkty({DoublePoint(129.375, -8.75), DoublePoint(130.625, -8.75),
                        DoublePoint(130.625, -11.25), DoublePoint(129.375, -11.25)});
        slad += Wielokat(clZielony);
        slad += Punkty({DoublePoint(29.375, -8.75), DoublePoint(30.625, -8.75), DoublePoint(30.625, -11.25),
                        DoublePoint(29.375, -11.25)});
        slad += Wielokat(clZielony);
        slad += TekstElementu("1", 191.25, -12.5, 0, 0, tsObiektWlokna, 1001);
        slad += TekstElementu("1", 128.75, -12.5, 2, 0, tsObiektWlokna, 1001);
        if (!ATrasa.empty())
            slad += Tekst(ATrasa, 160, -12.5, 2.0, "Courier New", 1, 0, 0, 0, 1001);
        slad += TekstElementu("1", 28.75, -12.5, 2, 0, tsObiektWlokna, 1001);
        if (!ATrasa.empty())
            slad += Tekst(ATrasa, 60, -12.5, 2.0, "Courier New", 1, 0, 0, 0, 1001);
        return slad;
    }

    const TWywolanieHosta& PierwszaPolilinia(std::size_t AOd) const {
        for (std::size_t i = AOd; i < Wywolania().size(); ++i)
            if (Wywolania()[i].Operacja == "AddPolyline")
                return Wywolania()[i];
        throw std::out_of_range("no AddPolyline");
    }
};

TEST_F(RysowanieWlokna, WholeFibreIsOnePolylineBoundToItsEndNodesThenMarkersAndLabels) {
    TWlokno* wlokno = WloknoK1();
    wlokno->FTrasa = "TR-1";
    const std::size_t od = Poczatek();
    wlokno->Paint();

    TSladOczekiwany slad =
        Punkty({DoublePoint(5, -10), DoublePoint(20, -10), DoublePoint(100, -10), DoublePoint(120, -12.5),
                DoublePoint(200, -12.5), DoublePoint(210, -12.5)});
    slad += Polilinia(1, 0, clCzerwony, clNone, false, tsObiektWlokna, 1001, 0, 0);
    slad += Polaczenie(1, 4, 0); // first vertex to S-1 (no socket there)
    slad += Polaczenie(3, 4, 5); // last of 6 vertices to L-3
    slad += ZnacznikiIOpisyK1("TR-1");
    PorownajSlad(Wywolania(), od, slad);
    EXPECT_EQ(wlokno->SchemaID(), 4);
}

TEST_F(RysowanieWlokna, BindingsGoToTheSocketsWhenThereAreSome) {
    TGniazdo* gniazdo1 = Spaw(1);
    TGniazdo* gniazdo2 = Spaw(2);
    gniazdo1->FSchemaID = NowyObiekt(); // 4
    gniazdo2->FSchemaID = NowyObiekt(); // 5
    TWlokno* wlokno = WloknoK1();
    wlokno->FGniazdo1 = gniazdo1;
    wlokno->FGniazdo2 = gniazdo2;
    wlokno->Paint();
    const std::vector<TPolaczenieHosta> oczekiwane{{4, 6, 0}, {5, 6, 5}};
    EXPECT_EQ(FSchemat->Polaczenia(), oczekiwane);
}

struct TPrzypadekLinii {
    bool KolorujWloknaCzynne;
    int Status;
    bool Pasek;
    int LineWidth;
    int LineStyle;
};

class LiniaWlokna : public RysowanieWlokna, public testing::WithParamInterface<TPrzypadekLinii> {};

TEST_P(LiniaWlokna, WidthAndStyleFollowStatusAndStripe) {
    const TPrzypadekLinii& p = GetParam();
    Wspolne().KolorujWloknaCzynne = p.KolorujWloknaCzynne;
    TWlokno* wlokno = WloknoK1();
    wlokno->FStatusEksploatacji = p.Status;
    wlokno->FBPasek = p.Pasek;
    const std::size_t od = Poczatek();
    wlokno->Paint();
    const TWywolanieHosta& linia = PierwszaPolilinia(od);
    EXPECT_EQ(linia.Int("LineWidth"), p.LineWidth);
    EXPECT_EQ(linia.Int("LineStyle"), p.LineStyle);
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, LiniaWlokna,
    testing::Values(TPrzypadekLinii{false, 0, false, 1, 0}, TPrzypadekLinii{false, 4, false, 1, 0},
                    TPrzypadekLinii{false, 0, true, 2, 1}, TPrzypadekLinii{true, 0, true, 2, 1},
                    TPrzypadekLinii{true, 4, true, 3, 1}, TPrzypadekLinii{true, 4, false, 3, 1}));

struct TPrzypadekKoloru {
    bool Wyszarzenie;
    std::string Trasa;
    TColor Kolor;
    TColor KolorRysowania;
    std::string Nazwa;
};

class KolorWlokna : public RysowanieWlokna, public testing::WithParamInterface<TPrzypadekKoloru> {};

TEST_P(KolorWlokna, ColourAndItsNameBesideTheFibre) {
    const TPrzypadekKoloru& p = GetParam();
    Wspolne().WyszarzenieWlokienZajetych = p.Wyszarzenie;
    Wspolne().NazwyKolorow = true;
    TWlokno* wlokno = WloknoK1();
    wlokno->FKolor = p.Kolor;
    wlokno->FTrasa = p.Trasa;
    const std::size_t od = Poczatek();
    wlokno->Paint();

    EXPECT_EQ(PierwszaPolilinia(od).Int("LineColor"), p.KolorRysowania);
    // After the polyline (8 calls with its 6 points) and the two bindings: the name, right
    // of S-1 at the fibre's first height; its ObjectId stands for the fibre.
    const auto nazwa = Wywolania().begin() + static_cast<std::ptrdiff_t>(od) + 10;
    PorownajSlad(std::vector<TWywolanieHosta>(nazwa, nazwa + 1), 0,
                 {Tekst(p.Nazwa, 41.041666666666668, -10, 2.0, "Arial", 0, 0, 0, 1, 0)});
    EXPECT_EQ(wlokno->SchemaID(), nazwa->ObjectId);
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, KolorWlokna,
    testing::Values(TPrzypadekKoloru{false, "TR", clCzerwony, clCzerwony, "czerwony"}, // not in the table
                    TPrzypadekKoloru{true, "", clCzerwony, clCzerwony, "czerwony"},    // not occupied
                    TPrzypadekKoloru{true, "TR", clCzerwony, 0x808080, "szary"},       // occupied: grey
                    TPrzypadekKoloru{false, "", clNiebieski, clNiebieski,
                                     "niebieski z tabeli"},                // table first
                    TPrzypadekKoloru{false, "", 0xB405FA, 0xB405FA, ""})); // no name at all

TEST_F(RysowanieWlokna, TheColourTableStaysOpenAfterTheFirstSearch) {
    Wspolne().NazwyKolorow = true;
    WloknoK1()->Paint();
    EXPECT_TRUE(FBaza.Dm().qKolory.Active());
}

// The cable of the fibre: the main cable, or a branch hanging from the route's first node
// S-1 or from S-2.
enum class TKabelWlokna { Glowny, GalazOdPierwszego, GalazOdS2 };

struct TPrzypadekUniesienia {
    TKabelWlokna Kabel;
    bool ZPrzelacznicy; // the fibre starts at a switchboard port
    double A;
};

class KonceWlokna : public RysowanieWlokna, public testing::WithParamInterface<TPrzypadekUniesienia> {};

// The first stub rises by A to where a branch's run down from the node begins; the main cable
// never runs down, so its fibres keep their track even from a switchboard.
TEST_P(KonceWlokna, CableAsOneLineDrawsTwoStubsThenMarkersAndLabels) {
    Wspolne().WloknaSwiatlowodu = false;
    FS1->FFirstWezel = true;
    if (GetParam().Kabel == TKabelWlokna::GalazOdPierwszego)
        FKabel.FParentWezel = FS1;
    if (GetParam().Kabel == TKabelWlokna::GalazOdS2)
        FKabel.FParentWezel = FS2;
    const double a = GetParam().A;
    TWlokno* wlokno = WloknoK1();
    if (GetParam().ZPrzelacznicy) {
        // Port "1" of ODF-1 (where its socket stands does not matter to the stubs).
        TGniazdo* gniazdo =
            FL3->AddGniazdo(301, 3011, 30111, tsPrzelacznica, tsGniazdoZlacze, "ODF-1", "1", "1A");
        wlokno->FGniazdo1 = gniazdo;
        gniazdo->SetWlokno2(wlokno);
        ASSERT_TRUE(wlokno->IsWlokno2PortuPrzelacznicy());
    }
    wlokno->FPrzylacze1PointArray = {DoublePoint(5, -20), DoublePoint(5, -10)};
    const std::size_t od = Poczatek();
    wlokno->Paint();

    TSladOczekiwany slad = Punkty({DoublePoint(5, -20), DoublePoint(5, -10 + a), DoublePoint(20, -10 + a)});
    slad += Polilinia(0, 0, clCzerwony, clNone, false, tsObiektWlokna, 1001, 0, 0);
    slad += Punkty({DoublePoint(189, -12.5), DoublePoint(200, -12.5), DoublePoint(210, -12.5)});
    slad += Polilinia(0, 0, clCzerwony, clNone, false, tsObiektWlokna, 1001, 0, 0);
    slad += ZnacznikiIOpisyK1();
    PorownajSlad(Wywolania(), od, slad);
    EXPECT_EQ(wlokno->SchemaID(), 5); // the second stub
}

INSTANTIATE_TEST_SUITE_P(Przypadki, KonceWlokna,
                         testing::Values(TPrzypadekUniesienia{TKabelWlokna::Glowny, false, 0},
                                         TPrzypadekUniesienia{TKabelWlokna::GalazOdPierwszego, false, 10},
                                         TPrzypadekUniesienia{TKabelWlokna::Glowny, true, 0},
                                         TPrzypadekUniesienia{TKabelWlokna::GalazOdS2, true, 10},
                                         TPrzypadekUniesienia{TKabelWlokna::GalazOdS2, false, 0}));

TEST_F(RysowanieWlokna, WithoutPointsOnlyTheConnectorPolylineInWholeFibreMode) {
    TWlokno* wlokno = WloknoK1();
    wlokno->FPointArray.clear();
    Wspolne().NazwyKolorow = true;

    Wspolne().WloknaSwiatlowodu = false;
    std::size_t od = Poczatek();
    wlokno->Paint();
    EXPECT_EQ(Poczatek(), od) << "no stubs, markers or labels";

    Wspolne().WloknaSwiatlowodu = true;
    od = Poczatek();
    wlokno->Paint();
    TSladOczekiwany slad = Punkty({DoublePoint(5, -10), DoublePoint(210, -12.5)});
    slad += Polilinia(1, 0, clCzerwony, clNone, false, tsObiektWlokna, 1001, 0, 0);
    slad += Polaczenie(1, 4, 0);
    slad += Polaczenie(3, 4, 1);
    PorownajSlad(Wywolania(), od, slad);
}

TEST_F(RysowanieWlokna, APolylineWithoutAnyVertexIsNotBound) {
    // Binding vertex -1 of an empty polyline would fail the host call and end the run.
    TWlokno* wlokno = Wlokno(FKabel, 1002, "2", FS1, FL3, {});
    const std::size_t od = Poczatek();
    wlokno->Paint();
    TSladOczekiwany slad = Punkty({});
    slad += Polilinia(1, 0, clCzerwony, clNone, false, tsObiektWlokna, 1002, 0, 0);
    PorownajSlad(Wywolania(), od, slad);
}

TEST_F(RysowanieWlokna, FibreWithinOneNodeIsMarkedBeforeItsEndDevice) {
    TGniazdo* gniazdo = Spaw(1);
    gniazdo->FSchema = FSchemat;
    gniazdo->FSchemaID = NowyObiekt(); // 4
    Uloz(gniazdo->Urzadzenie(), 105, -5, 115, -35);
    TWlokno* wlokno = Wlokno(FKabel, 1003, "7", FS2, FS2, {DoublePoint(100, -15), DoublePoint(104, -15)});
    wlokno->FGniazdo2 = gniazdo;
    wlokno->FNrOdcinka = "7/2";
    const std::size_t od = Poczatek();
    wlokno->Paint();

    TSladOczekiwany slad = Punkty({DoublePoint(100, -15), DoublePoint(104, -15)});
    slad += Polilinia(1, 0, clCzerwony, clNone, false, tsObiektWlokna, 1003, 0, 0);
    slad += Polaczenie(2, 5, 0); // S-2: no first socket
    slad += Polaczenie(4, 5, 1);
    slad += Punkty({DoublePoint(94.375, -13.75), DoublePoint(95.625, -13.75), DoublePoint(95.625, -16.25),
                    DoublePoint(94.375, -16.25)});
    slad += Wielokat(clZielony);
    slad += TekstElementu("7/2", 96.25, -15, 0, 0, tsObiektWlokna, 1003); // the section number wins
    PorownajSlad(Wywolania(), od, slad);
}

TEST_F(RysowanieWlokna, FibreDownIntoABranchIsNamedAndLabelledVertically) {
    TSwiatlowod* galaz = GalazK3(); // S-4 is object 4
    TWezel* s4 = galaz->WezelArray().front().get();
    Wspolne().NazwyKolorow = true;
    TWlokno* wlokno =
        Wlokno(*galaz, 2001, "1", FS2, s4,
               {DoublePoint(120, -15), DoublePoint(125, -15), DoublePoint(125, -100), DoublePoint(130, -100)},
               0xFF0001);
    wlokno->FTrasa = "TR";
    const std::size_t od = Poczatek();
    wlokno->Paint();

    TSladOczekiwany slad = Punkty(
        {DoublePoint(120, -15), DoublePoint(125, -15), DoublePoint(125, -100), DoublePoint(130, -100)});
    slad += Polilinia(1, 0, 0xFF0001, clNone, false, tsObiektWlokna, 2001, 0, 0);
    slad += Polaczenie(2, 5, 0);
    slad += Polaczenie(4, 5, 3);
    // (1, 0, 255) is not in the table: the nearest listed colour, pure blue, names it.
    slad += Tekst("niebieski", 125, -61.041666666666668, 2.0, "Arial", 2, 0, 90, 1, 0);
    slad += Punkty({DoublePoint(119.375, -98.75), DoublePoint(120.625, -98.75), DoublePoint(120.625, -101.25),
                    DoublePoint(119.375, -101.25)});
    slad += Wielokat(clZielony);
    slad += Punkty({DoublePoint(126.25, -50.625), DoublePoint(126.25, -49.375), DoublePoint(123.75, -49.375),
                    DoublePoint(123.75, -50.625)});
    slad += Wielokat(clZielony);
    slad += TekstElementu("1", 121.25, -100, 0, 0, tsObiektWlokna, 2001);
    slad += TekstElementu("1", 125, -48.75, 0, 90, tsObiektWlokna, 2001);
    slad += Tekst("TR", 125, -60, 2.0, "Courier New", 1, 0, 90, 0, 2001);
    PorownajSlad(Wywolania(), od, slad);
}

TEST_F(RysowanieWlokna, AFibreOfTwoPointsIsLabelledAtItsLastPointAfterEachNode) {
    // The labels after a node stand at the third point's height; a fibre of two points
    // has none, and its last point stands in for it.
    TWlokno* wlokno = Wlokno(FKabel, 1004, "4", FS1, FS2, {DoublePoint(20, -10), DoublePoint(100, -12.5)});
    const std::size_t od = Poczatek() + 6; // after the polyline of 2 points and its bindings
    wlokno->Paint();
    TSladOczekiwany slad = Punkty({DoublePoint(89.375, -11.25), DoublePoint(90.625, -11.25),
                                   DoublePoint(90.625, -13.75), DoublePoint(89.375, -13.75)});
    slad += Wielokat(clZielony);
    slad += Punkty({DoublePoint(29.375, -8.75), DoublePoint(30.625, -8.75), DoublePoint(30.625, -11.25),
                    DoublePoint(29.375, -11.25)});
    slad += Wielokat(clZielony);
    slad += TekstElementu("4", 91.25, -12.5, 0, 0, tsObiektWlokna, 1004);
    slad += TekstElementu("4", 28.75, -12.5, 2, 0, tsObiektWlokna, 1004);
    PorownajSlad(Wywolania(), od, slad);
}

// A fibre stored from its far end (from L-3 back to S-1) runs over the same sections as one
// from S-1 to L-3: it is marked and labelled after S-1, after S-2 and before L-3, where its
// line runs, and nowhere else. Its points run from L-3 to S-1.
TEST_F(RysowanieWlokna, AFibreStoredFromItsFarEndIsLabelledWhereItRuns) {
    TWlokno* wlokno = Wlokno(
        FKabel, 1005, "5", FL3, FS1,
        {DoublePoint(205, -15), DoublePoint(230, -15), DoublePoint(230, -17.5), DoublePoint(15, -17.5)});
    wlokno->FTrasa = "TR";
    const std::size_t od = Poczatek() + 8; // after the polyline of 4 points and its bindings
    wlokno->Paint();

    // Entering L-3 at the first point's height; leaving S-2 and S-1 at the last point's; the
    // labels after the nodes at the third point from S-1's end.
    TSladOczekiwany slad = Punkty({DoublePoint(189.375, -13.75), DoublePoint(190.625, -13.75),
                                   DoublePoint(190.625, -16.25), DoublePoint(189.375, -16.25)});
    slad += Wielokat(clZielony);
    slad += Punkty({DoublePoint(129.375, -16.25), DoublePoint(130.625, -16.25), DoublePoint(130.625, -18.75),
                    DoublePoint(129.375, -18.75)});
    slad += Wielokat(clZielony);
    slad += Punkty({DoublePoint(29.375, -16.25), DoublePoint(30.625, -16.25), DoublePoint(30.625, -18.75),
                    DoublePoint(29.375, -18.75)});
    slad += Wielokat(clZielony);
    slad += TekstElementu("5", 191.25, -15, 0, 0, tsObiektWlokna, 1005);
    slad += TekstElementu("5", 128.75, -15, 2, 0, tsObiektWlokna, 1005);
    slad += Tekst("TR", 160, -15, 2.0, "Courier New", 1, 0, 0, 0, 1005);
    slad += TekstElementu("5", 28.75, -15, 2, 0, tsObiektWlokna, 1005);
    slad += Tekst("TR", 60, -15, 2.0, "Courier New", 1, 0, 0, 0, 1005);
    PorownajSlad(Wywolania(), od, slad);
}

// The same fibre with two points: the labels after the nodes stand at the height of the
// point at the right end (L-3), as a fibre of two points from S-1 has them at its last one.
TEST_F(RysowanieWlokna, AFibreOfTwoPointsStoredFromItsFarEndIsLabelledAtItsRightEnd) {
    Wlokno(FKabel, 1006, "6", FL3, FS1, {DoublePoint(205, -15), DoublePoint(15, -17.5)})->Paint();
    TSladOczekiwany slad;
    slad += TekstElementu("6", 191.25, -15, 0, 0, tsObiektWlokna, 1006);
    slad += TekstElementu("6", 128.75, -15, 2, 0, tsObiektWlokna, 1006);
    slad += TekstElementu("6", 28.75, -15, 2, 0, tsObiektWlokna, 1006);
    PorownajSlad(Wywolania(), OstatnieWywolania(*FSchemat, slad.size()), slad);
}

TEST_F(RysowanieWlokna, AFailingHostCallEndsThePainting) {
    FSchemat->UstawAwarie("ConnectLine", 1);
    EXPECT_THROW(WloknoK1()->Paint(), EOleSysError);
}

} // namespace

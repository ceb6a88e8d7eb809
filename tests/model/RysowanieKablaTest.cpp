// Painting of a cable: the runs between drawn nodes when the cable is drawn as one line,
// with their reserve frames and pass-through stubs; the section marks at every node a
// section enters; the straight drawing.
#include "RysowanieTestowe.h"

namespace {

constexpr int tsKabel = 11106;
constexpr int tsZapas = 38;
constexpr double WejscieS2 = 78.958333333333329;  // S-2's left edge - 505/24
constexpr double WejscieL3 = 178.958333333333329; // L-3's left edge - 505/24

class RysowanieKabla : public TRysowanieTest {
protected:
    // Where the first cable run of cable AId starts (its BeginPoints).
    std::size_t PoczatekBiegu(int AId, std::size_t ALiczbaPunktow) const {
        for (std::size_t i = 0; i < Wywolania().size(); ++i) {
            const TWywolanieHosta& w = Wywolania()[i];
            if (w.Operacja == "AddPolyline" && w.Int("ElementId") == AId && w.Int("ShapeKind") == 2)
                return i - ALiczbaPunktow - 1;
        }
        throw std::out_of_range("no cable run");
    }

    // One run of K1 from its polyline to the two reserve texts.
    static TSladOczekiwany Bieg(const TDoublePointArray& APunkty, double ATy, const TDoubleRect& AR1,
                                double AWejscie, const std::string& AZapas2, const std::string& AZapas1,
                                const std::string& ANr = "K1", int AId = 1) {
        TSladOczekiwany slad = Punkty(APunkty);
        slad += Polilinia(3, 0, 0, clNone, false, tsKabel, AId, 2, 1);
        slad += Tekst(ANr, AWejscie - 10, ATy, 6, "Courier New", 2, 0, 0);
        slad += Prostokat(AR1.Left, AR1.Top, AR1.Right, AR1.Bottom, 3, clNone, tsZapas, -1);
        slad += Prostokat(AWejscie - 10, ATy + 10, AWejscie, ATy, 3, clNone, tsZapas, -1);
        slad += Tekst(AZapas2, AR1.Left + 5, AR1.Top - 5, 5.0, "Courier New", 1, 1, 0);
        slad += Tekst(AZapas1, AWejscie - 5, ATy + 5, 5.0, "Courier New", 1, 1, 0);
        return slad;
    }
};

TEST_F(RysowanieKabla, NodesAtOneHeightAreJoinedByHorizontalRuns) {
    Wspolne().WloknaSwiatlowodu = false;
    FKabel.Paint(1, 1, 0, 0);
    // Reserves: S-1 5/6, S-2 7/8, L-3 0/0.
    TSladOczekiwany slad = Bieg({DoublePoint(30, -20), DoublePoint(WejscieS2, -20)}, -20,
                                DoubleRect(30, -10, 40, -20), WejscieS2, "6", "7");
    slad += Bieg({DoublePoint(130, -20), DoublePoint(WejscieL3, -20)}, -20, DoubleRect(130, -10, 140, -20),
                 WejscieL3, "8", "0");
    PorownajSlad(Wywolania(), PoczatekBiegu(1, 2), slad); // the runs end the painting: no fibres
    EXPECT_EQ(FKabel.SchemaID(), Wywolania()[PoczatekBiegu(1, 2) + 12].ObjectId);
}

TEST_F(RysowanieKabla, MainCableRunsDownToALowerNodeFromItsCentreHeight) {
    Wspolne().WloknaSwiatlowodu = false;
    Uloz(FL3, 200, -100, 220, -140);
    FKabel.Paint(1, 1, 0, 0);
    const std::size_t drugi = PoczatekBiegu(1, 2) + 9;
    PorownajSlad(Wywolania(), drugi,
                 Bieg({DoublePoint(130, -20), DoublePoint(140, -20), DoublePoint(140, -120),
                       DoublePoint(WejscieL3, -120)},
                      -120, DoubleRect(140, -20, 150, -30), WejscieL3, "8", "0"));
}

TEST_F(RysowanieKabla, BranchRunLeavesTheParentsSideOneStepFurtherPerLaterBranch) {
    // Second of two branches off S-2 (not the first node, fibres not one by one): out at a
    // third of S-2's height, 12.5 further right than the last branch would go. K3 has no route
    // record of S-2, so no reserve of its own there: 0, not S-2's 8 of K1.
    Wspolne().WloknaSwiatlowodu = false;
    TSwiatlowod* k3 = GalazK3();
    k3->Paint(1, 2, 21.041666666666668, 10);
    const double y = -40.0 / 3;
    PorownajSlad(Wywolania(), PoczatekBiegu(3, 4),
                 Bieg({DoublePoint(130, y), DoublePoint(152.5, y), DoublePoint(152.5, -100),
                       DoublePoint(108.958333333333329, -100)},
                      -100, DoubleRect(152.5, y, 162.5, y - 10), 108.958333333333329, "0", "0", "K3", 3));
}

struct TPrzypadekZapasuGalezi {
    const char* Opis;
    bool OdRodzica;   // K3's route records run from S-2 outwards (else towards S-2)
    const char* Przy; // K3's reserve shown at S-2
    const char* Za;   // and at S-4
};

class ZapasGalezi : public RysowanieKabla, public testing::WithParamInterface<TPrzypadekZapasuGalezi> {};

// A branch run shows the branch's own reserves: at the parent node the one its route record
// of the parent gives on the side of the run (S-2: 4/9; S-4: 1/2; side 1 and 2 swap where the
// records run towards the parent), never the main cable's reserve at that node (7/8), which
// stays as it is.
TEST_P(ZapasGalezi, FromTheBranchsOwnRouteRecords) {
    Wspolne().WloknaSwiatlowodu = false;
    TWezelInfo s2;
    s2.Id = 102;
    s2.Zapas1 = 4;
    s2.Zapas2 = 9;
    TWezelInfo s4;
    s4.Id = 104;
    s4.Zapas1 = 1;
    s4.Zapas2 = 2;
    const TWezelInfoArray rekordy = GetParam().OdRodzica ? TWezelInfoArray{s2, s4} : TWezelInfoArray{s4, s2};
    FS2->FSwiatlowodArray.push_back(
        std::make_unique<TSwiatlowod>(&FBaza.Dm(), nullptr, 3, "K3", "", "", rekordy));
    TSwiatlowod* k3 = FS2->FSwiatlowodArray.back().get();
    k3->SetParentWezel(FS2);
    TWezel* s4Wezel = k3->AddWezel(104, 14, tsStudnia, "S-4", 0, 0, 0);
    s4Wezel->FParentWezel = FS2;
    Uloz(s4Wezel, 130, -80, 150, -120);
    s4Wezel->FSchemaID = NowyObiekt();
    UstawSchemat(*k3);
    k3->Paint(1, 1, 0, 0);
    // Out of S-2's right side at half its height, down to S-4's centre.
    PorownajSlad(Wywolania(), PoczatekBiegu(3, 4),
                 Bieg({DoublePoint(130, -20), DoublePoint(140, -20), DoublePoint(140, -100),
                       DoublePoint(108.958333333333329, -100)},
                      -100, DoubleRect(140, -20, 150, -30), 108.958333333333329, GetParam().Przy,
                      GetParam().Za, "K3", 3));
    EXPECT_EQ(FS2->Zapas1(), 7);
    EXPECT_EQ(FS2->Zapas2(), 8);
}

INSTANTIATE_TEST_SUITE_P(Przypadki, ZapasGalezi,
                         testing::Values(TPrzypadekZapasuGalezi{"od_rodzica", true, "9", "1"},
                                         TPrzypadekZapasuGalezi{"do_rodzica", false, "4", "2"}),
                         [](const testing::TestParamInfo<TPrzypadekZapasuGalezi>& AInfo) {
                             return AInfo.param.Opis;
                         });

// The fibres passing through the parent node are the main cable's: its run from there draws
// their stubs once; a branch run leaving the node draws none of them again.
TEST_F(RysowanieKabla, ABranchRunDrawsNoStubsOfTheParentsPassingFibres) {
    Wspolne().WloknaSwiatlowodu = false;
    TWlokno* wlokno = Wlokno(
        FKabel, 1001, "1", FS1, FL3,
        {DoublePoint(20, -10), DoublePoint(100, -10), DoublePoint(120, -12.5), DoublePoint(200, -12.5)});
    FS2->AddWloknoPrzelotowe(wlokno);
    TSwiatlowod* k3 = GalazK3();
    const std::size_t od = Poczatek();
    k3->Paint(1, 1, 0, 0);
    for (std::size_t i = od; i < Wywolania().size(); ++i)
        EXPECT_FALSE(Wywolania()[i].Operacja == "AddPolyline" && Wywolania()[i].Int("ElementId") == 1001)
            << Wywolania()[i].Json();
}

TEST_F(RysowanieKabla, FibresPassingThroughANodeContinueTheRunAcrossIt) {
    Wspolne().WloknaSwiatlowodu = false;
    FS1->FFirstWezel = true;
    TWlokno* wlokno = Wlokno(
        FKabel, 1001, "1", FS1, FL3,
        {DoublePoint(20, -10), DoublePoint(100, -10), DoublePoint(120, -12.5), DoublePoint(200, -12.5)});
    FS1->AddWloknoPrzelotowe(wlokno);
    FS2->AddWloknoPrzelotowe(wlokno);
    FKabel.Paint(1, 1, 0, 0);

    TSladOczekiwany slad = Bieg({DoublePoint(30, -20), DoublePoint(WejscieS2, -20)}, -20,
                                DoubleRect(30, -10, 40, -20), WejscieS2, "6", "7");
    slad += Punkty({DoublePoint(0, -10), DoublePoint(30, -10)}); // S-1 is the route's first node
    slad += Polilinia(0, 0, clCzerwony, clNone, false, 10048, 1001, 0, 0);
    slad += Bieg({DoublePoint(130, -20), DoublePoint(WejscieL3, -20)}, -20, DoubleRect(130, -10, 140, -20),
                 WejscieL3, "8", "0");
    slad += Punkty({DoublePoint(WejscieS2, -10), DoublePoint(130, -10)});
    slad += Polilinia(0, 0, clCzerwony, clNone, false, 10048, 1001, 0, 0);
    const std::size_t od = PoczatekBiegu(1, 2);
    PorownajSlad(
        std::vector<TWywolanieHosta>(Wywolania().begin(),
                                     Wywolania().begin() + static_cast<std::ptrdiff_t>(od + slad.size())),
        od, slad);
}

TEST_F(RysowanieKabla, FibresDrawnOneByOneLeaveOutRunsReservesAndStubs) {
    TWlokno* wlokno = Wlokno(FKabel, 1001, "1", FS1, FL3, {DoublePoint(20, -10), DoublePoint(200, -10)});
    FS2->AddWloknoPrzelotowe(wlokno);
    FKabel.Paint(1, 1, 0, 0);
    for (const TWywolanieHosta& w : Wywolania()) {
        EXPECT_FALSE(w.Operacja == "AddPolyline" && w.Int("ShapeKind") == 2) << w.Json();
        EXPECT_FALSE(w.Operacja == "AddRectangle" && w.Int("SchemaType") == tsZapas) << w.Json();
    }
}

struct TPrzypadekOpisow {
    bool PokazDlugosci;
    bool BezWierszaKabla; // the cable's SWIATLOWOD row is missing
    std::string Dlugosc;
};

class OpisyOdcinka : public RysowanieKabla, public testing::WithParamInterface<TPrzypadekOpisow> {};

TEST_P(OpisyOdcinka, BracketsTypeLengthAndTubeMarkersAtTheNodeTheSectionEnters) {
    const TPrzypadekOpisow& p = GetParam();
    Wspolne().PokazDlugosci = p.PokazDlugosci;
    FS2->FOdlegloscTrasowa = 120.5;
    FS2->FOdlegloscKablowa = 125;
    FS2->FOdlegloscOptyczna = 125.996;
    FS2->FDlugoscTrasowa = 99; // a branch cable's figure: not shown on the main cable
    if (p.BezWierszaKabla) {
        ASSERT_TRUE(FBaza.ZapiszObok("DELETE FROM SWIATLOWOD WHERE ID = 1"));
    }
    // Created out of number order; tubes "a" and "A" are one tube.
    Wlokno(FKabel, 1003, "3", FS1, FS2, {DoublePoint(20, -15), DoublePoint(100, -15)}, clCzerwony, 0x222222,
           "2");
    Wlokno(FKabel, 1001, "1", FS1, FS2, {DoublePoint(20, -10), DoublePoint(100, -10)}, clCzerwony, clZielony,
           "a");
    Wlokno(FKabel, 1002, "2", FS1, FS2, {DoublePoint(20, -12.5), DoublePoint(100, -12.5)}, clCzerwony,
           0x111111, "A");
    FKabel.Paint(1, 1, 0, 0);

    // Only S-2 is entered: S-1 starts the section, nothing enters L-3.
    TSladOczekiwany slad;
    slad += Prostokat(WejscieS2, -7.5, 88.125, -17.5, 1, 0, tsKabel, 1);
    slad += Prostokat(41.041666666666668, -7.5, 31.875, -17.5, 1, 0, tsKabel, 1); // at S-1's exit
    slad += Tekst("ZW-NOTKtsd 12J", 60, -46, 6, "Courier New", 1, 0, 0);
    slad += Tekst(p.Dlugosc, 60, -52, 6, "Courier New", 1, 0, 0);
    if (p.PokazDlugosci) {
        // S-2's distances along the main cable's route.
        slad += Tekst("Dł. tr.: 120.50", 60, -7.5, 6, "Courier New", 1, 0, 0);
        slad += Tekst("Dł. inst.: 125.00", 60, -1.5, 6, "Courier New", 1, 0, 0);
        slad += Tekst("Dł. opt.: 126.00", 60, 4.5, 6, "Courier New", 1, 0, 0);
    }
    slad += Linia(80.208333333333329, -8.75, 86.875, -13.75, clZielony);
    slad += Linia(39.791666666666668, -8.75, 33.125, -13.75, clZielony);
    slad += Linia(80.208333333333329, -13.75, 86.875, -16.25, 0x222222);
    slad += Linia(39.791666666666668, -13.75, 33.125, -16.25, 0x222222);
    PorownajSlad(Wywolania(), OstatnieWywolania(*FSchemat, slad.size()), slad);
}

INSTANTIATE_TEST_SUITE_P(Przypadki, OpisyOdcinka,
                         testing::Values(TPrzypadekOpisow{false, false, "1234.5"},
                                         TPrzypadekOpisow{true, false, "1234.5"},
                                         TPrzypadekOpisow{false, true, "0"}));

// A section's marks stand at the node it enters, for the fibres that enter it from the
// section before: fibre 1 runs S-1 to L-3, fibre 2 starts at S-2. S-1 gets no marks, S-2
// those of fibre 1 only, L-3 those of both.
TEST_F(RysowanieKabla, AFibreStartingAtANodeGetsNoMarksThere) {
    Wlokno(FKabel, 1001, "1", FS1, FL3,
           {DoublePoint(20, -10), DoublePoint(100, -10), DoublePoint(120, -12.5), DoublePoint(200, -12.5)});
    Wlokno(FKabel, 1002, "2", FS2, FL3, {DoublePoint(120, -15), DoublePoint(200, -15)});
    FKabel.Paint(1, 1, 0, 0);

    const double klamra = 21.041666666666668;
    TSladOczekiwany slad;
    // S-2: fibre 1 at -12.5.
    slad += Prostokat(100 - klamra, -10, 100 - 11.875, -15, 1, 0, tsKabel, 1);
    slad += Prostokat(20 + klamra, -10, 20 + 11.875, -15, 1, 0, tsKabel, 1);
    slad += Tekst("ZW-NOTKtsd 12J", 60, -46, 6, "Courier New", 1, 0, 0);
    slad += Tekst("1234.5", 60, -52, 6, "Courier New", 1, 0, 0);
    slad += Linia(100 - 19.791666666666668, -11.25, 100 - 13.125, -13.75, clZielony);
    slad += Linia(20 + 19.791666666666668, -11.25, 20 + 13.125, -13.75, clZielony);
    // L-3: fibres 1 and 2, from -12.5 to -15, one tube.
    slad += Prostokat(200 - klamra, -10, 200 - 11.875, -17.5, 1, 0, tsKabel, 1);
    slad += Prostokat(120 + klamra, -10, 120 + 11.875, -17.5, 1, 0, tsKabel, 1);
    slad += Tekst("ZW-NOTKtsd 12J", 160, -46, 6, "Courier New", 1, 0, 0);
    slad += Tekst("1234.5", 160, -52, 6, "Courier New", 1, 0, 0);
    slad += Linia(200 - 19.791666666666668, -11.25, 200 - 13.125, -16.25, clZielony);
    slad += Linia(120 + 19.791666666666668, -11.25, 120 + 13.125, -16.25, clZielony);
    // After the two fibres' own drawing (polyline, two bindings, markers and labels).
    std::size_t od = 0;
    for (std::size_t i = 0; i < Wywolania().size(); ++i)
        if (Wywolania()[i].Operacja == "AddRectangle" && Wywolania()[i].Int("SchemaType") == tsKabel) {
            od = i;
            break;
        }
    PorownajSlad(Wywolania(), od, slad);
}

TEST_F(RysowanieKabla, BranchSectionMarksSpanTheRunsDownFromTheParentOncePerTube) {
    TSwiatlowod* k3 = GalazK3();
    TWezel* s4 = k3->WezelArray().front().get();
    Wlokno(*k3, 2001, "1", FS2, s4,
           {DoublePoint(120, -15), DoublePoint(125, -15), DoublePoint(125, -100), DoublePoint(130, -100)},
           clCzerwony, clZielony, "1");
    Wlokno(*k3, 2002, "2", FS2, s4,
           {DoublePoint(120, -17.5), DoublePoint(127.5, -17.5), DoublePoint(127.5, -102.5),
            DoublePoint(130, -102.5)},
           clCzerwony, 0x222222, "2");
    k3->Paint(1, 1, 0, 0);

    TSladOczekiwany slad;
    slad += Prostokat(108.958333333333329, -97.5, 118.125, -105, 1, 0, tsKabel, 3);
    slad += Prostokat(122.5, -61.041666666666668, 130, -51.875, 1, 0, tsKabel, 3); // across the runs down
    for (const auto& [y1, y2, x, kolor] :
         {std::tuple{-98.75, -101.25, 125.0, clZielony}, std::tuple{-101.25, -103.75, 127.5, 0x222222}}) {
        slad += Linia(110.208333333333329, y1, 116.875, y2, kolor);
        slad += Linia(x - 1.25, -59.791666666666668, x + 1.25, -53.125, kolor);
        // Type and length (read again) midway between S-2 and S-4, below S-4.
        slad += Tekst("XOTKtsdD 4J", 125, -126, 6, "Courier New", 1, 0, 0);
        slad += Tekst("95", 125, -134.5, 6, "Courier New", 1, 0, 0);
    }
    PorownajSlad(Wywolania(), OstatnieWywolania(*FSchemat, slad.size()), slad);
}

struct TPrzypadekProstego {
    bool StudniePrzelotowe;
    double KoniecX;
    int LiczbaWezlow;
};

class SwiatlowodProsty : public RysowanieKabla, public testing::WithParamInterface<TPrzypadekProstego> {};

TEST_P(SwiatlowodProsty, OneLineFromTheFirstToTheLastDrawnNode) {
    Wspolne().StudniePrzelotowe = GetParam().StudniePrzelotowe;
    Wlokno(FKabel, 1001, "1", FS1, FS2, {DoublePoint(20, -10), DoublePoint(100, -10)}); // L-3 passes through
    const std::size_t od = Poczatek();
    FKabel.PaintSwiatlowodProsty(-200);

    int kwadraty = 0;
    for (std::size_t i = od; i < Wywolania().size(); ++i)
        kwadraty += Wywolania()[i].Operacja == "AddPolyline" && Wywolania()[i].Int("ShapeKind") == 4;
    EXPECT_EQ(kwadraty, GetParam().LiczbaWezlow);
    TSladOczekiwany slad = Punkty({DoublePoint(10, -220), DoublePoint(GetParam().KoniecX, -220)});
    slad += Polilinia(0, 0, 0, clNone, false, tsKabel, 1, 2, 1);
    slad += Tekst("K1", 40, -220, 5.0, "Courier New", 0, 0, 0);
    slad += Tekst("ZW-NOTKtsd 12J", 40, -226, 5.0, "Courier New", 0, 0, 0);
    const std::size_t koniec = OstatnieWywolania(*FSchemat, slad.size());
    PorownajSlad(Wywolania(), koniec, slad);
    EXPECT_EQ(FKabel.SchemaID(), Wywolania()[koniec + 3].ObjectId);
}

INSTANTIATE_TEST_SUITE_P(Przypadki, SwiatlowodProsty,
                         testing::Values(TPrzypadekProstego{true, 210, 3},
                                         TPrzypadekProstego{false, 110, 2}));

TEST_F(RysowanieKabla, AFibreNumberThatIsNoNumberStopsThePaintingWithAConversionError) {
    Wlokno(FKabel, 1001, "1", FS1, FS2, {DoublePoint(20, -10), DoublePoint(100, -10)});
    Wlokno(FKabel, 1002, "2b", FS1, FS2, {DoublePoint(20, -12.5), DoublePoint(100, -12.5)});
    EXPECT_THROW(FKabel.Paint(1, 1, 0, 0), EConvertError);
}

TEST_F(RysowanieKabla, AFailedLengthQueryEndsThePaintingAndLeavesTheQueryClosed) {
    Wlokno(FKabel, 1001, "1", FS1, FS2, {DoublePoint(20, -10), DoublePoint(100, -10)});
    ASSERT_TRUE(FBaza.ZapiszObok("DROP TABLE SWIATLOWOD"));
    EXPECT_ANY_THROW(FKabel.Paint(1, 1, 0, 0));
    EXPECT_TRUE(FBaza.ZapiszObok("CREATE TABLE SWIATLOWOD (ID INTEGER)")) << "no statement holds the file";
}

} // namespace

namespace {

struct TPrzypadekLiczby {
    const char* Separator; // the user's decimal separator
    double Wartosc;
    const char* Ogolny;     // lengths of cables
    const char* DwaMiejsca; // section and node lengths
};

class FormatLiczb : public testing::TestWithParam<TPrzypadekLiczby> {
protected:
    void SetUp() override { Wspolne().SeparatorDziesietny = GetParam().Separator; }
    void TearDown() override { Wspolne().SeparatorDziesietny = "."; }
};

TEST_P(FormatLiczb, GeneralFormatAndTwoDecimalsWithTheUsersSeparator) {
    EXPECT_EQ(FormatujLiczbe(GetParam().Wartosc), GetParam().Ogolny);
    EXPECT_EQ(FormatujDlugosc(GetParam().Wartosc), GetParam().DwaMiejsca);
}

INSTANTIATE_TEST_SUITE_P(Przypadki, FormatLiczb,
                         testing::Values(TPrzypadekLiczby{".", 895.2, "895.2", "895.20"},
                                         TPrzypadekLiczby{".", 1234.5, "1234.5", "1234.50"},
                                         TPrzypadekLiczby{".", 100, "100", "100.00"},
                                         TPrzypadekLiczby{".", 0, "0", "0.00"},
                                         TPrzypadekLiczby{".", 0.1 + 0.2, "0.3", "0.30"}, // 15 digits, not 17
                                         TPrzypadekLiczby{".", 1.0 / 3, "0.333333333333333", "0.33"},
                                         TPrzypadekLiczby{".", -2.5, "-2.5", "-2.50"},
                                         TPrzypadekLiczby{".", 1300.256, "1300.256", "1300.26"},
                                         // Polish users write a comma; a whole number has none
                                         TPrzypadekLiczby{",", 1234.5, "1234,5", "1234,50"},
                                         TPrzypadekLiczby{",", 100, "100", "100,00"},
                                         TPrzypadekLiczby{",", -2.5, "-2,5", "-2,50"},
                                         TPrzypadekLiczby{",", 1.0 / 3, "0,333333333333333", "0,33"}));

} // namespace

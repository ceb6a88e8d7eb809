// Painting of a node: its box, the symbol of its kind, description and lengths, what it
// holds; and the node of the straight drawing.
#include "RysowanieTestowe.h"

namespace {

class RysowanieWezla : public TRysowanieTest {
protected:
    void SetUp() override {
        TRysowanieTest::SetUp();
        Wspolne().LiczbaWierszyOpisuWezla = 5; // with FontSizeWezel 6: the symbol 30 above the top
    }

    // The node's description line k, attached to the box 4.
    TSladOczekiwany Wiersz(const std::string& ATekst, int AWiersz, int ATekstId, double AX = 10) const {
        return {Tekst(ATekst, AX, 6.0 * AWiersz, 6.0, "Courier New", 1, 0, 0), Przylaczenie(4, ATekstId, 0)};
    }

    const TWywolanieHosta* Polilinia(int AElementId, int AShapeKind) const {
        for (const TWywolanieHosta& w : Wywolania())
            if (w.Operacja == "AddPolyline" && w.Int("ElementId") == AElementId &&
                w.Int("ShapeKind") == AShapeKind)
                return &w;
        return nullptr;
    }
};

TEST_F(RysowanieWezla, BoxTriangleAndTwoDescriptionLines) {
    const std::size_t od = Poczatek();
    FS1->Paint();

    TSladOczekiwany slad = Punkty({DoublePoint(0, 0), DoublePoint(20, 0), DoublePoint(20, -40),
                                   DoublePoint(0, -40), DoublePoint(0, 0)});
    slad += ::Polilinia(0, 0, 0, clNone, true, tsStudnia, FS1->Id(), 4, 2);
    slad += Punkty({DoublePoint(0, 30), DoublePoint(10, 45), DoublePoint(20, 30), DoublePoint(0, 30)});
    slad += ::Polilinia(0, 0, 0, clNone, true, tsStudnia, FS1->Id(), 0, 0);
    slad += Przylaczenie(4, 5, -1);
    slad += Wiersz(FS1->Nr(), 0, 6);
    slad += Wiersz(FS1->Oznaczenie(), 1, 7);
    PorownajSlad(Wywolania(), od, slad);
    EXPECT_EQ(FS1->SchemaID(), 4);
}

struct TPrzypadekSymbolu {
    int SchemaType;
    TSladOczekiwany Symbol; // for the box (0, 0, 20, -40): centre 10, base 30
};

class SymbolWezla : public RysowanieWezla, public testing::WithParamInterface<TPrzypadekSymbolu> {};

TEST_P(SymbolWezla, KindDecidesTheSymbol) {
    FS1->FSchemaType = GetParam().SchemaType;
    const std::size_t od = Poczatek() + 7; // after the box
    FS1->Paint();
    TSladOczekiwany slad = GetParam().Symbol;
    for (TOczekiwane& w : slad)
        for (auto& [nazwa, wartosc] : w.Parametry)
            if (nazwa == "SchemaType")
                wartosc = GetParam().SchemaType;
            else if (nazwa == "ElementId")
                wartosc = FS1->Id();
    slad += Przylaczenie(4, 5, -1);
    PorownajSlad(
        std::vector<TWywolanieHosta>(Wywolania().begin(),
                                     Wywolania().begin() + static_cast<std::ptrdiff_t>(od + slad.size())),
        od, slad);
}

TSladOczekiwany Trojkat() {
    TSladOczekiwany slad =
        Punkty({DoublePoint(0, 30), DoublePoint(10, 45), DoublePoint(20, 30), DoublePoint(0, 30)});
    slad += Polilinia(0, 0, 0, clNone, true, 0, 11, 0, 0);
    return slad;
}

TSladOczekiwany Dom() {
    TSladOczekiwany slad =
        Punkty({DoublePoint(10, 50), DoublePoint(20, 40), DoublePoint(0, 40), DoublePoint(0, 30),
                DoublePoint(20, 30), DoublePoint(20, 40), DoublePoint(0, 40)});
    slad += Polilinia(0, 0, 0, clNone, true, 0, 11, 0, 0);
    return slad;
}

INSTANTIATE_TEST_SUITE_P(Przypadki, SymbolWezla,
                         testing::Values(TPrzypadekSymbolu{tsStudnia, Trojkat()},
                                         TPrzypadekSymbolu{72, Trojkat()}, // street cabinet
                                         TPrzypadekSymbolu{tsLokalizacja, Dom()},
                                         TPrzypadekSymbolu{tsSlup,
                                                           {Prostokat(0, 30, 20, 45, 0, clNone, 0, 11)}}));

struct TPrzypadekMarginesow {
    bool WloknaSwiatlowodu;
    bool Pierwszy;
    double L;
    double R;
    double E; // the symbol's centre
};

class MarginesyWezla : public RysowanieWezla, public testing::WithParamInterface<TPrzypadekMarginesow> {};

TEST_P(MarginesyWezla, CableAsOneLineWidensTheBox) {
    const TPrzypadekMarginesow& p = GetParam();
    Wspolne().WloknaSwiatlowodu = p.WloknaSwiatlowodu;
    FS1->FFirstWezel = p.Pierwszy;
    const std::size_t od = Poczatek();
    FS1->Paint();
    const double l = -p.L;
    const double r = 20 + p.R;
    TSladOczekiwany slad = Punkty(
        {DoublePoint(l, 0), DoublePoint(r, 0), DoublePoint(r, -40), DoublePoint(l, -40), DoublePoint(l, 0)});
    slad += ::Polilinia(0, 0, 0, clNone, true, tsStudnia, FS1->Id(), 4, 2);
    slad += Punkty({DoublePoint(p.E - 10, 30), DoublePoint(p.E, 45), DoublePoint(p.E + 10, 30),
                    DoublePoint(p.E - 10, 30)});
    PorownajSlad(
        std::vector<TWywolanieHosta>(Wywolania().begin(),
                                     Wywolania().begin() + static_cast<std::ptrdiff_t>(od + slad.size())),
        od, slad);
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, MarginesyWezla,
    testing::Values(TPrzypadekMarginesow{true, false, 0, 0, 10}, TPrzypadekMarginesow{true, true, 0, 0, 10},
                    TPrzypadekMarginesow{false, false, 21.041666666666668, 10, 4.479166666666666},
                    TPrzypadekMarginesow{false, true, 0, 10, 15}));

struct TPrzypadekOpisu {
    bool Wspolrzedne;
    bool PokazDlugosci;
    bool Galaz;
    std::vector<std::pair<std::string, int>>
        Wiersze; // "" for the node's own texts: Nr, Oznaczenie, Wspolrzedne
};

class OpisWezla : public RysowanieWezla, public testing::WithParamInterface<TPrzypadekOpisu> {};

TEST_P(OpisWezla, DescriptionLinesAndLengths) {
    const TPrzypadekOpisu& p = GetParam();
    Wspolne().Wspolrzedne = p.Wspolrzedne;
    Wspolne().PokazDlugosci = p.PokazDlugosci;
    if (p.Galaz)
        FS1->FParentWezel = FS2;
    FS1->FDlugoscTrasowa = 1234.5;
    FS1->FDlugoscKablowa = 1300;
    FS1->FDlugoscOptyczna = 1300.254;
    const std::size_t od = Poczatek() + 14; // after the box, the symbol and its attachment
    FS1->Paint();
    TSladOczekiwany slad;
    int id = 6;
    const std::string wlasne[] = {FS1->Nr(), FS1->Oznaczenie(), FS1->Wspolrzedne()};
    for (const auto& [tekst, wiersz] : p.Wiersze)
        slad += Wiersz(tekst.empty() ? wlasne[wiersz] : tekst, wiersz, id++);
    PorownajSlad(Wywolania(), od, slad);
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, OpisWezla,
    testing::Values(
        TPrzypadekOpisu{false, false, false, {{"", 0}, {"", 1}}},
        TPrzypadekOpisu{true, false, false, {{"", 0}, {"", 1}, {"", 2}}},
        TPrzypadekOpisu{
            false,
            true,
            false,
            {{"", 0}, {"", 1}, {"Dł. tr.: 1234.50", 3}, {"Dł. inst.: 1300.00", 4}, {"Dł. opt.: 1300.25", 5}}},
        TPrzypadekOpisu{true,
                        true,
                        false,
                        {{"", 0},
                         {"", 1},
                         {"", 2},
                         {"Dł. tr.: 1234.50", 4},
                         {"Dł. inst.: 1300.00", 5},
                         {"Dł. opt.: 1300.25", 6}}},
        TPrzypadekOpisu{false, true, true, {{"", 0}, {"", 1}}})); // a branch cable's node: no lengths

TEST_F(RysowanieWezla, HiddenPassThroughNodeDrawsNothingNotEvenItsBranchCables) {
    GalazK3();
    ASSERT_TRUE(FS2->IsPrzelotowy());
    Wspolne().StudniePrzelotowe = false;
    const std::size_t od = Poczatek();
    FS2->Paint();
    EXPECT_EQ(Poczatek(), od);

    Wspolne().StudniePrzelotowe = true;
    FS2->Paint();
    EXPECT_NE(Polilinia(FS2->Id(), 4), nullptr);
    const TWezel& s4 = *FS2->SwiatlowodArray().front()->WezelArray().front();
    EXPECT_NE(Polilinia(s4.Id(), 4), nullptr) << "the branch cable's node";
}

TEST_F(RysowanieWezla, DevicesAreAttachedToTheBox) {
    Spaw(1);
    UstawSchemat(FKabel);
    FS2->Paint();
    const TUrzadzenie& mufa = *FS2->UrzadzenieArray().front();
    ASSERT_NE(mufa.SchemaID(), 0);
    const auto& przylaczenia = FSchemat->Przylaczenia();
    EXPECT_NE(std::find(przylaczenia.begin(), przylaczenia.end(),
                        TPrzylaczenieHosta{FS2->SchemaID(), mufa.SchemaID(), 0}),
              przylaczenia.end());
}

TEST_F(RysowanieWezla, BranchCablesAreSpreadAcrossTheWidenedNode) {
    // Cable drawn as one line: the first node has L = 0, R = 10, so the span is 30 wide
    // (0 .. 30) and two branches leaving a first node go straight down at 30 - 30/3 * j.
    Wspolne().WloknaSwiatlowodu = false;
    FS1->FFirstWezel = true;
    TSwiatlowod* k3 = GalazJednowezlowa(FS1, 3, 104, DoubleRect(92.5, -80, 112.5, -120));
    TSwiatlowod* k4 = GalazJednowezlowa(FS1, 4, 105, DoubleRect(92.5, -140, 112.5, -180));
    FS1->Paint();
    const TWywolanieHosta* bieg3 = Polilinia(k3->Id(), 2);
    const TWywolanieHosta* bieg4 = Polilinia(k4->Id(), 2);
    ASSERT_NE(bieg3, nullptr);
    ASSERT_NE(bieg4, nullptr);
    OczekujPunkty(bieg3->Punkty, {{20, -40}, {20, -100}, {71.458333333333329, -100}});
    OczekujPunkty(bieg4->Punkty, {{10, -40}, {10, -160}, {71.458333333333329, -160}});
}

TEST_F(RysowanieWezla, StraightFormStandsAtTheChainsFirstNodeWithItsBranchCable) {
    Uloz(FS2, 100, 0, 120, -60); // centre -30, S-1's -20
    TSwiatlowod* k3 = GalazK3(); // S-4 is object 4, centre (140, -100)
    const TWezel& s4 = *k3->WezelArray().front();
    const std::size_t od = Poczatek();
    FS2->PaintWezelProsty(-200, FS2);

    TSladOczekiwany slad = Punkty(
        {DoublePoint(90, -200), DoublePoint(130, -200), DoublePoint(130, -240), DoublePoint(90, -240)});
    slad += ::Polilinia(0, 0, 0, clNone, true, tsStudnia, FS2->Id(), 4, 2);
    slad += Tekst(FS2->Nr(), 110, -200, 6.0, "Courier New", 1, 0, 0);
    slad += Tekst(FS2->Oznaczenie(), 110, -195, 6.0, "Courier New", 1, 0, 0);
    // K3's straight drawing: its one node at its own height, nothing more.
    slad += Punkty(
        {DoublePoint(120, -280), DoublePoint(160, -280), DoublePoint(160, -320), DoublePoint(120, -320)});
    slad += ::Polilinia(0, 0, 0, clNone, true, tsStudnia, s4.Id(), 4, 2);
    slad += Tekst(s4.Nr(), 140, -280, 6.0, "Courier New", 1, 0, 0);
    slad += Tekst(s4.Oznaczenie(), 140, -275, 6.0, "Courier New", 1, 0, 0);
    // The line down to it.
    slad += Punkty({DoublePoint(110, -220), DoublePoint(100, -300), DoublePoint(140, -300)});
    slad += ::Polilinia(0, 0, 0, clNone, false, 11106, 3, 2, 1);
    slad += Tekst("K3", 100, -300, 5.0, "Courier New", 0, 0, 0);
    PorownajSlad(Wywolania(), od, slad);
    EXPECT_EQ(FS2->SchemaID(), 5);
}

} // namespace

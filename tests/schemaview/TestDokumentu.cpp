// The document as the viewer sees it: the mapping to the screen, hit-testing on a small
// hand-made document, search and tracing on the sample (expected values read off its trace).
#include "DokumentSchematu.h"
#include "OdwzorowanieWidoku.h"
#include "SladSchematu.h"
#include "SledzenieElementu.h"
#include "WyszukiwanieSchematu.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

#include <memory>
#include <string>
#include <vector>

namespace {

void OczekujPunkt(QPointF A, QPointF B) {
    EXPECT_NEAR(A.x(), B.x(), 1e-9);
    EXPECT_NEAR(A.y(), B.y(), 1e-9);
}

TEST(Odwzorowanie, TamIZPowrotem) {
    TOdwzorowanieWidoku O;
    O.UstawRozmiar({800, 600});
    O.UstawSkale(2.5);
    O.UstawSrodek({100, -50});
    OczekujPunkt(O.NaEkran(TPunktHosta{100, -50}), {400, 300}); // the centre
    // 10 units right and up: 25 px right and 25 px up (Y flips).
    OczekujPunkt(O.NaEkran(TPunktHosta{110, -40}), {425, 275});
    for (const QPointF P : {QPointF(0, 0), QPointF(799, 599), QPointF(123.5, 456.25)}) {
        OczekujPunkt(O.NaEkran(O.NaDokument(P)), P);
    }
    const TObszarSchematu W = O.Widoczny(); // 800 x 600 px at 2.5 px a unit: 320 x 240 units
    EXPECT_DOUBLE_EQ(W.MinX, -60);
    EXPECT_DOUBLE_EQ(W.MaxX, 260);
    EXPECT_DOUBLE_EQ(W.MinY, -170);
    EXPECT_DOUBLE_EQ(W.MaxY, 70);
}

TEST(Odwzorowanie, PowiekszenieWokolPunktuZostawiaGoNaMiejscu) {
    TOdwzorowanieWidoku O;
    O.UstawRozmiar({800, 600});
    O.UstawSkale(2.5);
    O.UstawSrodek({100, -50});
    // Screen (600, 100) shows (100 + 200 / 2.5, -50 + 200 / 2.5) = (180, 30).
    const TPunktHosta Pod = O.NaDokument({600, 100});
    EXPECT_DOUBLE_EQ(Pod.X, 180);
    EXPECT_DOUBLE_EQ(Pod.Y, 30);
    O.PowiekszWokol({600, 100}, 2);
    EXPECT_DOUBLE_EQ(O.Skala(), 5);
    OczekujPunkt(O.NaEkran(TPunktHosta{180, 30}), {600, 100});
    // The centre moved to (180 - 200 / 5, 30 - 200 / 5).
    EXPECT_DOUBLE_EQ(O.Srodek().X, 140);
    EXPECT_DOUBLE_EQ(O.Srodek().Y, -10);
}

TEST(Odwzorowanie, DopasowanieJedenDoJednegoIGranice) {
    TOdwzorowanieWidoku O;
    O.UstawRozmiar({1020, 520}); // 1000 x 500 inside the 10 px margins
    const TObszarSchematu Rysunek{0, 0, 1000, 100};
    O.Dopasuj(Rysunek);
    EXPECT_DOUBLE_EQ(O.Skala(), 1); // the width decides: min(1000 / 1000, 500 / 100)
    OczekujPunkt(O.NaEkran(TPunktHosta{0, 100}), {10, 210});
    OczekujPunkt(O.NaEkran(TPunktHosta{1000, 0}), {1010, 310});

    O.JedenDoJednego(96); // 96 px an inch: 25.4 units (mm) are 96 px
    EXPECT_DOUBLE_EQ(O.Skala() * 25.4, 96);
    OczekujPunkt(O.NaEkran(TPunktHosta{500 + 25.4, 50}), {510 + 96, 260});

    // Limits: half the fitted scale; the larger of a 2-unit text at 4 x 12 px (24 px a unit)
    // and twice 1:1 (2 x 96 / 25.4 = 7.56 px a unit).
    O.UstawGranice(Rysunek, 2, 96);
    EXPECT_DOUBLE_EQ(O.MinSkala(), 0.5);
    EXPECT_DOUBLE_EQ(O.MaxSkala(), 24);
    O.PowiekszWokol({100, 100}, 100);
    EXPECT_DOUBLE_EQ(O.Skala(), 24);
    O.PowiekszWokol({100, 100}, 1e-6);
    EXPECT_DOUBLE_EQ(O.Skala(), 0.5);
}

} // namespace

// A fibre (object 1) from (0, 0) to (100, 0); a cable's label "K-9" (2) centred on the fibre
// at (50, 0); a node box (3) from (-10, -10) to (30, 10), not filled; a filled socket (4)
// from (98, -1) to (100, 1) over the fibre's end. The window's tests use it too.
extern const std::string MalyDokument;
const std::string MalyDokument =
    R"({"op":"BeginPoints"})"
    "\n"
    R"({"op":"AddPoint","X":0,"Y":0})"
    "\n"
    R"({"op":"AddPoint","X":100,"Y":0})"
    "\n"
    R"({"op":"AddPolyline","LineWidth":0,"LineStyle":0,"LineColor":255,"FillColor":536870911,"Closed":false,"SchemaType":10048,"ElementId":7,"ShapeKind":0,"ShapeVariant":0,"points":[[0,0],[100,0]],"ObjectId":1})"
    "\n"
    R"({"op":"AddText","Text":"K-9","X":50,"Y":0,"Height":2,"FontName":"Courier New","HorzAlign":1,"VertAlign":1,"Angle":0,"TextFlags":0,"TextElementId":0,"ObjectId":2})"
    "\n"
    R"({"op":"BeginPoints"})"
    "\n"
    R"({"op":"AddPoint","X":-10,"Y":10})"
    "\n"
    R"({"op":"AddPoint","X":30,"Y":10})"
    "\n"
    R"({"op":"AddPoint","X":30,"Y":-10})"
    "\n"
    R"({"op":"AddPoint","X":-10,"Y":-10})"
    "\n"
    R"({"op":"AddPoint","X":-10,"Y":10})"
    "\n"
    R"({"op":"AddPolyline","LineWidth":0,"LineStyle":0,"LineColor":0,"FillColor":536870911,"Closed":true,"SchemaType":11105,"ElementId":101,"ShapeKind":4,"ShapeVariant":2,"points":[[-10,10],[30,10],[30,-10],[-10,-10],[-10,10]],"ObjectId":3})"
    "\n"
    R"({"op":"AddRectangle","Left":98,"Top":1,"Right":100,"Bottom":-1,"LineWidth":0,"LineStyle":0,"LineColor":0,"Filled":true,"FillColor":0,"SchemaType":35,"ElementId":5,"ObjectId":4})"
    "\n";

namespace {

TEST(Trafienie, RegulaNaMalymDokumencie) {
    const TDokumentSchematu D(WczytajSlad(MalyDokument, "maly.jsonl"));
    const double Skala = 4; // px a unit; 3 px of tolerance are 0.75 units
    const double Tolerancja = 3 / Skala;
    const struct {
        TPunktHosta Punkt;
        int Obiekt;
    } Przypadki[] = {
        {{70, 0}, 1},   // on the fibre
        {{70, 0.5}, 1}, // 2 px beside it
        {{70, 1.5}, 0}, // 6 px beside it: nothing
        {{50, 0}, 2},   // the label over the fibre: the text wins
        {{10, 5}, 0},   // inside the node's box, 5 units from the fibre and from the outline
        {{10, 9.5}, 3}, // on the box's outline (2 px off)
        {{99, 0.5}, 4}, // the filled socket over the fibre's end: nearer (0) than the fibre
        {{200, 0}, 0},  // far from everything
    };
    for (const auto& P : Przypadki)
        EXPECT_EQ(D.Trafienie(P.Punkt, Tolerancja), P.Obiekt) << P.Punkt.X << ", " << P.Punkt.Y;
}

TEST(Trafienie, ElementyWezlyIZasieg) {
    const TDokumentSchematu D(WczytajSlad(MalyDokument, "maly.jsonl"));
    EXPECT_EQ(D.Element(1), (TKluczElementu{10048, 7}));
    EXPECT_FALSE(D.Element(2).Jest()); // TextElementId 0
    EXPECT_EQ(D.Wezly(), std::vector<int>{3});
    EXPECT_TRUE(D.Obiekt(4).MaWypelnienie());
    EXPECT_FALSE(D.Obiekt(3).MaWypelnienie());
    EXPECT_DOUBLE_EQ(D.Zasieg().MinX, -10);
    EXPECT_DOUBLE_EQ(D.Zasieg().MaxX, 100);
    EXPECT_DOUBLE_EQ(D.Zasieg().MinY, -10);
    EXPECT_DOUBLE_EQ(D.Zasieg().MaxY, 10);
    EXPECT_DOUBLE_EQ(D.NajmniejszyTekst(), 2);
}

TEST(Otwarcie, NaDwochWatkachTenSamDokumentCoPoKolei) {
    const auto Rownolegle = TDokumentSchematu::Otworz(PRZYKLAD_SLADU);
    const TDokumentSchematu PoKolei(WczytajSlad(PRZYKLAD_SLADU));
    ASSERT_EQ(Rownolegle->LiczbaObiektow(), 744);
    ASSERT_EQ(PoKolei.LiczbaObiektow(), 744);
    for (int Id = 1; Id <= 744; ++Id) {
        EXPECT_EQ(Rownolegle->Obiekt(Id).Obwiednia, PoKolei.Obiekt(Id).Obwiednia) << Id;
        EXPECT_EQ(Rownolegle->Element(Id), PoKolei.Element(Id)) << Id;
        EXPECT_EQ(Rownolegle->Wywolanie(Id).Json(), PoKolei.Wywolanie(Id).Json()) << Id;
    }
    EXPECT_EQ(Rownolegle->Wezly(), PoKolei.Wezly());
    EXPECT_EQ(Rownolegle->ElementIdDokumentu(), 1); // GetElementID on line 2
    EXPECT_EQ(PoKolei.ElementIdDokumentu(), 1);
}

TEST(Otwarcie, ZlySladNieDajeDokumentu) {
    QTemporaryDir Folder;
    const std::string Plik = Folder.filePath(QStringLiteral("zly.jsonl")).toStdString();
    std::ofstream(Plik) << MalyDokument
                        << R"({"op":"AttachObject","ParentObjectId":1,"ObjectId":7,"Mode":0})"
                           "\n";
    try {
        TDokumentSchematu::Otworz(Plik);
        FAIL() << "a broken trace was opened";
    } catch (const ESladSchematu& E) {
        EXPECT_EQ(E.Wiersz(), 14u); // the 13 lines of the small document, then the binding
    }
    EXPECT_THROW(TDokumentSchematu::Otworz(Folder.filePath(QStringLiteral("brak.jsonl")).toStdString()),
                 ESladSchematu);
}

class Przyklad : public testing::Test {
protected:
    static void SetUpTestSuite() {
        FDokument = std::make_unique<TDokumentSchematu>(WczytajSlad(PRZYKLAD_SLADU));
    }
    static void TearDownTestSuite() { FDokument.reset(); }
    static std::unique_ptr<TDokumentSchematu> FDokument;
};
std::unique_ptr<TDokumentSchematu> Przyklad::FDokument;

// Fibre 1001 of K-001, read off the trace: its polyline 312 (line 1158) is bound to the sockets
// 10 and 240 (lines 1159, 1160); its labels "1" are the element texts 319, 320, 322, 324, 326,
// 328 and its route text the plain texts 321, 323, 325, 327, 329 (TextElementId 1001); nothing
// is attached to any of them.
TEST_F(Przyklad, SledzenieWlokna1001) {
    const std::vector<int> Oczekiwane = {10, 240, 312, 319, 320, 321, 322, 323, 324, 325, 326, 327, 328, 329};
    for (const int Klikniety : {312, 319, 321}) {
        const TSledzenie S = Sledz(*FDokument, Klikniety);
        EXPECT_EQ(S.Element, (TKluczElementu{10048, 1001}));
        EXPECT_EQ(S.Obiekty, Oczekiwane) << Klikniety;
    }
    const TSledzenie S = Sledz(*FDokument, 312);
    EXPECT_EQ(S.Teksty, (std::vector<std::string>{"1", "Łącze SDH Oliwa - Wrzeszcz, Rezerwa Grunwaldzka"}));
    // The polyline starts at (26, -35.83) in node box 1 (x 0..54.5) and runs at y = -8.33 to
    // x = 862.33, through the boxes 41 (x 189.5..206.5), 110 (346.5..358.17), 114 (493.17..550.17),
    // 187 (685.17..718.83) and 231 (853.83..1014.33); the branch nodes lie below y = -195.
    EXPECT_EQ(S.Wezly, (std::vector<int>{1, 41, 110, 114, 187, 231}));
    const std::vector<std::string> Nazwy = {"L-201 Centrala Oliwa [CO-1]",
                                            "S-101 SK-1; Gdańsk, ul. Grunwaldzka 101",
                                            "S-102 SK-2 przelotowa; Gdańsk, ul. Grunwaldzka 150",
                                            "P-301 Gdańsk, ul. Słowackiego 5",
                                            "SZ-401 SZU-12; Gdańsk, ul. Kołobrzeska 12",
                                            "L-202 Węzeł Wrzeszcz"};
    for (std::size_t I = 0; I < Nazwy.size(); ++I)
        EXPECT_EQ(FDokument->OpisWezla(S.Wezly[I]), Nazwy[I]);
}

// Fibre 3001 of a branch cable: polyline 71 (line 278), bound to 62 and 67, labels 74 and 75,
// route text 76; from node box 54 (x 284..301) down x = 311 into node box 67 (x 376..387.67).
TEST_F(Przyklad, SledzenieWlokna3001) {
    const TSledzenie S = Sledz(*FDokument, 71);
    EXPECT_EQ(S.Obiekty, (std::vector<int>{62, 67, 71, 74, 75, 76}));
    EXPECT_EQ(S.Teksty, (std::vector<std::string>{"1", "Rezerwa Grunwaldzka"}));
    EXPECT_EQ(S.Wezly, (std::vector<int>{54, 67}));
}

TEST_F(Przyklad, ObiektBezElementuSwieciSam) {
    // Object 72 is a tube marker (AddPolygon): no element, nothing attached or bound.
    const TSledzenie S = Sledz(*FDokument, 72);
    EXPECT_FALSE(S.Element.Jest());
    EXPECT_EQ(S.Obiekty, std::vector<int>{72});
    EXPECT_TRUE(S.Wezly.empty());
}

std::vector<std::string> Opisy(const std::vector<TWynikWyszukiwania>& AWyniki) {
    std::vector<std::string> Wynik;
    for (const auto& W : AWyniki)
        Wynik.push_back(W.Opis);
    return Wynik;
}

TEST_F(Przyklad, SzukanieWrzeszcz) {
    std::size_t Wszystkich = 0;
    const auto Wyniki = Szukaj(*FDokument, " wrzeszcz ", 1000, &Wszystkich);
    // 22 texts contain it: the node's name 234 (attached to box 231 of location 202), the route
    // texts of fibres 1001, 1002, 1009 and 1010, and the straight view's name 736 (not attached).
    EXPECT_EQ(Wszystkich, 6u);
    EXPECT_EQ(Opisy(Wyniki), (std::vector<std::string>{
                                 "lokalizacja (tsLokalizacja) 202: Węzeł Wrzeszcz",
                                 "włókno 1001: Łącze SDH Oliwa - Wrzeszcz, Rezerwa Grunwaldzka",
                                 "włókno 1002: Łącze SDH Oliwa - Wrzeszcz",
                                 "włókno 1009: Łącze SDH Oliwa - Wrzeszcz",
                                 "włókno 1010: Łącze SDH Oliwa - Wrzeszcz",
                                 "tekst „Węzeł Wrzeszcz” (obiekt 736)",
                             }));
    EXPECT_EQ(Wyniki[0].Obiekty, std::vector<int>{234});
    EXPECT_EQ(Wyniki[0].Obiekt, 231); // choosing it traces the node
    EXPECT_EQ(Wyniki[1].Obiekty, (std::vector<int>{321, 323, 325, 327, 329}));
    EXPECT_EQ(Wyniki[5].Obiekty, std::vector<int>{736});

    EXPECT_EQ(Szukaj(*FDokument, "  ").size(), 0u);
    const auto Kabel = Szukaj(*FDokument, "k-001");
    EXPECT_EQ(Opisy(Kabel), std::vector<std::string>{"tekst „K-001” (obiekt 743)"});
    EXPECT_EQ(Szukaj(*FDokument, "wrzeszcz", 2).size(), 2u);
}

TEST_F(Przyklad, SzukanieNumeruElementu) {
    // No text holds 3001; fibre 3001 has its polyline 71, labels 74, 75 and route text 76.
    const auto Wyniki = Szukaj(*FDokument, "3001");
    ASSERT_EQ(Opisy(Wyniki), std::vector<std::string>{"włókno 3001"});
    EXPECT_EQ(Wyniki[0].Obiekty, (std::vector<int>{71, 74, 75, 76}));
    EXPECT_EQ(Wyniki[0].Obiekt, 71);
}

} // namespace

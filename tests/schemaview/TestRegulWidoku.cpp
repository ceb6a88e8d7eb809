// The viewer's rules on tiny hand-made traces, each value worked out from the coordinates:
// which object a point hits, the order of search results, what tracing follows and where a
// broken trace line is at fault.
#include "DokumentSchematu.h"
#include "SladSchematu.h"
#include "SledzenieElementu.h"
#include "WidokSchematu.h"
#include "WyszukiwanieSchematu.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// A number as JSON writes it, in every locale (std::to_string follows the C library's).
std::string L(double ALiczba) {
    char Bufor[32];
    const auto [Koniec, Blad] = std::to_chars(Bufor, Bufor + sizeof Bufor, ALiczba);
    return std::string(Bufor, Koniec);
}

// An AddLine call from (AX1, AY1) to (AX2, AY2).
std::string Linia(double AX1, double AY1, double AX2, double AY2, int ALineWidth, int AObjectId) {
    return R"({"op":"AddLine","X1":)" + L(AX1) + R"(,"Y1":)" + L(AY1) + R"(,"X2":)" + L(AX2) + R"(,"Y2":)" +
           L(AY2) + R"(,"LineWidth":)" + std::to_string(ALineWidth) +
           R"(,"LineStyle":0,"LineColor":0,"ObjectId":)" + std::to_string(AObjectId) + "}\n";
}

// A plain text at (AX, AY), 2 units high, of no element.
std::string Tekst(const std::string& ATekst, double AX, double AY, int AObjectId) {
    return R"({"op":"AddText","Text":")" + ATekst + R"(","X":)" + L(AX) + R"(,"Y":)" + L(AY) +
           R"(,"Height":2,"FontName":"Courier New","HorzAlign":0,"VertAlign":0,"Angle":0,"TextFlags":0,"TextElementId":0,"ObjectId":)" +
           std::to_string(AObjectId) + "}\n";
}

// A polyline through the points (BeginPoints, AddPoint..., AddPolyline).
std::string Lamana(const std::vector<TPunktHosta>& APunkty, bool AZamknieta, int ASchemaType, int AElementId,
                   int AShapeKind, int AShapeVariant, int AObjectId) {
    std::string Wynik = "{\"op\":\"BeginPoints\"}\n";
    std::string Lista;
    for (const TPunktHosta& P : APunkty) {
        const std::string X = L(P.X), Y = L(P.Y);
        Wynik += R"({"op":"AddPoint","X":)" + X + R"(,"Y":)" + Y + "}\n";
        Lista += (Lista.empty() ? "[" : ",[") + X + "," + Y + "]";
    }
    return Wynik +
           R"({"op":"AddPolyline","LineWidth":0,"LineStyle":0,"LineColor":0,"FillColor":536870911,"Closed":)" +
           (AZamknieta ? "true" : "false") + R"(,"SchemaType":)" + std::to_string(ASchemaType) +
           R"(,"ElementId":)" + std::to_string(AElementId) + R"(,"ShapeKind":)" + std::to_string(AShapeKind) +
           R"(,"ShapeVariant":)" + std::to_string(AShapeVariant) + R"(,"points":[)" + Lista +
           R"(],"ObjectId":)" + std::to_string(AObjectId) + "}\n";
}

// A fibre of element AElementId: an open polyline.
std::string Wlokno(const std::vector<TPunktHosta>& APunkty, int AElementId, int AObjectId) {
    return Lamana(APunkty, false, 10048, AElementId, 0, 0, AObjectId);
}

// A route node: a closed box from (ALewo, ADol) to (APrawo, AGora), attached to nothing.
std::string Wezel(double ALewo, double ADol, double APrawo, double AGora, int AElementId, int AObjectId) {
    return Lamana({{ALewo, AGora}, {APrawo, AGora}, {APrawo, ADol}, {ALewo, ADol}, {ALewo, AGora}}, true,
                  11105, AElementId, 4, 2, AObjectId);
}

std::string Przylacz(int ARodzic, int ADziecko) {
    return R"({"op":"AttachObject","ParentObjectId":)" + std::to_string(ARodzic) + R"(,"ObjectId":)" +
           std::to_string(ADziecko) + R"(,"Mode":0})" + "\n";
}

TDokumentSchematu Dokument(const std::string& ATresc) {
    return TDokumentSchematu(WczytajSlad(ATresc, "regula.jsonl"));
}

// --- hit-testing ---------------------------------------------------------------------------------

// Lines 1 (y = 0) and 2 (y = 2) run from x 0 to 100, line 3 (x = 51) from y -10 to 10; none
// has a width. (50, 1) lies 1 from each of the three, (20, 1) 1 from lines 1 and 2 and 31
// from line 3: the one drawn last of the equally near ones is hit.
TEST(RegulaTrafienia, ZRownieBliskichWygrywaOstatniNarysowany) {
    const TDokumentSchematu D =
        Dokument(Linia(0, 0, 100, 0, 0, 1) + Linia(0, 2, 100, 2, 0, 2) + Linia(51, -10, 51, 10, 0, 3));
    EXPECT_EQ(D.Trafienie({50, 1}, 1.5), 3);
    EXPECT_EQ(D.Trafienie({20, 1}, 1.5), 2);
    // The one nearest wins whatever its place: (20, 0.5) is 0.5 from line 1, 1.5 from line 2.
    EXPECT_EQ(D.Trafienie({20, 0.5}, 1.5), 1);
}

// At 4 px a unit the 3 px of tolerance are 0.75 units: a point 0.75 from the line hits it,
// one a little further does not.
TEST(RegulaTrafienia, PunktDokladnieNaGranicyTolerancjiTrafia) {
    const TDokumentSchematu D = Dokument(Linia(0, 0, 100, 0, 0, 1));
    const double Tolerancja = TWidokSchematu::TolerancjaPx / 4;
    EXPECT_EQ(Tolerancja, 0.75);
    EXPECT_EQ(D.Trafienie({50, 0.75}, Tolerancja), 1);
    EXPECT_EQ(D.Trafienie({50, -0.75}, Tolerancja), 1);
    EXPECT_EQ(D.Trafienie({50, 0.7501}, Tolerancja), 0);

    // The view at whatever scale it has: 2.99 px beside the line hits, 3.01 px does not.
    TWidokSchematu Widok(D);
    Widok.resize(400, 300);
    Widok.DopasujCalosc();
    const QPointF NaLinii = Widok.Odwzorowanie().NaEkran(TPunktHosta{50, 0});
    EXPECT_EQ(Widok.ObiektPod(NaLinii + QPointF(0, 2.99)), 1);
    EXPECT_EQ(Widok.ObiektPod(NaLinii + QPointF(0, -2.99)), 1);
    EXPECT_EQ(Widok.ObiektPod(NaLinii + QPointF(0, 3.01)), 0);
}

// LineWidth counts quarters of a unit: a line of width 8 is 2 units wide and its edge lies 1
// from its centre line. A point is as far from it as from that edge.
TEST(RegulaTrafienia, OdOdleglosciOdejmujeSiePolowaSzerokosciLinii) {
    const TDokumentSchematu D = Dokument(Linia(0, 0, 100, 0, 8, 1));
    const struct {
        double Y;
        double Odleglosc;
    } Przypadki[] = {{0.5, 0}, {1, 0}, {1.5, 0.5}, {-1.5, 0.5}, {3, 2}, {11, 10}};
    for (const auto& P : Przypadki)
        EXPECT_DOUBLE_EQ(D.Odleglosc(1, {50, P.Y}), P.Odleglosc) << P.Y;
    // With 0.75 of tolerance: 1.75 from the centre line hits, 1.8 does not.
    EXPECT_EQ(D.Trafienie({50, 1.75}, 0.75), 1);
    EXPECT_EQ(D.Trafienie({50, 1.8}, 0.75), 0);
}

// A line of width 40 (10 units) along y = 0; the index knows its centre line only (a box of
// height 0). A point at y = 5.5 is 0.5 from its edge: the search around the point must reach
// 5 more than the tolerance to find it.
TEST(RegulaTrafienia, OkolicaPunktuObejmujePoloweNajszerszejLinii) {
    const TDokumentSchematu D = Dokument(Linia(0, 0, 100, 0, 40, 1) + Linia(0, 30, 100, 30, 0, 2));
    EXPECT_EQ(D.Trafienie({50, 5.5}, 0.75), 1);
    EXPECT_EQ(D.Trafienie({50, -5.75}, 0.75), 1);
    EXPECT_EQ(D.Trafienie({50, 5.8}, 0.75), 0);
    EXPECT_EQ(D.Trafienie({50, 29.5}, 0.75), 2);
}

// --- tracing -------------------------------------------------------------------------------------

// Node boxes 1 (x 0..20) and 2 (x 100..120), both y -10..10; the fibre (object 3, element 7)
// runs along y = 0 from x 10 to x 100, where it ends on node 2's left edge: it passes both.
TEST(RegulaSledzenia, WloknoKonczaceSieNaKrawedziWezlaPrzechodziPrzezNiego) {
    const std::string Wezly = Wezel(0, -10, 20, 10, 101, 1) + Wezel(100, -10, 120, 10, 102, 2);
    {
        const TDokumentSchematu D = Dokument(Wezly + Wlokno({{10, 0}, {100, 0}}, 7, 3));
        EXPECT_EQ(Sledz(D, 3).Wezly, (std::vector<int>{1, 2}));
    }
    {
        // Coming down onto node 2's top edge at (110, 10): the same.
        const TDokumentSchematu D = Dokument(Wezly + Wlokno({{10, 0}, {110, 30}, {110, 10}}, 7, 3));
        EXPECT_EQ(Sledz(D, 3).Wezly, (std::vector<int>{1, 2}));
    }
    {
        // Ending 0.5 short of the edge: node 2 is not passed.
        const TDokumentSchematu D = Dokument(Wezly + Wlokno({{10, 0}, {99.5, 0}}, 7, 3));
        EXPECT_EQ(Sledz(D, 3).Wezly, (std::vector<int>{1}));
    }
}

// The fibre (object 1, element 7), a node box (2), and last a text (3) attached to the fibre;
// then the other way round: the text (2) attached to the node box drawn last (3). Both ways of
// opening a trace follow the attachment that names the last object.
TEST(RegulaSledzenia, PrzylaczenieOstatniegoObiektuJestSledzone) {
    const struct {
        const char* Opis;
        std::string Tresc;
        int Klikniety;
        std::vector<int> Obiekty;
    } Przypadki[] = {
        {"the child is the last object",
         Wlokno({{0, 0}, {50, 0}}, 7, 1) + Wezel(60, -10, 80, 10, 101, 2) + Tekst("opis", 10, 5, 3) +
             Przylacz(1, 3),
         1,
         {1, 3}},
        {"the parent is the last object",
         Wlokno({{0, 0}, {50, 0}}, 7, 1) + Tekst("opis", 10, 5, 2) + Wezel(60, -10, 80, 10, 101, 3) +
             Przylacz(3, 2),
         3,
         {2, 3}},
    };
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    for (const auto& P : Przypadki) {
        SCOPED_TRACE(P.Opis);
        const TDokumentSchematu D = Dokument(P.Tresc);
        EXPECT_EQ(Sledz(D, P.Klikniety).Obiekty, P.Obiekty);
        EXPECT_EQ(Sledz(D, P.Klikniety).Teksty, std::vector<std::string>{"opis"});
        const std::string Plik = Folder.filePath(QStringLiteral("slad.jsonl")).toStdString();
        std::ofstream(Plik) << P.Tresc;
        const auto Otwarty = TDokumentSchematu::Otworz(Plik);
        EXPECT_EQ(Sledz(*Otwarty, P.Klikniety).Obiekty, P.Obiekty);
    }
}

// --- search --------------------------------------------------------------------------------------

std::vector<std::string> Opisy(const std::vector<TWynikWyszukiwania>& AWyniki) {
    std::vector<std::string> Wynik;
    for (const auto& W : AWyniki)
        Wynik.push_back(W.Opis);
    return Wynik;
}

// Texts in the order drawn: one that contains the query, one that starts with it, one equal
// to it (letters' case aside). The results come equal, starting, containing.
TEST(RegulaSzukania, RownyPrzedZaczynajacymPrzedZawierajacym) {
    const TDokumentSchematu D = Dokument(Tekst("XAB", 0, 0, 1) + Tekst("AB1", 0, 10, 2) +
                                         Tekst("ab", 0, 20, 3) + Tekst("cd", 0, 30, 4));
    EXPECT_EQ(Opisy(Szukaj(D, "Ab")),
              (std::vector<std::string>{"tekst „ab” (obiekt 3)", "tekst „AB1” (obiekt 2)",
                                        "tekst „XAB” (obiekt 1)"}));
    // An element whose number is the query, drawn after texts that contain or start with it,
    // ranks first; a text equal to the number, drawn after the element, follows it.
    const TDokumentSchematu N = Dokument(Tekst("A12", 0, 0, 1) + Tekst("12B", 0, 10, 2) +
                                         Wlokno({{0, 40}, {50, 40}}, 12, 3) + Tekst("12", 0, 20, 4));
    const auto Wyniki = Szukaj(N, "12");
    EXPECT_EQ(Opisy(Wyniki), (std::vector<std::string>{"włókno 12", "tekst „12” (obiekt 4)",
                                                       "tekst „12B” (obiekt 2)", "tekst „A12” (obiekt 1)"}));
    ASSERT_FALSE(Wyniki.empty());
    EXPECT_EQ(Wyniki[0].Obiekt, 3);
}

// --- errors --------------------------------------------------------------------------------------

struct TPozycjaBledu {
    const char* Opis;
    std::string Wiersz;
    const char* Komunikat; // after "regula.jsonl, wiersz 1: uszkodzony wiersz: "
};

class RegulaBledu : public testing::TestWithParam<TPozycjaBledu> {};

// Positions count the characters of the line from 1; the one named is the first that does
// not fit (one past the end when the line ends too early).
TEST_P(RegulaBledu, PozycjaZnakuJestDokladna) {
    try {
        WczytajSlad(GetParam().Wiersz + "\n", "regula.jsonl");
        FAIL() << "read without error";
    } catch (const ESladSchematu& E) {
        EXPECT_EQ(std::string(E.what()),
                  std::string("regula.jsonl, wiersz 1: uszkodzony wiersz: ") + GetParam().Komunikat);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, RegulaBledu,
    testing::Values(
        // G is character 1.
        TPozycjaBledu{"bez_klamry", "GetActiveSchema", "oczekiwano obiektu JSON (znak 1)"},
        // Three blanks, then the G: character 4.
        TPozycjaBledu{"bez_klamry_po_odstepie", "   GetActiveSchema", "oczekiwano obiektu JSON (znak 4)"},
        // {"op":"BeginPoints"} is 20 characters; the second } is the 21st.
        TPozycjaBledu{"po_koncu", R"({"op":"BeginPoints"}})", "tekst po końcu obiektu (znak 21)"},
        // {"op" is 5 characters, a blank, then the quote that should be a colon: the 7th.
        TPozycjaBledu{"bez_dwukropka", R"({"op" "BeginPoints"})", "oczekiwano dwukropka (znak 7)"},
        // {"op":"AddLine","X1":0, is 23 characters: the name expected next would be the 24th.
        TPozycjaBledu{"urwany", R"({"op":"AddLine","X1":0,)", "oczekiwano tekstu w cudzysłowie (znak 24)"},
        // {"op":"ShowProgress","Text":"a is 30 characters; the tab is the 31st.
        TPozycjaBledu{"tabulator", "{\"op\":\"ShowProgress\",\"Text\":\"a\tb\",\"Value\":1}",
                      "znak sterujący w tekście (znak 31)"},
        // {"op":"ShowProgress","Text":"a\ is 31 characters; q, which no escape has, the 32nd.
        TPozycjaBledu{"nieznana_sekwencja", R"({"op":"ShowProgress","Text":"a\qb","Value":1})",
                      "nieznana sekwencja \\ (znak 32)"},
        // {"op":"ShowProgress","Text":" is 29 characters, ż ó ł w four more (7 bytes): the tab
        // is the 34th character.
        TPozycjaBledu{"tabulator_po_polskich_literach",
                      "{\"op\":\"ShowProgress\",\"Text\":\"żółw\tb\",\"Value\":1}",
                      "znak sterujący w tekście (znak 34)"}),
    [](const testing::TestParamInfo<TPozycjaBledu>& AInfo) { return std::string(AInfo.param.Opis); });

} // namespace

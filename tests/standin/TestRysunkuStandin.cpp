// The drawing of a schema document: records of the drawn objects, the spatial index and the
// painting of an area.
#include "RysunekStandin.h"
#include "RysunekTestowy.h"
#include "StandinHost.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace {

class RysunekStandin : public ::testing::Test {
protected:
    void SetUp() override { ZapewnijAplikacje(); }
};

TEST_F(RysunekStandin, RecordsKeepWhatEachCallDrew) {
    TStandinSchema S(0, {});
    S.UstawAwarie("AddLine", 2);
    int Id = 0;
    S.AddRectangle(10, 40, 30, 20, 2, 1, 0x0000FF, true, 0xC0C0C0, 11106, 55, Id); // 1
    S.AddLine(-5, 2.5, 3, -1, 1, 0, 0xFF0000, Id);                                 // 2
    S.AddLine(100, 100, 200, 200, 1, 0, 0, Id);                                    // refused
    S.BeginPoints();
    S.AddPoint(0, 30);
    S.AddPoint(12.5, 31);
    S.AddPoint(12.5, 0.5);
    S.AddPolyline(3, 1, 0x00FF00, clBrakWypelnienia, false, 10048, 901, 0, 0, Id); // 3
    S.AddPolyline(3, 0, 0, 0xFF, true, 10048, 902, 0, 0, Id);                      // 4, no points
    S.AddElementText("1", 1, 2, 2.0, "Courier New", 0, 0, 0, 1, 10048, 901, Id);   // 5
    S.AddText("K1", 20, 45, 5.0, "Arial", 1, 0, 0.0, 0, 77, Id);                   // 6
    S.AttachObject(1, 6, 0);
    S.AttachObject(3, 5, 0);
    S.AttachObject(0, 2, 0); // binds nothing
    S.UstawAwarie("AttachObject", 4);
    S.AttachObject(1, 2, 0); // failed: binds nothing

    const TRysunekStandin R = Rysunek(S);
    ASSERT_EQ(R.Obiekty().size(), 6u);
    const TObiektRysunku& Prostokat = *R.Obiekt(1);
    EXPECT_EQ(Prostokat.Rodzaj, TRodzajObiektu::Prostokat);
    EXPECT_EQ(Prostokat.SchemaType, 11106);
    EXPECT_EQ(Prostokat.ElementId, 55);
    EXPECT_EQ(Prostokat.LineWidth, 2);
    EXPECT_EQ(Prostokat.LineStyle, 1);
    EXPECT_TRUE(Prostokat.MaWypelnienie());
    EXPECT_EQ(Prostokat.Obwiednia, (TObszarSchematu{10, 20, 30, 40}));
    EXPECT_EQ(R.Obiekt(2)->Obwiednia, (TObszarSchematu{-5, -1, 3, 2.5}));
    EXPECT_EQ(R.Obiekt(2)->ParentObjectId, 0);
    const TObiektRysunku& Lamana = *R.Obiekt(3);
    EXPECT_EQ(Lamana.Rodzaj, TRodzajObiektu::Lamana);
    EXPECT_EQ(Lamana.ElementId, 901);
    ASSERT_EQ(R.Punkty(Lamana).size(), 3u);
    EXPECT_EQ(R.Punkty(Lamana)[1], (TPunktHosta{12.5, 31}));
    EXPECT_EQ(Lamana.Obwiednia, (TObszarSchematu{0, 0.5, 12.5, 31}));
    EXPECT_FALSE(Lamana.MaWypelnienie());
    EXPECT_TRUE(R.Punkty(*R.Obiekt(4)).empty());
    EXPECT_TRUE(R.Obiekt(4)->MaWypelnienie()); // closed with a fill colour, though it has no points
    EXPECT_EQ(R.Obiekt(5)->Rodzaj, TRodzajObiektu::TekstElementu);
    EXPECT_EQ(R.Obiekt(5)->SchemaType, 10048);
    EXPECT_EQ(R.Obiekt(5)->ParentObjectId, 3);
    EXPECT_EQ(R.Tekst(*R.Obiekt(5)), "1");
    EXPECT_EQ(R.FontName(*R.Obiekt(5)), "Courier New");
    EXPECT_EQ(R.Obiekt(6)->ElementId, 77); // TextElementId
    EXPECT_EQ(R.Obiekt(6)->ParentObjectId, 1);
    EXPECT_EQ(R.Tekst(*R.Obiekt(6)), "K1");
    EXPECT_EQ(R.Obiekt(7), nullptr);
    EXPECT_EQ(R.Obiekt(0), nullptr);
    EXPECT_STREQ(OperacjaObiektu(R.Obiekt(4)->Rodzaj), "AddPolyline");
    // The extent: the rectangle's top 40 and right 30, the line's left -5, bottom -1; the
    // texts lie inside (the "K1" of Height 5 centred on 20 reaches above 45).
    EXPECT_EQ(R.Zasieg().MinX, -5);
    EXPECT_EQ(R.Zasieg().MinY, -1);
    EXPECT_EQ(R.Zasieg().MaxX, 30);
    EXPECT_GT(R.Zasieg().MaxY, 45);
    EXPECT_EQ(R.Arkusz().MinX, -10);
}

// A text's box from the font's measures at 100 px, scaled to its Height.
TEST_F(RysunekStandin, TextBoxFollowsAlignmentAndAngle) {
    QFont Font("Courier New");
    Font.setPixelSize(100);
    const QFontMetricsF M(Font);
    const double Skala = 5.0 / 100; // Height 5
    const double W = M.horizontalAdvance(QStringLiteral("Dł. opt.")) * Skala;
    const double A = M.ascent() * Skala, D = M.descent() * Skala;
    ASSERT_GT(W, 10);

    struct TPrzypadek {
        int Poziom, Pion;
        double Kat;
        TObszarSchematu Oczekiwany;
    };
    const TPrzypadek Przypadki[] = {
        {0, 0, 0, {10, 20 - D, 10 + W, 20 + A}},
        {2, 0, 0, {10 - W, 20 - D, 10, 20 + A}},                                 // ends at its anchor
        {1, 1, 0, {10 - W / 2, 20 - (A + D) / 2, 10 + W / 2, 20 + (A + D) / 2}}, // centred both ways
        {0, 0, 90, {10 - A, 20, 10 + D, 20 + W}},                                // runs up from its anchor
    };
    for (const auto& P : Przypadki) {
        TStandinSchema S(0, {});
        int Id = 0;
        S.AddText("Dł. opt.", 10, 20, 5, "Courier New", P.Poziom, P.Pion, P.Kat, 0, 0, Id);
        const TRysunekStandin R = Rysunek(S);
        const TObszarSchematu& O = R.Obiekt(1)->Obwiednia;
        const std::string Opis =
            std::to_string(P.Poziom) + "/" + std::to_string(P.Pion) + "/" + std::to_string(P.Kat);
        EXPECT_NEAR(O.MinX, P.Oczekiwany.MinX, 1e-9) << Opis;
        EXPECT_NEAR(O.MinY, P.Oczekiwany.MinY, 1e-9) << Opis;
        EXPECT_NEAR(O.MaxX, P.Oczekiwany.MaxX, 1e-9) << Opis;
        EXPECT_NEAR(O.MaxY, P.Oczekiwany.MaxY, 1e-9) << Opis;
        EXPECT_NEAR(R.Obiekt(1)->SzerokoscTekstu, W, 1e-9) << Opis;
    }
}

TEST_F(RysunekStandin, IndexFindsTheObjectsThatMeetAnArea) {
    TStandinSchema S(0, {});
    int Id = 0;
    S.AddLine(100, 100, 110, 100, 0, 0, 0, Id);                 // index 0
    S.AddRectangle(20, 10, 30, 0, 0, 0, 0, false, 0, 0, 0, Id); // 1
    S.AddLine(0, 0, 10, 0, 0, 0, 0, Id);                        // 2
    S.BeginPoints();
    S.AddPolyline(0, 0, 0, clBrakWypelnienia, false, 0, 0, 0, 0, Id); // 3: no points, never found
    S.BeginPoints();
    S.AddPoint(-50, -50);
    S.AddPoint(200, 200);
    S.AddPolygon(0, 0, 0, 0, true, false, Id); // 4: its box holds everything
    const TRysunekStandin R = Rysunek(S);

    struct TPrzypadek {
        TObszarSchematu Obszar;
        std::vector<std::uint32_t> Znalezione;
    };
    const TPrzypadek Przypadki[] = {
        {{5, -1, 25, 1}, {1, 2, 4}}, {{30, 10, 40, 20}, {1, 4}}, // touches the rectangle's corner
        {{31, 11, 40, 20}, {4}},     {{300, 300, 400, 400}, {}}, {{-1000, -1000, 1000, 1000}, {0, 1, 2, 4}},
    };
    for (const auto& P : Przypadki)
        EXPECT_EQ(R.Szukaj(P.Obszar), P.Znalezione) << P.Obszar.MinX << " " << P.Obszar.MinY;

    // Added later: the index follows.
    TRysunekStandin R2 = Rysunek(S);
    EXPECT_EQ(R2.Szukaj({300, 300, 400, 400}).size(), 0u);
    TWywolanieHosta Linia = S.Wywolanie(0);
    Linia.ObjectId = 6;
    Linia.Parametry[0].second = 350.0;
    Linia.Parametry[1].second = 350.0;
    R2.Dodaj(Linia);
    EXPECT_EQ(R2.Szukaj({300, 300, 400, 400}), (std::vector<std::uint32_t>{5}));
}

QImage Obraz(int AW, int AH) {
    QImage Wynik(AW, AH, QImage::Format_RGB32);
    Wynik.fill(Qt::white);
    return Wynik;
}

// Area (15, -5)-(35, 15) at 2 px per unit: X 15 lands on pixel 0, Y 15 on row 0.
// The index must find what looking at every object's box finds: many small objects side by
// side, lines across the whole drawing, objects of no size, areas that only touch them; and
// the same with one object far away that makes the drawing wide and sparse.
TEST_F(RysunekStandin, IndexFindsWhatALookAtEveryBoxFinds) {
    const auto Wszystkie = [](const TRysunekStandin& R, const TObszarSchematu& AObszar) {
        std::vector<std::uint32_t> Wynik;
        for (std::uint32_t I = 0; I < R.Obiekty().size(); ++I)
            if (R.Obiekty()[I].LiczbaPunktow > 0 && R.Obiekty()[I].Obwiednia.Przecina(AObszar))
                Wynik.push_back(I);
        return Wynik;
    };
    for (const bool Daleki : {false, true}) {
        TStandinSchema S(0, {});
        int Id = 0;
        for (int Y = 0; Y < 10; ++Y) // 400 squares of 1 x 1, 3 apart: indices 0 to 399
            for (int X = 0; X < 40; ++X)
                S.AddRectangle(3 * X, 3 * Y + 1, 3 * X + 1, 3 * Y, 0, 0, 0, false, 0, 0, 0, Id);
        S.AddLine(0, 15.5, 118, 15.5, 1, 0, 0, Id);      // 400: across everything at 15.5
        S.AddLine(-0.5, -0.5, 118.5, 28.5, 1, 0, 0, Id); // 401: corner to corner
        S.AddLine(60, 13, 60, 13, 1, 0, 0, Id);          // 402: a point
        S.AddLine(1.5, 0, 1.5, 28, 1, 0, 0, Id);         // 403: down between two columns
        if (Daleki)
            S.AddLine(5000, 5000, 5001, 5000, 1, 0, 0, Id); // 404: far away
        const TRysunekStandin R = Rysunek(S);
        ASSERT_EQ(R.Obiekty().size(), Daleki ? 405u : 404u);

        struct TPrzypadek {
            TObszarSchematu Obszar;
            std::size_t Liczba; // worked out by hand
        };
        // The diagonal's box holds all but the far line: it meets every area among them.
        const TPrzypadek Przypadki[] = {
            {{3, 3, 4, 4}, 2},            // one square, the diagonal
            {{4, 4, 5, 5}, 2},            // touches that square's corner; the diagonal
            {{1.2, 3.2, 1.8, 3.8}, 2},    // between squares: the line down, the diagonal
            {{60, 13, 60, 13}, 3},        // the point, the corner of the square 60..61 x 12..13, the diagonal
            {{-10, 15.5, 200, 15.5}, 43}, // the line across, the diagonal, the line down, the row 15..16
            {{117, 27, 117, 27}, 2},      // the last square's corner, the diagonal
            {{0, 0, 118, 28}, 404},       // all but the far one
            {{4999, 4999, 5001, 5001}, Daleki ? 1u : 0u},
            {{5002, 5000, 6000, 5000}, 0},
            {{-1e9, -1e9, 1e9, 1e9}, Daleki ? 405u : 404u},
            {{10, 10, 5, 5}, 1}, // its corners turned over: only a box across all of it, the diagonal's
        };
        for (const TPrzypadek& P : Przypadki) {
            const std::vector<std::uint32_t> Znalezione = R.Szukaj(P.Obszar);
            EXPECT_EQ(Znalezione, Wszystkie(R, P.Obszar))
                << Daleki << ": " << P.Obszar.MinX << " " << P.Obszar.MinY;
            EXPECT_EQ(Znalezione.size(), P.Liczba) << Daleki << ": " << P.Obszar.MinX << " " << P.Obszar.MinY;
        }
        // Each square's own box, its corner, and a box around it and its neighbours.
        for (int Y = 0; Y < 10; ++Y)
            for (int X = 0; X < 40; ++X) {
                const TObszarSchematu Kwadrat{3.0 * X, 3.0 * Y, 3.0 * X + 1, 3.0 * Y + 1};
                const TObszarSchematu Naroznik{3.0 * X + 1, 3.0 * Y + 1, 3.0 * X + 1, 3.0 * Y + 1};
                for (const TObszarSchematu& Obszar : {Kwadrat, Naroznik, Kwadrat.Powiekszony(2)})
                    EXPECT_EQ(R.Szukaj(Obszar), Wszystkie(R, Obszar)) << Daleki << ": " << X << " " << Y;
                EXPECT_EQ(R.Szukaj(Naroznik).size(), 2u) << X << " " << Y; // the square, the diagonal
            }
    }

    // Lines of every length inside the squares' field, each found at its ends alone.
    TStandinSchema Odcinki(0, {});
    int Id = 0;
    for (int K = 0; K < 40; ++K) {
        const double X = K * 1.3, Dlugosc = std::min(118 - X, std::pow(1.2, K));
        Odcinki.AddLine(X, 28 - 0.7 * K, X + Dlugosc, 28 - 0.7 * K, 1, 0, 0, Id);
        Odcinki.AddLine(X, 0, X, Dlugosc, 1, 0, 0, Id);
    }
    Odcinki.AddLine(0, 0, 118, 28, 1, 0, 0, Id);
    const TRysunekStandin O = Rysunek(Odcinki);
    for (const TObiektRysunku& Odcinek : O.Obiekty())
        for (const TObszarSchematu& Koniec :
             {TObszarSchematu{Odcinek.Obwiednia.MaxX, Odcinek.Obwiednia.MaxY, Odcinek.Obwiednia.MaxX,
                              Odcinek.Obwiednia.MaxY},
              TObszarSchematu{Odcinek.Obwiednia.MinX, Odcinek.Obwiednia.MinY, Odcinek.Obwiednia.MinX,
                              Odcinek.Obwiednia.MinY}})
            EXPECT_EQ(O.Szukaj(Koniec), Wszystkie(O, Koniec)) << Odcinek.ObjectId;

    // A drawing too wide for numbers, and an object with no number for a coordinate.
    TStandinSchema Dziwny(0, {});
    Dziwny.AddLine(-1e308, 0, 1e308, 0, 1, 0, 0, Id);
    Dziwny.AddLine(0, 0, 1, 1, 1, 0, 0, Id);
    Dziwny.AddLine(0, std::nan(""), 1, 1, 1, 0, 0, Id);
    const TRysunekStandin D = Rysunek(Dziwny);
    EXPECT_EQ(D.Szukaj({0.5, -1, 0.5, 2}), (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(D.Szukaj({1e300, 0, 1e300, 0}), (std::vector<std::uint32_t>{0}));
}

TEST_F(RysunekStandin, AreaIsDrawnFromItsTopLeftCornerWithYUpwards) {
    TStandinSchema S(0, {});
    int Id = 0;
    S.AddRectangle(20, 10, 30, 5, 0, 0, clBrakWypelnienia, true, 0xFF0000, 0, 0, Id); // blue, upper half
    S.AddRectangle(20, 0, 30, -5, 0, 0, clBrakWypelnienia, true, 0x0000FF, 0, 0, Id); // red, lower half
    const TRysunekStandin R = Rysunek(S);
    QImage I = Obraz(40, 40);
    {
        QPainter P(&I);
        R.Rysuj(P, {15, -5, 35, 15}, 2.0);
    }
    // Blue: X 20..30 -> px 10..30, Y 10..5 -> rows 10..20.
    EXPECT_EQ(I.pixelColor(20, 15), QColor(0, 0, 255));
    // Red: Y 0..-5 -> rows 30..40.
    EXPECT_EQ(I.pixelColor(20, 35), QColor(255, 0, 0));
    EXPECT_EQ(I.pixelColor(20, 25), QColor(Qt::white));
    EXPECT_EQ(I.pixelColor(5, 15), QColor(Qt::white));
}

// Dashes of 1.5 units and gaps of 1 unit, whatever the width and scale: at 10 px per unit
// from X 0 (pixel 10) the dashes span pixels 10-25 and 35-50.
TEST_F(RysunekStandin, DashesAreMeasuredInSchemaUnits) {
    for (const int Szerokosc : {0, 4}) {
        TStandinSchema S(0, {});
        int Id = 0;
        S.AddLine(0, 0, 10, 0, Szerokosc, 1, 0, Id);
        const TRysunekStandin R = Rysunek(S);
        QImage I = Obraz(120, 40);
        {
            QPainter P(&I);
            R.Rysuj(P, {-1, -2, 11, 2}, 10.0);
        }
        EXPECT_LT(I.pixelColor(17, 20).lightness(), 128) << Szerokosc;
        EXPECT_EQ(I.pixelColor(30, 20), QColor(Qt::white)) << Szerokosc;
        EXPECT_LT(I.pixelColor(42, 20).lightness(), 128) << Szerokosc;
        EXPECT_EQ(I.pixelColor(42, 30), QColor(Qt::white)) << Szerokosc; // a half-unit line: 5 px
    }
}

// A text under 0.3 mm on the device becomes a grey bar; larger, black letters. At 96 dpi a
// pixel is 0.265 mm: Height 1 at 1 px per unit is a bar, at 20 px per unit letters.
TEST_F(RysunekStandin, TinyTextsAreBarsAndReadableOnesLetters) {
    TStandinSchema S(0, {});
    int Id = 0;
    S.AddText("MMMMMMMMMM", 0, 0, 1, "Arial", 0, 1, 0, 0, 0, Id);
    const TRysunekStandin R = Rysunek(S);
    const auto Kolory = [&](double ASkala) {
        QImage I = Obraz(static_cast<int>(R.Arkusz().Szerokosc() * ASkala),
                         static_cast<int>(R.Arkusz().Wysokosc() * ASkala));
        I.setDotsPerMeterX(3780);
        I.setDotsPerMeterY(3780);
        {
            QPainter P(&I);
            R.Rysuj(P, R.Arkusz(), ASkala);
        }
        int Czarne = 0, Szare = 0;
        for (int Y = 0; Y < I.height(); ++Y)
            for (int X = 0; X < I.width(); ++X) {
                const QColor K = I.pixelColor(X, Y);
                Czarne += K.lightness() < 64;
                Szare += K == QColor(0xC0, 0xC0, 0xC0);
            }
        return std::pair{Czarne, Szare};
    };
    const auto [CzarneMale, SzareMale] = Kolory(1.0);
    EXPECT_EQ(CzarneMale, 0);
    EXPECT_GT(SzareMale, 0);
    const auto [CzarneDuze, SzareDuze] = Kolory(20.0);
    EXPECT_GT(CzarneDuze, 50);
    EXPECT_LT(SzareDuze, 100); // a few edge pixels of letters, not a bar of thousands
}

// Black text on a black rectangle would vanish: the white halo around the letters shows it.
TEST_F(RysunekStandin, TextsHaveAWhiteHaloOverWhatLiesUnder) {
    TStandinSchema S(0, {});
    int Id = 0;
    S.AddRectangle(0, 4, 20, 0, 0, 0, 0, true, 0, 0, 0, Id); // black, 20 x 4 units
    S.AddText("MMMM", 2, 2, 2, "Arial", 0, 1, 0, 0, 0, Id);
    const TRysunekStandin R = Rysunek(S);
    QImage I = Obraz(200, 40); // 10 px per unit over the rectangle
    {
        QPainter P(&I);
        R.Rysuj(P, {0, 0, 20, 4}, 10.0);
    }
    int Biale = 0;
    for (int Y = 0; Y < I.height(); ++Y)
        for (int X = 0; X < I.width(); ++X)
            Biale += I.pixelColor(X, Y).lightness() > 200;
    EXPECT_GT(Biale, 100);
    // Away from the text the rectangle stays black.
    EXPECT_EQ(I.pixelColor(190, 20), QColor(Qt::black));
}

// A label is its text as Qt draws it at its place: under it four white copies moved 0.06 of
// its height each way, the halo, then the text in black. At 10 px per unit on a 96 dpi
// picture a text of Height H units is H * 10 * 72 / 96 points; its anchor (X, Y) in the area
// (0, 0)-(60, 30) lies at pixel (10 X, 10 (30 - Y)), between pixels as often as not. Labels
// painted together share their layouts: the same text at two sizes and at two places, turned
// texts, texts placed by their centre or right end, the whole picture or its two halves
// painted apart, the halves laid out anew or from the layouts the first one kept, all come
// out so.
TEST_F(RysunekStandin, LabelsAreTheirTextsAsDrawnAtTheirPlace) {
    struct TNapis {
        const char* Tekst;
        double X, Y, Height;
        const char* Font;
        int HorzAlign, VertAlign;
        double Angle;
    };
    const TNapis Napisy[] = {
        {"Łódź 24/1", 2.0137, 5.0311, 2, "DejaVu Sans", 0, 0, 0},
        {"Łódź 24/1", 2.0137, 12.0311, 4, "DejaVu Sans", 0, 0, 0},  // the same text, twice as large
        {"Łódź 24/1", 28.4419, 12.0311, 4, "DejaVu Sans", 0, 0, 0}, // and once more, elsewhere
        {"pionowy", 55.31, 15.27, 3, "DejaVu Sans", 1, 1, 90},
        {"skośny ąę", 40.077, 25.003, 3.1, "DejaVu Sans Mono", 2, 1, 30},
        {"Zażółć", 30.0291, 27.1, 2.5, "DejaVu Sans", 0, 0, -90},
    };
    TStandinSchema S(0, {});
    int Id = 0;
    for (const TNapis& N : Napisy)
        S.AddText(N.Tekst, N.X, N.Y, N.Height, N.Font, N.HorzAlign, N.VertAlign, N.Angle, 0, 0, Id);
    const TRysunekStandin R = Rysunek(S);
    const TObszarSchematu Obszar{0, 0, 60, 30};

    QImage Wzor = Obraz(600, 300);
    {
        QPainter P(&Wzor);
        P.setRenderHint(QPainter::Antialiasing);
        P.setRenderHint(QPainter::TextAntialiasing);
        for (std::size_t I = 0; I < R.Obiekty().size(); ++I) {
            const TNapis& N = Napisy[I];
            const TObiektRysunku& O = R.Obiekty()[I];
            QFont Font(QString::fromUtf8(N.Font));
            Font.setPointSizeF(N.Height * 10 * 72 / 96);
            P.save();
            P.setFont(Font);
            P.translate(N.X * 10, (30 - N.Y) * 10);
            P.rotate(-N.Angle);
            const QPointF Poczatek(R.LewaKrawedzTekstu(O) * 10, -R.LiniaBazowaTekstu(O) * 10);
            const double D = 0.06 * N.Height * 10;
            P.setPen(Qt::white);
            for (const auto& [DX, DY] : {std::pair{-D, -D}, {D, -D}, {-D, D}, {D, D}})
                P.drawText(Poczatek + QPointF(DX, DY), QString::fromUtf8(N.Tekst));
            P.setPen(Qt::black);
            P.drawText(Poczatek, QString::fromUtf8(N.Tekst));
            P.restore();
        }
    }
    QImage Calosc = Obraz(600, 300);
    {
        QPainter P(&Calosc);
        R.Rysuj(P, Obszar, 10.0);
    }
    // Halves of 150 rows: the painter of the lower one moved up by them.
    QImage Polowy = Obraz(600, 300);
    for (const int Gora : {0, 150}) {
        QImage Pas = Obraz(600, 150);
        {
            QPainter P(&Pas);
            P.translate(0, -Gora);
            R.Rysuj(P, Obszar, 10.0);
        }
        QPainter(&Polowy).drawImage(0, Gora, Pas);
    }
    QImage PolowyZachowane = Obraz(600, 300);
    TRysunekStandin::TNapisy Zachowane;
    for (const int Gora : {0, 150}) {
        QImage Pas = Obraz(600, 150);
        {
            QPainter P(&Pas);
            P.translate(0, -Gora);
            R.Rysuj(P, Obszar, 10.0, false, &Zachowane);
        }
        QPainter(&PolowyZachowane).drawImage(0, Gora, Pas);
    }
    int Czarne = 0;
    for (int Y = 0; Y < Wzor.height(); ++Y)
        for (int X = 0; X < Wzor.width(); ++X)
            Czarne += Wzor.pixelColor(X, Y).lightness() < 64;
    EXPECT_GT(Czarne, 500); // the reference has letters at all
    EXPECT_EQ(Calosc, Wzor);
    EXPECT_EQ(Polowy, Wzor);
    EXPECT_EQ(PolowyZachowane, Wzor);
}

// Layouts kept for one drawing are not used for another, though its text, size and font's
// place among its texts are the same: its texts are laid out anew in its own font.
TEST_F(RysunekStandin, KeptLayoutsServeOneDrawingOnly) {
    const auto Napis = [](const char* AFont) {
        TStandinSchema S(0, {});
        int Id = 0;
        S.AddText("Wąż 12", 1, 1, 2, AFont, 0, 0, 0, 0, 0, Id);
        return Rysunek(S);
    };
    const TRysunekStandin Pierwszy = Napis("DejaVu Sans"), Drugi = Napis("DejaVu Serif");
    const auto Namaluj = [](const TRysunekStandin& R, TRysunekStandin::TNapisy* ANapisy) {
        QImage I = Obraz(120, 40);
        QPainter P(&I);
        R.Rysuj(P, {0, 0, 12, 4}, 10.0, false, ANapisy);
        return I;
    };
    TRysunekStandin::TNapisy Zachowane;
    EXPECT_EQ(Namaluj(Pierwszy, &Zachowane), Namaluj(Pierwszy, nullptr));
    EXPECT_EQ(Namaluj(Drugi, &Zachowane), Namaluj(Drugi, nullptr));
    EXPECT_NE(Namaluj(Drugi, nullptr), Namaluj(Pierwszy, nullptr));
}

// On whole pixels (a PNG) a line across or down is as many whole pixels wide as its width,
// rounded up, in its own colour, and nothing beside it is shaded: LineWidth counts quarters of
// a unit, so at 10 px a unit width 1 is 2.5 px, 3 pixels; width 2 is 5 px, 5 pixels; at 6 px
// a unit width 1 is 1.5 px, 2 pixels; a hairline 1 pixel. The line lies between pixels
// (its middle 20.3 px down or across): drawn shaded, it has shades beside it.
TEST_F(RysunekStandin, LinesAcrossAndDownLieOnWholePixels) {
    struct TPrzypadek {
        int LineWidth;
        double Skala;
        bool Pionowa;
        int Piksele;
    };
    const TPrzypadek Przypadki[] = {
        {1, 10, false, 3}, {2, 10, false, 5}, {1, 6, false, 2}, {0, 10, false, 1},
        {1, 10, true, 3},  {2, 10, true, 5},  {1, 6, true, 2},  {0, 10, true, 1},
    };
    const QColor Czerwony(255, 0, 0);
    for (const TPrzypadek& P : Przypadki) {
        TStandinSchema S(0, {});
        int Id = 0;
        // Across: Y 0 in the area up to Y 20.3 / scale; down: X 0 from X -20.3 / scale.
        const double Polozenie = 20.3 / P.Skala;
        if (P.Pionowa)
            S.AddLine(0, -100, 0, 100, P.LineWidth, 0, 0x0000FF, Id);
        else
            S.AddLine(-100, 0, 100, 0, P.LineWidth, 0, 0x0000FF, Id);
        const TRysunekStandin R = Rysunek(S);
        const TObszarSchematu Obszar = P.Pionowa ? TObszarSchematu{-Polozenie, -2, -Polozenie + 5, 2}
                                                 : TObszarSchematu{-2, Polozenie - 5, 2, Polozenie};
        const auto Przekroj = [&](bool ANaPiksele) {
            QImage I = Obraz(50, 50);
            {
                QPainter Painter(&I);
                R.Rysuj(Painter, Obszar, P.Skala, ANaPiksele);
            }
            int Pelne = 0, Cieniowane = 0;
            for (int K = 0; K < 50; ++K) {
                const QColor C = P.Pionowa ? I.pixelColor(K, 25) : I.pixelColor(25, K);
                Pelne += C == Czerwony;
                Cieniowane += C != Czerwony && C != QColor(Qt::white);
            }
            return std::pair{Pelne, Cieniowane};
        };
        const std::string Opis = "width " + std::to_string(P.LineWidth) + " at " + std::to_string(P.Skala) +
                                 (P.Pionowa ? " px a unit, down" : " px a unit, across");
        EXPECT_EQ(Przekroj(true), std::pair(P.Piksele, 0)) << Opis;
        EXPECT_GT(Przekroj(false).second, 0) << Opis;
    }
}

// On whole pixels an upright rectangle, filled or not, and a polygon with sides across and
// down keep sharp edges; a line at a slant keeps its shades.
// A closed polyline on whole pixels: at 10 px a unit, width 2 is 5 px, centred on the points
// (x 20.3 and 80.3 px, y 19.7 and 79.7 px from the top), so its pixels run x 18..22 and 78..82,
// y 17..21 and 77..81, corners full: 65 x 65 less the 55 x 55 inside, 1200 pixels of its colour.
TEST_F(RysunekStandin, ClosedPolylineOnWholePixelsHasItsFourSidesAndFullCorners) {
    TStandinSchema S(0, {});
    int Id = 0;
    S.BeginPoints();
    for (const auto& [X, Y] : {std::pair{2.03, 2.03}, {8.03, 2.03}, {8.03, 8.03}, {2.03, 8.03}})
        S.AddPoint(X, Y);
    S.AddPolyline(2, 0, 0xFF0000, clBrakWypelnienia, true, 0, 0, 0, 0, Id);
    const TRysunekStandin R = Rysunek(S);
    QImage I = Obraz(100, 100);
    {
        QPainter P(&I);
        R.Rysuj(P, {0, 0, 10, 10}, 10.0, true);
    }
    const QColor Niebieski(0, 0, 255);
    int Niebieskie = 0, Inne = 0;
    for (int Y = 0; Y < 100; ++Y)
        for (int X = 0; X < 100; ++X) {
            const QColor C = I.pixelColor(X, Y);
            const bool NaLinii =
                X >= 18 && X <= 82 && Y >= 17 && Y <= 81 && !(X >= 23 && X <= 77 && Y >= 22 && Y <= 76);
            Niebieskie += C == Niebieski;
            Inne += C != (NaLinii ? Niebieski : QColor(Qt::white));
        }
    EXPECT_EQ(Niebieskie, 1200);
    EXPECT_EQ(Inne, 0);
}

TEST_F(RysunekStandin, OnlySlantedLinesKeepShadedEdgesOnWholePixels) {
    const auto Odcienie = [](const std::function<void(TStandinSchema&, int&)>& ARysuj) {
        TStandinSchema S(0, {});
        int Id = 0;
        ARysuj(S, Id);
        const TRysunekStandin R = Rysunek(S);
        QImage I = Obraz(200, 200);
        {
            QPainter P(&I);
            R.Rysuj(P, {0.013, 0.027, 20.013, 20.027}, 10.0, true);
        }
        int Wynik = 0;
        for (int Y = 0; Y < I.height(); ++Y)
            for (int X = 0; X < I.width(); ++X) {
                const QColor C = I.pixelColor(X, Y);
                Wynik += C != QColor(Qt::white) && C != QColor(0, 0, 255) && C != QColor(0, 255, 0);
            }
        return Wynik;
    };
    EXPECT_EQ(Odcienie([](TStandinSchema& S, int& Id) {
                  S.AddRectangle(2.23, 17.71, 12.58, 3.36, 1, 0, 0xFF0000, true, 0x00FF00, 0, 0, Id);
              }),
              0);
    EXPECT_EQ(Odcienie([](TStandinSchema& S, int& Id) {
                  S.AddRectangle(2.23, 17.71, 12.58, 3.36, 2, 1, 0xFF0000, false, clBrakWypelnienia, 0, 0,
                                 Id);
              }),
              0);
    EXPECT_EQ(Odcienie([](TStandinSchema& S, int& Id) {
                  S.BeginPoints();
                  for (const auto& [X, Y] : {std::pair{3.31, 4.47},
                                             {15.77, 4.47},
                                             {15.77, 9.92},
                                             {8.05, 9.92},
                                             {8.05, 16.6},
                                             {3.31, 16.6}})
                      S.AddPoint(X, Y);
                  S.AddPolygon(0, 0, 0xFF0000, 0x00FF00, true, true, Id);
              }),
              0);
    EXPECT_GT(
        Odcienie([](TStandinSchema& S, int& Id) { S.AddLine(1.1, 1.3, 17.9, 13.7, 1, 0, 0xFF0000, Id); }), 0);
}

} // namespace

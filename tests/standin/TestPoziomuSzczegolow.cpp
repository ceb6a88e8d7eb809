// The renderer's level of detail: what is smaller than half a device pixel is left out, a line
// thinner than a pixel is a hairline, and a dashed line is stroked only where the area shows
// it, its dashes where they would be had the whole line been stroked.
#include "RysunekStandin.h"
#include "StandinHost.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

TWywolanieHosta Linia(int AObjectId, double X1, double X2, int ALineWidth, int ALineStyle) {
    TWywolanieHosta W;
    W.Operacja = "AddLine";
    W.Parametry = {{"X1", X1},
                   {"Y1", 0.0},
                   {"X2", X2},
                   {"Y2", 0.0},
                   {"LineWidth", ALineWidth},
                   {"LineStyle", ALineStyle},
                   {"LineColor", 0}};
    W.ObjectId = AObjectId;
    return W;
}

TWywolanieHosta Kwadrat(int AObjectId, double ABok) {
    TWywolanieHosta W;
    W.Operacja = "AddPolygon";
    W.Parametry = {{"LineWidth", 0}, {"LineStyle", 0}, {"LineColor", 0},
                   {"FillColor", 0}, {"Closed", true}, {"Filled", true}};
    W.MaPunkty = true;
    W.Punkty = {{0, 0}, {ABok, 0}, {ABok, ABok}, {0, ABok}};
    W.ObjectId = AObjectId;
    return W;
}

QImage Obraz(const TRysunekStandin& ARysunek, const TObszarSchematu& AObszar, double ASkala) {
    QImage Wynik(static_cast<int>(AObszar.Szerokosc() * ASkala),
                 static_cast<int>(AObszar.Wysokosc() * ASkala), QImage::Format_RGB32);
    Wynik.fill(Qt::white);
    QPainter Painter(&Wynik);
    ARysunek.Rysuj(Painter, AObszar, ASkala);
    return Wynik;
}

int Ciemne(const QImage& AObraz) {
    int Liczba = 0;
    for (int Y = 0; Y < AObraz.height(); ++Y)
        for (int X = 0; X < AObraz.width(); ++X)
            Liczba += qGray(AObraz.pixel(X, Y)) < 250;
    return Liczba;
}

TEST(PoziomSzczegolow, ObiektMniejszyNizPolPikselaPomijany) {
    TRysunekStandin R;
    R.Dodaj(Kwadrat(1, 0.4));
    const TObszarSchematu Obszar{-5, -5, 5, 5};
    EXPECT_EQ(Ciemne(Obraz(R, Obszar, 1)), 0);  // 0.4 px across: left out
    EXPECT_GT(Ciemne(Obraz(R, Obszar, 10)), 0); // 4 px across: drawn
}

TEST(PoziomSzczegolow, CienkaLiniaJakoWlos) {
    // LineWidth 2 is half a unit: at 1 px a unit, half a pixel, drawn as a full one-pixel hairline
    // (a half-pixel line would come out grey).
    TRysunekStandin R;
    R.Dodaj(Linia(1, 0, 100, 2, 0));
    const QImage O = Obraz(R, {-10, -9.5, 110, 10.5}, 1);
    int Najciemniejszy = 255;
    for (int X = 20; X < 80; ++X)
        for (int Y = 0; Y < O.height(); ++Y)
            Najciemniejszy = std::min(Najciemniejszy, qGray(O.pixel(X, Y)));
    EXPECT_EQ(Najciemniejszy, 0);
}

TEST(PoziomSzczegolow, PrzerywanaWObszarzeJakCalaLinia) {
    // Dashes of 1.5 and gaps of 1 unit: a period of 2.5. The long line from 0 has a period
    // starting at 4992.5 (1997 periods), where the short one starts: inside the area both
    // lines must show the same dashes.
    const TObszarSchematu Obszar{4990, -2, 5010, 2};
    TRysunekStandin Dluga, Krotka;
    Dluga.Dodaj(Linia(1, 0, 10000, 4, 1));
    Krotka.Dodaj(Linia(1, 4992.5, 10000, 4, 1));
    const QImage A = Obraz(Dluga, Obszar, 10), B = Obraz(Krotka, Obszar, 10);
    int Rozne = 0;
    for (int X = 30; X < A.width(); ++X)
        for (int Y = 0; Y < A.height(); ++Y)
            Rozne += std::abs(qGray(A.pixel(X, Y)) - qGray(B.pixel(X, Y))) > 40;
    EXPECT_EQ(Rozne, 0);
    EXPECT_GT(Ciemne(B), 0);
}

} // namespace

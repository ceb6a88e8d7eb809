#include "RysunekStandin.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double CzescJednostkiNaSzerokoscLinii = 0.25;
constexpr double WzorcowyRozmiarCzcionki = 100.0; // px; metrics scale linearly from it

QColor Kolor(TColor AKolor)
{
    return QColor(AKolor & 0xFF, (AKolor >> 8) & 0xFF, (AKolor >> 16) & 0xFF);
}

bool JestTekstem(const TWywolanieHosta& AObiekt)
{
    return AObiekt.Operacja == "AddText" || AObiekt.Operacja == "AddElementText";
}

QFont Czcionka(const TWywolanieHosta& ATekst, double ARozmiarPx)
{
    QFont Font(QString::fromStdString(ATekst.Tekst("FontName")));
    Font.setPixelSize(std::max(1, static_cast<int>(std::lround(ARozmiarPx))));
    return Font;
}

// Where a text lies relative to its anchor, in its own frame (X along the text, Y upwards),
// in the units of the font's size.
struct TUkladTekstu {
    double Lewo, Dol, Prawo, Gora; // the text's box
    double Linia;                  // height of the baseline
};

TUkladTekstu Uklad(const TWywolanieHosta& ATekst, const QFontMetricsF& AMetryka)
{
    const double Szerokosc = AMetryka.horizontalAdvance(QString::fromStdString(ATekst.Tekst("Text")));
    const double Gora = AMetryka.ascent();
    const double Dol = AMetryka.descent();
    const int Poziom = ATekst.Int("HorzAlign");
    const double Lewo = Poziom == 1 ? -Szerokosc / 2 : Poziom == 2 ? -Szerokosc : 0.0;
    const double Linia = ATekst.Int("VertAlign") == 1 ? (Dol - Gora) / 2 : 0.0;
    return {Lewo, Linia - Dol, Lewo + Szerokosc, Linia + Gora, Linia};
}

QPen Pioro(const TWywolanieHosta& AObiekt, double ASkala)
{
    const TColor Linia = AObiekt.Int("LineColor");
    if (Linia == clBrakWypelnienia)
        return QPen(Qt::NoPen);
    QPen Pen(Kolor(Linia));
    Pen.setWidthF(AObiekt.Int("LineWidth") * CzescJednostkiNaSzerokoscLinii * ASkala);
    Pen.setCosmetic(AObiekt.Int("LineWidth") == 0);
    Pen.setStyle(AObiekt.Int("LineStyle") == 1 ? Qt::DashLine : Qt::SolidLine);
    Pen.setCapStyle(Qt::RoundCap);
    Pen.setJoinStyle(Qt::RoundJoin);
    return Pen;
}

QBrush Wypelnienie(bool AWypelniony, TColor AKolor)
{
    return AWypelniony && AKolor != clBrakWypelnienia ? QBrush(Kolor(AKolor)) : QBrush(Qt::NoBrush);
}

QBrush Wypelnienie(const TWywolanieHosta& AObiekt)
{
    if (AObiekt.Operacja == "AddRectangle" || AObiekt.Operacja == "AddPolygon")
        return Wypelnienie(AObiekt.Bool("Filled"), AObiekt.Int("FillColor"));
    if (AObiekt.Operacja == "AddPolyline")
        return Wypelnienie(AObiekt.Bool("Closed"), AObiekt.Int("FillColor"));
    return QBrush(Qt::NoBrush);
}

} // namespace

TRysunekStandin::TRysunekStandin(const std::vector<TWywolanieHosta>& AObiekty) : FObiekty(AObiekty)
{
    bool Pierwszy = true;
    auto Dodaj = [&](double AX, double AY) {
        if (Pierwszy) {
            FMinX = FMaxX = AX;
            FMinY = FMaxY = AY;
            Pierwszy = false;
        } else {
            Obejmij(AX, AY);
        }
    };
    QFont Wzorzec;
    for (const auto& O : FObiekty) {
        if (O.Operacja == "AddLine") {
            Dodaj(O.Double("X1"), O.Double("Y1"));
            Dodaj(O.Double("X2"), O.Double("Y2"));
        } else if (O.Operacja == "AddRectangle") {
            Dodaj(O.Double("Left"), O.Double("Top"));
            Dodaj(O.Double("Right"), O.Double("Bottom"));
        } else if (JestTekstem(O)) {
            const double Skala = O.Double("Height") / WzorcowyRozmiarCzcionki;
            const auto U = Uklad(O, QFontMetricsF(Czcionka(O, WzorcowyRozmiarCzcionki)));
            const double Kat = O.Double("Angle") * M_PI / 180.0;
            const double Cos = std::cos(Kat), Sin = std::sin(Kat);
            for (const auto& [X, Y] : std::array<std::pair<double, double>, 4>{
                     {{U.Lewo, U.Dol}, {U.Prawo, U.Dol}, {U.Prawo, U.Gora}, {U.Lewo, U.Gora}}})
                Dodaj(O.Double("X") + (X * Cos - Y * Sin) * Skala, O.Double("Y") + (X * Sin + Y * Cos) * Skala);
        }
        for (const auto& P : O.Punkty)
            Dodaj(P.X, P.Y);
    }
    FMinX -= Margines;
    FMinY -= Margines;
    FMaxX += Margines;
    FMaxY += Margines;
}

void TRysunekStandin::Obejmij(double AX, double AY)
{
    FMinX = std::min(FMinX, AX);
    FMaxX = std::max(FMaxX, AX);
    FMinY = std::min(FMinY, AY);
    FMaxY = std::max(FMaxY, AY);
}

void TRysunekStandin::Rysuj(QPainter& APainter, double ASkala, QPointF AOrigin) const
{
    // Y grows upwards in the schema and downwards on the page.
    auto Strona = [&](double AX, double AY) {
        return AOrigin + QPointF((AX - FMinX) * ASkala, (FMaxY - AY) * ASkala);
    };
    APainter.setRenderHint(QPainter::Antialiasing);
    APainter.setRenderHint(QPainter::TextAntialiasing);
    for (const auto& O : FObiekty) {
        if (JestTekstem(O)) {
            const QFont Font = Czcionka(O, O.Double("Height") * ASkala);
            const auto U = Uklad(O, QFontMetricsF(Font, APainter.device()));
            APainter.save();
            APainter.setFont(Font);
            APainter.setPen(Qt::black);
            APainter.translate(Strona(O.Double("X"), O.Double("Y")));
            APainter.rotate(-O.Double("Angle"));
            APainter.drawText(QPointF(U.Lewo, -U.Linia), QString::fromStdString(O.Tekst("Text")));
            APainter.restore();
            continue;
        }
        QPainterPath Sciezka;
        if (O.Operacja == "AddLine") {
            Sciezka.moveTo(Strona(O.Double("X1"), O.Double("Y1")));
            Sciezka.lineTo(Strona(O.Double("X2"), O.Double("Y2")));
        } else if (O.Operacja == "AddRectangle") {
            Sciezka.addRect(QRectF(Strona(O.Double("Left"), O.Double("Top")),
                                   Strona(O.Double("Right"), O.Double("Bottom")))
                                .normalized());
        } else if (O.Punkty.size() >= 2) { // AddPolyline, AddPolygon
            Sciezka.moveTo(Strona(O.Punkty.front().X, O.Punkty.front().Y));
            for (std::size_t I = 1; I < O.Punkty.size(); ++I)
                Sciezka.lineTo(Strona(O.Punkty[I].X, O.Punkty[I].Y));
            if (O.Bool("Closed"))
                Sciezka.closeSubpath();
        } else {
            continue;
        }
        APainter.setPen(Pioro(O, ASkala));
        APainter.setBrush(Wypelnienie(O));
        APainter.drawPath(Sciezka);
    }
}

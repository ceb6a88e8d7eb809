/*
 * Lays out the printed pages of a drawing. Paper comes from a named format, from the length of a
 * 914 mm roll, or an A4 sheet the whole drawing is fitted to. SiatkaStron cuts the sheet at
 * 1:ASkala into a grid of overlapping pages and keeps only those where WidacCos and ObiektWidac
 * find a visible object, numbering them from 2. Page 1 is the overview, where UkladPrzegladu and
 * KawalkiPrzegladu split the drawing into strips or columns beside a legend built by Legenda.
 * RysujStrone draws either one grid page (AStrona) or that overview, then the frame, scale bar and
 * title block, all in page millimetres.
 */
#include "StronyStandin.h"

#include "OpisyTypowSchematu.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <span>
#include <stdexcept>
#include <tuple>

namespace {

// Longest page a roll gives, in mm; PapierStrony clamps a roll page's width to it.
constexpr double DlugoscRoliMm = 5000.0;
// The roll's fixed width, used as the page's height.
constexpr double SzerokoscRoliMm = 914.0;
constexpr double SzerokoscLegendyMm = 80.0; // the legend's column on the overview
// Height of one legend line in mm; every legend row advances Y by whole multiples of it.
constexpr double WierszLegendyMm = 5.0;
constexpr TColor Szary = 0x808080;

// A text of AWysokoscMm millimetres with its baseline at APunkt, on a painter in millimetres.
void Napis(QPainter& APainter, QPointF APunkt, const QString& ATekst, double AWysokoscMm,
           Qt::Alignment AWyrownanie = Qt::AlignLeft) {
    // The font is set once at 100 px and the painter is scaled by AWysokoscMm / 100, so any height
    // in mm, fractions included, uses one glyph size: 3 mm gives a scale of 0.03.
    QFont Font(QStringLiteral("DejaVu Sans"));
    Font.setPixelSize(100);
    const double Skala = AWysokoscMm / 100.0;
    APainter.save();
    APainter.setFont(Font);
    APainter.translate(APunkt);
    APainter.scale(Skala, Skala);
    // Measured in the unscaled 100 px units, the same units the scaled painter draws in, so the
    // offset needs no conversion.
    const double Szerokosc = QFontMetricsF(Font).horizontalAdvance(ATekst);
    const double X = AWyrownanie & Qt::AlignRight     ? -Szerokosc
                     : AWyrownanie & Qt::AlignHCenter ? -Szerokosc / 2
                                                      : 0;
    APainter.drawText(QPointF(X, 0), ATekst);
    // Undoes the font, translation and scale, so the caller's painter state is unchanged.
    APainter.restore();
}

// A text as Napis writes it, no wider than ASzerokoscMm: smaller down to 60 % of its height,
// then cut short with "…".
void NapisWSzerokosci(QPainter& APainter, QPointF APunkt, QString ATekst, double AWysokoscMm,
                      double ASzerokoscMm) {
    QFont Font(QStringLiteral("DejaVu Sans"));
    Font.setPixelSize(100);
    const QFontMetricsF Miary(Font);
    // Width in mm at the requested height.
    const double Szerokosc = Miary.horizontalAdvance(ATekst) * AWysokoscMm / 100.0;
    double Wysokosc = AWysokoscMm;
    if (Szerokosc > ASzerokoscMm) {
        // Shrinks until the text fits, but not below 60 %. Example, 3 mm into 62 mm: a 100 mm text
        // gets 1.86 mm and fits uncut; a 200 mm text stops at 1.8 mm and is elided to 62 * 100 /
        // 1.8 ≈ 3444 font units of its 6667.
        Wysokosc = std::max(0.6 * AWysokoscMm, AWysokoscMm * ASzerokoscMm / Szerokosc);
        ATekst = Miary.elidedText(ATekst, Qt::ElideRight, ASzerokoscMm * 100.0 / Wysokosc);
    }
    Napis(APainter, APunkt, ATekst, Wysokosc);
}

constexpr std::size_t KoloryWWierszu = 3; // colours, a sample and a name each, on one line of a legend row

// "2 kolory", "5 kolorów", "22 kolory", "12 kolorów".
QString LiczbaKolorow(int ALiczba) {
    // Polish plural: endings 2 to 4 take "kolory" except 12 to 14. For 22, 22 % 10 = 2 and 22 %
    // 100 = 22, so "kolory"; for 12, 12 % 100 = 12, so "kolorów".
    const bool Kilka = ALiczba % 10 >= 2 && ALiczba % 10 <= 4 && (ALiczba % 100 < 12 || ALiczba % 100 > 14);
    return QStringLiteral("%1 %2").arg(ALiczba).arg(Kilka ? QStringLiteral("kolory")
                                                          : QStringLiteral("kolorów"));
}

// Copies the object's type, shape and line and fill style into a TWygladObiektu and asks
// ZnaczenieObiektu for its meaning. Any kind other than rectangle, polyline or polygon is looked
// up as a line.
QString Znaczenie(const TObiektRysunku& AObiekt) {
    TWygladObiektu Wyglad;
    Wyglad.SchemaType = AObiekt.SchemaType;
    Wyglad.Ksztalt = AObiekt.Rodzaj == TRodzajObiektu::Prostokat  ? TKsztaltObiektu::Prostokat
                     : AObiekt.Rodzaj == TRodzajObiektu::Lamana   ? TKsztaltObiektu::Lamana
                     : AObiekt.Rodzaj == TRodzajObiektu::Wielokat ? TKsztaltObiektu::Wielokat
                                                                  : TKsztaltObiektu::Linia;
    Wyglad.LineWidth = AObiekt.LineWidth;
    Wyglad.LineStyle = AObiekt.LineStyle;
    Wyglad.LineColor = AObiekt.LineColor;
    Wyglad.FillColor = AObiekt.FillColor;
    Wyglad.Wypelniony = AObiekt.MaWypelnienie();
    return QString::fromStdString(ZnaczenieObiektu(Wyglad));
}

// A ratio of scale, 1:ARatio: "1:500", "1:37,5", "1:2,67"; below 1 turned round: "4:1".
QString LiczbaSkali(double ARatio) {
    const auto Liczba = [](double AWartosc) {
        // At 100 and above the number is rounded to a whole; below, three significant digits with
        // a decimal comma. So 37.5 gives "37,5", and an ARatio of 0.25 becomes 4, giving "4:1".
        return AWartosc >= 100 ? QString::number(std::llround(AWartosc))
                               : QString::number(AWartosc, 'g', 3).replace(u'.', u',');
    };
    // Zero, negative, infinite or NaN ratios print "?".
    if (ARatio <= 0 || !std::isfinite(ARatio))
        return QStringLiteral("?");
    return ARatio < 1 ? Liczba(1 / ARatio) + QStringLiteral(":1") : QStringLiteral("1:") + Liczba(ARatio);
}

// How a style looks, for rows of one meaning that differ: "linia cienka", "linia 0,75 mm
// przerywana", "wypełnienie".
QString OpisWygladu(const TObiektRysunku& AObiekt) {
    QStringList Czesci;
    if (AObiekt.MaWypelnienie())
        Czesci << QStringLiteral("wypełnienie");
    if (AObiekt.MaLinie()) {
        // LineWidth counts quarter millimetres: 3 gives "linia 0,75 mm". 0 is the thin line.
        QString Linia = AObiekt.LineWidth == 0
                            ? QStringLiteral("linia cienka")
                            : QStringLiteral("linia %1 mm")
                                  .arg(QString::number(AObiekt.LineWidth * 0.25, 'f', 2).replace(u'.', u','));
        // Only style 1 is named; every other style adds nothing to the text.
        if (AObiekt.LineStyle == 1)
            Linia += QStringLiteral(" przerywana");
        Czesci << Linia;
    }
    return Czesci.join(QStringLiteral(", "));
}

// Segment A-B (of AGrubosc units, 0 for a hairline) passes through the inside of AObszar.
bool OdcinekPrzechodzi(TPunktHosta A, TPunktHosta B, double AGrubosc, const TObszarSchematu& AObszar) {
    // The area is grown by half the line's width, so a thick line whose centre passes just outside
    // still counts when its edge reaches in.
    const TObszarSchematu Pole = AObszar.Powiekszony(AGrubosc / 2);
    const double DX = B.X - A.X, DY = B.Y - A.Y;
    // Liang-Barsky clipping of A + t (B - A), t in [0, 1], to the field.
    double T0 = 0, T1 = 1;
    // One pair per side (left, right, bottom, top): the direction of travel across that side and
    // the distance from A to it.
    const double Kier[4] = {-DX, DX, -DY, DY};
    const double Odl[4] = {A.X - Pole.MinX, Pole.MaxX - A.X, A.Y - Pole.MinY, Pole.MaxY - A.Y};
    for (int Bok = 0; Bok < 4; ++Bok) {
        // A segment parallel to a side and outside it never enters; a parallel segment inside is
        // not limited by that side.
        if (Kier[Bok] == 0) {
            if (Odl[Bok] < 0)
                return false;
            continue;
        }
        // Where the line meets this side: entering (negative direction) raises T0, leaving lowers
        // T1.
        const double T = Odl[Bok] / Kier[Bok];
        if (Kier[Bok] < 0)
            T0 = std::max(T0, T);
        else
            T1 = std::min(T1, T);
    }
    // An empty interval means no part of the segment lies in the grown field.
    if (T0 > T1)
        return false;
    // The middle of what is left lies inside, not on the edge.
    const double T = (T0 + T1) / 2, X = A.X + T * DX, Y = A.Y + T * DY;
    // The tolerance grows with the coordinates, so a segment lying exactly on an edge only touches
    // and is not counted. A hairline along x = MaxX has DX = 0 and Odl = 0, passes the loop, then
    // fails X < MaxX - Zapas.
    const double Zapas = 1e-9 * std::max({1.0, std::abs(X), std::abs(Y)});
    return X > Pole.MinX + Zapas && X < Pole.MaxX - Zapas && Y > Pole.MinY + Zapas && Y < Pole.MaxY - Zapas;
}

// The point lies inside the polygon (even-odd).
bool WWielokacie(double AX, double AY, std::span<const TPunktHosta> APunkty) {
    bool Wewnatrz = false;
    // J starts at the last vertex, so the closing edge from last to first is tested too. Each edge
    // that a ray to the right of the point crosses toggles the result. The first condition also
    // rules out horizontal edges, so the division never divides by zero. An empty span runs no
    // step and gives false.
    for (std::size_t I = 0, J = APunkty.size() - 1; I < APunkty.size(); J = I++) {
        const TPunktHosta A = APunkty[I], B = APunkty[J];
        if ((A.Y > AY) != (B.Y > AY) && AX < (B.X - A.X) * (AY - A.Y) / (B.Y - A.Y) + A.X)
            Wewnatrz = !Wewnatrz;
    }
    return Wewnatrz;
}

// The object shows inside AObszar (see WidacCos).
bool ObiektWidac(const TRysunekStandin& ARysunek, const TObiektRysunku& AObiekt,
                 const TObszarSchematu& AObszar) {
    const TObszarSchematu& B = AObiekt.Obwiednia;
    // A text counts by its bounding box alone, with strict overlap, so a box that only touches the
    // area does not.
    if (JestTekstem(AObiekt.Rodzaj))
        return B.MinX < AObszar.MaxX && AObszar.MinX < B.MaxX && B.MinY < AObszar.MaxY &&
               AObszar.MinY < B.MaxY;
    const auto P = ARysunek.Punkty(AObiekt);
    // Fewer than two points, or neither line nor fill, draws nothing.
    if (P.size() < 2 || (!AObiekt.MaLinie() && !AObiekt.MaWypelnienie()))
        return false;
    // Line width as LineWidth quarters, the same conversion OpisWygladu prints; a fill with no
    // line has width 0.
    const double Grubosc = AObiekt.MaLinie() ? AObiekt.LineWidth * 0.25 : 0;
    // A rectangle is given by two opposite corners. A filled one shows whenever its box overlaps
    // the area strictly.
    if (AObiekt.Rodzaj == TRodzajObiektu::Prostokat) {
        const double X1 = std::min(P[0].X, P[1].X), X2 = std::max(P[0].X, P[1].X);
        const double Y1 = std::min(P[0].Y, P[1].Y), Y2 = std::max(P[0].Y, P[1].Y);
        if (AObiekt.MaWypelnienie() && X1 < AObszar.MaxX && AObszar.MinX < X2 && Y1 < AObszar.MaxY &&
            AObszar.MinY < Y2)
            return true;
        if (!AObiekt.MaLinie())
            return false;
        // An unfilled rectangle, or a filled one outside the area, shows only if some edge of its
        // outline passes through.
        const TPunktHosta Rogi[4] = {{X1, Y1}, {X2, Y1}, {X2, Y2}, {X1, Y2}};
        for (int K = 0; K < 4; ++K)
            if (OdcinekPrzechodzi(Rogi[K], Rogi[(K + 1) % 4], Grubosc, AObszar))
                return true;
        return false;
    }
    if (AObiekt.MaLinie() || AObiekt.MaWypelnienie()) {
        // A filled shape is treated as closed so its closing edge is tested too; an open polyline
        // of n points has n - 1 segments.
        const bool Zamkniety = AObiekt.Zamkniety || AObiekt.MaWypelnienie();
        const std::size_t Odcinki = P.size() - (Zamkniety ? 0 : 1);
        for (std::size_t K = 0; K < Odcinki; ++K)
            if (OdcinekPrzechodzi(P[K], P[(K + 1) % P.size()], AObiekt.MaLinie() ? Grubosc : 0, AObszar))
                return true;
    }
    // A fill that holds the whole area.
    return AObiekt.MaWypelnienie() &&
           WWielokacie((AObszar.MinX + AObszar.MaxX) / 2, (AObszar.MinY + AObszar.MaxY) / 2, P);
}

// A box in mm on the page, of a part of the drawing AObszar shown at ASkala mm a unit in the
// overview's piece AKawalek.
QRectF NaKawalku(const TObszarSchematu& AObszar, const TKawalekPrzegladu& AKawalek, double ASkala) {
    // Page Y grows downwards and drawing Y upwards, so the top comes from the piece's MaxY. Piece
    // area MinX 0, MaxY 100 placed at (10, 10) with scale 0.5, and an area with MinX 20, MaxY 80,
    // gives a left of 20 and a top of 20.
    return QRectF(AKawalek.Miejsce.left() + (AObszar.MinX - AKawalek.Obszar.MinX) * ASkala,
                  AKawalek.Miejsce.top() + (AKawalek.Obszar.MaxY - AObszar.MaxY) * ASkala,
                  AObszar.Szerokosc() * ASkala, AObszar.Wysokosc() * ASkala);
}

// A sample of a legend row's style, ADlugosc millimetres long from APunkt, drawn as the
// drawing draws it at 1:1. A sample as light as the paper gets a thin grey edge.
void RysujProbke(QPainter& APainter, const TObiektRysunku& AWzor, QPointF APunkt, double ADlugosc,
                 bool ANaPiksele) {
    // A one-object drawing of its own, so the sample is rendered by the same code and rules as the
    // real drawing.
    TRysunekStandin Rysunek;
    TWywolanieHosta W;
    W.ObjectId = 1;
    W.MaPunkty = true;
    QRectF Ramka;
    if (AWzor.MaWypelnienie()) {
        W.Operacja = "AddPolygon";
        W.Parametry = {{"LineWidth", AWzor.LineWidth},
                       {"LineStyle", AWzor.LineStyle},
                       {"LineColor", AWzor.LineColor},
                       {"FillColor", AWzor.FillColor},
                       {"Closed", true},
                       {"Filled", true}};
        // A filled sample is a box a third of ADlugosc wide and 2 units tall, centred on y = 0.
        // Ramka is the same box in page mm, for the grey edge below.
        W.Punkty = {{0, 1}, {ADlugosc / 3, 1}, {ADlugosc / 3, -1}, {0, -1}};
        Ramka = QRectF(APunkt.x(), APunkt.y() - 1, ADlugosc / 3, 2);
    } else {
        W.Operacja = "AddPolyline";
        W.Parametry = {{"LineWidth", AWzor.LineWidth},
                       {"LineStyle", AWzor.LineStyle},
                       {"LineColor", AWzor.LineColor},
                       {"FillColor", clBrakWypelnienia},
                       {"Closed", false},
                       {"SchemaType", 0},
                       {"ElementId", 0},
                       {"ShapeKind", 0},
                       {"ShapeVariant", 0}};
        // A line sample runs the full length along y = 0, with no fill and a zero type, so it
        // carries only the line's look.
        W.Punkty = {{0, 0}, {ADlugosc, 0}};
    }
    Rysunek.Dodaj(W);
    APainter.save();
    // The view spans y from -2 to 2 at 1 mm a unit, and its top lands 2 mm above APunkt, so the
    // sample's y = 0 falls on APunkt's line.
    APainter.translate(APunkt - QPointF(0, 2));
    Rysunek.Rysuj(APainter, {0, -2, ADlugosc, 2}, 1.0, ANaPiksele);
    APainter.restore();
    // A line as light as the paper is edged by the drawing itself; a fill is edged here.
    const TColor Wypelnienie = AWzor.FillColor;
    // TColor keeps red in the low byte, as NazwaKoloruLegendy's #rrggbb reads it. A fill whose
    // three channels are all 240 or more gets a 0.1 mm grey box.
    if (AWzor.MaWypelnienie() && (Wypelnienie & 0xFF) >= 240 && ((Wypelnienie >> 8) & 0xFF) >= 240 &&
        ((Wypelnienie >> 16) & 0xFF) >= 240) {
        QPen Szare(QColor(128, 128, 128));
        Szare.setWidthF(0.1);
        APainter.save();
        APainter.setPen(Szare);
        APainter.setBrush(Qt::NoBrush);
        APainter.drawRect(Ramka);
        APainter.restore();
    }
}

// The scale bar: ADlugosc's round length in five parts, black and white, 1 mm high from
// APunkt (its top left corner), with what it measures after it.
void Podzialka(QPainter& APainter, QPointF APunkt, double AMmNaJednostke) {
    // A non-positive, NaN or infinite scale draws no bar.
    if (!(AMmNaJednostke > 0) || !std::isfinite(AMmNaJednostke))
        return;
    // At 0.002 mm a unit (1:500) DlugoscPodzialki gives 20000 units, so the bar is 40 mm in five 8
    // mm parts.
    const double Jednostki = DlugoscPodzialki(AMmNaJednostke);
    const double Dlugosc = Jednostki * AMmNaJednostke;
    QPen Cienka(Qt::black);
    Cienka.setWidthF(0.15);
    APainter.save();
    APainter.setPen(Cienka);
    for (int K = 0; K < 5; ++K) {
        APainter.setBrush(K % 2 ? Qt::white : Qt::black);
        APainter.drawRect(QRectF(APunkt.x() + K * Dlugosc / 5, APunkt.y(), Dlugosc / 5, 1.0));
    }
    APainter.restore();
    // Whole numbers print without decimals; lengths under 1 get three significant digits and a
    // comma.
    const QString Ile = Jednostki >= 1 ? QString::number(Jednostki, 'f', 0)
                                       : QString::number(Jednostki, 'g', 3).replace(u'.', u',');
    // The label's baseline is level with the bar's bottom, 2 mm after its end.
    Napis(APainter, APunkt + QPointF(Dlugosc + 2, 1.0), QStringLiteral("%1 mm w skali 1:1").arg(Ile), 2.5);
}

} // namespace

TPapier PapierStrony(const std::string& APage, const TObszarSchematu& AArkusz, int ASkala) {
    // "fit" gives A4, landscape when the sheet is at least as wide as it is tall, and sets
    // Dopasuj. Such a page has no grid and shows the whole drawing.
    if (APage == "fit") {
        const bool Poziomo = AArkusz.Szerokosc() >= AArkusz.Wysokosc();
        return {Poziomo ? 297.0 : 210.0, Poziomo ? 210.0 : 297.0, true};
    }
    if (APage == "roll914") {
        // A roll page is as long as the sheet's width at 1:ASkala plus both margins, but between
        // 420 and 5000 mm. The height is always the roll's width.
        const double Potrzebna = AArkusz.Szerokosc() / ASkala + 2 * MarginesStronyMm;
        return {std::clamp(Potrzebna, 420.0, DlugoscRoliMm), SzerokoscRoliMm, false};
    }
    static const std::map<std::string, std::pair<double, double>> Formaty = {
        {"A0", {841, 1189}}, {"A1", {594, 841}}, {"A2", {420, 594}}, {"A3", {297, 420}}, {"A4", {210, 297}}};
    // The first two characters pick the size and the rest must be exactly "-portrait" or
    // "-landscape". Anything else, "A4" alone or an empty string included, throws
    // invalid_argument.
    const auto Format = Formaty.find(APage.substr(0, 2));
    if (Format == Formaty.end() || (APage.substr(2) != "-portrait" && APage.substr(2) != "-landscape"))
        throw std::invalid_argument("Nieznany format strony " + APage);
    const auto [Krotszy, Dluzszy] = Format->second;
    return APage.substr(2) == "-landscape" ? TPapier{Dluzszy, Krotszy, false}
                                           : TPapier{Krotszy, Dluzszy, false};
}

double PoleSzerokoscMm(const TPapier& APapier) {
    // The drawing field inside both side margins.
    return APapier.Szerokosc - 2 * MarginesStronyMm;
}

double PoleWysokoscMm(const TPapier& APapier) {
    // The field's height also leaves out the title block at the foot.
    return APapier.Wysokosc - 2 * MarginesStronyMm - TabliczkaMm;
}

double PrzegladSzerokoscMm(const TPapier& APapier) {
    // The overview's drawing place: the field less the legend column and a 5 mm gap.
    return PoleSzerokoscMm(APapier) - SzerokoscLegendyMm - 5;
}

TUkladPrzegladu UkladPrzegladu(const TPapier& APapier, const TObszarSchematu& AArkusz) {
    const double Szerokosc = PrzegladSzerokoscMm(APapier), Wysokosc = PoleWysokoscMm(APapier);
    // One piece, at the largest scale that fits both ways.
    TUkladPrzegladu Uklad{1, std::min(Szerokosc / AArkusz.Szerokosc(), Wysokosc / AArkusz.Wysokosc()), false};
    for (int K = 2; K <= NajwiecejPasow; ++K) {
        // K strips one under another, or K columns side by side.
        const double Pasy = std::min(Szerokosc * K / AArkusz.Szerokosc(),
                                     (Wysokosc - (K - 1) * OdstepPasowMm) / (K * AArkusz.Wysokosc()));
        const double Kolumny = std::min((Szerokosc - (K - 1) * OdstepPasowMm) / (K * AArkusz.Szerokosc()),
                                        Wysokosc * K / AArkusz.Wysokosc());
        // One more piece only for a larger picture.
        if (Pasy > Uklad.Skala * 1.001)
            Uklad = {K, Pasy, false};
        if (Kolumny > Uklad.Skala * 1.001)
            Uklad = {K, Kolumny, true};
    }
    return Uklad;
}

std::vector<TKawalekPrzegladu> KawalkiPrzegladu(const TPapier& APapier, const TObszarSchematu& AArkusz) {
    // Recomputes the layout, so it matches what RysujStrone and MiejscaNumerow get from the same
    // paper and sheet.
    const auto [Pasy, Skala, Kolumny] = UkladPrzegladu(APapier, AArkusz);
    const QPointF Poczatek(MarginesStronyMm, MarginesStronyMm);
    std::vector<TKawalekPrzegladu> Wynik;
    for (int P = 0; P < Pasy; ++P) {
        TKawalekPrzegladu K;
        if (Kolumny) {
            const double Wysokosc = AArkusz.Wysokosc() / Pasy;
            // Columns cut the sheet's height from the top down and sit left to right. Strips cut
            // its length from left to right and stack downwards. Each step adds one piece width or
            // height plus the gap.
            K.Obszar = {AArkusz.MinX, AArkusz.MaxY - (P + 1) * Wysokosc, AArkusz.MaxX,
                        AArkusz.MaxY - P * Wysokosc};
            K.Miejsce = QRectF(Poczatek.x() + P * (AArkusz.Szerokosc() * Skala + OdstepPasowMm), Poczatek.y(),
                               AArkusz.Szerokosc() * Skala, Wysokosc * Skala);
        } else {
            const double Dlugosc = AArkusz.Szerokosc() / Pasy;
            K.Obszar = {AArkusz.MinX + P * Dlugosc, AArkusz.MinY, AArkusz.MinX + (P + 1) * Dlugosc,
                        AArkusz.MaxY};
            K.Miejsce = QRectF(Poczatek.x(), Poczatek.y() + P * (AArkusz.Wysokosc() * Skala + OdstepPasowMm),
                               Dlugosc * Skala, AArkusz.Wysokosc() * Skala);
        }
        Wynik.push_back(K);
    }
    return Wynik;
}

// Linear search by 1-based row and column. A cell dropped as empty, or outside the grid, gives
// null.
const TStrona* TSiatkaStron::Strona(int AWiersz, int AKolumna) const {
    for (const TStrona& S : Strony)
        if (S.Wiersz == AWiersz && S.Kolumna == AKolumna)
            return &S;
    return nullptr;
}

TSiatkaStron SiatkaStron(const TRysunekStandin& ARysunek, const TObszarSchematu& AArkusz,
                         const TPapier& APapier, int ASkala) {
    TSiatkaStron Siatka;
    // A fitted page has no grid; the caller then prints only the overview.
    if (APapier.Dopasuj)
        return Siatka;
    // The field's size in drawing units at 1:ASkala.
    const double Szerokosc = PoleSzerokoscMm(APapier) * ASkala;
    const double Wysokosc = PoleWysokoscMm(APapier) * ASkala;
    const double Zakladka = ZakladkaMm * ASkala;
    // Pages past the first add their field less the overlap; a hair of rounding adds none.
    const auto Liczba = [&](double ADlugosc, double APole) {
        // Pages after the first add their field less the overlap. Sheet 2500, field 1000, overlap
        // 100: 2400 / 900 = 2.67 gives 3 pages, covering 1000 + 2 * 900 = 2800. A sheet of exactly
        // 1900 gives 2, and the 1e-9 keeps rounding from making it 3. There is never fewer than 1.
        return std::max(1, static_cast<int>(std::ceil((ADlugosc - Zakladka) / (APole - Zakladka) - 1e-9)));
    };
    Siatka.Kolumny = Liczba(AArkusz.Szerokosc(), Szerokosc);
    Siatka.Wiersze = Liczba(AArkusz.Wysokosc(), Wysokosc);
    // Numbering starts at 2 because the overview is page 1. Rows run down from the sheet's top and
    // columns right from its left. Only cells that show something get a number, so numbers have no
    // gaps but the grid may.
    int Numer = 2;
    for (int W = 0; W < Siatka.Wiersze; ++W)
        for (int K = 0; K < Siatka.Kolumny; ++K) {
            const double Lewo = AArkusz.MinX + K * (Szerokosc - Zakladka);
            const double Gora = AArkusz.MaxY - W * (Wysokosc - Zakladka);
            const TObszarSchematu Obszar{Lewo, Gora - Wysokosc, Lewo + Szerokosc, Gora};
            if (WidacCos(ARysunek, Obszar))
                Siatka.Strony.push_back({Numer++, W + 1, K + 1, Obszar});
        }
    return Siatka;
}

bool WidacCos(const TRysunekStandin& ARysunek, const TObszarSchematu& AObszar) {
    // The search box is grown by half the widest line, so objects whose thick lines reach into the
    // area are among the candidates; ObiektWidac then decides exactly.
    for (const std::uint32_t I : ARysunek.Szukaj(AObszar.Powiekszony(ARysunek.NajszerszaLinia() / 2)))
        if (ObiektWidac(ARysunek, ARysunek.Obiekty()[I], AObszar))
            return true;
    return false;
}

std::vector<QRectF> MiejscaNumerow(const TPapier& APapier, const TObszarSchematu& AArkusz,
                                   const TSiatkaStron& ASiatka) {
    const std::vector<TKawalekPrzegladu> Kawalki = KawalkiPrzegladu(APapier, AArkusz);
    const double Skala = UkladPrzegladu(APapier, AArkusz).Skala;
    std::vector<QRectF> Wynik;
    for (const TStrona& S : ASiatka.Strony) {
        QRectF Najwiekszy;
        for (const TKawalekPrzegladu& K : Kawalki) {
            const QRectF Czesc = NaKawalku(S.Obszar, K, Skala).intersected(K.Miejsce);
            if (Czesc.width() * Czesc.height() > Najwiekszy.width() * Najwiekszy.height())
                Najwiekszy = Czesc;
        }
        Wynik.push_back(Najwiekszy);
    }
    return Wynik;
}

std::vector<std::uint32_t> NapisyWCalosci(const TRysunekStandin& ARysunek, const TSiatkaStron& ASiatka,
                                          const TStrona& AStrona) {
    // B lies wholly in A, edges included.
    const auto Zawiera = [](const TObszarSchematu& A, const TObszarSchematu& B) {
        return A.MinX <= B.MinX && B.MaxX <= A.MaxX && A.MinY <= B.MinY && B.MaxY <= A.MaxY;
    };
    std::vector<std::uint32_t> Wynik;
    for (const std::uint32_t I : ARysunek.Szukaj(AStrona.Obszar)) {
        const TObiektRysunku& O = ARysunek.Obiekty()[I];
        // Only texts that this page's edge cuts are considered.
        if (!JestTekstem(O.Rodzaj) || Zawiera(AStrona.Obszar, O.Obwiednia))
            continue;
        const double X = (O.Obwiednia.MinX + O.Obwiednia.MaxX) / 2,
                     Y = (O.Obwiednia.MinY + O.Obwiednia.MaxY) / 2;
        const TStrona* Pierwsza = nullptr;
        bool Caly = false;
        for (const TStrona& S : ASiatka.Strony) {
            // A text that some page shows whole is left to that page. Otherwise it goes to the
            // first page in grid order that holds its centre, which draws it whole even past its
            // frame.
            Caly = Caly || Zawiera(S.Obszar, O.Obwiednia);
            if (!Pierwsza && S.Obszar.MinX <= X && X <= S.Obszar.MaxX && S.Obszar.MinY <= Y &&
                Y <= S.Obszar.MaxY)
                Pierwsza = &S;
        }
        if (!Caly && Pierwsza && Pierwsza->Numer == AStrona.Numer)
            Wynik.push_back(I);
    }
    return Wynik;
}

std::vector<TPozycjaLegendy> Legenda(const TRysunekStandin& ARysunek) {
    std::vector<TPozycjaLegendy> Wynik;
    // A row is a meaning and a look: fill or none, the line's width and style.
    std::map<std::tuple<QString, bool, int, int>, std::size_t> Znane;
    std::map<QString, int> Wygladow; // rows of each meaning
    for (const TObiektRysunku& O : ARysunek.Obiekty()) {
        // Texts, objects with no points and objects with neither line nor fill make no row.
        if (JestTekstem(O.Rodzaj) || O.LiczbaPunktow == 0 || (!O.MaLinie() && !O.MaWypelnienie()))
            continue;
        QString Opis = Znaczenie(O);
        // A row's colour is the line's when there is one, else the fill's.
        const TColor Kolor = O.MaLinie() ? O.LineColor : O.FillColor;
        const auto Klucz = std::tuple{Opis, O.MaWypelnienie(), O.MaLinie() ? O.LineWidth : -1,
                                      O.MaLinie() ? O.LineStyle : -1};
        // The first object of a key fixes the row's place and its sample. Later ones only add
        // colours not yet listed.
        const auto [Miejsce, Nowy] = Znane.emplace(Klucz, Wynik.size());
        if (Nowy) {
            ++Wygladow[Opis];
            Wynik.push_back({O, {Kolor}, std::move(Opis)});
        } else if (auto& Kolory = Wynik[Miejsce->second].Kolory;
                   std::find(Kolory.begin(), Kolory.end(), Kolor) == Kolory.end()) {
            Kolory.push_back(Kolor);
        }
    }
    // One meaning in several looks: each row says which.
    for (TPozycjaLegendy& P : Wynik)
        if (Wygladow[P.Znaczenie] > 1)
            P.Znaczenie += QStringLiteral(" (%1)").arg(OpisWygladu(P.Wzor));
    return Wynik;
}

QString NazwaKoloruLegendy(const TOpisRysunku& AOpis, TColor AKolor) {
    // A non-empty name from the drawing's description wins. Otherwise the colour is printed as
    // #rrggbb, red from the low byte; 8 bytes hold '#', six digits and the terminator.
    if (const auto Nazwa = AOpis.NazwyKolorow.find(AKolor);
        Nazwa != AOpis.NazwyKolorow.end() && !Nazwa->second.isEmpty())
        return Nazwa->second;
    char Kod[8];
    std::snprintf(Kod, sizeof Kod, "#%02x%02x%02x", AKolor & 0xFF, (AKolor >> 8) & 0xFF,
                  (AKolor >> 16) & 0xFF);
    return QString::fromLatin1(Kod);
}

// Five texts in a fixed order: cable, who and when, scale, page x of y, and the sheet's place.
// RysujStrone reads them by index 0 to 4.
QStringList TekstyTabliczki(const TOpisRysunku& AOpis, const TStrona* AStrona, int ALiczbaStron,
                            bool APrzeglad, double AMmNaJednostke) {
    const QString Kabel = QStringLiteral("Kabel %1, typ %2").arg(AOpis.Kabel, AOpis.TypKabla);
    const QString Kto = QStringLiteral("Narysowano %1, użytkownik %2")
                            .arg(AOpis.Czas.toString(QStringLiteral("yyyy-MM-dd HH:mm")), AOpis.Uzytkownik);
    QString Skala;
    // A grid page shows its fixed scale and the overview the pages' scale. A fitted page shows its
    // real ratio: 0.004 mm a unit becomes 1 / 0.004 = 250, "1:250".
    if (AStrona)
        Skala = QStringLiteral("Skala 1:%1").arg(AOpis.Skala);
    else if (APrzeglad)
        Skala = QStringLiteral("Arkusze w skali 1:%1").arg(AOpis.Skala);
    else
        Skala = QStringLiteral("Skala %1 (dopasowana do strony)")
                    .arg(LiczbaSkali(AMmNaJednostke > 0 ? 1 / AMmNaJednostke : 0));
    // The overview, or the one fitted page, is page 1.
    const int Numer = AStrona ? AStrona->Numer : 1;
    const QString Strona = QStringLiteral("Strona %1 z %2").arg(Numer).arg(ALiczbaStron);
    const QString Arkusz =
        AStrona ? QStringLiteral("Arkusz: wiersz %1, kolumna %2").arg(AStrona->Wiersz).arg(AStrona->Kolumna)
        : APrzeglad ? QStringLiteral("Przegląd arkuszy")
                    : QStringLiteral("Cały rysunek");
    return {Kabel, Kto, Skala, Strona, Arkusz};
}

double DlugoscPodzialki(double AMmNaJednostke) {
    // The largest round length no longer than 50 mm on paper; 1, 2 and 5 steps are 2.5 apart
    // at most, so it is at least 20 mm.
    double Potega = std::pow(10.0, std::floor(std::log10(50.0 / AMmNaJednostke)));
    for (;;) {
        for (const double Krok : {5.0, 2.0, 1.0})
            if (Krok * Potega * AMmNaJednostke <= 50.0 * (1 + 1e-9))
                return Krok * Potega;
        // Only if rounding of the logarithm left every step too long does the search go one power
        // lower.
        Potega /= 10;
    }
}

void RysujStrone(QPainter& APainter, const TRysunekStandin& ARysunek, const TObszarSchematu& AArkusz,
                 const TPapier& APapier, const TSiatkaStron& ASiatka, const TStrona* AStrona,
                 const TOpisRysunku& AOpis, const std::vector<TPozycjaLegendy>& ALegenda, bool ANaPiksele,
                 TRysunekStandin::TNapisy* ANapisy) {
    const double Pole = PoleSzerokoscMm(APapier);
    const double PoleW = PoleWysokoscMm(APapier);
    const QRectF Rama(MarginesStronyMm, MarginesStronyMm, Pole, PoleW);
    // The overview plus every grid page; a fitted paper is a single page.
    const int LiczbaStron = APapier.Dopasuj ? 1 : 1 + static_cast<int>(ASiatka.Strony.size());
    QPen Cienka(Qt::black);
    Cienka.setWidthF(0.25);
    // What the device shows of the page: a band of a large picture draws only texts it meets.
    const QRectF Widoczne =
        WidokUrzadzenia(APainter).value_or(QRectF(0, 0, APapier.Szerokosc, APapier.Wysokosc));
    const TUkladPrzegladu Uklad = UkladPrzegladu(APapier, AArkusz);
    // A grid page uses 1/Skala mm a unit. The overview and the fitted page use the layout's scale.
    const double MmNaJednostke = AStrona ? 1.0 / AOpis.Skala : Uklad.Skala;

    // Paired with the restore at both the early return and the end.
    APainter.save();
    if (AStrona) {
        // The drawing at the scale, clipped to the field.
        APainter.save();
        APainter.setClipRect(Rama);
        APainter.translate(Rama.topLeft());
        // The area's top-left corner lands on the frame's top-left corner.
        ARysunek.Rysuj(APainter, AStrona->Obszar, MmNaJednostke, ANaPiksele, ANapisy);
        APainter.restore();
        // The texts cut by the field's edge that no page shows whole: on one page, whole.
        if (const std::vector<std::uint32_t> Cale = NapisyWCalosci(ARysunek, ASiatka, *AStrona);
            !Cale.empty()) {
            APainter.save();
            APainter.translate(Rama.topLeft());
            // A second pass draws only the listed texts, with no clip this time, so they run whole
            // past the frame.
            ARysunek.Rysuj(APainter, AStrona->Obszar, MmNaJednostke, ANaPiksele, ANapisy, &Cale);
            APainter.restore();
        }
        // The neighbours, named on the edges they lie beyond: above and below across, left and
        // right along the edge, reading upwards on the left and downwards on the right.
        const struct {
            int DW, DK;
            QPointF Punkt;
            double Kat;
            const char* Strzalka;
        } Sasiedzi[] = {
            {-1, 0, {Rama.center().x(), Rama.top() - 2}, 0, "↑"},
            {1, 0, {Rama.center().x(), Rama.bottom() + 4}, 0, "↓"},
            {0, -1, {Rama.left() - 2, Rama.center().y()}, -90, "←"},
            {0, 1, {Rama.right() + 2, Rama.center().y()}, 90, "→"},
        };
        for (const auto& S : Sasiedzi) {
            const TStrona* Sasiad = ASiatka.Strona(AStrona->Wiersz + S.DW, AStrona->Kolumna + S.DK);
            // No label where there is no neighbour page, or where the 60 mm box around the label's
            // place is outside the visible band.
            if (!Sasiad || !Widoczne.intersects(QRectF(S.Punkt - QPointF(30, 30), QSizeF(60, 60))))
                continue;
            APainter.save();
            APainter.translate(S.Punkt);
            APainter.rotate(S.Kat);
            Napis(APainter, {0, 0},
                  QString::fromUtf8(S.Strzalka) + QStringLiteral(" str. %1").arg(Sasiad->Numer), 3.0,
                  Qt::AlignHCenter);
            APainter.restore();
        }
    } else {
        // The whole drawing fitted beside the legend, with the grid of pages. A drawing much
        // longer or taller than the place is cut into strips or columns, as many as make it
        // largest: a long cable's overview then fills the page and its pages' numbers can be read.
        const std::vector<TKawalekPrzegladu> Kawalki = KawalkiPrzegladu(APapier, AArkusz);
        const QColor Niebieski(0, 120, 215);
        QPen Siatka(Niebieski);
        Siatka.setWidthF(0.3);
        // Each piece is clipped to its place, and the outlines of the pages that meet it are drawn
        // in blue inside the same clip.
        for (const TKawalekPrzegladu& K : Kawalki) {
            APainter.save();
            APainter.setClipRect(K.Miejsce);
            APainter.save();
            APainter.translate(K.Miejsce.topLeft());
            ARysunek.Rysuj(APainter, K.Obszar, Uklad.Skala, ANaPiksele, ANapisy);
            APainter.restore();
            APainter.setBrush(Qt::NoBrush);
            APainter.setPen(Siatka);
            for (const TStrona& S : ASiatka.Strony)
                if (S.Obszar.Przecina(K.Obszar))
                    APainter.drawRect(NaKawalku(S.Obszar, K, Uklad.Skala));
            APainter.restore();
            if (Kawalki.size() >
                1) { // each piece framed, so that pieces and the drawing's own gaps are told apart
                QPen Ramka(QColor(0x80, 0x80, 0x80));
                Ramka.setWidthF(0.2);
                APainter.setPen(Ramka);
                APainter.setBrush(Qt::NoBrush);
                APainter.drawRect(K.Miejsce);
            }
        }
        // Each page's number, once, in the largest part of its cell that a piece shows, as large
        // as that part allows, on white so that it can be read over a dense drawing.
        const std::vector<QRectF> Miejsca = MiejscaNumerow(APapier, AArkusz, ASiatka);
        for (std::size_t I = 0; I < Miejsca.size(); ++I) {
            const QRectF& M = Miejsca[I];
            const QString Numer = QString::number(ASiatka.Strony[I].Numer);
            // The number fits 1.5 times in the cell's height, at 0.75 of the height per digit,
            // clamped to 0.8 to 6 mm. A 20 × 6 mm cell with "12" gives min(4, 13.3) = 4 mm on a
            // white box of 6 × 4 mm.
            const double Wysokosc =
                std::clamp(std::min(M.height() / 1.5, M.width() / (0.75 * Numer.size())), 0.8, 6.0);
            const double Szerokosc = 0.75 * Wysokosc * Numer.size();
            APainter.fillRect(
                QRectF(M.center().x() - Szerokosc / 2, M.center().y() - Wysokosc / 2, Szerokosc, Wysokosc),
                Qt::white);
            APainter.setPen(Niebieski);
            // The baseline is 0.36 of the height below the centre, so the digits stand centred in
            // the white box.
            Napis(APainter, M.center() + QPointF(0, Wysokosc * 0.36), Numer, Wysokosc, Qt::AlignHCenter);
        }
        // The legend: only what this drawing uses; colours named beside their samples.
        const double X = Rama.right() - SzerokoscLegendyMm;
        double Y = Rama.top() + 5;
        APainter.setPen(Qt::black);
        Napis(APainter, QPointF(X, Y), QStringLiteral("Legenda"), 4.0);
        Y += WierszLegendyMm + 2;
        // A row of one colour: its sample and meaning, the colour's name after it (but for black,
        // the plain colour of lines, and the grey that the meaning of fibres in use names). A row
        // of several: the meaning, then the colours, a sample
        // and a name each, KoloryWWierszu to a line.
        const auto Wiersze = [](const TPozycjaLegendy& APozycja) {
            // One colour takes one line. Several take a heading line plus one line per three
            // colours: 5 colours need 1 + 2 = 3.
            return APozycja.Kolory.size() == 1
                       ? 1
                       : 1 + static_cast<int>((APozycja.Kolory.size() + KoloryWWierszu - 1) / KoloryWWierszu);
        };
        const auto Probka = [&](const TPozycjaLegendy& APozycja, TColor AKolor, QPointF APunkt,
                                double ADlugosc) {
            TObiektRysunku Wzor = APozycja.Wzor;
            (Wzor.MaLinie() ? Wzor.LineColor : Wzor.FillColor) = AKolor;
            RysujProbke(APainter, Wzor, APunkt, ADlugosc, ANaPiksele);
        };
        // Whole legend lines left between the heading and the frame's bottom.
        const int Miesci = static_cast<int>((Rama.bottom() - Y) / WierszLegendyMm);
        int Zajete = 0;
        for (std::size_t I = 0; I < ALegenda.size(); ++I) {
            const TPozycjaLegendy& Pozycja = ALegenda[I];
            // Every row but the last reserves one more line, so the note "… i N innych" still fits
            // when the next row is dropped.
            const int Potrzebne = Wiersze(Pozycja) + (I + 1 < ALegenda.size() ? 1 : 0);
            if (Zajete + Potrzebne > Miesci) {
                APainter.setPen(Qt::black);
                Napis(APainter, QPointF(X, Y), QStringLiteral("… i %1 innych").arg(ALegenda.size() - I), 3.0);
                break;
            }
            const std::vector<TColor>& Kolory = Pozycja.Kolory;
            QString Tekst = Pozycja.Znaczenie;
            if (Kolory.size() == 1) {
                Probka(Pozycja, Kolory[0], QPointF(X, Y - 1), 15.0);
                // Black, and for SchemaType 10048 the occupied-fibre grey, get no colour name.
                if (Kolory[0] != 0 && !(Pozycja.Wzor.SchemaType == 10048 && Kolory[0] == KolorWloknaZajetego))
                    Tekst += QStringLiteral(": ") + NazwaKoloruLegendy(AOpis, Kolory[0]);
                APainter.setPen(Qt::black);
                NapisWSzerokosci(APainter, QPointF(X + 18, Y), Tekst, 3.0, SzerokoscLegendyMm - 18);
            } else {
                APainter.setPen(Qt::black);
                NapisWSzerokosci(
                    APainter, QPointF(X, Y),
                    Tekst + QStringLiteral(" (%1):").arg(LiczbaKolorow(static_cast<int>(Kolory.size()))), 3.0,
                    SzerokoscLegendyMm);
                const double Kolumna = SzerokoscLegendyMm / KoloryWWierszu;
                for (std::size_t K = 0; K < Kolory.size(); ++K) {
                    // Three colours to a line, each a third of the legend's width, starting on the
                    // line under the heading.
                    const QPointF Punkt(X + static_cast<double>(K % KoloryWWierszu) * Kolumna,
                                        Y + static_cast<double>(1 + K / KoloryWWierszu) * WierszLegendyMm);
                    Probka(Pozycja, Kolory[K], Punkt - QPointF(0, 1), 5.0);
                    APainter.setPen(Qt::black);
                    NapisWSzerokosci(APainter, Punkt + QPointF(6, 0), NazwaKoloruLegendy(AOpis, Kolory[K]),
                                     2.2, SzerokoscLegendyMm / KoloryWWierszu - 7);
                }
            }
            // Advances by the lines the row took, as Wiersze counted them.
            Y += Wiersze(Pozycja) * WierszLegendyMm;
            Zajete += Wiersze(Pozycja);
        }
    }
    // The frame, the scale bar under its left end, and the title block across the foot.
    const QRectF Tabliczka(MarginesStronyMm, APapier.Wysokosc - MarginesStronyMm - TabliczkaMm + 5, Pole,
                           TabliczkaMm - 5);
    APainter.setPen(Cienka);
    APainter.setBrush(Qt::NoBrush);
    APainter.drawRect(Rama);
    // When the visible band does not reach below the frame, the bar and title block are left out.
    if (!Widoczne.intersects(QRectF(0, Rama.bottom(), APapier.Szerokosc, APapier.Wysokosc - Rama.bottom()))) {
        APainter.restore();
        return;
    }
    // 1.2 mm under the frame, in the page's own mm per unit.
    Podzialka(APainter, QPointF(Rama.left(), Rama.bottom() + 1.2), MmNaJednostke);
    APainter.setPen(Cienka);
    APainter.setBrush(Qt::NoBrush);
    APainter.drawRect(Tabliczka);
    // Uklad.Skala is read only for the fitted page's ratio; grid pages and the overview print the
    // fixed scale.
    const QStringList Teksty = TekstyTabliczki(AOpis, AStrona, LiczbaStron, !APapier.Dopasuj, Uklad.Skala);
    APainter.setPen(Qt::black);
    // Cable and author on the left; scale with page number, then the sheet's place, right-aligned.
    Napis(APainter, Tabliczka.topLeft() + QPointF(3, 6), Teksty[0], 4.0);
    Napis(APainter, Tabliczka.topLeft() + QPointF(3, 12), Teksty[1], 3.0);
    Napis(APainter, Tabliczka.topRight() + QPointF(-3, 6), Teksty[2] + QStringLiteral("   ") + Teksty[3], 4.0,
          Qt::AlignRight);
    Napis(APainter, Tabliczka.topRight() + QPointF(-3, 12), Teksty[4], 3.0, Qt::AlignRight);
    APainter.restore();
}

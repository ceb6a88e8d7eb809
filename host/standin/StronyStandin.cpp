#include "StronyStandin.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>

namespace {

constexpr double DlugoscRoliMm = 5000.0;
constexpr double SzerokoscRoliMm = 914.0;
constexpr double SzerokoscLegendyMm = 80.0; // the legend's column on the overview
constexpr double WierszLegendyMm = 5.0;
constexpr TColor Szary = 0x808080;

// A text of AWysokoscMm millimetres with its baseline at APunkt, on a painter in millimetres.
void Napis(QPainter& APainter, QPointF APunkt, const QString& ATekst, double AWysokoscMm,
           Qt::Alignment AWyrownanie = Qt::AlignLeft)
{
    QFont Font(QStringLiteral("DejaVu Sans"));
    Font.setPixelSize(100);
    const double Skala = AWysokoscMm / 100.0;
    APainter.save();
    APainter.setFont(Font);
    APainter.translate(APunkt);
    APainter.scale(Skala, Skala);
    const double Szerokosc = QFontMetricsF(Font).horizontalAdvance(ATekst);
    const double X = AWyrownanie & Qt::AlignRight ? -Szerokosc : AWyrownanie & Qt::AlignHCenter ? -Szerokosc / 2 : 0;
    APainter.drawText(QPointF(X, 0), ATekst);
    APainter.restore();
}

constexpr std::size_t KoloryWWierszu = 4; // colour samples on one line of a legend row


// "2 kolory", "5 kolorów", "22 kolory", "12 kolorów".
QString LiczbaKolorow(int ALiczba)
{
    const bool Kilka = ALiczba % 10 >= 2 && ALiczba % 10 <= 4 && (ALiczba % 100 < 12 || ALiczba % 100 > 14);
    return QStringLiteral("%1 %2").arg(ALiczba).arg(Kilka ? QStringLiteral("kolory") : QStringLiteral("kolorów"));
}

QString Znaczenie(const TObiektRysunku& AObiekt)
{
    switch (AObiekt.SchemaType) {
    case 10048:
        if (AObiekt.LineColor == Szary)
            return QStringLiteral("włókno zajęte (wyszarzone)");
        if (AObiekt.LineStyle == 1)
            return AObiekt.LineWidth >= 3 ? QStringLiteral("włókno czynne") : QStringLiteral("włókno z paskiem");
        return AObiekt.LineWidth == 0 ? QStringLiteral("koniec włókna") : QStringLiteral("włókno");
    case 124: return QStringLiteral("patchcord");
    case 142: return QStringLiteral("włókno między splitterami");
    case 30:
    case 35:
        switch (AObiekt.FillColor) {
        case 0x008000: return QStringLiteral("spaw planowany");
        case 0x0000FF: return QStringLiteral("spaw");
        case 0xFF0000: return QStringLiteral("gniazdo splittera");
        default: return QStringLiteral("gniazdo");
        }
    case 10051: return QStringLiteral("port");
    case 72: return QStringLiteral("szafa uliczna");
    case 111: return QStringLiteral("kabel miedziany");
    case 11101: return QStringLiteral("lokalizacja");
    case 11102: return QStringLiteral("mufa");
    case 11103: return QStringLiteral("przełącznica");
    case 11104: return QStringLiteral("słup");
    case 11105: return QStringLiteral("studnia");
    case 11106: return QStringLiteral("światłowód");
    case 11107: return QStringLiteral("splitter");
    case 0:
        switch (AObiekt.Rodzaj) {
        case TRodzajObiektu::Lamana: return QStringLiteral("kros (połączenie krosowe)");
        case TRodzajObiektu::Linia: return QStringLiteral("znacznik tuby");
        case TRodzajObiektu::Wielokat: return AObiekt.MaWypelnienie() ? QStringLiteral("znacznik tuby")
                                                                      : QStringLiteral("symbol");
        default: return QStringLiteral("obrys");
        }
    default: return QStringLiteral("obiekt typu %1").arg(AObiekt.SchemaType);
    }
}

// A sample of a legend row's style, ADlugosc millimetres long from APunkt, drawn as the
// drawing draws it at 1:1.
void Probka(QPainter& APainter, const TObiektRysunku& AWzor, QPointF APunkt, double ADlugosc, bool ANaPiksele)
{
    TRysunekStandin Rysunek;
    TWywolanieHosta W;
    W.ObjectId = 1;
    W.MaPunkty = true;
    if (AWzor.MaWypelnienie()) {
        W.Operacja = "AddPolygon";
        W.Parametry = {{"LineWidth", AWzor.LineWidth}, {"LineStyle", AWzor.LineStyle}, {"LineColor", AWzor.LineColor},
                       {"FillColor", AWzor.FillColor}, {"Closed", true},           {"Filled", true}};
        W.Punkty = {{0, 1}, {ADlugosc / 3, 1}, {ADlugosc / 3, -1}, {0, -1}};
    } else {
        W.Operacja = "AddPolyline";
        W.Parametry = {{"LineWidth", AWzor.LineWidth}, {"LineStyle", AWzor.LineStyle}, {"LineColor", AWzor.LineColor},
                       {"FillColor", clBrakWypelnienia}, {"Closed", false}, {"SchemaType", 0}, {"ElementId", 0},
                       {"ShapeKind", 0}, {"ShapeVariant", 0}};
        W.Punkty = {{0, 0}, {ADlugosc, 0}};
    }
    Rysunek.Dodaj(W);
    APainter.save();
    APainter.translate(APunkt - QPointF(0, 2));
    Rysunek.Rysuj(APainter, {0, -2, ADlugosc, 2}, 1.0, ANaPiksele);
    APainter.restore();
}

} // namespace

TPapier PapierStrony(const std::string& APage, const TObszarSchematu& AArkusz, int ASkala)
{
    if (APage == "fit") {
        const bool Poziomo = AArkusz.Szerokosc() >= AArkusz.Wysokosc();
        return {Poziomo ? 297.0 : 210.0, Poziomo ? 210.0 : 297.0, true};
    }
    if (APage == "roll914") {
        const double Potrzebna = AArkusz.Szerokosc() / ASkala + 2 * MarginesStronyMm;
        return {std::clamp(Potrzebna, 420.0, DlugoscRoliMm), SzerokoscRoliMm, false};
    }
    static const std::map<std::string, std::pair<double, double>> Formaty = {
        {"A0", {841, 1189}}, {"A1", {594, 841}}, {"A2", {420, 594}}, {"A3", {297, 420}}, {"A4", {210, 297}}};
    const auto Format = Formaty.find(APage.substr(0, 2));
    if (Format == Formaty.end() || (APage.substr(2) != "-portrait" && APage.substr(2) != "-landscape"))
        throw std::invalid_argument("Nieznany format strony " + APage);
    const auto [Krotszy, Dluzszy] = Format->second;
    return APage.substr(2) == "-landscape" ? TPapier{Dluzszy, Krotszy, false} : TPapier{Krotszy, Dluzszy, false};
}

double PoleSzerokoscMm(const TPapier& APapier)
{
    return APapier.Szerokosc - 2 * MarginesStronyMm;
}

double PoleWysokoscMm(const TPapier& APapier)
{
    return APapier.Wysokosc - 2 * MarginesStronyMm - TabliczkaMm;
}

double PrzegladSzerokoscMm(const TPapier& APapier)
{
    return PoleSzerokoscMm(APapier) - SzerokoscLegendyMm - 5;
}

TUkladPrzegladu UkladPrzegladu(const TPapier& APapier, const TObszarSchematu& AArkusz)
{
    TUkladPrzegladu Uklad{1, 0};
    for (int K = 1; K <= NajwiecejPasow; ++K) {
        const double S = std::min(PrzegladSzerokoscMm(APapier) * K / AArkusz.Szerokosc(),
                                  (PoleWysokoscMm(APapier) - (K - 1) * OdstepPasowMm) / (K * AArkusz.Wysokosc()));
        if (S > Uklad.Skala * 1.001) // one more strip only for a larger picture
            Uklad = {K, S};
    }
    return Uklad;
}

const TStrona* TSiatkaStron::Strona(int AWiersz, int AKolumna) const
{
    for (const TStrona& S : Strony)
        if (S.Wiersz == AWiersz && S.Kolumna == AKolumna)
            return &S;
    return nullptr;
}

TSiatkaStron SiatkaStron(const TRysunekStandin& ARysunek, const TObszarSchematu& AArkusz, const TPapier& APapier,
                         int ASkala)
{
    TSiatkaStron Siatka;
    if (APapier.Dopasuj)
        return Siatka;
    const double Szerokosc = PoleSzerokoscMm(APapier) * ASkala;
    const double Wysokosc = PoleWysokoscMm(APapier) * ASkala;
    const double Zakladka = ZakladkaMm * ASkala;
    // Pages past the first add their field less the overlap; a hair of rounding adds none.
    const auto Liczba = [&](double ADlugosc, double APole) {
        return std::max(1, static_cast<int>(std::ceil((ADlugosc - Zakladka) / (APole - Zakladka) - 1e-9)));
    };
    Siatka.Kolumny = Liczba(AArkusz.Szerokosc(), Szerokosc);
    Siatka.Wiersze = Liczba(AArkusz.Wysokosc(), Wysokosc);
    int Numer = 2;
    for (int W = 0; W < Siatka.Wiersze; ++W)
        for (int K = 0; K < Siatka.Kolumny; ++K) {
            const double Lewo = AArkusz.MinX + K * (Szerokosc - Zakladka);
            const double Gora = AArkusz.MaxY - W * (Wysokosc - Zakladka);
            const TObszarSchematu Obszar{Lewo, Gora - Wysokosc, Lewo + Szerokosc, Gora};
            if (!ARysunek.Szukaj(Obszar).empty())
                Siatka.Strony.push_back({Numer++, W + 1, K + 1, Obszar});
        }
    return Siatka;
}

std::vector<TPozycjaLegendy> Legenda(const TRysunekStandin& ARysunek)
{
    std::vector<TPozycjaLegendy> Wynik;
    std::map<std::tuple<QString, bool, int, int>, std::size_t> Znane;
    for (const TObiektRysunku& O : ARysunek.Obiekty()) {
        if (JestTekstem(O.Rodzaj) || O.LiczbaPunktow == 0 || (!O.MaLinie() && !O.MaWypelnienie()))
            continue;
        // Rows that look the same but for the colour and mean the same are one.
        QString Opis = Znaczenie(O);
        const TColor Kolor = O.MaLinie() ? O.LineColor : O.FillColor;
        const auto Klucz = std::tuple{Opis, O.MaWypelnienie(), O.MaLinie() ? O.LineWidth : -1, O.MaLinie() ? O.LineStyle : -1};
        const auto [Miejsce, Nowy] = Znane.emplace(Klucz, Wynik.size());
        if (Nowy)
            Wynik.push_back({O, {Kolor}, std::move(Opis)});
        else if (auto& Kolory = Wynik[Miejsce->second].Kolory; std::find(Kolory.begin(), Kolory.end(), Kolor) == Kolory.end())
            Kolory.push_back(Kolor);
    }
    return Wynik;
}

QStringList TekstyTabliczki(const TOpisRysunku& AOpis, const TStrona* AStrona, int ALiczbaStron, bool APrzeglad)
{
    const QString Kabel = QStringLiteral("Kabel %1, typ %2").arg(AOpis.Kabel, AOpis.TypKabla);
    const QString Kto = QStringLiteral("Narysowano %1, użytkownik %2")
                            .arg(AOpis.Czas.toString(QStringLiteral("yyyy-MM-dd HH:mm")), AOpis.Uzytkownik);
    const QString Skala = AStrona     ? QStringLiteral("Skala 1:%1").arg(AOpis.Skala)
                          : APrzeglad ? QStringLiteral("Arkusze w skali 1:%1").arg(AOpis.Skala)
                                      : QStringLiteral("Skala dopasowana do strony");
    const int Numer = AStrona ? AStrona->Numer : 1;
    const QString Strona = QStringLiteral("Strona %1 z %2").arg(Numer).arg(ALiczbaStron);
    const QString Arkusz = AStrona ? QStringLiteral("Arkusz: wiersz %1, kolumna %2").arg(AStrona->Wiersz).arg(AStrona->Kolumna)
                                   : APrzeglad ? QStringLiteral("Przegląd arkuszy") : QStringLiteral("Cały rysunek");
    return {Kabel, Kto, Skala, Strona, Arkusz};
}

void RysujStrone(QPainter& APainter, const TRysunekStandin& ARysunek, const TObszarSchematu& AArkusz,
                 const TPapier& APapier, const TSiatkaStron& ASiatka, const TStrona* AStrona,
                 const TOpisRysunku& AOpis, const std::vector<TPozycjaLegendy>& ALegenda, bool ANaPiksele,
                 TRysunekStandin::TNapisy* ANapisy)
{
    const double Pole = PoleSzerokoscMm(APapier);
    const double PoleW = PoleWysokoscMm(APapier);
    const QRectF Rama(MarginesStronyMm, MarginesStronyMm, Pole, PoleW);
    const int LiczbaStron = APapier.Dopasuj ? 1 : 1 + static_cast<int>(ASiatka.Strony.size());
    QPen Cienka(Qt::black);
    Cienka.setWidthF(0.25);
    // What the device shows of the page: a band of a large picture draws only texts it meets.
    const QRectF Widoczne = WidokUrzadzenia(APainter).value_or(QRectF(0, 0, APapier.Szerokosc, APapier.Wysokosc));
    // A line of text of AWysokoscMm whose baseline lies at AY, anywhere across the page.
    const auto WidacWiersz = [&](double AY, double AWysokoscMm) {
        return Widoczne.intersects(QRectF(0, AY - 1.5 * AWysokoscMm, APapier.Szerokosc, 2 * AWysokoscMm));
    };

    APainter.save();
    if (AStrona) {
        // The drawing at the scale, clipped to the field.
        APainter.save();
        APainter.setClipRect(Rama);
        APainter.translate(Rama.topLeft());
        ARysunek.Rysuj(APainter, AStrona->Obszar, 1.0 / AOpis.Skala, ANaPiksele, ANapisy);
        APainter.restore();
        // The neighbours, named at the edges they share.
        const struct {
            int DW, DK;
            QPointF Punkt;
            Qt::Alignment Wyrownanie;
        } Sasiedzi[] = {
            {-1, 0, {Rama.center().x(), Rama.top() - 2}, Qt::AlignHCenter},
            {1, 0, {Rama.center().x(), Rama.bottom() + 4.5}, Qt::AlignHCenter},
            {0, -1, {Rama.left(), Rama.top() - 2}, Qt::AlignLeft},
            {0, 1, {Rama.right(), Rama.top() - 2}, Qt::AlignRight},
        };
        const char* const Strzalki[] = {"↑", "↓", "←", "→"};
        for (std::size_t I = 0; I < std::size(Sasiedzi); ++I) {
            const auto& S = Sasiedzi[I];
            if (const TStrona* Sasiad = ASiatka.Strona(AStrona->Wiersz + S.DW, AStrona->Kolumna + S.DK);
                Sasiad && WidacWiersz(S.Punkt.y(), 3.0))
                Napis(APainter, S.Punkt, QString::fromUtf8(Strzalki[I]) + QStringLiteral(" str. %1").arg(Sasiad->Numer),
                      3.0, S.Wyrownanie);
        }
    } else {
        // The whole drawing fitted beside the legend, with the grid of pages. A drawing much
        // longer than the place is cut into strips laid one under another, as many as make it
        // largest: a long cable's overview then fills the page and its pages' numbers can be read.
        const QRectF Miejsce(Rama.left(), Rama.top(), PrzegladSzerokoscMm(APapier), Rama.height());
        const auto [Pasy, Skala] = UkladPrzegladu(APapier, AArkusz);
        const double DlugoscPasa = AArkusz.Szerokosc() / Pasy;
        QPen Siatka(QColor(0, 120, 215));
        Siatka.setWidthF(0.3);
        for (int P = 0; P < Pasy; ++P) {
            const TObszarSchematu Pas{AArkusz.MinX + P * DlugoscPasa, AArkusz.MinY, AArkusz.MinX + (P + 1) * DlugoscPasa,
                                      AArkusz.MaxY};
            APainter.save();
            APainter.translate(Miejsce.left(), Miejsce.top() + P * (AArkusz.Wysokosc() * Skala + OdstepPasowMm));
            APainter.setClipRect(QRectF(0, 0, DlugoscPasa * Skala, AArkusz.Wysokosc() * Skala));
            ARysunek.Rysuj(APainter, Pas, Skala, ANaPiksele, ANapisy);
            APainter.setBrush(Qt::NoBrush);
            for (const TStrona& S : ASiatka.Strony) {
                if (!S.Obszar.Przecina(Pas))
                    continue;
                const QRectF Prostokat((S.Obszar.MinX - Pas.MinX) * Skala, (Pas.MaxY - S.Obszar.MaxY) * Skala,
                                       S.Obszar.Szerokosc() * Skala, S.Obszar.Wysokosc() * Skala);
                APainter.setPen(Siatka);
                APainter.drawRect(Prostokat);
                // The number in the strip that holds the page's middle, as large as the page allows.
                const double Srodek = (S.Obszar.MinX + S.Obszar.MaxX) / 2;
                if (Srodek < Pas.MinX || (Srodek >= Pas.MaxX && P + 1 < Pasy))
                    continue;
                const QString Numer = QString::number(S.Numer);
                const double Wysokosc =
                    std::clamp(std::min(Prostokat.height() / 3, Prostokat.width() / (0.7 * Numer.size())), 0.8, 6.0);
                // On white, so that it can be read over a dense drawing.
                const double Szerokosc = 0.75 * Wysokosc * Numer.size();
                APainter.fillRect(QRectF(Prostokat.center().x() - Szerokosc / 2, Prostokat.center().y() - Wysokosc / 2,
                                         Szerokosc, Wysokosc),
                                  Qt::white);
                APainter.setPen(QColor(0, 120, 215));
                Napis(APainter, Prostokat.center() + QPointF(0, Wysokosc / 3), Numer, Wysokosc, Qt::AlignHCenter);
            }
            APainter.restore();
            if (Pasy > 1) { // each strip framed, so that strips and the drawing's own gaps are told apart
                QPen Ramka(QColor(0x80, 0x80, 0x80));
                Ramka.setWidthF(0.2);
                APainter.setPen(Ramka);
                APainter.setBrush(Qt::NoBrush);
                APainter.drawRect(QRectF(Miejsce.left(), Miejsce.top() + P * (AArkusz.Wysokosc() * Skala + OdstepPasowMm),
                                         DlugoscPasa * Skala, AArkusz.Wysokosc() * Skala));
            }
        }
        // The legend: only what this drawing uses.
        const double X = Rama.right() - SzerokoscLegendyMm;
        double Y = Rama.top() + 5;
        APainter.setPen(Qt::black);
        Napis(APainter, QPointF(X, Y), QStringLiteral("Legenda"), 4.0);
        Y += WierszLegendyMm + 2;
        const int Miesci = static_cast<int>((Rama.bottom() - Y) / WierszLegendyMm);
        // A row's colours side by side, KoloryWWierszu to a line, further lines below.
        const auto Wiersze = [](const TPozycjaLegendy& APozycja) {
            return static_cast<int>((APozycja.Kolory.size() + KoloryWWierszu - 1) / KoloryWWierszu);
        };
        int Zajete = 0;
        for (std::size_t I = 0; I < ALegenda.size(); ++I) {
            const int Potrzebne = Wiersze(ALegenda[I]) + (I + 1 < ALegenda.size() ? 1 : 0);
            if (Zajete + Potrzebne > Miesci) {
                Napis(APainter, QPointF(X, Y), QStringLiteral("… i %1 innych").arg(ALegenda.size() - I), 3.0);
                break;
            }
            const std::vector<TColor>& Kolory = ALegenda[I].Kolory;
            const double Dlugosc = Kolory.size() == 1 ? 15.0 : 15.0 / KoloryWWierszu - 0.8;
            for (std::size_t K = 0; K < Kolory.size(); ++K) {
                TObiektRysunku Wzor = ALegenda[I].Wzor;
                (Wzor.MaLinie() ? Wzor.LineColor : Wzor.FillColor) = Kolory[K];
                Probka(APainter, Wzor,
                       QPointF(X + static_cast<double>(K % KoloryWWierszu) * 15.0 / KoloryWWierszu,
                               Y - 1 + static_cast<double>(K / KoloryWWierszu) * WierszLegendyMm),
                       Dlugosc, ANaPiksele);
            }
            APainter.setPen(Qt::black);
            QString Tekst = ALegenda[I].Znaczenie;
            if (Kolory.size() > 1)
                Tekst += QStringLiteral(" (%1)").arg(LiczbaKolorow(static_cast<int>(Kolory.size())));
            Napis(APainter, QPointF(X + 18, Y), Tekst, 3.0);
            Y += Wiersze(ALegenda[I]) * WierszLegendyMm;
            Zajete += Wiersze(ALegenda[I]);
        }
    }
    // The title block across the foot.
    const QRectF Tabliczka(MarginesStronyMm, APapier.Wysokosc - MarginesStronyMm - TabliczkaMm + 5, Pole,
                           TabliczkaMm - 5);
    APainter.setPen(Cienka);
    APainter.setBrush(Qt::NoBrush);
    APainter.drawRect(Rama);
    if (!Widoczne.intersects(Tabliczka.adjusted(-1, -1, 1, 1))) {
        APainter.restore();
        return;
    }
    APainter.drawRect(Tabliczka);
    const QStringList Teksty = TekstyTabliczki(AOpis, AStrona, LiczbaStron, !APapier.Dopasuj);
    APainter.setPen(Qt::black);
    Napis(APainter, Tabliczka.topLeft() + QPointF(3, 6), Teksty[0], 4.0);
    Napis(APainter, Tabliczka.topLeft() + QPointF(3, 12), Teksty[1], 3.0);
    Napis(APainter, Tabliczka.topRight() + QPointF(-3, 6), Teksty[2] + QStringLiteral("   ") + Teksty[3], 4.0,
          Qt::AlignRight);
    Napis(APainter, Tabliczka.topRight() + QPointF(-3, 12), Teksty[4], 3.0, Qt::AlignRight);
    APainter.restore();
}

#include "RysunekStandin.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTextLayout>
#include <QVarLengthArray>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace {

constexpr double CzescJednostkiNaSzerokoscLinii = 0.25;
constexpr double KreskaLinii = 1.5; // schema units of a dash of a dashed line
constexpr double PrzerwaLinii = 1.0;
constexpr double ObwodkaTekstu = 0.06;     // the white halo around a text, in parts of its height
constexpr double ObrysJasnejLiniiMm = 0.1; // the grey edge each side of a line as light as the paper

// Grows AObszar to hold the point.
void Obejmij(TObszarSchematu& AObszar, double AX, double AY) {
    AObszar.MinX = std::min(AObszar.MinX, AX);
    AObszar.MaxX = std::max(AObszar.MaxX, AX);
    AObszar.MinY = std::min(AObszar.MinY, AY);
    AObszar.MaxY = std::max(AObszar.MaxY, AY);
}

// Every side across or down: such a figure can lie on whole pixels.
bool Prostopadly(std::span<const TPunktHosta> APunkty) {
    for (std::size_t K = 1; K < APunkty.size(); ++K)
        if (APunkty[K].X != APunkty[K - 1].X && APunkty[K].Y != APunkty[K - 1].Y)
            return false;
    return true;
}

// A colour that hardly shows on white paper: each of red, green and blue at least 240.
bool JakPapier(TColor AKolor) {
    return (AKolor & 0xFF) >= 240 && ((AKolor >> 8) & 0xFF) >= 240 && ((AKolor >> 16) & 0xFF) >= 240;
}

QColor Kolor(TColor AKolor) {
    return QColor(AKolor & 0xFF, (AKolor >> 8) & 0xFF, (AKolor >> 16) & 0xFF);
}

// Asks the system to back the whole 2 MB pages of a large array with huge pages: the drawing
// of a long cable fills tens of megabytes in one thread, and each page touched first costs a
// fault. Only a hint: where it is refused, nothing changes.
void RadzDuzeStrony(const void* AAdres, std::size_t ABajty) {
#ifdef __linux__
    constexpr std::uintptr_t Strona = std::uintptr_t{2} << 20;
    const std::uintptr_t Od = (reinterpret_cast<std::uintptr_t>(AAdres) + Strona - 1) & ~(Strona - 1);
    const std::uintptr_t Do = (reinterpret_cast<std::uintptr_t>(AAdres) + ABajty) & ~(Strona - 1);
    if (Do > Od)
        madvise(reinterpret_cast<void*>(Od), Do - Od, MADV_HUGEPAGE);
#else
    (void)AAdres;
    (void)ABajty;
#endif
}

TRodzajObiektu Rodzaj(const std::string& AOperacja) {
    static const std::pair<const char*, TRodzajObiektu> Rodzaje[] = {
        {"AddLine", TRodzajObiektu::Linia},      {"AddRectangle", TRodzajObiektu::Prostokat},
        {"AddPolyline", TRodzajObiektu::Lamana}, {"AddPolygon", TRodzajObiektu::Wielokat},
        {"AddText", TRodzajObiektu::Tekst},      {"AddElementText", TRodzajObiektu::TekstElementu}};
    for (const auto& [Operacja, R] : Rodzaje)
        if (AOperacja == Operacja)
            return R;
    throw std::invalid_argument("Operacja " + AOperacja + " nie rysuje obiektu");
}

// How many device millimetres one device unit is: the painter's own scaling counts too.
double MmNaJednostkeUrzadzenia(const QPainter& APainter) {
    const QPaintDevice* Urzadzenie = APainter.device();
    const double Dpi = Urzadzenie && Urzadzenie->logicalDpiY() > 0 ? Urzadzenie->logicalDpiY() : 96.0;
    const QTransform& T = APainter.worldTransform();
    const double Skala = std::sqrt(std::abs(T.determinant()));
    return 25.4 / Dpi * (Skala > 0 ? Skala : 1.0);
}

} // namespace

// Square cells in levels, each level's cells twice as wide as those of the level below; the
// last level is one cell that holds the rest. An object is in one cell: that of the lowest
// level whose cells are at least as wide and as high as its box, the cell that holds its
// lower left corner. Such an object reaches at most into the next cell right and up, so a
// query looks one cell further left and down than its area, and one more for rounding. Built
// in one counting pass, with no more room than an index per object and per cell: a long
// cable's drawing is indexed in a few milliseconds.
struct TRysunekStandin::TIndeks {
    struct TPoziom {
        double Bok = 0; // of a cell, in schema units
        std::size_t Kolumny = 1, Wiersze = 1;
        std::size_t Pierwsza = 0; // its first cell among all
    };
    static constexpr int NajwiecejPoziomow = 64;
    static constexpr double ObiektyNaKomorke = 4;        // on average over the lowest level
    static constexpr std::size_t NajwiecejKolumn = 4096; // of the lowest level, either way

    double X0 = 0, Y0 = 0;
    std::vector<TPoziom> Poziomy;
    std::vector<std::uint32_t> Poczatki; // of each cell's objects in Obiekty, and the end
    std::vector<std::uint32_t> Obiekty;  // cell by cell, in call order within a cell

    TIndeks(const std::vector<TObiektRysunku>& AObiekty, const TObszarSchematu& AZasieg);
    // The cell of a coordinate counted in cells; one beyond the grid, or no number, gives its edge.
    static std::size_t Komorka(double AWartosc, std::size_t ALiczba) {
        const double K = std::floor(AWartosc);
        if (!(K >= 0))
            return 0;
        return K < static_cast<double>(ALiczba) ? static_cast<std::size_t>(K) : ALiczba - 1;
    }
    std::size_t KomorkaObiektu(const TObszarSchematu& AObwiednia) const;
};

TRysunekStandin::TIndeks::TIndeks(const std::vector<TObiektRysunku>& AObiekty, const TObszarSchematu& AZasieg)
    : X0(AZasieg.MinX), Y0(AZasieg.MinY) {
    std::size_t Liczba = 0;
    for (const TObiektRysunku& O : AObiekty)
        Liczba += O.LiczbaPunktow > 0;
    const double W = AZasieg.Szerokosc(), H = AZasieg.Wysokosc();
    const double Dluzszy = std::max(W, H);
    double Bok = std::max(std::sqrt(W * H * ObiektyNaKomorke / std::max<std::size_t>(Liczba, 1)),
                          Dluzszy / NajwiecejKolumn);
    if (!(Bok > 0) || !std::isfinite(Bok))
        Bok = std::isfinite(Dluzszy) && Dluzszy > 0 ? Dluzszy : 1.0;
    const bool Siatka = std::isfinite(W) && std::isfinite(H);
    std::size_t WszystkieKomorki = 0;
    for (; Siatka && static_cast<int>(Poziomy.size()) < NajwiecejPoziomow - 1; Bok *= 2) {
        const TPoziom P{Bok, static_cast<std::size_t>(W / Bok) + 1, static_cast<std::size_t>(H / Bok) + 1,
                        WszystkieKomorki};
        if (P.Kolumny == 1 && P.Wiersze == 1)
            break;
        Poziomy.push_back(P);
        WszystkieKomorki += P.Kolumny * P.Wiersze;
    }
    Poziomy.push_back({std::numeric_limits<double>::infinity(), 1, 1, WszystkieKomorki}); // the rest
    ++WszystkieKomorki;

    std::vector<std::uint32_t> Komorki(AObiekty.size()); // of each object
    Poczatki.assign(WszystkieKomorki + 1, 0);
    for (std::size_t I = 0; I < AObiekty.size(); ++I)
        if (AObiekty[I].LiczbaPunktow > 0)
            ++Poczatki[(Komorki[I] = static_cast<std::uint32_t>(KomorkaObiektu(AObiekty[I].Obwiednia))) + 1];
    for (std::size_t K = 1; K <= WszystkieKomorki; ++K)
        Poczatki[K] += Poczatki[K - 1];
    Obiekty.resize(Liczba);
    std::vector<std::uint32_t> Wolne(Poczatki.begin(), Poczatki.end() - 1);
    for (std::size_t I = 0; I < AObiekty.size(); ++I)
        if (AObiekty[I].LiczbaPunktow > 0)
            Obiekty[Wolne[Komorki[I]]++] = static_cast<std::uint32_t>(I);
}

std::size_t TRysunekStandin::TIndeks::KomorkaObiektu(const TObszarSchematu& AObwiednia) const {
    const double Rozmiar = std::max(AObwiednia.Szerokosc(), AObwiednia.Wysokosc());
    std::size_t P = 0;
    while (P + 1 < Poziomy.size() && !(Rozmiar <= Poziomy[P].Bok))
        ++P;
    const TPoziom& Poziom = Poziomy[P];
    return Poziom.Pierwsza + Komorka((AObwiednia.MinY - Y0) / Poziom.Bok, Poziom.Wiersze) * Poziom.Kolumny +
           Komorka((AObwiednia.MinX - X0) / Poziom.Bok, Poziom.Kolumny);
}

void TRysunekStandin::TNapisy::Do(const QPainter& APainter, const TRysunekStandin& ARysunek) {
    const QPaintDevice* Urzadzenie = APainter.device();
    const int Dpi = Urzadzenie ? Urzadzenie->logicalDpiY() : 0;
    const bool Glify = APainter.paintEngine() && APainter.paintEngine()->isExtended();
    if (FRysunek != &ARysunek || FDpi != Dpi || FKierunek != APainter.layoutDirection() || FGlify != Glify) {
        FNapisy.clear();
        FRysunek = &ARysunek;
        FDpi = Dpi;
        FKierunek = APainter.layoutDirection();
        FGlify = Glify;
    }
    FUrzadzenie = Urzadzenie;
    FObwodkaPiorem = APainter.paintEngine() && APainter.paintEngine()->type() == SilnikZObwodkaTekstu;
}

const TRysunekStandin::TNapisy::TNapis& TRysunekStandin::TNapisy::Napis(const std::string& ATekst,
                                                                        std::uint32_t AFontName,
                                                                        const QFont& AFont, double APunkty,
                                                                        double AOdsuniecie) {
    const TKlucz Klucz{ATekst, AFontName, APunkty};
    if (const auto It = FNapisy.find(Klucz); It != FNapisy.end())
        return It->second;
    if (FNapisy.size() >= NajwiecejNapisow)
        FNapisy.clear();
    TNapis& N = FNapisy[Klucz];
    QFont Font(AFont);
    Font.setPointSizeF(APunkty);
    auto Uklad = std::make_unique<QTextLayout>(QString::fromStdString(ATekst),
                                               FUrzadzenie ? QFont(Font, FUrzadzenie) : Font);
    QTextOption Opcje;
    Opcje.setWrapMode(QTextOption::NoWrap);
    Opcje.setTextDirection(FKierunek);
    Uklad->setTextOption(Opcje);
    // One line from the start, as the text stands; a line separator in it starts a line that
    // goes on where the one before ends.
    Uklad->beginLayout();
    double X = 0;
    for (QTextLine Linia = Uklad->createLine(); Linia.isValid(); Linia = Uklad->createLine()) {
        Linia.setLineWidth(std::numeric_limits<int>::max() / 256); // as wide as a line may be
        Linia.setPosition({X, 0});
        X += Linia.naturalTextWidth();
        N.Wznios = std::max(N.Wznios, Linia.ascent());
    }
    Uklad->endLayout();
    if (!FGlify) {
        N.Uklad = std::move(Uklad);
        return N;
    }
    N.Glify = Uklad->glyphRuns();
    // The halo's four copies, moved a little each way, in one run of each font.
    for (const QGlyphRun& Run : N.Glify) {
        QList<quint32> Glify;
        QList<QPointF> Pozycje;
        for (const auto& [DX, DY] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
            Glify += Run.glyphIndexes();
            for (const QPointF& P : Run.positions())
                Pozycje.push_back(P + QPointF(DX * AOdsuniecie, DY * AOdsuniecie));
        }
        QGlyphRun Obwodka(Run);
        Obwodka.setGlyphIndexes(Glify);
        Obwodka.setPositions(Pozycje);
        N.Obwodka.push_back(Obwodka);
    }
    return N;
}

std::optional<QRectF> WidokUrzadzenia(const QPainter& APainter) {
    const QPaintDevice* Urzadzenie = APainter.device();
    if (!Urzadzenie || !APainter.deviceTransform().isInvertible())
        return std::nullopt;
    return APainter.deviceTransform().inverted().mapRect(
        QRectF(0, 0, Urzadzenie->width(), Urzadzenie->height()));
}

const char* OperacjaObiektu(TRodzajObiektu ARodzaj) {
    switch (ARodzaj) {
    case TRodzajObiektu::Linia:
        return "AddLine";
    case TRodzajObiektu::Prostokat:
        return "AddRectangle";
    case TRodzajObiektu::Lamana:
        return "AddPolyline";
    case TRodzajObiektu::Wielokat:
        return "AddPolygon";
    case TRodzajObiektu::Tekst:
        return "AddText";
    case TRodzajObiektu::TekstElementu:
        return "AddElementText";
    }
    return "";
}

TRysunekStandin::TRysunekStandin() = default;
TRysunekStandin::~TRysunekStandin() = default;
TRysunekStandin::TRysunekStandin(TRysunekStandin&&) noexcept = default;
TRysunekStandin& TRysunekStandin::operator=(TRysunekStandin&&) noexcept = default;

// Each text once: a drawing repeats a few texts (fibre numbers, font names) many times.
std::uint32_t TRysunekStandin::DodajTekst(const std::string& ATekst) {
    if (const auto Znany = FIndeksyTekstow.find(ATekst); Znany != FIndeksyTekstow.end())
        return Znany->second;
    FTeksty.push_back(ATekst);
    const auto Indeks = static_cast<std::uint32_t>(FTeksty.size() - 1);
    FIndeksyTekstow.emplace(FTeksty.back(), Indeks); // a view of the text kept: a deque moves none
    return Indeks;
}

void TRysunekStandin::Rezerwuj(std::size_t ALiczbaWywolan) {
    FObiekty.reserve(ALiczbaWywolan);
    FPunkty.reserve(2 * ALiczbaWywolan);
    RadzDuzeStrony(FObiekty.data(), FObiekty.capacity() * sizeof(TObiektRysunku));
    RadzDuzeStrony(FPunkty.data(), FPunkty.capacity() * sizeof(TPunktHosta));
}

void TRysunekStandin::Dodaj(const TWywolanieHosta& AWywolanie) {
    if (AWywolanie.Status < 0)
        return;
    if (AWywolanie.Operacja == "AttachObject") {
        const int Rodzic = AWywolanie.Int("ParentObjectId");
        const int Dziecko = AWywolanie.Int("ObjectId");
        if (Rodzic == 0 || Dziecko == 0)
            return;
        if (Obiekt(Dziecko))
            FObiekty[static_cast<std::size_t>(Obiekt(Dziecko) - FObiekty.data())].ParentObjectId = Rodzic;
        return;
    }
    if (AWywolanie.ObjectId == 0)
        return;

    TObiektRysunku O;
    O.ObjectId = AWywolanie.ObjectId;
    O.Rodzaj = Rodzaj(AWywolanie.Operacja);
    O.Punkty = static_cast<std::uint32_t>(FPunkty.size());
    const auto Punkt = [&](double AX, double AY) {
        FPunkty.push_back({AX, AY});
        ++O.LiczbaPunktow;
    };
    if (JestTekstem(O.Rodzaj)) {
        O.Tekst = DodajTekst(AWywolanie.Tekst("Text"));
        O.FontName = DodajTekst(AWywolanie.Tekst("FontName"));
        O.Height = AWywolanie.Double("Height");
        O.Angle = AWywolanie.Double("Angle");
        O.HorzAlign = AWywolanie.Int("HorzAlign");
        O.VertAlign = AWywolanie.Int("VertAlign");
        O.TextFlags = AWywolanie.Int("TextFlags");
        if (O.Rodzaj == TRodzajObiektu::TekstElementu) {
            O.SchemaType = AWywolanie.Int("SchemaType");
            O.ElementId = AWywolanie.Int("ElementId");
        } else {
            O.ElementId = AWywolanie.Int("TextElementId");
        }
        Punkt(AWywolanie.Double("X"), AWywolanie.Double("Y"));
        Zmierz(O);
    } else {
        O.LineWidth = AWywolanie.Int("LineWidth");
        O.LineStyle = AWywolanie.Int("LineStyle");
        O.LineColor = AWywolanie.Int("LineColor");
        switch (O.Rodzaj) {
        case TRodzajObiektu::Linia:
            Punkt(AWywolanie.Double("X1"), AWywolanie.Double("Y1"));
            Punkt(AWywolanie.Double("X2"), AWywolanie.Double("Y2"));
            break;
        case TRodzajObiektu::Prostokat:
            O.Wypelniony = AWywolanie.Bool("Filled");
            O.FillColor = AWywolanie.Int("FillColor");
            O.SchemaType = AWywolanie.Int("SchemaType");
            O.ElementId = AWywolanie.Int("ElementId");
            Punkt(AWywolanie.Double("Left"), AWywolanie.Double("Top"));
            Punkt(AWywolanie.Double("Right"), AWywolanie.Double("Bottom"));
            break;
        case TRodzajObiektu::Lamana:
            O.Zamkniety = O.Wypelniony = AWywolanie.Bool("Closed");
            O.FillColor = AWywolanie.Int("FillColor");
            O.SchemaType = AWywolanie.Int("SchemaType");
            O.ElementId = AWywolanie.Int("ElementId");
            break;
        default: // AddPolygon
            O.Zamkniety = AWywolanie.Bool("Closed");
            O.Wypelniony = AWywolanie.Bool("Filled");
            O.FillColor = AWywolanie.Int("FillColor");
            break;
        }
        for (const TPunktHosta& P : AWywolanie.Punkty)
            Punkt(P.X, P.Y);
        const auto Punkty = this->Punkty(O);
        if (!Punkty.empty())
            O.Obwiednia = {Punkty[0].X, Punkty[0].Y, Punkty[0].X, Punkty[0].Y};
        for (const TPunktHosta& P : Punkty)
            Obejmij(O.Obwiednia, P.X, P.Y);
    }
    // An object without points (a polyline of none) draws nothing and widens nothing.
    if (O.LiczbaPunktow > 0) {
        if (FPusty)
            FZasieg = O.Obwiednia;
        Obejmij(FZasieg, O.Obwiednia.MinX, O.Obwiednia.MinY);
        Obejmij(FZasieg, O.Obwiednia.MaxX, O.Obwiednia.MaxY);
        FPusty = false;
    }
    if (O.MaLinie())
        FNajszerszaLinia = std::max(FNajszerszaLinia, O.LineWidth * CzescJednostkiNaSzerokoscLinii);
    FObiekty.push_back(O);
    FIndeks.reset();
}

// A text's box: its advance along the baseline, the font's ascent above and descent below,
// placed by its alignment and turned by its angle about the anchor.
void TRysunekStandin::Zmierz(TObiektRysunku& AObiekt) {
    auto Znana = FCzcionki.find(AObiekt.FontName);
    if (Znana == FCzcionki.end()) {
        TCzcionka C;
        C.Font = QFont(QString::fromStdString(FTeksty[AObiekt.FontName]));
        C.Font.setPixelSize(static_cast<int>(WzorcowyRozmiarPx));
        const QFontMetricsF Metryka(C.Font);
        C.Wznios = Metryka.ascent();
        C.Zejscie = Metryka.descent();
        Znana = FCzcionki.emplace(AObiekt.FontName, C).first;
    }
    const double Skala = AObiekt.Height / WzorcowyRozmiarPx;
    const auto [Szerokosc, Nowa] =
        FSzerokosci.try_emplace(std::uint64_t{AObiekt.Tekst} << 32 | AObiekt.FontName, 0.0);
    if (Nowa)
        Szerokosc->second = QFontMetricsF(Znana->second.Font)
                                .horizontalAdvance(QString::fromStdString(FTeksty[AObiekt.Tekst]));
    AObiekt.SzerokoscTekstu = Szerokosc->second * Skala;
    const double Lewo = LewaKrawedzTekstu(AObiekt);
    const double Linia = LiniaBazowaTekstu(AObiekt);
    const double Dol = Linia - Znana->second.Zejscie * Skala;
    const double Gora = Linia + Znana->second.Wznios * Skala;
    const double Kat = AObiekt.Angle * std::numbers::pi / 180.0;
    const double Cos = std::cos(Kat), Sin = std::sin(Kat);
    const TPunktHosta Kotwica = FPunkty[AObiekt.Punkty];
    const double Prawo = Lewo + AObiekt.SzerokoscTekstu;
    const auto Naroznik = [&](double AX, double AY) {
        return TPunktHosta{Kotwica.X + AX * Cos - AY * Sin, Kotwica.Y + AX * Sin + AY * Cos};
    };
    const TPunktHosta Pierwszy = Naroznik(Lewo, Dol);
    AObiekt.Obwiednia = {Pierwszy.X, Pierwszy.Y, Pierwszy.X, Pierwszy.Y};
    for (const TPunktHosta& P : {Naroznik(Prawo, Dol), Naroznik(Prawo, Gora), Naroznik(Lewo, Gora)})
        Obejmij(AObiekt.Obwiednia, P.X, P.Y);
}

double TRysunekStandin::LewaKrawedzTekstu(const TObiektRysunku& AObiekt) const {
    return AObiekt.HorzAlign == 1   ? -AObiekt.SzerokoscTekstu / 2
           : AObiekt.HorzAlign == 2 ? -AObiekt.SzerokoscTekstu
                                    : 0.0;
}

double TRysunekStandin::LiniaBazowaTekstu(const TObiektRysunku& AObiekt) const {
    if (AObiekt.VertAlign != 1)
        return 0.0;
    const TCzcionka& C = Metryka(AObiekt);
    return (C.Zejscie - C.Wznios) / 2 * AObiekt.Height / WzorcowyRozmiarPx;
}

const QFont& TRysunekStandin::Czcionka(const TObiektRysunku& AObiekt) const {
    return Metryka(AObiekt).Font;
}

const TObiektRysunku* TRysunekStandin::Obiekt(int AObjectId) const {
    // Ids are issued 1, 2, 3, ...: the object is found at its place, else searched for.
    if (AObjectId >= 1 && static_cast<std::size_t>(AObjectId) <= FObiekty.size() &&
        FObiekty[static_cast<std::size_t>(AObjectId - 1)].ObjectId == AObjectId)
        return &FObiekty[static_cast<std::size_t>(AObjectId - 1)];
    const auto It = std::lower_bound(FObiekty.begin(), FObiekty.end(), AObjectId,
                                     [](const TObiektRysunku& O, int AId) { return O.ObjectId < AId; });
    return It != FObiekty.end() && It->ObjectId == AObjectId ? &*It : nullptr;
}

std::span<const TPunktHosta> TRysunekStandin::Punkty(const TObiektRysunku& AObiekt) const {
    return {FPunkty.data() + AObiekt.Punkty, AObiekt.LiczbaPunktow};
}

std::vector<std::uint32_t> TRysunekStandin::Szukaj(const TObszarSchematu& AObszar) const {
    if (!FIndeks)
        FIndeks = std::make_unique<TIndeks>(FObiekty, FZasieg);
    const TIndeks& Indeks = *FIndeks;
    std::vector<std::uint32_t> Wynik;
    for (const TIndeks::TPoziom& P : Indeks.Poziomy) {
        const auto Od = [&](double AWartosc, double AZero, std::size_t ALiczba) {
            return TIndeks::Komorka((AWartosc - AZero) / P.Bok - 2, ALiczba);
        };
        const auto Do = [&](double AWartosc, double AZero, std::size_t ALiczba) {
            return TIndeks::Komorka((AWartosc - AZero) / P.Bok, ALiczba);
        };
        const std::size_t X1 = Od(AObszar.MinX, Indeks.X0, P.Kolumny),
                          X2 = Do(AObszar.MaxX, Indeks.X0, P.Kolumny);
        for (std::size_t Y = Od(AObszar.MinY, Indeks.Y0, P.Wiersze),
                         Y2 = Do(AObszar.MaxY, Indeks.Y0, P.Wiersze);
             Y <= Y2; ++Y) {
            const std::size_t Wiersz = P.Pierwsza + Y * P.Kolumny;
            for (std::uint32_t K = Indeks.Poczatki[Wiersz + X1]; K < Indeks.Poczatki[Wiersz + X2 + 1]; ++K)
                if (FObiekty[Indeks.Obiekty[K]].Obwiednia.Przecina(AObszar))
                    Wynik.push_back(Indeks.Obiekty[K]);
        }
    }
    std::sort(Wynik.begin(), Wynik.end());
    return Wynik;
}

void TRysunekStandin::Rysuj(QPainter& APainter, const TObszarSchematu& AObszar, double ASkala,
                            bool ANaPiksele, TNapisy* ANapisy,
                            const std::vector<std::uint32_t>* AWybrane) const {
    const double MmNaJednostke = ASkala * MmNaJednostkeUrzadzenia(APainter);
    // Level of detail, in device units (the painter's own scaling counts): an object less than
    // half a unit across either way shows nothing worth its cost (a whole long cable on one
    // screen has a hundred thousand of them); a line thinner than one unit is a hairline.
    const double Wyznacznik = std::sqrt(std::abs(APainter.worldTransform().determinant()));
    const double Malarz = Wyznacznik > 0 ? Wyznacznik : 1.0; // device units per painter unit
    const double NaUrzadzeniu = ASkala * Malarz;
    // Only what the device can show: a band of a large picture asks for no more than its part.
    // Boxes leave out line widths: as wide a margin keeps the strokes whole at a band's edge.
    TObszarSchematu Widoczny = AObszar;
    if (const std::optional<QRectF> Widok = WidokUrzadzenia(APainter)) {
        const QRectF& Obraz = *Widok;
        const double Margines = FNajszerszaLinia + 2.0 / NaUrzadzeniu;
        Widoczny = {std::max(AObszar.MinX, AObszar.MinX + Obraz.left() / ASkala - Margines),
                    std::max(AObszar.MinY, AObszar.MaxY - Obraz.bottom() / ASkala - Margines),
                    std::min(AObszar.MaxX, AObszar.MinX + Obraz.right() / ASkala + Margines),
                    std::min(AObszar.MaxY, AObszar.MaxY - Obraz.top() / ASkala + Margines)};
        if (!AWybrane && (Widoczny.MinX > Widoczny.MaxX || Widoczny.MinY > Widoczny.MaxY))
            return;
    }
    APainter.save();
    APainter.setRenderHint(QPainter::TextAntialiasing);
    // Whole pixels only where the painter neither turns nor shears: across and down stay so.
    const bool Piksele = ANaPiksele && APainter.worldTransform().type() <= QTransform::TxScale;
    bool Wygladzone = true; // edges shaded: every text, and every figure not on whole pixels
    APainter.setRenderHint(QPainter::Antialiasing);
    const auto Wygladzaj = [&](bool ATak) {
        if (Wygladzone != ATak)
            APainter.setRenderHint(QPainter::Antialiasing, Wygladzone = ATak);
    };
    TNapisy Wlasne;
    TNapisy& Napisy = ANapisy ? *ANapisy : Wlasne;
    Napisy.Do(APainter, *this);
    for (const std::uint32_t I : AWybrane ? *AWybrane : Szukaj(Widoczny)) {
        const TObiektRysunku& O = FObiekty[I];
        if (O.Obwiednia.Szerokosc() * NaUrzadzeniu < 0.5 && O.Obwiednia.Wysokosc() * NaUrzadzeniu < 0.5)
            continue;
        if (JestTekstem(O.Rodzaj)) {
            Wygladzaj(true);
            RysujTekst(APainter, O, AObszar, ASkala, MmNaJednostke, Napisy);
            continue;
        }
        const auto P = Punkty(O);
        if (P.size() < 2) // a polyline or polygon of one point
            continue;
        const bool NaPikselach = Piksele && (O.Rodzaj == TRodzajObiektu::Prostokat || Prostopadly(P));
        Wygladzaj(!NaPikselach);
        if (O.MaLinie()) {
            QPen Pioro(Kolor(O.LineColor));
            double Szerokosc = O.LineWidth * CzescJednostkiNaSzerokoscLinii * ASkala;
            const bool Wlos = O.LineWidth == 0 || Szerokosc * Malarz < 1;
            if (NaPikselach && !Wlos) // whole pixels, never thinner than the line is
                Szerokosc = std::ceil(Szerokosc * Malarz - 1e-6) / Malarz;
            Pioro.setWidthF(Wlos ? 0 : Szerokosc);
            Pioro.setCosmetic(Wlos);
            const bool Linia = !O.MaWypelnienie() && O.Rodzaj != TRodzajObiektu::Prostokat;
            // In a picture of pixels a solid line on whole pixels, or of one segment, goes as
            // separate segments with square ends, which the raster engine fills directly; round
            // ends and joins would take a general stroker first. Hairlines have their own way.
            const bool Odcinkami =
                Piksele && Linia && !Wlos && O.LineStyle != 1 && (NaPikselach || P.size() == 2);
            if (O.LineStyle == 1) {
                // The pattern counts widths of the pen: a hairline is one device unit wide.
                const double Jednostka = Wlos ? 1.0 : Szerokosc;
                Pioro.setDashPattern({KreskaLinii * ASkala / Jednostka, PrzerwaLinii * ASkala / Jednostka});
            }
            Pioro.setCapStyle(O.LineStyle == 1 ? Qt::FlatCap : Odcinkami ? Qt::SquareCap : Qt::RoundCap);
            Pioro.setJoinStyle(Qt::RoundJoin);
            if (JakPapier(O.LineColor)) {
                // A white line on white paper: first the same line a little wider in grey, so
                // that a thin grey edge shows on each side. Only the picture: the line itself
                // stays as it is.
                QPen Obrys(Pioro);
                Obrys.setColor(QColor(128, 128, 128));
                Obrys.setCosmetic(false);
                const double Brzeg =
                    std::max(ObrysJasnejLiniiMm / MmNaJednostkeUrzadzenia(APainter), 1.0 / Malarz);
                const double Gruby = (Wlos ? 1.0 / Malarz : Szerokosc) + 2 * Brzeg;
                Obrys.setWidthF(Gruby);
                if (O.LineStyle == 1)
                    Obrys.setDashPattern({KreskaLinii * ASkala / Gruby, PrzerwaLinii * ASkala / Gruby});
                const bool Wygladzone = APainter.testRenderHint(QPainter::Antialiasing);
                APainter.setRenderHint(QPainter::Antialiasing);
                RysujLinie(APainter, Obrys, O, P, AObszar, Widoczny, ASkala, Gruby, Odcinkami, false);
                APainter.setRenderHint(QPainter::Antialiasing, Wygladzone);
            }
            APainter.setPen(Pioro);
            if ((O.LineStyle == 1 && Linia) || Odcinkami) {
                RysujLinie(APainter, Pioro, O, P, AObszar, Widoczny, ASkala, Wlos ? 1.0 : Szerokosc,
                           Odcinkami, false);
                continue;
            }
        } else {
            APainter.setPen(Qt::NoPen);
        }
        RysujLinie(APainter, APainter.pen(), O, P, AObszar, Widoczny, ASkala, 1.0, false, true);
    }
    APainter.restore();
}

// The line of an object with APioro: a dashed one in pieces (RysujPrzerywana), one that goes
// as segments (AOdcinkami) so, any other as a path, filled when AWypelnij and the object has a
// fill.
void TRysunekStandin::RysujLinie(QPainter& APainter, const QPen& APioro, const TObiektRysunku& AObiekt,
                                 std::span<const TPunktHosta> APunkty, const TObszarSchematu& AObszar,
                                 const TObszarSchematu& AWidoczny, double ASkala, double AJednostka,
                                 bool AOdcinkami, bool AWypelnij) const {
    const auto Strona = [&](const TPunktHosta& P) {
        return QPointF((P.X - AObszar.MinX) * ASkala, (AObszar.MaxY - P.Y) * ASkala);
    };
    APainter.setPen(APioro);
    const bool Linia = !AObiekt.MaWypelnienie() && AObiekt.Rodzaj != TRodzajObiektu::Prostokat;
    if (AObiekt.LineStyle == 1 && Linia) {
        RysujPrzerywana(APainter, APioro, APunkty, AObiekt.Zamkniety, AObszar, AWidoczny, ASkala, AJednostka);
        return;
    }
    if (AOdcinkami) {
        QVarLengthArray<QLineF, 8> Odcinki;
        for (std::size_t K = 1; K < APunkty.size(); ++K)
            Odcinki.append(QLineF(Strona(APunkty[K - 1]), Strona(APunkty[K])));
        if (AObiekt.Zamkniety)
            Odcinki.append(QLineF(Strona(APunkty.back()), Strona(APunkty[0])));
        APainter.drawLines(Odcinki.data(), static_cast<int>(Odcinki.size()));
        return;
    }
    QPainterPath Sciezka;
    if (AObiekt.Rodzaj == TRodzajObiektu::Prostokat) {
        Sciezka.addRect(QRectF(Strona(APunkty[0]), Strona(APunkty[1])).normalized());
    } else { // a line, polyline or polygon
        Sciezka.moveTo(Strona(APunkty[0]));
        for (std::size_t K = 1; K < APunkty.size(); ++K)
            Sciezka.lineTo(Strona(APunkty[K]));
        if (AObiekt.Zamkniety)
            Sciezka.closeSubpath();
    }
    APainter.setBrush(AWypelnij && AObiekt.MaWypelnienie() ? QBrush(Kolor(AObiekt.FillColor))
                                                           : QBrush(Qt::NoBrush));
    APainter.drawPath(Sciezka);
}

// Only the parts of the line's segments that lie in the visible part of the area (and the
// pen's width around it) are stroked, each with the dash offset it has along the whole line: a
// dashed line across a long drawing would otherwise be cut into dashes along all of its length
// at every frame, and every band of a picture would cut those of the others.
void TRysunekStandin::RysujPrzerywana(QPainter& APainter, QPen APioro, std::span<const TPunktHosta> APunkty,
                                      bool AZamkniety, const TObszarSchematu& AObszar,
                                      const TObszarSchematu& AWidoczny, double ASkala,
                                      double AJednostka) const {
    const TObszarSchematu Pole = AWidoczny.Powiekszony(APioro.widthF() / ASkala + 1 / ASkala);
    double Dlugosc = 0; // along the line so far, in device units
    const std::size_t Odcinki = APunkty.size() - (AZamkniety ? 0 : 1);
    for (std::size_t K = 0; K < Odcinki; ++K) {
        const TPunktHosta A = APunkty[K], B = APunkty[(K + 1) % APunkty.size()];
        const double DX = B.X - A.X, DY = B.Y - A.Y;
        // Liang-Barsky clipping of A + t (B - A), t in [0, 1], to the field.
        double T0 = 0, T1 = 1;
        const double Kier[4] = {-DX, DX, -DY, DY};
        const double Odl[4] = {A.X - Pole.MinX, Pole.MaxX - A.X, A.Y - Pole.MinY, Pole.MaxY - A.Y};
        for (int Bok = 0; Bok < 4 && T0 <= T1; ++Bok) {
            if (Kier[Bok] == 0) {
                if (Odl[Bok] < 0)
                    T1 = -1;
                continue;
            }
            const double T = Odl[Bok] / Kier[Bok];
            if (Kier[Bok] < 0)
                T0 = std::max(T0, T);
            else
                T1 = std::min(T1, T);
        }
        const double Odcinek = std::hypot(DX, DY) * ASkala;
        if (T0 <= T1) {
            APioro.setDashOffset((Dlugosc + T0 * Odcinek) / AJednostka);
            APainter.setPen(APioro);
            const auto Strona = [&](double AT) {
                return QPointF((A.X + AT * DX - AObszar.MinX) * ASkala,
                               (AObszar.MaxY - (A.Y + AT * DY)) * ASkala);
            };
            APainter.drawLine(Strona(T0), Strona(T1));
        }
        Dlugosc += Odcinek;
    }
}

void TRysunekStandin::RysujTekst(QPainter& APainter, const TObiektRysunku& AObiekt,
                                 const TObszarSchematu& AObszar, double ASkala, double AMmNaJednostke,
                                 TNapisy& ANapisy) const {
    const TPunktHosta Kotwica = FPunkty[AObiekt.Punkty];
    const double Lewo = LewaKrawedzTekstu(AObiekt) * ASkala;
    const double Linia = LiniaBazowaTekstu(AObiekt) * ASkala;
    // Turned about its anchor; the painter's own transformation is put back at the end.
    const QTransform Przed = APainter.worldTransform();
    const QTransform Obrot =
        QTransform(Przed)
            .translate((Kotwica.X - AObszar.MinX) * ASkala, (AObszar.MaxY - Kotwica.Y) * ASkala)
            .rotate(-AObiekt.Angle);
    APainter.setWorldTransform(Obrot);
    const double Wysokosc = AObiekt.Height * ASkala;
    if (AObiekt.Height * AMmNaJednostke < NajmniejszyTekstMm) {
        // Too small to read: a light bar where the text lies, so the page keeps its shape.
        const TCzcionka& C = Metryka(AObiekt);
        const double Skala = AObiekt.Height / WzorcowyRozmiarPx * ASkala;
        APainter.fillRect(QRectF(Lewo, -Linia - C.Wznios * Skala, AObiekt.SzerokoscTekstu * ASkala,
                                 (C.Wznios + C.Zejscie) * Skala),
                          QColor(0xC0, 0xC0, 0xC0));
        APainter.setWorldTransform(Przed);
        return;
    }
    const QPaintDevice* Urzadzenie = APainter.device();
    const double Dpi = Urzadzenie && Urzadzenie->logicalDpiY() > 0 ? Urzadzenie->logicalDpiY() : 96.0;
    // The halo: the text in white, moved a little each way (or its outline stroked as wide,
    // where the engine does that), under the text itself; the geometry stays where the
    // document put it.
    const double Odsuniecie = ObwodkaTekstu * Wysokosc;
    const TNapisy::TNapis& Napis = ANapisy.Napis(FTeksty[AObiekt.Tekst], AObiekt.FontName, Czcionka(AObiekt),
                                                 Wysokosc * 72.0 / Dpi, Odsuniecie);
    // Each copy starts its baseline at APoczatek, as drawing the text there would: across on
    // 1/64 of a unit towards zero, down exactly.
    const QPointF Poczatek(Lewo, -Linia);
    const auto Pisz = [&](QPointF APoczatek) {
        const double X = std::trunc(APoczatek.x() * 64) / 64;
        // A layout's top would be put on 1/64 of a unit too: its baseline goes by the painter.
        APainter.setWorldTransform(QTransform(Obrot).translate(0, APoczatek.y()));
        Napis.Uklad->draw(&APainter, {X, -Napis.Wznios});
    };
    APainter.setPen(Qt::white);
    if (ANapisy.Glify()) {
        const QPointF Start(std::trunc(Poczatek.x() * 64) / 64, Poczatek.y() - Napis.Wznios);
        for (const QGlyphRun& Glify : Napis.Obwodka)
            APainter.drawGlyphRun(Start, Glify);
        APainter.setPen(Qt::black);
        for (const QGlyphRun& Glify : Napis.Glify)
            APainter.drawGlyphRun(Start, Glify);
    } else if (ANapisy.ObwodkaPiorem()) {
        APainter.setPen(QPen(Qt::white, 2 * Odsuniecie, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        Pisz(Poczatek);
        APainter.setPen(Qt::black);
        Pisz(Poczatek);
    } else {
        for (const auto& [DX, DY] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
            Pisz(Poczatek + QPointF(DX * Odsuniecie, DY * Odsuniecie));
        APainter.setPen(Qt::black);
        Pisz(Poczatek);
    }
    APainter.setWorldTransform(Przed);
}

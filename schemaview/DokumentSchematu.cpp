#include "DokumentSchematu.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double CzescJednostkiNaSzerokoscLinii = 0.25; // LineWidth counts quarters of a unit
constexpr double WzorcowyRozmiarCzcionki = 100.0;       // px; metrics scale linearly from it

// A text's box around its anchor in its own frame (X along the text, Y upwards), in schema
// units: laid out as the stand-in's renderer lays it out.
struct TUkladTekstu {
    double Lewo, Dol, Prawo, Gora;
};

class TMetrykiCzcionek {
public:
    TUkladTekstu Uklad(const TWywolanieHosta& ATekst) {
        const std::string& Nazwa = ATekst.Tekst("FontName");
        auto Pozycja = FMetryki.find(Nazwa);
        if (Pozycja == FMetryki.end()) {
            QFont Font(QString::fromStdString(Nazwa));
            Font.setPixelSize(static_cast<int>(WzorcowyRozmiarCzcionki));
            Pozycja = FMetryki.emplace(Nazwa, QFontMetricsF(Font)).first;
        }
        const QFontMetricsF& M = Pozycja->second;
        const double Skala = ATekst.Double("Height") / WzorcowyRozmiarCzcionki;
        const double Szerokosc = M.horizontalAdvance(QString::fromStdString(ATekst.Tekst("Text")));
        const double Gora = M.ascent(), Dol = M.descent();
        const int Poziom = ATekst.Int("HorzAlign");
        const double Lewo = Poziom == 1 ? -Szerokosc / 2 : Poziom == 2 ? -Szerokosc : 0.0;
        const double Linia = ATekst.Int("VertAlign") == 1 ? (Dol - Gora) / 2 : 0.0;
        return {Lewo * Skala, (Linia - Dol) * Skala, (Lewo + Szerokosc) * Skala, (Linia + Gora) * Skala};
    }

private:
    std::unordered_map<std::string, QFontMetricsF> FMetryki;
};

TMetrykiCzcionek& Metryki() {
    static TMetrykiCzcionek Wspolne;
    return Wspolne;
}

// The corners of the text's box in schema units, counter-clockwise from its bottom left.
std::vector<TPunktHosta> Ramka(const TWywolanieHosta& ATekst) {
    const TUkladTekstu U = Metryki().Uklad(ATekst);
    const double Kat = ATekst.Double("Angle") * M_PI / 180.0;
    const double Cos = std::cos(Kat), Sin = std::sin(Kat);
    const double X = ATekst.Double("X"), Y = ATekst.Double("Y");
    std::vector<TPunktHosta> Wynik;
    for (const auto& [U1, U2] : {std::pair{U.Lewo, U.Dol}, std::pair{U.Prawo, U.Dol}, std::pair{U.Prawo, U.Gora},
                                 std::pair{U.Lewo, U.Gora}})
        Wynik.push_back({X + U1 * Cos - U2 * Sin, Y + U1 * Sin + U2 * Cos});
    return Wynik;
}

bool TekstHosta(const TWywolanieHosta& A) {
    return A.Operacja == "AddText" || A.Operacja == "AddElementText";
}

double OdlegloscOdOdcinka(const TPunktHosta& P, const TPunktHosta& A, const TPunktHosta& B) {
    const double DX = B.X - A.X, DY = B.Y - A.Y;
    const double Dlugosc2 = DX * DX + DY * DY;
    double T = Dlugosc2 > 0 ? ((P.X - A.X) * DX + (P.Y - A.Y) * DY) / Dlugosc2 : 0.0;
    T = std::clamp(T, 0.0, 1.0);
    return std::hypot(P.X - (A.X + T * DX), P.Y - (A.Y + T * DY));
}

// Even-odd rule, as a filled path is painted.
bool WewnatrzWielokata(const TPunktHosta& P, const std::vector<TPunktHosta>& AWierzcholki) {
    bool Wewnatrz = false;
    for (std::size_t I = 0, J = AWierzcholki.size() - 1; I < AWierzcholki.size(); J = I++) {
        const TPunktHosta& A = AWierzcholki[I];
        const TPunktHosta& B = AWierzcholki[J];
        if ((A.Y > P.Y) != (B.Y > P.Y) && P.X < (B.X - A.X) * (P.Y - A.Y) / (B.Y - A.Y) + A.X)
            Wewnatrz = !Wewnatrz;
    }
    return Wewnatrz;
}

// The outline of a shape as a list of vertices; AZamkniety when its last vertex joins the first.
std::vector<TPunktHosta> Wierzcholki(const TWywolanieHosta& A, bool& AZamkniety) {
    AZamkniety = false;
    if (A.Operacja == "AddLine")
        return {{A.Double("X1"), A.Double("Y1")}, {A.Double("X2"), A.Double("Y2")}};
    if (A.Operacja == "AddRectangle") {
        AZamkniety = true;
        const double L = A.Double("Left"), T = A.Double("Top"), R = A.Double("Right"), B = A.Double("Bottom");
        return {{L, T}, {R, T}, {R, B}, {L, B}};
    }
    AZamkniety = A.Bool("Closed");
    return A.Punkty;
}

} // namespace

void TObszarSchematu::Obejmij(const TObszarSchematu& A) {
    MinX = std::min(MinX, A.MinX);
    MinY = std::min(MinY, A.MinY);
    MaxX = std::max(MaxX, A.MaxX);
    MaxY = std::max(MaxY, A.MaxY);
}

TDokumentSchematu::TDokumentSchematu(std::shared_ptr<const TStandinSchema> ASchemat)
    : FSchemat(std::move(ASchemat)) {
    const std::vector<TWywolanieHosta>& Obiekty = FSchemat->Obiekty();
    FObiekty.resize(Obiekty.size());
    FPrzylaczone.resize(Obiekty.size());
    FRodzice.assign(Obiekty.size(), 0);
    FPowiazane.resize(Obiekty.size());
    FCzyWezel.assign(Obiekty.size(), false);

    bool Pierwszy = true;
    std::vector<int> TekstyElementow; // AddText naming an element id, placed once fibres are known
    for (std::size_t I = 0; I < Obiekty.size(); ++I) {
        const TWywolanieHosta& W = Obiekty[I];
        TObiektSchematu& O = FObiekty[I];
        std::vector<TPunktHosta> Punkty;
        double Polowa = 0; // half the line's width
        if (TekstHosta(W)) {
            O.Rodzaj = TRodzajObiektu::Tekst;
            Punkty = Ramka(W);
            const double Wysokosc = W.Double("Height");
            if (FNajmniejszyTekst == 0 || (Wysokosc > 0 && Wysokosc < FNajmniejszyTekst))
                FNajmniejszyTekst = Wysokosc;
            if (W.Operacja == "AddElementText")
                O.Element = {W.Int("SchemaType"), W.Int("ElementId")};
            else if (W.Int("TextElementId") > 0)
                TekstyElementow.push_back(static_cast<int>(I) + 1);
        } else {
            bool Zamkniety = false;
            Punkty = Wierzcholki(W, Zamkniety);
            Polowa = W.Int("LineWidth") * CzescJednostkiNaSzerokoscLinii / 2;
            const TColor Wypelnienie = W.Int(W.Operacja == "AddLine" ? "LineColor" : "FillColor");
            if (W.Operacja == "AddLine") {
                O.Rodzaj = TRodzajObiektu::Linia;
            } else if (W.Operacja == "AddRectangle") {
                O.Rodzaj = TRodzajObiektu::Prostokat;
                O.Wypelniony = W.Bool("Filled") && Wypelnienie != clBrakWypelnienia;
                O.Element = {W.Int("SchemaType"), W.Int("ElementId")};
            } else if (W.Operacja == "AddPolyline") {
                O.Rodzaj = TRodzajObiektu::Lamana;
                O.Wypelniony = Zamkniety && Wypelnienie != clBrakWypelnienia;
                O.Element = {W.Int("SchemaType"), W.Int("ElementId")};
            } else {
                O.Rodzaj = TRodzajObiektu::Wielokat;
                O.Wypelniony = W.Bool("Filled") && Wypelnienie != clBrakWypelnienia;
            }
        }
        if (!O.Element.Jest())
            O.Element = {};
        if (Punkty.empty()) {
            O.Obszar = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
        } else {
            O.Obszar = {Punkty[0].X, Punkty[0].Y, Punkty[0].X, Punkty[0].Y};
            for (const TPunktHosta& P : Punkty)
                O.Obszar.Obejmij({P.X, P.Y, P.X, P.Y});
            O.Obszar = {O.Obszar.MinX - Polowa, O.Obszar.MinY - Polowa, O.Obszar.MaxX + Polowa,
                        O.Obszar.MaxY + Polowa};
            if (Pierwszy)
                FZasieg = O.Obszar;
            else
                FZasieg.Obejmij(O.Obszar);
            Pierwszy = false;
        }
        if (O.Element.Jest()) {
            auto& Lista = FElementy[Klucz(O.Element)];
            if (Lista.empty())
                FKolejnoscElementow.push_back(O.Element);
            Lista.push_back(static_cast<int>(I) + 1);
        }
    }
    for (const int Id : TekstyElementow) {
        const TKluczElementu Wlokno{tsObiektWlokna, Wywolanie(Id).Int("TextElementId")};
        const auto Pozycja = FElementy.find(Klucz(Wlokno));
        if (Pozycja == FElementy.end())
            continue;
        FObiekty[Indeks(Id)].Element = Wlokno;
        auto& Lista = Pozycja->second;
        Lista.insert(std::upper_bound(Lista.begin(), Lista.end(), Id), Id);
    }

    auto DodajRaz = [](std::vector<int>& ALista, int AId) {
        if (std::find(ALista.begin(), ALista.end(), AId) == ALista.end())
            ALista.push_back(AId);
    };
    const int Liczba = LiczbaObiektow();
    auto Znany = [Liczba](int AId) { return AId >= 1 && AId <= Liczba; };
    for (const TPrzylaczenieHosta& P : FSchemat->Przylaczenia()) {
        if (!Znany(P.ParentObjectId) || !Znany(P.ObjectId))
            continue;
        DodajRaz(FPrzylaczone[Indeks(P.ParentObjectId)], P.ObjectId);
        if (FRodzice[Indeks(P.ObjectId)] == 0)
            FRodzice[Indeks(P.ObjectId)] = P.ParentObjectId;
    }
    for (const TPolaczenieHosta& P : FSchemat->Polaczenia()) {
        if (!Znany(P.TargetObjectId) || !Znany(P.LineObjectId))
            continue;
        DodajRaz(FPowiazane[Indeks(P.TargetObjectId)], P.LineObjectId);
        DodajRaz(FPowiazane[Indeks(P.LineObjectId)], P.TargetObjectId);
    }
    for (int Id = 1; Id <= Liczba; ++Id) {
        const TWywolanieHosta& W = Wywolanie(Id);
        if (W.Operacja == "AddPolyline" && W.Bool("Closed") && W.Int("ShapeKind") == 4 &&
            W.Int("ShapeVariant") == 2 && FRodzice[Indeks(Id)] == 0) {
            FWezly.push_back(Id);
            FCzyWezel[Indeks(Id)] = true;
        }
    }
    for (const TWywolanieHosta& W : FSchemat->Wywolania())
        if (W.Operacja == "GetElementID" && W.Status == S_OK) {
            FElementIdDokumentu = W.Int("ElementId");
            break;
        }
}

const std::vector<int>& TDokumentSchematu::ObiektyElementu(const TKluczElementu& AElement) const {
    static const std::vector<int> Brak;
    const auto Pozycja = FElementy.find(Klucz(AElement));
    return Pozycja == FElementy.end() ? Brak : Pozycja->second;
}

bool TDokumentSchematu::JestWezlem(int AObjectId) const {
    return AObjectId >= 1 && AObjectId <= LiczbaObiektow() && FCzyWezel[Indeks(AObjectId)];
}

std::string TDokumentSchematu::OpisWezla(int AObjectId) const {
    std::string Opis;
    int Teksty = 0;
    for (const int Id : Przylaczone(AObjectId)) {
        if (!JestTekstem(Id) || Tekst(Id).empty())
            continue;
        Opis += (Teksty ? " " : "") + Tekst(Id);
        if (++Teksty == 2)
            break;
    }
    return Opis;
}

const std::string& TDokumentSchematu::Tekst(int AObjectId) const {
    return Wywolanie(AObjectId).Tekst("Text");
}

std::vector<TPunktHosta> TDokumentSchematu::RamkaTekstu(int AObjectId) const {
    return Ramka(Wywolanie(AObjectId));
}

double TDokumentSchematu::Odleglosc(int AObjectId, const TPunktHosta& P) const {
    const TWywolanieHosta& W = Wywolanie(AObjectId);
    const TObiektSchematu& O = Obiekt(AObjectId);
    if (O.Rodzaj == TRodzajObiektu::Tekst)
        return WewnatrzWielokata(P, Ramka(W)) ? 0.0 : std::numeric_limits<double>::infinity();
    bool Zamkniety = false;
    const std::vector<TPunktHosta> Punkty = Wierzcholki(W, Zamkniety);
    if (Punkty.empty())
        return std::numeric_limits<double>::infinity();
    if (O.Wypelniony && Punkty.size() >= 3 && WewnatrzWielokata(P, Punkty))
        return 0.0;
    double Najblizej = std::hypot(P.X - Punkty[0].X, P.Y - Punkty[0].Y);
    for (std::size_t I = 1; I < Punkty.size(); ++I)
        Najblizej = std::min(Najblizej, OdlegloscOdOdcinka(P, Punkty[I - 1], Punkty[I]));
    if (Zamkniety && Punkty.size() >= 2)
        Najblizej = std::min(Najblizej, OdlegloscOdOdcinka(P, Punkty.back(), Punkty.front()));
    return std::max(0.0, Najblizej - W.Int("LineWidth") * CzescJednostkiNaSzerokoscLinii / 2);
}

int TDokumentSchematu::Trafienie(const TPunktHosta& P, double ATolerancja) const {
    int Tekst = 0;
    int Ksztalt = 0;
    double Najblizej = std::numeric_limits<double>::infinity();
    const TObszarSchematu Okolica{P.X - ATolerancja, P.Y - ATolerancja, P.X + ATolerancja, P.Y + ATolerancja};
    for (int Id = 1; Id <= LiczbaObiektow(); ++Id) {
        const TObiektSchematu& O = FObiekty[Indeks(Id)];
        if (!O.Obszar.Przecina(Okolica))
            continue;
        if (O.Rodzaj == TRodzajObiektu::Tekst) {
            if (Odleglosc(Id, P) == 0)
                Tekst = Id;
            continue;
        }
        const double D = Odleglosc(Id, P);
        if (D <= ATolerancja && D <= Najblizej) {
            Najblizej = D;
            Ksztalt = Id;
        }
    }
    return Tekst ? Tekst : Ksztalt;
}

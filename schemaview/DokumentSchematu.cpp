/*
 * Builds the viewer's model of a schema document from the host's calls. Each call goes through
 * TZbior::Przyjmij, which adds it to the drawing, remembers which call drew each object, collects
 * closed boxes as node candidates and keeps the document's element id. The private constructor
 * then runs Uzupelnij once to derive each object's element, the element index, the attachment and
 * binding maps, the route nodes, the smallest text height and the widest line. After that every
 * query is const: hit testing takes candidates from the drawing's spatial index and measures each
 * with Odleglosc. Object ids 1..LiczbaObiektow map to vector index id − 1 throughout.
 */
#include "DokumentSchematu.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <future>
#include <limits>
#include <numbers>

namespace {

// Half the widest line widens the hit search box: LineWidth 4 gives 4 × 0.25 / 2 = 0.5 units.
constexpr double CzescJednostkiNaSzerokoscLinii = 0.25; // LineWidth counts quarters of a unit

// Projects P onto AB and clamps the parameter T to [0, 1], so points beyond an end measure to that
// end. A zero-length segment uses T = 0, the distance to A. Example: A(0,0), B(10,0), P(15,3)
// gives T = 150/100 = 1.5, clamped to 1, and a distance of hypot(5, 3) ≈ 5.83.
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
    // J trails I, starting at the last vertex, so the closing edge is tested too. With no
    // vertices, size() − 1 wraps around but the loop never runs, and the answer is false.
    for (std::size_t I = 0, J = AWierzcholki.size() - 1; I < AWierzcholki.size(); J = I++) {
        const TPunktHosta& A = AWierzcholki[I];
        const TPunktHosta& B = AWierzcholki[J];
        // The edge must straddle the horizontal line through P, which also keeps B.Y − A.Y from
        // being zero. The crossing's X must lie right of P; each such crossing flips the answer.
        if ((A.Y > P.Y) != (B.Y > P.Y) && P.X < (B.X - A.X) * (P.Y - A.Y) / (B.Y - A.Y) + A.X)
            Wewnatrz = !Wewnatrz;
    }
    return Wewnatrz;
}

// Appends only ids not yet present, keeping the order in which they were first seen. The search is
// linear in the list's length.
void DodajRaz(std::vector<int>& ALista, int AId) {
    if (std::find(ALista.begin(), ALista.end(), AId) == ALista.end())
        ALista.push_back(AId);
}

} // namespace

// ANumer is the call's number among all of the document's calls. It is kept for every successful
// call that names an object, so Wywolanie can rebuild that call later. Only the first GetElementID
// that yields a non-zero id is kept.
void TDokumentSchematu::TZbior::Przyjmij(const TWywolanieHosta& W, std::size_t ANumer) {
    Rysunek.Dodaj(W);
    if (W.Status == S_OK && W.ObjectId != 0) {
        WywolaniaObiektow.push_back(ANumer);
        if (W.Operacja == "AddPolyline" && W.Bool("Closed") && W.Int("ShapeKind") == 4 &&
            W.Int("ShapeVariant") == 2)
            KandydaciNaWezly.push_back(W.ObjectId);
    } else if (W.Operacja == "GetElementID" && W.Status == S_OK && ElementIdDokumentu == 0) {
        ElementIdDokumentu = W.Int("ElementId");
    }
}

// With ARysowane, only the listed calls are read, in list order, under their own numbers. Without
// it, every call is read and numbered from 0 in order.
TDokumentSchematu::TZbior TDokumentSchematu::Zbierz(const TStandinSchema& ASchemat,
                                                    const std::vector<std::size_t>* ARysowane) {
    TDokumentSchematu::TZbior Zbior;
    if (ARysowane) {
        for (const std::size_t Numer : *ARysowane)
            Zbior.Przyjmij(ASchemat.Wywolanie(Numer), Numer);
    } else {
        std::size_t Numer = 0;
        ASchemat.PrzegladajWywolania([&](const TWywolanieHosta& W) { Zbior.Przyjmij(W, Numer++); });
    }
    return Zbior;
}

TDokumentSchematu::TDokumentSchematu(std::shared_ptr<TStandinSchema> ASchemat,
                                     const std::vector<std::size_t>* ARysowane)
    : TDokumentSchematu(ASchemat, Zbierz(*ASchemat, ARysowane)) {}

// The trace is replayed on another thread while this thread builds the drawing from the same text.
// Tresc is shared by reference, so it must outlive the task.
std::unique_ptr<TDokumentSchematu> TDokumentSchematu::Otworz(const std::string& APlik) {
    const TTrescSladu Tresc(APlik);
    std::future<TSladSchematu> Odczyt =
        std::async(std::launch::async, [&Tresc, &APlik] { return WczytajSlad(Tresc.Tekst(), APlik); });
    TZbior Zbior;
    try {
        PrzegladajRysowane(Tresc.Tekst(), [&Zbior](const TWywolanieHosta& W, std::size_t ANumer) {
            Zbior.Przyjmij(W, ANumer);
        });
    } catch (...) {
        // wait() does not rethrow. If both sides fail, the drawing's exception propagates and the
        // reading's exception is dropped.
        Odczyt.wait(); // the reading uses the text
        throw;
    }
    // A trace that cannot be read raises here: nothing is shown. One that can was replayed
    // exactly as written, so the drawing built from its lines is the document's.
    TSladSchematu Slad = Odczyt.get();
    std::unique_ptr<TDokumentSchematu> Dokument(
        new TDokumentSchematu(std::move(Slad.Schemat), std::move(Zbior)));
    // Only set here: documents made by the other constructors report 0.
    Dokument->FSkroconeTeksty = Slad.SkroconeTeksty;
    return Dokument;
}

TDokumentSchematu::TDokumentSchematu(std::shared_ptr<TStandinSchema> ASchemat, TZbior&& AZbior)
    : FSchemat(std::move(ASchemat)), FRysunek(std::move(AZbior.Rysunek)),
      FWywolaniaObiektow(std::move(AZbior.WywolaniaObiektow)),
      FElementIdDokumentu(AZbior.ElementIdDokumentu) {
    // Runs after every member is initialised, because Uzupelnij reads FRysunek and FSchemat.
    Uzupelnij(AZbior.KandydaciNaWezly);
}

// Texts that name an element id are deferred to a second pass: a text joins a fibre only if some
// non-text object already registered that fibre element in the first pass.
void TDokumentSchematu::Uzupelnij(const std::vector<int>& AKandydaciNaWezly) {
    // The ids are the host's 1, 2, 3, ...: object i is at place i - 1.
    const int Liczba = LiczbaObiektow();
    FElementyObiektow.resize(static_cast<std::size_t>(Liczba));
    std::vector<int> TekstyElementow; // AddText naming an element id, placed once fibres are known
    for (int Id = 1; Id <= Liczba; ++Id) {
        const TObiektRysunku& O = Obiekt(Id);
        // FNajmniejszyTekst stays 0 until the first text with a positive height; after that it
        // keeps the smallest height seen.
        if (JestTekstem(Id) && O.Height > 0 && (FNajmniejszyTekst == 0 || O.Height < FNajmniejszyTekst))
            FNajmniejszyTekst = O.Height;
        FNajszerszaLinia = std::max(FNajszerszaLinia, O.LineWidth);
        if (O.ElementId <= 0)
            continue;
        if (O.Rodzaj == TRodzajObiektu::Tekst) {
            TekstyElementow.push_back(Id);
            continue;
        }
        const TKluczElementu Element{O.SchemaType, O.ElementId};
        FElementyObiektow[Indeks(Id)] = Element;
        auto& Lista = FElementy[Klucz(Element)];
        // An element enters FKolejnoscElementow with its first object, which fixes the order
        // Elementy() returns.
        if (Lista.empty())
            FKolejnoscElementow.push_back(Element);
        Lista.push_back(Id);
    }
    for (const int Id : TekstyElementow) {
        const TKluczElementu Wlokno{tsObiektWlokna, Obiekt(Id).ElementId};
        const auto Pozycja = FElementy.find(Klucz(Wlokno));
        // A text naming an id with no fibre keeps the default key, which belongs to no element.
        if (Pozycja == FElementy.end())
            continue;
        FElementyObiektow[Indeks(Id)] = Wlokno;
        auto& Lista = Pozycja->second;
        // The first pass appended ids in ascending order, so upper_bound keeps each list sorted.
        // Example: fibre objects {3, 7} plus text 5 give {3, 5, 7}.
        Lista.insert(std::upper_bound(Lista.begin(), Lista.end(), Id), Id);
    }

    // Attachments and bindings that mention ids outside 1..Liczba are skipped.
    auto Znany = [Liczba](int AId) { return AId >= 1 && AId <= Liczba; };
    for (const TPrzylaczenieHosta& P : FSchemat->Przylaczenia())
        if (Znany(P.ParentObjectId) && Znany(P.ObjectId))
            DodajRaz(FPrzylaczone[P.ParentObjectId], P.ObjectId);
    for (const TPolaczenieHosta& P : FSchemat->Polaczenia()) {
        if (!Znany(P.TargetObjectId) || !Znany(P.LineObjectId))
            continue;
        // Bindings are stored in both directions, so Powiazane answers for either end of a line.
        DodajRaz(FPowiazane[P.TargetObjectId], P.LineObjectId);
        DodajRaz(FPowiazane[P.LineObjectId], P.TargetObjectId);
    }
    // A candidate becomes a node only if the drawing records no parent for it.
    for (const int Id : AKandydaciNaWezly)
        if (Rodzic(Id) == 0)
            FWezly.push_back(Id);
}

TWywolanieHosta TDokumentSchematu::Wywolanie(int AObjectId) const {
    return FSchemat->Wywolanie(FWywolaniaObiektow[Indeks(AObjectId)]);
}

const std::vector<int>& TDokumentSchematu::Przylaczone(int AObjectId) const {
    // The static empty list gives unknown ids a reference that stays valid, and find() adds no
    // entry to the map.
    static const std::vector<int> Brak;
    const auto Pozycja = FPrzylaczone.find(AObjectId);
    return Pozycja == FPrzylaczone.end() ? Brak : Pozycja->second;
}

const std::vector<int>& TDokumentSchematu::Powiazane(int AObjectId) const {
    static const std::vector<int> Brak;
    const auto Pozycja = FPowiazane.find(AObjectId);
    return Pozycja == FPowiazane.end() ? Brak : Pozycja->second;
}

const std::vector<int>& TDokumentSchematu::ObiektyElementu(const TKluczElementu& AElement) const {
    static const std::vector<int> Brak;
    const auto Pozycja = FElementy.find(Klucz(AElement));
    return Pozycja == FElementy.end() ? Brak : Pozycja->second;
}

// Takes the attached texts in attachment order, skipping empty ones, and stops after two. Example:
// texts "12" and "Szafa" give "12 Szafa".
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

// Counts the objects whose index boxes meet the node's box. On a tie the earlier node keeps the
// lead, and with no nodes the result is 0.
int TDokumentSchematu::NajbardziejZajetyWezel() const {
    int Wynik = 0;
    std::size_t Najwiecej = 0;
    for (const int Wezel : FWezly) {
        const std::size_t Liczba = FRysunek.Szukaj(Obiekt(Wezel).Obwiednia).size();
        if (Liczba > Najwiecej) {
            Najwiecej = Liczba;
            Wynik = Wezel;
        }
    }
    return Wynik;
}

// Builds the box in the text's own frame and then rotates it by Angle (degrees, counter-clockwise
// with Y up) about the first point. The left edge and baseline come from the drawing, the width
// from SzerokoscTekstu, and descent and ascent are font metrics scaled by Height over
// WzorcowyRozmiarPx. Example: at Angle 90, the corner (Prawo, Dol) maps to (Kotwica.X − Dol,
// Kotwica.Y + Prawo).
std::vector<TPunktHosta> TDokumentSchematu::RamkaTekstu(int AObjectId) const {
    const TObiektRysunku& O = Obiekt(AObjectId);
    const QFontMetricsF Metryka(FRysunek.Czcionka(O));
    const double Skala = O.Height / TRysunekStandin::WzorcowyRozmiarPx;
    const double Lewo = FRysunek.LewaKrawedzTekstu(O);
    const double Linia = FRysunek.LiniaBazowaTekstu(O);
    const double Dol = Linia - Metryka.descent() * Skala;
    const double Gora = Linia + Metryka.ascent() * Skala;
    const double Prawo = Lewo + O.SzerokoscTekstu;
    const double Kat = O.Angle * std::numbers::pi / 180.0;
    const double Cos = std::cos(Kat), Sin = std::sin(Kat);
    const TPunktHosta Kotwica = FRysunek.Punkty(O)[0];
    std::vector<TPunktHosta> Wynik;
    for (const auto& [X, Y] :
         {std::pair{Lewo, Dol}, std::pair{Prawo, Dol}, std::pair{Prawo, Gora}, std::pair{Lewo, Gora}})
        Wynik.push_back({Kotwica.X + X * Cos - Y * Sin, Kotwica.Y + X * Sin + Y * Cos});
    return Wynik;
}

double TDokumentSchematu::Odleglosc(int AObjectId, const TPunktHosta& P) const {
    const TObiektRysunku& O = Obiekt(AObjectId);
    if (::JestTekstem(O.Rodzaj))
        return WewnatrzWielokata(P, RamkaTekstu(AObjectId)) ? 0.0 : std::numeric_limits<double>::infinity();
    const auto Punkty = FRysunek.Punkty(O);
    std::vector<TPunktHosta> Obrys(Punkty.begin(), Punkty.end());
    bool Zamkniety = O.Zamkniety;
    // A rectangle stored as two opposite corners is expanded to its four corners and treated as
    // closed.
    if (O.Rodzaj == TRodzajObiektu::Prostokat && Obrys.size() == 2) {
        const TPunktHosta A = Obrys[0], B = Obrys[1];
        Obrys = {{A.X, A.Y}, {B.X, A.Y}, {B.X, B.Y}, {A.X, B.Y}};
        Zamkniety = true;
    }
    if (Obrys.empty())
        return std::numeric_limits<double>::infinity();
    // Fewer than three points enclose nothing, so the inside test is skipped.
    if (O.MaWypelnienie() && Obrys.size() >= 3 && WewnatrzWielokata(P, Obrys))
        return 0.0;
    // Starting from the first point alone also covers an object with a single point.
    double Najblizej = std::hypot(P.X - Obrys[0].X, P.Y - Obrys[0].Y);
    for (std::size_t I = 1; I < Obrys.size(); ++I)
        Najblizej = std::min(Najblizej, OdlegloscOdOdcinka(P, Obrys[I - 1], Obrys[I]));
    if (Zamkniety && Obrys.size() >= 2)
        Najblizej = std::min(Najblizej, OdlegloscOdOdcinka(P, Obrys.back(), Obrys.front()));
    // The half stroke width is subtracted, never below 0. Example: LineWidth 8 gives 1 unit, so a
    // point 1.5 units from the centre line measures 0.5.
    return std::max(0.0, Najblizej - O.LineWidth * CzescJednostkiNaSzerokoscLinii / 2);
}

// Among texts, a later candidate that holds P replaces an earlier one. Among shapes, a later
// candidate at the same or a smaller distance replaces an earlier one. Any text hit outranks every
// shape.
int TDokumentSchematu::Trafienie(const TPunktHosta& P, double ATolerancja) const {
    int Tekst = 0;
    int Ksztalt = 0;
    double Najblizej = std::numeric_limits<double>::infinity();
    // A line's box holds its centre line only: the widest line reaches further by half its width.
    const TObszarSchematu Okolica = TObszarSchematu{P.X, P.Y, P.X, P.Y}.Powiekszony(
        ATolerancja + FNajszerszaLinia * CzescJednostkiNaSzerokoscLinii / 2);
    for (const std::uint32_t Indeks : FRysunek.Szukaj(Okolica)) {
        const int Id = FRysunek.Obiekty()[Indeks].ObjectId;
        const double D = Odleglosc(Id, P);
        if (JestTekstem(Id)) {
            if (D == 0)
                Tekst = Id;
        } else if (D <= ATolerancja && D <= Najblizej) {
            Najblizej = D;
            Ksztalt = Id;
        }
    }
    return Tekst ? Tekst : Ksztalt;
}

/*
 * Gathers what lights up when an object is clicked: the objects of its element (or the object
 * alone when it has none), the objects attached to or bound to each of them, the distinct texts of
 * the own and attached objects, and the route nodes crossed by the element's open lines. Sledz
 * takes the own objects from WlasneObiekty, widens them through the document's attachment and
 * binding lists, and finds nodes by clipping each line segment against every node's box with
 * Wejscie.
 */
#include "SledzenieElementu.h"

#include <algorithm>
#include <utility>

namespace {

// Where the segment A-B enters the box (0 when A lies inside), or a value above 1 when it
// misses it: clipping by the box's four sides.
double Wejscie(const TPunktHosta& A, const TPunktHosta& B, const TObszarSchematu& AObszar) {
    // T0 and T1 bound the part of A-B still inside the box. For A=(0,5), B=(10,5) and a box of X
    // 2..4, Y 0..10, the X pass gives 0.2..0.4 and the Y pass keeps it, so 0.2 is returned.
    double T0 = 0, T1 = 1;
    const double D[2] = {B.X - A.X, B.Y - A.Y};
    const double Od[2] = {A.X, A.Y};
    const double Min[2] = {AObszar.MinX, AObszar.MinY};
    const double Max[2] = {AObszar.MaxX, AObszar.MaxY};
    for (int Os = 0; Os < 2; ++Os) {
        // A segment parallel to this axis lies wholly inside this pair of sides or wholly outside
        // them.
        if (D[Os] == 0) {
            if (Od[Os] < Min[Os] || Od[Os] > Max[Os])
                return 2;
            continue;
        }
        double TA = (Min[Os] - Od[Os]) / D[Os];
        double TB = (Max[Os] - Od[Os]) / D[Os];
        if (TA > TB)
            std::swap(TA, TB);
        T0 = std::max(T0, TA);
        T1 = std::min(T1, TB);
        // Entering after leaving means a miss; 2 is above 1, so the caller's T <= 1 test drops it.
        if (T0 > T1)
            return 2;
    }
    return T0;
}

} // namespace

std::vector<int> WlasneObiekty(const TDokumentSchematu& ADokument, int AObjectId) {
    const TKluczElementu Element = ADokument.Element(AObjectId);
    if (!Element.Jest())
        return {AObjectId};
    return ADokument.ObiektyElementu(Element);
}

TSledzenie Sledz(const TDokumentSchematu& ADokument, int AObjectId) {
    TSledzenie Wynik;
    Wynik.Wskazany = AObjectId;
    Wynik.Element = ADokument.Element(AObjectId);
    const std::vector<int> Wlasne = WlasneObiekty(ADokument, AObjectId);

    // Attached objects are kept apart because the texts come from own and attached objects only,
    // never from bound partners.
    std::vector<int> Przylaczone;
    for (const int Id : Wlasne) {
        Wynik.Obiekty.push_back(Id);
        for (const int Dziecko : ADokument.Przylaczone(Id)) {
            Wynik.Obiekty.push_back(Dziecko);
            Przylaczone.push_back(Dziecko);
        }
        for (const int Partner : ADokument.Powiazane(Id))
            Wynik.Obiekty.push_back(Partner);
    }
    // An object can be attached or bound to several own objects; sorting and unique give each one
    // once, ascending.
    std::sort(Wynik.Obiekty.begin(), Wynik.Obiekty.end());
    Wynik.Obiekty.erase(std::unique(Wynik.Obiekty.begin(), Wynik.Obiekty.end()), Wynik.Obiekty.end());

    std::vector<int> Teksty = Wlasne;
    Teksty.insert(Teksty.end(), Przylaczone.begin(), Przylaczone.end());
    // Texts are taken in ascending object id, and the find keeps only the first of equal texts.
    std::sort(Teksty.begin(), Teksty.end());
    for (const int Id : Teksty)
        if (ADokument.JestTekstem(Id) &&
            std::find(Wynik.Teksty.begin(), Wynik.Teksty.end(), ADokument.Tekst(Id)) == Wynik.Teksty.end())
            Wynik.Teksty.push_back(ADokument.Tekst(Id));

    // Only lines and open polylines lead to nodes; closed polylines and other kinds are skipped.
    for (const int Id : Wlasne) {
        const TObiektRysunku& O = ADokument.Obiekt(Id);
        const bool Otwarta =
            O.Rodzaj == TRodzajObiektu::Linia || (O.Rodzaj == TRodzajObiektu::Lamana && !O.Zamkniety);
        if (!Otwarta)
            continue;
        const auto Punkty = ADokument.Rysunek().Punkty(O);
        for (std::size_t I = 1; I < Punkty.size(); ++I) {
            std::vector<std::pair<double, int>> Wejscia;
            // Every node's box is tested against every segment, so the work grows with segments
            // times nodes.
            for (const int Wezel : ADokument.Wezly()) {
                const double T = Wejscie(Punkty[I - 1], Punkty[I], ADokument.Obiekt(Wezel).Obwiednia);
                if (T <= 1)
                    Wejscia.emplace_back(T, Wezel);
            }
            // Ordering by T lists the nodes in the order the segment enters them; equal T falls
            // back on the node id.
            std::sort(Wejscia.begin(), Wejscia.end());
            // Only a repeat right after itself is dropped, so a node crossed by two adjacent
            // segments is named once but can come again after another node.
            for (const auto& [T, Wezel] : Wejscia)
                if (Wynik.Wezly.empty() || Wynik.Wezly.back() != Wezel)
                    Wynik.Wezly.push_back(Wezel);
        }
    }
    return Wynik;
}

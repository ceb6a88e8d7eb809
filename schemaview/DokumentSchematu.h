// The schema document as the viewer sees it: the stand-in document's drawing (the renderer's
// records and spatial index), the elements the objects belong to, what is attached and bound
// to what, the route nodes, and which object a point of the drawing falls on.
//
// An element is a schema type and an element id (ElementId > 0): ids are unique only within a
// type, so a fibre 243 and a port 243 are different elements. A plain text (AddText) names only
// an element id (TextElementId); the drawing gives it to a fibre's route text, so it joins the
// fibre (schema type 10048) of that id when there is one.
//
// Text boxes need font metrics: a QGuiApplication must exist.
#pragma once

#include "RysunekStandin.h"
#include "SladSchematu.h"
#include "StandinHost.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

constexpr int tsObiektWlokna = 10048; // the schema type of a fibre's drawn objects

struct TKluczElementu {
    int SchemaType = 0;
    int ElementId = 0; // 0: the object belongs to no element
    bool Jest() const { return ElementId > 0; }
    bool operator==(const TKluczElementu&) const = default;
};

class TDokumentSchematu {
public:
    // Objects 1..LiczbaObiektow(); the document keeps the stand-in document alive. ARysowane,
    // when given, lists the calls that draw an object, attach one or tell the element id (as
    // reading a trace finds them): only those are read, not every call.
    explicit TDokumentSchematu(std::shared_ptr<TStandinSchema> ASchemat,
                               const std::vector<std::size_t>* ARysowane = nullptr);
    // A document read from a trace.
    explicit TDokumentSchematu(const TSladSchematu& ASlad)
        : TDokumentSchematu(ASlad.Schemat, &ASlad.Rysowane) {}
    // The trace file APlik read as a document: the trace is replayed on another thread while
    // this one builds the drawing from the same lines. Raises what WczytajSlad raises.
    static std::unique_ptr<TDokumentSchematu> Otworz(const std::string& APlik);

    const TStandinSchema& Schemat() const { return *FSchemat; }
    // The document the writers write, with the options they write it with.
    TStandinSchema& SchematDoZapisu() const { return *FSchemat; }
    const TRysunekStandin& Rysunek() const { return FRysunek; }
    int LiczbaObiektow() const { return static_cast<int>(FRysunek.Obiekty().size()); }
    const TObiektRysunku& Obiekt(int AObjectId) const { return FRysunek.Obiekty()[Indeks(AObjectId)]; }
    // The host call that drew the object, as a record made anew.
    TWywolanieHosta Wywolanie(int AObjectId) const;
    // The extent of every object (an empty document: a box of 0 at the origin).
    const TObszarSchematu& Zasieg() const { return FRysunek.Zasieg(); }
    // The element id that GetElementID handed out (the cable of the document), 0 when never asked.
    int ElementIdDokumentu() const { return FElementIdDokumentu; }
    // Texts the trace held longer than NajdluzszyTekst bytes, shown cut (0 for a document not
    // read from a trace).
    std::size_t SkroconeTeksty() const { return FSkroconeTeksty; }
    // The smallest text height of the document in schema units (0 without texts).
    double NajmniejszyTekst() const { return FNajmniejszyTekst; }

    // The element of an object, none for an object of no element.
    const TKluczElementu& Element(int AObjectId) const { return FElementyObiektow[Indeks(AObjectId)]; }
    // Objects attached to AObjectId (AttachObject children) in call order, each once.
    const std::vector<int>& Przylaczone(int AObjectId) const;
    // The object AObjectId is attached to, 0 when none.
    int Rodzic(int AObjectId) const { return Obiekt(AObjectId).ParentObjectId; }
    // Objects bound to AObjectId by ConnectLine, either end of the binding, each once.
    const std::vector<int>& Powiazane(int AObjectId) const;
    // The objects of an element in call order (empty for an unknown one).
    const std::vector<int>& ObiektyElementu(const TKluczElementu& AElement) const;
    // Every element, in the order of its first object.
    const std::vector<TKluczElementu>& Elementy() const { return FKolejnoscElementow; }

    // The route nodes: closed boxes (AddPolyline, ShapeKind 4, ShapeVariant 2) attached to nothing,
    // in call order. Devices and ports are drawn the same way but attached to their node.
    const std::vector<int>& Wezly() const { return FWezly; }
    // A node's number and description: its first two attached texts, separated by a space.
    std::string OpisWezla(int AObjectId) const;
    // The node whose box meets the most objects: where the drawing is most crowded (0: none).
    int NajbardziejZajetyWezel() const;

    bool JestTekstem(int AObjectId) const { return ::JestTekstem(Obiekt(AObjectId).Rodzaj); }
    const std::string& Tekst(int AObjectId) const { return FRysunek.Tekst(Obiekt(AObjectId)); }
    // The corners of a text's box, counter-clockwise from the bottom left of the text.
    std::vector<TPunktHosta> RamkaTekstu(int AObjectId) const;

    // How far P lies from what the object draws, in schema units: from a line or an outline
    // (less half the line's width); 0 inside a filled shape and inside a text's box.
    double Odleglosc(int AObjectId, const TPunktHosta& P) const;

    // The object under P (0: none), by the viewer's rule:
    // 1. a text whose box holds P wins, the one drawn last among several: a label lying on a
    //    line is what one aims at, and a click beside the label reaches the line;
    // 2. otherwise the shape that passes nearest to P, within ATolerancja (schema units), the
    //    one drawn last among equally near ones.
    // Candidates come from the drawing's spatial index.
    int Trafienie(const TPunktHosta& P, double ATolerancja) const;

private:
    // What reading the drawing's calls gathers.
    struct TZbior {
        TRysunekStandin Rysunek;
        std::vector<std::size_t> WywolaniaObiektow;
        std::vector<int> KandydaciNaWezly; // closed boxes; nodes unless attached to something
        int ElementIdDokumentu = 0;
        void Przyjmij(const TWywolanieHosta& W, std::size_t ANumer);
    };
    static TZbior Zbierz(const TStandinSchema& ASchemat, const std::vector<std::size_t>* ARysowane);
    TDokumentSchematu(std::shared_ptr<TStandinSchema> ASchemat, TZbior&& AZbior);
    void Uzupelnij(const std::vector<int>& AKandydaciNaWezly);

    std::size_t Indeks(int AObjectId) const { return static_cast<std::size_t>(AObjectId - 1); }
    static std::uint64_t Klucz(const TKluczElementu& A) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(A.SchemaType)) << 32) |
               static_cast<std::uint32_t>(A.ElementId);
    }

    std::shared_ptr<TStandinSchema> FSchemat;
    TRysunekStandin FRysunek;
    std::vector<std::size_t> FWywolaniaObiektow; // object i: call FWywolaniaObiektow[i - 1]
    int FElementIdDokumentu = 0;
    std::size_t FSkroconeTeksty = 0;
    double FNajmniejszyTekst = 0;
    int FNajszerszaLinia = 0; // LineWidth
    std::vector<TKluczElementu> FElementyObiektow;
    // Attachments and bindings, only of the objects that have any.
    std::unordered_map<int, std::vector<int>> FPrzylaczone;
    std::unordered_map<int, std::vector<int>> FPowiazane;
    std::unordered_map<std::uint64_t, std::vector<int>> FElementy;
    std::vector<TKluczElementu> FKolejnoscElementow;
    std::vector<int> FWezly;
};

// The drawing of a schema document: its drawn objects as compact records, one spatial index
// over their bounding boxes and one painter routine that draws any area of the document into
// any QPainter (PDF page, PNG tile, a viewer's frame).
//
// Conventions: schema units with Y upwards; one schema unit is one millimetre on paper at
// 1:1. Colours are Windows values (red in the lowest byte), 0x1FFFFFFF draws nothing.
// LineStyle 1 is dashed, any other solid; LineWidth counts quarters of a schema unit, 0 being
// a hairline. Texts: Height in schema units, HorzAlign 0 left, 1 centre, 2 right of the
// anchor; VertAlign 0 puts the baseline on the anchor, 1 centres the text on it; Angle in
// degrees counter-clockwise; always black, with a thin white halo that keeps a label lying on
// a line readable.
//
// Texts are measured with Qt's fonts: adding a text needs a QGuiApplication.
#pragma once

#include "StandinHost.h"

#include <QFont>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPen>
#include <QRectF>
#include <QTextLayout>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QPainter;

// The type of a paint engine that draws a white text as the halo of the text over it: the
// letters with their outline stroked by the pen, as wide as it is. One such copy is a label's
// whole halo; any other engine is given four copies, moved a little each way.
inline constexpr QPaintEngine::Type SilnikZObwodkaTekstu =
    static_cast<QPaintEngine::Type>(QPaintEngine::User + 1);

// What the painter's device shows, in the painter's units: a band of a large picture shows a
// part of its page. Nothing where there is no device or the painter's transformation cannot be
// undone: then anything may be seen.
std::optional<QRectF> WidokUrzadzenia(const QPainter& APainter);

// An axis-aligned area in schema units (Y upwards).
struct TObszarSchematu {
    double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;

    double Szerokosc() const { return MaxX - MinX; }
    double Wysokosc() const { return MaxY - MinY; }
    // Touching edges count as meeting.
    bool Przecina(const TObszarSchematu& AInny) const {
        return MinX <= AInny.MaxX && AInny.MinX <= MaxX && MinY <= AInny.MaxY && AInny.MinY <= MaxY;
    }
    TObszarSchematu Powiekszony(double AMargines) const {
        return {MinX - AMargines, MinY - AMargines, MaxX + AMargines, MaxY + AMargines};
    }
    bool operator==(const TObszarSchematu&) const = default;
};

enum class TRodzajObiektu : std::uint8_t {
    Linia,         // AddLine
    Prostokat,     // AddRectangle
    Lamana,        // AddPolyline
    Wielokat,      // AddPolygon
    Tekst,         // AddText
    TekstElementu, // AddElementText
};

// The host's name of the operation that draws such an object ("AddLine", ...).
const char* OperacjaObiektu(TRodzajObiektu ARodzaj);
inline bool JestTekstem(TRodzajObiektu ARodzaj) {
    return ARodzaj == TRodzajObiektu::Tekst || ARodzaj == TRodzajObiektu::TekstElementu;
}

// One drawn object. Its points are in the drawing's point list: AddLine its two ends,
// AddRectangle (Left, Top) and (Right, Bottom), a polyline or polygon its points, a text its
// anchor. Its texts are in the drawing's text list.
struct TObiektRysunku {
    int ObjectId = 0;
    TRodzajObiektu Rodzaj = TRodzajObiektu::Linia;
    bool Zamkniety = false;  // Closed of a polyline or polygon
    bool Wypelniony = false; // Filled of a rectangle or polygon; Closed of a polyline
    int SchemaType = 0;      // AddRectangle, AddPolyline, AddElementText; 0 for the others
    int ElementId = 0;       // ElementId, TextElementId of AddText; 0 none
    int ParentObjectId = 0;  // from the last accepted AttachObject naming the object; 0 none
    int LineWidth = 0;
    int LineStyle = 0;
    TColor LineColor = clBrakWypelnienia; // texts: clBrakWypelnienia
    TColor FillColor = clBrakWypelnienia;
    int HorzAlign = 0, VertAlign = 0, TextFlags = 0;
    double Height = 0, Angle = 0;
    double SzerokoscTekstu = 0; // the text's advance in schema units
    std::uint32_t Punkty = 0, LiczbaPunktow = 0;
    std::uint32_t Tekst = 0, FontName = 0;
    TObszarSchematu Obwiednia; // every point, a text's box turned by its angle; no line width

    // Drawn with a fill: a filled rectangle or polygon, a closed polyline, with a fill colour.
    bool MaWypelnienie() const { return Wypelniony && FillColor != clBrakWypelnienia; }
    bool MaLinie() const { return LineColor != clBrakWypelnienia && !JestTekstem(Rodzaj); }
};

class TRysunekStandin {
public:
    static constexpr double Margines = 5.0; // schema units of white around a whole drawing
    // Level of detail: a text smaller than this on the device (in millimetres, about a
    // screen pixel) is shown as a grey bar over its box.
    static constexpr double NajmniejszyTekstMm = 0.3;

    TRysunekStandin();
    ~TRysunekStandin();
    TRysunekStandin(TRysunekStandin&&) noexcept;
    TRysunekStandin& operator=(TRysunekStandin&&) noexcept;

    // Takes one host call, in call order: a drawn object (ObjectId not 0, not failed) becomes a
    // record, an accepted AttachObject names its object's parent; any other call is ignored.
    void Dodaj(const TWywolanieHosta& AWywolanie);
    // Room for what ALiczbaWywolan calls may draw: an object each, two points on the average.
    void Rezerwuj(std::size_t ALiczbaWywolan);

    // Objects in call order (= ObjectId order).
    const std::vector<TObiektRysunku>& Obiekty() const { return FObiekty; }
    // The object with that id, or nullptr.
    const TObiektRysunku* Obiekt(int AObjectId) const;
    std::span<const TPunktHosta> Punkty(const TObiektRysunku& AObiekt) const;
    const std::string& Tekst(const TObiektRysunku& AObiekt) const { return FTeksty[AObiekt.Tekst]; }
    const std::string& FontName(const TObiektRysunku& AObiekt) const { return FTeksty[AObiekt.FontName]; }

    // The bounding box of every object; 0, 0, 0, 0 for an empty drawing.
    const TObszarSchematu& Zasieg() const { return FZasieg; }
    // The width of the widest line drawn, in schema units.
    double NajszerszaLinia() const { return FNajszerszaLinia; }
    // The whole drawing with its margin: what a picture of the whole shows.
    TObszarSchematu Arkusz() const { return FZasieg.Powiekszony(Margines); }

    // Indices into Obiekty() of the objects whose bounding box meets AObszar, in call order.
    // The index is built on the first query after objects were added; once built, Szukaj and
    // Rysuj may run in several threads at once.
    std::vector<std::uint32_t> Szukaj(const TObszarSchematu& AObszar) const;

    // Draws the objects that meet AObszar, in call order, with AObszar's top left corner
    // (MinX, MaxY) at the painter's origin and ASkala device units per schema unit. Whatever
    // lies outside AObszar is the caller's to clip; objects out of the device's sight are not
    // drawn at all. Line widths and texts scale with the drawing; a hairline stays one device
    // pixel; see NajmniejszyTekstMm. ANaPiksele, for a picture of pixels such as a PNG: lines
    // across and down and upright rectangles lie on whole pixels, their edges sharp and their
    // lines as wide as whole pixels, rounded up; lines at a slant and texts keep shaded edges;
    // solid lines on whole pixels, and those of one segment, end and turn square. ANapisy
    // keeps the texts laid out for the next call (see TNapisy); without it they are laid out
    // for this call alone.
    class TNapisy;
    // AWybrane: only these objects (indices into Obiekty(), ascending), wherever they lie.
    void Rysuj(QPainter& APainter, const TObszarSchematu& AObszar, double ASkala, bool ANaPiksele = false,
               TNapisy* ANapisy = nullptr, const std::vector<std::uint32_t>* AWybrane = nullptr) const;

    // The font of a text object at the size its metrics are taken at, WzorcowyRozmiarPx
    // pixels: its measures scale linearly from there to Height schema units.
    static constexpr double WzorcowyRozmiarPx = 100.0;
    const QFont& Czcionka(const TObiektRysunku& AObiekt) const;
    // Of a text object, in schema units along the text from its anchor: where its box starts
    // (0, or minus a half or the whole width) and where its baseline lies above the anchor.
    double LewaKrawedzTekstu(const TObiektRysunku& AObiekt) const;
    double LiniaBazowaTekstu(const TObiektRysunku& AObiekt) const;

private:
    struct TIndeks;
    struct TCzcionka {
        QFont Font;        // at WzorcowyRozmiarPx
        double Wznios = 0; // ascent and descent at that size
        double Zejscie = 0;
    };

    std::uint32_t DodajTekst(const std::string& ATekst);
    void Zmierz(TObiektRysunku& AObiekt);
    const TCzcionka& Metryka(const TObiektRysunku& AObiekt) const { return FCzcionki.at(AObiekt.FontName); }
    void RysujPrzerywana(QPainter& APainter, QPen APioro, std::span<const TPunktHosta> APunkty,
                         bool AZamkniety, const TObszarSchematu& AObszar, const TObszarSchematu& AWidoczny,
                         double ASkala, double AJednostka) const;
    void RysujLinie(QPainter& APainter, const QPen& APioro, const TObiektRysunku& AObiekt,
                    std::span<const TPunktHosta> APunkty, const TObszarSchematu& AObszar,
                    const TObszarSchematu& AWidoczny, double ASkala, double AJednostka, bool AOdcinkami,
                    bool AWypelnij) const;
    void RysujTekst(QPainter& APainter, const TObiektRysunku& AObiekt, const TObszarSchematu& AObszar,
                    double ASkala, double AMmNaJednostke, TNapisy& ANapisy) const;

    std::vector<TObiektRysunku> FObiekty;
    std::vector<TPunktHosta> FPunkty;
    std::deque<std::string> FTeksty;                                     // each once, texts and font names
    std::unordered_map<std::string_view, std::uint32_t> FIndeksyTekstow; // text -> its index
    std::unordered_map<std::uint64_t, double>
        FSzerokosci; // text << 32 | font name -> its advance at WzorcowyRozmiarPx
    std::map<std::uint32_t, TCzcionka> FCzcionki; // by the font name's text index
    TObszarSchematu FZasieg;
    double FNajszerszaLinia = 0; // schema units: the widest line drawn
    bool FPusty = true;
    mutable std::unique_ptr<TIndeks> FIndeks; // built on demand; reset by Dodaj
};

// The texts of a drawing, each laid out once for its font and size on one kind of device and
// kept from one painting to the next: a drawing repeats a few texts many times (fibre numbers,
// colour names), and a thread that paints many pictures of it (the tiles of a PNG) gives Rysuj
// the same one each time. Not to be shared between threads, nor kept past the drawing (its
// keys are the drawing's own texts).
class TRysunekStandin::TNapisy {
public:
    struct TNapis {
        std::unique_ptr<QTextLayout> Uklad; // where the painter takes no glyphs
        QList<QGlyphRun> Glify;             // drawn as they are where it does
        QList<QGlyphRun> Obwodka;           // their halo: four copies in each run
        double Wznios = 0;                  // from the layout's top down to its baseline
    };

    // For painting ARysunek with APainter: what was laid out for another drawing or another
    // kind of device is forgotten.
    void Do(const QPainter& APainter, const TRysunekStandin& ARysunek);
    // AText in AFont (font AFontName of the drawing) at APunkty points on the device, its
    // halo AOdsuniecie device units each way. Valid until the next call.
    const TNapis& Napis(const std::string& ATekst, std::uint32_t AFontName, const QFont& AFont,
                        double APunkty, double AOdsuniecie);
    bool Glify() const { return FGlify; }
    bool ObwodkaPiorem() const { return FObwodkaPiorem; } // see SilnikZObwodkaTekstu

private:
    static constexpr std::size_t NajwiecejNapisow = 20000; // then laid out anew
    struct TKlucz {
        std::string_view Tekst; // the drawing's own text: it outlives the painting
        std::uint32_t FontName;
        double Punkty;
        bool operator==(const TKlucz&) const = default;
    };
    struct TSkrot {
        std::size_t operator()(const TKlucz& AKlucz) const {
            return std::hash<std::string_view>()(AKlucz.Tekst) ^ std::hash<double>()(AKlucz.Punkty) * 31 ^
                   AKlucz.FontName;
        }
    };

    const TRysunekStandin* FRysunek = nullptr;
    const QPaintDevice* FUrzadzenie = nullptr;
    int FDpi = 0;
    Qt::LayoutDirection FKierunek = Qt::LeftToRight;
    bool FGlify = false;
    bool FObwodkaPiorem = false;
    std::unordered_map<TKlucz, TNapis, TSkrot> FNapisy;
};

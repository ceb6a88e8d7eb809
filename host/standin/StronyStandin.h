// Printed pages of a schema document: the paper, the grid of pages over the drawing, and the
// painting of one page (the overview with the grid and the legend, or a part of the drawing
// at the chosen scale) with its title block. PDF pages and PNG tiles are the same pages.
//
// Paper sizes in millimetres; one schema unit is one millimetre on paper at 1:1.
#pragma once

#include "RysunekStandin.h"

#include <QDateTime>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class QPainter;

struct TPapier {
    double Szerokosc = 0, Wysokosc = 0; // mm, as the page lies (landscape: the longer across)
    bool Dopasuj = false;               // "fit": the whole drawing on this one page
};

// The paper of a --page value (see ParsujOpcjeHosta). A roll is 914 mm high and as long as
// the drawing needs at the scale, at most 5 m; "fit" is A4 turned to suit the drawing.
TPapier PapierStrony(const std::string& APage, const TObszarSchematu& AArkusz, int ASkala);

constexpr double MarginesStronyMm = 10.0; // white around every page
constexpr double TabliczkaMm = 20.0;      // the title block across the foot of every page
constexpr double ZakladkaMm = 10.0;       // the drawing repeated on both pages at a page's edge

// The part of the page the drawing takes, in mm from the page's top left corner.
double PoleSzerokoscMm(const TPapier& APapier);
double PoleWysokoscMm(const TPapier& APapier);

// The overview: the whole drawing beside the legend, in the place PrzegladSzerokoscMm wide
// and the field high. A drawing much longer than that is cut into strips of equal length laid
// one under another, a drawing much taller into columns of equal height laid side by side,
// OdstepPasowMm apart: as many (at most NajwiecejPasow) as make it largest, Skala millimetres
// a unit.
constexpr int NajwiecejPasow = 12;
constexpr double OdstepPasowMm = 6.0;
double PrzegladSzerokoscMm(const TPapier& APapier);
struct TUkladPrzegladu {
    int Pasy = 1;
    double Skala = 0;
    bool Kolumny = false; // columns side by side, else strips one under another
};
TUkladPrzegladu UkladPrzegladu(const TPapier& APapier, const TObszarSchematu& AArkusz);

// One strip or column of the overview: the part of the drawing it shows and where it lies on
// the page (mm from the page's top left corner).
struct TKawalekPrzegladu {
    TObszarSchematu Obszar;
    QRectF Miejsce;
};
std::vector<TKawalekPrzegladu> KawalkiPrzegladu(const TPapier& APapier, const TObszarSchematu& AArkusz);

struct TStrona {
    int Numer = 0;               // in the document: the overview is page 1
    int Wiersz = 0, Kolumna = 0; // of the grid, from the top left, from 1
    TObszarSchematu Obszar;      // the drawing it shows, in schema units
};

// Pages of a drawing at 1:ASkala: the grid covers AArkusz from its top left corner, each page
// showing the page's field, neighbours sharing ZakladkaMm. Pages on which nothing can be seen
// (see WidacCos) are left out; the others are numbered from 2 in rows from the top.
struct TSiatkaStron {
    int Wiersze = 0, Kolumny = 0;
    std::vector<TStrona> Strony;

    const TStrona* Strona(int AWiersz, int AKolumna) const;
};
TSiatkaStron SiatkaStron(const TRysunekStandin& ARysunek, const TObszarSchematu& AArkusz,
                         const TPapier& APapier, int ASkala);

// True when some object of the drawing shows inside AObszar: a text whose box meets it, a
// fill that covers some of it, a line (of its width) that passes through it. Lines along its
// edge or beside it, boxes that hold it without a line through it, and objects that draw
// nothing do not count.
bool WidacCos(const TRysunekStandin& ARysunek, const TObszarSchematu& AObszar);

// The sheet numbers of the overview: for each page of the grid, in its order, the box (mm on
// the page) its number is centred in: the largest part of the page's cell that a strip or
// column shows.
std::vector<QRectF> MiejscaNumerow(const TPapier& APapier, const TObszarSchematu& AArkusz,
                                   const TSiatkaStron& ASiatka);

// The texts (indices into the drawing's objects, ascending) that page AStrona draws whole, past
// its field: those its edge cuts that no page shows whole and whose box's centre lies on it (on
// the first such page).
std::vector<std::uint32_t> NapisyWCalosci(const TRysunekStandin& ARysunek, const TSiatkaStron& ASiatka,
                                          const TStrona& AStrona);

// What the title block says beside the page's own place.
struct TOpisRysunku {
    QString Kabel;    // the cable's number as the inventory has it
    QString TypKabla; // and its type
    QString Uzytkownik;
    QDateTime Czas; // of the drawing
    int Skala = 1;
    std::map<TColor, QString> NazwyKolorow; // the database's names of colours
};

// One row of the legend: a line or a fill this drawing uses, in every colour it is drawn in,
// and what it means.
struct TPozycjaLegendy {
    TObiektRysunku Wzor;        // the style: kind, line colour, width and style, fill
    std::vector<TColor> Kolory; // the line's (or else the fill's) colours, Wzor's first
    QString Znaczenie;
};
// Every style of line or fill the drawing uses that a reader can tell apart, once, with its
// meaning from the object's schema type and look, in the order first drawn. Styles that differ
// only in colour and mean the same, such as fibres of every colour, are one row with their
// colours; rows of one meaning that look different say how.
std::vector<TPozycjaLegendy> Legenda(const TRysunekStandin& ARysunek);

// The name of a colour in the legend: the database's, else its RGB code ("#ff8000").
QString NazwaKoloruLegendy(const TOpisRysunku& AOpis, TColor AKolor);

// The texts of a page's title block, line by line. AMmNaJednostke: the scale of a fit page.
QStringList TekstyTabliczki(const TOpisRysunku& AOpis, const TStrona* AStrona, int ALiczbaStron,
                            bool APrzeglad, double AMmNaJednostke = 0);

// The scale bar for a drawing at AMmNaJednostke on paper: a round length of the drawing (1, 2
// or 5 times a power of ten units) between 20 and 50 mm long on paper.
double DlugoscPodzialki(double AMmNaJednostke);

// Paints page AStrona (nullptr: the overview, with the grid and the legend; with a fit paper,
// the whole drawing with the legend) on a painter whose units are millimetres of the page;
// ANaPiksele and ANapisy as TRysunekStandin::Rysuj takes them. Every page has a scale bar.
void RysujStrone(QPainter& APainter, const TRysunekStandin& ARysunek, const TObszarSchematu& AArkusz,
                 const TPapier& APapier, const TSiatkaStron& ASiatka, const TStrona* AStrona,
                 const TOpisRysunku& AOpis, const std::vector<TPozycjaLegendy>& ALegenda, bool ANaPiksele,
                 TRysunekStandin::TNapisy* ANapisy);

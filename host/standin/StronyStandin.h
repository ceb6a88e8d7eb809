// Printed pages of a schema document: the paper, the grid of pages over the drawing, and the
// painting of one page (the overview with the grid and the legend, or a part of the drawing
// at the chosen scale) with its title block. PDF pages and PNG tiles are the same pages.
//
// Paper sizes in millimetres; one schema unit is one millimetre on paper at 1:1.
#pragma once

#include "RysunekStandin.h"

#include <QDateTime>
#include <QString>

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

constexpr double MarginesStronyMm = 10.0;  // white around every page
constexpr double TabliczkaMm = 20.0;       // the title block across the foot of every page
constexpr double ZakladkaMm = 10.0;        // the drawing repeated on both pages at a page's edge

// The part of the page the drawing takes, in mm from the page's top left corner.
double PoleSzerokoscMm(const TPapier& APapier);
double PoleWysokoscMm(const TPapier& APapier);

// The overview: the whole drawing beside the legend, in the place PrzegladSzerokoscMm wide
// and the field high. A drawing much longer than that is cut into strips of equal length
// laid one under another, OdstepPasowMm apart: as many (at most NajwiecejPasow) as make it
// largest, Skala millimetres a unit.
constexpr int NajwiecejPasow = 12;
constexpr double OdstepPasowMm = 6.0;
double PrzegladSzerokoscMm(const TPapier& APapier);
struct TUkladPrzegladu {
    int Pasy = 1;
    double Skala = 0;
};
TUkladPrzegladu UkladPrzegladu(const TPapier& APapier, const TObszarSchematu& AArkusz);

struct TStrona {
    int Numer = 0;            // in the document: the overview is page 1
    int Wiersz = 0, Kolumna = 0; // of the grid, from the top left, from 1
    TObszarSchematu Obszar;   // the drawing it shows, in schema units
};

// Pages of a drawing at 1:ASkala: the grid covers AArkusz from its top left corner, each page
// showing the page's field, neighbours sharing ZakladkaMm. Pages on which no object lies
// are left out; the others are numbered from 2 in rows from the top.
struct TSiatkaStron {
    int Wiersze = 0, Kolumny = 0;
    std::vector<TStrona> Strony;

    const TStrona* Strona(int AWiersz, int AKolumna) const;
};
TSiatkaStron SiatkaStron(const TRysunekStandin& ARysunek, const TObszarSchematu& AArkusz, const TPapier& APapier,
                         int ASkala);

// What the title block says beside the page's own place.
struct TOpisRysunku {
    QString Kabel;       // the cable's number as the inventory has it
    QString TypKabla;    // and its type
    QString Uzytkownik;
    QDateTime Czas;      // of the drawing
    int Skala = 1;
};

// One row of the legend: a line or a fill this drawing uses, in every colour it is drawn in,
// and what it means.
struct TPozycjaLegendy {
    TObiektRysunku Wzor;         // the style: kind, line colour, width and style, fill
    std::vector<TColor> Kolory;  // the line's (or else the fill's) colours, Wzor's first
    QString Znaczenie;
};
// Every distinct style of line or fill the drawing uses, once, with its meaning from the
// object's schema type and style; in the order first drawn. Styles that differ only in
// colour and mean the same, such as fibres of every colour, are one row with their colours.
std::vector<TPozycjaLegendy> Legenda(const TRysunekStandin& ARysunek);

// The texts of a page's title block, line by line.
QStringList TekstyTabliczki(const TOpisRysunku& AOpis, const TStrona* AStrona, int ALiczbaStron, bool APrzeglad);

// Paints page AStrona (nullptr: the overview, with the grid and the legend; with a fit paper,
// the whole drawing with the legend) on a painter whose units are millimetres of the page;
// ANaPiksele and ANapisy as TRysunekStandin::Rysuj takes them.
void RysujStrone(QPainter& APainter, const TRysunekStandin& ARysunek, const TObszarSchematu& AArkusz,
                 const TPapier& APapier, const TSiatkaStron& ASiatka, const TStrona* AStrona,
                 const TOpisRysunku& AOpis, const std::vector<TPozycjaLegendy>& ALegenda, bool ANaPiksele,
                 TRysunekStandin::TNapisy* ANapisy);

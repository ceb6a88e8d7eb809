// The stand-in's PDF, written by a paint engine of its own: the same painting code that draws
// the PNG and the viewer draws every page, and the engine turns QPainter's calls into PDF
// operators (paths, strokes, fills, clips, real text in embedded fonts).
//
// Pages are painted side by side: each by its own QPainter on its own page device in a
// worker thread, its content deflated there; the file is written in page order as the pages
// are done, only a few pages ahead of the writing held in memory.
//
// Texts: every font used is embedded once with a map back to the letters, so that a viewer
// finds and copies them: TrueType outlines as a subset of the glyphs used, an OpenType CFF font
// and a Type 1 font whole, any other (bitmaps) as a Type 3 font of its glyphs' shapes. A font
// that cannot be embedded so is written as Type 3, one that Qt cannot open is replaced by one
// it can; either with one warning on standard error. A text painted in pure white is taken
// for a halo copy laid under a text (see TRysunekStandin): it is drawn but marked as adding no
// text, so that search and copying see every label once; drawn with a pen of some width, its
// outline is stroked as wide, so that one copy is the whole halo (the engine's type is
// SilnikZObwodkaTekstu).
//
// A page's device has a fixed resolution, RozdzielczoscPdf dots per inch: the painter's units
// are those dots, and fonts, hairlines and the drawing's level of detail are judged against
// it as on a printer. Pictures (pixmaps, images) are not drawn: nothing in a schema uses them.
#pragma once

#include <QString>

#include <cstddef>
#include <functional>

class QIODevice;
class QPainter;

constexpr int RozdzielczoscPdf = 1200; // dots per inch of a page's device

struct TOpisPdf {
    QString Tytul;                          // /Title of the document's information
    QString Tworca;                         // /Creator
    double SzerokoscMm = 0, WysokoscMm = 0; // of every page
};

// Writes a PDF of ALiczbaStron pages to ACel: page I (from 0) painted by ARysujStrone(painter,
// I) in units of RozdzielczoscPdf dots from the page's top left corner. ARysujStrone runs in
// several threads at once. Raises std::runtime_error with the device's reason when a write
// fails; an exception of ARysujStrone is passed on.
void PiszPdfStandin(QIODevice& ACel, const TOpisPdf& AOpis, std::size_t ALiczbaStron,
                    const std::function<void(QPainter&, std::size_t)>& ARysujStrone);

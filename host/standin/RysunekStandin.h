// The drawing of the stand-in's schema document through QPainter, one renderer for every
// picture format.
//
// Schema units with Y upwards are mapped to the page with Y downwards. Colours are Windows
// values (red in the lowest byte), 0x1FFFFFFF draws nothing. LineStyle 1 is dashed, any other
// solid; LineWidth counts quarters of a schema unit, 0 being a hairline. Texts: Height in
// schema units (the font's pixel size), HorzAlign 0 left, 1 centre, 2 right of the anchor;
// VertAlign 0 puts the baseline on the anchor, 1 centres the text on it; Angle in degrees
// counter-clockwise; always black.
#pragma once

#include "StandinHost.h"

#include <QPointF>
#include <vector>

class QPainter;

class TRysunekStandin {
public:
    static constexpr double PikseliNaJednostke = 6.0; // picture scale at 100 %: a 2-unit text is 12 px
    static constexpr double Margines = 5.0;           // schema units around the drawing

    explicit TRysunekStandin(const std::vector<TWywolanieHosta>& AObiekty);

    // Extent of the drawing with its margin, in schema units.
    double MinX() const { return FMinX; }
    double MinY() const { return FMinY; }
    double Szerokosc() const { return FMaxX - FMinX; }
    double Wysokosc() const { return FMaxY - FMinY; }

    // Draws with ASkala device units per schema unit, the drawing's top left corner at AOrigin.
    void Rysuj(QPainter& APainter, double ASkala, QPointF AOrigin = {}) const;

private:
    void Obejmij(double AX, double AY);

    const std::vector<TWywolanieHosta>& FObiekty;
    double FMinX = 0, FMinY = 0, FMaxX = 0, FMaxY = 0;
};

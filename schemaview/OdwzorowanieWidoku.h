// The mapping between the schema document (schema units, Y upwards) and the viewer's screen
// (pixels, Y downwards): a scale in pixels per unit and the document point at the centre of
// the view.
#pragma once

#include "DokumentSchematu.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

class TOdwzorowanieWidoku {
public:
    static constexpr double MilimetrowNaCal = 25.4;
    static constexpr double MarginesDopasowania = 10; // px around the fitted drawing
    static constexpr double CzytelnyTekst = 12;       // px: a text this high reads comfortably

    // The view's size in pixels.
    void UstawRozmiar(QSizeF ARozmiar) { FRozmiar = ARozmiar; }
    QSizeF Rozmiar() const { return FRozmiar; }
    double Skala() const { return FSkala; } // px per schema unit
    TPunktHosta Srodek() const { return FSrodek; }

    QPointF NaEkran(const TPunktHosta& APunkt) const;
    TPunktHosta NaDokument(QPointF APunkt) const;
    // The screen rectangle of a document box, and the document box the view shows.
    QRectF NaEkran(const TObszarSchematu& AObszar) const;
    TObszarSchematu Widoczny() const;

    // The allowed scales, for the view's present size: from half the scale that fits AZasieg
    // to the larger of the scale at which the smallest text is four times CzytelnyTekst high
    // and twice 1:1 at ADpi (never below the fitted scale). Every change of scale keeps within.
    void UstawGranice(const TObszarSchematu& AZasieg, double ANajmniejszyTekst, double ADpi);
    double MinSkala() const { return FMinSkala; }
    double MaxSkala() const { return FMaxSkala; }

    // The whole box fills the view, less the margin, centred.
    void Dopasuj(const TObszarSchematu& AObszar);
    // One schema unit is one millimetre on a screen of ADpi pixels per inch; the centre stays.
    void JedenDoJednego(double ADpi);
    // Scales by AMnoznik keeping the document point under APunkt (screen) where it is.
    void PowiekszWokol(QPointF APunkt, double AMnoznik);
    // Moves the drawing by ADelta pixels on the screen (the drawing follows the mouse).
    void Przesun(QPointF ADelta);
    void UstawSrodek(const TPunktHosta& ASrodek) { FSrodek = ASrodek; }
    void UstawSkale(double ASkala);

private:
    double Ogranicz(double ASkala) const;

    QSizeF FRozmiar{1, 1};
    double FSkala = 1;
    TPunktHosta FSrodek{};
    double FMinSkala = 0;
    double FMaxSkala = 0; // 0: no limits set
};

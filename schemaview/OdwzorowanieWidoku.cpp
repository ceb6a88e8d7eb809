/*
 * Converts between schema units and screen pixels using one scale and the document point at the
 * view's centre, flipping Y on the way. Every change of scale passes through Ogranicz, which
 * clamps it only once UstawGranice has set limits. The limits depend on the size in effect when
 * UstawGranice is called, so it has to follow UstawRozmiar.
 */
#include "OdwzorowanieWidoku.h"

#include <algorithm>

namespace {

// Takes the smaller ratio so the box fits both ways. The 1 px and 1e-9 floors keep tiny views and
// flat boxes from dividing by zero. Example: view 820×620, box 200×100 gives min(800/200, 600/100)
// = 4.
double Dopasowana(QSizeF ARozmiar, const TObszarSchematu& AObszar) {
    const double Szerokosc = std::max(1.0, ARozmiar.width() - 2 * TOdwzorowanieWidoku::MarginesDopasowania);
    const double Wysokosc = std::max(1.0, ARozmiar.height() - 2 * TOdwzorowanieWidoku::MarginesDopasowania);
    const double W = std::max(AObszar.Szerokosc(), 1e-9), H = std::max(AObszar.Wysokosc(), 1e-9);
    return std::min(Szerokosc / W, Wysokosc / H);
}

} // namespace

QPointF TOdwzorowanieWidoku::NaEkran(const TPunktHosta& APunkt) const {
    // Example: scale 2, centre (0, 0), size 100×100 puts the point (10, 10) at pixel (70, 30).
    return {(APunkt.X - FSrodek.X) * FSkala + FRozmiar.width() / 2,
            (FSrodek.Y - APunkt.Y) * FSkala + FRozmiar.height() / 2};
}

TPunktHosta TOdwzorowanieWidoku::NaDokument(QPointF APunkt) const {
    return {FSrodek.X + (APunkt.x() - FRozmiar.width() / 2) / FSkala,
            FSrodek.Y - (APunkt.y() - FRozmiar.height() / 2) / FSkala};
}

QRectF TOdwzorowanieWidoku::NaEkran(const TObszarSchematu& AObszar) const {
    // The top-left pixel comes from MinX and MaxY because Y is flipped.
    return QRectF(NaEkran(TPunktHosta{AObszar.MinX, AObszar.MaxY}),
                  NaEkran(TPunktHosta{AObszar.MaxX, AObszar.MinY}));
}

TObszarSchematu TOdwzorowanieWidoku::Widoczny() const {
    const TPunktHosta LewyGorny = NaDokument({0, 0});
    const TPunktHosta PrawyDolny = NaDokument({FRozmiar.width(), FRozmiar.height()});
    return {LewyGorny.X, PrawyDolny.Y, PrawyDolny.X, LewyGorny.Y};
}

void TOdwzorowanieWidoku::UstawGranice(const TObszarSchematu& AZasieg, double ANajmniejszyTekst,
                                       double ADpi) {
    const double Cala = Dopasowana(FRozmiar, AZasieg);
    FMinSkala = Cala / 2;
    // Example: at 96 dpi this is 2 × 96 / 25.4 ≈ 7.56. A smallest text of 2 units raises it to 4 ×
    // 12 / 2 = 24.
    FMaxSkala = 2 * ADpi / MilimetrowNaCal;
    if (ANajmniejszyTekst > 0)
        FMaxSkala = std::max(FMaxSkala, 4 * CzytelnyTekst / ANajmniejszyTekst);
    FMaxSkala = std::max(FMaxSkala, Cala);
    FSkala = Ogranicz(FSkala);
}

double TOdwzorowanieWidoku::Ogranicz(double ASkala) const {
    // A zero maximum means no limits have been set, so the scale passes unchanged.
    return FMaxSkala > 0 ? std::clamp(ASkala, FMinSkala, FMaxSkala) : ASkala;
}

void TOdwzorowanieWidoku::UstawSkale(double ASkala) {
    FSkala = Ogranicz(ASkala);
}

void TOdwzorowanieWidoku::Dopasuj(const TObszarSchematu& AObszar) {
    FSkala = Ogranicz(Dopasowana(FRozmiar, AObszar));
    FSrodek = {(AObszar.MinX + AObszar.MaxX) / 2, (AObszar.MinY + AObszar.MaxY) / 2};
}

void TOdwzorowanieWidoku::JedenDoJednego(double ADpi) {
    FSkala = Ogranicz(ADpi / MilimetrowNaCal);
}

void TOdwzorowanieWidoku::PowiekszWokol(QPointF APunkt, double AMnoznik) {
    const TPunktHosta Staly = NaDokument(APunkt);
    FSkala = Ogranicz(FSkala * AMnoznik);
    // The fixed point goes back under APunkt.
    FSrodek = {Staly.X - (APunkt.x() - FRozmiar.width() / 2) / FSkala,
               Staly.Y + (APunkt.y() - FRozmiar.height() / 2) / FSkala};
}

// Dividing by the scale turns pixels into units. Y changes sign because the screen's Y runs down.
void TOdwzorowanieWidoku::Przesun(QPointF ADelta) {
    FSrodek = {FSrodek.X - ADelta.x() / FSkala, FSrodek.Y + ADelta.y() / FSkala};
}

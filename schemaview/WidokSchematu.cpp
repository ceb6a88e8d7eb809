/*
 * A Qt widget that shows the document through a TOdwzorowanieWidoku mapping. Each change of that
 * mapping goes through Zmieniony, which repaints and calls PoZmianieWidoku. A press and release
 * that stays under the drag threshold is a click: it calls Zaznacz, which traces the hit object
 * with Sledz and builds a second TRysunekStandin of the highlighted objects, drawn by RysujKadr
 * over a white-veiled copy of the whole drawing. resizeEvent sets the size and zoom limits on each
 * resize and fits the sheet only on the first, so later resizes keep the user's zoom.
 */
#include "WidokSchematu.h"

#include "OpisyTypowSchematu.h"
#include "WyszukiwanieSchematu.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Alpha out of 255: the unhighlighted drawing stays faintly visible under the veil.
constexpr int PrzyciemnienieAlfa = 190;       // white over the rest while tracing
const QColor KolorPoswiaty(255, 170, 0, 150); // under the highlighted objects
constexpr double SzerokoscPoswiaty = 7;       // px

} // namespace

TWidokSchematu::TWidokSchematu(const TDokumentSchematu& ADokument, QWidget* AParent)
    : QWidget(AParent), FDokument(ADokument) {
    // Strong focus lets the view receive the keys keyPressEvent handles.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // RysujKadr fills the whole frame white itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
}

double TWidokSchematu::Dpi() const {
    const QScreen* Ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!Ekran)
        return 96;
    // Physical readings outside 50..600 dpi are taken as unreliable.
    const double Fizyczne = Ekran->physicalDotsPerInch();
    // Some screens report nonsense sizes (0 mm, or a projector's): fall back on the logical DPI.
    return Fizyczne >= 50 && Fizyczne <= 600 ? Fizyczne : Ekran->logicalDotsPerInch();
}

void TWidokSchematu::Zmieniony() {
    update();
    if (PoZmianieWidoku)
        PoZmianieWidoku();
}

void TWidokSchematu::DopasujCalosc() {
    FOdwzorowanie.Dopasuj(FDokument.Rysunek().Arkusz());
    Zmieniony();
}

void TWidokSchematu::JedenDoJednego() {
    FOdwzorowanie.JedenDoJednego(Dpi());
    Zmieniony();
}

void TWidokSchematu::Powieksz(double AMnoznik) {
    FOdwzorowanie.PowiekszWokol(QPointF(width() / 2.0, height() / 2.0), AMnoznik);
    Zmieniony();
}

void TWidokSchematu::Przesun(QPointF ADelta) {
    FOdwzorowanie.Przesun(ADelta);
    Zmieniony();
}

void TWidokSchematu::PokazPunkt(const TPunktHosta& APunkt) {
    FOdwzorowanie.UstawSrodek(APunkt);
    Zmieniony();
}

void TWidokSchematu::PokazObiekty(const std::vector<int>& AObiekty) {
    if (AObiekty.empty())
        return;
    // The box starts at the first object's bounds and grows to the union of all of them; an empty
    // list leaves the view as it is.
    TObszarSchematu Obszar = FDokument.Obiekt(AObiekty.front()).Obwiednia;
    for (const int Id : AObiekty) {
        const TObszarSchematu& O = FDokument.Obiekt(Id).Obwiednia;
        Obszar = {std::min(Obszar.MinX, O.MinX), std::min(Obszar.MinY, O.MinY), std::max(Obszar.MaxX, O.MaxX),
                  std::max(Obszar.MaxY, O.MaxY)};
    }
    FOdwzorowanie.Dopasuj(Obszar.Powiekszony(TRysunekStandin::Margines));
    Zmieniony();
}

// Clearing when nothing is highlighted returns at once, without a repaint or a call to
// PoZmianieZaznaczenia.
void TWidokSchematu::Zaznacz(int AObjectId) {
    if (AObjectId == 0) {
        if (!FSledzenie)
            return;
        FSledzenie.reset();
        // A fresh, empty drawing drops the records of the old highlight.
        FRysunekZaznaczenia = TRysunekStandin();
    } else {
        FSledzenie = Sledz(FDokument, AObjectId);
        FRysunekZaznaczenia = TRysunekStandin();
        for (const int Id : FSledzenie->Obiekty)
            FRysunekZaznaczenia.Dodaj(FDokument.Wywolanie(Id));
    }
    update();
    if (PoZmianieZaznaczenia)
        PoZmianieZaznaczenia(FSledzenie);
}

int TWidokSchematu::ObiektPod(QPointF APunkt) const {
    // The tolerance is turned into document units: at a scale of 2 px per unit, 3 px becomes 1.5
    // units.
    return FDokument.Trafienie(FOdwzorowanie.NaDokument(APunkt), TolerancjaPx / FOdwzorowanie.Skala());
}

QString TWidokSchematu::OpisPod(QPointF APunkt) const {
    const int Id = ObiektPod(APunkt);
    if (!Id)
        return {};
    const TKluczElementu E = FDokument.Element(Id);
    // An object with no element is described by the host operation that drew it.
    if (!E.Jest())
        return QStringLiteral("Obiekt %1 (%2): bez typu schematu i elementu")
            .arg(Id)
            .arg(QString::fromLatin1(OperacjaObiektu(FDokument.Obiekt(Id).Rodzaj)));
    return QStringLiteral("Typ schematu: %1 %2\nElement: %3")
        .arg(E.SchemaType)
        .arg(QString::fromStdString(NazwaTypuSchematu(E.SchemaType)))
        .arg(E.ElementId);
}

void TWidokSchematu::RysujKadr(QPainter& APainter, const TOdwzorowanieWidoku& AOdwzorowanie) const {
    const QRectF Kadr(QPointF(0, 0), AOdwzorowanie.Rozmiar());
    // Saving and restoring keeps the clip and antialiasing from leaking into the caller's painter.
    APainter.save();
    APainter.setClipRect(Kadr);
    APainter.fillRect(Kadr, Qt::white);
    const TObszarSchematu Widoczny = AOdwzorowanie.Widoczny();
    FDokument.Rysunek().Rysuj(APainter, Widoczny, AOdwzorowanie.Skala());
    // Order matters: the full drawing, then the white veil, then the glow, then the highlighted
    // objects again on top, so they stand out at full strength over the dimmed rest.
    if (FSledzenie) {
        APainter.fillRect(Kadr, QColor(255, 255, 255, PrzyciemnienieAlfa));
        // A glow along what is highlighted, so that a hairline fibre is seen at any zoom.
        QPainterPath Poswiata;
        for (const int Id : FSledzenie->Obiekty) {
            const TObiektRysunku& O = FDokument.Obiekt(Id);
            // Objects wholly outside the visible area add nothing to the glow.
            if (!O.Obwiednia.Przecina(Widoczny))
                continue;
            // A text glows around its frame polygon rather than along points.
            if (JestTekstem(O.Rodzaj)) {
                const auto Ramka = FDokument.RamkaTekstu(Id);
                QPolygonF Wielokat;
                for (const TPunktHosta& P : Ramka)
                    Wielokat << AOdwzorowanie.NaEkran(P);
                Poswiata.addPolygon(Wielokat);
                Poswiata.closeSubpath();
                continue;
            }
            const auto Punkty = FDokument.Rysunek().Punkty(O);
            if (Punkty.empty())
                continue;
            // A rectangle's first two points are opposite corners; normalized makes any corner
            // order a proper rectangle.
            if (O.Rodzaj == TRodzajObiektu::Prostokat) {
                Poswiata.addRect(
                    QRectF(AOdwzorowanie.NaEkran(Punkty[0]), AOdwzorowanie.NaEkran(Punkty[1])).normalized());
                continue;
            }
            Poswiata.moveTo(AOdwzorowanie.NaEkran(Punkty[0]));
            for (std::size_t I = 1; I < Punkty.size(); ++I)
                Poswiata.lineTo(AOdwzorowanie.NaEkran(Punkty[I]));
            if (O.Zamkniety)
                Poswiata.closeSubpath();
        }
        APainter.setRenderHint(QPainter::Antialiasing);
        QPen Pioro(KolorPoswiaty, SzerokoscPoswiaty, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        APainter.strokePath(Poswiata, Pioro);
        FRysunekZaznaczenia.Rysuj(APainter, Widoczny, AOdwzorowanie.Skala());
    }
    APainter.restore();
}

void TWidokSchematu::paintEvent(QPaintEvent*) {
    QPainter Painter(this);
    RysujKadr(Painter, FOdwzorowanie);
}

void TWidokSchematu::resizeEvent(QResizeEvent*) {
    FOdwzorowanie.UstawRozmiar(size());
    // The zoom limits depend on the view's size, the sheet, the smallest text and the DPI, so they
    // are reset on every resize.
    FOdwzorowanie.UstawGranice(FDokument.Rysunek().Arkusz(), FDokument.NajmniejszyTekst(), Dpi());
    if (!FDopasowany) {
        FDopasowany = true;
        FOdwzorowanie.Dopasuj(FDokument.Rysunek().Arkusz());
    }
    Zmieniony();
}

void TWidokSchematu::wheelEvent(QWheelEvent* AEvent) {
    // angleDelta comes in eighths of a degree, 120 to a notch: 240 gives 2 notches and a zoom of
    // 1.25 squared, 1.5625; negative values zoom out, and fine-step wheels give fractions.
    const double Zabki = AEvent->angleDelta().y() / 120.0;
    // A purely horizontal scroll gives 0 and is left alone.
    if (Zabki == 0)
        return;
    FOdwzorowanie.PowiekszWokol(AEvent->position(), std::pow(KrokKolka, Zabki));
    Zmieniony();
    AEvent->accept();
}

void TWidokSchematu::mousePressEvent(QMouseEvent* AEvent) {
    if (AEvent->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(AEvent);
    FNacisniecie = AEvent->position().toPoint();
    // FOstatni tracks the last position, so each move pans only by what changed since the previous
    // one.
    FOstatni = *FNacisniecie;
    FPrzeciaganie = false;
}

void TWidokSchematu::mouseMoveEvent(QMouseEvent* AEvent) {
    if (!FNacisniecie || !(AEvent->buttons() & Qt::LeftButton))
        return;
    const QPoint Teraz = AEvent->position().toPoint();
    // Until the mouse has moved 4 px (Manhattan distance) from the press, the press may still
    // become a click.
    if (!FPrzeciaganie && (Teraz - *FNacisniecie).manhattanLength() < ProgPrzeciagania)
        return;
    if (!FPrzeciaganie) {
        FPrzeciaganie = true;
        setCursor(Qt::ClosedHandCursor);
    }
    Przesun(Teraz - FOstatni);
    FOstatni = Teraz;
}

void TWidokSchematu::mouseReleaseEvent(QMouseEvent* AEvent) {
    // A release with no recorded press is passed on to the base class.
    if (AEvent->button() != Qt::LeftButton || !FNacisniecie)
        return QWidget::mouseReleaseEvent(AEvent);
    if (FPrzeciaganie)
        unsetCursor();
    else
        Zaznacz(ObiektPod(AEvent->position())); // a click on nothing clears the highlight
    FNacisniecie.reset();
    FPrzeciaganie = false;
}

void TWidokSchematu::keyPressEvent(QKeyEvent* AEvent) {
    // The arrows move the drawing against the key, so the view travels that way: Left shifts the
    // drawing right by an eighth of the width.
    const double KrokX = width() / 8.0, KrokY = height() / 8.0;
    switch (AEvent->key()) {
    case Qt::Key_Left:
        Przesun({KrokX, 0});
        break;
    case Qt::Key_Right:
        Przesun({-KrokX, 0});
        break;
    case Qt::Key_Up:
        Przesun({0, KrokY});
        break;
    case Qt::Key_Down:
        Przesun({0, -KrokY});
        break;
    case Qt::Key_Home:
    case Qt::Key_F:
        DopasujCalosc();
        break;
    case Qt::Key_1:
        JedenDoJednego();
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        Powieksz(KrokKolka);
        break;
    case Qt::Key_Minus:
        Powieksz(1 / KrokKolka);
        break;
    case Qt::Key_Escape:
        WyczyscZaznaczenie();
        break;
    default:
        return QWidget::keyPressEvent(AEvent);
    }
    AEvent->accept();
}

bool TWidokSchematu::event(QEvent* AEvent) {
    if (AEvent->type() == QEvent::ToolTip) {
        const auto* Pomoc = static_cast<QHelpEvent*>(AEvent);
        const QString Opis = OpisPod(Pomoc->pos());
        if (Opis.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(Pomoc->globalPos(), Opis, this);
        // Returning true marks the tooltip event handled, whether a text was shown or hidden.
        return true;
    }
    return QWidget::event(AEvent);
}

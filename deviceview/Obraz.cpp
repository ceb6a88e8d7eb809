#include "Obraz.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Beyond this many calls between two whole fills a zoomed control enlarges the bitmap.
constexpr std::size_t MaksPolecen = 200000;

} // namespace

// The painter of a drawing session when one is open, otherwise one of its own for the call.
class TObraz::TMalarz {
public:
    explicit TMalarz(TObraz& AObraz) : FObraz(AObraz) {
        if (!FObraz.FSesja)
            FWlasny.begin(&FObraz.FPlotno);
    }
    QPainter& p() { return FObraz.FSesja ? *FObraz.FSesja : FWlasny; }

private:
    TObraz& FObraz;
    QPainter FWlasny;
};

TObraz::TSesja::TSesja(TObraz& AObraz) : FObraz(AObraz.FSesja ? nullptr : &AObraz) {
    if (FObraz)
        FObraz->FSesja = std::make_unique<QPainter>(&FObraz->FPlotno);
}

TObraz::TSesja::~TSesja() {
    if (FObraz)
        FObraz->FSesja.reset();
}

TObraz::TObraz(QWidget* AParent) : QWidget(AParent), FPlotno(1, 1, QImage::Format_RGB32) {
    FPlotno.fill(Qt::white);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TObraz::Zapamietaj(TPolecenie APolecenie) {
    if (!FPoleceniaPelne)
        return;
    if (FPolecenia.size() >= MaksPolecen) {
        FPolecenia.clear();
        FPoleceniaPelne = false;
        return;
    }
    FPolecenia.push_back(std::move(APolecenie));
}

void TObraz::Wypelnij(const QRect& AObszar, const QColor& AKolor) {
    TMalarz malarz(*this);
    QPainter& p = malarz.p();
    p.fillRect(AObszar, AKolor);
    if (AObszar.contains(FPlotno.rect())) {
        // what was drawn before is covered
        FPolecenia.clear();
        FPoleceniaPelne = true;
    }
    TPolecenie polecenie(TPolecenie::Wypelnienie, AObszar);
    polecenie.Kolor = AKolor;
    Zapamietaj(std::move(polecenie));
    update();
}

void TObraz::Linia(const QPoint& AOd, const QPoint& ADo) {
    TMalarz malarz(*this);
    QPainter& p = malarz.p();
    p.setPen(Pioro);
    p.drawLine(AOd, ADo);
    const int pol = Pioro.width() + 1;
    TPolecenie polecenie(TPolecenie::Linia, QRect(AOd, ADo).normalized().adjusted(-pol, -pol, pol, pol));
    polecenie.Pioro = Pioro;
    polecenie.Punkty << AOd << ADo;
    Zapamietaj(std::move(polecenie));
    update();
}

void TObraz::Obrys(const QPoint& A1, const QPoint& A2, const QPoint& A3, const QPoint& A4) {
    TMalarz malarz(*this);
    QPainter& p = malarz.p();
    p.setPen(Pioro);
    p.setBrush(Qt::NoBrush);
    const QPoint punkty[] = {A1, A2, A3, A4};
    p.drawPolygon(punkty, 4);
    TPolecenie polecenie(TPolecenie::Obrys, QRect());
    polecenie.Punkty = QPolygon({A1, A2, A3, A4});
    const int pol = Pioro.width() + 1;
    polecenie.Obszar = polecenie.Punkty.boundingRect().adjusted(-pol, -pol, pol, pol);
    polecenie.Pioro = Pioro;
    Zapamietaj(std::move(polecenie));
    update();
}

void TObraz::Ramka(const QPoint& AOd, const QPoint& ADo) {
    Obrys(AOd, QPoint(ADo.x(), AOd.y()), ADo, QPoint(AOd.x(), ADo.y()));
}

void TObraz::Tekst(int AX, int AY, const QString& ATekst) {
    TMalarz malarz(*this);
    QPainter& p = malarz.p();
    p.setFont(Czcionka);
    const QFontMetrics miary(Czcionka);
    const QRect obszar(AX, AY, miary.horizontalAdvance(ATekst), miary.height());
    p.fillRect(obszar, KolorPedzla);
    p.setPen(KolorCzcionki);
    p.drawText(obszar, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, ATekst);
    TPolecenie polecenie(TPolecenie::Tekst, obszar);
    polecenie.Kolor = KolorCzcionki;
    polecenie.KolorTla = KolorPedzla;
    polecenie.Czcionka = Czcionka;
    polecenie.Napis = ATekst;
    Zapamietaj(std::move(polecenie));
    update();
}

int TObraz::SzerokoscTekstu(const QString& ATekst) const {
    return QFontMetrics(Czcionka).horizontalAdvance(ATekst);
}

void TObraz::Piksel(int AX, int AY, QRgb AKolor) {
    if (AX >= 0 && AY >= 0 && AX < FPlotno.width() && AY < FPlotno.height())
        reinterpret_cast<QRgb*>(FPlotno.scanLine(AY))[AX] = AKolor;
}

void TObraz::Rysuj(const QImage& AObraz, const QImage& AZrodlo) {
    TMalarz malarz(*this);
    QPainter& p = malarz.p();
    p.drawImage(QPoint(0, 0), AObraz);
    TPolecenie polecenie(TPolecenie::Obraz, AObraz.rect());
    polecenie.Obrazek = AObraz;
    polecenie.Zrodlo = AZrodlo;
    Zapamietaj(std::move(polecenie));
    update();
}

void TObraz::Siatka(int AW, int AH, int APikseliNaMm) {
    const int linie = 10 * APikseliNaMm;
    const QRgb czarny = qRgb(0, 0, 0), szary = qRgb(128, 128, 128);
    const int w = std::min(AW, FPlotno.width()), h = std::min(AH, FPlotno.height());
    // only the pixels of the grid are visited: whole rows of the lines across, and the
    // columns of the lines down and of the dots
    for (int j = 0; j < h; ++j) {
        QRgb* wiersz = reinterpret_cast<QRgb*>(FPlotno.scanLine(j));
        if (j > 0 && j % linie == 0) {
            std::fill(wiersz, wiersz + w, czarny);
            continue;
        }
        const bool kropki = j > 0 && j % APikseliNaMm == 0;
        for (int i = 0; i < w; i += kropki ? APikseliNaMm : linie)
            wiersz[i] = i % linie == 0 ? czarny : szary;
    }
    TPolecenie polecenie(TPolecenie::Siatka, QRect(0, 0, AW, AH));
    polecenie.PikseliNaMm = APikseliNaMm;
    Zapamietaj(std::move(polecenie));
    update();
}

void TObraz::Odtworz(QPainter& APainter, const QRectF& AObszar) const {
    const QRect obszar = AObszar.toAlignedRect();
    for (const TPolecenie& p : FPolecenia) {
        if (!p.Obszar.intersects(obszar))
            continue;
        switch (p.Rodzaj) {
        case TPolecenie::Wypelnienie:
            APainter.fillRect(p.Obszar, p.Kolor);
            break;
        case TPolecenie::Linia:
            APainter.setPen(p.Pioro);
            APainter.drawLine(p.Punkty[0], p.Punkty[1]);
            break;
        case TPolecenie::Obrys:
            APainter.setPen(p.Pioro);
            APainter.setBrush(Qt::NoBrush);
            APainter.drawPolygon(p.Punkty);
            break;
        case TPolecenie::Tekst:
            APainter.fillRect(p.Obszar, p.KolorTla);
            APainter.setFont(p.Czcionka);
            APainter.setPen(p.Kolor);
            APainter.drawText(p.Obszar, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, p.Napis);
            break;
        case TPolecenie::Obraz:
            APainter.setRenderHint(QPainter::SmoothPixmapTransform);
            if (p.Zrodlo.isNull())
                APainter.drawImage(p.Obszar, p.Obrazek);
            else
                APainter.drawImage(QRectF(p.Obszar), p.Zrodlo);
            break;
        case TPolecenie::Siatka: {
            // lines of one screen pixel whatever the zoom, within what is shown
            const QRect r = p.Obszar.intersected(obszar.adjusted(-1, -1, 1, 1));
            const int mm = p.PikseliNaMm, linie = 10 * mm;
            APainter.setPen(QPen(Qt::black, 0));
            for (int i = (r.left() + linie - 1) / linie * linie; i < r.right() + 1 && i < p.Obszar.width();
                 i += linie)
                APainter.drawLine(QPointF(i, std::max(r.top(), 0)), QPointF(i, r.bottom() + 1));
            for (int j = std::max(linie, (r.top() + linie - 1) / linie * linie);
                 j <= r.bottom() && j < p.Obszar.height(); j += linie)
                APainter.drawLine(QPointF(r.left(), j), QPointF(r.right() + 1, j));
            const double kropka = 1.0 / APainter.transform().m11();
            for (int j = std::max(mm, (r.top() + mm - 1) / mm * mm); j <= r.bottom() && j < p.Obszar.height();
                 j += mm)
                for (int i = (r.left() + mm - 1) / mm * mm; i <= r.right() && i < p.Obszar.width(); i += mm)
                    if (i % linie != 0 && j % linie != 0)
                        APainter.fillRect(QRectF(i, j, 2 * kropka, 2 * kropka), QColor(128, 128, 128));
            break;
        }
        }
    }
}

void TObraz::UstawRozmiarPlotna(const QSize& ARozmiar) {
    ZmienRozmiarPlotna(ARozmiar);
    resize((QSizeF(FPlotno.size()) * FPowiekszenie).toSize());
}

void TObraz::UstawPowiekszenie(double APowiekszenie) {
    FPowiekszenie = APowiekszenie;
    resize((QSizeF(FPlotno.size()) * FPowiekszenie).toSize());
    update();
}

QPoint TObraz::NaPlotno(const QPointF& APunkt) const {
    if (FPowiekszenie == 1)
        return APunkt.toPoint();
    return QPoint(static_cast<int>(std::floor(APunkt.x() / FPowiekszenie)),
                  static_cast<int>(std::floor(APunkt.y() / FPowiekszenie)));
}

QPoint TObraz::NaPlotno(const QMouseEvent* AEvent) const {
    return NaPlotno(AEvent->position());
}

void TObraz::paintEvent(QPaintEvent* AEvent) {
    QPainter p(this);
    if (FPowiekszenie == 1) {
        p.drawImage(AEvent->rect().topLeft(), FPlotno, AEvent->rect());
    } else if (FPoleceniaPelne) {
        // drawn again at the zoomed scale, only what is exposed
        const QRectF zrodlo(QPointF(AEvent->rect().topLeft()) / FPowiekszenie,
                            QSizeF(AEvent->rect().size()) / FPowiekszenie);
        p.fillRect(AEvent->rect(), Qt::white);
        p.save();
        p.setClipRect(AEvent->rect());
        p.scale(FPowiekszenie, FPowiekszenie);
        Odtworz(p, zrodlo);
        p.restore();
    } else {
        // only the part that is exposed is scaled
        const QRectF zrodlo(QPointF(AEvent->rect().topLeft()) / FPowiekszenie,
                            QSizeF(AEvent->rect().size()) / FPowiekszenie);
        p.setRenderHint(QPainter::SmoothPixmapTransform, FPowiekszenie < 1);
        p.drawImage(QRectF(zrodlo.topLeft() * FPowiekszenie, zrodlo.size() * FPowiekszenie), FPlotno, zrodlo);
    }
    if (NaNakladce)
        NaNakladce(p);
}

void TObraz::resizeEvent(QResizeEvent*) {
    if (FPowiekszenie == 1 && width() > 0 && height() > 0)
        ZmienRozmiarPlotna(size());
}

void TObraz::ZmienRozmiarPlotna(const QSize& ARozmiar) {
    const QSize rozmiar = ARozmiar.expandedTo(QSize(1, 1));
    if (rozmiar == FPlotno.size() || FSesja)
        return;
    QImage nowe(rozmiar, QImage::Format_RGB32);
    nowe.fill(Qt::white);
    QPainter p(&nowe);
    p.drawImage(QPoint(0, 0), FPlotno);
    p.end();
    FPlotno = nowe;
}

void TObraz::mousePressEvent(QMouseEvent* AEvent) {
    if (NaWcisniecie)
        NaWcisniecie(AEvent);
}

void TObraz::mouseMoveEvent(QMouseEvent* AEvent) {
    if (NaRuch)
        NaRuch(AEvent);
}

void TObraz::mouseReleaseEvent(QMouseEvent* AEvent) {
    if (NaPuszczenie)
        NaPuszczenie(AEvent);
}

void TObraz::mouseDoubleClickEvent(QMouseEvent* AEvent) {
    if (NaDwuklik)
        NaDwuklik(AEvent);
}

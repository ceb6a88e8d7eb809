#include "Obraz.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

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

void TObraz::Wypelnij(const QRect& AObszar, const QColor& AKolor) {
    TMalarz malarz(*this);
    QPainter& p = malarz.p();
    p.fillRect(AObszar, AKolor);
    update();
}

void TObraz::Linia(const QPoint& AOd, const QPoint& ADo) {
    TMalarz malarz(*this);
    QPainter& p = malarz.p();
    p.setPen(Pioro);
    p.drawLine(AOd, ADo);
    update();
}

void TObraz::Obrys(const QPoint& A1, const QPoint& A2, const QPoint& A3, const QPoint& A4) {
    TMalarz malarz(*this);
    QPainter& p = malarz.p();
    p.setPen(Pioro);
    p.setBrush(Qt::NoBrush);
    const QPoint punkty[] = {A1, A2, A3, A4};
    p.drawPolygon(punkty, 4);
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
    update();
}

int TObraz::SzerokoscTekstu(const QString& ATekst) const {
    return QFontMetrics(Czcionka).horizontalAdvance(ATekst);
}

void TObraz::Piksel(int AX, int AY, QRgb AKolor) {
    if (AX >= 0 && AY >= 0 && AX < FPlotno.width() && AY < FPlotno.height())
        reinterpret_cast<QRgb*>(FPlotno.scanLine(AY))[AX] = AKolor;
}

void TObraz::Rysuj(const QImage& AObraz) {
    TMalarz malarz(*this);
    QPainter& p = malarz.p();
    p.drawImage(QPoint(0, 0), AObraz);
    update();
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

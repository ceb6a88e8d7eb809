#include "PasekPrzegladu.h"

#include <QMouseEvent>
#include <QPainter>

TPasekPrzegladu::TPasekPrzegladu(TWidokSchematu& AWidok, QWidget* AParent)
    : QWidget(AParent), FWidok(AWidok) {
    setFixedHeight(Wysokosc);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Przegląd całego rysunku: kliknięcie pokazuje to miejsce"));
}

void TPasekPrzegladu::resizeEvent(QResizeEvent*) {
    FOdwzorowanie.UstawRozmiar(size());
    FOdwzorowanie.Dopasuj(FWidok.Dokument().Rysunek().Arkusz());
    FObraz = QImage(size(), QImage::Format_RGB32);
    FObraz.fill(Qt::white);
    QPainter Painter(&FObraz);
    FWidok.Dokument().Rysunek().Rysuj(Painter, FOdwzorowanie.Widoczny(), FOdwzorowanie.Skala());
}

void TPasekPrzegladu::paintEvent(QPaintEvent*) {
    QPainter Painter(this);
    Painter.drawImage(0, 0, FObraz);
    Painter.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1));
    Painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // At least a few pixels, so that a deep zoom still shows where it is.
    QRectF Ramka = FOdwzorowanie.NaEkran(FWidok.Odwzorowanie().Widoczny());
    if (Ramka.width() < 4)
        Ramka.adjust(-(4 - Ramka.width()) / 2, 0, (4 - Ramka.width()) / 2, 0);
    if (Ramka.height() < 4)
        Ramka.adjust(0, -(4 - Ramka.height()) / 2, 0, (4 - Ramka.height()) / 2);
    Painter.setPen(QPen(Qt::red, 2));
    Painter.setBrush(QColor(255, 0, 0, 30));
    Painter.drawRect(Ramka);
}

void TPasekPrzegladu::mousePressEvent(QMouseEvent* AEvent) {
    FWidok.PokazPunkt(FOdwzorowanie.NaDokument(AEvent->position()));
}

void TPasekPrzegladu::mouseMoveEvent(QMouseEvent* AEvent) {
    if (AEvent->buttons() & Qt::LeftButton)
        FWidok.PokazPunkt(FOdwzorowanie.NaDokument(AEvent->position()));
}

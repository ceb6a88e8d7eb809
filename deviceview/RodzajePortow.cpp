#include "RodzajePortow.h"

#include <QPainter>

namespace {

constexpr int Kody[] = {1, 3, 2};
constexpr int Probka = 14; // side of a colour sample
constexpr int Odstep = 12;

} // namespace

QColor KolorRodzaju(int AKod) {
    switch (AKod) {
    case 1:
        return QColor(0, 0, 255);
    case 3:
        return QColor(200, 100, 0);
    default:
        return QColor(0, 140, 0);
    }
}

QString NazwaRodzaju(int AKod) {
    switch (AKod) {
    case 1:
        return QStringLiteral("port telekomunikacyjny");
    case 3:
        return QStringLiteral("para miedziana");
    default:
        return QStringLiteral("port elektryczny");
    }
}

TLegendaRodzajow::TLegendaRodzajow(QWidget* AParent) : QWidget(AParent) {
    setToolTip(QStringLiteral("Kolory obrysów portów według rodzaju"));
}

QSize TLegendaRodzajow::sizeHint() const {
    int szerokosc = 0;
    for (const int kod : Kody)
        szerokosc += Probka + 4 + fontMetrics().horizontalAdvance(NazwaRodzaju(kod)) + Odstep;
    return QSize(szerokosc, std::max(Probka, fontMetrics().height()) + 2);
}

void TLegendaRodzajow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    int x = 0;
    const int y = (height() - Probka) / 2;
    for (const int kod : Kody) {
        p.setPen(QPen(KolorRodzaju(kod), 2));
        p.setBrush(Qt::white);
        p.drawRect(x + 1, y + 1, Probka - 2, Probka - 2);
        x += Probka + 4;
        const QString nazwa = NazwaRodzaju(kod);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, nazwa);
        x += fontMetrics().horizontalAdvance(nazwa) + Odstep;
    }
}

#include "PlotnoWidoku.h"

#include "Obraz.h"

#include <QGridLayout>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

constexpr int GruboscLinijki = 20;

// Millimetres between labelled marks, so that labels stay at least 40 points apart.
int OdstepOpisow(double APunktowNaMm) {
    for (const int mm : {5, 10, 20, 50, 100, 200, 500})
        if (mm * APunktowNaMm >= 40)
            return mm;
    return 1000;
}

} // namespace

TLinijka::TLinijka(Qt::Orientation AKierunek, QWidget* AParent) : QWidget(AParent), FKierunek(AKierunek) {
    QFont czcionka = font();
    czcionka.setPixelSize(9);
    setFont(czcionka);
    if (FKierunek == Qt::Horizontal)
        setFixedHeight(GruboscLinijki);
    else
        setFixedWidth(GruboscLinijki + 8);
}

QSize TLinijka::sizeHint() const {
    return FKierunek == Qt::Horizontal ? QSize(100, GruboscLinijki) : QSize(GruboscLinijki + 8, 100);
}

void TLinijka::Ustaw(double APunktowNaMm, int APoczatek, int ADlugoscMm) {
    FPunktowNaMm = APunktowNaMm;
    FPoczatek = APoczatek;
    FDlugoscMm = ADlugoscMm;
    update();
}

void TLinijka::UstawZnacznik(double AMm) {
    FZnacznik = AMm;
    update();
}

void TLinijka::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(240, 240, 240));
    const bool pozioma = FKierunek == Qt::Horizontal;
    const int grubosc = pozioma ? height() : width();
    const int dlugosc = pozioma ? width() : height();
    p.setPen(QColor(160, 160, 160));
    if (pozioma)
        p.drawLine(0, grubosc - 1, dlugosc, grubosc - 1);
    else
        p.drawLine(grubosc - 1, 0, grubosc - 1, dlugosc);

    // marks every mm where they are at least 3 points apart, every 5 and 10 mm otherwise
    const int krok = FPunktowNaMm >= 3 ? 1 : FPunktowNaMm * 5 >= 3 ? 5 : 10;
    const int opisy = OdstepOpisow(FPunktowNaMm);
    const int od = std::max(0, static_cast<int>(std::floor(-FPoczatek / FPunktowNaMm)) / krok * krok);
    const int doMm = std::min(FDlugoscMm, static_cast<int>(std::ceil((dlugosc - FPoczatek) / FPunktowNaMm)));
    p.setPen(Qt::black);
    for (int mm = od; mm <= doMm; mm += krok) {
        const int poz = FPoczatek + static_cast<int>(std::lround(mm * FPunktowNaMm));
        const int kreska = mm % opisy == 0 ? grubosc
                           : mm % 10 == 0  ? grubosc / 2
                           : mm % 5 == 0   ? grubosc / 3
                                           : grubosc / 5;
        if (pozioma)
            p.drawLine(poz, grubosc - kreska, poz, grubosc - 1);
        else
            p.drawLine(grubosc - kreska, poz, grubosc - 1, poz);
        if (mm % opisy != 0)
            continue;
        const QString tekst = QString::number(mm);
        if (pozioma)
            p.drawText(poz + 2, 9, tekst);
        else
            p.drawText(QRect(0, poz + 1, grubosc - 3, 10), Qt::AlignRight | Qt::AlignTop, tekst);
    }
    if (FZnacznik >= 0) {
        const int poz = FPoczatek + static_cast<int>(std::lround(FZnacznik * FPunktowNaMm));
        p.setPen(Qt::red);
        if (pozioma)
            p.drawLine(poz, 0, poz, grubosc);
        else
            p.drawLine(0, poz, grubosc, poz);
    }
}

TPlotnoWidoku::TPlotnoWidoku(TObraz* AObraz, QWidget* AParent) : QWidget(AParent), FObraz(AObraz) {
    FPrzewijanie = new QScrollArea(this);
    FPrzewijanie->setFrameShape(QFrame::NoFrame);
    FPrzewijanie->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FPrzewijanie->setWidgetResizable(false);
    FPrzewijanie->setWidget(FObraz);
    FPrzewijanie->viewport()->installEventFilter(this);
    FGorna = new TLinijka(Qt::Horizontal, this);
    FLewa = new TLinijka(Qt::Vertical, this);
    auto* naroznik = new QWidget(this);
    naroznik->setFixedSize(FLewa->sizeHint().width(), GruboscLinijki);

    auto* uklad = new QGridLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    uklad->addWidget(naroznik, 0, 0);
    uklad->addWidget(FGorna, 0, 1);
    uklad->addWidget(FLewa, 1, 0);
    uklad->addWidget(FPrzewijanie, 1, 1);

    connect(FPrzewijanie->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { OdswiezLinijki(); });
    connect(FPrzewijanie->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { OdswiezLinijki(); });
    FObraz->installEventFilter(this);
    FObraz->NaNakladce = [this](QPainter& APainter) { RysujNakladke(APainter); };
    OdswiezLinijki();
}

double TPlotnoWidoku::Powiekszenie() const {
    return FObraz->Powiekszenie();
}

void TPlotnoWidoku::UstawPowiekszenie(double APowiekszenie, QPoint AKotwica) {
    const double nowe = std::clamp(APowiekszenie, MinPowiekszenie, MaxPowiekszenie);
    const double stare = Powiekszenie();
    if (nowe == stare)
        return;
    QWidget* okno = FPrzewijanie->viewport();
    if (AKotwica.x() < 0)
        AKotwica = okno->rect().center();
    QScrollBar* poziomy = FPrzewijanie->horizontalScrollBar();
    QScrollBar* pionowy = FPrzewijanie->verticalScrollBar();
    // the bitmap point under the anchor before the zoom
    const QPointF punkt = (QPointF(poziomy->value(), pionowy->value()) + AKotwica) / stare;
    FObraz->UstawPowiekszenie(nowe);
    poziomy->setValue(static_cast<int>(std::lround(punkt.x() * nowe - AKotwica.x())));
    pionowy->setValue(static_cast<int>(std::lround(punkt.y() * nowe - AKotwica.y())));
    OdswiezLinijki();
    emit PowiekszenieZmienione(nowe);
}

void TPlotnoWidoku::Dopasuj() {
    const QSize plotno = FObraz->Plotno().size();
    const QSize okno = FPrzewijanie->maximumViewportSize();
    if (plotno.isEmpty() || okno.isEmpty())
        return;
    UstawPowiekszenie(
        std::min(double(okno.width()) / plotno.width(), double(okno.height()) / plotno.height()));
}

void TPlotnoWidoku::UstawJednostkiRack(int AJednostki) {
    FJednostkiRack = std::max(0, AJednostki);
    FObraz->update();
}

void TPlotnoWidoku::PokazPolozenie(double AXMm, double AYMm) {
    FGorna->UstawZnacznik(AXMm);
    FLewa->UstawZnacznik(AYMm);
}

QSize TPlotnoWidoku::PotrzebnyRozmiar() const {
    return FObraz->size() + QSize(FLewa->sizeHint().width(), GruboscLinijki);
}

bool TPlotnoWidoku::eventFilter(QObject* AObiekt, QEvent* AEvent) {
    if (AObiekt == FPrzewijanie->viewport() && AEvent->type() == QEvent::Wheel) {
        auto* kolko = static_cast<QWheelEvent*>(AEvent);
        if (kolko->modifiers() & Qt::ControlModifier) {
            const double krokow = kolko->angleDelta().y() / 120.0;
            if (krokow != 0)
                UstawPowiekszenie(Powiekszenie() * std::pow(Krok, krokow), kolko->position().toPoint());
            return true;
        }
    }
    if (AObiekt == FObraz && (AEvent->type() == QEvent::Resize || AEvent->type() == QEvent::Move))
        OdswiezLinijki();
    return QWidget::eventFilter(AObiekt, AEvent);
}

void TPlotnoWidoku::OdswiezLinijki() {
    const double punktow = PikseliNaMm * Powiekszenie();
    const QSize plotno = FObraz->Plotno().size();
    FGorna->Ustaw(punktow, -FPrzewijanie->horizontalScrollBar()->value(), plotno.width() / PikseliNaMm);
    FLewa->Ustaw(punktow, -FPrzewijanie->verticalScrollBar()->value(), plotno.height() / PikseliNaMm);
}

void TPlotnoWidoku::RysujNakladke(QPainter& APainter) {
    if (FJednostkiRack <= 0)
        return;
    const double punktow = PikseliNaMm * Powiekszenie();
    APainter.setPen(QPen(QColor(0, 150, 150), 1, Qt::DashLine));
    QFont czcionka = APainter.font();
    czcionka.setPixelSize(10);
    APainter.setFont(czcionka);
    for (int u = 1; u <= FJednostkiRack; ++u) {
        const double y = u * WysokoscU * punktow;
        APainter.drawLine(QPointF(0, y), QPointF(FObraz->width(), y));
        APainter.drawText(QPointF(2, y - 2), QStringLiteral("%1U").arg(u));
    }
}

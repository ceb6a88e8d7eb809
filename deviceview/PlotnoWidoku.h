// The zoomable canvas of the view: the view's bitmap (3 pixels per millimetre) in a scroll
// area, rulers in millimetres along the top and the left, and for a device in a rack a
// line at every rack unit. Ctrl+wheel zooms about the mouse; the bitmap itself is never
// redrawn for a zoom or a scroll.
#pragma once

#include <QScrollArea>
#include <QWidget>

class TObraz;

// A ruler in millimetres along one edge of the canvas.
class TLinijka : public QWidget {
    Q_OBJECT
public:
    TLinijka(Qt::Orientation AKierunek, QWidget* AParent);

    // Screen points per millimetre, the screen point of 0 mm, the length of the view in mm.
    void Ustaw(double APunktowNaMm, int APoczatek, int ADlugoscMm);
    // The mouse position in mm (a mark on the ruler); a negative value hides it.
    void UstawZnacznik(double AMm);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Qt::Orientation FKierunek;
    double FPunktowNaMm = 3;
    int FPoczatek = 0;
    int FDlugoscMm = 0;
    double FZnacznik = -1;
};

class TPlotnoWidoku : public QWidget {
    Q_OBJECT
public:
    static constexpr int PikseliNaMm = 3;      // of the bitmap; zoom 1 shows it pixel for pixel
    static constexpr double WysokoscU = 44.45; // one rack unit in mm
    static constexpr double MinPowiekszenie = 0.1, MaxPowiekszenie = 8;

    // Takes AObraz into its scroll area.
    TPlotnoWidoku(TObraz* AObraz, QWidget* AParent);

    TObraz* Obraz() const { return FObraz; }
    QScrollArea* Przewijanie() const { return FPrzewijanie; }
    TLinijka* LinijkaGorna() const { return FGorna; }
    TLinijka* LinijkaLewa() const { return FLewa; }

    double Powiekszenie() const;
    // Zooms keeping the bitmap pixel under AKotwica (a point of the scroll area's viewport)
    // where it is; without an anchor about the viewport's centre. Limited to the range above.
    void UstawPowiekszenie(double APowiekszenie, QPoint AKotwica = QPoint(-1, -1));
    void Powieksz() { UstawPowiekszenie(Powiekszenie() * Krok); }
    void Pomniejsz() { UstawPowiekszenie(Powiekszenie() / Krok); }
    // The whole view fits the viewport.
    void Dopasuj();
    // Lines at every rack unit from the top; 0 draws none.
    void UstawJednostkiRack(int AJednostki);
    int JednostkiRack() const { return FJednostkiRack; }
    // The mouse position in mm on the rulers; negative hides the marks.
    void PokazPolozenie(double AXMm, double AYMm);
    // The size the canvas needs to show the whole view at the present zoom.
    QSize PotrzebnyRozmiar() const;

signals:
    void PowiekszenieZmienione(double APowiekszenie);

protected:
    bool eventFilter(QObject* AObiekt, QEvent* AEvent) override;

private:
    static constexpr double Krok = 1.25;
    TObraz* FObraz;
    QScrollArea* FPrzewijanie;
    TLinijka* FGorna;
    TLinijka* FLewa;
    int FJednostkiRack = 0;

    void OdswiezLinijki();
    void RysujNakladke(QPainter& APainter);
};

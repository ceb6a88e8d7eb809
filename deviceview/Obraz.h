// An image control that is drawn on directly, as on a canvas: the drawing stays in
// the control's bitmap until it is drawn over. Pen, brush colour and font persist
// between drawing calls. Shown at its own size the bitmap follows the control's size;
// growing keeps what was drawn and fills the new part white. Zoomed, the control is the
// bitmap's size times the zoom, and mouse points are turned back into bitmap pixels.
// The drawing calls since the canvas was last filled whole are kept as well, so that a
// zoomed control draws them again at its own scale (lines, texts and pictures sharp)
// instead of enlarging the bitmap's pixels.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QMouseEvent;
class QPainter;

class TObraz : public QWidget {
    Q_OBJECT
public:
    explicit TObraz(QWidget* AParent);

    // One painter for a series of drawing calls (a whole view of many ports); without a
    // session every call opens its own. Sessions do not nest: an inner one adds nothing.
    class TSesja {
    public:
        explicit TSesja(TObraz& AObraz);
        ~TSesja();
        TSesja(const TSesja&) = delete;
        TSesja& operator=(const TSesja&) = delete;

    private:
        TObraz* FObraz;
    };

    const QImage& Plotno() const { return FPlotno; }
    QRect ObszarPlotna() const { return FPlotno.rect(); }

    // The bitmap's size; the control becomes that size times the zoom.
    void UstawRozmiarPlotna(const QSize& ARozmiar);
    double Powiekszenie() const { return FPowiekszenie; }
    void UstawPowiekszenie(double APowiekszenie);
    // A point of the control in the bitmap's pixels.
    QPoint NaPlotno(const QPointF& APunkt) const;
    QPoint NaPlotno(const QMouseEvent* AEvent) const;
    // A bitmap pixel in the control's points.
    QPointF NaKontrolke(const QPointF& APunkt) const { return APunkt * FPowiekszenie; }

    QPen Pioro;
    QColor KolorPedzla = Qt::white; // background of texts
    QFont Czcionka;
    QColor KolorCzcionki = Qt::black;

    void Wypelnij(const QRect& AObszar, const QColor& AKolor);
    void Linia(const QPoint& AOd, const QPoint& ADo);
    // The closed outline through four corners, not filled.
    void Obrys(const QPoint& A1, const QPoint& A2, const QPoint& A3, const QPoint& A4);
    // Outline of the rectangle between two corners, not filled.
    void Ramka(const QPoint& AOd, const QPoint& ADo);
    // Text with its top-left corner at (AX, AY) on the brush colour.
    void Tekst(int AX, int AY, const QString& ATekst);
    int SzerokoscTekstu(const QString& ATekst) const;
    // Pixels outside the bitmap are ignored.
    void Piksel(int AX, int AY, QRgb AKolor);
    // A picture at (0, 0) at its size; zoomed, AZrodlo (the same picture at a higher
    // resolution, when there is one) is drawn over the same area instead.
    void Rysuj(const QImage& AObraz, const QImage& AZrodlo = QImage());
    // The millimetre grid over AW x AH pixels at APikseliNaMm: black lines every 10 mm (the
    // left edge and every 10 mm down below the top), grey dots every mm below the top row.
    void Siatka(int AW, int AH, int APikseliNaMm);
    // Drawing calls kept for the zoomed control (for tests and benchmarks).
    std::size_t LiczbaPolecen() const { return FPolecenia.size(); }

    // Mouse events in the control's pixels.
    std::function<void(QMouseEvent*)> NaWcisniecie, NaRuch, NaPuszczenie, NaDwuklik;
    // Drawn over the bitmap on the screen only (in the control's points), never into it.
    std::function<void(QPainter&)> NaNakladce;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;

private:
    class TMalarz;
    // One drawing call, as it was made, with the pen, colours and font of that moment.
    struct TPolecenie {
        enum TRodzaj { Wypelnienie, Linia, Obrys, Tekst, Obraz, Siatka } Rodzaj = Wypelnienie;
        QRect Obszar; // of the call in canvas pixels, pen included: calls outside what is shown are skipped
        QPen Pioro;
        QColor Kolor, KolorTla;
        QFont Czcionka;
        QPolygon Punkty;
        QString Napis;
        QImage Obrazek, Zrodlo;
        int PikseliNaMm = 0;
        TPolecenie(TRodzaj ARodzaj, const QRect& AObszar) : Rodzaj(ARodzaj), Obszar(AObszar) {}
    };
    QImage FPlotno;
    std::vector<TPolecenie> FPolecenia;
    bool FPoleceniaPelne = true; // every call since the last whole fill is kept
    void Zapamietaj(TPolecenie APolecenie);
    void Odtworz(QPainter& APainter, const QRectF& AObszar) const;
    std::unique_ptr<QPainter> FSesja;
    double FPowiekszenie = 1;
    void ZmienRozmiarPlotna(const QSize& ARozmiar);
};

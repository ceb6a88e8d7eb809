// An image control that is drawn on directly, as on a canvas: the drawing stays in
// the control's bitmap until it is drawn over. Pen, brush colour and font persist
// between drawing calls. The bitmap always has the control's size; growing keeps
// what was drawn and fills the new part white.
#pragma once

#include <QFont>
#include <QImage>
#include <QPen>
#include <QWidget>
#include <functional>

class TObraz : public QWidget {
    Q_OBJECT
public:
    explicit TObraz(QWidget* AParent);

    const QImage& Plotno() const { return FPlotno; }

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
    void Rysuj(const QImage& AObraz);

    // Mouse events in the control's pixels.
    std::function<void(QMouseEvent*)> NaWcisniecie, NaRuch, NaPuszczenie, NaDwuklik;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;

private:
    QImage FPlotno;
};

// The view of a schema document: frames drawn by the stand-in's renderer through its spatial
// index, moving around (wheel zoom about the cursor, dragging, arrow keys, fit all, 1:1),
// tracing what is clicked and a tooltip of what lies under the mouse.
//
// Keys: arrows pan by an eighth of the view; Home or F fits the whole drawing; 1 is 1:1
// (one schema unit a millimetre on this screen); + and - zoom about the centre; Esc clears
// the highlight.
#pragma once

#include "DokumentSchematu.h"
#include "OdwzorowanieWidoku.h"
#include "SledzenieElementu.h"

#include <QPoint>
#include <QWidget>

#include <functional>
#include <optional>

class TWidokSchematu : public QWidget {
public:
    static constexpr double TolerancjaPx = 3;  // a click this near a line hits it
    static constexpr double KrokKolka = 1.25;  // zoom of one notch of the wheel
    static constexpr int ProgPrzeciagania = 4; // px the mouse moves before a press is a drag

    explicit TWidokSchematu(const TDokumentSchematu& ADokument, QWidget* AParent = nullptr);

    const TDokumentSchematu& Dokument() const { return FDokument; }
    const TOdwzorowanieWidoku& Odwzorowanie() const { return FOdwzorowanie; }

    // Pixels per inch of the screen the view is on: its physical measure where the screen
    // reports a sensible one, else its logical one.
    double Dpi() const;

    void DopasujCalosc();
    void JedenDoJednego();
    void Powieksz(double AMnoznik);             // about the view's centre
    void Przesun(QPointF ADelta);               // the drawing moves by ADelta px
    void PokazPunkt(const TPunktHosta& APunkt); // centres the view on it
    // Shows the objects' box (fitted, within the zoom limits).
    void PokazObiekty(const std::vector<int>& AObiekty);

    // Traces the element of AObjectId and highlights it (0: clears the highlight).
    void Zaznacz(int AObjectId);
    void WyczyscZaznaczenie() { Zaznacz(0); }
    const std::optional<TSledzenie>& Zaznaczenie() const { return FSledzenie; }
    // Asked with the new highlight (or none) whenever it changes.
    std::function<void(const std::optional<TSledzenie>&)> PoZmianieZaznaczenia;
    // Asked whenever the shown part of the drawing changes.
    std::function<void()> PoZmianieWidoku;

    // The tooltip's text for what lies at APunkt (view pixels): its schema type and element
    // id; empty over nothing.
    QString OpisPod(QPointF APunkt) const;
    // The object a click at APunkt (view pixels) hits, by the document's rule; 0 for none.
    int ObiektPod(QPointF APunkt) const;

    // Draws the frame AOdwzorowanie shows (its size in pixels) at APainter's origin, as paintEvent does.
    void RysujKadr(QPainter& APainter, const TOdwzorowanieWidoku& AOdwzorowanie) const;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void wheelEvent(QWheelEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    bool event(QEvent* AEvent) override;

private:
    void Zmieniony();

    const TDokumentSchematu& FDokument;
    TOdwzorowanieWidoku FOdwzorowanie;
    bool FDopasowany = false; // fitted at the first size it gets
    std::optional<TSledzenie> FSledzenie;
    TRysunekStandin FRysunekZaznaczenia; // the highlighted objects, drawn over the dimmed frame
    std::optional<QPoint> FNacisniecie;  // where the left button went down
    QPoint FOstatni;
    bool FPrzeciaganie = false;
};

// The overview strip under the view: the whole drawing small, the part the view shows framed
// in red; a click or a drag there centres the view on that point.
#pragma once

#include "WidokSchematu.h"

#include <QImage>
#include <QWidget>

class TPasekPrzegladu : public QWidget {
public:
    static constexpr int Wysokosc = 90; // px

    explicit TPasekPrzegladu(TWidokSchematu& AWidok, QWidget* AParent = nullptr);

    // The mapping of the strip: the whole drawing fitted to its size.
    const TOdwzorowanieWidoku& Odwzorowanie() const { return FOdwzorowanie; }

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;

private:
    TWidokSchematu& FWidok;
    TOdwzorowanieWidoku FOdwzorowanie;
    QImage FObraz; // the drawing at the strip's size, drawn once per size
};

// The device face on paper and as pictures: PDF at 1:1 (a label template of the real size),
// PNG and SVG, each with the device's name, its kind and the date. Files are written to a
// temporary name and renamed into place only when complete.
#pragma once

#include "PortyWidoku.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <vector>

struct TTwarzUrzadzenia {
    int W = 0, H = 0; // view size in mm
    std::vector<TPort> Porty;
    QImage Podklad; // null: no picture
    QString Rodzaj; // the element's kind, "Urządzenie"
    QString Nazwa;  // the element's number, "SDH-502"
    QString Widok;  // the view's type, "Widok z przodu"
    QDate Data;

    // "Urządzenie SDH-502 - Widok z przodu, 2026-12-17"
    QString Podpis() const;
};

// Margin around the face and the height of the caption below it, in mm.
constexpr double MarginesEksportu = 10;
constexpr double WysokoscPodpisu = 8;
// Pixels per mm of the PNG (254 dpi, stored in the file so that it prints at 1:1).
constexpr int PikseliNaMmPng = 10;

// The face drawn into any painter whose unit is one mm: picture, outline, ports in their
// kinds' colours with numbers, and the caption below.
void RysujTwarz(QPainter& APainter, const TTwarzUrzadzenia& ATwarz);

// By the file's extension: ".pdf", ".png" or ".svg". Raises std::runtime_error with a Polish
// message that names the file and the reason.
void EksportujTwarz(const TTwarzUrzadzenia& ATwarz, const QString& APlik);

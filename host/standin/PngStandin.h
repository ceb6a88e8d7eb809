// The stand-in's PNG, drawn in bands and streamed, so that a large picture never sits whole
// in memory.
//
// A drawing is mostly paper. Every row is filtered "up" (less the row above), so what repeats
// the row above is zeros, and a line across is a run of one pixel's value; what is left are a
// line's edges and the texts. Such data is compressed here, much faster than a general
// compressor would: each run of bytes that repeats the pixel before (three bytes back) is one
// match of at most 258 bytes, anything else a literal. Pixels equal to those above are found
// by comparing the painted rows and written as zeros without being subtracted or searched.
#pragma once

#include <cstddef>
#include <functional>

class QIODevice;
class QImage;
class QPainter;

// Writes an AW x AH RGB picture at ADpi to ACel, drawn by ARysuj in bands: the painter's
// origin is the picture's top left corner, the band's image its device (the drawing draws
// only what its device shows). The band is drawn in AObraz, kept for the next picture of the
// same size (RGB32, Qt's fastest to paint). Raises std::runtime_error with the
// device's reason when a write fails.
void PiszPng(QIODevice& ACel, int AW, int AH, int ADpi, QImage& AObraz,
             const std::function<void(QPainter&)>& ARysuj);

// Writes ADlugosc bytes at ADane to ACel, the whole of them, as every picture writer of the
// stand-in does: a write that takes only a part (a disk filling up) is no failure of the
// device's own and has no reason; the rest is written again, and the write that cannot go on
// says why. Raises std::runtime_error with that reason.
void PiszCale(QIODevice& ACel, const char* ADane, std::size_t ADlugosc);

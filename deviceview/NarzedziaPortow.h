// Tools over several ports at once, in whole millimetres: a row of free ports at a pitch,
// alignment and even distribution of the selection.
#pragma once

#include "PortyWidoku.h"

#include <QPoint>
#include <QString>
#include <vector>

// Port numbers in number order: runs of digits compare as numbers ("2" < "10", "T2" < "T10"),
// the rest as text.
bool NumerPrzed(const QString& A, const QString& B);

// The free ports of a row: the first one (index into AWolne) and the next ones of its kind in
// number order, ALiczba in all or fewer where the list ends. Indexes into AWolne.
std::vector<std::size_t> PortyRzedu(const std::vector<TPustyPort>& AWolne, std::size_t APierwszy,
                                    int ALiczba);

// Top-left corners of ALiczba ports from AStart (mm) at APodzialka mm, to the right or downwards;
// each position rounded to the nearest millimetre on its own, so the pitch does not drift.
std::vector<QPoint> PozycjeRzedu(QPoint AStart, int ALiczba, double APodzialka, bool APionowo);

enum class TWyrownanie {
    DoLewej,         // left edges on the leftmost one
    DoGory,          // top edges on the topmost one
    SrodkiWPionie,   // centres on one vertical line, the middle of the selection's box
    SrodkiWPoziomie, // centres on one horizontal line, the middle of the selection's box
};

// Aligns the ports as given (sizes stay).
void Wyrownaj(std::vector<TPort>& APorty, TWyrownanie AJak);

// Equal gaps between the ports, in the order of their positions: the first and the last stay,
// the others move along one axis. Fewer than three ports stay as they are.
void Rozloz(std::vector<TPort>& APorty, bool APionowo);

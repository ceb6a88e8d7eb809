// Which stored view-port row each port on the view stands for, and the rules of port numbers.
// Every port keeps its own row: rows are never shared by ports of equal number and kind, so
// saving never turns several rows into one, nor one into two.
#pragma once

#include <QString>
#include <vector>

// Port numbers are stored in at most this many characters.
constexpr int MaksDlugoscNumeru = 100;

// What is wrong with a port number ("" when nothing): empty or too long.
QString BladNumeruPortu(const QString& ANr);

// A port or a stored row: the row's id (for a port, the row it was read from or last saved
// to; 0 for none), its number and its kind code.
struct TWierszPortu {
    int Id = 0;
    QString Nr;
    int Kod = 0;
};

struct TPrzydzial {
    std::vector<int> Wiersze;  // per port: the id of the row it updates, 0 for a new row
    std::vector<int> BezPortu; // rows no port stands for, in their order
};

// A port takes the row it names when that row is among ARows; a port that names none takes
// the first row of equal number (exact text) and kind that no port has taken, so that a port
// taken off the view and placed again keeps its row. Ports are served in their order.
TPrzydzial PrzydzielWiersze(const std::vector<TWierszPortu>& APorty,
                            const std::vector<TWierszPortu>& AWiersze);

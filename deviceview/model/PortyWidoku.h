// The ports of a device view as plain values, without windows: a port rectangle placed on the
// view, an element port not on it, a port's kind code in the database, a pixel rectangle, and
// the stored view as an editor read it, with what changed in it since.
#pragma once

#include <QPoint>
#include <QString>
#include <utility>
#include <vector>

// A port rectangle placed on the view.
struct TPort {
    int x = 0, y = 0;   // top-left corner in mm, y downwards
    int idx = 0;        // position in Porty
    int w = 0, h = 0;   // size in mm
    int wm = 0, hm = 0; // size in pixels
    QString nr;
    int port_id = 0; // view-port row it was read from or last saved to; 0 for none yet
    bool telekom = false;
    bool para_cu = false;
    bool operator==(const TPort&) const = default;
};

// An element port that is not on the view.
struct TPustyPort {
    QString nr;
    int port_id = 0;
    bool telekom = false;
    bool para_cu = false;
    bool operator==(const TPustyPort&) const = default;
};

// The stored view as an editor read it or last saved it, or as it is in the database now.
struct TWidokZapisany {
    bool Istnieje = false;
    double Szerokosc = 0, Wysokosc = 0;
    int IdPodkladu = 0;                         // 0 for none
    std::vector<std::pair<int, QString>> Porty; // by row id: the row as text
    bool operator==(const TWidokZapisany&) const = default;
};

// What changed between the two, for the user ("porty usunięte: 5"); empty when nothing.
QString OpiszZmiany(const TWidokZapisany& AByl, const TWidokZapisany& AJest);

// Kind code of a port in the database: 1 telecommunication, 3 copper pair, 2 other.
int KodRodzaju(bool ATelekom, bool AParaCu);

// A pixel rectangle, edges included.
struct TObszar {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Zawiera(const QPoint& APunkt) const;
};

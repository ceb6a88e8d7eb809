// What the run's statements leave out or the model cannot place, in silence. The statements
// join the cable, its type, its route points and its fibres' end nodes with inner joins, so a
// row missing on one side of a join drops the other side from the drawing without a word; a
// socket without its row or its device's row is drawn as no socket, and a route that visits a
// node twice or numbers two points alike is drawn in one way of several. These checks look for
// exactly those rows and say where they are: cable, table, column and ids.
#pragma once

#include <string>
#include <vector>

class TdmKabel;
class TSwiatlowod;

// The place of a gap, in the form the messages use: "Światłowód K-002 (SWIATLOWOD.ID 2)".
std::string OpisKabla(const std::string& ANr, int AId);

// Why the main cable AIdKabla could not be read with its type: a message naming the missing
// row or the empty column; empty when the cable has no SWIATLOWOD row at all.
std::string BrakTypuKabla(TdmKabel& ADataModule, int AIdKabla);

// The rows the route statement left out of cable ASwiatlowod (route points whose node has no
// WEZEL row), one message each; empty when none.
std::vector<std::string> BrakiTrasy(TdmKabel& ADataModule, int AIdKabla, const std::string& ANrKabla);

// Everything the drawing of the prepared cable tree lost or could not place as the database
// has it, one message per place, in a fixed order:
//  - route points of a drawn cable whose node has no WEZEL row;
//  - route points of a drawn cable at a node the route has already visited, and route points
//    of one cable with the same number LP;
//  - fibres the drawing reads (every fibre of the main cable; of other cables, the fibres at
//    the drawing's sockets or named by its planned splices) with an end node
//    (WLOKNO.ID_WEZEL_1 or ID_WEZEL_2) that is empty or has no WEZEL row;
//  - drawn fibres with a socket (WLOKNO.ID_GNIAZDO_1 or ID_GNIAZDO_2) that has no GNIAZDO row
//    or whose device has no WEZEL row: that end is drawn at its node;
//  - planned splices of the main cable's fibres (when they are drawn) whose socket has no
//    GNIAZDO row, whose socket's device has no WEZEL row or one of whose fibres has no row;
//  - patchcords at the drawing's sockets (when patchcords are drawn) with a socket that has no
//    GNIAZDO row or whose device has no WEZEL row: the patchcord is not drawn;
//  - cables of fibres the drawing reads whose SWIATLOWOD row or type row (TYP_SWIATLOWODU)
//    is missing: the branch cable is not drawn at all.
// A branch cable's other fibres are not read, so nothing they lack is a gap of the drawing.
std::vector<std::string> ZnajdzBraki(TdmKabel& ADataModule, const TSwiatlowod& ASwiatlowod);

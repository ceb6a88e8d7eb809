// What the run's statements leave out in silence. The statements join the cable, its type,
// its route points and its fibres' end nodes with inner joins, so a row missing on one side
// of a join drops the other side from the drawing without a word. These checks look for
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

// Everything the drawing of the prepared cable tree lost to the inner joins, one message per
// place, in a fixed order:
//  - route points of a drawn cable whose node has no WEZEL row;
//  - fibres of a drawn cable, or at a device of the drawing, with an end node
//    (WLOKNO.ID_WEZEL_1 or ID_WEZEL_2) that is empty or has no WEZEL row;
//  - cables at a device of the drawing whose SWIATLOWOD row or type row (TYP_SWIATLOWODU)
//    is missing: the branch cable is not drawn at all.
std::vector<std::string> ZnajdzBraki(TdmKabel& ADataModule, const TSwiatlowod& ASwiatlowod);

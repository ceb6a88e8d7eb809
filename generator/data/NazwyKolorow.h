// Polish names of fibre colours, for colours that the colour table does not name.
#pragma once

#include <string>

#include "vornGIS_TLB.h"

// The name of a colour (red in the lowest byte): the last listed entry equal to it,
// else the last one within 5 in each of red, green and blue; empty when none is.
std::string NazwaKoloru(TColor Kolor);

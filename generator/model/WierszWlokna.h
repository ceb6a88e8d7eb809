// The place of the row a fibre statement stands on, for messages: a value of the row that
// cannot be read names the fibre and its cable, not only the column.
#pragma once

#include <string>

// "Światłowód K-002 (SWIATLOWOD.ID 2), włókno WLOKNO.ID 2002: " for a query or data set on a
// row of qWlokna (or a statement with its columns NR, ID_SWIATLOWOD and ID_WLOKNO).
template <class TZapytanie> std::string MiejsceWlokna(const TZapytanie& AQuery) {
    return "Światłowód " + AQuery.Field("NR") + " (SWIATLOWOD.ID " + AQuery.Field("ID_SWIATLOWOD") +
           "), włókno WLOKNO.ID " + AQuery.Field("ID_WLOKNO") + ": ";
}

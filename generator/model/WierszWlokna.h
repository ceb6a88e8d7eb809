// The place of the row a fibre statement stands on, for messages: a value of the row that
// cannot be read names the fibre and its cable, not only the column.
#pragma once

#include <stdexcept>
#include <string>

// A row of the database that cannot be drawn as it stands; the message names the row.
class EBledneDane : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Światłowód K-002 (SWIATLOWOD.ID 2), włókno WLOKNO.ID 2002: " for a query or data set on a
// row of qWlokna (or a statement with its columns NR, ID_SWIATLOWOD and ID_WLOKNO).
template <class TZapytanie> std::string MiejsceWlokna(const TZapytanie& AQuery) {
    return "Światłowód " + AQuery.Field("NR") + " (SWIATLOWOD.ID " + AQuery.Field("ID_SWIATLOWOD") +
           "), włókno WLOKNO.ID " + AQuery.Field("ID_WLOKNO") + ": ";
}

// What a fibre row must hold to be drawn, checked on the row a fibre statement stands on:
// its two ends in two sockets (a fibre cannot be spliced to itself), and colours that are
// colours, 0 to 0xFFFFFF (red in the lowest byte; a negative value or one above would reach
// the host as no colour it knows). Raises EBledneDane naming the fibre, its cable, the column
// and the value.
template <class TZapytanie> void SprawdzWierszWlokna(const TZapytanie& AQuery) {
    if (!AQuery.FieldIsNull("ID_GNIAZDO_1") && !AQuery.FieldIsNull("ID_GNIAZDO_2") &&
        AQuery.FieldAsInteger("ID_GNIAZDO_1") == AQuery.FieldAsInteger("ID_GNIAZDO_2"))
        throw EBledneDane(MiejsceWlokna(AQuery) + "oba końce włókna są w jednym gnieździe GNIAZDO.ID " +
                          AQuery.Field("ID_GNIAZDO_1") +
                          " (WLOKNO.ID_GNIAZDO_1 = WLOKNO.ID_GNIAZDO_2); włókno nie może być połączone "
                          "samo ze sobą.");
    for (const char* kolumna : {"KOLOR", "KOLORTUBY"}) {
        const int kolor = AQuery.FieldAsInteger(kolumna);
        if (kolor < 0 || kolor > 0xFFFFFF)
            throw EBledneDane(MiejsceWlokna(AQuery) + "kolor WLOKNO." + kolumna + " " +
                              std::to_string(kolor) +
                              " jest spoza zakresu kolorów od 0 do 16777215 (0xFFFFFF).");
    }
}

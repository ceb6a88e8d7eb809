// Process-wide shared values of the generator: the drawing options (named as their
// stored settings), the values the run and the model hand each other, and the hook
// through which long loops of the model let the user interface breathe.
// The run sets them (Reset first, then the options); tests set and restore them.
#pragma once

#include <functional>
#include <set>
#include <string>

struct TWartosciWspolne {
    bool StudniePrzelotowe = true;
    bool WloknaSwiatlowodu = true;
    bool IdentyfikatoryUrzadzenPionowo = true;
    bool SpawyPlanowane = true;
    bool Patchcordy = true;
    bool WloknaTrasy = true;
    bool KolorujWloknaCzynne = false;
    bool NazwyKolorow = false;
    bool Wspolrzedne = false;
    bool WolnePortySplittera = false;
    bool WyszarzenieWlokienZajetych = false;
    bool PokazDlugosci = false;
    int FontSizeWezel = 6;
    int FontSizeUrzadzenie = 6;
    int FontSizeSwiatlowod = 6;

    int LiczbaWierszyOpisuWezla = 0;
    std::string NrSwiatlowoduZBledem;
    int TypSchematuKabla = 11106;
    bool KabelMiedziany = false; // copper-cable mode; nothing switches it on
    // The user's decimal separator in drawn numbers (lengths); the program takes it from the
    // user's locale at start. It belongs to the user, not to a run: Reset keeps it.
    std::string SeparatorDziesietny = ".";

    // Far-end sockets (decimal ids) already used while preparing fibres in this run.
    // Sorted, without duplicates; every run starts with it empty.
    std::set<std::string> ObsluzoneGniazda;

    // Lets the user interface process pending messages between items of long loops.
    // Does nothing in tests and batch runs; nothing may depend on what it does.
    std::function<void()> PrzetwarzajKomunikaty;
};

TWartosciWspolne& Wspolne();

// Puts every shared value back to its start value (the callback and the decimal separator
// stay as they are).
void ResetujWspolne();

// Calls the installed callback, if any.
void PrzetworzKomunikaty();

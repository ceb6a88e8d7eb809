// Process-wide shared values of the generator.
#include "Wspolne.h"

#include <utility>

TWartosciWspolne& Wspolne() {
    static TWartosciWspolne wartosci;
    return wartosci;
}

void ResetujWspolne() {
    TWartosciWspolne& wartosci = Wspolne();
    std::function<void()> przetwarzaj = std::move(wartosci.PrzetwarzajKomunikaty);
    std::string separator = std::move(wartosci.SeparatorDziesietny);
    wartosci = TWartosciWspolne{};
    wartosci.PrzetwarzajKomunikaty = std::move(przetwarzaj);
    wartosci.SeparatorDziesietny = std::move(separator);
}

void PrzetworzKomunikaty() {
    if (Wspolne().PrzetwarzajKomunikaty)
        Wspolne().PrzetwarzajKomunikaty();
}

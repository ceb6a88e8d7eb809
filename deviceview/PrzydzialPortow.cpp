#include "PrzydzialPortow.h"

QString BladNumeruPortu(const QString& ANr) {
    if (ANr.isEmpty())
        return QStringLiteral("pusty numer");
    if (ANr.size() > MaksDlugoscNumeru)
        return QStringLiteral("numer dłuższy niż %1 znaków (%2)").arg(MaksDlugoscNumeru).arg(ANr.size());
    return {};
}

TPrzydzial PrzydzielWiersze(const std::vector<TWierszPortu>& APorty,
                            const std::vector<TWierszPortu>& AWiersze) {
    TPrzydzial wynik;
    wynik.Wiersze.assign(APorty.size(), 0);
    std::vector<bool> zajety(AWiersze.size(), false);
    // first the rows the ports name, then the rest by number and kind
    for (std::size_t p = 0; p < APorty.size(); ++p) {
        if (APorty[p].Id == 0)
            continue;
        for (std::size_t w = 0; w < AWiersze.size(); ++w)
            if (!zajety[w] && AWiersze[w].Id == APorty[p].Id) {
                zajety[w] = true;
                wynik.Wiersze[p] = AWiersze[w].Id;
                break;
            }
    }
    for (std::size_t p = 0; p < APorty.size(); ++p) {
        if (wynik.Wiersze[p] != 0)
            continue;
        for (std::size_t w = 0; w < AWiersze.size(); ++w)
            if (!zajety[w] && AWiersze[w].Nr == APorty[p].Nr && AWiersze[w].Kod == APorty[p].Kod) {
                zajety[w] = true;
                wynik.Wiersze[p] = AWiersze[w].Id;
                break;
            }
    }
    for (std::size_t w = 0; w < AWiersze.size(); ++w)
        if (!zajety[w])
            wynik.BezPortu.push_back(AWiersze[w].Id);
    return wynik;
}

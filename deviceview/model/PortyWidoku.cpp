#include "PortyWidoku.h"

#include <QStringList>
#include <algorithm>

int KodRodzaju(bool ATelekom, bool AParaCu) {
    return ATelekom ? 1 : AParaCu ? 3 : 2;
}

bool TObszar::Zawiera(const QPoint& APunkt) const {
    return APunkt.x() >= Left && APunkt.x() <= Right && APunkt.y() >= Top && APunkt.y() <= Bottom;
}

QString OpiszZmiany(const TWidokZapisany& AByl, const TWidokZapisany& AJest) {
    if (AByl == AJest)
        return QString();
    if (!AByl.Istnieje)
        return QStringLiteral("widok utworzono w innym oknie lub programie");
    if (!AJest.Istnieje)
        return QStringLiteral("widok usunięto");
    QStringList zmiany;
    if (AByl.Szerokosc != AJest.Szerokosc || AByl.Wysokosc != AJest.Wysokosc)
        zmiany << QStringLiteral("rozmiar %1 x %2 mm zamiast %3 x %4 mm")
                      .arg(AJest.Szerokosc)
                      .arg(AJest.Wysokosc)
                      .arg(AByl.Szerokosc)
                      .arg(AByl.Wysokosc);
    if (AByl.IdPodkladu != AJest.IdPodkladu)
        zmiany << QStringLiteral("inny obraz podkładu");
    int usuniete = 0, dodane = 0, zmienione = 0;
    for (const auto& [id, wiersz] : AByl.Porty) {
        const auto jest = std::lower_bound(AJest.Porty.begin(), AJest.Porty.end(), std::pair(id, QString()));
        if (jest == AJest.Porty.end() || jest->first != id)
            ++usuniete;
        else if (jest->second != wiersz)
            ++zmienione;
    }
    for (const auto& [id, wiersz] : AJest.Porty)
        if (!std::binary_search(AByl.Porty.begin(), AByl.Porty.end(), std::pair(id, wiersz),
                                [](const auto& A, const auto& B) { return A.first < B.first; }))
            ++dodane;
    if (usuniete > 0)
        zmiany << QStringLiteral("porty usunięte: %1").arg(usuniete);
    if (dodane > 0)
        zmiany << QStringLiteral("porty dodane: %1").arg(dodane);
    if (zmienione > 0)
        zmiany << QStringLiteral("porty przesunięte lub zmienione: %1").arg(zmienione);
    return zmiany.join(QStringLiteral("; "));
}

#include "PoleceniaEdycji.h"

#include <algorithm>

namespace {

bool TenSamPort(const TPort& A, const TPort& B) {
    return A.nr == B.nr && KodRodzaju(A.telekom, A.para_cu) == KodRodzaju(B.telekom, B.para_cu) &&
           A.port_id == B.port_id;
}

// "portu T3" for one port, "5 portów" for more (the genitive after the edit's noun).
QString Porty(const std::vector<const TPort*>& APorty) {
    if (APorty.size() == 1)
        return QStringLiteral("portu %1").arg(APorty.front()->nr);
    return QStringLiteral("%1 portów").arg(APorty.size());
}

// Ports of A that B does not have.
std::vector<const TPort*> Brakujace(const std::vector<TPort>& A, const std::vector<TPort>& B) {
    std::vector<const TPort*> wynik;
    for (const TPort& port : A)
        if (std::none_of(B.begin(), B.end(), [&](const TPort& AInny) { return TenSamPort(port, AInny); }))
            wynik.push_back(&port);
    return wynik;
}

} // namespace

bool TStanWidoku::RownyEdycji(const TStanWidoku& AInny) const {
    return Porty == AInny.Porty && WolnePorty == AInny.WolnePorty && RozmiarX == AInny.RozmiarX &&
           RozmiarY == AInny.RozmiarY && JestPodklad == AInny.JestPodklad &&
           PodkladZmieniony == AInny.PodkladZmieniony && IdPodkladu == AInny.IdPodkladu &&
           Podklad.cacheKey() == AInny.Podklad.cacheKey() && KluczPodkladu() == AInny.KluczPodkladu();
}

qint64 TStanWidoku::KluczPodkladu() const {
    return PodkladZrodlo.isNull() ? Podklad.cacheKey() : PodkladZrodlo.cacheKey();
}

QString NazwaEdycji(const TStanWidoku& APrzed, const TStanWidoku& APo) {
    if (APrzed.RozmiarX != APo.RozmiarX || APrzed.RozmiarY != APo.RozmiarY)
        return QStringLiteral("zmiana rozmiaru widoku");
    if (APrzed.JestPodklad != APo.JestPodklad || APrzed.KluczPodkladu() != APo.KluczPodkladu())
        return APo.JestPodklad ? QStringLiteral("wczytanie zdjęcia") : QStringLiteral("usunięcie zdjęcia");
    if (APo.Porty.size() > APrzed.Porty.size()) {
        const auto nowe = Brakujace(APo.Porty, APrzed.Porty);
        return nowe.size() == 1
                   ? QStringLiteral("dodanie ") + Porty(nowe)
                   : QStringLiteral("wstawienie %1 portów").arg(APo.Porty.size() - APrzed.Porty.size());
    }
    if (APo.Porty.size() < APrzed.Porty.size())
        return QStringLiteral("usunięcie ") + Porty(Brakujace(APrzed.Porty, APo.Porty));
    std::vector<const TPort*> przesuniete, zmienione;
    for (std::size_t i = 0; i < APo.Porty.size(); ++i) {
        const TPort& przed = APrzed.Porty[i];
        const TPort& po = APo.Porty[i];
        if (przed.w != po.w || przed.h != po.h)
            zmienione.push_back(&po);
        else if (przed.x != po.x || przed.y != po.y)
            przesuniete.push_back(&po);
    }
    if (!zmienione.empty())
        return QStringLiteral("zmiana rozmiaru ") + Porty(zmienione);
    if (!przesuniete.empty())
        return QStringLiteral("przesunięcie ") + Porty(przesuniete);
    return QStringLiteral("zmiana widoku");
}

TPolecenieEdycji::TPolecenieEdycji(const QString& ANazwa, TStanWidoku APrzed, TStanWidoku APo,
                                   TOdtworz AOdtworz)
    : QUndoCommand(ANazwa), FPrzed(std::move(APrzed)), FPo(std::move(APo)), FOdtworz(std::move(AOdtworz)) {}

void TPolecenieEdycji::undo() {
    FOdtworz(FPrzed);
}

void TPolecenieEdycji::redo() {
    if (FZrobione) {
        FZrobione = false;
        return;
    }
    FOdtworz(FPo);
}

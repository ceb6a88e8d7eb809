#include "NarzedziaPortow.h"

#include "FormatLiczb.h"

#include <algorithm>
#include <numeric>

bool NumerPrzed(const QString& A, const QString& B) {
    qsizetype i = 0, j = 0;
    while (i < A.size() && j < B.size()) {
        if (A[i].isDigit() && B[j].isDigit()) {
            qsizetype ki = i, kj = j;
            while (ki < A.size() && A[ki].isDigit())
                ++ki;
            while (kj < B.size() && B[kj].isDigit())
                ++kj;
            // numbers compare by value: without leading zeros, the longer is the larger
            QStringView a = QStringView(A).mid(i, ki - i), b = QStringView(B).mid(j, kj - j);
            while (a.size() > 1 && a.front() == QLatin1Char('0'))
                a = a.mid(1);
            while (b.size() > 1 && b.front() == QLatin1Char('0'))
                b = b.mid(1);
            if (a.size() != b.size())
                return a.size() < b.size();
            if (const int r = a.compare(b); r != 0)
                return r < 0;
            i = ki;
            j = kj;
            continue;
        }
        if (A[i] != B[j])
            return A[i] < B[j];
        ++i;
        ++j;
    }
    return A.size() - i < B.size() - j;
}

std::vector<std::size_t> PortyRzedu(const std::vector<TPustyPort>& AWolne, std::size_t APierwszy,
                                    int ALiczba) {
    std::vector<std::size_t> wynik;
    if (APierwszy >= AWolne.size() || ALiczba <= 0)
        return wynik;
    const TPustyPort& pierwszy = AWolne[APierwszy];
    const int kod = KodRodzaju(pierwszy.telekom, pierwszy.para_cu);
    std::vector<std::size_t> tegoRodzaju;
    for (std::size_t i = 0; i < AWolne.size(); ++i)
        // the ports after the first one in number order; others of its number are left out
        if (KodRodzaju(AWolne[i].telekom, AWolne[i].para_cu) == kod &&
            (i == APierwszy || NumerPrzed(pierwszy.nr, AWolne[i].nr)))
            tegoRodzaju.push_back(i);
    std::stable_sort(tegoRodzaju.begin(), tegoRodzaju.end(),
                     [&](std::size_t A, std::size_t B) { return NumerPrzed(AWolne[A].nr, AWolne[B].nr); });
    for (std::size_t i = 0; i < tegoRodzaju.size() && static_cast<int>(wynik.size()) < ALiczba; ++i)
        wynik.push_back(tegoRodzaju[i]);
    return wynik;
}

std::vector<QPoint> PozycjeRzedu(QPoint AStart, int ALiczba, double APodzialka, bool APionowo) {
    std::vector<QPoint> wynik;
    for (int i = 0; i < ALiczba; ++i) {
        const int krok = Zaokraglij(i * APodzialka);
        wynik.push_back(APionowo ? AStart + QPoint(0, krok) : AStart + QPoint(krok, 0));
    }
    return wynik;
}

void Wyrownaj(std::vector<TPort>& APorty, TWyrownanie AJak) {
    if (APorty.empty())
        return;
    int lewo = APorty.front().x, gora = APorty.front().y, prawo = lewo, dol = gora;
    for (const TPort& p : APorty) {
        lewo = std::min(lewo, p.x);
        gora = std::min(gora, p.y);
        prawo = std::max(prawo, p.x + p.w);
        dol = std::max(dol, p.y + p.h);
    }
    for (TPort& p : APorty)
        switch (AJak) {
        case TWyrownanie::DoLewej:
            p.x = lewo;
            break;
        case TWyrownanie::DoGory:
            p.y = gora;
            break;
        case TWyrownanie::SrodkiWPionie:
            p.x = Zaokraglij((lewo + prawo) / 2.0 - p.w / 2.0);
            break;
        case TWyrownanie::SrodkiWPoziomie:
            p.y = Zaokraglij((gora + dol) / 2.0 - p.h / 2.0);
            break;
        }
}

void Rozloz(std::vector<TPort>& APorty, bool APionowo) {
    if (APorty.size() < 3)
        return;
    const auto poczatek = [APionowo](const TPort& P) { return APionowo ? P.y : P.x; };
    const auto dlugosc = [APionowo](const TPort& P) { return APionowo ? P.h : P.w; };
    std::vector<std::size_t> kolejnosc(APorty.size());
    std::iota(kolejnosc.begin(), kolejnosc.end(), 0);
    std::stable_sort(kolejnosc.begin(), kolejnosc.end(),
                     [&](std::size_t A, std::size_t B) { return poczatek(APorty[A]) < poczatek(APorty[B]); });
    const TPort& pierwszy = APorty[kolejnosc.front()];
    const TPort& ostatni = APorty[kolejnosc.back()];
    double dlugosci = 0;
    for (const std::size_t i : kolejnosc)
        dlugosci += dlugosc(APorty[i]);
    const double przerwa =
        (poczatek(ostatni) + dlugosc(ostatni) - poczatek(pierwszy) - dlugosci) / (APorty.size() - 1);
    const double start = poczatek(pierwszy);
    double zajete = 0;
    for (std::size_t k = 0; k < kolejnosc.size(); ++k) {
        TPort& p = APorty[kolejnosc[k]];
        const int nowy = Zaokraglij(start + zajete + k * przerwa);
        (APionowo ? p.y : p.x) = nowy;
        zajete += dlugosc(p);
    }
}

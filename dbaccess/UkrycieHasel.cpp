#include "UkrycieHasel.h"

#include <array>
#include <cctype>

namespace {

bool Odstep(char AZnak) {
    return AZnak == ' ' || AZnak == '\t';
}

// The length of "PWD =" or "password=" at APoczatek (spaces allowed before and after the key),
// 0 when there is none.
std::size_t KluczHasla(std::string_view ATekst, std::size_t APoczatek) {
    std::size_t i = APoczatek;
    while (i < ATekst.size() && Odstep(ATekst[i]))
        ++i;
    static constexpr std::array<std::string_view, 2> Klucze = {"PWD", "PASSWORD"};
    for (const std::string_view klucz : Klucze) {
        if (ATekst.size() - i < klucz.size())
            continue;
        bool zgodny = true;
        for (std::size_t k = 0; k < klucz.size() && zgodny; ++k)
            zgodny = std::toupper(static_cast<unsigned char>(ATekst[i + k])) == klucz[k];
        if (!zgodny)
            continue;
        std::size_t j = i + klucz.size();
        while (j < ATekst.size() && Odstep(ATekst[j]))
            ++j;
        if (j < ATekst.size() && ATekst[j] == '=')
            return j + 1 - APoczatek;
    }
    return 0;
}

// The end of the value that begins at APoczatek.
std::size_t KoniecWartosci(std::string_view ATekst, std::size_t APoczatek) {
    std::size_t i = APoczatek;
    while (i < ATekst.size() && Odstep(ATekst[i]))
        ++i;
    if (i < ATekst.size() && ATekst[i] == '{') {
        for (++i; i < ATekst.size(); ++i) {
            if (ATekst[i] != '}')
                continue;
            if (i + 1 < ATekst.size() && ATekst[i + 1] == '}') {
                ++i; // "}}" inside the braces
                continue;
            }
            ++i;
            break;
        }
    }
    const std::size_t srednik = ATekst.find(';', i);
    return srednik == std::string_view::npos ? ATekst.size() : srednik;
}

} // namespace

namespace {

// Hands every pair of ATekst to AFunkcja(start, end of the key with its '=', end of the pair);
// the key's end is the start when the pair is no password.
template <class TFunkcja> void PrzegladajPary(std::string_view ATekst, TFunkcja AFunkcja) {
    std::size_t i = 0;
    while (i <= ATekst.size()) {
        // i is the start of a pair: the text's start or just after a ';'.
        std::size_t koniec;
        if (const std::size_t klucz = KluczHasla(ATekst, i)) {
            koniec = KoniecWartosci(ATekst, i + klucz);
            AFunkcja(i, i + klucz, koniec);
        } else {
            const std::size_t srednik = ATekst.find(';', i);
            koniec = srednik == std::string_view::npos ? ATekst.size() : srednik;
            AFunkcja(i, i, koniec);
        }
        if (koniec >= ATekst.size())
            break;
        i = koniec + 1;
    }
}

} // namespace

std::string UkryjHasla(std::string_view ATekst) {
    std::string wynik;
    wynik.reserve(ATekst.size());
    PrzegladajPary(ATekst, [&](std::size_t APoczatek, std::size_t AKlucz, std::size_t AKoniec) {
        if (APoczatek > 0)
            wynik += ';';
        if (AKlucz > APoczatek)
            wynik.append(ATekst.substr(APoczatek, AKlucz - APoczatek)) += "***";
        else
            wynik.append(ATekst.substr(APoczatek, AKoniec - APoczatek));
    });
    return wynik;
}

std::vector<std::string> WartosciHasel(std::string_view ATekst) {
    std::vector<std::string> wynik;
    PrzegladajPary(ATekst, [&](std::size_t APoczatek, std::size_t AKlucz, std::size_t AKoniec) {
        if (AKlucz == APoczatek || AKoniec <= AKlucz)
            return;
        const std::string_view wartosc = ATekst.substr(AKlucz, AKoniec - AKlucz);
        wynik.emplace_back(wartosc);
        const std::size_t klamra = wartosc.find('{');
        if (klamra != std::string_view::npos) {
            std::string wewnatrz;
            for (std::size_t k = klamra + 1; k < wartosc.size(); ++k) {
                if (wartosc[k] == '}') {
                    if (k + 1 < wartosc.size() && wartosc[k + 1] == '}')
                        ++k;
                    else
                        break;
                }
                wewnatrz += wartosc[k];
            }
            wynik.push_back(wewnatrz);
        }
    });
    return wynik;
}

// Reading what the model drew into the stand-in host, one short line per call, for
// comparison with call sequences written out by hand.
#pragma once

#include <charconv>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "StandinHost.h"

// "Operation value value ... [x,y x,y ...] -> ObjectId": the values in the host's order,
// colours as "$BBGGRR" (hex), texts quoted, doubles in their shortest exact form, the point
// list of a polyline or polygon in brackets. BeginPoints and AddPoint are left out: the
// brackets show the points the drawing call consumed, so a missing BeginPoints shows as
// stale points.
inline std::string KrotkiZapis(const TWywolanieHosta& AWywolanie) {
    auto liczba = [](double AWartosc) {
        char bufor[32];
        const auto wynik = std::to_chars(bufor, bufor + sizeof bufor, AWartosc);
        return std::string(bufor, wynik.ptr);
    };
    std::string zapis = AWywolanie.Operacja;
    for (const auto& [nazwa, wartosc] : AWywolanie.Parametry) {
        zapis += ' ';
        if (const int* i = std::get_if<int>(&wartosc)) {
            if (nazwa.find("Color") != std::string::npos) {
                char bufor[16];
                std::snprintf(bufor, sizeof bufor, "$%06X", static_cast<unsigned>(*i));
                zapis += bufor;
            } else {
                zapis += std::to_string(*i);
            }
        } else if (const double* d = std::get_if<double>(&wartosc)) {
            zapis += liczba(*d);
        } else if (const bool* b = std::get_if<bool>(&wartosc)) {
            zapis += *b ? "true" : "false";
        } else {
            zapis += '"' + std::get<std::string>(wartosc) + '"';
        }
    }
    if (AWywolanie.MaPunkty) {
        zapis += " [";
        for (std::size_t i = 0; i < AWywolanie.Punkty.size(); ++i)
            zapis += (i ? " " : "") + liczba(AWywolanie.Punkty[i].X) + "," + liczba(AWywolanie.Punkty[i].Y);
        zapis += "]";
    }
    if (AWywolanie.ObjectId)
        zapis += " -> " + std::to_string(AWywolanie.ObjectId);
    if (AWywolanie.Status != S_OK)
        zapis += " FAILED";
    return zapis;
}

// The calls from the AOd-th on (0-based), BeginPoints and AddPoint left out.
inline std::vector<std::string> Rysunek(const TStandinSchema& ASchemat, std::size_t AOd = 0) {
    std::vector<std::string> wynik;
    const auto& wywolania = ASchemat.Wywolania();
    for (std::size_t i = AOd; i < wywolania.size(); ++i)
        if (wywolania[i].Operacja != "BeginPoints" && wywolania[i].Operacja != "AddPoint")
            wynik.push_back(KrotkiZapis(wywolania[i]));
    return wynik;
}

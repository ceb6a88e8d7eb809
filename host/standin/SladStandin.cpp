// The stand-in's documents that need no Qt: the kinds of file and the call trace.
#include "DokumentStandin.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

bool KoniecProgramu = false;

} // namespace

std::string RozszerzenieDokumentu(const std::string& APlik)
{
    std::string Wynik = std::filesystem::path(APlik).extension().string();
    std::transform(Wynik.begin(), Wynik.end(), Wynik.begin(), [](unsigned char C) { return std::tolower(C); });
    return Wynik;
}

void BladZapisuDokumentu(const std::string& APlik)
{
    throw std::runtime_error("Nie można zapisać dokumentu schematu " + APlik);
}

void OznaczKoniecProgramu()
{
    KoniecProgramu = true;
}

bool ProgramSieKonczy()
{
    return KoniecProgramu;
}

bool ZnanyRodzajDokumentu(const std::string& APlik)
{
    const std::string R = RozszerzenieDokumentu(APlik);
    return R == ".jsonl" || R == ".svg" || R == ".png" || R == ".pdf";
}

bool JestSladem(const std::string& APlik)
{
    return RozszerzenieDokumentu(APlik) == ".jsonl";
}

void ZapiszSlad(const std::string& APlik, std::size_t ALiczba,
                const std::function<std::string(std::size_t)>& ALinia)
{
    // The name is UTF-8 on every system (Windows would read a narrow name in its code page).
    std::ofstream Plik(std::filesystem::path(std::u8string(APlik.begin(), APlik.end())),
                       std::ios::binary | std::ios::trunc);
    for (std::size_t I = 0; I < ALiczba; ++I)
        Plik << ALinia(I) << '\n';
    Plik.close();
    if (!Plik)
        BladZapisuDokumentu(APlik);
}

void ZapiszDokument(const std::string& APlik, const std::vector<TWywolanieHosta>& AWywolania,
                    const std::vector<TWywolanieHosta>& AObiekty)
{
    if (JestSladem(APlik))
        return ZapiszSlad(APlik, AWywolania.size(),
                          [&AWywolania](std::size_t I) { return AWywolania[I].Json(); });
    if (!ZnanyRodzajDokumentu(APlik))
        throw std::invalid_argument("Nieznany rodzaj dokumentu schematu " + APlik);
    ZapiszRysunek(APlik, AObiekty);
}

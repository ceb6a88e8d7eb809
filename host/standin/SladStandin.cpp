// The stand-in's documents that need no Qt: the kinds of file and the call trace.
#include "DokumentStandin.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

bool KoniecProgramu = false;

// Names are UTF-8 on every system (Windows would read a narrow name in its code page).
fs::path Sciezka(const std::string& APlik)
{
    return fs::path(std::u8string(APlik.begin(), APlik.end()));
}

[[noreturn]] void BladZapisu(const std::string& APlik, const std::string& APowod)
{
    throw std::runtime_error("Nie można zapisać dokumentu schematu " + APlik + ": " + APowod);
}

std::string PowodSystemu(int ABlad)
{
    return ABlad ? std::string(std::strerror(ABlad)) : std::string("błąd zapisu");
}

// Writes lines AOd to ALiczba - 1 to an open stream in blocks; false when a write failed.
bool PiszLinie(std::ofstream& APlik, std::size_t AOd, std::size_t ALiczba,
               const std::function<std::string(std::size_t)>& ALinia)
{
    std::string Bufor;
    for (std::size_t I = AOd; I < ALiczba && APlik; ++I) {
        Bufor += ALinia(I);
        Bufor += '\n';
        if (Bufor.size() >= (1 << 20)) {
            APlik.write(Bufor.data(), static_cast<std::streamsize>(Bufor.size()));
            Bufor.clear();
        }
    }
    APlik.write(Bufor.data(), static_cast<std::streamsize>(Bufor.size()));
    APlik.flush();
    return static_cast<bool>(APlik);
}

} // namespace

std::string RozszerzenieDokumentu(const std::string& APlik)
{
    std::string Wynik = fs::path(APlik).extension().string();
    std::transform(Wynik.begin(), Wynik.end(), Wynik.begin(), [](unsigned char C) { return std::tolower(C); });
    return Wynik;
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

// Unique to the process and the write: two programs, or two writers of one, writing the same
// file never share a temporary file.
std::string PrzyrostekTymczasowy()
{
    static std::atomic<unsigned> Licznik{0};
    return ".zapis-" + std::to_string(getpid()) + "-" + std::to_string(Licznik++) + "~";
}

std::string NazwaKafla(const std::string& APlik, int AStrona)
{
    const fs::path Plik(APlik);
    char Numer[16];
    std::snprintf(Numer, sizeof Numer, "-%03d", AStrona);
    return (Plik.parent_path() / (Plik.stem().string() + Numer + Plik.extension().string())).string();
}

// Written whole under a temporary name in the same folder and renamed into place. A link is
// followed (the file it names is replaced, the link stays); what is no regular file, such as
// a device, cannot be replaced and is written in place, every write checked.
void ZapiszSlad(const std::string& APlik, std::size_t ALiczba,
                const std::function<std::string(std::size_t)>& ALinia, TZapisanySlad* APoprzedni)
{
    TZapisanySlad Poprzedni;
    if (APoprzedni)
        std::swap(Poprzedni, *APoprzedni); // nothing known of the file unless this write succeeds
    std::error_code Blad;
    fs::path Cel = Sciezka(APlik);
    if (fs::is_symlink(fs::symlink_status(Cel, Blad))) {
        const fs::path Wskazany = fs::read_symlink(Cel, Blad);
        Cel = Wskazany.is_absolute() ? Wskazany : Cel.parent_path() / Wskazany;
    }
    const fs::file_status Stan = fs::status(Cel, Blad);
    if (fs::is_directory(Stan))
        BladZapisu(APlik, "to jest folder");
    if (fs::exists(Stan) && !fs::is_regular_file(Stan)) {
        std::ofstream Plik(Cel, std::ios::binary | std::ios::trunc);
        if (!Plik)
            BladZapisu(APlik, PowodSystemu(errno));
        errno = 0;
        const bool Dobrze = PiszLinie(Plik, 0, ALiczba, ALinia);
        Plik.close();
        if (!Dobrze || !Plik)
            BladZapisu(APlik, PowodSystemu(errno));
        return;
    }
    // The file as this writer left it, with no more lines than now: those stand.
    const auto Taki = [&](const TZapisanySlad& AStan) {
        std::error_code BladStanu;
        return AStan.Linie > 0 && AStan.Linie <= ALiczba && fs::is_regular_file(Stan) &&
               fs::file_size(Cel, BladStanu) == AStan.Rozmiar && !BladStanu &&
               fs::last_write_time(Cel, BladStanu) == AStan.Czas && !BladStanu;
    };
    const std::size_t Od = Taki(Poprzedni) ? Poprzedni.Linie : 0;

    const fs::path Tymczasowy = Cel.parent_path() / (Cel.filename().string() + PrzyrostekTymczasowy());
    {
        if (Od > 0 && !fs::copy_file(Cel, Tymczasowy, Blad)) {
            std::error_code Pominiety;
            fs::remove(Tymczasowy, Pominiety);
            BladZapisu(APlik, Blad.message());
        }
        std::ofstream Plik(Tymczasowy, std::ios::binary | (Od > 0 ? std::ios::app : std::ios::trunc));
        if (!Plik) {
            const int Powod = errno;
            fs::remove(Tymczasowy, Blad);
            BladZapisu(APlik, PowodSystemu(Powod));
        }
        errno = 0;
        const bool Dobrze = PiszLinie(Plik, Od, ALiczba, ALinia);
        const int BladZapisuPliku = errno;
        Plik.close();
        if (!Dobrze || !Plik) {
            const int Powod = BladZapisuPliku ? BladZapisuPliku : errno;
            fs::remove(Tymczasowy, Blad);
            BladZapisu(APlik, PowodSystemu(Powod));
        }
    }
    fs::rename(Tymczasowy, Cel, Blad);
    if (Blad) {
        std::error_code Pominiety;
        fs::remove(Tymczasowy, Pominiety);
        BladZapisu(APlik, Blad.message());
    }
    if (APoprzedni) {
        TZapisanySlad Teraz{ALiczba, fs::file_size(Cel, Blad), {}};
        if (!Blad)
            Teraz.Czas = fs::last_write_time(Cel, Blad);
        if (!Blad)
            *APoprzedni = Teraz;
    }
}

void ZapiszDokument(const std::string& APlik, const TStandinSchema& ASchemat)
{
    ZapiszDokumenty({APlik}, ASchemat, [](const std::string&, const std::string& ABlad) {
        throw std::runtime_error(ABlad);
    });
}

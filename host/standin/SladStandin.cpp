// The stand-in's documents that need no Qt: the kinds of file and the call trace.
#include "DokumentStandin.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Starts false and is set by OznaczKoniecProgramu; nothing here clears it again.
bool KoniecProgramu = false;

} // namespace

std::string RozszerzenieDokumentu(const std::string& APlik) {
    // Lowercased byte by byte, so "Plan.PDF" gives ".pdf"; a name with no extension gives "".
    std::string Wynik = fs::path(APlik).extension().string();
    std::transform(Wynik.begin(), Wynik.end(), Wynik.begin(),
                   [](unsigned char C) { return std::tolower(C); });
    return Wynik;
}

void OznaczKoniecProgramu() {
    KoniecProgramu = true;
}

bool ProgramSieKonczy() {
    return KoniecProgramu;
}

bool ZnanyRodzajDokumentu(const std::string& APlik) {
    const std::string R = RozszerzenieDokumentu(APlik);
    return R == ".jsonl" || R == ".svg" || R == ".png" || R == ".pdf";
}

bool JestSladem(const std::string& APlik) {
    return RozszerzenieDokumentu(APlik) == ".jsonl";
}

std::string FolderKafli(const std::string& APlik) {
    const fs::path Plik = SciezkaPliku(APlik);
    // "plans/a.png" gives "plans/a-kafle". Building the name through u8string keeps the UTF-8
    // bytes of non-ASCII names.
    const std::u8string Nazwa = Plik.stem().u8string() + u8"-kafle";
    const std::u8string Folder = (Plik.parent_path() / Nazwa).u8string();
    return std::string(Folder.begin(), Folder.end());
}

std::string NazwaKafla(const std::string& APlik, int AStrona, int ACzesc) {
    const fs::path Plik = SciezkaPliku(APlik);
    char Numer[32];
    // For "a.png", page 7 part 0 gives "a-kafle/a-007.png" and page 7 part 2 gives
    // "a-kafle/a-007-2.png". Pages below 1000 are padded to three digits.
    if (ACzesc > 0)
        std::snprintf(Numer, sizeof Numer, "-%03d-%d", AStrona, ACzesc);
    else
        std::snprintf(Numer, sizeof Numer, "-%03d", AStrona);
    const std::u8string Nazwa = Plik.stem().u8string() + std::u8string(Numer, Numer + std::strlen(Numer)) +
                                Plik.extension().u8string();
    const std::u8string Wynik = (SciezkaPliku(FolderKafli(APlik)) / Nazwa).u8string();
    return std::string(Wynik.begin(), Wynik.end());
}

bool JestKaflem(const std::string& APlik, const std::string& ANazwa) {
    const fs::path Plik = SciezkaPliku(APlik);
    const std::string Rdzen = Plik.stem().string() + "-", Koniec = Plik.extension().string();
    // The length test rules out names too short for the stem, the dash, three digits and the
    // extension before any substr is taken.
    if (ANazwa.size() < Rdzen.size() + 3 + Koniec.size() || ANazwa.compare(0, Rdzen.size(), Rdzen) != 0 ||
        ANazwa.compare(ANazwa.size() - Koniec.size(), Koniec.size(), Koniec) != 0)
        return false;
    const std::string Numer = ANazwa.substr(Rdzen.size(), ANazwa.size() - Rdzen.size() - Koniec.size());
    const auto Cyfry = [](const std::string& A) {
        return !A.empty() && std::all_of(A.begin(), A.end(), [](char C) { return C >= '0' && C <= '9'; });
    };
    const auto Kreska = Numer.find('-');
    // Matches "a-007.png" and "a-1234-2.png" but not "a-07.png", "a-007-.png" or "a-007-2-3.png";
    // only the first dash splits the page from the part.
    return Kreska == std::string::npos
               ? Numer.size() >= 3 && Cyfry(Numer)
               : Kreska >= 3 && Cyfry(Numer.substr(0, Kreska)) && Cyfry(Numer.substr(Kreska + 1));
}

// In blocks of about a megabyte.
void TZapisSladu::Dopisz(std::size_t ALiczba, const std::function<std::string(std::size_t)>& ALinia) {
    std::string Bufor;
    for (; FLinie < ALiczba; ++FLinie) {
        Bufor += ALinia(FLinie);
        Bufor += '\n';
        if (Bufor.size() >= (1 << 20)) {
            FPlik.Pisz(Bufor.data(), Bufor.size());
            Bufor.clear();
        }
    }
    // The last write is made even when the buffer is empty.
    FPlik.Pisz(Bufor.data(), Bufor.size());
}

void ZapiszSlad(const std::string& APlik, std::size_t ALiczba,
                const std::function<std::string(std::size_t)>& ALinia) {
    TZapisSladu Slad(APlik);
    Slad.Dopisz(ALiczba, ALinia);
    Slad.Zatwierdz();
}

void PiszSlad(std::unique_ptr<TZapisSladu>& AOtwarty, const std::string& APlik,
              const TStandinSchema& ASchemat, bool AZatwierdz) {
    try {
        // The writer is opened on the first call and stays open across calls, each of which
        // appends what was recorded since.
        if (!AOtwarty)
            AOtwarty = std::make_unique<TZapisSladu>(APlik);
        AOtwarty->Dopisz(ASchemat.LiczbaWszystkichWywolan(),
                         [&ASchemat](std::size_t I) { return ASchemat.Wywolanie(I).Json(); });
        if (AZatwierdz) {
            AOtwarty->Zatwierdz();
            AOtwarty.reset();
        } else {
            AOtwarty->NaDysk(); // here, beside the other writers, rather than at the commit
        }
    } catch (...) {
        // Any failure drops the writer before rethrowing, so the next call opens a new one.
        AOtwarty.reset();
        throw;
    }
}

void ZapiszDokument(const std::string& APlik, const TStandinSchema& ASchemat) {
    // The first error on the single file becomes a std::runtime_error.
    ZapiszDokumenty({APlik}, ASchemat,
                    [](const std::string&, const std::string& ABlad) { throw std::runtime_error(ABlad); });
}

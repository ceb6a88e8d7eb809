#include "StandinHost.h"

#include "DokumentStandin.h"
#include "UkrycieHasel.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>

namespace {

// A position in the recording as a record keeps it.
std::uint32_t Pozycja(std::size_t APozycja) {
    // Positions in a TZapis are 32 bits wide, so a larger position is refused here rather than
    // being allowed to wrap round.
    if (APozycja > UINT32_MAX)
        throw std::length_error("The stand-in host records at most 4294967295 values of a kind");
    return static_cast<std::uint32_t>(APozycja);
}

std::string Zmienna(const char* ANazwa) {
    // An unset variable and an empty one give the same result: "".
    const char* Wartosc = std::getenv(ANazwa);
    return Wartosc ? Wartosc : "";
}

int LiczbaCalkowita(const std::string& ATekst, const std::string& AOpis) {
    int Wynik = 0;
    // The whole text must be an int: "12" gives 12, while "12a", " 12", "+12" and "" are refused.
    // The range message is given only when the digits fill the whole text, as with "99999999999".
    const auto [Koniec, Blad] = std::from_chars(ATekst.data(), ATekst.data() + ATekst.size(), Wynik);
    if (Blad == std::errc::result_out_of_range && Koniec == ATekst.data() + ATekst.size())
        throw std::invalid_argument(AOpis + ": " + ATekst + " jest poza zakresem (od " +
                                    std::to_string(std::numeric_limits<int>::min()) + " do " +
                                    std::to_string(std::numeric_limits<int>::max()) + ")");
    if (ATekst.empty() || Blad != std::errc() || Koniec != ATekst.data() + ATekst.size())
        throw std::invalid_argument(AOpis + ": \"" + ATekst + "\" nie jest liczbą całkowitą");
    return Wynik;
}

// sample.db -> sample-system.db; the folder stays as it is.
std::string BazaSystemowa(const std::string& ABaza) {
    // Through ODBC both logons reach the same database, as the host's do; the system logon
    // differs by its user (--system-user).
    if (ABaza.size() >= 5 && (ABaza.compare(0, 5, "odbc:") == 0 || ABaza.compare(0, 5, "ODBC:") == 0))
        return ABaza;
    // "maps/sample.db" becomes "maps/sample-system.db"; a name with no extension gets the suffix
    // at its end, so "base" becomes "base-system".
    const std::filesystem::path Sciezka(ABaza);
    auto Nazwa = Sciezka.stem().string() + "-system" + Sciezka.extension().string();
    return (Sciezka.parent_path() / Nazwa).string();
}

// The length of the well-formed UTF-8 sequence at APozycja, or 0 when it is not one.
std::size_t DlugoscZnakuUtf8(const std::string& ATekst, std::size_t APozycja) {
    // Only the bytes allowed by the well-formed UTF-8 table are accepted. "\xC3\xB3" gives 2; a
    // lead byte of C0, C1 or F5 to FF gives 0; E0 80 80 gives 0 because after E0 the second byte
    // must be at least A0.
    const auto Bajt = [&](std::size_t I) { return static_cast<unsigned char>(ATekst[I]); };
    const unsigned char Pierwszy = Bajt(APozycja);
    std::size_t Dlugosc = 0;
    unsigned char Dolny = 0x80, Gorny = 0xBF; // bounds of the second byte
    if (Pierwszy < 0x80)
        return 1;
    if (Pierwszy >= 0xC2 && Pierwszy <= 0xDF)
        Dlugosc = 2;
    else if (Pierwszy >= 0xE0 && Pierwszy <= 0xEF) {
        Dlugosc = 3;
        Dolny = Pierwszy == 0xE0 ? 0xA0 : 0x80; // no overlong forms
        Gorny = Pierwszy == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (Pierwszy >= 0xF0 && Pierwszy <= 0xF4) {
        Dlugosc = 4;
        Dolny = Pierwszy == 0xF0 ? 0x90 : 0x80;
        Gorny = Pierwszy == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length is checked before the second byte is read, so a sequence cut short by the end of
    // the text gives 0 without reading past the string.
    if (APozycja + Dlugosc > ATekst.size() || Bajt(APozycja + 1) < Dolny || Bajt(APozycja + 1) > Gorny)
        return 0;
    for (std::size_t I = 2; I < Dlugosc; ++I)
        if (Bajt(APozycja + I) < 0x80 || Bajt(APozycja + I) > 0xBF)
            return 0;
    return Dlugosc;
}

// A JSON string: control characters escaped, a byte that is not part of well-formed UTF-8
// replaced by U+FFFD, everything else exactly as it is.
void DopiszJsonTekst(std::string& AWynik, const std::string& ATekst) {
    AWynik += '"';
    for (std::size_t I = 0; I < ATekst.size();) {
        const unsigned char Znak = static_cast<unsigned char>(ATekst[I]);
        if (Znak >= 0x80) {
            const std::size_t Dlugosc = DlugoscZnakuUtf8(ATekst, I);
            if (Dlugosc == 0) {
                AWynik += "\xEF\xBF\xBD";
                ++I;
            } else {
                AWynik.append(ATekst, I, Dlugosc);
                I += Dlugosc;
            }
            continue;
        }
        ++I;
        switch (Znak) {
        case '"':
            AWynik += "\\\"";
            break;
        case '\\':
            AWynik += "\\\\";
            break;
        case '\n':
            AWynik += "\\n";
            break;
        case '\r':
            AWynik += "\\r";
            break;
        case '\t':
            AWynik += "\\t";
            break;
        default:
            if (Znak < 0x20) {
                char Kod[8];
                std::snprintf(Kod, sizeof Kod, "\\u%04x", Znak);
                AWynik += Kod;
            } else {
                AWynik += static_cast<char>(Znak);
            }
        }
    }
    AWynik += '"';
}

// Shortest text that reads back as the same double; JSON has no NaN or infinity.
void DopiszJsonLiczbe(std::string& AWynik, double ALiczba) {
    if (!std::isfinite(ALiczba)) {
        AWynik += "null";
        return;
    }
    char Bufor[32];
    // Without a format argument, to_chars writes the shortest round-trip form: 2.0 becomes "2" and
    // 0.1 becomes "0.1". 32 bytes hold the longest such form.
    const auto Wynik = std::to_chars(Bufor, Bufor + sizeof Bufor, ALiczba);
    AWynik.append(Bufor, Wynik.ptr);
}

// Has one overload for each alternative a TWartoscHosta holds, so that std::visit in Json
// compiles. Texts go through the JSON escaping, while numbers and bools are written as literals.
struct TDopiszWartosc {
    std::string& Wynik;
    void operator()(int A) const { Wynik += std::to_string(A); }
    void operator()(double A) const { DopiszJsonLiczbe(Wynik, A); }
    void operator()(bool A) const { Wynik += A ? "true" : "false"; }
    void operator()(const std::string& A) const { DopiszJsonTekst(Wynik, A); }
};

// "a3-Landscape" -> "A3-landscape"; raises std::invalid_argument on a page it does not know.
std::string FormatStrony(const std::string& ATekst) {
    std::string Male = ATekst;
    // "fit" and "roll914" are returned in lower case. For a paper size only the first letter is
    // raised, so "A4-PORTRAIT" becomes "A4-portrait".
    std::transform(Male.begin(), Male.end(), Male.begin(), [](unsigned char C) { return std::tolower(C); });
    if (Male == "fit" || Male == "roll914")
        return Male;
    for (const char* Format : {"a0", "a1", "a2", "a3", "a4"})
        for (const char* Orientacja : {"-portrait", "-landscape"})
            if (Male == std::string(Format) + Orientacja)
                return static_cast<char>(std::toupper(Male[0])) + Male.substr(1);
    throw std::invalid_argument("Opcja --page: nieznany format strony \"" + ATekst +
                                "\" (dozwolone A0..A4 z -portrait lub -landscape, roll914, fit)");
}

// "1:N" with N from 1 to 1000000.
int Skala(const std::string& ATekst) {
    // "1:500" gives 500. "1:0", "1:+5", "1:", "2:5" and "1:5x" all leave the denominator at 0 and
    // get the same message.
    int Mianownik = 0;
    if (ATekst.rfind("1:", 0) == 0) {
        const std::string Liczba = ATekst.substr(2);
        const auto [Koniec, Blad] = std::from_chars(Liczba.data(), Liczba.data() + Liczba.size(), Mianownik);
        if (Liczba.empty() || Blad != std::errc() || Koniec != Liczba.data() + Liczba.size())
            Mianownik = 0;
    }
    if (Mianownik < 1 || Mianownik > 1000000)
        throw std::invalid_argument("Opcja --scale: oczekiwano skali 1:N z N od 1 do 1000000, jest \"" +
                                    ATekst + "\"");
    return Mianownik;
}

// The same file, links and relative paths resolved (a file not there yet by its path).
bool TenSamPlik(const std::string& A, const std::string& B) {
    std::error_code Blad;
    // equivalent reports an error when either file does not exist yet, so two names of a file
    // still to be written are compared in their weakly canonical form: "out/../a.pdf" and "a.pdf"
    // then match.
    if (std::filesystem::equivalent(A, B, Blad))
        return true;
    const auto KanonicznyA = std::filesystem::weakly_canonical(A, Blad);
    if (Blad)
        return false;
    const auto KanonicznyB = std::filesystem::weakly_canonical(B, Blad);
    return !Blad && KanonicznyA == KanonicznyB;
}

// Where a document's file goes, made absolute, links and ".." resolved as far as they exist.
std::filesystem::path MiejscePliku(const std::filesystem::path& APlik) {
    // If resolving fails, it falls back to the lexically normalised absolute path, so the
    // comparisons that follow still have a path to use.
    std::error_code Blad;
    std::filesystem::path Wynik =
        std::filesystem::weakly_canonical(std::filesystem::absolute(APlik, Blad), Blad);
    return Blad ? std::filesystem::absolute(APlik, Blad).lexically_normal() : Wynik;
}

bool Wewnatrz(const std::filesystem::path& APlik, const std::filesystem::path& AFolder) {
    // Compares whole path components, not characters: "/x/a-kafle/t.png" lies inside "/x/a-kafle"
    // but "/x/a-kafle2" does not. A folder counts as lying inside itself.
    return std::mismatch(AFolder.begin(), AFolder.end(), APlik.begin(), APlik.end()).first == AFolder.end();
}

// Documents whose files would overwrite one another: the same file (under any name), a file
// inside a PNG's folder of tiles or named as one of its tiles, two PNGs with one folder of
// tiles. Raises std::invalid_argument naming both; also for a document that is a FIFO, a
// socket or a block device (a device such as /dev/null is written in place).
void SprawdzNazwyDokumentow(const std::vector<std::string>& ADokumenty) {
    struct TMiejsce {
        std::string Nazwa;
        std::filesystem::path Plik, Kafle; // Kafle: a PNG's folder of tiles, else empty
    };
    std::vector<TMiejsce> Miejsca;
    // Each document is checked against those listed before it, so every pair is tested once.
    for (const std::string& Dokument : ADokumenty) {
        std::filesystem::path Cel;
        try {
            Cel = CelZapisu(Dokument);
        } catch (const std::runtime_error& E) {
            throw std::invalid_argument("Opcja --document: \"" + Dokument + "\": " + E.what());
        }
        std::error_code Blad;
        // The status is taken with an error code: a target that does not exist yet is neither a
        // FIFO nor a device, so it passes.
        const auto Stan = std::filesystem::status(Cel, Blad);
        if (std::filesystem::is_fifo(Stan))
            throw std::invalid_argument("Opcja --document: \"" + Dokument +
                                        "\" to kolejka FIFO, a dokument zapisuje się do zwykłego pliku");
        if (std::filesystem::is_socket(Stan) || std::filesystem::is_block_file(Stan))
            throw std::invalid_argument("Opcja --document: \"" + Dokument + "\" nie jest zwykłym plikiem");
        TMiejsce Miejsce{Dokument, MiejscePliku(Cel), {}};
        if (RozszerzenieDokumentu(Dokument) == ".png")
            Miejsce.Kafle = MiejscePliku(SciezkaPliku(FolderKafli(Dokument)));
        for (const TMiejsce& Inne : Miejsca) {
            const auto Zderzenie = [&](const std::string& APowod) {
                throw std::invalid_argument("Opcja --document: \"" + Dokument + "\" i \"" + Inne.Nazwa +
                                            "\" " + APowod);
            };
            // Both tests are needed: the first resolves links of files that already exist, the
            // second compares resolved places of files not yet there.
            if (TenSamPlik(Dokument, Inne.Nazwa) || Miejsce.Plik == Inne.Plik)
                Zderzenie("to ten sam plik");
            // Each side of the pair is tried in turn as the PNG, so "a.png" and "a-001.png" in one
            // folder collide whichever of them is listed first.
            for (const TMiejsce* Png : {static_cast<const TMiejsce*>(&Miejsce), &Inne}) {
                const TMiejsce& Drugi = Png == &Miejsce ? Inne : Miejsce;
                if (Png->Kafle.empty())
                    continue;
                if (Wewnatrz(Drugi.Plik, Png->Kafle) ||
                    (Drugi.Plik.parent_path() == Png->Plik.parent_path() &&
                     JestKaflem(Png->Nazwa, Drugi.Plik.filename().string())))
                    Zderzenie("zderzają się: " + Drugi.Nazwa + " to nazwa kafla " + Png->Nazwa);
            }
            // "x/a.png" and "x/a.PNG" can be two different files, yet both have the tile folder
            // "x/a-kafle".
            if (!Miejsce.Kafle.empty() && Miejsce.Kafle == Inne.Kafle)
                Zderzenie("mają wspólny folder kafli " + Miejsce.Kafle.string());
        }
        Miejsca.push_back(std::move(Miejsce));
    }
}

std::optional<TOpcjeHosta>& UstawioneOpcje() {
    // Empty until UstawOpcjeHosta is called; OpcjeHosta parses afresh while it stays empty.
    static std::optional<TOpcjeHosta> Opcje;
    return Opcje;
}

// Holds the last stand-in for the tests; lets it go as the process ends.
struct TRejestrStandin {
    std::shared_ptr<TStandinSchemaManager> Manager;
    ~TRejestrStandin() {
        OznaczKoniecProgramu();
        Manager.reset();
    }
};

std::shared_ptr<TStandinSchemaManager>& Ostatni() {
    static TRejestrStandin Rejestr;
    return Rejestr.Manager;
}

} // namespace

// ---------------------------------------------------------------------------------------

TOpcjeHosta ParsujOpcjeHosta(std::vector<std::string>& AArgs) {
    TOpcjeHosta Opcje;
    // The environment gives the default database, and --database overrides it later in the loop.
    Opcje.Database = Zmienna("VORNGIS_DATABASE");
    if (Opcje.Database.empty())
        Opcje.Database = "sample.db";
    std::optional<std::string> SystemDatabase, SystemUser;

    std::vector<std::string> Reszta;
    // --document is exempt because it may be repeated.
    std::set<std::string> Podane; // an option given twice is a mistake, not "the last one wins"
    for (std::size_t I = 0; I < AArgs.size(); ++I) {
        const std::string& Arg = AArgs[I];
        // The "--" itself is kept too, together with everything after it, in the same order.
        if (Arg == "--") { // everything after it belongs to the program
            Reszta.insert(Reszta.end(), AArgs.begin() + static_cast<std::ptrdiff_t>(I), AArgs.end());
            break;
        }
        // Both "--page=A4-portrait" and "--page A4-portrait" work; without '=' the name is the
        // whole argument.
        const auto Rownosc = Arg.find('=');
        const std::string Nazwa = Arg.substr(0, Rownosc);
        static const char* const Znane[] = {
            "--database",    "--user", "--element", "--document", "--system-database",
            "--system-user", "--page", "--scale",   "--dpi"};
        // Any argument the host does not know, including an unknown "--x", is passed on to the
        // program.
        if (std::find(std::begin(Znane), std::end(Znane), Nazwa) == std::end(Znane)) {
            Reszta.push_back(Arg);
            continue;
        }
        Opcje.Podane = true;
        std::string Wartosc;
        // A following argument that starts with "--" is never taken as the value, so "--user
        // --page A4-portrait" fails as a missing value, just like "--user=".
        if (Rownosc != std::string::npos)
            Wartosc = Arg.substr(Rownosc + 1);
        else if (I + 1 < AArgs.size() && AArgs[I + 1].rfind("--", 0) != 0)
            Wartosc = AArgs[++I];
        if (Wartosc.empty())
            throw std::invalid_argument("Opcja " + Nazwa + " wymaga wartości");
        // The duplicate test comes after the value is read, so a missing value is reported first.
        if (Nazwa != "--document" && !Podane.insert(Nazwa).second)
            throw std::invalid_argument("Opcja " + Nazwa + " podana więcej niż raz");

        if (Nazwa == "--database")
            Opcje.Database = Wartosc;
        else if (Nazwa == "--user")
            Opcje.User = Wartosc;
        else if (Nazwa == "--element")
            Opcje.ElementId = LiczbaCalkowita(Wartosc, "Opcja --element");
        else if (Nazwa == "--document") {
            if (!ZnanyRodzajDokumentu(Wartosc))
                throw std::invalid_argument("Opcja --document: nieznany rodzaj pliku \"" + Wartosc +
                                            "\" (dozwolone .jsonl, .svg, .png, .pdf)");
            Opcje.Documents.push_back(Wartosc);
        } else if (Nazwa == "--system-database")
            SystemDatabase = Wartosc;
        else if (Nazwa == "--system-user")
            SystemUser = Wartosc;
        else if (Nazwa == "--page")
            Opcje.Page = FormatStrony(Wartosc);
        else if (Nazwa == "--scale")
            Opcje.Scale = Skala(Wartosc);
        else {
            // The last branch is --dpi, because every other known name has been matched above.
            Opcje.Dpi = LiczbaCalkowita(Wartosc, "Opcja --dpi");
            if (Opcje.Dpi < 30 || Opcje.Dpi > 1200)
                throw std::invalid_argument("Opcja --dpi: dozwolone od 30 do 1200, jest " + Wartosc);
        }
    }
    // Defaults are filled in after the loop, so the order of the options does not matter: without
    // --system-user the system logon takes --user wherever it was given.
    Opcje.SystemDatabase = SystemDatabase.value_or(BazaSystemowa(Opcje.Database));
    Opcje.SystemUser = SystemUser.value_or(Opcje.User);
    // A drawing written over the database would destroy it.
    for (const std::string& Dokument : Opcje.Documents)
        for (const std::string* Baza : {&Opcje.Database, &Opcje.SystemDatabase})
            if (TenSamPlik(Dokument, *Baza))
                throw std::invalid_argument("Opcja --document: \"" + Dokument + "\" to plik bazy danych " +
                                            UkryjHasla(*Baza));
    // The names are checked against each other only after the database check, so a clash with the
    // database file is reported first.
    SprawdzNazwyDokumentow(Opcje.Documents);
    // The caller's list is replaced by what the host did not take, in its original order.
    AArgs = std::move(Reszta);
    return Opcje;
}

std::string OpisOpcjiHosta() {
    return "  --database PATH         database of the host (default: $VORNGIS_DATABASE, else sample.db):\n"
           "                          an SQLite file, or odbc:DSN or odbc:<connection string> for Oracle\n"
           "  --user NAME             user name of the host's logon\n"
           "  --element ID            element id of the open schema document (default 0)\n"
           "  --document FILE         write the schema document to FILE, by its extension: .jsonl call\n"
           "                          trace, .svg, .png or .pdf drawing (repeatable); written only for\n"
           "                          a run that succeeded, whole or not at all\n"
           "  --system-database PATH  database of the system logon (default: the database's name\n"
           "                          with -system before the extension; an odbc: name itself)\n"
           "  --system-user NAME      user name of the system logon (default: --user)\n"
           "  --page SIZE             pages of the PDF and tiles of the PNG: A0, A1, A2, A3 or A4, each\n"
           "                          -portrait or -landscape; roll914 (a plotter roll 914 mm wide, pages\n"
           "                          at most 5 m long); fit (the whole drawing on one page).\n"
           "                          Default A3-landscape\n"
           "  --scale 1:N             scale of the PDF, PNG and SVG: one schema unit is one millimetre on\n"
           "                          paper at 1:1 (default 1:1)\n"
           "  --dpi N                 resolution of the PNG, 30 to 1200 (default 150)\n"
           "  The password of both logons is read from the environment variable VORNGIS_PASSWORD.\n";
}

std::string HasloHosta() {
    // Read anew on each call and never stored in TOpcjeHosta.
    return Zmienna("VORNGIS_PASSWORD");
}

void UstawOpcjeHosta(const TOpcjeHosta& AOpcje) {
    UstawioneOpcje() = AOpcje;
}

TOpcjeHosta OpcjeHosta() {
    // Without UstawOpcjeHosta, an empty argument list is parsed, so the environment and the
    // defaults are used and checked by the same rules.
    if (UstawioneOpcje())
        return *UstawioneOpcje();
    std::vector<std::string> Brak;
    return ParsujOpcjeHosta(Brak);
}

// ---------------------------------------------------------------------------------------

namespace {

// Ends the recursion once every name and value pair has been consumed.
void DodajParametry(std::vector<std::pair<std::string, TWartoscHosta>>&) {}

template <typename T, typename... TReszta>
void DodajParametry(std::vector<std::pair<std::string, TWartoscHosta>>& AParametry, const char* ANazwa,
                    const T& AWartosc, const TReszta&... AReszta) {
    // Each step takes one name and one value, so ("Index", 3) becomes a single parameter, and then
    // it recurses on the rest.
    AParametry.emplace_back(ANazwa, AWartosc);
    DodajParametry(AParametry, AReszta...);
}

// A call recorded whole (the manager's calls), its parameters given as name, value, ...
template <typename... T> TWywolanieHosta Wywolanie(const char* AOperacja, const T&... ANazwyIWartosci) {
    // A call with no parameters, such as Wywolanie("GetActiveSchema"), passes this check with zero
    // arguments.
    static_assert(sizeof...(T) % 2 == 0, "parameters come as name, value pairs");
    TWywolanieHosta W;
    W.Operacja = AOperacja;
    W.Parametry.reserve(sizeof...(T) / 2);
    DodajParametry(W.Parametry, ANazwyIWartosci...);
    return W;
}

template <typename T> const T& Parametr(const TWywolanieHosta& AWywolanie, const std::string& ANazwa) {
    // The first parameter with that name decides: if its type differs, the search stops and
    // throws. Int("X1") on an AddLine therefore throws, because X1 is recorded as a double.
    for (const auto& [Nazwa, Wartosc] : AWywolanie.Parametry)
        if (Nazwa == ANazwa) {
            if (const T* Wynik = std::get_if<T>(&Wartosc))
                return *Wynik;
            break;
        }
    throw std::out_of_range(AWywolanie.Operacja + " nie ma parametru " + ANazwa + " tego typu");
}

} // namespace

int TWywolanieHosta::Int(const std::string& ANazwa) const {
    return Parametr<int>(*this, ANazwa);
}
double TWywolanieHosta::Double(const std::string& ANazwa) const {
    return Parametr<double>(*this, ANazwa);
}
bool TWywolanieHosta::Bool(const std::string& ANazwa) const {
    return Parametr<bool>(*this, ANazwa);
}
const std::string& TWywolanieHosta::Tekst(const std::string& ANazwa) const {
    return Parametr<std::string>(*this, ANazwa);
}

std::string TWywolanieHosta::Json() const {
    // Gives one trace line, with parameters in recorded order, for example
    // {"op":"AddPoint","X":1.5,"Y":2}; the 2.0 comes out as "2".
    std::string Wynik = "{\"op\":";
    DopiszJsonTekst(Wynik, Operacja);
    for (const auto& [Nazwa, Wartosc] : Parametry) {
        Wynik += ',';
        DopiszJsonTekst(Wynik, Nazwa);
        Wynik += ':';
        std::visit(TDopiszWartosc{Wynik}, Wartosc);
    }
    // Operations that take points always carry the key, even when the list is empty: "points":[].
    if (MaPunkty) {
        Wynik += ",\"points\":[";
        for (std::size_t I = 0; I < Punkty.size(); ++I) {
            Wynik += I ? ",[" : "[";
            DopiszJsonLiczbe(Wynik, Punkty[I].X);
            Wynik += ',';
            DopiszJsonLiczbe(Wynik, Punkty[I].Y);
            Wynik += ']';
        }
        Wynik += ']';
    }
    // An ObjectId of 0 means no object, so the key is left out.
    if (ObjectId != 0)
        Wynik += ",\"ObjectId\":" + std::to_string(ObjectId);
    if (Status < 0)
        Wynik += ",\"failed\":true";
    Wynik += '}';
    return Wynik;
}

// ---------------------------------------------------------------------------------------

// The operations of the document, each with its parameters in the host's order and their
// kinds: 'i' int, 'd' double, 'b' bool, 's' text.
struct TStandinSchema::TOpisOperacji {
    // The position of this entry in Opisy and in FLicznikiOpisow; counters are indexed by it, so
    // it must match the table order.
    std::size_t Indeks;
    std::string Operacja;
    std::vector<std::pair<std::string, char>> Parametry;
    // Set only for AddPolygon and AddPolyline, which take the points gathered by BeginPoints and
    // AddPoint.
    bool MaPunkty = false;
};

namespace {

using TOpis = TStandinSchema::TOpisOperacji;

// Parameter order is the order in which the Add methods pass their arguments, because Zapisz
// stores values positionally and Rozwin reads them back in this order.
const TOpis OpAddLine{0,
                      "AddLine",
                      {{"X1", 'd'},
                       {"Y1", 'd'},
                       {"X2", 'd'},
                       {"Y2", 'd'},
                       {"LineWidth", 'i'},
                       {"LineStyle", 'i'},
                       {"LineColor", 'i'}}};
const TOpis OpAddText{1,
                      "AddText",
                      {{"Text", 's'},
                       {"X", 'd'},
                       {"Y", 'd'},
                       {"Height", 'd'},
                       {"FontName", 's'},
                       {"HorzAlign", 'i'},
                       {"VertAlign", 'i'},
                       {"Angle", 'd'},
                       {"TextFlags", 'i'},
                       {"TextElementId", 'i'}}};
const TOpis OpBeginPoints{2, "BeginPoints", {}};
const TOpis OpAddPoint{3, "AddPoint", {{"X", 'd'}, {"Y", 'd'}}};
const TOpis OpAddPolygon{4,
                         "AddPolygon",
                         {{"LineWidth", 'i'},
                          {"LineStyle", 'i'},
                          {"LineColor", 'i'},
                          {"FillColor", 'i'},
                          {"Closed", 'b'},
                          {"Filled", 'b'}},
                         true};
const TOpis OpAddRectangle{5,
                           "AddRectangle",
                           {{"Left", 'd'},
                            {"Top", 'd'},
                            {"Right", 'd'},
                            {"Bottom", 'd'},
                            {"LineWidth", 'i'},
                            {"LineStyle", 'i'},
                            {"LineColor", 'i'},
                            {"Filled", 'b'},
                            {"FillColor", 'i'},
                            {"SchemaType", 'i'},
                            {"ElementId", 'i'}}};
const TOpis OpAddPolyline{6,
                          "AddPolyline",
                          {{"LineWidth", 'i'},
                           {"LineStyle", 'i'},
                           {"LineColor", 'i'},
                           {"FillColor", 'i'},
                           {"Closed", 'b'},
                           {"SchemaType", 'i'},
                           {"ElementId", 'i'},
                           {"ShapeKind", 'i'},
                           {"ShapeVariant", 'i'}},
                          true};
const TOpis OpGetElementID{7, "GetElementID", {{"ElementId", 'i'}}};
const TOpis OpFinishDrawing{8, "FinishDrawing", {}};
const TOpis OpBeginUpdate{9, "BeginUpdate", {}};
const TOpis OpEndUpdate{10, "EndUpdate", {}};
const TOpis OpAddElementText{11,
                             "AddElementText",
                             {{"Text", 's'},
                              {"X", 'd'},
                              {"Y", 'd'},
                              {"Height", 'd'},
                              {"FontName", 's'},
                              {"HorzAlign", 'i'},
                              {"VertAlign", 'i'},
                              {"Angle", 'd'},
                              {"TextFlags", 'i'},
                              {"SchemaType", 'i'},
                              {"ElementId", 'i'}}};
const TOpis OpShowProgress{12, "ShowProgress", {{"Text", 's'}, {"Value", 'i'}}};
const TOpis OpAttachObject{13, "AttachObject", {{"ParentObjectId", 'i'}, {"ObjectId", 'i'}, {"Mode", 'i'}}};
const TOpis OpConnectLine{
    14, "ConnectLine", {{"TargetObjectId", 'i'}, {"LineObjectId", 'i'}, {"PointIndex", 'i'}}};

// The position of each entry here must equal its Indeks.
const TOpis* const Opisy[] = {&OpAddLine,       &OpAddText,      &OpBeginPoints, &OpAddPoint,
                              &OpAddPolygon,    &OpAddRectangle, &OpAddPolyline, &OpGetElementID,
                              &OpFinishDrawing, &OpBeginUpdate,  &OpEndUpdate,   &OpAddElementText,
                              &OpShowProgress,  &OpAttachObject, &OpConnectLine};

// Searches the table linearly. Manager operations such as "GetActiveSchema" are not in it and give
// nullptr, so they are counted by name instead.
const TOpis* OpisOperacji(const std::string& AOperacja) {
    for (const TOpis* Opis : Opisy)
        if (Opis->Operacja == AOperacja)
            return Opis;
    return nullptr;
}

} // namespace

TStandinSchema::TStandinSchema(int AElementId, std::vector<std::string> ADocuments)
    : FElementId(AElementId), FDokumenty(std::move(ADocuments)), FLicznikiOpisow(std::size(Opisy), 0) {
    // VORNGIS_STANDIN_FAIL=AddLine:3,EndUpdate:1,AddText:7:bad_alloc
    const std::string Awarie = Zmienna("VORNGIS_STANDIN_FAIL");
    // "AddLine:3,AddText:7:bad_alloc" makes the third AddLine return E_FAIL and the seventh
    // AddText throw bad_alloc. An empty variable skips the loop. A trailing comma leaves an empty
    // item, which is refused.
    for (std::size_t Poczatek = 0; !Awarie.empty() && Poczatek <= Awarie.size();) {
        const auto Koniec = std::min(Awarie.find(',', Poczatek), Awarie.size());
        std::string Pozycja = Awarie.substr(Poczatek, Koniec - Poczatek);
        const auto Dwukropek = Pozycja.find(':');
        // An item must have a colon after a non-empty operation name.
        if (Dwukropek == std::string::npos || Dwukropek == 0)
            throw std::invalid_argument("VORNGIS_STANDIN_FAIL: oczekiwano Operacja:n, jest \"" + Pozycja +
                                        "\"");
        const std::string BrakPamieci = ":bad_alloc";
        // The suffix is removed before the number is parsed, so "AddText:7:bad_alloc" is read as
        // 7.
        const bool Pamiec =
            Pozycja.size() > BrakPamieci.size() &&
            Pozycja.compare(Pozycja.size() - BrakPamieci.size(), BrakPamieci.size(), BrakPamieci) == 0;
        if (Pamiec)
            Pozycja.resize(Pozycja.size() - BrakPamieci.size());
        // Calls are counted from 1, so N names the Nth call of that operation.
        const int N = LiczbaCalkowita(Pozycja.substr(Dwukropek + 1), "VORNGIS_STANDIN_FAIL");
        if (Pamiec)
            FBrakiPamieci[Pozycja.substr(0, Dwukropek)].push_back(N);
        else
            UstawAwarie(Pozycja.substr(0, Dwukropek), N);
        Poczatek = Koniec + 1;
    }
}

// Each file on its own: a picture that cannot be drawn any more does not cost the trace. A
// trace still open goes in place as far as it is written.
TStandinSchema::~TStandinSchema() {
    const bool Udany = FUkonczony && !FNieudany;
    // Nothing is written when no call has been recorded since the last ZapiszDokumenty. A run that
    // did not succeed gets only its traces, and only when SladZawsze asks for them.
    if (FZmiany && (Udany || Opcje().SladZawsze))
        for (const auto& Plik : FDokumenty) {
            if (!Udany && !JestSladem(Plik))
                continue;
            try {
                ZapiszDokument(Plik, *this);
            } catch (const std::exception& E) {
                // Errors are printed rather than thrown, so one file that cannot be written leaves
                // the others to be tried.
                std::cerr << E.what() << '\n';
            }
        }
    try {
        // Traces that are still open are committed even when nothing new was recorded.
        ZatwierdzSlady();
    } catch (const std::exception& E) {
        std::cerr << E.what() << '\n';
    }
}

void TStandinSchema::UstawAwarie(const std::string& AOperacja, int AN) {
    FAwarie[AOperacja].push_back(AN);
}

bool TStandinSchema::Awaria(const std::string& AOperacja, int AN) const {
    // Memory failures are checked first, so an item that names the same call both ways throws.
    if (!FBrakiPamieci.empty()) {
        const auto Brak = FBrakiPamieci.find(AOperacja);
        if (Brak != FBrakiPamieci.end() &&
            std::find(Brak->second.begin(), Brak->second.end(), AN) != Brak->second.end())
            throw std::bad_alloc();
    }
    if (FAwarie.empty())
        return false;
    const auto Pozycja = FAwarie.find(AOperacja);
    return Pozycja != FAwarie.end() &&
           std::find(Pozycja->second.begin(), Pozycja->second.end(), AN) != Pozycja->second.end();
}

bool TStandinSchema::Awaria(const TOpisOperacji& AOpis) {
    // The counter advances before the check, so it counts every call, failed ones included, and
    // the first call is 1.
    return Awaria(AOpis.Operacja, ++FLicznikiOpisow[AOpis.Indeks]);
}

bool TStandinSchema::Awaria(const std::string& AOperacja) {
    if (const TOpisOperacji* Opis = OpisOperacji(AOperacja))
        return Awaria(*Opis);
    // Operations without a table entry are counted by name in FLiczniki.
    return Awaria(AOperacja, ++FLiczniki[AOperacja]);
}

HRESULT TStandinSchema::Zapisz(const TOpisOperacji& AOpis, std::initializer_list<TArgument> AArgumenty,
                               HRESULT AStatus) {
    // There must be one argument for each parameter the table lists.
    assert(AArgumenty.size() == AOpis.Parametry.size());
    TZapis Zapis;
    Zapis.Opis = &AOpis;
    Zapis.Wartosci = Pozycja(FWartosci.size());
    Zapis.Status = AStatus;
    for (const TArgument& A : AArgumenty) {
        if (A.Tekst) {
            // A text is stored as its index into FTeksty, held as a double like every other value.
            FWartosci.push_back(static_cast<double>(FTeksty.size()));
            FTeksty.push_back(*A.Tekst);
        } else {
            FWartosci.push_back(A.Liczba);
        }
    }
    FZapisy.push_back(Zapis);
    FZmiany = true;
    // Once any call has failed, the run stays failed.
    FNieudany = FNieudany || AStatus < 0;
    return AStatus;
}

HRESULT TStandinSchema::Rejestruj(const TOpisOperacji& AOpis, std::initializer_list<TArgument> AArgumenty) {
    const bool Blad = Awaria(AOpis);
    return Zapisz(AOpis, AArgumenty, Blad ? E_FAIL : S_OK);
}

HRESULT TStandinSchema::RejestrujWywolanie(TWywolanieHosta AWywolanie) {
    const bool Blad = Awaria(AWywolanie.Operacja);
    TZapis Zapis;
    // For a call recorded whole, Wartosci indexes FCale, and the null Opis marks the record as
    // such.
    Zapis.Wartosci = Pozycja(FCale.size());
    Zapis.Status = Blad ? E_FAIL : S_OK;
    FCale.push_back(std::move(AWywolanie));
    FZapisy.push_back(Zapis);
    FZmiany = true;
    FNieudany = FNieudany || Zapis.Status < 0;
    return Zapis.Status;
}

// The point list goes with the call (a failed call leaves it pending).
HRESULT TStandinSchema::Dodaj(const TOpisOperacji& AOpis, std::initializer_list<TArgument> AArgumenty,
                              int& AObjectId) {
    // The ObjectId stays 0 when the call fails.
    AObjectId = 0;
    const bool Blad = Awaria(AOpis);
    Zapisz(AOpis, AArgumenty, Blad ? E_FAIL : S_OK);
    // This is the record Zapisz has just pushed.
    TZapis& Zapis = FZapisy.back();
    // Even a failed call copies its points into the record, so the trace shows them. FPunkty is
    // left as it was, so a retried AddPolygon uses the same points.
    if (AOpis.MaPunkty) {
        Zapis.Punkty = Pozycja(FPunktyWywolan.size());
        Zapis.LiczbaPunktow = Pozycja(FPunkty.size());
        FPunktyWywolan.insert(FPunktyWywolan.end(), FPunkty.begin(), FPunkty.end());
    }
    if (Blad)
        return E_FAIL;
    if (AOpis.MaPunkty)
        FPunkty.clear();
    // ObjectIds run 1, 2, 3 and so on over successful drawing calls only; FIndeksyObiektow[id - 1]
    // is the index of the record.
    Zapis.ObjectId = static_cast<int>(FIndeksyObiektow.size()) + 1;
    AObjectId = Zapis.ObjectId;
    FIndeksyObiektow.push_back(FZapisy.size() - 1);
    return S_OK;
}

TWywolanieHosta TStandinSchema::Rozwin(const TZapis& AZapis) const {
    TWywolanieHosta W;
    Rozwin(AZapis, W);
    return W;
}

// Into AW, whose room is kept: a pass over every call allocates next to nothing.
void TStandinSchema::Rozwin(const TZapis& AZapis, TWywolanieHosta& AW) const {
    // Records that go through the table are rebuilt from their stored values; others are copied
    // from FCale.
    if (AZapis.Opis) {
        const TOpisOperacji& Opis = *AZapis.Opis;
        AW.Operacja = Opis.Operacja;
        AW.Parametry.clear();
        for (std::size_t I = 0; I < Opis.Parametry.size(); ++I) {
            const auto& [Nazwa, Rodzaj] = Opis.Parametry[I];
            const double Wartosc = FWartosci[AZapis.Wartosci + I];
            switch (Rodzaj) {
            case 'i':
                // Ints and bools make the round trip through double without loss, because an int
                // is exact in a double.
                AW.Parametry.emplace_back(Nazwa, static_cast<int>(Wartosc));
                break;
            case 'b':
                AW.Parametry.emplace_back(Nazwa, Wartosc != 0);
                break;
            case 's':
                AW.Parametry.emplace_back(Nazwa, FTeksty[static_cast<std::size_t>(Wartosc)]);
                break;
            default:
                AW.Parametry.emplace_back(Nazwa, Wartosc);
                break;
            }
        }
        AW.MaPunkty = Opis.MaPunkty;
        const auto Poczatek = FPunktyWywolan.begin() + static_cast<std::ptrdiff_t>(AZapis.Punkty);
        AW.Punkty.assign(Poczatek, Poczatek + static_cast<std::ptrdiff_t>(AZapis.LiczbaPunktow));
    } else {
        AW = FCale[AZapis.Wartosci];
    }
    AW.ObjectId = AZapis.ObjectId;
    AW.Status = AZapis.Status;
}

const std::vector<TWywolanieHosta>& TStandinSchema::Wywolania() const {
    // Only records added since the last call are expanded; the reference returned may no longer be
    // valid once a later call grows the cache.
    for (std::size_t I = FWywolania.size(); I < FZapisy.size(); ++I)
        FWywolania.push_back(Rozwin(FZapisy[I]));
    return FWywolania;
}

void TStandinSchema::PrzegladajWywolania(const std::function<void(const TWywolanieHosta&)>& AFunkcja) const {
    // One TWywolanieHosta is reused for every record, so the callback's reference is valid only
    // during that call.
    TWywolanieHosta W;
    for (const TZapis& Zapis : FZapisy) {
        Rozwin(Zapis, W);
        AFunkcja(W);
    }
}

std::vector<std::string> TStandinSchema::Slad() const {
    std::vector<std::string> Wynik;
    Wynik.reserve(FZapisy.size());
    for (const TZapis& Zapis : FZapisy)
        Wynik.push_back(Rozwin(Zapis).Json());
    return Wynik;
}

int TStandinSchema::LiczbaWywolan(const std::string& AOperacja) const {
    // Gives the number of calls made, failed ones included, because Awaria counts each call before
    // it decides.
    if (const TOpisOperacji* Opis = OpisOperacji(AOperacja))
        return FLicznikiOpisow[Opis->Indeks];
    const auto Pozycja = FLiczniki.find(AOperacja);
    return Pozycja == FLiczniki.end() ? 0 : Pozycja->second;
}

const std::vector<TWywolanieHosta>& TStandinSchema::Obiekty() const {
    // Expanded lazily, like Wywolania; entry id - 1 is the object with that id.
    for (std::size_t I = FObiekty.size(); I < FIndeksyObiektow.size(); ++I)
        FObiekty.push_back(Rozwin(FZapisy[FIndeksyObiektow[I]]));
    return FObiekty;
}

const TWywolanieHosta* TStandinSchema::Obiekt(int AObjectId) const {
    if (AObjectId < 1 || AObjectId > static_cast<int>(FIndeksyObiektow.size()))
        return nullptr;
    return &Obiekty()[static_cast<std::size_t>(AObjectId - 1)];
}

// A real host binds only objects it has issued. 0 is what an element that drew nothing
// holds: the call is accepted and binds nothing.
bool TStandinSchema::ZnanyObiekt(int AObjectId) const {
    return AObjectId == 0 || (AObjectId >= 1 && AObjectId <= static_cast<int>(FIndeksyObiektow.size()));
}

// A line end can be bound only at a vertex the line has: 2 for AddLine, the points of a
// polyline or polygon, none for other objects. A line 0 (not drawn) binds nothing.
bool TStandinSchema::ZnanyWierzcholek(int ALineObjectId, int APointIndex) const {
    if (!ZnanyObiekt(ALineObjectId) || ALineObjectId == 0)
        return ALineObjectId == 0;
    const TZapis& Linia = FZapisy[FIndeksyObiektow[static_cast<std::size_t>(ALineObjectId - 1)]];
    // AddLine accepts vertices 0 and 1, and a polyline of five points accepts 0 to 4.
    const int Wierzcholki = Linia.Opis == &OpAddLine ? 2 : static_cast<int>(Linia.LiczbaPunktow);
    return APointIndex >= 0 && APointIndex < Wierzcholki;
}

void TStandinSchema::ZapiszDokumenty(bool AZatwierdzSlady) {
    // After a failed write, every later call does nothing.
    if (FBladZapisu)
        return; // a write failed before: the run has failed
    // A picture changes with the objects, their bindings and the finishing; a trace with every call.
    const std::size_t WersjaRysunku = FIndeksyObiektow.size() + FPrzylaczenia.size() + (FUkonczony ? 1 : 0);
    // Example: a picture written at 10 objects, 2 bindings and a finished drawing (version 13) is
    // written again only when that sum changes. A trace is written again at each new call.
    const auto Wersja = [&](const std::string& APlik) {
        return JestSladem(APlik) ? FZapisy.size() : WersjaRysunku;
    };
    std::vector<std::string> Pliki; // those changed since they were written
    for (const auto& Plik : FDokumenty) {
        const auto Zapisana = FZapisaneWersje.find(Plik);
        if (Zapisana == FZapisaneWersje.end() || Zapisana->second != Wersja(Plik))
            Pliki.push_back(Plik);
    }
    std::vector<std::string> Nieudane;
    std::string Bledy;
    const auto Blad = [&](const std::string& APlik, const std::string& ABlad) {
        Nieudane.push_back(APlik);
        Bledy += "\n" + ABlad;
    };
    ::ZapiszDokumenty(Pliki, *this, Blad, AZatwierdzSlady);
    for (const auto& Plik : Pliki)
        if (std::find(Nieudane.begin(), Nieudane.end(), Plik) == Nieudane.end())
            FZapisaneWersje[Plik] = Wersja(Plik);
    FZmiany = false;
    // Commit errors also go through Blad, so they are added to Nieudane and counted in the
    // message.
    if (!Nieudane.empty()) // the run has failed: the traces stay as far as they went
        ZatwierdzOtwarte(Blad);
    if (Nieudane.empty())
        return;
    FNieudany = FBladZapisu = true;
    throw std::runtime_error("Nie zapisano " + std::to_string(Nieudane.size()) + " z " +
                             std::to_string(FDokumenty.size()) + " dokumentów schematu:" + Bledy);
}

std::unique_ptr<TZapisSladu>& TStandinSchema::OtwartySlad(const std::string& APlik) const {
    // operator[] creates an empty slot for a name not seen before; a caller fills it, for example
    // PiszSlad.
    return FOtwarteSlady[APlik];
}

void TStandinSchema::ZatwierdzOtwarte(
    const std::function<void(const std::string&, const std::string&)>& ABlad) {
    // Every slot is emptied, even when its commit throws; the error goes to ABlad and the loop
    // goes on.
    for (auto& [Plik, Slad] : FOtwarteSlady) {
        if (!Slad)
            continue;
        try {
            Slad->Zatwierdz();
        } catch (const std::exception& E) {
            ABlad(Plik, E.what());
        }
        Slad.reset();
    }
}

void TStandinSchema::ZatwierdzSlady() {
    std::string Bledy;
    int Nieudane = 0;
    ZatwierdzOtwarte([&](const std::string&, const std::string& ABlad) {
        ++Nieudane;
        Bledy += "\n" + ABlad;
    });
    if (Nieudane == 0)
        return;
    FNieudany = FBladZapisu = true;
    throw std::runtime_error("Nie zapisano " + std::to_string(Nieudane) + " z " +
                             std::to_string(FDokumenty.size()) + " dokumentów schematu:" + Bledy);
}

void TStandinSchema::ZapiszUkonczone(bool AZatwierdzSlady) {
    // A run that is unfinished or has failed writes no drawings, but still commits open traces
    // when asked to.
    if (FUkonczony && !FNieudany)
        ZapiszDokumenty(AZatwierdzSlady);
    else if (AZatwierdzSlady)
        ZatwierdzSlady();
}

HRESULT TStandinSchema::AddLine(double X1, double Y1, double X2, double Y2, int LineWidth, int LineStyle,
                                TColor LineColor, int& ObjectId) {
    return Dodaj(OpAddLine, {X1, Y1, X2, Y2, LineWidth, LineStyle, LineColor}, ObjectId);
}

HRESULT TStandinSchema::AddText(const std::string& Text, double X, double Y, double Height,
                                const std::string& FontName, int HorzAlign, int VertAlign, double Angle,
                                int TextFlags, int TextElementId, int& ObjectId) {
    return Dodaj(OpAddText,
                 {Text, X, Y, Height, FontName, HorzAlign, VertAlign, Angle, TextFlags, TextElementId},
                 ObjectId);
}

HRESULT TStandinSchema::BeginPoints() {
    // A failed BeginPoints leaves the points gathered earlier in place.
    const HRESULT Status = Rejestruj(OpBeginPoints, {});
    if (Status == S_OK)
        FPunkty.clear();
    return Status;
}

HRESULT TStandinSchema::AddPoint(double X, double Y) {
    const HRESULT Status = Rejestruj(OpAddPoint, {X, Y});
    if (Status == S_OK)
        FPunkty.push_back({X, Y});
    return Status;
}

HRESULT TStandinSchema::AddPolygon(int LineWidth, int LineStyle, TColor LineColor, TColor FillColor,
                                   bool Closed, bool Filled, int& ObjectId) {
    return Dodaj(OpAddPolygon, {LineWidth, LineStyle, LineColor, FillColor, Closed, Filled}, ObjectId);
}

HRESULT TStandinSchema::AddRectangle(double Left, double Top, double Right, double Bottom, int LineWidth,
                                     int LineStyle, TColor LineColor, bool Filled, TColor FillColor,
                                     int SchemaType, int ElementId, int& ObjectId) {
    return Dodaj(
        OpAddRectangle,
        {Left, Top, Right, Bottom, LineWidth, LineStyle, LineColor, Filled, FillColor, SchemaType, ElementId},
        ObjectId);
}

HRESULT TStandinSchema::AddPolyline(int LineWidth, int LineStyle, TColor LineColor, TColor FillColor,
                                    bool Closed, int SchemaType, int ElementId, int ShapeKind,
                                    int ShapeVariant, int& ObjectId) {
    return Dodaj(
        OpAddPolyline,
        {LineWidth, LineStyle, LineColor, FillColor, Closed, SchemaType, ElementId, ShapeKind, ShapeVariant},
        ObjectId);
}

HRESULT TStandinSchema::GetElementID(int& ElementId) {
    // The id is recorded as a parameter of the call before it is handed out.
    const HRESULT Status = Rejestruj(OpGetElementID, {FElementId});
    if (Status == S_OK)
        ElementId = FElementId;
    return Status;
}

HRESULT TStandinSchema::FinishDrawing() {
    const HRESULT Status = Rejestruj(OpFinishDrawing, {});
    if (Status == S_OK) {
        FUkonczony = true;
        // The time at which the drawing was finished, taken only when the call succeeds.
        FCzasRysunku = std::chrono::system_clock::now();
    }
    return Status;
}

HRESULT TStandinSchema::BeginUpdate() {
    const HRESULT Status = Rejestruj(OpBeginUpdate, {});
    if (Status == S_OK)
        ++FZagniezdzenie;
    return Status;
}

HRESULT TStandinSchema::EndUpdate() {
    const HRESULT Status = Rejestruj(OpEndUpdate, {});
    if (Status != S_OK)
        return Status;
    // An unmatched EndUpdate does not take the depth below zero, and at depth 0 it still triggers
    // writing.
    if (FZagniezdzenie > 0)
        --FZagniezdzenie;
    // The outermost EndUpdate writes the documents but keeps the traces open; ReleaseSchema
    // commits them.
    if (FZagniezdzenie == 0)
        ZapiszUkonczone(false);
    return Status;
}

HRESULT TStandinSchema::AddElementText(const std::string& Text, double X, double Y, double Height,
                                       const std::string& FontName, int HorzAlign, int VertAlign,
                                       double Angle, int TextFlags, int SchemaType, int ElementId,
                                       int& ObjectId) {
    return Dodaj(
        OpAddElementText,
        {Text, X, Y, Height, FontName, HorzAlign, VertAlign, Angle, TextFlags, SchemaType, ElementId},
        ObjectId);
}

HRESULT TStandinSchema::ShowProgress(const std::string& Text, int Value) {
    const HRESULT Status = Rejestruj(OpShowProgress, {Text, Value});
    if (Status == S_OK)
        FTekstyPostepu.push_back(Text);
    return Status;
}

HRESULT TStandinSchema::AttachObject(int ParentObjectId, int ObjectId, int Mode) {
    // Awaria runs first, so the call counter advances even when an id is unknown. A refused call
    // is still recorded, with the same arguments. An id of 0 passes, and the binding is stored.
    if (Awaria(OpAttachObject) || !ZnanyObiekt(ParentObjectId) || !ZnanyObiekt(ObjectId))
        return Zapisz(OpAttachObject, {ParentObjectId, ObjectId, Mode}, E_FAIL);
    FPrzylaczenia.push_back({ParentObjectId, ObjectId, Mode});
    return Zapisz(OpAttachObject, {ParentObjectId, ObjectId, Mode}, S_OK);
}

HRESULT TStandinSchema::ConnectLine(int TargetObjectId, int LineObjectId, int PointIndex) {
    // The target must be a known object and the line end must be a vertex that ZnanyWierzcholek
    // accepts.
    if (Awaria(OpConnectLine) || !ZnanyObiekt(TargetObjectId) || !ZnanyWierzcholek(LineObjectId, PointIndex))
        return Zapisz(OpConnectLine, {TargetObjectId, LineObjectId, PointIndex}, E_FAIL);
    FPolaczenia.push_back({TargetObjectId, LineObjectId, PointIndex});
    return Zapisz(OpConnectLine, {TargetObjectId, LineObjectId, PointIndex}, S_OK);
}

// ---------------------------------------------------------------------------------------

TStandinSchemaManager::TStandinSchemaManager(TOpcjeHosta AOpcje)
    : FOpcje(std::move(AOpcje)),
      FSchemat(std::make_shared<TStandinSchema>(FOpcje.ElementId, FOpcje.Documents)) {
    // The schema receives the options only after it has been built, because the constructor takes
    // just the element id and the documents.
    FSchemat->UstawOpcje(FOpcje);
}

HRESULT TStandinSchemaManager::GetActiveSchema(std::shared_ptr<IOLESchema>& Schema) {
    // The schema is shared out, so it outlives the manager for as long as a caller holds it.
    const HRESULT Status = FSchemat->RejestrujWywolanie(Wywolanie("GetActiveSchema"));
    if (Status == S_OK)
        Schema = FSchemat;
    return Status;
}

HRESULT TStandinSchemaManager::GetInfoText(int Index, std::string& Text) {
    const HRESULT Status = FSchemat->RejestrujWywolanie(Wywolanie("GetInfoText", "Index", Index));
    if (Status == S_OK)
        Text.clear();
    return Status;
}

HRESULT TStandinSchemaManager::ReleaseSchema() {
    const HRESULT Status = FSchemat->RejestrujWywolanie(Wywolanie("ReleaseSchema"));
    // Writes what has changed and commits the traces; the manager keeps its schema.
    if (Status == S_OK)
        FSchemat->ZapiszUkonczone(true);
    return Status;
}

// The password is handed out and never recorded, nor is one that the database's name holds
// (an ODBC connection string's PWD=...): every document and message is written from the record.
HRESULT TStandinSchemaManager::GetLogonInfo(std::string& Database, std::string& UserName,
                                            std::string& Password) {
    // The call is recorded before anything is handed out, so a failed call records the same
    // parameters and returns nothing.
    const HRESULT Status = FSchemat->RejestrujWywolanie(
        Wywolanie("GetLogonInfo", "Database", UkryjHasla(FOpcje.Database), "UserName", FOpcje.User));
    if (Status == S_OK) {
        Database = FOpcje.Database;
        UserName = FOpcje.User;
        Password = HasloHosta();
    }
    return Status;
}

HRESULT TStandinSchemaManager::GetContextInfo(std::string& Info1, std::string& Info2, std::string& Info3,
                                              std::string& Info4, int& Value) {
    const HRESULT Status = FSchemat->RejestrujWywolanie(Wywolanie("GetContextInfo"));
    if (Status == S_OK) {
        Info1.clear();
        Info2.clear();
        Info3.clear();
        Info4.clear();
        Value = 0;
    }
    return Status;
}

HRESULT TStandinSchemaManager::GetSystemLogonInfo(std::string& Database, std::string& UserName,
                                                  std::string& Password) {
    // Both logons use the same password from the environment.
    const HRESULT Status = FSchemat->RejestrujWywolanie(Wywolanie(
        "GetSystemLogonInfo", "Database", UkryjHasla(FOpcje.SystemDatabase), "UserName", FOpcje.SystemUser));
    if (Status == S_OK) {
        Database = FOpcje.SystemDatabase;
        UserName = FOpcje.SystemUser;
        Password = HasloHosta();
    }
    return Status;
}

// ---------------------------------------------------------------------------------------

std::shared_ptr<ISchemaManager> UtworzStandin() {
    // Replaces any earlier manager in the registry; that one is freed once nothing else owns it.
    Ostatni() = std::make_shared<TStandinSchemaManager>(OpcjeHosta());
    return Ostatni();
}

#ifndef _WIN32
// Windows asks the host's COM server first (host/com).
std::shared_ptr<ISchemaManager> CoSchemaManager() {
    return UtworzStandin();
}
#endif

std::shared_ptr<TStandinSchemaManager> OstatniStandin() {
    return Ostatni();
}

void ZwolnijStandin() {
    // Drops the registry's hold on the manager; the schema's destructor runs only when no other
    // owner is left.
    Ostatni().reset();
}

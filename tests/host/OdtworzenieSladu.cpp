#include "OdtworzenieSladu.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace {

class TCzytnik {
public:
    explicit TCzytnik(const std::string& ALinia) : FLinia(ALinia) {}

    [[noreturn]] void Blad(const std::string& AOpis) const {
        throw std::runtime_error("Ślad: " + AOpis + " w znaku " + std::to_string(FPoz) + ": " + FLinia);
    }
    char Nastepny() const { return FPoz < FLinia.size() ? FLinia[FPoz] : '\0'; }
    void Oczekuj(char AZnak) {
        if (Nastepny() != AZnak)
            Blad(std::string("oczekiwano '") + AZnak + "'");
        ++FPoz;
    }
    bool Pomin(char AZnak) {
        if (Nastepny() != AZnak)
            return false;
        ++FPoz;
        return true;
    }
    bool Slowo(const char* ASlowo) {
        const std::size_t Dlugosc = std::strlen(ASlowo);
        if (FLinia.compare(FPoz, Dlugosc, ASlowo) != 0)
            return false;
        FPoz += Dlugosc;
        return true;
    }
    bool Koniec() const { return FPoz == FLinia.size(); }

    std::string Tekst() {
        Oczekuj('"');
        std::string Wynik;
        for (;;) {
            if (FPoz >= FLinia.size())
                Blad("niezamknięty tekst");
            const char Znak = FLinia[FPoz++];
            if (Znak == '"')
                return Wynik;
            if (Znak != '\\') {
                Wynik += Znak;
                continue;
            }
            const char Kod = Nastepny();
            ++FPoz;
            switch (Kod) {
            case '"':
                Wynik += '"';
                break;
            case '\\':
                Wynik += '\\';
                break;
            case '/':
                Wynik += '/';
                break;
            case 'n':
                Wynik += '\n';
                break;
            case 'r':
                Wynik += '\r';
                break;
            case 't':
                Wynik += '\t';
                break;
            case 'u': { // the trace escapes only control characters this way
                unsigned Wartosc = 0;
                const auto [Koniec, Blad] =
                    std::from_chars(FLinia.data() + FPoz, FLinia.data() + FPoz + 4, Wartosc, 16);
                if (Blad != std::errc() || Koniec != FLinia.data() + FPoz + 4 || Wartosc >= 0x80)
                    this->Blad("nieobsługiwany znak \\u");
                Wynik += static_cast<char>(Wartosc);
                FPoz += 4;
                break;
            }
            default:
                Blad("nieznana sekwencja \\");
            }
        }
    }

    double Liczba() {
        double Wynik = 0;
        const auto [Koniec, Blad] =
            std::from_chars(FLinia.data() + FPoz, FLinia.data() + FLinia.size(), Wynik);
        if (Blad != std::errc())
            this->Blad("oczekiwano liczby");
        FPoz = static_cast<std::size_t>(Koniec - FLinia.data());
        return Wynik;
    }

private:
    const std::string& FLinia;
    std::size_t FPoz = 0;
};

template <typename T> const T& Pole(const TWywolanieSladu& AWywolanie, const std::string& ANazwa) {
    for (const auto& [Nazwa, Wartosc] : AWywolanie.Pola)
        if (Nazwa == ANazwa) {
            if (const T* Wynik = std::get_if<T>(&Wartosc))
                return *Wynik;
            break;
        }
    throw std::runtime_error("Ślad: " + AWywolanie.Operacja + " nie ma pola " + ANazwa + " tego rodzaju");
}

} // namespace

const std::string& TWywolanieSladu::Tekst(const std::string& ANazwa) const {
    return Pole<std::string>(*this, ANazwa);
}
double TWywolanieSladu::Liczba(const std::string& ANazwa) const {
    return Pole<double>(*this, ANazwa);
}
bool TWywolanieSladu::Bool(const std::string& ANazwa) const {
    return Pole<bool>(*this, ANazwa);
}

int TWywolanieSladu::Int(const std::string& ANazwa) const {
    const double Wartosc = Liczba(ANazwa);
    if (Wartosc != std::trunc(Wartosc) || Wartosc < INT32_MIN || Wartosc > INT32_MAX)
        throw std::runtime_error("Ślad: " + Operacja + "." + ANazwa + " nie jest liczbą całkowitą");
    return static_cast<int>(Wartosc);
}

int TWywolanieSladu::ObjectId() const {
    for (const auto& Para : Pola)
        if (Para.first == "ObjectId")
            return Int("ObjectId");
    return 0;
}

TWywolanieSladu CzytajWywolanie(const std::string& ALinia) {
    TCzytnik C(ALinia);
    TWywolanieSladu W;
    C.Oczekuj('{');
    for (bool Pierwsze = true; !C.Pomin('}'); Pierwsze = false) {
        if (!Pierwsze)
            C.Oczekuj(',');
        const std::string Nazwa = C.Tekst();
        C.Oczekuj(':');
        if (Nazwa == "op") {
            W.Operacja = C.Tekst();
        } else if (Nazwa == "points") {
            C.Oczekuj('[');
            for (bool PierwszyPunkt = true; !C.Pomin(']'); PierwszyPunkt = false) {
                if (!PierwszyPunkt)
                    C.Oczekuj(',');
                C.Oczekuj('[');
                const double X = C.Liczba();
                C.Oczekuj(',');
                const double Y = C.Liczba();
                C.Oczekuj(']');
                W.Punkty.push_back({X, Y});
            }
        } else if (Nazwa == "failed") {
            if (!C.Slowo("true"))
                C.Blad("failed bez true");
            W.Nieudane = true;
        } else if (C.Nastepny() == '"') {
            W.Pola.emplace_back(Nazwa, C.Tekst());
        } else if (C.Slowo("true")) {
            W.Pola.emplace_back(Nazwa, true);
        } else if (C.Slowo("false")) {
            W.Pola.emplace_back(Nazwa, false);
        } else {
            W.Pola.emplace_back(Nazwa, C.Liczba());
        }
    }
    if (!C.Koniec() || W.Operacja.empty())
        C.Blad("to nie jest wywołanie");
    return W;
}

std::vector<std::string> CzytajLinie(const std::string& APlik) {
    std::ifstream Plik(APlik, std::ios::binary);
    if (!Plik)
        throw std::runtime_error("Nie można odczytać " + APlik);
    std::vector<std::string> Wynik;
    for (std::string Linia; std::getline(Plik, Linia);)
        if (!Linia.empty())
            Wynik.push_back(Linia);
    return Wynik;
}

std::vector<std::string> OdtworzSlad(ISchemaManager& AManager, const std::vector<std::string>& ALinie) {
    std::vector<std::string> Roznice;
    std::shared_ptr<IOLESchema> Schemat;
    for (std::size_t I = 0; I < ALinie.size(); ++I) {
        const TWywolanieSladu W = CzytajWywolanie(ALinie[I]);
        const std::string& Op = W.Operacja;
        const auto Rozne = [&](const std::string& AOpis) {
            Roznice.push_back("wiersz " + std::to_string(I + 1) + " " + Op + ": " + AOpis);
        };
        const auto Sprawdz = [&](HRESULT AStatus) {
            if (!W.Nieudane)
                OleCheck(AStatus, Op.c_str());
            else if (AStatus >= 0)
                Rozne("udane, a w śladzie nieudane");
        };
        const auto Porownaj = [&](const char* ANazwa, const auto& AOtrzymane, const auto& AOczekiwane) {
            if (!W.Nieudane && !(AOtrzymane == AOczekiwane))
                Rozne(std::string(ANazwa) + " inne niż w śladzie");
        };
        const auto Dokument = [&]() -> IOLESchema& {
            if (!Schemat)
                throw std::runtime_error("Ślad: " + Op + " przed GetActiveSchema");
            return *Schemat;
        };
        int Id = 0;
        std::string A, B, C, D;
        if (Op == "GetActiveSchema") {
            Sprawdz(AManager.GetActiveSchema(Schemat));
        } else if (Op == "GetInfoText") {
            Sprawdz(AManager.GetInfoText(W.Int("Index"), A));
        } else if (Op == "ReleaseSchema") {
            Sprawdz(AManager.ReleaseSchema());
        } else if (Op == "GetLogonInfo" || Op == "GetSystemLogonInfo") {
            Sprawdz(Op == "GetLogonInfo" ? AManager.GetLogonInfo(A, B, C)
                                         : AManager.GetSystemLogonInfo(A, B, C));
            Porownaj("Database", A, W.Tekst("Database"));
            Porownaj("UserName", B, W.Tekst("UserName"));
        } else if (Op == "GetContextInfo") {
            Sprawdz(AManager.GetContextInfo(A, B, C, D, Id));
        } else if (Op == "GetElementID") {
            Sprawdz(Dokument().GetElementID(Id));
            Porownaj("ElementId", Id, W.Int("ElementId"));
        } else if (Op == "BeginPoints") {
            Sprawdz(Dokument().BeginPoints());
        } else if (Op == "AddPoint") {
            Sprawdz(Dokument().AddPoint(W.Liczba("X"), W.Liczba("Y")));
        } else if (Op == "FinishDrawing") {
            Sprawdz(Dokument().FinishDrawing());
        } else if (Op == "BeginUpdate") {
            Sprawdz(Dokument().BeginUpdate());
        } else if (Op == "EndUpdate") {
            Sprawdz(Dokument().EndUpdate());
        } else if (Op == "ShowProgress") {
            Sprawdz(Dokument().ShowProgress(W.Tekst("Text"), W.Int("Value")));
        } else if (Op == "AttachObject") {
            Sprawdz(Dokument().AttachObject(W.Int("ParentObjectId"), W.Int("ObjectId"), W.Int("Mode")));
        } else if (Op == "ConnectLine") {
            Sprawdz(
                Dokument().ConnectLine(W.Int("TargetObjectId"), W.Int("LineObjectId"), W.Int("PointIndex")));
        } else {
            if (Op == "AddLine")
                Sprawdz(Dokument().AddLine(W.Liczba("X1"), W.Liczba("Y1"), W.Liczba("X2"), W.Liczba("Y2"),
                                           W.Int("LineWidth"), W.Int("LineStyle"), W.Int("LineColor"), Id));
            else if (Op == "AddText")
                Sprawdz(Dokument().AddText(W.Tekst("Text"), W.Liczba("X"), W.Liczba("Y"), W.Liczba("Height"),
                                           W.Tekst("FontName"), W.Int("HorzAlign"), W.Int("VertAlign"),
                                           W.Liczba("Angle"), W.Int("TextFlags"), W.Int("TextElementId"),
                                           Id));
            else if (Op == "AddElementText")
                Sprawdz(Dokument().AddElementText(W.Tekst("Text"), W.Liczba("X"), W.Liczba("Y"),
                                                  W.Liczba("Height"), W.Tekst("FontName"), W.Int("HorzAlign"),
                                                  W.Int("VertAlign"), W.Liczba("Angle"), W.Int("TextFlags"),
                                                  W.Int("SchemaType"), W.Int("ElementId"), Id));
            else if (Op == "AddPolygon")
                Sprawdz(Dokument().AddPolygon(W.Int("LineWidth"), W.Int("LineStyle"), W.Int("LineColor"),
                                              W.Int("FillColor"), W.Bool("Closed"), W.Bool("Filled"), Id));
            else if (Op == "AddRectangle")
                Sprawdz(Dokument().AddRectangle(W.Liczba("Left"), W.Liczba("Top"), W.Liczba("Right"),
                                                W.Liczba("Bottom"), W.Int("LineWidth"), W.Int("LineStyle"),
                                                W.Int("LineColor"), W.Bool("Filled"), W.Int("FillColor"),
                                                W.Int("SchemaType"), W.Int("ElementId"), Id));
            else if (Op == "AddPolyline")
                Sprawdz(Dokument().AddPolyline(W.Int("LineWidth"), W.Int("LineStyle"), W.Int("LineColor"),
                                               W.Int("FillColor"), W.Bool("Closed"), W.Int("SchemaType"),
                                               W.Int("ElementId"), W.Int("ShapeKind"), W.Int("ShapeVariant"),
                                               Id));
            else
                throw std::runtime_error("Ślad: nieznana operacja " + Op);
            Porownaj("ObjectId", Id, W.ObjectId());
        }
    }
    return Roznice;
}

std::vector<std::string> OpcjeStandinDlaSladu(const std::vector<std::string>& ALinie) {
    std::vector<std::string> Opcje;
    const auto Dodaj = [&Opcje](const char* AOpcja, const std::string& AWartosc) {
        if (!AWartosc.empty()) // empty is the default, and no option takes it
            Opcje.push_back(std::string(AOpcja) + "=" + AWartosc);
    };
    for (const auto& Linia : ALinie) {
        const TWywolanieSladu W = CzytajWywolanie(Linia);
        if (W.Operacja == "GetElementID")
            Dodaj("--element", std::to_string(W.Int("ElementId")));
        else if (W.Operacja == "GetLogonInfo") {
            Dodaj("--database", W.Tekst("Database"));
            Dodaj("--user", W.Tekst("UserName"));
        } else if (W.Operacja == "GetSystemLogonInfo") {
            Dodaj("--system-database", W.Tekst("Database"));
            Dodaj("--system-user", W.Tekst("UserName"));
        }
    }
    return Opcje;
}

std::vector<std::string> PorownajSlady(const std::vector<std::string>& AOczekiwany,
                                       const std::vector<std::string>& AOtrzymany, std::size_t AMaks) {
    std::vector<std::string> Roznice;
    if (AOczekiwany.size() != AOtrzymany.size())
        Roznice.push_back("wierszy " + std::to_string(AOtrzymany.size()) + " zamiast " +
                          std::to_string(AOczekiwany.size()));
    for (std::size_t I = 0; I < std::min(AOczekiwany.size(), AOtrzymany.size()) && Roznice.size() < AMaks;
         ++I)
        if (AOczekiwany[I] != AOtrzymany[I])
            Roznice.push_back("wiersz " + std::to_string(I + 1) + ":\n  oczekiwany " + AOczekiwany[I] +
                              "\n  otrzymany  " + AOtrzymany[I]);
    return Roznice;
}

#include "SladSchematu.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace {

// A problem of one line; the reader adds the file and the line number.
class EWiersz : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One "name":value of a line.
struct TPole {
    std::string Nazwa;
    char Rodzaj = 'n'; // 'n' number, 's' text, 'b' true/false, 'z' null, 'p' the point list
    double Liczba = 0;
    bool Calkowita = false; // a number written without fraction or exponent
    std::string Tekst;
};

// The fields of one line; the storage is kept from line to line.
class TWierszSladu {
public:
    // Raises EWiersz when ATekst is not one flat JSON object as the trace writes them.
    void Parsuj(std::string_view ATekst);

    // Parameters are asked for in the order the trace writes them: the search starts after
    // the one found last.
    const TPole* Pole(std::string_view ANazwa) const {
        for (std::size_t K = 0; K < FLiczba; ++K) {
            const std::size_t I = (FOstatnie + 1 + K) % FLiczba;
            if (FPola[I].Nazwa == ANazwa) {
                FOstatnie = I;
                return &FPola[I];
            }
        }
        return nullptr;
    }
    const std::vector<TPunktHosta>& Punkty() const { return FPunkty; }

    // Parameters by name; raise EWiersz naming the parameter when it is absent or of another kind.
    int Int(const char* ANazwa) const { return Int(Wymagane(ANazwa)); }
    static int Int(const TPole& P) {
        if (P.Rodzaj != 'n' || !P.Calkowita)
            throw EWiersz("parametr " + P.Nazwa + " nie jest liczbą całkowitą");
        if (P.Liczba < std::numeric_limits<int>::min() || P.Liczba > std::numeric_limits<int>::max())
            throw EWiersz("parametr " + P.Nazwa + " = " + Tekst(P.Liczba) +
                          " jest poza zakresem liczb 32-bitowych (od -2147483648 do 2147483647)");
        return static_cast<int>(P.Liczba);
    }
    // Texts cut to NajdluzszyTekst since the object was made.
    std::size_t Skrocone() const { return FSkrocone; }
    double Double(const char* ANazwa) const {
        const TPole& P = Wymagane(ANazwa);
        if (P.Rodzaj != 'n')
            throw EWiersz(std::string("parametr ") + ANazwa + " nie jest liczbą");
        return P.Liczba;
    }
    bool Bool(const char* ANazwa) const {
        const TPole& P = Wymagane(ANazwa);
        if (P.Rodzaj != 'b')
            throw EWiersz(std::string("parametr ") + ANazwa + " nie jest wartością logiczną");
        return P.Liczba != 0;
    }
    const std::string& Tekst(const char* ANazwa) const {
        const TPole& P = Wymagane(ANazwa);
        if (P.Rodzaj != 's')
            throw EWiersz(std::string("parametr ") + ANazwa + " nie jest tekstem");
        return P.Tekst;
    }

private:
    static std::string Tekst(double ALiczba) {
        char Bufor[32];
        const auto Wynik = std::to_chars(Bufor, Bufor + sizeof Bufor, ALiczba);
        return std::string(Bufor, Wynik.ptr);
    }
    const TPole& Wymagane(const char* ANazwa) const {
        if (const TPole* P = Pole(ANazwa))
            return *P;
        throw EWiersz(std::string("brak parametru ") + ANazwa);
    }
    TPole& NowePole() {
        if (FLiczba == FPola.size())
            FPola.emplace_back();
        TPole& P = FPola[FLiczba++];
        P.Tekst.clear();
        return P;
    }
    [[noreturn]] void Blad(const char* AOpis) const { Blad(AOpis, FPozycja); }
    // ABajt: the byte of the line at fault; the message counts characters (UTF-8's continuation
    // bytes are no characters of their own), from 1.
    [[noreturn]] void Blad(const char* AOpis, std::size_t ABajt) const {
        std::size_t Znak = 1;
        for (std::size_t I = 0; I < ABajt && I < FTekst.size(); ++I)
            Znak += (static_cast<unsigned char>(FTekst[I]) & 0xC0) != 0x80;
        throw EWiersz(std::string("uszkodzony wiersz: ") + AOpis + " (znak " + std::to_string(Znak) + ")");
    }
    void Odstep() {
        while (FPozycja < FTekst.size() &&
               (FTekst[FPozycja] == ' ' || FTekst[FPozycja] == '\t' || FTekst[FPozycja] == '\r'))
            ++FPozycja;
    }
    bool Znak(char AZnak) {
        Odstep();
        if (FPozycja < FTekst.size() && FTekst[FPozycja] == AZnak) {
            ++FPozycja;
            return true;
        }
        return false;
    }
    void Oczekuj(char AZnak, const char* AOpis) {
        if (!Znak(AZnak))
            Blad(AOpis);
    }
    void CzytajTekst(std::string& AWynik);
    double CzytajLiczbe(bool* ACalkowita);
    void DopiszUtf8(std::string& AWynik, unsigned AKod);
    unsigned CzytajHex();

    std::string_view FTekst;
    std::size_t FPozycja = 0;
    std::vector<TPole> FPola;
    std::size_t FLiczba = 0;
    mutable std::size_t FOstatnie = 0;
    std::vector<TPunktHosta> FPunkty;
    std::size_t FSkrocone = 0;
};

void TWierszSladu::Parsuj(std::string_view ATekst) {
    FTekst = ATekst;
    FPozycja = 0;
    FLiczba = 0;
    FOstatnie = 0; // "op" comes first
    FPunkty.clear();
    Oczekuj('{', "oczekiwano obiektu JSON");
    if (!Znak('}')) {
        do {
            Odstep();
            TPole& P = NowePole();
            CzytajTekst(P.Nazwa);
            for (std::size_t I = 0; I + 1 < FLiczba; ++I)
                if (FPola[I].Nazwa == P.Nazwa)
                    throw EWiersz("klucz \"" + P.Nazwa + "\" występuje w wierszu dwa razy");
            Oczekuj(':', "oczekiwano dwukropka");
            Odstep();
            if (FPozycja >= FTekst.size())
                Blad("wiersz urwany");
            const char C = FTekst[FPozycja];
            if (C == '"') {
                P.Rodzaj = 's';
                CzytajTekst(P.Tekst);
            } else if (FTekst.substr(FPozycja, 4) == "true" || FTekst.substr(FPozycja, 5) == "false") {
                P.Rodzaj = 'b';
                P.Liczba = C == 't' ? 1 : 0;
                FPozycja += C == 't' ? 4 : 5;
            } else if (FTekst.substr(FPozycja, 4) == "null") {
                P.Rodzaj = 'z';
                FPozycja += 4;
            } else if (C == '[' && P.Nazwa == "points") {
                P.Rodzaj = 'p';
                ++FPozycja;
                if (!Znak(']')) {
                    do {
                        Oczekuj('[', "oczekiwano punktu [x,y]");
                        TPunktHosta Punkt;
                        Punkt.X = CzytajLiczbe(nullptr);
                        Oczekuj(',', "oczekiwano przecinka w punkcie");
                        Punkt.Y = CzytajLiczbe(nullptr);
                        Oczekuj(']', "oczekiwano końca punktu");
                        FPunkty.push_back(Punkt);
                    } while (Znak(','));
                    Oczekuj(']', "oczekiwano końca listy punktów");
                }
            } else {
                P.Rodzaj = 'n';
                P.Liczba = CzytajLiczbe(&P.Calkowita);
            }
        } while (Znak(','));
        Oczekuj('}', "oczekiwano przecinka albo końca obiektu");
    }
    Odstep();
    if (FPozycja != FTekst.size())
        Blad("tekst po końcu obiektu");
}

double TWierszSladu::CzytajLiczbe(bool* ACalkowita) {
    Odstep();
    const std::size_t Poczatek = FPozycja;
    bool Calkowita = true;
    while (FPozycja < FTekst.size()) {
        const char C = FTekst[FPozycja];
        if (C == '.' || C == 'e' || C == 'E')
            Calkowita = false;
        else if (!(C == '-' || C == '+' || (C >= '0' && C <= '9')))
            break;
        ++FPozycja;
    }
    double Wynik = 0;
    const char* Start = FTekst.data() + Poczatek;
    const char* Koniec = FTekst.data() + FPozycja;
    const auto [Ptr, Ec] = std::from_chars(Start, Koniec, Wynik);
    if (Poczatek == FPozycja || Ec != std::errc() || Ptr != Koniec || *Start == '+')
        Blad("oczekiwano liczby");
    if (ACalkowita)
        *ACalkowita = Calkowita;
    return Wynik;
}

unsigned TWierszSladu::CzytajHex() {
    if (FPozycja + 4 > FTekst.size())
        Blad("urwana sekwencja \\u");
    unsigned Kod = 0;
    for (int I = 0; I < 4; ++I) {
        const char C = FTekst[FPozycja++];
        Kod <<= 4;
        if (C >= '0' && C <= '9')
            Kod |= static_cast<unsigned>(C - '0');
        else if (C >= 'a' && C <= 'f')
            Kod |= static_cast<unsigned>(C - 'a' + 10);
        else if (C >= 'A' && C <= 'F')
            Kod |= static_cast<unsigned>(C - 'A' + 10);
        else
            Blad("zła sekwencja \\u");
    }
    return Kod;
}

void TWierszSladu::DopiszUtf8(std::string& AWynik, unsigned AKod) {
    if (AKod < 0x80) {
        AWynik += static_cast<char>(AKod);
    } else if (AKod < 0x800) {
        AWynik += static_cast<char>(0xC0 | (AKod >> 6));
        AWynik += static_cast<char>(0x80 | (AKod & 0x3F));
    } else if (AKod < 0x10000) {
        AWynik += static_cast<char>(0xE0 | (AKod >> 12));
        AWynik += static_cast<char>(0x80 | ((AKod >> 6) & 0x3F));
        AWynik += static_cast<char>(0x80 | (AKod & 0x3F));
    } else {
        AWynik += static_cast<char>(0xF0 | (AKod >> 18));
        AWynik += static_cast<char>(0x80 | ((AKod >> 12) & 0x3F));
        AWynik += static_cast<char>(0x80 | ((AKod >> 6) & 0x3F));
        AWynik += static_cast<char>(0x80 | (AKod & 0x3F));
    }
}

void TWierszSladu::CzytajTekst(std::string& AWynik) {
    AWynik.clear();
    if (FPozycja >= FTekst.size() || FTekst[FPozycja] != '"')
        Blad("oczekiwano tekstu w cudzysłowie");
    ++FPozycja;
    // A text longer than NajdluzszyTekst keeps its start, cut at a whole character, and ends in
    // "…"; the rest is still read through, so that the line is checked to its end.
    std::size_t Skrocony = 0; // the cut text's length, 0 while it is whole
    const auto Skroc = [&] {
        if (Skrocony) {
            AWynik.resize(Skrocony);
            return;
        }
        if (AWynik.size() <= NajdluzszyTekst)
            return;
        std::size_t Ciecie = NajdluzszyTekst;
        while (Ciecie > 0 && (static_cast<unsigned char>(AWynik[Ciecie]) & 0xC0) == 0x80)
            --Ciecie;
        AWynik.resize(Ciecie);
        AWynik += "\u2026";
        Skrocony = AWynik.size();
        ++FSkrocone;
    };
    while (true) {
        // The run up to the next quote, backslash or control character goes as it is.
        std::size_t Koniec = FPozycja;
        while (Koniec < FTekst.size() && FTekst[Koniec] != '"' && FTekst[Koniec] != '\\' &&
               static_cast<unsigned char>(FTekst[Koniec]) >= 0x20)
            ++Koniec;
        if (!Skrocony)
            AWynik.append(FTekst.data() + FPozycja, std::min(Koniec - FPozycja, NajdluzszyTekst + 1));
        Skroc();
        FPozycja = Koniec;
        if (FPozycja >= FTekst.size())
            Blad("tekst bez cudzysłowu zamykającego");
        const char C = FTekst[FPozycja++];
        if (C == '"')
            return;
        if (C != '\\')
            Blad("znak sterujący w tekście", FPozycja - 1);
        if (FPozycja >= FTekst.size())
            Blad("urwana sekwencja \\");
        switch (FTekst[FPozycja++]) {
        case '"':
            AWynik += '"';
            break;
        case '\\':
            AWynik += '\\';
            break;
        case '/':
            AWynik += '/';
            break;
        case 'b':
            AWynik += '\b';
            break;
        case 'f':
            AWynik += '\f';
            break;
        case 'n':
            AWynik += '\n';
            break;
        case 'r':
            AWynik += '\r';
            break;
        case 't':
            AWynik += '\t';
            break;
        case 'u': {
            unsigned Kod = CzytajHex();
            if (Kod >= 0xD800 && Kod < 0xDC00 && FTekst.substr(FPozycja, 2) == "\\u") {
                FPozycja += 2;
                const unsigned Druga = CzytajHex();
                if (Druga < 0xDC00 || Druga >= 0xE000)
                    Blad("niesparowany surogat w \\u");
                Kod = 0x10000 + ((Kod - 0xD800) << 10) + (Druga - 0xDC00);
            } else if (Kod >= 0xD800 && Kod < 0xE000) {
                Blad("niesparowany surogat w \\u");
            }
            DopiszUtf8(AWynik, Kod);
            break;
        }
        default:
            Blad("nieznana sekwencja \\", FPozycja - 1);
        }
        Skroc();
    }
}

// The calls the document takes whole, each with its parameters in the host's order and their
// kinds: 'i' int, 's' text. The drawing calls are replayed through IOLESchema instead.
struct TOpisWywolania {
    const char* Operacja;
    std::vector<std::pair<const char*, char>> Parametry;
};

const std::vector<TOpisWywolania>& WywolaniaCale() {
    static const std::vector<TOpisWywolania> Opisy = {
        {"GetActiveSchema", {}},
        {"GetInfoText", {{"Index", 'i'}}},
        {"ReleaseSchema", {}},
        {"GetLogonInfo", {{"Database", 's'}, {"UserName", 's'}}},
        {"GetContextInfo", {}},
        {"GetSystemLogonInfo", {{"Database", 's'}, {"UserName", 's'}}},
        {"GetElementID", {{"ElementId", 'i'}}},
        {"FinishDrawing", {}},
        {"BeginUpdate", {}},
        {"EndUpdate", {}},
        {"ShowProgress", {{"Text", 's'}, {"Value", 'i'}}},
    };
    return Opisy;
}

// Replays one line on the document.
class TOdtwarzanie {
public:
    explicit TOdtwarzanie(TStandinSchema& ASchemat) : FSchemat(ASchemat) {}

    // True when the call draws an object, attaches one or tells the element id: what the
    // drawing of the document reads.
    bool Odtworz(const TWierszSladu& AWiersz) {
        const TPole* Op = AWiersz.Pole("op");
        if (!Op || Op->Rodzaj != 's')
            throw EWiersz("brak operacji (\"op\")");
        const std::string& Operacja = Op->Tekst;
        const TPole* Nieudane = AWiersz.Pole("failed");
        const bool Nieudana = Nieudane && Nieudane->Rodzaj == 'b' && Nieudane->Liczba != 0;
        if (Nieudana) // the document refuses this call as the host that wrote the trace did
            FSchemat.UstawAwarie(Operacja, FSchemat.LiczbaWywolan(Operacja) + 1);

        HRESULT Status = S_OK;
        int ObjectId = 0;
        bool Obiekt = true;
        const TWierszSladu& W = AWiersz;
        if (Operacja == "AddLine") {
            Status = FSchemat.AddLine(W.Double("X1"), W.Double("Y1"), W.Double("X2"), W.Double("Y2"),
                                      W.Int("LineWidth"), W.Int("LineStyle"), W.Int("LineColor"), ObjectId);
        } else if (Operacja == "AddText") {
            Status =
                FSchemat.AddText(W.Tekst("Text"), W.Double("X"), W.Double("Y"), W.Double("Height"),
                                 W.Tekst("FontName"), W.Int("HorzAlign"), W.Int("VertAlign"),
                                 W.Double("Angle"), W.Int("TextFlags"), W.Int("TextElementId"), ObjectId);
        } else if (Operacja == "AddElementText") {
            Status = FSchemat.AddElementText(W.Tekst("Text"), W.Double("X"), W.Double("Y"),
                                             W.Double("Height"), W.Tekst("FontName"), W.Int("HorzAlign"),
                                             W.Int("VertAlign"), W.Double("Angle"), W.Int("TextFlags"),
                                             W.Int("SchemaType"), W.Int("ElementId"), ObjectId);
        } else if (Operacja == "AddRectangle") {
            Status = FSchemat.AddRectangle(W.Double("Left"), W.Double("Top"), W.Double("Right"),
                                           W.Double("Bottom"), W.Int("LineWidth"), W.Int("LineStyle"),
                                           W.Int("LineColor"), W.Bool("Filled"), W.Int("FillColor"),
                                           W.Int("SchemaType"), W.Int("ElementId"), ObjectId);
        } else if (Operacja == "AddPolyline") {
            SprawdzPunkty(W);
            Status =
                FSchemat.AddPolyline(W.Int("LineWidth"), W.Int("LineStyle"), W.Int("LineColor"),
                                     W.Int("FillColor"), W.Bool("Closed"), W.Int("SchemaType"),
                                     W.Int("ElementId"), W.Int("ShapeKind"), W.Int("ShapeVariant"), ObjectId);
        } else if (Operacja == "AddPolygon") {
            SprawdzPunkty(W);
            Status = FSchemat.AddPolygon(W.Int("LineWidth"), W.Int("LineStyle"), W.Int("LineColor"),
                                         W.Int("FillColor"), W.Bool("Closed"), W.Bool("Filled"), ObjectId);
        } else {
            Obiekt = false;
            if (Operacja == "BeginPoints") {
                Status = FSchemat.BeginPoints();
            } else if (Operacja == "AddPoint") {
                Status = FSchemat.AddPoint(W.Double("X"), W.Double("Y"));
            } else if (Operacja == "AttachObject") {
                Status = FSchemat.AttachObject(W.Int("ParentObjectId"), W.Int("ObjectId"), W.Int("Mode"));
                if (Status < 0 && !Nieudana)
                    throw EWiersz("AttachObject wiąże obiekt, którego dokument nie ma (ParentObjectId " +
                                  std::to_string(W.Int("ParentObjectId")) + ", ObjectId " +
                                  std::to_string(W.Int("ObjectId")) + ")");
            } else if (Operacja == "ConnectLine") {
                Status =
                    FSchemat.ConnectLine(W.Int("TargetObjectId"), W.Int("LineObjectId"), W.Int("PointIndex"));
                if (Status < 0 && !Nieudana)
                    throw EWiersz("ConnectLine wiąże obiekt albo wierzchołek, którego dokument nie ma "
                                  "(TargetObjectId " +
                                  std::to_string(W.Int("TargetObjectId")) + ", LineObjectId " +
                                  std::to_string(W.Int("LineObjectId")) + ", PointIndex " +
                                  std::to_string(W.Int("PointIndex")) + ")");
            } else {
                Status = FSchemat.RejestrujWywolanie(Cale(Operacja, W));
            }
        }

        if (Status < 0 && !Nieudana)
            throw EWiersz(Operacja + ": dokument odmawia tego wywołania");
        if (Obiekt) {
            const TPole* Id = W.Pole("ObjectId");
            const int WSladzie = Id ? TWierszSladu::Int(*Id) : 0;
            if (WSladzie != ObjectId)
                throw EWiersz(Operacja + ": ObjectId " + std::to_string(WSladzie) +
                              " w śladzie, a dokument nadaje " + std::to_string(ObjectId));
        }
        return Status == S_OK && (Obiekt || Operacja == "AttachObject" || Operacja == "GetElementID");
    }

private:
    // The point list a line carries is the one pending in the document.
    void SprawdzPunkty(const TWierszSladu& AWiersz) {
        const TPole* Punkty = AWiersz.Pole("points");
        if (!Punkty || Punkty->Rodzaj != 'p')
            throw EWiersz("brak listy punktów (\"points\")");
        if (AWiersz.Punkty() != FSchemat.Punkty())
            throw EWiersz("lista punktów różni się od punktów podanych przez AddPoint (" +
                          std::to_string(AWiersz.Punkty().size()) + " w wierszu, " +
                          std::to_string(FSchemat.Punkty().size()) + " podanych)");
    }

    TWywolanieHosta Cale(const std::string& AOperacja, const TWierszSladu& AWiersz) {
        for (const TOpisWywolania& Opis : WywolaniaCale()) {
            if (AOperacja != Opis.Operacja)
                continue;
            TWywolanieHosta W;
            W.Operacja = AOperacja;
            for (const auto& [Nazwa, Rodzaj] : Opis.Parametry) {
                if (Rodzaj == 'i')
                    W.Parametry.emplace_back(Nazwa, AWiersz.Int(Nazwa));
                else
                    W.Parametry.emplace_back(Nazwa, AWiersz.Tekst(Nazwa));
            }
            return W;
        }
        throw EWiersz("nieznana operacja \"" + AOperacja + "\"");
    }

    TStandinSchema& FSchemat;
};

} // namespace

ESladSchematu::ESladSchematu(const std::string& APlik, std::size_t AWiersz, const std::string& APowod)
    : std::runtime_error(APlik + (AWiersz ? ", wiersz " + std::to_string(AWiersz) : std::string()) + ": " +
                         APowod),
      FWiersz(AWiersz) {}

namespace {

// Hands every line of ATresc that is not blank to AFunkcja with its line number (from 1) and
// its call number (from 0).
template <class TFunkcja> void PrzegladajWiersze(std::string_view ATresc, TFunkcja AFunkcja) {
    std::size_t Numer = 0;
    std::size_t Wywolania = 0;
    for (std::size_t Poczatek = 0; Poczatek < ATresc.size();) {
        std::size_t Koniec = ATresc.find('\n', Poczatek);
        if (Koniec == std::string_view::npos)
            Koniec = ATresc.size();
        const std::string_view Tekst = ATresc.substr(Poczatek, Koniec - Poczatek);
        Poczatek = Koniec + 1;
        ++Numer;
        if (Tekst.find_first_not_of(" \t\r") == std::string_view::npos)
            continue; // blank lines carry nothing
        AFunkcja(Tekst, Numer, Wywolania++);
    }
}

// The parameters of the calls the drawing reads, in the host's order: 'i' int, 'd' double,
// 'b' bool, 's' text.
const std::vector<TOpisWywolania>& WywolaniaRysunku() {
    static const std::vector<TOpisWywolania> Opisy = {
        {"AddLine",
         {{"X1", 'd'},
          {"Y1", 'd'},
          {"X2", 'd'},
          {"Y2", 'd'},
          {"LineWidth", 'i'},
          {"LineStyle", 'i'},
          {"LineColor", 'i'}}},
        {"AddText",
         {{"Text", 's'},
          {"X", 'd'},
          {"Y", 'd'},
          {"Height", 'd'},
          {"FontName", 's'},
          {"HorzAlign", 'i'},
          {"VertAlign", 'i'},
          {"Angle", 'd'},
          {"TextFlags", 'i'},
          {"TextElementId", 'i'}}},
        {"AddElementText",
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
          {"ElementId", 'i'}}},
        {"AddRectangle",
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
          {"ElementId", 'i'}}},
        {"AddPolyline",
         {{"LineWidth", 'i'},
          {"LineStyle", 'i'},
          {"LineColor", 'i'},
          {"FillColor", 'i'},
          {"Closed", 'b'},
          {"SchemaType", 'i'},
          {"ElementId", 'i'},
          {"ShapeKind", 'i'},
          {"ShapeVariant", 'i'}}},
        {"AddPolygon",
         {{"LineWidth", 'i'},
          {"LineStyle", 'i'},
          {"LineColor", 'i'},
          {"FillColor", 'i'},
          {"Closed", 'b'},
          {"Filled", 'b'}}},
        {"AttachObject", {{"ParentObjectId", 'i'}, {"ObjectId", 'i'}, {"Mode", 'i'}}},
        {"GetElementID", {{"ElementId", 'i'}}},
    };
    return Opisy;
}

} // namespace

TSladSchematu WczytajSlad(std::string_view ATresc, const std::string& APlik) {
    TSladSchematu Wynik;
    Wynik.Schemat = std::make_shared<TStandinSchema>(0, std::vector<std::string>{});
    TOdtwarzanie Odtwarzanie(*Wynik.Schemat);
    TWierszSladu Wiersz;
    std::size_t Wywolania = 0;
    PrzegladajWiersze(ATresc, [&](std::string_view ATekst, std::size_t ANumer, std::size_t AWywolanie) {
        try {
            Wiersz.Parsuj(ATekst);
            if (Odtwarzanie.Odtworz(Wiersz))
                Wynik.Rysowane.push_back(AWywolanie);
        } catch (const EWiersz& E) {
            throw ESladSchematu(APlik, ANumer, E.what());
        } catch (const std::length_error& E) {
            throw ESladSchematu(APlik, ANumer, E.what());
        }
        Wywolania = AWywolanie + 1;
    });
    if (Wywolania == 0)
        throw ESladSchematu(APlik, 0, "plik nie zawiera żadnego wywołania hosta");
    Wynik.SkroconeTeksty = Wiersz.Skrocone();
    return Wynik;
}

void PrzegladajRysowane(std::string_view ATresc,
                        const std::function<void(const TWywolanieHosta&, std::size_t)>& AFunkcja) {
    TWierszSladu Wiersz;
    TWywolanieHosta W;
    PrzegladajWiersze(ATresc, [&](std::string_view ATekst, std::size_t, std::size_t AWywolanie) {
        try {
            Wiersz.Parsuj(ATekst);
            const TPole* Op = Wiersz.Pole("op");
            if (!Op || Op->Rodzaj != 's')
                return;
            for (const TOpisWywolania& Opis : WywolaniaRysunku()) {
                if (Op->Tekst != Opis.Operacja)
                    continue;
                W.Operacja = Op->Tekst;
                W.Parametry.clear();
                for (const auto& [Nazwa, Rodzaj] : Opis.Parametry) {
                    switch (Rodzaj) {
                    case 'i':
                        W.Parametry.emplace_back(Nazwa, Wiersz.Int(Nazwa));
                        break;
                    case 'd':
                        W.Parametry.emplace_back(Nazwa, Wiersz.Double(Nazwa));
                        break;
                    case 'b':
                        W.Parametry.emplace_back(Nazwa, Wiersz.Bool(Nazwa));
                        break;
                    default:
                        W.Parametry.emplace_back(Nazwa, Wiersz.Tekst(Nazwa));
                        break;
                    }
                }
                W.MaPunkty = Wiersz.Pole("points") != nullptr;
                W.Punkty = Wiersz.Punkty();
                const TPole* Id = W.Operacja.starts_with("Add") ? Wiersz.Pole("ObjectId") : nullptr;
                W.ObjectId = Id ? TWierszSladu::Int(*Id) : 0;
                const TPole* Nieudane = Wiersz.Pole("failed");
                W.Status = Nieudane && Nieudane->Rodzaj == 'b' && Nieudane->Liczba != 0 ? E_FAIL : S_OK;
                AFunkcja(W, AWywolanie);
                return;
            }
        } catch (const EWiersz&) {
            // Reading the trace reports the line.
        }
    });
}

TTrescSladu::TTrescSladu(const std::string& APlik) : FPlik(QString::fromStdString(APlik)) {
    if (!FPlik.open(QIODevice::ReadOnly))
        throw ESladSchematu(APlik, 0, "nie można otworzyć pliku (" + FPlik.errorString().toStdString() + ")");
    const auto ZaDuzy = [&](std::size_t ARozmiar) {
        return ESladSchematu(APlik, 0,
                             "plik ma " + std::to_string(ARozmiar) + " bajtów, więcej niż " +
                                 std::to_string(NajwiekszySlad) + " (" +
                                 std::to_string(NajwiekszySlad >> 20) +
                                 " MB), największy ślad, jaki przeglądarka wczytuje");
    };
    if (static_cast<std::uint64_t>(FPlik.size()) > NajwiekszySlad)
        throw ZaDuzy(static_cast<std::size_t>(FPlik.size()));
    if (FPlik.size() == 0 && !FPlik.isSequential())
        return;
    // Mapped, not copied: a large drawing's trace is tens of megabytes.
    if (const uchar* Dane = FPlik.map(0, FPlik.size())) {
        FTekst =
            std::string_view(reinterpret_cast<const char*>(Dane), static_cast<std::size_t>(FPlik.size()));
        return;
    }
    // A file that cannot be mapped (a pipe, a special file) is read in pieces, up to the limit.
    while (static_cast<std::size_t>(FKopia.size()) <= NajwiekszySlad) {
        const QByteArray Kawalek = FPlik.read(1 << 20);
        if (Kawalek.isEmpty()) // the end (a file's read waits for data)
            break;
        FKopia += Kawalek;
    }
    if (FPlik.error() != QFileDevice::NoError)
        throw ESladSchematu(APlik, 0, "nie można odczytać pliku (" + FPlik.errorString().toStdString() + ")");
    if (static_cast<std::size_t>(FKopia.size()) > NajwiekszySlad)
        throw ZaDuzy(static_cast<std::size_t>(FKopia.size()));
    FTekst = std::string_view(FKopia.constData(), static_cast<std::size_t>(FKopia.size()));
}

TSladSchematu WczytajSlad(const std::string& APlik) {
    const TTrescSladu Tresc(APlik);
    return WczytajSlad(Tresc.Tekst(), APlik);
}

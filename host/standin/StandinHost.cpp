#include "StandinHost.h"

#include "DokumentStandin.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>

namespace {

std::string Zmienna(const char* ANazwa)
{
    const char* Wartosc = std::getenv(ANazwa);
    return Wartosc ? Wartosc : "";
}

int LiczbaCalkowita(const std::string& ATekst, const std::string& AOpis)
{
    int Wynik = 0;
    const auto [Koniec, Blad] = std::from_chars(ATekst.data(), ATekst.data() + ATekst.size(), Wynik);
    if (ATekst.empty() || Blad != std::errc() || Koniec != ATekst.data() + ATekst.size())
        throw std::invalid_argument(AOpis + ": \"" + ATekst + "\" nie jest liczbą całkowitą");
    return Wynik;
}

// sample.db -> sample-system.db; the folder stays as it is.
std::string BazaSystemowa(const std::string& ABaza)
{
    const std::filesystem::path Sciezka(ABaza);
    auto Nazwa = Sciezka.stem().string() + "-system" + Sciezka.extension().string();
    return (Sciezka.parent_path() / Nazwa).string();
}

void DopiszJsonTekst(std::string& AWynik, const std::string& ATekst)
{
    AWynik += '"';
    for (const unsigned char Znak : ATekst) {
        switch (Znak) {
        case '"': AWynik += "\\\""; break;
        case '\\': AWynik += "\\\\"; break;
        case '\n': AWynik += "\\n"; break;
        case '\r': AWynik += "\\r"; break;
        case '\t': AWynik += "\\t"; break;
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
void DopiszJsonLiczbe(std::string& AWynik, double ALiczba)
{
    if (!std::isfinite(ALiczba)) {
        AWynik += "null";
        return;
    }
    char Bufor[32];
    const auto Wynik = std::to_chars(Bufor, Bufor + sizeof Bufor, ALiczba);
    AWynik.append(Bufor, Wynik.ptr);
}

struct TDopiszWartosc {
    std::string& Wynik;
    void operator()(int A) const { Wynik += std::to_string(A); }
    void operator()(double A) const { DopiszJsonLiczbe(Wynik, A); }
    void operator()(bool A) const { Wynik += A ? "true" : "false"; }
    void operator()(const std::string& A) const { DopiszJsonTekst(Wynik, A); }
};

std::optional<TOpcjeHosta>& UstawioneOpcje()
{
    static std::optional<TOpcjeHosta> Opcje;
    return Opcje;
}

// Holds the last stand-in for the tests; lets it go as the process ends.
struct TRejestrStandin {
    std::shared_ptr<TStandinSchemaManager> Manager;
    ~TRejestrStandin()
    {
        OznaczKoniecProgramu();
        Manager.reset();
    }
};

std::shared_ptr<TStandinSchemaManager>& Ostatni()
{
    static TRejestrStandin Rejestr;
    return Rejestr.Manager;
}

} // namespace

// ---------------------------------------------------------------------------------------

TOpcjeHosta ParsujOpcjeHosta(std::vector<std::string>& AArgs)
{
    TOpcjeHosta Opcje;
    Opcje.Database = Zmienna("VORNGIS_DATABASE");
    if (Opcje.Database.empty())
        Opcje.Database = "sample.db";
    std::optional<std::string> SystemDatabase, SystemUser;

    std::vector<std::string> Reszta;
    for (std::size_t I = 0; I < AArgs.size(); ++I) {
        const std::string& Arg = AArgs[I];
        if (Arg == "--") { // everything after it belongs to the program
            Reszta.insert(Reszta.end(), AArgs.begin() + static_cast<std::ptrdiff_t>(I), AArgs.end());
            break;
        }
        const auto Rownosc = Arg.find('=');
        const std::string Nazwa = Arg.substr(0, Rownosc);
        static const char* const Znane[] = {"--database", "--user", "--element", "--document",
                                            "--system-database", "--system-user"};
        if (std::find(std::begin(Znane), std::end(Znane), Nazwa) == std::end(Znane)) {
            Reszta.push_back(Arg);
            continue;
        }
        std::string Wartosc;
        if (Rownosc != std::string::npos)
            Wartosc = Arg.substr(Rownosc + 1);
        else if (I + 1 < AArgs.size() && AArgs[I + 1].rfind("--", 0) != 0)
            Wartosc = AArgs[++I];
        if (Wartosc.empty())
            throw std::invalid_argument("Opcja " + Nazwa + " wymaga wartości");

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
        else
            SystemUser = Wartosc;
    }
    Opcje.SystemDatabase = SystemDatabase.value_or(BazaSystemowa(Opcje.Database));
    Opcje.SystemUser = SystemUser.value_or(Opcje.User);
    AArgs = std::move(Reszta);
    return Opcje;
}

std::string OpisOpcjiHosta()
{
    return "  --database PATH         database of the host (default: $VORNGIS_DATABASE, else sample.db)\n"
           "  --user NAME             user name of the host's logon\n"
           "  --element ID            element id of the open schema document (default 0)\n"
           "  --document FILE         write the schema document to FILE, by its extension: .jsonl call\n"
           "                          trace, .svg, .png or .pdf drawing (repeatable)\n"
           "  --system-database PATH  database of the system logon (default: the database's name\n"
           "                          with -system before the extension)\n"
           "  --system-user NAME      user name of the system logon (default: --user)\n"
           "  The password of both logons is read from the environment variable VORNGIS_PASSWORD.\n";
}

void UstawOpcjeHosta(const TOpcjeHosta& AOpcje)
{
    UstawioneOpcje() = AOpcje;
}

TOpcjeHosta OpcjeHosta()
{
    if (UstawioneOpcje())
        return *UstawioneOpcje();
    std::vector<std::string> Brak;
    return ParsujOpcjeHosta(Brak);
}

// ---------------------------------------------------------------------------------------

namespace {

template <typename T>
const T& Parametr(const TWywolanieHosta& AWywolanie, const std::string& ANazwa)
{
    for (const auto& [Nazwa, Wartosc] : AWywolanie.Parametry)
        if (Nazwa == ANazwa) {
            if (const T* Wynik = std::get_if<T>(&Wartosc))
                return *Wynik;
            break;
        }
    throw std::out_of_range(AWywolanie.Operacja + " nie ma parametru " + ANazwa + " tego typu");
}

} // namespace

int TWywolanieHosta::Int(const std::string& ANazwa) const { return Parametr<int>(*this, ANazwa); }
double TWywolanieHosta::Double(const std::string& ANazwa) const { return Parametr<double>(*this, ANazwa); }
bool TWywolanieHosta::Bool(const std::string& ANazwa) const { return Parametr<bool>(*this, ANazwa); }
const std::string& TWywolanieHosta::Tekst(const std::string& ANazwa) const
{
    return Parametr<std::string>(*this, ANazwa);
}

std::string TWywolanieHosta::Json() const
{
    std::string Wynik = "{\"op\":";
    DopiszJsonTekst(Wynik, Operacja);
    for (const auto& [Nazwa, Wartosc] : Parametry) {
        Wynik += ',';
        DopiszJsonTekst(Wynik, Nazwa);
        Wynik += ':';
        std::visit(TDopiszWartosc{Wynik}, Wartosc);
    }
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
    if (ObjectId != 0)
        Wynik += ",\"ObjectId\":" + std::to_string(ObjectId);
    if (Status < 0)
        Wynik += ",\"failed\":true";
    Wynik += '}';
    return Wynik;
}

// ---------------------------------------------------------------------------------------

TStandinSchema::TStandinSchema(int AElementId, std::vector<std::string> ADocuments)
    : FElementId(AElementId), FDokumenty(std::move(ADocuments))
{
    // VORNGIS_STANDIN_FAIL=AddLine:3,EndUpdate:1
    const std::string Awarie = Zmienna("VORNGIS_STANDIN_FAIL");
    for (std::size_t Poczatek = 0; !Awarie.empty() && Poczatek <= Awarie.size();) {
        const auto Koniec = std::min(Awarie.find(',', Poczatek), Awarie.size());
        const std::string Pozycja = Awarie.substr(Poczatek, Koniec - Poczatek);
        const auto Dwukropek = Pozycja.find(':');
        if (Dwukropek == std::string::npos || Dwukropek == 0)
            throw std::invalid_argument("VORNGIS_STANDIN_FAIL: oczekiwano Operacja:n, jest \"" + Pozycja + "\"");
        UstawAwarie(Pozycja.substr(0, Dwukropek),
                    LiczbaCalkowita(Pozycja.substr(Dwukropek + 1), "VORNGIS_STANDIN_FAIL"));
        Poczatek = Koniec + 1;
    }
}

// Each file on its own: a picture that cannot be drawn any more does not cost the trace.
TStandinSchema::~TStandinSchema()
{
    if (!FZmiany)
        return;
    for (const auto& Plik : FDokumenty) {
        try {
            ZapiszDokument(Plik, FWywolania, FObiekty);
        } catch (const std::exception& E) {
            std::cerr << E.what() << '\n';
        }
    }
}

void TStandinSchema::UstawAwarie(const std::string& AOperacja, int AN)
{
    FAwarie[AOperacja].push_back(AN);
}

bool TStandinSchema::Awaria(const std::string& AOperacja)
{
    const int N = ++FLiczniki[AOperacja];
    const auto Pozycja = FAwarie.find(AOperacja);
    return Pozycja != FAwarie.end() && std::find(Pozycja->second.begin(), Pozycja->second.end(), N) !=
                                           Pozycja->second.end();
}

HRESULT TStandinSchema::Zapisz(TWywolanieHosta AWywolanie, HRESULT AStatus)
{
    AWywolanie.Status = AStatus;
    FWywolania.push_back(std::move(AWywolanie));
    FZmiany = true;
    return AStatus;
}

HRESULT TStandinSchema::RejestrujWywolanie(TWywolanieHosta AWywolanie)
{
    const bool Blad = Awaria(AWywolanie.Operacja);
    return Zapisz(std::move(AWywolanie), Blad ? E_FAIL : S_OK);
}

HRESULT TStandinSchema::Dodaj(TWywolanieHosta AWywolanie, int& AObjectId)
{
    AObjectId = 0;
    if (AWywolanie.MaPunkty)
        AWywolanie.Punkty = FPunkty;
    if (Awaria(AWywolanie.Operacja))
        return Zapisz(std::move(AWywolanie), E_FAIL);
    if (AWywolanie.MaPunkty)
        FPunkty.clear();
    AWywolanie.ObjectId = static_cast<int>(FObiekty.size()) + 1;
    AObjectId = AWywolanie.ObjectId;
    FObiekty.push_back(AWywolanie);
    return Zapisz(std::move(AWywolanie), S_OK);
}

std::vector<std::string> TStandinSchema::Slad() const
{
    std::vector<std::string> Wynik;
    Wynik.reserve(FWywolania.size());
    for (const auto& W : FWywolania)
        Wynik.push_back(W.Json());
    return Wynik;
}

int TStandinSchema::LiczbaWywolan(const std::string& AOperacja) const
{
    const auto Pozycja = FLiczniki.find(AOperacja);
    return Pozycja == FLiczniki.end() ? 0 : Pozycja->second;
}

const TWywolanieHosta* TStandinSchema::Obiekt(int AObjectId) const
{
    if (AObjectId < 1 || AObjectId > static_cast<int>(FObiekty.size()))
        return nullptr;
    return &FObiekty[static_cast<std::size_t>(AObjectId - 1)];
}

// A real host binds only objects it has issued. 0 is what an element that drew nothing
// holds: the call is accepted and binds nothing.
bool TStandinSchema::ZnanyObiekt(int AObjectId) const
{
    return AObjectId == 0 || Obiekt(AObjectId) != nullptr;
}

// A line end can be bound only at a vertex the line has: 2 for AddLine, the points of a
// polyline or polygon, none for other objects. A line 0 (not drawn) binds nothing.
bool TStandinSchema::ZnanyWierzcholek(int ALineObjectId, int APointIndex) const
{
    const TWywolanieHosta* Linia = Obiekt(ALineObjectId);
    if (!Linia)
        return ALineObjectId == 0;
    const int Wierzcholki = Linia->Operacja == "AddLine" ? 2 : static_cast<int>(Linia->Punkty.size());
    return APointIndex >= 0 && APointIndex < Wierzcholki;
}

void TStandinSchema::ZapiszDokumenty()
{
    for (const auto& Plik : FDokumenty)
        ZapiszDokument(Plik, FWywolania, FObiekty);
    FZmiany = false;
}

HRESULT TStandinSchema::AddLine(double X1, double Y1, double X2, double Y2, int LineWidth, int LineStyle,
                                TColor LineColor, int& ObjectId)
{
    return Dodaj({"AddLine",
                  {{"X1", X1}, {"Y1", Y1}, {"X2", X2}, {"Y2", Y2}, {"LineWidth", LineWidth},
                   {"LineStyle", LineStyle}, {"LineColor", LineColor}}},
                 ObjectId);
}

HRESULT TStandinSchema::AddText(const std::string& Text, double X, double Y, double Height,
                                const std::string& FontName, int HorzAlign, int VertAlign, double Angle,
                                int TextFlags, int TextElementId, int& ObjectId)
{
    return Dodaj({"AddText",
                  {{"Text", Text}, {"X", X}, {"Y", Y}, {"Height", Height}, {"FontName", FontName},
                   {"HorzAlign", HorzAlign}, {"VertAlign", VertAlign}, {"Angle", Angle},
                   {"TextFlags", TextFlags}, {"TextElementId", TextElementId}}},
                 ObjectId);
}

HRESULT TStandinSchema::BeginPoints()
{
    const HRESULT Status = RejestrujWywolanie({"BeginPoints", {}});
    if (Status == S_OK)
        FPunkty.clear();
    return Status;
}

HRESULT TStandinSchema::AddPoint(double X, double Y)
{
    const HRESULT Status = RejestrujWywolanie({"AddPoint", {{"X", X}, {"Y", Y}}});
    if (Status == S_OK)
        FPunkty.push_back({X, Y});
    return Status;
}

HRESULT TStandinSchema::AddPolygon(int LineWidth, int LineStyle, TColor LineColor, TColor FillColor, bool Closed,
                                   bool Filled, int& ObjectId)
{
    TWywolanieHosta W{"AddPolygon",
                      {{"LineWidth", LineWidth}, {"LineStyle", LineStyle}, {"LineColor", LineColor},
                       {"FillColor", FillColor}, {"Closed", Closed}, {"Filled", Filled}}};
    W.MaPunkty = true;
    return Dodaj(std::move(W), ObjectId);
}

HRESULT TStandinSchema::AddRectangle(double Left, double Top, double Right, double Bottom, int LineWidth,
                                     int LineStyle, TColor LineColor, bool Filled, TColor FillColor,
                                     int SchemaType, int ElementId, int& ObjectId)
{
    return Dodaj({"AddRectangle",
                  {{"Left", Left}, {"Top", Top}, {"Right", Right}, {"Bottom", Bottom}, {"LineWidth", LineWidth},
                   {"LineStyle", LineStyle}, {"LineColor", LineColor}, {"Filled", Filled},
                   {"FillColor", FillColor}, {"SchemaType", SchemaType}, {"ElementId", ElementId}}},
                 ObjectId);
}

HRESULT TStandinSchema::AddPolyline(int LineWidth, int LineStyle, TColor LineColor, TColor FillColor,
                                    bool Closed, int SchemaType, int ElementId, int ShapeKind, int ShapeVariant,
                                    int& ObjectId)
{
    TWywolanieHosta W{"AddPolyline",
                      {{"LineWidth", LineWidth}, {"LineStyle", LineStyle}, {"LineColor", LineColor},
                       {"FillColor", FillColor}, {"Closed", Closed}, {"SchemaType", SchemaType},
                       {"ElementId", ElementId}, {"ShapeKind", ShapeKind}, {"ShapeVariant", ShapeVariant}}};
    W.MaPunkty = true;
    return Dodaj(std::move(W), ObjectId);
}

HRESULT TStandinSchema::GetElementID(int& ElementId)
{
    const HRESULT Status = RejestrujWywolanie({"GetElementID", {{"ElementId", FElementId}}});
    if (Status == S_OK)
        ElementId = FElementId;
    return Status;
}

HRESULT TStandinSchema::FinishDrawing()
{
    return RejestrujWywolanie({"FinishDrawing", {}});
}

HRESULT TStandinSchema::BeginUpdate()
{
    const HRESULT Status = RejestrujWywolanie({"BeginUpdate", {}});
    if (Status == S_OK)
        ++FZagniezdzenie;
    return Status;
}

HRESULT TStandinSchema::EndUpdate()
{
    const HRESULT Status = RejestrujWywolanie({"EndUpdate", {}});
    if (Status != S_OK)
        return Status;
    if (FZagniezdzenie > 0)
        --FZagniezdzenie;
    if (FZagniezdzenie == 0)
        ZapiszDokumenty();
    return Status;
}

HRESULT TStandinSchema::AddElementText(const std::string& Text, double X, double Y, double Height,
                                       const std::string& FontName, int HorzAlign, int VertAlign, double Angle,
                                       int TextFlags, int SchemaType, int ElementId, int& ObjectId)
{
    return Dodaj({"AddElementText",
                  {{"Text", Text}, {"X", X}, {"Y", Y}, {"Height", Height}, {"FontName", FontName},
                   {"HorzAlign", HorzAlign}, {"VertAlign", VertAlign}, {"Angle", Angle},
                   {"TextFlags", TextFlags}, {"SchemaType", SchemaType}, {"ElementId", ElementId}}},
                 ObjectId);
}

HRESULT TStandinSchema::ShowProgress(const std::string& Text, int Value)
{
    const HRESULT Status = RejestrujWywolanie({"ShowProgress", {{"Text", Text}, {"Value", Value}}});
    if (Status == S_OK)
        FTekstyPostepu.push_back(Text);
    return Status;
}

HRESULT TStandinSchema::AttachObject(int ParentObjectId, int ObjectId, int Mode)
{
    TWywolanieHosta W{"AttachObject", {{"ParentObjectId", ParentObjectId}, {"ObjectId", ObjectId}, {"Mode", Mode}}};
    if (Awaria(W.Operacja) || !ZnanyObiekt(ParentObjectId) || !ZnanyObiekt(ObjectId))
        return Zapisz(std::move(W), E_FAIL);
    FPrzylaczenia.push_back({ParentObjectId, ObjectId, Mode});
    return Zapisz(std::move(W), S_OK);
}

HRESULT TStandinSchema::ConnectLine(int TargetObjectId, int LineObjectId, int PointIndex)
{
    TWywolanieHosta W{"ConnectLine",
                      {{"TargetObjectId", TargetObjectId}, {"LineObjectId", LineObjectId}, {"PointIndex", PointIndex}}};
    if (Awaria(W.Operacja) || !ZnanyObiekt(TargetObjectId) || !ZnanyWierzcholek(LineObjectId, PointIndex))
        return Zapisz(std::move(W), E_FAIL);
    FPolaczenia.push_back({TargetObjectId, LineObjectId, PointIndex});
    return Zapisz(std::move(W), S_OK);
}

// ---------------------------------------------------------------------------------------

TStandinSchemaManager::TStandinSchemaManager(TOpcjeHosta AOpcje)
    : FOpcje(std::move(AOpcje)), FSchemat(std::make_shared<TStandinSchema>(FOpcje.ElementId, FOpcje.Documents))
{
}

HRESULT TStandinSchemaManager::GetActiveSchema(std::shared_ptr<IOLESchema>& Schema)
{
    const HRESULT Status = FSchemat->RejestrujWywolanie({"GetActiveSchema", {}});
    if (Status == S_OK)
        Schema = FSchemat;
    return Status;
}

HRESULT TStandinSchemaManager::GetInfoText(int Index, std::string& Text)
{
    const HRESULT Status = FSchemat->RejestrujWywolanie({"GetInfoText", {{"Index", Index}}});
    if (Status == S_OK)
        Text.clear();
    return Status;
}

HRESULT TStandinSchemaManager::ReleaseSchema()
{
    const HRESULT Status = FSchemat->RejestrujWywolanie({"ReleaseSchema", {}});
    if (Status == S_OK)
        FSchemat->ZapiszDokumenty();
    return Status;
}

// The password is handed out and never recorded.
HRESULT TStandinSchemaManager::GetLogonInfo(std::string& Database, std::string& UserName, std::string& Password)
{
    const HRESULT Status =
        FSchemat->RejestrujWywolanie({"GetLogonInfo", {{"Database", FOpcje.Database}, {"UserName", FOpcje.User}}});
    if (Status == S_OK) {
        Database = FOpcje.Database;
        UserName = FOpcje.User;
        Password = Zmienna("VORNGIS_PASSWORD");
    }
    return Status;
}

HRESULT TStandinSchemaManager::GetContextInfo(std::string& Info1, std::string& Info2, std::string& Info3,
                                              std::string& Info4, int& Value)
{
    const HRESULT Status = FSchemat->RejestrujWywolanie({"GetContextInfo", {}});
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
                                                  std::string& Password)
{
    const HRESULT Status = FSchemat->RejestrujWywolanie(
        {"GetSystemLogonInfo", {{"Database", FOpcje.SystemDatabase}, {"UserName", FOpcje.SystemUser}}});
    if (Status == S_OK) {
        Database = FOpcje.SystemDatabase;
        UserName = FOpcje.SystemUser;
        Password = Zmienna("VORNGIS_PASSWORD");
    }
    return Status;
}

// ---------------------------------------------------------------------------------------

std::shared_ptr<ISchemaManager> CoSchemaManager()
{
    Ostatni() = std::make_shared<TStandinSchemaManager>(OpcjeHosta());
    return Ostatni();
}

std::shared_ptr<TStandinSchemaManager> OstatniStandin()
{
    return Ostatni();
}

void ZwolnijStandin()
{
    Ostatni().reset();
}

#include "OpisyTypowSchematu.h"

namespace {

// The drawing's own codes.
constexpr int tsObiektWlokna = 10048;
constexpr int tsPort = 10051;
constexpr int tsGniazdoZlacza = 30;
constexpr int tsGniazdoSpawu = 35;
constexpr int tsRamkaZapasu = 38;
constexpr int tsSzafaUliczna = 72;
constexpr int tsKabelMiedziany = 111;
constexpr int tsUrzadzenie = 116;
constexpr int tsPatchcord = 124;
constexpr int tsWloknoMiedzySplitterami = 142;

// Socket fills (red in the lowest byte).
constexpr TColor KolorSpawuPlanowanego = 0x008000; // green
constexpr TColor KolorSpawu = 0x0000FF;            // red
constexpr TColor KolorGniazdaSplittera = 0xFF0000; // blue

std::string ZnaczenieWlokna(const TWygladObiektu& AWyglad) {
    const bool Zajete = AWyglad.LineColor == KolorWloknaZajetego;
    if (AWyglad.LineWidth == 0) // the stubs at both ends and the runs through a node
        return Zajete ? "koniec lub przejście włókna zajętego (wyszarzone)" : "koniec lub przejście włókna";
    std::string Wynik = AWyglad.LineStyle != 1   ? "włókno"
                        : AWyglad.LineWidth >= 3 ? "włókno czynne"
                                                 : "włókno z paskiem";
    if (Zajete)
        Wynik += AWyglad.LineStyle == 1 ? ", zajęte (wyszarzone)" : " zajęte (wyszarzone)";
    return Wynik;
}

} // namespace

std::string NazwaTypuSchematu(int ATyp) {
    switch (ATyp) {
    case tsLokalizacja:
        return "lokalizacja (tsLokalizacja)";
    case tsMufa:
        return "mufa (tsMufa)";
    case tsPrzelacznica:
        return "przełącznica (tsPrzelacznica)";
    case tsSlup:
        return "słup (tsSlup)";
    case tsStudnia:
        return "studnia (tsStudnia)";
    case tsSwiatlowod:
        return "światłowód (tsSwiatlowod)";
    case tsSplitter:
        return "splitter (tsSplitter)";
    case tsSzafaUliczna:
        return "szafa uliczna";
    case tsUrzadzenie:
        return "urządzenie";
    case tsObiektWlokna:
        return "włókno";
    case tsPort:
        return "port";
    case tsGniazdoSpawu:
        return "gniazdo spawu";
    case tsGniazdoZlacza:
        return "gniazdo złącza";
    case tsPatchcord:
        return "patchcord";
    case tsWloknoMiedzySplitterami:
        return "włókno między splitterami";
    case tsKabelMiedziany:
        return "kabel miedziany";
    case tsRamkaZapasu:
        return "ramka zapasu";
    default:
        return "typ " + std::to_string(ATyp);
    }
}

std::string ZnaczenieObiektu(const TWygladObiektu& AWyglad) {
    switch (AWyglad.SchemaType) {
    case tsObiektWlokna:
        return ZnaczenieWlokna(AWyglad);
    case tsGniazdoZlacza:
    case tsGniazdoSpawu:
        if (AWyglad.Wypelniony)
            switch (AWyglad.FillColor) {
            case KolorSpawuPlanowanego:
                return "spaw planowany";
            case KolorSpawu:
                return "spaw";
            case KolorGniazdaSplittera:
                return "gniazdo splittera";
            default:
                break;
            }
        return AWyglad.SchemaType == tsGniazdoSpawu ? "gniazdo spawu" : "gniazdo złącza";
    case tsLokalizacja:
        return "lokalizacja (budynek)";
    case tsMufa:
        return "mufa";
    case tsPrzelacznica:
        return "przełącznica";
    case tsSlup:
        return "słup";
    case tsStudnia:
        return "studnia";
    case tsSwiatlowod:
        return "światłowód (kabel)";
    case tsSplitter:
        return "splitter";
    case 0: // what belongs to no element: the marks of tubes and the symbols of devices
        switch (AWyglad.Ksztalt) {
        case TKsztaltObiektu::Linia:
            return "kreska tuby przy grupie włókien";
        case TKsztaltObiektu::Wielokat:
            return AWyglad.Wypelniony ? "znacznik tuby przy włóknie" : "symbol urządzenia";
        case TKsztaltObiektu::Lamana:
            return "kros (połączenie krosowe)";
        case TKsztaltObiektu::Prostokat:
            return "obrys";
        }
        return "obrys";
    default:
        break;
    }
    const std::string Nazwa = NazwaTypuSchematu(AWyglad.SchemaType);
    if (Nazwa.rfind("typ ", 0) != 0)
        return Nazwa;
    // A node of one of the database's other types: its outline.
    const bool Obrys =
        AWyglad.Ksztalt == TKsztaltObiektu::Prostokat || AWyglad.Ksztalt == TKsztaltObiektu::Lamana;
    return (Obrys ? "węzeł typu " : "obiekt typu ") + std::to_string(AWyglad.SchemaType);
}

#include "vornGIS_TLB.h"

#include <cstdio>

#ifdef _WIN32
#include <oleauto.h>
#endif

namespace {

#ifdef _WIN32
std::string Utf8(const wchar_t* ATekst, int ADlugosc) {
    if (!ATekst || ADlugosc <= 0)
        return {};
    std::string Wynik(static_cast<std::size_t>(
                          WideCharToMultiByte(CP_UTF8, 0, ATekst, ADlugosc, nullptr, 0, nullptr, nullptr)),
                      '\0');
    WideCharToMultiByte(CP_UTF8, 0, ATekst, ADlugosc, Wynik.data(), static_cast<int>(Wynik.size()), nullptr,
                        nullptr);
    // the system's texts end with a line break, some with a full stop
    while (!Wynik.empty() &&
           (Wynik.back() == '\n' || Wynik.back() == '\r' || Wynik.back() == ' ' || Wynik.back() == '.'))
        Wynik.pop_back();
    return Wynik;
}

// The host's own text of the failure it has just reported (its error object), taken once.
std::string TekstHosta() {
    IErrorInfo* Informacja = nullptr;
    if (GetErrorInfo(0, &Informacja) != S_OK || !Informacja)
        return {};
    BSTR Opis = nullptr;
    std::string Wynik;
    if (SUCCEEDED(Informacja->GetDescription(&Opis)) && Opis)
        Wynik = Utf8(Opis, static_cast<int>(SysStringLen(Opis)));
    SysFreeString(Opis);
    Informacja->Release();
    return Wynik;
}

// What the system says of the status, in the user's language.
std::string TekstSystemu(HRESULT AStatus) {
    wchar_t* Tekst = nullptr;
    const DWORD Dlugosc = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(AStatus), 0, reinterpret_cast<wchar_t*>(&Tekst), 0, nullptr);
    std::string Wynik = Utf8(Tekst, static_cast<int>(Dlugosc));
    LocalFree(Tekst);
    return Wynik;
}
#endif

std::string OpisBledu(const std::string& AOperacja, HRESULT AStatus) {
    char Kod[16];
    std::snprintf(Kod, sizeof Kod, "0x%08X", static_cast<unsigned>(AStatus));
    std::string Opis = "Wywołanie hosta " + AOperacja + " nie powiodło się (" + Kod + ")";
#ifdef _WIN32
    // On Windows the host's own text and the system's, each when there is one.
    if (const std::string Host = TekstHosta(); !Host.empty())
        Opis += ": " + Host;
    if (const std::string System = TekstSystemu(AStatus); !System.empty())
        Opis += ". Komunikat systemu: " + System;
#endif
    return Opis;
}

} // namespace

EOleSysError::EOleSysError(const std::string& AOperacja, HRESULT AStatus)
    : std::runtime_error(OpisBledu(AOperacja, AStatus)), FOperacja(AOperacja), FStatus(AStatus) {}

void OleCheck(HRESULT AStatus, const char* AOperacja) {
    if (AStatus < 0)
        throw EOleSysError(AOperacja, AStatus);
}

#include "Bstr.h"

#include <new>

TBstr::TBstr(const std::string& ATekst) {
    const int Dlugosc = static_cast<int>(ATekst.size());
    const int Znaki = Dlugosc ? MultiByteToWideChar(CP_UTF8, 0, ATekst.data(), Dlugosc, nullptr, 0) : 0;
    FBstr = SysAllocStringLen(nullptr, static_cast<UINT>(Znaki));
    if (!FBstr)
        throw std::bad_alloc();
    if (Znaki)
        MultiByteToWideChar(CP_UTF8, 0, ATekst.data(), Dlugosc, FBstr, Znaki);
}

TBstr::~TBstr() {
    SysFreeString(FBstr);
}

BSTR* TBstr::Wyjscie() {
    SysFreeString(FBstr);
    FBstr = nullptr;
    return &FBstr;
}

BSTR TBstr::Oddaj() {
    const BSTR Wynik = FBstr;
    FBstr = nullptr;
    return Wynik;
}

std::string TBstr::Utf8(BSTR ABstr) {
    const int Znaki = static_cast<int>(SysStringLen(ABstr));
    if (Znaki == 0)
        return {};
    const int Bajty = WideCharToMultiByte(CP_UTF8, 0, ABstr, Znaki, nullptr, 0, nullptr, nullptr);
    std::string Wynik(static_cast<std::size_t>(Bajty), '\0');
    WideCharToMultiByte(CP_UTF8, 0, ABstr, Znaki, Wynik.data(), Bajty, nullptr, nullptr);
    return Wynik;
}

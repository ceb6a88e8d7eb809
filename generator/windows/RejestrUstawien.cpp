#include "RejestrUstawien.h"

#include <windows.h>

#include <cstdint>

namespace {

std::wstring Szeroki(const std::string& ATekst) {
    if (ATekst.empty())
        return {};
    const int Dlugosc = static_cast<int>(ATekst.size());
    std::wstring Wynik(
        static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, ATekst.data(), Dlugosc, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, ATekst.data(), Dlugosc, Wynik.data(), static_cast<int>(Wynik.size()));
    return Wynik;
}

// The key, open for one operation.
class TKlucz {
public:
    explicit TKlucz(const std::string& AKlucz) {
        const LSTATUS Status = RegCreateKeyExW(HKEY_CURRENT_USER, Szeroki(AKlucz).c_str(), 0, nullptr, 0,
                                               KEY_READ | KEY_WRITE, nullptr, &FKlucz, nullptr);
        if (Status != ERROR_SUCCESS)
            throw ERegistryError("Failed to create key HKEY_CURRENT_USER\\" + AKlucz + " (" +
                                 std::to_string(Status) + ")");
    }
    TKlucz(const TKlucz&) = delete;
    TKlucz& operator=(const TKlucz&) = delete;
    ~TKlucz() { RegCloseKey(FKlucz); }
    HKEY operator*() const { return FKlucz; }

private:
    HKEY FKlucz = nullptr;
};

} // namespace

std::string SciezkaProgramu() {
    std::wstring Sciezka(MAX_PATH, L'\0');
    for (;;) {
        const DWORD Dlugosc = GetModuleFileNameW(nullptr, Sciezka.data(), static_cast<DWORD>(Sciezka.size()));
        if (Dlugosc == 0)
            throw ERegistryError("GetModuleFileNameW failed (" + std::to_string(GetLastError()) + ")");
        if (Dlugosc < Sciezka.size()) {
            Sciezka.resize(Dlugosc);
            break;
        }
        Sciezka.resize(Sciezka.size() * 2);
    }
    std::string Wynik(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, Sciezka.data(),
                                                                   static_cast<int>(Sciezka.size()), nullptr,
                                                                   0, nullptr, nullptr)),
                      '\0');
    WideCharToMultiByte(CP_UTF8, 0, Sciezka.data(), static_cast<int>(Sciezka.size()), Wynik.data(),
                        static_cast<int>(Wynik.size()), nullptr, nullptr);
    return Wynik;
}

std::string KluczUstawienRejestru(const std::string& ATytul) {
    return "Software\\Vorn\\" + ATytul + "\\SchemaSettings";
}

TRejestrUstawien::TRejestrUstawien(std::string AKlucz) : FKlucz(std::move(AKlucz)) {}

int TRejestrUstawien::CzytajInteger(const std::string& ANazwa, int ADomyslna) const {
    const TKlucz Klucz(FKlucz);
    DWORD Typ = 0;
    std::uint32_t Wartosc = 0;
    DWORD Rozmiar = sizeof Wartosc;
    const LSTATUS Status = RegQueryValueExW(*Klucz, Szeroki(ANazwa).c_str(), nullptr, &Typ,
                                            reinterpret_cast<BYTE*>(&Wartosc), &Rozmiar);
    if (Status == ERROR_FILE_NOT_FOUND)
        return ADomyslna;
    if ((Status == ERROR_SUCCESS || Status == ERROR_MORE_DATA) &&
        (Typ != REG_DWORD || Rozmiar != sizeof Wartosc))
        throw ERegistryError("Invalid data type for '" + ANazwa + "'");
    if (Status != ERROR_SUCCESS)
        throw ERegistryError("Failed to get data for '" + ANazwa + "' (" + std::to_string(Status) + ")");
    return static_cast<int>(Wartosc);
}

bool TRejestrUstawien::CzytajBoolean(const std::string& ANazwa, bool ADomyslna) const {
    return CzytajInteger(ANazwa, ADomyslna ? 1 : 0) != 0;
}

void TRejestrUstawien::ZapiszInteger(const std::string& ANazwa, int AWartosc) const {
    const TKlucz Klucz(FKlucz);
    const auto Wartosc = static_cast<std::uint32_t>(AWartosc);
    const LSTATUS Status = RegSetValueExW(*Klucz, Szeroki(ANazwa).c_str(), 0, REG_DWORD,
                                          reinterpret_cast<const BYTE*>(&Wartosc), sizeof Wartosc);
    if (Status != ERROR_SUCCESS)
        throw ERegistryError("Failed to set data for '" + ANazwa + "' (" + std::to_string(Status) + ")");
}

void TRejestrUstawien::ZapiszBoolean(const std::string& ANazwa, bool AWartosc) const {
    ZapiszInteger(ANazwa, AWartosc ? 1 : 0);
}

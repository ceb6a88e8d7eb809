// The generator's options in the registry: values under HKEY_CURRENT_USER
// "\Software\Vorn\" + T + "\SchemaSettings" (T the default application title). Windows only.
//
// Each operation opens the key on its own, creating it when missing (also for reads), and
// closes it again. Integers and Booleans are 32-bit values (REG_DWORD), Booleans 0 and 1.
#pragma once

#include <stdexcept>
#include <string>

// A registry operation failed, or a value holds another type than the one asked for.
class ERegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TRejestrUstawien {
public:
    // AKlucz below HKEY_CURRENT_USER, UTF-8: "Software\Vorn\Fibrolay\SchemaSettings".
    explicit TRejestrUstawien(std::string AKlucz);

    // The stored value, or ADomyslna when the value does not exist.
    int CzytajInteger(const std::string& ANazwa, int ADomyslna) const;
    // Likewise; a stored non-zero value reads as true.
    bool CzytajBoolean(const std::string& ANazwa, bool ADomyslna) const;
    void ZapiszInteger(const std::string& ANazwa, int AWartosc) const;
    void ZapiszBoolean(const std::string& ANazwa, bool AWartosc) const;

    const std::string& Klucz() const { return FKlucz; }

private:
    std::string FKlucz;
};

// "Software\Vorn\" + ATytul + "\SchemaSettings".
std::string KluczUstawienRejestru(const std::string& ATytul);

// The running executable's full path (GetModuleFileNameW), UTF-8: the key's title is taken
// from its file name, whatever the command line's first word says.
std::string SciezkaProgramu();

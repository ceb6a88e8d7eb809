// Per-user storage of the generator's drawing options.
//
// The options live under HKEY_CURRENT_USER "\Software\Vorn\" + T + "\SchemaSettings", where T
// is the default application title: the executable's file name cut before its first dot,
// every character after the first in lower case. On Windows they are written to that registry
// key as 32-bit integers (generator/windows/RejestrUstawien.h); elsewhere to the per-user file
// QSettings chooses for organisation "Vorn" and application T, group "SchemaSettings".
// Booleans are stored as the integers 0 and 1.
#pragma once

#include <QString>

#include <array>
#include <stdexcept>

// A stored value that cannot be read as the type asked for.
class ERegistryException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Default application title for an executable path ("C:\x\FIBROLAY.EXE" gives "Fibrolay").
QString DomyslnyTytulAplikacji(const QString& APlikWykonywalny);

// Fixes the key from the executable's path; the program calls it once at start, before it
// sets its own title. Until then the key is built for the name "fibrolay".
void UstawKluczUstawien(const QString& APlikWykonywalny);
// "Software/Vorn/<T>/SchemaSettings".
QString KluczUstawien();

// Each operation opens the key on its own (creating it when missing, also for reads) and
// closes it again. Reads of a value stored with another type raise ERegistryException.
int CzytajInteger(const QString& ANazwa, int ADomyslna);
bool CzytajBoolean(const QString& ANazwa, bool ADomyslna);
void ZapiszInteger(const QString& ANazwa, int AWartosc);
void ZapiszBoolean(const QString& ANazwa, bool AWartosc);

// The sixteen stored options in the order in which they are read and written.
struct TUstawienie {
    const char* Nazwa;
    bool Logiczne; // Boolean, else Integer
    int Domyslna;  // 0 or 1 for Booleans
};

constexpr int LiczbaUstawien = 16;
const std::array<TUstawienie, LiczbaUstawien>& Ustawienia();

// The option of that name, or nullptr.
const TUstawienie* ZnajdzUstawienie(const QString& ANazwa);

// Smallest and largest font size the window accepts.
constexpr int MinRozmiarCzcionki = 0;
constexpr int MaxRozmiarCzcionki = 20;

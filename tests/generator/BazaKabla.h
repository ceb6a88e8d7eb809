// Tiny host databases for the generator's tests, and the settings of the test process.
#pragma once

#include "Program.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What the database holds: cable K1 (id 1) on a route of two wells S-1 and S-2, with one
// fibre. The fibre runs from S-1 to S-2, or from S-1 to well S-3, which is not on the route.
enum class TWariantBazy { WloknoNaTrasie, WloknoPozaTrasa };

constexpr int IdKablaK1 = 1;
constexpr int IdBezKabla = 999; // an element id that matches no cable

// Writes the database to APlik (replacing it).
void UtworzBazeKabla(const QString& APlik, TWariantBazy AWariant);

// Runs one statement on the database file from a connection of its own.
void WykonajNaBazie(const QString& APlik, const char* ASql);

// The file that holds the stored settings of the test process; RemoveSettings empties them.
QString PlikUstawien();
void UsunUstawienia();

// The environment of a program under test: offscreen, the C locale (LC_ALL=C.UTF-8), its settings
// under AFolderUstawien, no failure injected and no database from the environment; then each
// "NAME=VALUE" of ADodatki.
QProcessEnvironment SrodowiskoProgramu(const QString& AFolderUstawien, const QStringList& ADodatki = {});

// What the schema type codes of a drawing stand for: their names, as people call them, and the
// meaning of a drawn object of each type and look, as a legend gives it. Shared by the
// generator, the stand-in's documents and the viewer; no Qt.
#pragma once

#include <string>

#include "vornGIS_TLB.h"

// Node types that the database's node types map to.
constexpr int tsLokalizacja = 11101;
constexpr int tsMufa = 11102;
constexpr int tsPrzelacznica = 11103;
constexpr int tsSlup = 11104;
constexpr int tsStudnia = 11105;
constexpr int tsSwiatlowod = 11106;
constexpr int tsSplitter = 11107;

// A code's name: "lokalizacja (tsLokalizacja)" for a named node code, "włókno", "port" and the
// like for the drawing's own codes; "typ N" for a code the system does not know.
std::string NazwaTypuSchematu(int ATyp);

// How a drawn object looks, as far as its meaning depends on it.
enum class TKsztaltObiektu { Linia, Prostokat, Lamana, Wielokat };
struct TWygladObiektu {
    int SchemaType = 0;
    TKsztaltObiektu Ksztalt = TKsztaltObiektu::Linia;
    int LineWidth = 0; // quarters of a unit; 0 a hairline
    int LineStyle = 0; // 1 dashed
    TColor LineColor = clBrakWypelnienia;
    TColor FillColor = clBrakWypelnienia;
    bool Wypelniony = false; // drawn with its fill
};

// The grey of fibres an optical route already uses, when they are drawn so.
constexpr TColor KolorWloknaZajetego = 0x808080;

// What an object of that type and look means, for a legend: "włókno czynne", "spaw planowany",
// "studnia", ... Every code has one: a code the system does not know is named with its number
// ("węzeł typu N" for a rectangle or polyline, the outline of a node of the database's other
// types).
std::string ZnaczenieObiektu(const TWygladObiektu& AWyglad);

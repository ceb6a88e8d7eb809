// Synthetic networks of any size for tests and benchmarks, deterministic for a seed.
#pragma once

#include <cstdint>

struct sqlite3;

struct TParametrySyntetyczne {
    int Wezly = 2;            // route nodes of the main cable, at least 2
    int Wlokna = 1;           // fibres of the main cable, at least 1
    int Odgalezienia = 0;     // branch cables leaving the main cable, at most Wlokna
    int Glebokosc = 1;        // levels of branching below each of them, at least 1
    std::uint64_t Ziarno = 1; // seed
    // Every branch cable in two segments that meet in a splice closure of a well halfway, the
    // first arriving at one socket, the second leaving from another: two fibre rows of one
    // cable with the same number (NR_ODCINKA "N/1" and "N/2").
    bool Odcinki = false;
};

// Upper limits of the parameters: with them the database stays under about 2.5 GB (a route
// node takes about 230 bytes, a main fibre 200, a branch cable of 12 fibres 2.4 KB, about 6.6 KB
// in two segments). Larger values are refused.
constexpr int MaksWezlow = 1'000'000;
constexpr int MaksWlokien = 1'000'000;
constexpr int MaksOdgalezien = 100'000;
constexpr int MaksGlebokosci = 100;
// Branch cables in all: Odgalezienia * Glebokosc, twice that with Odcinki.
constexpr long long MaksKabliOdgalezien = 500'000;
// The synthetic main cable (SWIATLOWOD.ID and NR).
constexpr int IdKablaSyntetycznego = 1;
constexpr const char* NrKablaSyntetycznego = "SYN-1";

// Fills a database that holds the schema and nothing else, in one transaction.
// The main cable runs through Wezly route nodes; every fibre starts at a port of a
// switchboard in the first node. Each branch cable leaves at a node chosen by the seed
// (never the first): up to 12 fibres of the main cable end there in splices of a splice
// closure and continue in the branch cable to a new well; with Glebokosc > 1 the branch
// is spliced on in a closure there to a further cable, Glebokosc cables deep (with Odcinki,
// each of them in two segments that meet in a closure of a well halfway). The other
// fibres run from the first node to the last. Throws std::invalid_argument for
// parameters outside the ranges above or the limits, std::runtime_error for database errors.
void WypelnijSyntetyczna(sqlite3* ADb, const TParametrySyntetyczne& AParametry);

inline long long KableOdgalezien(const TParametrySyntetyczne& AParametry) {
    return static_cast<long long>(AParametry.Odgalezienia) * AParametry.Glebokosc *
           (AParametry.Odcinki ? 2 : 1);
}

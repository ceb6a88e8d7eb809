// Finding cable numbers, node names, device identifiers, port and fibre numbers in a schema
// document: among its texts and its element ids.
#pragma once

#include "DokumentSchematu.h"

#include <cstddef>
#include <string>
#include <vector>

struct TWynikWyszukiwania {
    std::string Opis;         // the line of the results list
    int Obiekt = 0;           // what choosing the result traces (its first object)
    std::vector<int> Obiekty; // what choosing it zooms to
};

// The results for AZapytanie (spaces around it ignored; empty: no results):
// - a text containing it, letters of any case, belongs to a result. Texts are grouped by the
//   element they belong to: their own, else that of the object they are attached to (a node's
//   name texts belong to the node). A text of neither makes a result of its own.
//   The result zooms to its matching texts.
// - an element whose id is the number AZapytanie makes a result that zooms to the element's
//   objects.
// Order: results with a text equal to the query (letters of any case) or an id match first,
// then those with a text starting with it, then the rest; within each, by their first object.
// At most ALimit results; AWszystkich (when given) receives how many there are.
std::vector<TWynikWyszukiwania> Szukaj(const TDokumentSchematu& ADokument, const std::string& AZapytanie,
                                       std::size_t ALimit = 1000, std::size_t* AWszystkich = nullptr);

// "włókno 3001" : the element's type name and id; "obiekt 57" for an object of no element.
std::string OpisElementu(const TDokumentSchematu& ADokument, int AObjectId);

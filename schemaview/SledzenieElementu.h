// Tracing an element of the drawing: which objects light up when one of them is clicked, and
// what the side panel says about it.
#pragma once

#include "DokumentSchematu.h"

#include <string>
#include <vector>

struct TSledzenie {
    int Wskazany = 0;       // the object clicked or found
    TKluczElementu Element; // its element; none for an object of no element
    // Highlighted, ascending: every object of the element, the objects attached to them
    // (AttachObject children) and the objects bound to them by ConnectLine (either end).
    // For an object of no element, the object itself and what is attached and bound to it.
    std::vector<int> Obiekty;
    // The element's own texts and the texts attached to its objects, in call order, each
    // different text once.
    std::vector<std::string> Teksty;
    // The route nodes the element's open lines (AddLine, AddPolyline not closed) pass through:
    // following its lines in call order and each line from its first point, every node box a
    // segment enters, a node named again only after another one.
    std::vector<int> Wezly;
};

// Raises nothing; AObjectId must be an object of ADokument.
TSledzenie Sledz(const TDokumentSchematu& ADokument, int AObjectId);

// The element's objects only (not what is attached or bound): what a search result zooms to.
std::vector<int> WlasneObiekty(const TDokumentSchematu& ADokument, int AObjectId);

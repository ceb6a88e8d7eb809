// Small elements joining two sockets inside one node: patchcords, cross-connects and
// fibres between two splitters. Their node owns them.
#pragma once

#include <memory>
#include <string>

#include "ElementSchematu.h"

class TGniazdo;
class TUrzadzenie;

constexpr int tsPatchcord = 124;
constexpr int tsWloknoMiedzySpliterami = 142;

class TPatchcord : public TElementSchematu {
public:
    TPatchcord(std::shared_ptr<IOLESchema> ASchema, int AId, const std::string& ASymbol, TGniazdo* AGniazdo1,
               TGniazdo* AGniazdo2, TUrzadzenie* AUrzadzenie);

    TGniazdo* Gniazdo1() const { return FGniazdo1; }
    TGniazdo* Gniazdo2() const { return FGniazdo2; }
    TUrzadzenie* UrzadzenieParent() const { return FUrzadzenieParent; }
    const TDoublePointArray& PointArray() const { return FPointArray; }

    // The two bend points, AIndex pitches above the device's top edge.
    void Arrange(int AIndex);
    // A line from socket to socket through the bend points, shifted half a unit to the
    // right, bound to both sockets, and the symbol at the first bend.
    void Paint();

    TGniazdo* FGniazdo1;
    TGniazdo* FGniazdo2;
    TUrzadzenie* FUrzadzenieParent;
    TDoublePointArray FPointArray;
};

// Same shape as a patchcord; laid out one step lower.
class TKros : public TElementSchematu {
public:
    TKros(std::shared_ptr<IOLESchema> ASchema, int AId, const std::string& ASymbol, TGniazdo* AGniazdo1,
          TGniazdo* AGniazdo2, TUrzadzenie* AUrzadzenie);

    TGniazdo* Gniazdo1() const { return FGniazdo1; }
    TGniazdo* Gniazdo2() const { return FGniazdo2; }
    TUrzadzenie* UrzadzenieParent() const { return FUrzadzenieParent; }
    const TDoublePointArray& PointArray() const { return FPointArray; }

    // The two bend points, two pitches higher than a patchcord of the same index.
    void Arrange(int AIndex);
    // As a patchcord, without the shift and without a schema type on the line.
    void Paint();

    TGniazdo* FGniazdo1;
    TGniazdo* FGniazdo2;
    TUrzadzenie* FUrzadzenieParent;
    TDoublePointArray FPointArray;
};

class TWloknoMiedzySpliterami : public TElementSchematu {
public:
    TWloknoMiedzySpliterami(std::shared_ptr<IOLESchema> ASchema, int AId, TGniazdo* AGniazdo1,
                            TGniazdo* AGniazdo2);

    TGniazdo* Gniazdo1() const { return FGniazdo1; }
    TGniazdo* Gniazdo2() const { return FGniazdo2; }

    // A line from socket to socket with one right-angled bend, bound to both sockets.
    void Paint();

    TGniazdo* FGniazdo1;
    TGniazdo* FGniazdo2;
};

using TPatchcordArray = std::vector<TPatchcord*>;
using TKrosArray = std::vector<TKros*>;
using TWloknoMiedzySpliteramiArray = std::vector<TWloknoMiedzySpliterami*>;

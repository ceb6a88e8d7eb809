#include "Patchcord.h"

#include <utility>

#include "Urzadzenie.h"

TPatchcord::TPatchcord(std::shared_ptr<IOLESchema> ASchema, int AId, const std::string& ASymbol,
                       TGniazdo* AGniazdo1, TGniazdo* AGniazdo2, TUrzadzenie* AUrzadzenie)
    : TElementSchematu(std::move(ASchema), AId, -1, tsPatchcord, ASymbol, ""), FGniazdo1(AGniazdo1),
      FGniazdo2(AGniazdo2), FUrzadzenieParent(AUrzadzenie) {}

TKros::TKros(std::shared_ptr<IOLESchema> ASchema, int AId, const std::string& ASymbol, TGniazdo* AGniazdo1,
             TGniazdo* AGniazdo2, TUrzadzenie* AUrzadzenie)
    : TElementSchematu(std::move(ASchema), AId, -1, tsPatchcord, ASymbol, ""), FGniazdo1(AGniazdo1),
      FGniazdo2(AGniazdo2), FUrzadzenieParent(AUrzadzenie) {}

TWloknoMiedzySpliterami::TWloknoMiedzySpliterami(std::shared_ptr<IOLESchema> ASchema, int AId,
                                                 TGniazdo* AGniazdo1, TGniazdo* AGniazdo2)
    : TElementSchematu(std::move(ASchema), AId, -1, tsWloknoMiedzySpliterami, "", ""), FGniazdo1(AGniazdo1),
      FGniazdo2(AGniazdo2) {}

namespace {

// A connection read from the database may lack a socket (its port already held two others,
// or its device is not in the node): it has no course and is not drawn.
bool MaObaKonce(const TGniazdo* AGniazdo1, const TGniazdo* AGniazdo2) {
    return AGniazdo1 && AGniazdo2;
}

// The bend points APitches pitches above the device's top edge; none without both sockets.
TDoublePointArray PunktyZalamania(const TGniazdo* AGniazdo1, const TGniazdo* AGniazdo2,
                                  const TUrzadzenie* AUrzadzenie, int APitches) {
    if (!MaObaKonce(AGniazdo1, AGniazdo2) || !AUrzadzenie)
        return {};
    const double y = AUrzadzenie->Rect().Top + APitches * 2.5;
    return {DoublePoint(AGniazdo1->CenterX(), y), DoublePoint(AGniazdo2->CenterX(), y)};
}

} // namespace

void TPatchcord::Arrange(int AIndex) {
    FPointArray = PunktyZalamania(FGniazdo1, FGniazdo2, FUrzadzenieParent, AIndex);
}

void TKros::Arrange(int AIndex) {
    FPointArray = PunktyZalamania(FGniazdo1, FGniazdo2, FUrzadzenieParent, AIndex + 2);
}

// ---------------------------------------------------------------- painting

namespace {

constexpr double WysokoscSymbolu = 2.0;

// The line from the first socket through the points to the second socket, each x shifted by
// AShiftX, bound at its first vertex to the first socket and at its last to the second.
int RysujPolaczenie(IOLESchema& ASchema, const TGniazdo* AGniazdo1, const TGniazdo* AGniazdo2,
                    const TDoublePointArray& APunkty, double AShiftX, int ASchemaType, int AElementId) {
    OleCheck(ASchema.BeginPoints(), "BeginPoints");
    OleCheck(ASchema.AddPoint(AGniazdo1->CenterX() + AShiftX, AGniazdo1->CenterY()), "AddPoint");
    for (const TDoublePoint& punkt : APunkty)
        OleCheck(ASchema.AddPoint(punkt.X + AShiftX, punkt.Y), "AddPoint");
    OleCheck(ASchema.AddPoint(AGniazdo2->CenterX() + AShiftX, AGniazdo2->CenterY()), "AddPoint");
    int objectId = 0;
    OleCheck(ASchema.AddPolyline(0, 0, 0, clBrakWypelnienia, false, ASchemaType, AElementId, 0, 0, objectId),
             "AddPolyline");
    OleCheck(ASchema.ConnectLine(AGniazdo1->SchemaID(), objectId, 0), "ConnectLine");
    OleCheck(ASchema.ConnectLine(AGniazdo2->SchemaID(), objectId, static_cast<int>(APunkty.size()) + 1),
             "ConnectLine");
    return objectId;
}

// The symbol of a patchcord or cross-connect, above the first socket at the height of the
// first bend.
void RysujSymbol(IOLESchema& ASchema, const std::string& ANr, const TGniazdo* AGniazdo1,
                 const TDoublePointArray& APunkty, int AElementId) {
    int objectId = 0;
    OleCheck(ASchema.AddElementText(ANr, AGniazdo1->CenterX(), APunkty.at(0).Y, WysokoscSymbolu,
                                    "Courier New", 0, 0, 0.0, 0, tsPatchcord, AElementId, objectId),
             "AddElementText");
}

} // namespace

void TPatchcord::Paint() {
    if (!MaObaKonce(FGniazdo1, FGniazdo2))
        return;
    FSchemaID = RysujPolaczenie(*FSchema, FGniazdo1, FGniazdo2, FPointArray, 0.5, FSchemaType, FId);
    RysujSymbol(*FSchema, FNr, FGniazdo1, FPointArray, FId);
}

void TKros::Paint() {
    if (!MaObaKonce(FGniazdo1, FGniazdo2))
        return;
    FSchemaID = RysujPolaczenie(*FSchema, FGniazdo1, FGniazdo2, FPointArray, 0.0, 0, FId);
    RysujSymbol(*FSchema, FNr, FGniazdo1, FPointArray, FId);
}

void TWloknoMiedzySpliterami::Paint() {
    if (!MaObaKonce(FGniazdo1, FGniazdo2))
        return;
    // The bend lies at the x of the socket further right.
    const TDoublePoint kolano = FGniazdo1->CenterX() > FGniazdo2->CenterX()
                                    ? DoublePoint(FGniazdo1->CenterX(), FGniazdo2->CenterY())
                                    : DoublePoint(FGniazdo2->CenterX(), FGniazdo1->CenterY());
    FSchemaID = RysujPolaczenie(*FSchema, FGniazdo1, FGniazdo2, {kolano}, 0.0, tsWloknoMiedzySpliterami, FId);
}

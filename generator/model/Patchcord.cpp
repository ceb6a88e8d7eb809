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

TDoublePointArray PunktyZalamania(const TGniazdo* AGniazdo1, const TGniazdo* AGniazdo2, double AY) {
    return {DoublePoint(AGniazdo1->CenterX(), AY), DoublePoint(AGniazdo2->CenterX(), AY)};
}

} // namespace

void TPatchcord::Arrange(int AIndex) {
    FPointArray = PunktyZalamania(FGniazdo1, FGniazdo2, FUrzadzenieParent->Rect().Top + AIndex * 2.5);
}

void TKros::Arrange(int AIndex) {
    FPointArray = PunktyZalamania(FGniazdo1, FGniazdo2, FUrzadzenieParent->Rect().Top + (AIndex + 2) * 2.5);
}

#include "Patchcord.h"

#include <utility>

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

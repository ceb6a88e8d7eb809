#include "ElementSchematu.h"

#include <utility>

TDoublePoint DoublePoint(double AX, double AY) {
    return TDoublePoint{AX, AY};
}

TDoubleRect DoubleRect(double ALeft, double ATop, double ARight, double ABottom) {
    return TDoubleRect{ALeft, ATop, ARight, ABottom};
}

TElementSchematu::TElementSchematu(std::shared_ptr<IOLESchema> ASchema, int AId, int AWezelID,
                                   int ASchemaType, const std::string& ANr, const std::string& AOznaczenie)
    : FSchema(std::move(ASchema)), FId(AId), FNr(ANr), FOznaczenie(AOznaczenie), FWezelID(AWezelID),
      FSchemaType(ASchemaType), FRect(DoubleRect(0, 0, 0, 0)), FSchemaID(0) {}

// Base of every element drawn into the schema document, and the geometry records
// the layout works on. Schema units; X grows to the right, Y upwards (Top >= Bottom).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vornGIS_TLB.h"

struct TDoublePoint {
    double X = 0.0;
    double Y = 0.0;
};

struct TDoubleRect {
    double Left = 0.0;
    double Top = 0.0;
    double Right = 0.0;
    double Bottom = 0.0;
};

using TDoublePointArray = std::vector<TDoublePoint>;
using TDoubleRectArray = std::vector<TDoubleRect>;

TDoublePoint DoublePoint(double AX, double AY);
TDoubleRect DoubleRect(double ALeft, double ATop, double ARight, double ABottom);

class TElementSchematu {
public:
    TElementSchematu(std::shared_ptr<IOLESchema> ASchema, int AId, int AWezelID, int ASchemaType,
                     const std::string& ANr, const std::string& AOznaczenie);
    virtual ~TElementSchematu() = default;
    TElementSchematu(const TElementSchematu&) = delete;
    TElementSchematu& operator=(const TElementSchematu&) = delete;

    int Id() const { return FId; }
    const std::string& Nr() const { return FNr; }
    const std::string& Oznaczenie() const { return FOznaczenie; }
    int WezelID() const { return FWezelID; }
    const TDoubleRect& Rect() const { return FRect; }
    int SchemaType() const { return FSchemaType; }
    int SchemaID() const { return FSchemaID; }
    // Written as Left + half the width and Top - half the height (not as a mean), so the
    // results agree bit for bit with the layout's constants.
    double CenterX() const { return FRect.Left + (FRect.Right - FRect.Left) / 2; }
    double CenterY() const { return FRect.Top - (FRect.Top - FRect.Bottom) / 2; }

    // The model's own loading and layout code writes these directly; nothing else does.
    std::shared_ptr<IOLESchema> FSchema;
    int FId;
    std::string FNr;
    std::string FOznaczenie;
    int FWezelID;
    int FSchemaType;
    TDoubleRect FRect;
    int FSchemaID = 0;
};

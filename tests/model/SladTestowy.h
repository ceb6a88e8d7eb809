// Expected host calls for the painting tests, written out by hand, and their comparison
// with what the stand-in host recorded. Doubles compare within 1e-9 (equal formulas may
// differ in the last bits); every other parameter compares exactly. Only the parameters an
// expectation lists are compared, so each lists every parameter the painter decides.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "ElementSchematu.h"
#include "StandinHost.h"

// One expected host call. PorownajSlad looks up each listed parameter by name in the recorded
// call, so the order here need not match the host's order.
struct TOczekiwane {
    std::string Operacja;
    std::vector<std::pair<std::string, TWartoscHosta>> Parametry;
};
using TSladOczekiwany = std::vector<TOczekiwane>;

// Gives expectations a short name for the no-fill colour, for use as a FillColor argument.
constexpr TColor clNone = clBrakWypelnienia;

// BeginPoints and one AddPoint per point.
inline TSladOczekiwany Punkty(const std::vector<TDoublePoint>& APunkty) {
    // The trace opens with a parameterless BeginPoints, then one AddPoint per point. For example,
    // two points give three calls.
    TSladOczekiwany slad{{"BeginPoints", {}}};
    for (const TDoublePoint& p : APunkty)
        slad.push_back({"AddPoint", {{"X", p.X}, {"Y", p.Y}}});
    return slad;
}

// The polyline's points are not part of this call. List them with Punkty.
inline TOczekiwane Polilinia(int ALineWidth, int ALineStyle, TColor ALineColor, TColor AFillColor,
                             bool AClosed, int ASchemaType, int AElementId, int AShapeKind,
                             int AShapeVariant) {
    return {"AddPolyline",
            {{"LineWidth", ALineWidth},
             {"LineStyle", ALineStyle},
             {"LineColor", ALineColor},
             {"FillColor", AFillColor},
             {"Closed", AClosed},
             {"SchemaType", ASchemaType},
             {"ElementId", AElementId},
             {"ShapeKind", AShapeKind},
             {"ShapeVariant", AShapeVariant}}};
}

// A polygon has outline width and style 0, uses AKolor for both outline and fill, and is always
// closed and filled.
inline TOczekiwane Wielokat(TColor AKolor) {
    return {"AddPolygon",
            {{"LineWidth", 0},
             {"LineStyle", 0},
             {"LineColor", AKolor},
             {"FillColor", AKolor},
             {"Closed", true},
             {"Filled", true}}};
}

// TextFlags and TextElementId default to 0, so plain texts need not give them.
inline TOczekiwane Tekst(const std::string& ATekst, double AX, double AY, double AHeight,
                         const std::string& AFont, int AHorzAlign, int AVertAlign, double AAngle,
                         int ATextFlags = 0, int ATextElementId = 0) {
    return {"AddText",
            {{"Text", ATekst},
             {"X", AX},
             {"Y", AY},
             {"Height", AHeight},
             {"FontName", AFont},
             {"HorzAlign", AHorzAlign},
             {"VertAlign", AVertAlign},
             {"Angle", AAngle},
             {"TextFlags", ATextFlags},
             {"TextElementId", ATextElementId}}};
}

// An element text has a fixed height of 2.0, the Courier New font, vertical alignment 0 and flags
// 0. Only the text, position, horizontal alignment, angle and owning element vary.
inline TOczekiwane TekstElementu(const std::string& ATekst, double AX, double AY, int AHorzAlign,
                                 double AAngle, int ASchemaType, int AElementId) {
    return {"AddElementText",
            {{"Text", ATekst},
             {"X", AX},
             {"Y", AY},
             {"Height", 2.0},
             {"FontName", std::string("Courier New")},
             {"HorzAlign", AHorzAlign},
             {"VertAlign", 0},
             {"Angle", AAngle},
             {"TextFlags", 0},
             {"SchemaType", ASchemaType},
             {"ElementId", AElementId}}};
}

// LineStyle, LineColor and Filled are fixed, but FillColor is still compared. Pass clNone where
// the rectangle has no fill.
inline TOczekiwane Prostokat(double ALeft, double ATop, double ARight, double ABottom, int ALineWidth,
                             TColor AFillColor, int ASchemaType, int AElementId) {
    return {"AddRectangle",
            {{"Left", ALeft},
             {"Top", ATop},
             {"Right", ARight},
             {"Bottom", ABottom},
             {"LineWidth", ALineWidth},
             {"LineStyle", 0},
             {"LineColor", 0},
             {"Filled", false},
             {"FillColor", AFillColor},
             {"SchemaType", ASchemaType},
             {"ElementId", AElementId}}};
}

// A line is always width 1 and style 0. Only its ends and colour vary.
inline TOczekiwane Linia(double AX1, double AY1, double AX2, double AY2, TColor AKolor) {
    return {"AddLine",
            {{"X1", AX1},
             {"Y1", AY1},
             {"X2", AX2},
             {"Y2", AY2},
             {"LineWidth", 1},
             {"LineStyle", 0},
             {"LineColor", AKolor}}};
}

// The ids are the ObjectId values the host returned for earlier calls, the ones Rysunek shows
// after "->".
inline TOczekiwane Polaczenie(int ATarget, int ALinia, int AIndeks) {
    return {"ConnectLine", {{"TargetObjectId", ATarget}, {"LineObjectId", ALinia}, {"PointIndex", AIndeks}}};
}

inline TOczekiwane Przylaczenie(int ARodzic, int AObiekt, int ATryb) {
    return {"AttachObject", {{"ParentObjectId", ARodzic}, {"ObjectId", AObiekt}, {"Mode", ATryb}}};
}

// Appends the calls of AReszta to ASlad.
inline TSladOczekiwany& operator+=(TSladOczekiwany& ASlad, const TSladOczekiwany& AReszta) {
    ASlad.insert(ASlad.end(), AReszta.begin(), AReszta.end());
    return ASlad;
}
// Lets single expected calls be chained onto a trace alongside whole Punkty lists.
inline TSladOczekiwany& operator+=(TSladOczekiwany& ASlad, const TOczekiwane& AWywolanie) {
    ASlad.push_back(AWywolanie);
    return ASlad;
}

// Compares the recorded calls from AOd on with the expected ones, call by call.
inline void PorownajSlad(const std::vector<TWywolanieHosta>& AJest, std::size_t AOd,
                         const TSladOczekiwany& AMa) {
    // The assertion leaves the function when AOd is past the end, so the subtraction below cannot
    // wrap around.
    ASSERT_LE(AOd, AJest.size());
    const std::size_t liczba = AJest.size() - AOd;
    // Only the common prefix is compared call by call. A surplus or missing call is then reported
    // once by the count check after the loop.
    for (std::size_t i = 0; i < std::min(liczba, AMa.size()); ++i) {
        const TWywolanieHosta& jest = AJest[AOd + i];
        const TOczekiwane& ma = AMa[i];
        // Every failure inside this iteration carries the recorded call's JSON.
        SCOPED_TRACE("call " + std::to_string(i) + ": " + jest.Json());
        // A wrong operation ends the comparison, since the remaining pairs would no longer line
        // up.
        ASSERT_EQ(jest.Operacja, ma.Operacja);
        EXPECT_EQ(jest.Status, S_OK);
        for (const auto& [nazwa, wartosc] : ma.Parametry) {
            const auto znaleziony = std::find_if(jest.Parametry.begin(), jest.Parametry.end(),
                                                 [&](const auto& p) { return p.first == nazwa; });
            ASSERT_NE(znaleziony, jest.Parametry.end()) << nazwa;
            // A double expectation needs a double in the recording too. Otherwise std::get throws
            // bad_variant_access.
            if (const double* oczekiwana = std::get_if<double>(&wartosc))
                EXPECT_NEAR(std::get<double>(znaleziony->second), *oczekiwana, 1e-9) << nazwa;
            else
                EXPECT_EQ(znaleziony->second, wartosc) << nazwa;
        }
    }
    EXPECT_EQ(liczba, AMa.size()) << "number of calls";
}

// Requires equal lengths first, then compares the coordinates of each pair of points within 1e-9.
inline void OczekujPunkty(const std::vector<TPunktHosta>& AJest, const std::vector<TPunktHosta>& AMa) {
    ASSERT_EQ(AJest.size(), AMa.size());
    for (std::size_t i = 0; i < AMa.size(); ++i) {
        EXPECT_NEAR(AJest[i].X, AMa[i].X, 1e-9) << "point " << i;
        EXPECT_NEAR(AJest[i].Y, AMa[i].Y, 1e-9) << "point " << i;
    }
}

// The last AN calls.
inline std::size_t OstatnieWywolania(const TStandinSchema& ASchemat, std::size_t AN) {
    // Gives the start index of the last AN calls, clamped to 0 when fewer were recorded. For
    // example, 5 calls with AN 3 give 2, and 5 calls with AN 7 give 0.
    return ASchemat.Wywolania().size() >= AN ? ASchemat.Wywolania().size() - AN : 0;
}

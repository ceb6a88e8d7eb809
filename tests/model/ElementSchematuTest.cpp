// Element base and geometry; the small two-socket elements of a node.
#include <gtest/gtest.h>

#include "Swiatlowod.h"

TEST(ElementSchematu, FreshElementHasEmptyRectangleAndNoHostObject) {
    TElementSchematu element(nullptr, 7, 3, 11105, "S-7", "opis");
    EXPECT_EQ(element.Id(), 7);
    EXPECT_EQ(element.WezelID(), 3);
    EXPECT_EQ(element.SchemaType(), 11105);
    EXPECT_EQ(element.Nr(), "S-7");
    EXPECT_EQ(element.Oznaczenie(), "opis");
    EXPECT_EQ(element.Rect().Left, 0.0);
    EXPECT_EQ(element.Rect().Top, 0.0);
    EXPECT_EQ(element.Rect().Right, 0.0);
    EXPECT_EQ(element.Rect().Bottom, 0.0);
    EXPECT_EQ(element.CenterX(), 0.0);
    EXPECT_EQ(element.CenterY(), 0.0);
    EXPECT_EQ(element.SchemaID(), 0);
}

TEST(ElementSchematu, CentreOfRectangle) {
    struct TPrzypadek {
        TDoubleRect Rect;
        double X, Y;
    };
    const TPrzypadek przypadki[] = {
        {DoubleRect(10, 50, 30, 20), 20, 35},
        {DoubleRect(-10, 0, 10, -40), 0, -20},
    };
    for (const TPrzypadek& p : przypadki) {
        TElementSchematu element(nullptr, 1, -1, 0, "", "");
        element.FRect = p.Rect;
        EXPECT_EQ(element.CenterX(), p.X);
        EXPECT_EQ(element.CenterY(), p.Y);
    }
}

TEST(ElementSchematu, ConstructingFunctionsKeepArgumentOrder) {
    const TDoubleRect r = DoubleRect(1, 2, 3, 4);
    EXPECT_EQ(r.Left, 1);
    EXPECT_EQ(r.Top, 2);
    EXPECT_EQ(r.Right, 3);
    EXPECT_EQ(r.Bottom, 4);
    const TDoublePoint p = DoublePoint(5, 6);
    EXPECT_EQ(p.X, 5);
    EXPECT_EQ(p.Y, 6);
}

TEST(ElementyWezla, PatchcordCrossConnectAndFibreBetweenSplittersKeepTheirSockets) {
    TPort port(nullptr, 1, "1", nullptr);
    TGniazdo* g1 = port.AddGniazdo(11, 30, "1");
    TGniazdo* g2 = port.AddGniazdo(12, 30, "2");

    TPatchcord patchcord(nullptr, 40, "PC-1", g1, g2, nullptr);
    EXPECT_EQ(patchcord.Id(), 40);
    EXPECT_EQ(patchcord.Nr(), "PC-1");
    EXPECT_EQ(patchcord.SchemaType(), 124);
    EXPECT_EQ(patchcord.WezelID(), -1);
    EXPECT_EQ(patchcord.Gniazdo1(), g1);
    EXPECT_EQ(patchcord.Gniazdo2(), g2);
    EXPECT_TRUE(patchcord.PointArray().empty());

    TKros kros(nullptr, 41, "KR-1", g2, g1, nullptr);
    EXPECT_EQ(kros.SchemaType(), 124);
    EXPECT_EQ(kros.Nr(), "KR-1");
    EXPECT_EQ(kros.Gniazdo1(), g2);

    TWloknoMiedzySpliterami wlokno(nullptr, 42, g1, g2);
    EXPECT_EQ(wlokno.SchemaType(), 142);
    EXPECT_EQ(wlokno.WezelID(), -1);
    EXPECT_EQ(wlokno.Nr(), "");
    EXPECT_EQ(wlokno.Gniazdo2(), g2);
}

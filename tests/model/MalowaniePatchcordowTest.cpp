// Painting of patchcords, cross-connects and fibres between splitters: their lines, the
// bindings of both ends to the sockets and the symbol text, written out by hand.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BazaModelu.h"
#include "Patchcord.h"
#include "RysunekTestowy.h"
#include "SiecTestowa.h"
#include "StandinHost.h"
#include "TypySchematu.h"
#include "Urzadzenie.h"
#include "Wspolne.h"

namespace {

// A fresh document holding the squares of sockets A at (10, 5) and B at (30, 15) of a
// switchboard whose top edge is at 20, as objects 1 and 2: the next line is object 3.
struct TScena {
    std::shared_ptr<TStandinSchema> Schemat = std::make_shared<TStandinSchema>(0, std::vector<std::string>{});
    TUrzadzenie Odf;
    TGniazdo* A;
    TGniazdo* B;

    explicit TScena(TdmKabel& ADm) : Odf(&ADm, Schemat, 301, tsPrzelacznica, "ODF-1", nullptr) {
        Odf.FRect = DoubleRect(0, 20, 40, 0);
        A = Gniazdo(3101, 4011, DoubleRect(9.5, 5.5, 10.5, 4.5));
        B = Gniazdo(3102, 4012, DoubleRect(29.5, 15.5, 30.5, 14.5));
    }

    TGniazdo* Gniazdo(int APortId, int AGniazdoId, TDoubleRect ARect) {
        TGniazdo* gniazdo = Odf.AddGniazdo(APortId, AGniazdoId, tsGniazdoZlacze, "p", "g", false);
        gniazdo->FRect = ARect;
        OleCheck(Schemat->AddRectangle(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom, 0, 0, 0, true, 0,
                                       tsGniazdoZlacze, AGniazdoId, gniazdo->FSchemaID),
                 "AddRectangle");
        return gniazdo;
    }

    // What the element drew after the two squares.
    std::vector<std::string> Narysowane() const { return Rysunek(*Schemat, 2); }
};

class MalowaniePatchcordowTest : public ::testing::Test {
protected:
    TWspolneTestu FWspolne;
    TBazaModelu FBaza{SiecTestowa};
};

TEST_F(MalowaniePatchcordowTest, PatchcordsAndCrossConnectsRunAboveTheirDevice) {
    // A patchcord is shifted half a unit to the right and typed 124; a cross-connect is not
    // shifted and its line has no type, its text keeps 124. Patchcord k lies k pitches (2.5)
    // above the device's top, cross-connect k two pitches more. The first socket is bound
    // to the first vertex, the second to the last.
    struct TPrzypadek {
        const char* Opis;
        std::function<int(TScena&)> Rysuj; // arranges and paints; returns the SchemaID
        std::vector<std::string> Oczekiwane;
    };
    const std::vector<TPrzypadek> przypadki = {
        {"first patchcord",
         [](TScena& s) {
             TPatchcord patchcord(s.Schemat, 77, "PC-1", s.A, s.B, &s.Odf);
             patchcord.Arrange(1);
             patchcord.Paint();
             return patchcord.SchemaID();
         },
         {"AddPolyline 0 0 $000000 $1FFFFFFF false 124 77 0 0 [10.5,5 10.5,22.5 30.5,22.5 30.5,15] -> 3",
          "ConnectLine 1 3 0", "ConnectLine 2 3 3",
          R"(AddElementText "PC-1" 10 22.5 2 "Courier New" 0 0 0 0 124 77 -> 4)"}},
        {"second patchcord",
         [](TScena& s) {
             TPatchcord patchcord(s.Schemat, 77, "PC-2", s.A, s.B, &s.Odf);
             patchcord.Arrange(2);
             patchcord.Paint();
             return patchcord.SchemaID();
         },
         {"AddPolyline 0 0 $000000 $1FFFFFFF false 124 77 0 0 [10.5,5 10.5,25 30.5,25 30.5,15] -> 3",
          "ConnectLine 1 3 0", "ConnectLine 2 3 3",
          R"(AddElementText "PC-2" 10 25 2 "Courier New" 0 0 0 0 124 77 -> 4)"}},
        {"first cross-connect",
         [](TScena& s) {
             TKros kros(s.Schemat, 78, "KR-1", s.A, s.B, &s.Odf);
             kros.Arrange(0);
             kros.Paint();
             return kros.SchemaID();
         },
         {"AddPolyline 0 0 $000000 $1FFFFFFF false 0 78 0 0 [10,5 10,25 30,25 30,15] -> 3",
          "ConnectLine 1 3 0", "ConnectLine 2 3 3",
          R"(AddElementText "KR-1" 10 25 2 "Courier New" 0 0 0 0 124 78 -> 4)"}},
    };
    for (const TPrzypadek& p : przypadki) {
        SCOPED_TRACE(p.Opis);
        TScena scena(FBaza.Dm());
        EXPECT_EQ(p.Rysuj(scena), 3);
        EXPECT_EQ(scena.Narysowane(), p.Oczekiwane);
    }
}

TEST_F(MalowaniePatchcordowTest, FibreBetweenSplittersBendsAtTheSocketFurtherRight) {
    struct TPrzypadek {
        const char* Opis;
        bool OdA;
        std::vector<std::string> Oczekiwane;
    };
    const TPrzypadek przypadki[] = {
        {"first socket left of the second",
         true,
         {"AddPolyline 0 0 $000000 $1FFFFFFF false 142 9 0 0 [10,5 30,5 30,15] -> 3", "ConnectLine 1 3 0",
          "ConnectLine 2 3 2"}},
        {"first socket right of the second",
         false,
         {"AddPolyline 0 0 $000000 $1FFFFFFF false 142 9 0 0 [30,15 30,5 10,5] -> 3", "ConnectLine 2 3 0",
          "ConnectLine 1 3 2"}},
    };
    for (const TPrzypadek& p : przypadki) {
        SCOPED_TRACE(p.Opis);
        TScena scena(FBaza.Dm());
        TWloknoMiedzySpliterami wlokno(scena.Schemat, 9, p.OdA ? scena.A : scena.B,
                                       p.OdA ? scena.B : scena.A);
        wlokno.Paint();
        EXPECT_EQ(wlokno.SchemaID(), 3);
        EXPECT_EQ(scena.Narysowane(), p.Oczekiwane);
    }
}

} // namespace

TEST_F(MalowaniePatchcordowTest, ConnectionsMissingASocketHaveNoCourseAndDrawNothing) {
    // A patchcord whose far port was already full, and a fibre between splitters whose
    // other splitter's socket could not be made, come with a nil socket.
    TScena scena(FBaza.Dm());
    TPatchcord patchcord(scena.Schemat, 77, "PC-1", scena.A, nullptr, &scena.Odf);
    TKros kros(scena.Schemat, 78, "KR-1", nullptr, scena.B, &scena.Odf);
    TWloknoMiedzySpliterami wlokno(scena.Schemat, 9, scena.A, nullptr);
    patchcord.Arrange(1);
    kros.Arrange(0);
    EXPECT_TRUE(patchcord.PointArray().empty());
    EXPECT_TRUE(kros.PointArray().empty());
    patchcord.Paint();
    kros.Paint();
    wlokno.Paint();
    EXPECT_TRUE(scena.Narysowane().empty());
    EXPECT_EQ(patchcord.SchemaID(), 0);
    EXPECT_EQ(kros.SchemaID(), 0);
    EXPECT_EQ(wlokno.SchemaID(), 0);
}

// Painting of devices, ports and sockets: the host calls of a splice closure, a switchboard
// and a splitter, written out by hand, their colours, identifier texts and attachments.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BazaModelu.h"
#include "RysunekTestowy.h"
#include "SiecTestowa.h"
#include "StandinHost.h"
#include "Swiatlowod.h"
#include "TypySchematu.h"
#include "Urzadzenie.h"
#include "Wezel.h"
#include "Wlokno.h"
#include "Wspolne.h"

namespace {

// Colours as KrotkiZapis writes them: grey $808080, red $0000FF, green $008000,
// blue $FF0000, black $000000, no fill $1FFFFFFF.
class MalowanieUrzadzeniaTest : public ::testing::Test {
protected:
    TWspolneTestu FWspolne;
    TBazaModelu FBaza{SiecTestowa};
    std::shared_ptr<TStandinSchema> FSchemat =
        std::make_shared<TStandinSchema>(0, std::vector<std::string>{});
    TSwiatlowod FKabel{&FBaza.Dm(), FSchemat, 1, "K1", "", ""};
    TWezel* FS1 = nullptr;
    TWezel* FS2 = nullptr;
    TWezel* FL3 = nullptr;

    void SetUp() override {
        DodajTrase(FKabel, FBaza.Dm());
        FS1 = FKabel.WezelArray()[0].get();
        FS2 = FKabel.WezelArray()[1].get();
        FL3 = FKabel.WezelArray()[2].get();
        FS1->SetIsFirstWezel(true);
        FS2->SetIsFirstWezel(false);
    }

    std::unique_ptr<TUrzadzenie> Urzadzenie(int AId, int ASchemaType, const std::string& ANr,
                                            const std::string& AOznaczenie, TWezel* AWezel,
                                            TDoubleRect ARect) {
        auto urzadzenie = std::make_unique<TUrzadzenie>(&FBaza.Dm(), FSchemat, AId, ASchemaType, ANr, AWezel);
        urzadzenie->FOznaczenie = AOznaczenie;
        urzadzenie->FRect = ARect;
        return urzadzenie;
    }

    // A socket (with its port, made when new) at the given rectangles.
    static TGniazdo* Gniazdo(TUrzadzenie& AUrzadzenie, int APortId, const std::string& APortNr,
                             TDoubleRect APort, int AGniazdoId, int ATyp, const std::string& AGniazdoNr,
                             TDoubleRect AGniazdo) {
        TGniazdo* gniazdo = AUrzadzenie.AddGniazdo(APortId, AGniazdoId, ATyp, APortNr, AGniazdoNr, false);
        gniazdo->PortParent()->FRect = APort;
        gniazdo->FRect = AGniazdo;
        return gniazdo;
    }
};

TEST_F(MalowanieUrzadzeniaTest, SpliceClosureDrawsSquaresAndNumbersOfItsSplices) {
    // Only a closure with status 2 is outlined red. Splice squares are red, a planned one
    // green; each splice's number stands for it and is attached to the device twice (by the
    // socket and by its port, whose target is the device). Ports of a closure draw no
    // outline and pass 0; splice ports write no number of their own.
    struct TPrzypadek {
        int Status;
        const char* Kolor;
    };
    for (const TPrzypadek& p :
         {TPrzypadek{2, "$0000FF"}, TPrzypadek{1, "$808080"}, TPrzypadek{0, "$808080"}}) {
        SCOPED_TRACE(p.Status);
        FSchemat = std::make_shared<TStandinSchema>(0, std::vector<std::string>{});
        auto mufa = Urzadzenie(201, tsMufa, "M-1", "MTOK-96", FS2, DoubleRect(10, 20, 30, 0));
        mufa->FStatus = p.Status;
        TGniazdo* spaw = Gniazdo(*mufa, 2011, "1", DoubleRect(11, 11, 13, 9), 3011, tsGniazdoSpaw, "1",
                                 DoubleRect(11.5, 10.5, 12.5, 9.5));
        TGniazdo* planowany = Gniazdo(*mufa, 2012, "2", DoubleRect(16, 11, 18, 9), 3012, tsGniazdoSpaw, "2",
                                      DoubleRect(16.5, 10.5, 17.5, 9.5));
        planowany->FIDWlokno1SpawuPlanowanego = 811;
        planowany->FIDWlokno2SpawuPlanowanego = 812;

        mufa->Paint();

        const std::vector<std::string> oczekiwane = {
            std::string("AddPolyline 0 0 ") + p.Kolor +
                " $1FFFFFFF true 11102 201 4 2 [10,20 30,20 30,0 10,0] -> 1",
            R"(AddText "M-1" 30 0 6 "Courier New" 2 1 90 0 0 -> 2)",
            R"(AddText "MTOK-96" 36 0 6 "Courier New" 2 1 90 0 0 -> 3)",
            "AttachObject 1 3 0",
            "AddRectangle 11.5 10.5 12.5 9.5 0 0 $0000FF true $0000FF 35 3011 -> 4",
            R"(AddElementText "1" 12 10.5 2 "Courier New" 1 0 0 0 35 3011 -> 5)",
            "AttachObject 1 5 0",
            "AttachObject 1 5 0",
            "AttachObject 1 0 0",
            "AddRectangle 16.5 10.5 17.5 9.5 0 0 $008000 true $008000 35 3012 -> 6",
            R"(AddElementText "2" 17 10.5 2 "Courier New" 1 0 0 0 35 3012 -> 7)",
            "AttachObject 1 7 0",
            "AttachObject 1 7 0",
            "AttachObject 1 0 0",
        };
        EXPECT_EQ(Rysunek(*FSchemat), oczekiwane);
        EXPECT_EQ(mufa->SchemaID(), 1);
        EXPECT_EQ(spaw->SchemaID(), 5);
        EXPECT_EQ(planowany->SchemaID(), 7);
        EXPECT_EQ(spaw->PortParent()->SchemaID(), 0);
    }
}

TEST_F(MalowanieUrzadzeniaTest, SwitchboardPortsHaveBlueOutlinesThatHoldTheirNumbersAndSockets) {
    // Horizontal identifiers below the device, FontSizeUrzadzenie 8 apart. A switchboard
    // with status 2 stays grey. Connector squares are black, splice squares red; a duplex
    // port paints both sockets before attaching them.
    Wspolne().IdentyfikatoryUrzadzenPionowo = false;
    Wspolne().FontSizeUrzadzenie = 8;
    auto odf = Urzadzenie(301, tsPrzelacznica, "ODF-1", "ODF 24", FL3, DoubleRect(40, 30, 60, 10));
    odf->FStatus = 2;
    Gniazdo(*odf, 3101, "1", DoubleRect(41, 21, 43, 19), 4011, tsGniazdoZlacze, "1",
            DoubleRect(41.5, 20.5, 42.5, 19.5));
    Gniazdo(*odf, 3103, "S1", DoubleRect(46, 21, 48, 19), 4013, tsGniazdoSpaw, "S1",
            DoubleRect(46.5, 20.5, 47.5, 19.5));
    Gniazdo(*odf, 3104, "3", DoubleRect(51, 21, 54.5, 19), 4014, tsGniazdoZlacze, "3a",
            DoubleRect(51.5, 20.5, 52.5, 19.5));
    TGniazdo* drugie = Gniazdo(*odf, 3104, "3", DoubleRect(51, 21, 54.5, 19), 4015, tsGniazdoZlacze, "3b",
                               DoubleRect(53, 20.5, 54, 19.5));
    ASSERT_EQ(drugie->PortParent()->GniazdoEx(), drugie);

    odf->Paint();

    const std::vector<std::string> oczekiwane = {
        "AddPolyline 0 0 $808080 $1FFFFFFF true 11103 301 4 2 [40,30 60,30 60,10 40,10] -> 1",
        R"(AddText "ODF-1" 50 10 8 "Courier New" 1 2 0 0 0 -> 2)",
        R"(AddText "ODF 24" 50 2 8 "Courier New" 1 2 0 0 0 -> 3)",
        "AttachObject 1 3 0",
        // port 1: connector
        "AddPolyline 0 0 $FF0000 $1FFFFFFF true 10051 3101 4 2 [41,21 43,21 43,19 41,19] -> 4",
        "AttachObject 1 4 0",
        R"(AddElementText "1" 42 21 2 "Courier New" 2 1 -90 0 10051 3101 -> 5)",
        "AttachObject 4 5 0",
        "AddRectangle 41.5 20.5 42.5 19.5 0 0 $000000 true $000000 30 4011 -> 6",
        "AttachObject 4 6 0",
        "AttachObject 1 4 0",
        // port S1: splice, no port number
        "AddPolyline 0 0 $FF0000 $1FFFFFFF true 10051 3103 4 2 [46,21 48,21 48,19 46,19] -> 7",
        "AttachObject 1 7 0",
        "AddRectangle 46.5 20.5 47.5 19.5 0 0 $0000FF true $0000FF 35 4013 -> 8",
        R"(AddElementText "S1" 47 20.5 2 "Courier New" 1 0 0 0 35 4013 -> 9)",
        "AttachObject 1 9 0",
        "AttachObject 7 9 0",
        "AttachObject 1 7 0",
        // port 3: duplex
        "AddPolyline 0 0 $FF0000 $1FFFFFFF true 10051 3104 4 2 [51,21 54.5,21 54.5,19 51,19] -> 10",
        "AttachObject 1 10 0",
        R"(AddElementText "3" 52.75 21 2 "Courier New" 2 1 -90 0 10051 3104 -> 11)",
        "AttachObject 10 11 0",
        "AddRectangle 51.5 20.5 52.5 19.5 0 0 $000000 true $000000 30 4014 -> 12",
        "AddRectangle 53 20.5 54 19.5 0 0 $000000 true $000000 30 4015 -> 13",
        "AttachObject 10 12 0",
        "AttachObject 10 13 0",
        "AttachObject 1 10 0",
    };
    EXPECT_EQ(Rysunek(*FSchemat), oczekiwane);
    EXPECT_EQ(odf->PortArray()[2]->SchemaID(), 10);
}

TEST_F(MalowanieUrzadzeniaTest, SplitterDrawsBlueSocketsItsSymbolAndInternalFibres) {
    // Input WE at (2, 10), outputs 1 and 2 at (12, 15) and (12, 5); device (0, 20, 20, 0).
    // The input's number stands upright only in the route's first node. Output 2 holds a
    // planned splice: green even in a splitter.
    struct TPrzypadek {
        const char* Opis;
        bool PierwszyWezel;
        const char* NumerWejscia;
    };
    const TPrzypadek przypadki[] = {
        {"first node", true, R"(AddElementText "WE" 2 11 2 "Courier New" 1 0 0 0 10051 4010 -> 4)"},
        {"later node", false, R"(AddElementText "WE" 2 11 2 "Courier New" 2 1 -90 0 10051 4010 -> 4)"},
    };
    for (const TPrzypadek& p : przypadki) {
        SCOPED_TRACE(p.Opis);
        FSchemat = std::make_shared<TStandinSchema>(0, std::vector<std::string>{});
        auto splitter =
            Urzadzenie(401, tsSplitter, "SP-1", "1x2", p.PierwszyWezel ? FS1 : FS2, DoubleRect(0, 20, 20, 0));
        TGniazdo* we = Gniazdo(*splitter, 4010, "WE", DoubleRect(1, 11, 3, 9), 4011, tsGniazdoZlacze, "WE",
                               DoubleRect(1.5, 10.5, 2.5, 9.5));
        TGniazdo* wy1 = Gniazdo(*splitter, 4020, "1", DoubleRect(11, 16, 13, 14), 4021, tsGniazdoZlacze, "1",
                                DoubleRect(11.5, 15.5, 12.5, 14.5));
        TGniazdo* wy2 = Gniazdo(*splitter, 4030, "2", DoubleRect(11, 6, 13, 4), 4031, tsGniazdoZlacze, "2",
                                DoubleRect(11.5, 5.5, 12.5, 4.5));
        wy2->FIDWlokno2SpawuPlanowanego = 900;
        for (TGniazdo* wy : {wy1, wy2}) {
            splitter->AddWloknoSplitera(we, wy);
            TWlokno& wlokno = *splitter->WloknoSpliteraArray().back();
            wlokno.AddPrzylacze1Point(DoublePoint(2, 10));
            wlokno.AddPrzylacze1Point(DoublePoint(8.5, wy->CenterY()));
            wlokno.AddPrzylacze2Point(DoublePoint(12, wy->CenterY()));
        }

        splitter->Paint();

        const std::vector<std::string> oczekiwane = {
            "AddPolyline 0 0 $808080 $1FFFFFFF true 11107 401 4 2 [0,20 20,20 20,0 0,0] -> 1",
            R"(AddText "SP-1" 20 0 6 "Courier New" 2 1 90 0 0 -> 2)",
            R"(AddText "1x2" 26 0 6 "Courier New" 2 1 90 0 0 -> 3)",
            "AttachObject 1 3 0",
            p.NumerWejscia,
            "AttachObject 1 4 0",
            "AddRectangle 1.5 10.5 2.5 9.5 0 0 $FF0000 true $FF0000 30 4011 -> 5",
            "AttachObject 1 5 0",
            "AttachObject 1 0 0",
            R"(AddElementText "1" 12 16 2 "Courier New" 2 1 -90 0 10051 4020 -> 6)",
            "AttachObject 1 6 0",
            "AddRectangle 11.5 15.5 12.5 14.5 0 0 $FF0000 true $FF0000 30 4021 -> 7",
            "AttachObject 1 7 0",
            "AttachObject 1 0 0",
            R"(AddElementText "2" 12 6 2 "Courier New" 2 1 -90 0 10051 4030 -> 8)",
            "AttachObject 1 8 0",
            "AddRectangle 11.5 5.5 12.5 4.5 0 0 $008000 true $008000 30 4031 -> 9",
            "AttachObject 1 9 0",
            "AttachObject 1 0 0",
            // the symbol from the input's centre to 0.5 inside the top and bottom edges
            "AddPolygon 0 0 $000000 $1FFFFFFF true false [2,10 9,19.5 9,0.5] -> 10",
            "AddPolygon 0 0 $000000 $1FFFFFFF false false [2,10 8.5,15 12,15] -> 11",
            "AddPolygon 0 0 $000000 $1FFFFFFF false false [2,10 8.5,5 12,5] -> 12",
        };
        EXPECT_EQ(Rysunek(*FSchemat), oczekiwane);
    }
}

TEST_F(MalowanieUrzadzeniaTest, DeviceWithoutPortsDrawsOutlineAndTextsOnly) {
    // A splitter without ports has no symbol either.
    struct TPrzypadek {
        int Typ;
        int Id;
    };
    for (const TPrzypadek& p : {TPrzypadek{tsMufa, 201}, TPrzypadek{tsSplitter, 401}}) {
        SCOPED_TRACE(p.Typ);
        FSchemat = std::make_shared<TStandinSchema>(0, std::vector<std::string>{});
        auto urzadzenie = Urzadzenie(p.Id, p.Typ, "U", "typ", FS2, DoubleRect(0, 10, 5, 2));
        urzadzenie->Paint();
        const std::vector<std::string> oczekiwane = {
            "AddPolyline 0 0 $808080 $1FFFFFFF true " + std::to_string(p.Typ) + " " + std::to_string(p.Id) +
                " 4 2 [0,10 5,10 5,2 0,2] -> 1",
            R"(AddText "U" 5 2 6 "Courier New" 2 1 90 0 0 -> 2)",
            R"(AddText "typ" 11 2 6 "Courier New" 2 1 90 0 0 -> 3)",
            "AttachObject 1 3 0",
        };
        EXPECT_EQ(Rysunek(*FSchemat), oczekiwane);
    }
}

TEST_F(MalowanieUrzadzeniaTest, FailedHostCallStopsThePainting) {
    auto mufa = Urzadzenie(201, tsMufa, "M-1", "MTOK-96", FS2, DoubleRect(10, 20, 30, 0));
    Gniazdo(*mufa, 2011, "1", DoubleRect(11, 11, 13, 9), 3011, tsGniazdoSpaw, "1",
            DoubleRect(11.5, 10.5, 12.5, 9.5));
    Gniazdo(*mufa, 2012, "2", DoubleRect(16, 11, 18, 9), 3012, tsGniazdoSpaw, "2",
            DoubleRect(16.5, 10.5, 17.5, 9.5));
    FSchemat->UstawAwarie("AddElementText", 1);
    try {
        mufa->Paint();
        FAIL() << "no exception";
    } catch (const EOleSysError& e) {
        EXPECT_EQ(e.Operacja(), "AddElementText");
    }
    const std::vector<std::string> rysunek = Rysunek(*FSchemat);
    ASSERT_FALSE(rysunek.empty());
    EXPECT_EQ(rysunek.back(), R"(AddElementText "1" 12 10.5 2 "Courier New" 1 0 0 0 35 3011 FAILED)");
    EXPECT_EQ(FSchemat->LiczbaWywolan("AddRectangle"), 1);
}

} // namespace

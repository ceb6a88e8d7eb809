// The small network of UkladTestowy.h drawn into a stand-in document, with the layout set
// by hand so that every expected coordinate can be worked out on paper:
//   S-1 (0, 0, 20, -40), S-2 (100, 0, 120, -40), L-3 (200, 0, 220, -40), chained in that
//   order; their boxes hold the ObjectIds 1, 2 and 3 (three lines drawn first), so the
//   painting under test issues ObjectIds from 4 on.
// K1 is 1234.5 long, K3 95; the colour table names only pure blue ("niebieski z tabeli").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "SladTestowy.h"
#include "StandinHost.h"
#include "UkladTestowy.h"

constexpr TColor clCzerwony = 0x0000FF;
constexpr TColor clZielony = 0x00FF00;
constexpr TColor clNiebieski = 0xFF0000;

class TRysowanieTest : public TUkladTest {
protected:
    std::shared_ptr<TStandinSchema> FSchemat =
        std::make_shared<TStandinSchema>(0, std::vector<std::string>{});

    void SetUp() override {
        TUkladTest::SetUp();
        ASSERT_TRUE(FBaza.ZapiszObok(
            "UPDATE SWIATLOWOD SET DLUGOSC = 1234.5 WHERE ID = 1;"
            "UPDATE SWIATLOWOD SET DLUGOSC = 95 WHERE ID = 3;"
            "INSERT INTO KOLOR (ID, NAZWA, KOLOR) VALUES (1, 'niebieski z tabeli', 16711680);"));
        FKabel.FOznaczenie = "ZW-NOTKtsd 12J";
        Uloz(FS1, 0, 0, 20, -40);
        Uloz(FS2, 100, 0, 120, -40);
        Uloz(FL3, 200, 0, 220, -40);
        Polacz(FS1, FS2);
        Polacz(FS2, FL3);
        UstawSchemat(FKabel);
        for (TWezel* wezel : {FS1, FS2, FL3})
            wezel->FSchemaID = NowyObiekt();
    }

    // Hands the document to a cable and everything it holds.
    void UstawSchemat(TSwiatlowod& AKabel) {
        AKabel.FSchema = FSchemat;
        for (const auto& wlokno : AKabel.WloknoArray())
            wlokno->FSchema = FSchemat;
        for (const auto& wezel : AKabel.WezelArray()) {
            wezel->FSchema = FSchemat;
            for (const auto& urzadzenie : wezel->UrzadzenieArray()) {
                urzadzenie->FSchema = FSchemat;
                for (const auto& port : urzadzenie->PortArray()) {
                    port->FSchema = FSchemat;
                    for (TGniazdo* gniazdo : {port->Gniazdo(), port->GniazdoEx()})
                        if (gniazdo)
                            gniazdo->FSchema = FSchemat;
                }
            }
            for (const auto& galaz : wezel->SwiatlowodArray())
                UstawSchemat(*galaz);
        }
    }

    int NowyObiekt() {
        int id = 0;
        OleCheck(FSchemat->AddLine(0, 0, 1, 1, 0, 0, 0, id), "AddLine");
        return id;
    }

    static void Uloz(TElementSchematu* AElement, double ALeft, double ATop, double ARight, double ABottom) {
        AElement->FRect = DoubleRect(ALeft, ATop, ARight, ABottom);
    }

    static void Polacz(TWezel* APoprzedni, TWezel* ANastepny) {
        ANastepny->FPreviousWezel = APoprzedni;
        APoprzedni->FNextWezel = ANastepny;
    }

    // A fibre of AKabel with its points set as the layout would have left them.
    TWlokno* Wlokno(TSwiatlowod& AKabel, int AId, const std::string& ANr, TWezel* AWezel1, TWezel* AWezel2,
                    const TDoublePointArray& APunkty, TColor AKolor = clCzerwony,
                    TColor AKolorTuby = clZielony, const std::string& ATuba = "1") {
        AKabel.FWloknoArray.push_back(std::make_unique<TWlokno>(FSchemat, AId, 0, nullptr, nullptr, AWezel1,
                                                                AWezel2, ANr, "", ATuba, "", AKolor,
                                                                AKolorTuby, &AKabel, false));
        TWlokno* wlokno = AKabel.FWloknoArray.back().get();
        wlokno->FPointArray = APunkty;
        return wlokno;
    }

    // A branch cable AId off ARodzic with one node, well AStudnia, laid out at ARect; its
    // node's box is the next ObjectId.
    TSwiatlowod* GalazJednowezlowa(TWezel* ARodzic, int AId, int AStudnia, const TDoubleRect& ARect) {
        TSwiatlowod* galaz = Galaz(ARodzic, AId, {AStudnia});
        TWezel* wezel = galaz->WezelArray().front().get();
        wezel->FParentWezel = ARodzic;
        wezel->FRect = ARect;
        wezel->FSchemaID = NowyObiekt();
        UstawSchemat(*galaz);
        return galaz;
    }

    // Branch cable K3 off S-2 with its one node S-4 at (130, -80, 150, -120).
    TSwiatlowod* GalazK3() {
        TSwiatlowod* galaz = GalazJednowezlowa(FS2, 3, 104, DoubleRect(130, -80, 150, -120));
        galaz->FOznaczenie = "XOTKtsdD 4J";
        return galaz;
    }

    std::size_t Poczatek() const { return FSchemat->Wywolania().size(); }
    const std::vector<TWywolanieHosta>& Wywolania() const { return FSchemat->Wywolania(); }
};

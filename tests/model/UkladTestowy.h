// The small network of SiecTestowa.h with what the layout tests add: branch wells S-4 to
// S-8 (104..108, node rows 14..18), splitters SP-1 (401, inside M-1) and SP-3 (403, in
// S-2), and cables K2 (route S-9), K3 (S-4, S-5) and K4 (S-4 .. S-8) for routes of one,
// two and five nodes. Fibres are added by each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BazaModelu.h"
#include "SiecTestowa.h"
#include "Swiatlowod.h"
#include "TypySchematu.h"
#include "Wspolne.h"

constexpr const char* SiecUkladu = R"SQL(
INSERT INTO WEZEL (ID, ID_ELEMENT, ID_TYP_WEZLA, ID_PASSPORT_TYPE, ID_WEZEL_PARENT, ELEMENT) VALUES
  (14, 104, 1, 1, NULL, 'S-4'), (15, 105, 1, 1, NULL, 'S-5'), (16, 106, 1, 1, NULL, 'S-6'),
  (17, 107, 1, 1, NULL, 'S-7'), (18, 108, 1, 1, NULL, 'S-8');
INSERT INTO SWIATLOWOD (ID, NR, ID_TYP_SWIATLOWODU) VALUES (3, 'K3', 1), (4, 'K4', 1);
INSERT INTO WEZEL_KABEL (ID, ID_WEZEL, ID_ELEMENT, ID_TYP_ELEMENTU, LP, ZAPAS_1, ZAPAS_2,
                         ODLEGLOSC_TRASOWA, ODLEGLOSC_KABLOWA, ODLEGLOSC_OPTYCZNA) VALUES
  (21, 19, 2, 101, 1, 0, 0, 0, 0, 0),
  (31, 14, 3, 101, 1, 0, 0, 0, 0, 0), (32, 15, 3, 101, 2, 0, 0, 0, 0, 0),
  (41, 14, 4, 101, 1, 0, 0, 0, 0, 0), (42, 15, 4, 101, 2, 0, 0, 0, 0, 0),
  (43, 16, 4, 101, 3, 0, 0, 0, 0, 0), (44, 17, 4, 101, 4, 0, 0, 0, 0, 0),
  (45, 18, 4, 101, 5, 0, 0, 0, 0, 0);
INSERT INTO TYP_URZADZENIA (ID, NAZWA) VALUES (1, 'Splitter 1x4');
INSERT INTO URZADZENIE (ID, NR, ID_STATUS, ID_WEZEL, ID_TYP_URZADZENIA) VALUES
  (401, 'SP-1', 0, 21, 1), (403, 'SP-3', 0, 12, 1);
)SQL";

// The network above with the main cable K1 read along its route S-1, S-2, L-3, as the
// generation run reads it; no fibres yet.
struct TSiecUkladu {
    TBazaModelu Baza{std::string(SiecTestowa) + SiecUkladu};
    TSwiatlowod Kabel{&Baza.Dm(), nullptr, 1, "K1", "", ""};
    TWezel* S1 = nullptr;
    TWezel* S2 = nullptr;
    TWezel* L3 = nullptr;

    TSiecUkladu() {
        DodajTrase(Kabel, Baza.Dm());
        S1 = Kabel.WezelArray().at(0).get();
        S2 = Kabel.WezelArray().at(1).get();
        L3 = Kabel.WezelArray().at(2).get();
    }
};

class TUkladTest : public ::testing::Test {
protected:
    TWspolneTestu FWspolne;
    TSiecUkladu FSiec;
    TBazaModelu& FBaza = FSiec.Baza;
    TSwiatlowod& FKabel = FSiec.Kabel;
    TWezel* FS1 = FSiec.S1;
    TWezel* FS2 = FSiec.S2;
    TWezel* FL3 = FSiec.L3;

    static TWlokno* Dodaj(TSwiatlowod& AKabel, int AId, const std::string& ANr, TWezel* AWezel1,
                          TWezel* AWezel2, TGniazdo* AGniazdo1 = nullptr, TGniazdo* AGniazdo2 = nullptr,
                          const std::string& ANrOdcinka = "") {
        EXPECT_TRUE(AKabel.AddNewWlokno(AId, 0, ANr, ANrOdcinka, "", "", 0, 0, AGniazdo1, AGniazdo2, nullptr,
                                        AWezel1, AWezel2, -1, -1, false));
        return AKabel.FindWlokno(AId);
    }

    // A cable branching off at AParent, owned by it, with one node per well id given.
    TSwiatlowod* Galaz(TWezel* AParent, int AId, std::initializer_list<int> AStudnie) {
        auto kabel =
            std::make_unique<TSwiatlowod>(&FBaza.Dm(), nullptr, AId, "K" + std::to_string(AId), "", "");
        kabel->SetParentWezel(AParent);
        for (int studnia : AStudnie)
            kabel->AddWezel(studnia, studnia - 90, tsStudnia, "S-" + std::to_string(studnia - 100), 0, 0, 0);
        AParent->FSwiatlowodArray.push_back(std::move(kabel));
        return AParent->FSwiatlowodArray.back().get();
    }

    // The splice closure M-1 in S-2 with the given ports 2011.. (sockets 3011..).
    TGniazdo* Spaw(int ANumer) {
        return FS2->AddGniazdo(201, 2010 + ANumer, 3010 + ANumer, tsMufa, tsGniazdoSpaw, "M-1",
                               std::to_string(ANumer), std::to_string(ANumer));
    }
};

// Doubles computed by different but equal formulas may differ in the last bits.
inline void OczekujPunkt(const TDoublePoint& AJest, double AX, double AY) {
    EXPECT_NEAR(AJest.X, AX, 1e-9);
    EXPECT_NEAR(AJest.Y, AY, 1e-9);
}

inline void OczekujProstokat(const TDoubleRect& AJest, double ALeft, double ATop, double ARight,
                             double ABottom) {
    EXPECT_NEAR(AJest.Left, ALeft, 1e-9);
    EXPECT_NEAR(AJest.Top, ATop, 1e-9);
    EXPECT_NEAR(AJest.Right, ARight, 1e-9);
    EXPECT_NEAR(AJest.Bottom, ABottom, 1e-9);
}

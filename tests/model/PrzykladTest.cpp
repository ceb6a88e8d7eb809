// The sample network's main cable K-001 loads as the generation run loads it.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "BazaModelu.h"
#include "Przyklad.h"
#include "Swiatlowod.h"
#include "TypySchematu.h"
#include "Wspolne.h"

namespace {

std::vector<int> Id(const TWloknoArray& AWlokna) {
    std::vector<int> wynik;
    for (const TWlokno* wlokno : AWlokna)
        wynik.push_back(wlokno->Id());
    return wynik;
}

std::vector<int> Zakres(int AOd, int ADo) {
    std::vector<int> wynik;
    for (int i = AOd; i <= ADo; ++i)
        wynik.push_back(i);
    return wynik;
}

std::vector<int> Polacz(std::initializer_list<std::vector<int>> ACzesci) {
    std::vector<int> wynik;
    for (const auto& czesc : ACzesci)
        wynik.insert(wynik.end(), czesc.begin(), czesc.end());
    return wynik;
}

} // namespace

TEST(Przyklad, MainCableLoadsItsRouteAndFibres) {
    TWspolneTestu wspolne;
    TBazaModelu baza([](sqlite3* ADb) { WypelnijPrzyklad(ADb); });
    TSwiatlowod kabel(&baza.Dm(), nullptr, IdKablaPrzykladu, NrKablaPrzykladu, "", "Z-XOTKtsdD 24J");
    DodajTrase(kabel, baza.Dm());
    ASSERT_TRUE(kabel.PrepareWlokna());
    EXPECT_EQ(Wspolne().NrSwiatlowoduZBledem, "");

    // Route L-201, S-101, S-102, P-301, SZ-401, L-202.
    ASSERT_EQ(kabel.WezelArray().size(), 6u);
    const std::pair<int, const char*> trasa[] = {{11, "Centrala Oliwa [CO-1]"},
                                                 {12, "SK-1; Gdańsk, ul. Grunwaldzka 101"},
                                                 {13, "SK-2 przelotowa; Gdańsk, ul. Grunwaldzka 150"},
                                                 {14, "Gdańsk, ul. Słowackiego 5"},
                                                 {15, "SZU-12; Gdańsk, ul. Kołobrzeska 12"},
                                                 {16, "Węzeł Wrzeszcz"}};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(kabel.WezelArray()[i]->WezelID(), trasa[i].first);
        EXPECT_EQ(kabel.WezelArray()[i]->Oznaczenie(), trasa[i].second);
    }
    const TWezel& s101 = *kabel.WezelArray()[1];
    EXPECT_EQ(s101.Zapas1(), 15);
    EXPECT_EQ(s101.Zapas2(), 15);

    // Every fibre of K-001 once: 24 numbers, fibres 13 to 24 in two segments.
    EXPECT_EQ(kabel.WloknoArray().size(), 36u);

    // Sockets at both ends (0: none). Fibres 17 and 18 are drawn to their planned
    // splices; the fibres without sockets that end in P-301 (21/1, 22/1, 24/1) or start
    // there (17/2, 18/2, 21/2, 22/2, 23/2) take the planned splice socket of that node
    // (602121, the last planned splice read).
    const std::map<int, std::pair<int, int>> gniazda = {
        {1001, {701011, 702011}}, {1002, {701012, 702012}}, {1003, {701021, 601011}},
        {1004, {701022, 601021}}, {1005, {701031, 501011}}, {1006, {701032, 503011}},
        {1007, {0, 702021}},      {1008, {0, 702031}},      {1009, {701041, 502011}},
        {1010, {701042, 502021}}, {1011, {0, 601031}},      {1012, {0, 0}},
        {1113, {701111, 602011}}, {1114, {701121, 602021}}, {1115, {701131, 602031}},
        {1116, {701141, 602041}}, {1117, {0, 602111}},      {1118, {0, 602121}},
        {1119, {0, 602131}},      {1120, {0, 602141}},      {1121, {0, 602121}},
        {1122, {0, 602121}},      {1123, {0, 602151}},      {1124, {0, 602121}},
        {1213, {602051, 0}},      {1214, {602061, 0}},      {1215, {602071, 0}},
        {1216, {602081, 0}},      {1217, {602121, 0}},      {1218, {602121, 0}},
        {1219, {602131, 0}},      {1220, {602141, 0}},      {1221, {602121, 0}},
        {1222, {602121, 0}},      {1223, {602121, 0}},      {1224, {0, 602151}},
    };
    for (const auto& [id, konce] : gniazda) {
        SCOPED_TRACE(id);
        const TWlokno* w = kabel.FindWlokno(id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Gniazdo1() ? w->Gniazdo1()->Id() : 0, konce.first);
        EXPECT_EQ(w->Gniazdo2() ? w->Gniazdo2()->Id() : 0, konce.second);
    }

    // Fibres passing each node strictly between their ends, in loading order.
    const std::vector<int> doL202 = {1001, 1002, 1006, 1007, 1008, 1009, 1010, 1012};
    const std::vector<int> przezS101 =
        Polacz({{1001, 1002, 1005, 1006, 1007, 1008, 1009, 1010, 1012}, Zakres(1113, 1124)});
    EXPECT_TRUE(kabel.WezelArray()[0]->WloknoPrzelotoweArray().empty());
    EXPECT_EQ(Id(kabel.WezelArray()[1]->WloknoPrzelotoweArray()), przezS101);
    EXPECT_EQ(Id(kabel.WezelArray()[2]->WloknoPrzelotoweArray()), przezS101);
    EXPECT_EQ(Id(kabel.WezelArray()[3]->WloknoPrzelotoweArray()),
              (std::vector<int>{1001, 1002, 1005, 1006, 1007, 1008, 1009, 1010, 1012}));
    EXPECT_EQ(Id(kabel.WezelArray()[4]->WloknoPrzelotoweArray()), Polacz({doL202, Zakres(1213, 1223)}));
    EXPECT_TRUE(kabel.WezelArray()[5]->WloknoPrzelotoweArray().empty());
    EXPECT_TRUE(kabel.WezelArray()[2]->IsPrzelotowy()); // S-102: no fibre ends there
    EXPECT_FALSE(kabel.WezelArray()[3]->IsPrzelotowy());

    // Devices where the fibres end; SPL-503 stands inside PR-702, already in L-202.
    const std::vector<std::vector<std::pair<int, int>>> urzadzenia = {
        {{701, tsPrzelacznica}},
        {{601, tsMufa}},
        {},
        {{602, tsMufa}},
        {{501, tsSplitter}},
        {{702, tsPrzelacznica}, {503, tsSplitter}, {502, tsSplitter}},
    };
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        std::vector<std::pair<int, int>> jest;
        for (const auto& u : kabel.WezelArray()[i]->UrzadzenieArray())
            jest.emplace_back(u->Id(), u->SchemaType());
        EXPECT_EQ(jest, urzadzenia[i]);
    }

    // The same-cable splice of 23/1 and 24/2, and a segment pair in M-602.
    const TUrzadzenie& m602 = *kabel.WezelArray()[3]->UrzadzenieArray()[0];
    EXPECT_TRUE(m602.FindGniazdo(602151)->SpawTegoSamegoKabla());
    EXPECT_EQ(m602.FindGniazdo(602151)->Wlokno2(), kabel.FindWlokno(1123));
    EXPECT_EQ(m602.FindGniazdo(602011)->GniazdoSegmentu2(), m602.FindGniazdo(602051));
    EXPECT_EQ(m602.FindGniazdo(602091), nullptr); // replaced by the planned splice
    EXPECT_TRUE(m602.FindGniazdo(602111)->IsSpawPlanowany());
}

// The whole tree of cables grows from the main cable: the sample network, and a
// synthetic network of the benchmark size.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BazaModelu.h"
#include "Przyklad.h"
#include "Swiatlowod.h"
#include "Syntetyczna.h"
#include "TypySchematu.h"
#include "Wspolne.h"

namespace {

std::vector<int> Id(const std::vector<std::unique_ptr<TWlokno>>& AWlokna) {
    std::vector<int> wynik;
    for (const auto& wlokno : AWlokna)
        wynik.push_back(wlokno->Id());
    std::sort(wynik.begin(), wynik.end());
    return wynik;
}

std::vector<int> WezlyId(const TSwiatlowod& ASwiatlowod) {
    std::vector<int> wynik;
    for (const auto& wezel : ASwiatlowod.WezelArray())
        wynik.push_back(wezel->WezelID());
    return wynik;
}

int IdGniazda(const TGniazdo* AGniazdo) {
    return AGniazdo ? AGniazdo->Id() : -1;
}

std::unique_ptr<TSwiatlowod> Przygotowany(TBazaModelu& ABaza, int AId, const char* ANr) {
    auto kabel = std::make_unique<TSwiatlowod>(&ABaza.Dm(), nullptr, AId, ANr, "", "");
    DodajTrase(*kabel, ABaza.Dm());
    EXPECT_TRUE(kabel->PrepareWlokna());
    EXPECT_TRUE(kabel->PrepareWezly());
    EXPECT_EQ(Wspolne().NrSwiatlowoduZBledem, "");
    return kabel;
}

// Branch cables below a cable, at every depth, and their fibres.
void Policz(const TSwiatlowod& ASwiatlowod, int& AKable, int& AWlokna) {
    for (const auto& wezel : ASwiatlowod.WezelArray())
        for (const auto& odgalezienie : wezel->SwiatlowodArray()) {
            ++AKable;
            AWlokna += static_cast<int>(odgalezienie->WloknoArray().size());
            Policz(*odgalezienie, AKable, AWlokna);
        }
}

} // namespace

TEST(DrzewoKabli, SampleNetworkLoadsItsBranchCables) {
    TWspolneTestu wspolne;
    TBazaModelu baza([](sqlite3* ADb) { WypelnijPrzyklad(ADb); });
    const auto kabel = Przygotowany(baza, IdKablaPrzykladu, NrKablaPrzykladu);
    ASSERT_EQ(kabel->WezelArray().size(), 6u);

    // Per route node: the branch cable leaving it, its route nodes and fibres.
    struct TOdgalezienie {
        const char* Nr;
        std::vector<int> Wezly;
        std::vector<int> Wlokna;
    };
    const std::vector<std::vector<TOdgalezienie>> odgalezienia = {
        {},                                                      // L-201
        {{"K-002", {17}, {2001, 2002, 2003}}},                   // S-101; 2004 has no socket
        {},                                                      // S-102
        {{"K-004", {19}, {4001, 4002, 4003, 4004, 4005, 4006}}}, // P-301; 5, 6 planned
        {{"K-005", {20}, {5001, 5002, 5003}}},                   // SZ-401, splitter outputs
        {{"K-006", {21}, {6001, 6002}}},                         // L-202, SPL-504's outputs
    };
    for (std::size_t i = 0; i < odgalezienia.size(); ++i) {
        const TWezel& wezel = *kabel->WezelArray()[i];
        SCOPED_TRACE(wezel.Nr());
        ASSERT_EQ(wezel.SwiatlowodArray().size(), odgalezienia[i].size());
        for (std::size_t j = 0; j < odgalezienia[i].size(); ++j) {
            const TSwiatlowod& odgalezienie = *wezel.SwiatlowodArray()[j];
            EXPECT_EQ(odgalezienie.Nr(), odgalezienia[i][j].Nr);
            EXPECT_EQ(odgalezienie.ParentWezel(), &wezel);
            EXPECT_EQ(WezlyId(odgalezienie), odgalezienia[i][j].Wezly);
            EXPECT_EQ(Id(odgalezienie.WloknoArray()), odgalezienia[i][j].Wlokna);
            for (const auto& w : odgalezienie.WloknoArray())
                EXPECT_EQ(w->Wezel1(), &wezel);
        }
    }

    // Second level: K-002 is spliced on in M-603 at S-103 to K-003, which ends in L-203.
    const TSwiatlowod& k002 = *kabel->WezelArray()[1]->SwiatlowodArray()[0];
    const TWezel& s103 = *k002.WezelArray()[0];
    EXPECT_EQ(s103.Nr(), "S-103");
    ASSERT_EQ(s103.UrzadzenieArray().size(), 1u);
    EXPECT_EQ(s103.UrzadzenieArray()[0]->Nr(), "M-603");
    const std::pair<int, std::pair<int, int>> konceK002[] = {
        {2001, {601011, 603011}}, {2002, {601021, 603021}}, {2003, {601031, 603031}}};
    for (const auto& [id, gniazda] : konceK002) {
        SCOPED_TRACE(id);
        EXPECT_EQ(IdGniazda(k002.FindWlokno(id)->Gniazdo1()), gniazda.first);
        EXPECT_EQ(IdGniazda(k002.FindWlokno(id)->Gniazdo2()), gniazda.second);
        EXPECT_EQ(k002.FindWlokno(id)->Wezel2(), &s103);
    }
    ASSERT_EQ(s103.SwiatlowodArray().size(), 1u);
    const TSwiatlowod& k003 = *s103.SwiatlowodArray()[0];
    EXPECT_EQ(k003.Nr(), "K-003");
    EXPECT_EQ(WezlyId(k003), (std::vector<int>{18}));
    EXPECT_EQ(k003.WezelArray()[0]->Oznaczenie(), "Blok Brzozowa 7");
    EXPECT_EQ(Id(k003.WloknoArray()), (std::vector<int>{3001, 3002}));
    EXPECT_EQ(IdGniazda(k003.FindWlokno(3001)->Gniazdo1()), 603011);
    EXPECT_EQ(k003.FindWlokno(3001)->Gniazdo2(), nullptr);
    EXPECT_TRUE(k003.WezelArray()[0]->SwiatlowodArray().empty());

    // K-004's planned fibres 5 and 6 come from the planned splices of M-602.
    const TSwiatlowod& k004 = *kabel->WezelArray()[3]->SwiatlowodArray()[0];
    EXPECT_EQ(IdGniazda(k004.FindWlokno(4001)->Gniazdo1()), 602011);
    EXPECT_EQ(IdGniazda(k004.FindWlokno(4005)->Gniazdo1()), 602111);
    EXPECT_EQ(IdGniazda(k004.FindWlokno(4006)->Gniazdo1()), 602121);

    // K-005 is stored from its far end: its route comes back from SZ-401 outwards.
    const TSwiatlowod& k005 = *kabel->WezelArray()[4]->SwiatlowodArray()[0];
    ASSERT_EQ(k005.WezelInfoArray().size(), 2u);
    EXPECT_EQ(k005.WezelInfoArray()[0].IdWezelKabel, 502);
    EXPECT_EQ(k005.WezelInfoArray()[1].IdWezelKabel, 501);
    EXPECT_EQ(IdGniazda(k005.FindWlokno(5001)->Gniazdo1()), 501021);

    // L-201: the patchcord within PR-701. L-202: the fibre between SPL-503 and SPL-504,
    // which brings SPL-504 in, and the two patchcords.
    const TWezel& l201 = *kabel->WezelArray()[0];
    ASSERT_EQ(l201.PatchcordArray().size(), 1u);
    EXPECT_EQ(l201.PatchcordArray()[0]->Nr(), "PC-03");
    EXPECT_TRUE(l201.UrzadzenieArray()[0]->PatchcordPrepared());
    const TWezel& l202 = *kabel->WezelArray()[5];
    std::vector<std::string> urzadzenia;
    for (const auto& u : l202.UrzadzenieArray())
        urzadzenia.push_back(u->Nr() + ":" + u->NrWloknaWejsciowegoSplitera());
    EXPECT_EQ(urzadzenia, (std::vector<std::string>{"PR-702:", "SPL-503:6", "SDH-502:9", "SPL-504:"}));
    ASSERT_EQ(l202.WloknoMiedzySpliteramiArray().size(), 1u);
    EXPECT_EQ(IdGniazda(l202.WloknoMiedzySpliteramiArray()[0]->Gniazdo1()), 503021);
    EXPECT_EQ(IdGniazda(l202.WloknoMiedzySpliteramiArray()[0]->Gniazdo2()), 504011);
    std::vector<std::string> patchcordy;
    for (const auto& p : l202.PatchcordArray())
        patchcordy.push_back(p->Nr());
    EXPECT_EQ(patchcordy, (std::vector<std::string>{"PC-01", "PC-02"}));
    // SDH-502: input "L1" (the key of its translations), then L2, T1, T3 by number.
    std::vector<std::string> portySdh;
    for (const auto& p : l202.UrzadzenieArray()[2]->PortArray())
        portySdh.push_back(p->Nr());
    EXPECT_EQ(portySdh, (std::vector<std::string>{"L1", "L2", "T1", "T3"}));

    EXPECT_EQ(Wspolne().ObsluzoneGniazda, (std::set<std::string>{"603011", "603021", "603031"}));
}

namespace {

// Benchmark size: 200 route nodes, 144 fibres, 12 branches two cables deep.
TParametrySyntetyczne ParametryTestowe() {
    TParametrySyntetyczne p;
    p.Wezly = 200;
    p.Wlokna = 144;
    p.Odgalezienia = 12;
    p.Glebokosc = 2;
    p.Ziarno = 7;
    return p;
}

} // namespace

TEST(DrzewoKabli, SyntheticNetworkCompletes) {
    TWspolneTestu wspolne;
    const TParametrySyntetyczne p = ParametryTestowe();
    TBazaModelu baza([&p](sqlite3* ADb) { WypelnijSyntetyczna(ADb, p); });
    const auto kabel = Przygotowany(baza, IdKablaSyntetycznego, NrKablaSyntetycznego);
    EXPECT_EQ(kabel->WezelArray().size(), 200u);
    EXPECT_EQ(kabel->WloknoArray().size(), 144u);
    // Each branch: 12 main fibres spliced on, cable after cable.
    int kable = 0;
    int wlokna = 0;
    Policz(*kabel, kable, wlokna);
    EXPECT_EQ(kable, 24);
    EXPECT_EQ(wlokna, 24 * 12);
}

// Figures for the closing note, run by hand:
//   test_model --gtest_also_run_disabled_tests --gtest_filter='*SyntheticNetworkFigures'
TEST(DrzewoKabli, DISABLED_SyntheticNetworkFigures) {
    TWspolneTestu wspolne;
    const TParametrySyntetyczne p = ParametryTestowe();
    TBazaModelu baza([&p](sqlite3* ADb) { WypelnijSyntetyczna(ADb, p); });
    TOracleSession& sesja = baza.Dm().OracleSession;
    const auto poczatek = std::chrono::steady_clock::now();
    sesja.ResetStatistics();
    TSwiatlowod kabel(&baza.Dm(), nullptr, IdKablaSyntetycznego, NrKablaSyntetycznego, "", "");
    DodajTrase(kabel, baza.Dm());
    ASSERT_TRUE(kabel.PrepareWlokna());
    const auto wlokna = sesja.StatementCount();
    const auto srodek = std::chrono::steady_clock::now();
    ASSERT_TRUE(kabel.PrepareWezly());
    const auto koniec = std::chrono::steady_clock::now();
    using ms = std::chrono::duration<double, std::milli>;
    std::cout << "route and fibres: " << wlokna << " statements, " << ms(srodek - poczatek).count() << " ms\n"
              << "nodes: " << sesja.StatementCount() - wlokna << " statements, "
              << ms(koniec - srodek).count() << " ms\n"
              << "database time in all: " << sesja.DatabaseSeconds() * 1000 << " ms\n";
}

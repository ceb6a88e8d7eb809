// Every statement of both programs runs on the sample network and on a synthetic one.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "BazaTestowa.h"
#include "Przyklad.h"
#include "Schemat.h"
#include "Syntetyczna.h"
#include "WszystkieZapytania.h"

namespace {

std::string Lista(const std::vector<std::string>& ABledy) {
    std::string tekst;
    for (const std::string& blad : ABledy)
        tekst += blad + "\n";
    return tekst;
}

TEST(WszystkieZapytania, RunOnTheSampleNetwork) {
    TBazaTestowa glowna("przyklad", [](sqlite3* ADb) {
        UtworzSchemat(ADb);
        WypelnijPrzyklad(ADb);
    });
    TBazaTestowa systemowa("przyklad_system", [](sqlite3* ADb) {
        UtworzSchematSystemowy(ADb);
        WypelnijPrzykladSystemowy(ADb);
    });
    const std::vector<std::string> bledy = UruchomWszystkieZapytania(glowna.Sciezka(), systemowa.Sciezka());
    EXPECT_TRUE(bledy.empty()) << Lista(bledy);
}

TEST(WszystkieZapytania, RunOnASyntheticNetwork) {
    TBazaTestowa glowna("syntetyczna", [](sqlite3* ADb) {
        UtworzSchemat(ADb);
        TParametrySyntetyczne parametry;
        parametry.Wezly = 5;
        parametry.Wlokna = 24;
        parametry.Odgalezienia = 3;
        parametry.Glebokosc = 2;
        parametry.Ziarno = 7;
        WypelnijSyntetyczna(ADb, parametry);
    });
    TBazaTestowa systemowa("syntetyczna_system", [](sqlite3* ADb) { UtworzSchematSystemowy(ADb); });
    const std::vector<std::string> bledy = UruchomWszystkieZapytania(glowna.Sciezka(), systemowa.Sciezka());
    EXPECT_TRUE(bledy.empty()) << Lista(bledy);
}

} // namespace

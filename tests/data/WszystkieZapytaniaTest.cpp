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
    TBazaTymczasowa glowna([](sqlite3* ADb) {
        UtworzSchemat(ADb);
        WypelnijPrzyklad(ADb);
    });
    TBazaTymczasowa systemowa([](sqlite3* ADb) {
        UtworzSchematSystemowy(ADb);
        WypelnijPrzykladSystemowy(ADb);
    });
    const std::vector<std::string> bledy = UruchomWszystkieZapytania(glowna.Sciezka(), systemowa.Sciezka());
    EXPECT_TRUE(bledy.empty()) << Lista(bledy);
}

TEST(WszystkieZapytania, RunOnASyntheticNetwork) {
    TBazaTymczasowa glowna([](sqlite3* ADb) {
        UtworzSchemat(ADb);
        TParametrySyntetyczne parametry;
        parametry.Wezly = 5;
        parametry.Wlokna = 24;
        parametry.Odgalezienia = 3;
        parametry.Glebokosc = 2;
        parametry.Ziarno = 7;
        WypelnijSyntetyczna(ADb, parametry);
    });
    TBazaTymczasowa systemowa([](sqlite3* ADb) { UtworzSchematSystemowy(ADb); });
    const std::vector<std::string> bledy = UruchomWszystkieZapytania(glowna.Sciezka(), systemowa.Sciezka());
    EXPECT_TRUE(bledy.empty()) << Lista(bledy);
}

} // namespace

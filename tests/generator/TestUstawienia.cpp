// Stored settings: key, names, types, defaults.
#include "BazaKabla.h"
#include "SchemaRegistryStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

class Magazyn : public testing::Test {
protected:
    void SetUp() override { UsunUstawienia(); }
    void TearDown() override {
        UstawKluczUstawien(QStringLiteral("test_fibrolay"));
        UsunUstawienia();
    }
    // The value as the settings file holds it.
    static QVariant Surowa(const char* ANazwa) {
        QSettings plik(PlikUstawien(), QSettings::IniFormat);
        return plik.value(QStringLiteral("SchemaSettings/") + QLatin1String(ANazwa));
    }
    static void ZapiszSurowa(const char* ANazwa, const QVariant& AWartosc) {
        QSettings plik(PlikUstawien(), QSettings::IniFormat);
        plik.setValue(QStringLiteral("SchemaSettings/") + QLatin1String(ANazwa), AWartosc);
    }
};

struct TPrzypadekTytulu {
    const char* Plik;
    const char* Tytul;
};

class TytulAplikacji : public testing::TestWithParam<TPrzypadekTytulu> {};

TEST_P(TytulAplikacji, ZNazwyPlikuWykonywalnego) {
    EXPECT_EQ(DomyslnyTytulAplikacji(QString::fromUtf8(GetParam().Plik)),
              QString::fromUtf8(GetParam().Tytul));
}

INSTANTIATE_TEST_SUITE_P(Przypadki, TytulAplikacji,
                         testing::Values(TPrzypadekTytulu{"fibrolay", "fibrolay"},
                                         TPrzypadekTytulu{"/opt/vorn/FIBROLAY.EXE", "Fibrolay"},
                                         TPrzypadekTytulu{"./Kabel.v2.exe", "Kabel"},
                                         TPrzypadekTytulu{"/x/gEnErAtOr", "generator"},
                                         TPrzypadekTytulu{"/x/.ukryty", ""}));

TEST_F(Magazyn, KluczZTytuluPliku) {
    UstawKluczUstawien(QStringLiteral("/opt/vorn/FIBROLAY.EXE"));
    EXPECT_EQ(KluczUstawien(), QStringLiteral("Software/Vorn/Fibrolay/SchemaSettings"));
    EXPECT_TRUE(PlikUstawien().endsWith(QStringLiteral("/Vorn/Fibrolay.conf")))
        << PlikUstawien().toStdString();
}

TEST_F(Magazyn, SzesnascieNazwZDomyslnymi) {
    const std::pair<const char*, int> oczekiwane[] = {
        {"StudniePrzelotowe", 1},   {"SwiatlowodProsty", 1},
        {"WloknaSwiatlowodu", 1},   {"IdentyfikatoryUrzadzenPionowo", 1},
        {"SpawyPlanowane", 1},      {"Patchcordy", 1},
        {"WloknaTrasy", 1},         {"KolorujWloknaCzynne", 1},
        {"NazwyKolorow", 0},        {"Wspolrzedne", 0},
        {"WolnePortySplittera", 0}, {"WyszarzenieWlokienZajetych", 0},
        {"PokazDlugosci", 0},       {"FontSizeWezel", 6},
        {"FontSizeUrzadzenie", 6},  {"FontSizeSwiatlowod", 6},
    };
    ASSERT_EQ(std::size(oczekiwane), Ustawienia().size());
    for (std::size_t i = 0; i < std::size(oczekiwane); ++i) {
        EXPECT_STREQ(Ustawienia()[i].Nazwa, oczekiwane[i].first);
        EXPECT_EQ(Ustawienia()[i].Domyslna, oczekiwane[i].second) << oczekiwane[i].first;
        EXPECT_EQ(Ustawienia()[i].Logiczne, i < 13) << oczekiwane[i].first;
    }
}

TEST_F(Magazyn, BrakWartosciDajeDomyslnaITworzyKlucz) {
    ASSERT_FALSE(QFileInfo::exists(PlikUstawien()));
    EXPECT_EQ(CzytajInteger(QStringLiteral("FontSizeWezel"), 6), 6);
    EXPECT_TRUE(CzytajBoolean(QStringLiteral("StudniePrzelotowe"), true));
    EXPECT_FALSE(CzytajBoolean(QStringLiteral("PokazDlugosci"), false));
    EXPECT_TRUE(QFileInfo::exists(PlikUstawien()));
}

TEST_F(Magazyn, LogiczneZapisywaneJakoZeroIJeden) {
    ZapiszBoolean(QStringLiteral("StudniePrzelotowe"), false);
    ZapiszBoolean(QStringLiteral("PokazDlugosci"), true);
    ZapiszInteger(QStringLiteral("FontSizeWezel"), 13);
    EXPECT_EQ(Surowa("StudniePrzelotowe").toString(), QStringLiteral("0"));
    EXPECT_EQ(Surowa("PokazDlugosci").toString(), QStringLiteral("1"));
    EXPECT_EQ(Surowa("FontSizeWezel").toString(), QStringLiteral("13"));
    EXPECT_FALSE(CzytajBoolean(QStringLiteral("StudniePrzelotowe"), true));
    EXPECT_TRUE(CzytajBoolean(QStringLiteral("PokazDlugosci"), false));
    EXPECT_EQ(CzytajInteger(QStringLiteral("FontSizeWezel"), 6), 13);
}

TEST_F(Magazyn, NiezerowaLiczbaToPrawda) {
    ZapiszSurowa("NazwyKolorow", 7);
    ZapiszSurowa("Wspolrzedne", -1);
    EXPECT_TRUE(CzytajBoolean(QStringLiteral("NazwyKolorow"), false));
    EXPECT_TRUE(CzytajBoolean(QStringLiteral("Wspolrzedne"), false));
}

class ZlyTyp : public Magazyn, public testing::WithParamInterface<const char*> {};

TEST_P(ZlyTyp, OdczytZglaszaWyjatekZNazwa) {
    ZapiszSurowa("FontSizeWezel", QString::fromUtf8(GetParam()));
    ZapiszSurowa("Patchcordy", QString::fromUtf8(GetParam()));
    try {
        CzytajInteger(QStringLiteral("FontSizeWezel"), 6);
        FAIL() << "no exception";
    } catch (const ERegistryException& E) {
        EXPECT_NE(std::string(E.what()).find("'FontSizeWezel'"), std::string::npos) << E.what();
        EXPECT_NE(std::string(E.what()).find("\"" + PlikUstawien().toStdString() + "\""), std::string::npos)
            << E.what();
    }
    EXPECT_THROW(CzytajBoolean(QStringLiteral("Patchcordy"), true), ERegistryException);
}

INSTANTIATE_TEST_SUITE_P(Przypadki, ZlyTyp, testing::Values("abc", "true", "1.5", "", "4294967296"));

TEST_F(Magazyn, NieudanyZapisZglaszaWyjatek) {
    QDir().mkpath(PlikUstawien()); // a folder where the file should be
    EXPECT_THROW(ZapiszInteger(QStringLiteral("FontSizeWezel"), 8), ERegistryException);
    EXPECT_THROW(ZapiszBoolean(QStringLiteral("Patchcordy"), false), ERegistryException);
    QDir(PlikUstawien()).removeRecursively();
}

TEST_F(Magazyn, DwaPlikiWykonywalneMajaOsobneUstawienia) {
    UstawKluczUstawien(QStringLiteral("/opt/vorn/fibrolay"));
    UsunUstawienia();
    ZapiszInteger(QStringLiteral("FontSizeWezel"), 11);
    const QString pierwszy = PlikUstawien();

    UstawKluczUstawien(QStringLiteral("/opt/vorn/fibrolay-kopia"));
    UsunUstawienia();
    EXPECT_NE(PlikUstawien(), pierwszy);
    EXPECT_EQ(CzytajInteger(QStringLiteral("FontSizeWezel"), 6), 6);
    ZapiszInteger(QStringLiteral("FontSizeWezel"), 3);

    UstawKluczUstawien(QStringLiteral("/opt/vorn/fibrolay"));
    EXPECT_EQ(CzytajInteger(QStringLiteral("FontSizeWezel"), 6), 11);
    QFile::remove(PlikUstawien());
    UstawKluczUstawien(QStringLiteral("/opt/vorn/fibrolay-kopia"));
}

} // namespace

// The generator's own Windows parts: one copy per desktop, the options in the registry.
#include "JednaKopia.h"
#include "RejestrUstawien.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

TEST(JednaKopia, TheSecondCopyFindsTheMutexOfTheFirst)
{
    {
        const TJednaKopia Pierwsza;
        EXPECT_FALSE(Pierwsza.InnaKopiaDziala());
        const TJednaKopia Druga;
        EXPECT_TRUE(Druga.InnaKopiaDziala());
    }
    const TJednaKopia PoZakonczeniu; // the first copy ended: its mutex is gone
    EXPECT_FALSE(PoZakonczeniu.InnaKopiaDziala());
}

class Rejestr : public testing::Test {
protected:
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Vorn\\TestWine"); }

    DWORD Surowa(const wchar_t* ANazwa, DWORD& ATyp) const
    {
        DWORD Wartosc = 0, Rozmiar = sizeof Wartosc;
        EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"Software\\Vorn\\TestWine\\SchemaSettings", ANazwa,
                               RRF_RT_ANY, &ATyp, &Wartosc, &Rozmiar),
                  ERROR_SUCCESS);
        return Wartosc;
    }

    const TRejestrUstawien FRejestr{KluczUstawienRejestru("TestWine")};
};

TEST_F(Rejestr, TheKeyIsNamedAfterTheTitle)
{
    EXPECT_EQ(KluczUstawienRejestru("Fibrolay"), "Software\\Vorn\\Fibrolay\\SchemaSettings");
}

TEST_F(Rejestr, AReadOfAMissingValueGivesTheDefaultAndCreatesTheKey)
{
    EXPECT_EQ(FRejestr.CzytajInteger("FontSizeWezel", 6), 6);
    EXPECT_TRUE(FRejestr.CzytajBoolean("StudniePrzelotowe", true));
    EXPECT_FALSE(FRejestr.CzytajBoolean("NazwyKolorow", false));
    HKEY Klucz = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Vorn\\TestWine\\SchemaSettings", 0, KEY_READ, &Klucz),
              ERROR_SUCCESS);
    RegCloseKey(Klucz);
}

TEST_F(Rejestr, ValuesAreStoredAs32BitIntegers)
{
    FRejestr.ZapiszInteger("FontSizeWezel", 20);
    FRejestr.ZapiszInteger("Ujemna", -5);
    FRejestr.ZapiszBoolean("StudniePrzelotowe", false);
    FRejestr.ZapiszBoolean("NazwyKolorow", true);
    EXPECT_EQ(FRejestr.CzytajInteger("FontSizeWezel", 6), 20);
    EXPECT_EQ(FRejestr.CzytajInteger("Ujemna", 0), -5);
    EXPECT_FALSE(FRejestr.CzytajBoolean("StudniePrzelotowe", true));
    EXPECT_TRUE(FRejestr.CzytajBoolean("NazwyKolorow", false));
    DWORD Typ = 0;
    EXPECT_EQ(Surowa(L"NazwyKolorow", Typ), 1u);
    EXPECT_EQ(Typ, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(Surowa(L"Ujemna", Typ), 0xFFFFFFFBu);
}

TEST_F(Rejestr, AValueOfAnotherTypeRaises)
{
    FRejestr.ZapiszInteger("FontSizeWezel", 1); // creates the key
    const wchar_t Tekst[] = L"6";
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Vorn\\TestWine\\SchemaSettings", L"FontSizeWezel",
                              REG_SZ, Tekst, sizeof Tekst),
              ERROR_SUCCESS);
    try {
        FRejestr.CzytajInteger("FontSizeWezel", 6);
        FAIL() << "no exception";
    } catch (const ERegistryError& E) {
        EXPECT_STREQ(E.what(), "Invalid data type for 'FontSizeWezel'");
    }
}

} // namespace

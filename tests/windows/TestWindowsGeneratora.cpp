// The generator's own Windows parts: one copy per desktop, the options in the registry.
#include "JednaKopia.h"
#include "RejestrUstawien.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <sddl.h>

namespace {

TEST(JednaKopia, TheSecondCopyFindsTheMutexOfTheFirst) {
    {
        const TJednaKopia Pierwsza;
        EXPECT_FALSE(Pierwsza.InnaKopiaDziala());
        const TJednaKopia Druga;
        EXPECT_TRUE(Druga.InnaKopiaDziala());
    }
    const TJednaKopia PoZakonczeniu; // the first copy ended: its mutex is gone
    EXPECT_FALSE(PoZakonczeniu.InnaKopiaDziala());
}

// A copy running with other rights made the mutex with a security this copy may not open:
// CreateMutex fails with access denied, and that too means another copy runs.
TEST(JednaKopia, AMutexThatMayNotBeOpenedMeansAnotherCopy) {
    PSECURITY_DESCRIPTOR Opis = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:", SDDL_REVISION_1, &Opis, nullptr));
    SECURITY_ATTRIBUTES Atrybuty{sizeof Atrybuty, Opis, FALSE}; // an empty DACL: nobody may open it
    HANDLE Obca = CreateMutexW(&Atrybuty, FALSE, L"SchemaGeneratorZamkniety");
    LocalFree(Opis);
    ASSERT_NE(Obca, nullptr);
    EXPECT_EQ(CreateMutexA(nullptr, FALSE, "SchemaGeneratorZamkniety"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    {
        const TJednaKopia Druga("SchemaGeneratorZamkniety");
        EXPECT_TRUE(Druga.InnaKopiaDziala());
    }
    CloseHandle(Obca);
}

// The title of the settings' key comes from the executable's own file name.
TEST(SciezkaProgramu, IsTheFullPathOfTheRunningExecutable) {
    const std::string Sciezka = SciezkaProgramu();
    const std::string Koniec = "\\test_windows.exe";
    ASSERT_GT(Sciezka.size(), Koniec.size() + 2);
    EXPECT_EQ(Sciezka.substr(Sciezka.size() - Koniec.size()), Koniec);
    EXPECT_EQ(Sciezka[1], ':') << Sciezka; // a drive's path, not the command line's word
}

class Rejestr : public testing::Test {
protected:
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Vorn\\TestWine"); }

    DWORD Surowa(const wchar_t* ANazwa, DWORD& ATyp) const {
        DWORD Wartosc = 0, Rozmiar = sizeof Wartosc;
        EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"Software\\Vorn\\TestWine\\SchemaSettings", ANazwa,
                               RRF_RT_ANY, &ATyp, &Wartosc, &Rozmiar),
                  ERROR_SUCCESS);
        return Wartosc;
    }

    const TRejestrUstawien FRejestr{KluczUstawienRejestru("TestWine")};
};

TEST_F(Rejestr, TheKeyIsNamedAfterTheTitle) {
    EXPECT_EQ(KluczUstawienRejestru("Fibrolay"), "Software\\Vorn\\Fibrolay\\SchemaSettings");
}

TEST_F(Rejestr, AReadOfAMissingValueGivesTheDefaultAndCreatesTheKey) {
    EXPECT_EQ(FRejestr.CzytajInteger("FontSizeWezel", 6), 6);
    EXPECT_TRUE(FRejestr.CzytajBoolean("StudniePrzelotowe", true));
    EXPECT_FALSE(FRejestr.CzytajBoolean("NazwyKolorow", false));
    HKEY Klucz = nullptr;
    ASSERT_EQ(
        RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Vorn\\TestWine\\SchemaSettings", 0, KEY_READ, &Klucz),
        ERROR_SUCCESS);
    RegCloseKey(Klucz);
}

TEST_F(Rejestr, ValuesAreStoredAs32BitIntegers) {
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

TEST_F(Rejestr, AValueOfAnotherTypeRaises) {
    FRejestr.ZapiszInteger("FontSizeWezel", 1); // creates the key
    const wchar_t Tekst[] = L"6";
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Vorn\\TestWine\\SchemaSettings",
                              L"FontSizeWezel", REG_SZ, Tekst, sizeof Tekst),
              ERROR_SUCCESS);
    try {
        FRejestr.CzytajInteger("FontSizeWezel", 6);
        FAIL() << "no exception";
    } catch (const ERegistryError& E) {
        EXPECT_STREQ(E.what(), "Invalid data type for 'FontSizeWezel'");
    }
}

} // namespace

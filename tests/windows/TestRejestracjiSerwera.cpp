// The stand-in's COM server registers itself under the host's class id only where no other
// server is registered, and unregistering removes only what it wrote: a real host's
// registration stays as it is.
#include <gtest/gtest.h>

#include <windows.h>

#include <olectl.h>

#include <string>

namespace {

const wchar_t* const Klasa = L"CLSID\\{10DC5A95-F82B-4082-A6A6-002826F8B192}";

class RejestracjaSerwera : public testing::Test {
protected:
    void SetUp() override {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, Klasa);
        FModul = LoadLibraryW(L"vorngis_standin.dll"); // beside the test, in the build's bin folder
        ASSERT_NE(FModul, nullptr);
        FRejestruj =
            reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(GetProcAddress(FModul, "DllRegisterServer"));
        FWyrejestruj =
            reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(GetProcAddress(FModul, "DllUnregisterServer"));
        ASSERT_NE(FRejestruj, nullptr);
        ASSERT_NE(FWyrejestruj, nullptr);
        wchar_t Sciezka[MAX_PATH] = {};
        GetModuleFileNameW(FModul, Sciezka, MAX_PATH);
        FSciezka = Sciezka;
    }
    void TearDown() override {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, Klasa);
        if (FModul)
            FreeLibrary(FModul);
    }

    // The default text of the class key or of one of its subkeys; "(brak)" when missing.
    static std::wstring Tekst(const wchar_t* APodklucz, const wchar_t* AWartosc = nullptr) {
        std::wstring Klucz = Klasa;
        if (APodklucz)
            Klucz += std::wstring(L"\\") + APodklucz;
        wchar_t Bufor[1024] = {};
        DWORD Rozmiar = sizeof Bufor;
        if (RegGetValueW(HKEY_CLASSES_ROOT, Klucz.c_str(), AWartosc, RRF_RT_REG_SZ, nullptr, Bufor,
                         &Rozmiar) != ERROR_SUCCESS)
            return L"(brak)";
        return Bufor;
    }
    static void Ustaw(const wchar_t* APodklucz, const std::wstring& ATekst) {
        std::wstring Klucz = Klasa;
        if (APodklucz)
            Klucz += std::wstring(L"\\") + APodklucz;
        ASSERT_EQ(RegSetKeyValueW(HKEY_CLASSES_ROOT, Klucz.c_str(), nullptr, REG_SZ, ATekst.c_str(),
                                  static_cast<DWORD>((ATekst.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }
    static bool JestKlasa() {
        HKEY Klucz = nullptr;
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, Klasa, 0, KEY_READ, &Klucz) != ERROR_SUCCESS)
            return false;
        RegCloseKey(Klucz);
        return true;
    }

    HMODULE FModul = nullptr;
    HRESULT(STDAPICALLTYPE* FRejestruj)() = nullptr;
    HRESULT(STDAPICALLTYPE* FWyrejestruj)() = nullptr;
    std::wstring FSciezka;
};

TEST_F(RejestracjaSerwera, OnAFreeClassItRegistersItselfAndUnregisteringLeavesNothing) {
    ASSERT_EQ(FRejestruj(), S_OK);
    EXPECT_EQ(Tekst(L"InprocServer32"), FSciezka);
    EXPECT_EQ(Tekst(L"InprocServer32", L"ThreadingModel"), L"Apartment");
    ASSERT_EQ(FRejestruj(), S_OK); // again over its own registration
    ASSERT_EQ(FWyrejestruj(), S_OK);
    EXPECT_FALSE(JestKlasa());
    EXPECT_EQ(FWyrejestruj(), S_OK); // nothing left to remove
}

// The real host's registration: a local server, or another in-process one.
TEST_F(RejestracjaSerwera, ItRefusesAClassThatNamesAnotherServerAndLeavesItAsItWas) {
    for (const wchar_t* Rodzaj : {L"LocalServer32", L"InprocServer32"}) {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, Klasa);
        Ustaw(nullptr, L"vornGIS SchemaManager");
        Ustaw(Rodzaj, L"C:\\Program Files\\vornGIS\\vornGIS.exe");
        EXPECT_EQ(FRejestruj(), SELFREG_E_CLASS) << Rodzaj;
        EXPECT_EQ(Tekst(Rodzaj), L"C:\\Program Files\\vornGIS\\vornGIS.exe") << Rodzaj;
        EXPECT_EQ(Tekst(nullptr), L"vornGIS SchemaManager") << Rodzaj;
        if (std::wstring(Rodzaj) == L"LocalServer32")
            EXPECT_EQ(Tekst(L"InprocServer32"), L"(brak)");
        EXPECT_EQ(FWyrejestruj(), S_OK) << Rodzaj;
        EXPECT_EQ(Tekst(Rodzaj), L"C:\\Program Files\\vornGIS\\vornGIS.exe") << Rodzaj;
        EXPECT_EQ(Tekst(nullptr), L"vornGIS SchemaManager") << Rodzaj;
    }
}

// What others added to the class after the registration stays when it is removed.
TEST_F(RejestracjaSerwera, UnregisteringRemovesOnlyWhatRegisteringWrote) {
    ASSERT_EQ(FRejestruj(), S_OK);
    Ustaw(L"ProgID", L"vornGIS.SchemaManager");
    ASSERT_EQ(FWyrejestruj(), S_OK);
    EXPECT_TRUE(JestKlasa());
    EXPECT_EQ(Tekst(L"ProgID"), L"vornGIS.SchemaManager");
    EXPECT_EQ(Tekst(L"InprocServer32"), L"(brak)");
    EXPECT_EQ(Tekst(nullptr), L"(brak)");
}

} // namespace

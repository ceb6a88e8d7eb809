// The COM client against the stand-in's COM server registered under the host's class id:
// a recorded run replayed call for call must reach the server as it was recorded.
//
// The traces are named by the environment (Windows paths): VORN_SLAD_PRZYKLADU, the sample
// drawing's trace, and VORN_SLAD_GRANICZNY, a trace of edge values. Run with OANOCACHE=1, so
// that every BSTR freed goes back to the COM allocator and the allocator's spy can count it.
#include "KlientHosta.h"
#include "OdtworzenieSladu.h"
#include "StandinHost.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

std::string Zmienna(const char* ANazwa) {
    const char* Wartosc = std::getenv(ANazwa);
    if (!Wartosc || !*Wartosc)
        throw std::runtime_error(std::string("brak zmiennej ") + ANazwa);
    return Wartosc;
}

// Counts what the COM allocator hands out and takes back while it is registered.
class TSzpiegAlokatora : public IMallocSpy {
public:
    std::size_t Przydzialy = 0;
    std::set<void*> Zywe;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID AIid, void** AObiekt) override {
        if (IsEqualIID(AIid, IID_IUnknown) || IsEqualIID(AIid, IID_IMallocSpy)) {
            *AObiekt = static_cast<IMallocSpy*>(this);
            return S_OK;
        }
        *AObiekt = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    SIZE_T STDMETHODCALLTYPE PreAlloc(SIZE_T ARozmiar) override { return ARozmiar; }
    void* STDMETHODCALLTYPE PostAlloc(void* AWskaznik) override {
        if (AWskaznik) {
            ++Przydzialy;
            Zywe.insert(AWskaznik);
        }
        return AWskaznik;
    }
    void* STDMETHODCALLTYPE PreFree(void* AWskaznik, BOOL) override {
        Zywe.erase(AWskaznik);
        return AWskaznik;
    }
    void STDMETHODCALLTYPE PostFree(BOOL) override {}
    SIZE_T STDMETHODCALLTYPE PreRealloc(void* AWskaznik, SIZE_T ARozmiar, void** ANowy, BOOL) override {
        Zywe.erase(AWskaznik);
        *ANowy = AWskaznik;
        return ARozmiar;
    }
    void* STDMETHODCALLTYPE PostRealloc(void* AWskaznik, BOOL) override { return PostAlloc(AWskaznik); }
    void* STDMETHODCALLTYPE PreGetSize(void* AWskaznik, BOOL) override { return AWskaznik; }
    SIZE_T STDMETHODCALLTYPE PostGetSize(SIZE_T ARozmiar, BOOL) override { return ARozmiar; }
    void* STDMETHODCALLTYPE PreDidAlloc(void* AWskaznik, BOOL) override { return AWskaznik; }
    int STDMETHODCALLTYPE PostDidAlloc(void*, BOOL, int AWynik) override { return AWynik; }
    void STDMETHODCALLTYPE PreHeapMinimize() override {}
    void STDMETHODCALLTYPE PostHeapMinimize() override {}
};

// BSTRs that a replay of ALinie makes: the texts the client hands in (WideString parameters)
// and the texts the server hands out (out WideStrings), by the host's parameter kinds.
std::size_t OczekiwaneBstr(const std::vector<std::string>& ALinie) {
    std::size_t Wynik = 0;
    for (const auto& Linia : ALinie) {
        const std::string Op = CzytajWywolanie(Linia).Operacja;
        if (Op == "AddText" || Op == "AddElementText")
            Wynik += 2; // Text, FontName
        else if (Op == "ShowProgress" || Op == "GetInfoText")
            Wynik += 1;
        else if (Op == "GetLogonInfo" || Op == "GetSystemLogonInfo")
            Wynik += 3; // Database, UserName, Password
        else if (Op == "GetContextInfo")
            Wynik += 4;
    }
    return Wynik;
}

class SerwerCom : public testing::Test {
protected:
    void SetUp() override {
        FKatalog =
            std::filesystem::temp_directory_path() / ("vorn-com-" + std::to_string(GetCurrentProcessId()));
        std::filesystem::create_directories(FKatalog);
        std::vector<std::string> Brak;
        UstawOpcjeHosta(ParsujOpcjeHosta(Brak)); // no stand-in options: no fallback
    }
    void TearDown() override {
        _putenv_s("VORNGIS_STANDIN_FAIL", "");
        _putenv_s("VORNGIS_STANDIN_OPCJE", "");
        std::error_code Blad;
        std::filesystem::remove_all(FKatalog, Blad);
    }

    // Configures the server's next stand-in for ALinie; returns the trace file it will write.
    std::string Konfiguruj(const std::vector<std::string>& ALinie, const std::string& ANazwa) {
        const std::string Slad = (FKatalog / (ANazwa + ".jsonl")).string();
        const std::string Opcje = (FKatalog / (ANazwa + ".opcje")).string();
        std::ofstream Plik(Opcje, std::ios::binary);
        for (const auto& Opcja : OpcjeStandinDlaSladu(ALinie))
            Plik << Opcja << '\n';
        Plik << "--document=" << Slad << '\n';
        Plik.close();
        EXPECT_TRUE(Plik) << Opcje;
        _putenv_s("VORNGIS_STANDIN_OPCJE", Opcje.c_str());
        std::remove(Slad.c_str());
        return Slad;
    }

    // The host through COM, and not the stand-in.
    static std::shared_ptr<ISchemaManager> Host() {
        auto Manager = CoSchemaManager();
        EXPECT_NE(dynamic_cast<TComSchemaManager*>(Manager.get()), nullptr)
            << "the stand-in's server is not registered under the host's class id";
        return Manager;
    }

    std::filesystem::path FKatalog;
};

TEST_F(SerwerCom, TheSampleDrawingReachesTheServerCallForCall) {
    const auto Linie = CzytajLinie(Zmienna("VORN_SLAD_PRZYKLADU"));
    ASSERT_GT(Linie.size(), 2000u);
    const std::string Slad = Konfiguruj(Linie, "przyklad");
    auto Manager = Host();
    ASSERT_NE(Manager, nullptr);

    TSzpiegAlokatora Szpieg;
    ASSERT_EQ(CoRegisterMallocSpy(&Szpieg), S_OK);
    const auto Roznice = OdtworzSlad(*Manager, Linie);
    ASSERT_EQ(CoRevokeMallocSpy(), S_OK);
    EXPECT_EQ(Roznice, std::vector<std::string>{});
    EXPECT_EQ(Szpieg.Przydzialy, OczekiwaneBstr(Linie));
    EXPECT_EQ(Szpieg.Zywe.size(), 0u) << "BSTRs not freed";
    std::printf("BSTR: %zu allocated through the COM allocator during the replay, %zu not freed\n",
                Szpieg.Przydzialy, Szpieg.Zywe.size());

    Manager.reset(); // the server's stand-in writes its trace when its last reference goes
    EXPECT_EQ(PorownajSlady(Linie, CzytajLinie(Slad)), std::vector<std::string>{});
}

TEST_F(SerwerCom, EdgeValuesReachTheServerBitForBit) {
    const auto Linie = CzytajLinie(Zmienna("VORN_SLAD_GRANICZNY"));
    const std::string Slad = Konfiguruj(Linie, "graniczny");
    _putenv_s("VORNGIS_PASSWORD", "has\xC5\x82o \xC5\xBC\xC3\xB3\xC5\x82w"); // "hasło żółw"
    auto Manager = Host();
    ASSERT_NE(Manager, nullptr);

    TSzpiegAlokatora Szpieg;
    ASSERT_EQ(CoRegisterMallocSpy(&Szpieg), S_OK);
    const auto Roznice = OdtworzSlad(*Manager, Linie);
    std::string Baza, Uzytkownik, Haslo;
    OleCheck(Manager->GetLogonInfo(Baza, Uzytkownik, Haslo), "GetLogonInfo");
    ASSERT_EQ(CoRevokeMallocSpy(), S_OK);
    _putenv_s("VORNGIS_PASSWORD", "");
    EXPECT_EQ(Roznice, std::vector<std::string>{});
    EXPECT_EQ(Haslo, "has\xC5\x82o \xC5\xBC\xC3\xB3\xC5\x82w");
    EXPECT_EQ(Szpieg.Przydzialy, OczekiwaneBstr(Linie) + 3);
    EXPECT_EQ(Szpieg.Zywe.size(), 0u) << "BSTRs not freed";

    Manager.reset();
    auto Zapisane = CzytajLinie(Slad);
    ASSERT_FALSE(Zapisane.empty());
    Zapisane.pop_back(); // the extra GetLogonInfo
    EXPECT_EQ(PorownajSlady(Linie, Zapisane), std::vector<std::string>{});
}

// The same exception as the stand-in gives: the status check names the operation and the status,
// and on Windows adds what the host and the system say of it.
TEST_F(SerwerCom, AFailureInTheServerRaisesTheStandInsException) {
    const auto Linie = CzytajLinie(Zmienna("VORN_SLAD_PRZYKLADU"));
    const std::string Slad = Konfiguruj(Linie, "awaria");
    _putenv_s("VORNGIS_STANDIN_FAIL", "AddText:2");
    auto Manager = Host();
    ASSERT_NE(Manager, nullptr);
    try {
        OdtworzSlad(*Manager, Linie);
        FAIL() << "no exception";
    } catch (const EOleSysError& E) {
        EXPECT_EQ(E.Operacja(), "AddText");
        EXPECT_EQ(E.Status(), E_FAIL);
        // the status, the host's own text (its error object) and the system's text of the status
        const std::string Tekst = E.what();
        const std::string Poczatek = "Wywołanie hosta AddText nie powiodło się (0x80004005): "
                                     "Zastępczy host zgłosił niepowodzenie wywołania. Komunikat systemu: ";
        EXPECT_EQ(Tekst.substr(0, Poczatek.size()), Poczatek);
        EXPECT_GT(Tekst.size(), Poczatek.size()) << Tekst;
    }
    Manager.reset();
    const auto Zapisane = CzytajLinie(Slad);
    ASSERT_FALSE(Zapisane.empty());
    EXPECT_NE(Zapisane.back().find(R"("op":"AddText")"), std::string::npos) << Zapisane.back();
    EXPECT_NE(Zapisane.back().find(R"("failed":true)"), std::string::npos) << Zapisane.back();
}

// The server refuses what the programs never send and records nothing of it.
TEST_F(SerwerCom, TheServerChecksTheFixedArgumentsAndHasNothingAtThePlaceholders) {
    const std::string Slad = Konfiguruj({}, "stale");
    Com::ISchemaManager* Manager = nullptr;
    ASSERT_EQ(CoCreateInstance(Com::CLSID_SchemaManager, nullptr, CLSCTX_INPROC_SERVER,
                               Com::IID_ISchemaManager, reinterpret_cast<void**>(&Manager)),
              S_OK);
    Com::IOLESchema* Schemat = nullptr;
    ASSERT_EQ(Manager->GetActiveSchema(&Schemat), S_OK);
    int Id = -1;
    EXPECT_EQ(Schemat->AddLine(0, 0, 0, 1, 1, 1, 0, 0, VARIANT_FALSE, 0, 0, 0, 0, 0, 0, VARIANT_FALSE, &Id),
              S_OK);
    EXPECT_EQ(Id, 1);
    EXPECT_EQ(Schemat->AddLine(1, 0, 0, 1, 1, 1, 0, 0, VARIANT_FALSE, 0, 0, 0, 0, 0, 0, VARIANT_FALSE, &Id),
              E_INVALIDARG);
    EXPECT_EQ(Schemat->AddLine(0, 0, 0, 1, 1, 1, 0, 0, VARIANT_TRUE, 0, 0, 0, 0, 0, 0, VARIANT_FALSE, &Id),
              E_INVALIDARG);
    EXPECT_EQ(Schemat->ConnectLine(1, 1, 0, VARIANT_TRUE), E_INVALIDARG);
    EXPECT_EQ(Schemat->Pozycja1(), E_NOTIMPL);
    EXPECT_EQ(Schemat->Pozycja67(), E_NOTIMPL);
    EXPECT_EQ(Manager->Pozycja3(), E_NOTIMPL);
    Schemat->Release();
    Manager->Release();
    EXPECT_EQ(
        CzytajLinie(Slad),
        (std::vector<std::string>{
            R"({"op":"GetActiveSchema"})",
            R"({"op":"AddLine","X1":0,"Y1":0,"X2":1,"Y2":1,"LineWidth":1,"LineStyle":0,"LineColor":0,"ObjectId":1})",
        }));
}

} // namespace

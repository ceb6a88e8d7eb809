// The COM client without the host: the methods' positions in the vtable, the texts, and the
// choice of host when the host's class is not registered.
#include "KlientHosta.h"
#include "StandinHost.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <utility>

namespace {

// ---------------------------------------------------------------------------------------
// A COM object made by hand: every vtable entry records its position and fails, so a call
// shows where it landed, independently of the declarations in vornGIS_COM.h.

int GPozycja = 0; // position after IDispatch's seven of the last call; negative: IDispatch's own

// Each instance stores its own N in GPozycja and returns E_FAIL. A failed status plus the stored
// number therefore shows which vtable slot a wrapper's call reached, whatever arguments it passed.
template <int N> HRESULT STDMETHODCALLTYPE Metoda(void*) {
    GPozycja = N;
    return E_FAIL;
}
// Stands in for AddRef and Release in slots 1 and 2. It always answers 1, so a wrapper's releases
// never lead to any destruction of this object, which lives on the test's stack.
ULONG STDMETHODCALLTYPE Licznik(void*) {
    return 1;
}

template <std::size_t... I> std::array<void*, 7 + sizeof...(I)> Tablica(std::index_sequence<I...>) {
    return {
        reinterpret_cast<void*>(&Metoda<-1>), reinterpret_cast<void*>(&Licznik),
        reinterpret_cast<void*>(&Licznik),    reinterpret_cast<void*>(&Metoda<-4>),
        reinterpret_cast<void*>(&Metoda<-5>), reinterpret_cast<void*>(&Metoda<-6>),
        reinterpret_cast<void*>(&Metoda<-7>), reinterpret_cast<void*>(&Metoda<static_cast<int>(I) + 1>)...};
}

// A COM interface pointer points at a word holding the vtable's address. Interfejs returns the
// address of Wskaznik, which points into this object's own Vtbl. Vtbl is declared first, so it is
// built before Wskaznik takes its address. The object must stay in place while the interface is in
// use.
template <std::size_t LiczbaMetod, typename TInterfejs> struct TRecznyObiekt {
    std::array<void*, 7 + LiczbaMetod> Vtbl = Tablica(std::make_index_sequence<LiczbaMetod>());
    void** Wskaznik = Vtbl.data();
    TInterfejs* Interfejs() { return reinterpret_cast<TInterfejs*>(&Wskaznik); }
};

// One case: the operation name the raised error must carry, the expected slot, and the wrapper
// call that should land there.
struct TPozycja {
    const char* Operacja;
    int Pozycja; // as the host gives it
    std::function<HRESULT()> Wywolanie;
};

void SprawdzPozycje(const TPozycja& APrzypadek) {
    // Reset so a call that never reaches the object leaves 0, which no case expects, and the final
    // check fails.
    GPozycja = 0;
    try {
        // OleCheck must turn the E_FAIL into an EOleSysError that keeps both the operation name
        // and the status.
        OleCheck(APrzypadek.Wywolanie(), APrzypadek.Operacja);
        ADD_FAILURE() << APrzypadek.Operacja << ": the failed status raised nothing";
    } catch (const EOleSysError& E) {
        EXPECT_EQ(E.Operacja(), APrzypadek.Operacja);
        EXPECT_EQ(E.Status(), E_FAIL);
    }
    EXPECT_EQ(GPozycja, APrzypadek.Pozycja) << APrzypadek.Operacja;
}

TEST(KlientCom, EveryDocumentMethodIsCalledAtItsPosition) {
    // The document interface gets 67 methods after IDispatch. That covers the highest position
    // checked, 58.
    TRecznyObiekt<67, Com::IOLESchema> Obiekt;
    TComSchema S(TComPtr<Com::IOLESchema>(Obiekt.Interfejs()));
    int Id = 0;
    const TPozycja Przypadki[] = {
        {"AddLine", 2, [&] { return S.AddLine(0, 0, 1, 1, 1, 0, 0, Id); }},
        {"AddText", 3, [&] { return S.AddText("t", 0, 0, 2, "Tahoma", 0, 0, 0, 0, 0, Id); }},
        {"BeginPoints", 4, [&] { return S.BeginPoints(); }},
        {"AddPoint", 5, [&] { return S.AddPoint(1, 2); }},
        {"AddPolygon", 6, [&] { return S.AddPolygon(1, 0, 0, 0, true, false, Id); }},
        {"AddRectangle", 15, [&] { return S.AddRectangle(0, 1, 1, 0, 1, 0, 0, false, 0, 0, -1, Id); }},
        {"AddPolyline", 16, [&] { return S.AddPolyline(1, 0, 0, 0, false, 0, -1, 0, 0, Id); }},
        {"GetElementID", 17, [&] { return S.GetElementID(Id); }},
        {"FinishDrawing", 20, [&] { return S.FinishDrawing(); }},
        {"BeginUpdate", 22, [&] { return S.BeginUpdate(); }},
        {"EndUpdate", 28, [&] { return S.EndUpdate(); }},
        {"AddElementText", 36,
         [&] { return S.AddElementText("t", 0, 0, 2, "Tahoma", 0, 0, 0, 0, 0, 0, Id); }},
        {"ShowProgress", 41, [&] { return S.ShowProgress("p", 100); }},
        {"AttachObject", 57, [&] { return S.AttachObject(1, 2, -1); }},
        {"ConnectLine", 58, [&] { return S.ConnectLine(1, 2, 0); }},
    };
    for (const auto& P : Przypadki)
        SprawdzPozycje(P);
}

TEST(KlientCom, EveryManagerMethodIsCalledAtItsPosition) {
    TRecznyObiekt<16, Com::ISchemaManager> Obiekt;
    TComSchemaManager M(TComPtr<Com::ISchemaManager>(Obiekt.Interfejs()));
    std::shared_ptr<IOLESchema> Schemat;
    std::string A, B, C, D;
    int Liczba = 0;
    const TPozycja Przypadki[] = {
        {"GetActiveSchema", 1, [&] { return M.GetActiveSchema(Schemat); }},
        {"GetInfoText", 2, [&] { return M.GetInfoText(0, A); }},
        {"ReleaseSchema", 9, [&] { return M.ReleaseSchema(); }},
        {"GetLogonInfo", 14, [&] { return M.GetLogonInfo(A, B, C); }},
        {"GetContextInfo", 15, [&] { return M.GetContextInfo(A, B, C, D, Liczba); }},
        {"GetSystemLogonInfo", 16, [&] { return M.GetSystemLogonInfo(A, B, C); }},
    };
    for (const auto& P : Przypadki)
        SprawdzPozycje(P);
    // GetActiveSchema failed, so the wrapper must leave its output pointer empty.
    EXPECT_EQ(Schemat, nullptr);
}

// ---------------------------------------------------------------------------------------

TEST(KlientCom, TextsTravelAsUtf16) {
    // The cases cover an empty text, ASCII, multi-byte characters, a four-byte sequence that
    // becomes two UTF-16 units, and an embedded NUL. The NUL case uses an explicit length of 5, so
    // the std::string keeps the NUL.
    const struct {
        std::string Utf8;
        std::u16string Utf16;
    } Przypadki[] = {
        {"", u""},
        {"K-001", u"K-001"},
        {"\xC5\xBB\xC3\xB3\xC5\x82\xC4\x87", {0x017B, 0x00F3, 0x0142, 0x0107}}, // "Żółć"
        {"\xF0\x9F\x94\x8C", {0xD83D, 0xDD0C}},                                 // U+1F50C, a surrogate pair
        {std::string("a\0b\r\n", 5), {u'a', 0, u'b', u'\r', u'\n'}},
    };
    for (const auto& P : Przypadki) {
        const TBstr B(P.Utf8);
        ASSERT_NE(B.Wartosc(), nullptr);
        // SysStringLen counts UTF-16 units. So the surrogate-pair case expects 2, and the NUL case
        // expects 5: the length is not cut at the NUL.
        ASSERT_EQ(SysStringLen(B.Wartosc()), P.Utf16.size()) << P.Utf8;
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(B.Wartosc()), P.Utf16.size()), P.Utf16);
        EXPECT_EQ(B.Utf8(), P.Utf8);
    }
    // A null BSTR converts to an empty text.
    EXPECT_EQ(TBstr::Utf8(nullptr), "");
}

// ---------------------------------------------------------------------------------------
// The host's class is not registered in this Wine prefix (the check runs this before it
// registers the stand-in's server, and again after it removed it).

TEST(WyborHosta, WithoutTheHostAndWithoutStandInOptionsTheUserIsToldWhy) {
    std::vector<std::string> Brak;
    UstawOpcjeHosta(ParsujOpcjeHosta(Brak));
    EXPECT_EQ(ComSchemaManager(), nullptr);
    try {
        CoSchemaManager();
        FAIL() << "no message";
    } catch (const EBrakHosta& E) {
        const std::string Tekst = E.what();
        EXPECT_NE(Tekst.find("vornGIS"), std::string::npos) << Tekst;
        EXPECT_NE(Tekst.find("nie jest uruchomiony albo nie jest zainstalowany"), std::string::npos) << Tekst;
        // The message must name the host's class id as well as the program.
        EXPECT_NE(Tekst.find("{10DC5A95-F82B-4082-A6A6-002826F8B192}"), std::string::npos) << Tekst;
    }
}

TEST(WyborHosta, WithoutTheHostTheStandInOptionsGiveTheStandIn) {
    std::vector<std::string> Argumenty = {"--element", "5"};
    UstawOpcjeHosta(ParsujOpcjeHosta(Argumenty));
    const auto Manager = CoSchemaManager();
    EXPECT_EQ(Manager, OstatniStandin());
    std::shared_ptr<IOLESchema> Schemat;
    int ElementId = 0;
    OleCheck(Manager->GetActiveSchema(Schemat), "GetActiveSchema");
    OleCheck(Schemat->GetElementID(ElementId), "GetElementID");
    EXPECT_EQ(ElementId, 5);
    ZwolnijStandin();
}

} // namespace

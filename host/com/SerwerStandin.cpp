// The stand-in host as an in-process COM server under the host's class id: the host's COM
// interfaces over the stand-in's recording core (no Qt). It lets the COM client be checked
// without the host: what reached the server is the stand-in's call trace.
//
// The server's stand-in is configured like a program's, by the stand-in's options, one per line
// in the UTF-8 file named by the environment variable VORNGIS_STANDIN_OPCJE (for example
// "--element" and "1" on two lines, "--document=C:\slad.jsonl" on one). VORNGIS_STANDIN_FAIL
// and VORNGIS_PASSWORD act as in the programs.
//
// A call whose fixed arguments (the host's zeros and Falses) are not what the programs pass
// is refused with E_INVALIDARG and not recorded; a placeholder position answers E_NOTIMPL.
#include "Bstr.h"
#include "StandinHost.h"
#include "vornGIS_COM.h"

#include <olectl.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Set once in DllMain on process attach. SciezkaModulu passes it to GetModuleFileNameW, so
// registration writes this DLL's own path and not the path of the program that loaded it.
HMODULE GModul = nullptr;
// Raised by every TObiektCom constructor and by LockServer(TRUE), lowered by each destructor and
// by LockServer(FALSE); DllCanUnloadNow answers S_OK only at zero. Example: one manager, one
// schema handed out and one lock give 3, and the module stays loaded until all three are gone.
std::atomic<long> GObiekty{0}; // live objects and class-factory locks

// The text of a failure for the client's GetErrorInfo; the status is the failure itself.
HRESULT ZText(HRESULT AStatus, const std::string& ATekst) {
    // If the error object cannot be made, the failed status is still returned unchanged; the
    // client then gets no text with it.
    ICreateErrorInfo* Tworca = nullptr;
    if (FAILED(CreateErrorInfo(&Tworca)))
        return AStatus;
    // Two passes of MultiByteToWideChar: the first, with no buffer, returns the count of UTF-16
    // units needed and sizes the string; the second fills it. Example: "żółw" is 7 UTF-8 bytes but
    // 4 UTF-16 units, so the string gets 4.
    std::wstring Tekst(static_cast<std::size_t>(MultiByteToWideChar(
                           CP_UTF8, 0, ATekst.data(), static_cast<int>(ATekst.size()), nullptr, 0)),
                       L'\0');
    MultiByteToWideChar(CP_UTF8, 0, ATekst.data(), static_cast<int>(ATekst.size()), Tekst.data(),
                        static_cast<int>(Tekst.size()));
    // std::wstring keeps a terminating null after the converted units, which SetDescription needs
    // because it takes a plain pointer and no length.
    Tworca->SetDescription(Tekst.data());
    // SetSource takes a non-const pointer, so the literal is cast.
    Tworca->SetSource(const_cast<wchar_t*>(L"vornGIS (zastępczy host)"));
    IErrorInfo* Informacja = nullptr;
    // SetErrorInfo wants an IErrorInfo, which the creator object also implements. It sets the
    // thread's error object, which the client reads with GetErrorInfo after this failed call.
    if (SUCCEEDED(Tworca->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&Informacja)))) {
        SetErrorInfo(0, Informacja);
        Informacja->Release();
    }
    // SetErrorInfo took its own reference, so the error object outlives both releases here.
    Tworca->Release();
    return AStatus;
}

// Any exception stays in the server: the client gets a failed status, and the text of the
// failure through its error object.
template <typename F> HRESULT Chron(F AWywolanie) {
    // Success statuses, S_FALSE included, pass through unchanged.
    try {
        const HRESULT Status = AWywolanie();
        // A failure reported without an exception still gets a generic text, so the client finds
        // an error object for every failed call that went through Chron.
        if (FAILED(Status))
            return ZText(Status, "Zastępczy host zgłosił niepowodzenie wywołania");
        return Status;
    } catch (const std::bad_alloc&) {
        // bad_alloc is caught ahead of std::exception, of which it is one. No text is built here,
        // since building one would need more memory.
        return E_OUTOFMEMORY;
    } catch (const std::exception& E) {
        return ZText(E_FAIL, E.what());
    } catch (...) {
        // Exceptions not derived from std::exception carry no text, so only E_FAIL is returned.
        return E_FAIL;
    }
}

// True only when every integer is 0 and every VARIANT_BOOL is exactly VARIANT_FALSE. The integers
// widen to int64, so the 64-bit fixed arguments of AddRectangle and AddPolyline fit the same list.
// An empty list passes, as ConnectLine uses for its integers. Example: Zera({0, 3},
// {VARIANT_FALSE}) is false at the 3.
bool Zera(std::initializer_list<std::int64_t> AZera, std::initializer_list<VARIANT_BOOL> AFalsze) {
    for (const auto Zero : AZera)
        if (Zero != 0)
            return false;
    for (const auto Falsz : AFalsze)
        if (Falsz != VARIANT_FALSE)
            return false;
    return true;
}

// AWynik is true for any nonzero value, but only VARIANT_FALSE (0) and VARIANT_TRUE (-1) are
// accepted. A caller passing 1 is refused with E_INVALIDARG.
bool WordBool(VARIANT_BOOL A, bool& AWynik) {
    AWynik = A != VARIANT_FALSE;
    return A == VARIANT_FALSE || A == VARIANT_TRUE;
}

// Reference counting and QueryInterface for one interface over IDispatch.
template <typename TInterfejs> class TObiektCom : public TInterfejs {
public:
    // The object starts with one reference, held by its creator, which either hands it to the
    // client or releases it after QueryInterface.
    TObiektCom(const GUID& AIid) : FIid(AIid) { ++GObiekty; }
    virtual ~TObiektCom() { --GObiekty; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID AIid, void** AObiekt) override {
        if (!AObiekt)
            return E_POINTER;
        // IUnknown, IDispatch and the interface's own id are all answered with the same pointer,
        // so identity checks through IUnknown hold. The AddRef is the caller's new reference.
        if (IsEqualIID(AIid, IID_IUnknown) || IsEqualIID(AIid, IID_IDispatch) || IsEqualIID(AIid, FIid)) {
            *AObiekt = static_cast<TInterfejs*>(this);
            this->AddRef();
            return S_OK;
        }
        *AObiekt = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++FLicznik; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The decrement is atomic, so only the call that reaches zero deletes. The result is kept
        // in Wynik because the member is gone after delete. The virtual destructor lets delete
        // this release the derived class's shared pointers.
        const ULONG Wynik = --FLicznik;
        if (Wynik == 0)
            delete this;
        return Wynik;
    }
    // Early-bound only: no type information, no late binding.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* ALiczba) override {
        if (!ALiczba)
            return E_POINTER;
        *ALiczba = 0;
        // A count of zero tells the client there is no type information to ask for; GetTypeInfo
        // below answers E_NOTIMPL.
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

private:
    // The interface id this object answers besides IUnknown and IDispatch, chosen by the derived
    // class.
    GUID FIid;
    std::atomic<ULONG> FLicznik{1};
};

class TSerwerSchema : public TObiektCom<Com::IOLESchema> {
public:
    TSerwerSchema(std::shared_ptr<TStandinSchemaManager> AManager, std::shared_ptr<::IOLESchema> ASchemat)
        : TObiektCom(Com::IID_IOLESchema), FManager(std::move(AManager)), FSchemat(std::move(ASchemat)) {}

    HRESULT STDMETHODCALLTYPE AddLine(int Zero1, double X1, double Y1, double X2, double Y2, int LineWidth,
                                      int LineStyle, int LineColor, VARIANT_BOOL Falsz1, int Zero2, int Zero3,
                                      int Zero4, int Zero5, int Zero6, int Zero7, VARIANT_BOOL Falsz2,
                                      int* ObjectId) override {
        if (!ObjectId)
            return E_POINTER;
        if (!Zera({Zero1, Zero2, Zero3, Zero4, Zero5, Zero6, Zero7}, {Falsz1, Falsz2}))
            return E_INVALIDARG;
        // The lambda captures by reference; Chron calls it at once, within this call.
        return Chron(
            [&] { return FSchemat->AddLine(X1, Y1, X2, Y2, LineWidth, LineStyle, LineColor, *ObjectId); });
    }
    HRESULT STDMETHODCALLTYPE AddText(int Zero1, BSTR Text, double X, double Y, double Height, double Zero2,
                                      BSTR FontName, int HorzAlign, int VertAlign, int Zero3, double Angle,
                                      int Zero4, int TextFlags, int TextElementId, int Zero5, int Zero6,
                                      int Zero7, int Zero8, VARIANT_BOOL Falsz, int* ObjectId) override {
        if (!ObjectId)
            return E_POINTER;
        // Zero2 is a double, so it is checked apart from the integer list. Exactly 0.0 passes, and
        // so does -0.0, which compares equal.
        if (!Zera({Zero1, Zero3, Zero4, Zero5, Zero6, Zero7, Zero8}, {Falsz}) || Zero2 != 0.0)
            return E_INVALIDARG;
        return Chron([&] {
            return FSchemat->AddText(TBstr::Utf8(Text), X, Y, Height, TBstr::Utf8(FontName), HorzAlign,
                                     VertAlign, Angle, TextFlags, TextElementId, *ObjectId);
        });
    }
    HRESULT STDMETHODCALLTYPE BeginPoints() override {
        return Chron([&] { return FSchemat->BeginPoints(); });
    }
    HRESULT STDMETHODCALLTYPE AddPoint(double X, double Y) override {
        return Chron([&] { return FSchemat->AddPoint(X, Y); });
    }
    HRESULT STDMETHODCALLTYPE AddPolygon(int Zero1, int LineWidth, int LineStyle, int LineColor,
                                         int FillColor, VARIANT_BOOL Closed, VARIANT_BOOL Filled, int Zero2,
                                         int Zero3, int Zero4, int Zero5, int Zero6, VARIANT_BOOL Falsz,
                                         int* ObjectId) override {
        // Closed and Filled are turned into C++ bool before the call. They must be exactly
        // VARIANT_TRUE or VARIANT_FALSE, while the fixed Falsz must be VARIANT_FALSE.
        bool BClosed = false, BFilled = false;
        if (!ObjectId)
            return E_POINTER;
        if (!Zera({Zero1, Zero2, Zero3, Zero4, Zero5, Zero6}, {Falsz}) || !WordBool(Closed, BClosed) ||
            !WordBool(Filled, BFilled))
            return E_INVALIDARG;
        return Chron([&] {
            return FSchemat->AddPolygon(LineWidth, LineStyle, LineColor, FillColor, BClosed, BFilled,
                                        *ObjectId);
        });
    }
    HRESULT STDMETHODCALLTYPE AddRectangle(int Zero1, double Left, double Top, double Right, double Bottom,
                                           int LineWidth, int LineStyle, int LineColor, VARIANT_BOOL Filled,
                                           int FillColor, int SchemaType, int ElementId, std::int64_t Zero64,
                                           int Zero2, int Zero3, int Zero4, int Zero5, int Zero6, int Zero7,
                                           int Zero8, VARIANT_BOOL Falsz1, VARIANT_BOOL Falsz2,
                                           int* ObjectId) override {
        bool BFilled = false;
        if (!ObjectId)
            return E_POINTER;
        // Zero64 goes into the int64 list without narrowing, so a nonzero upper half is refused
        // too. Example: 0x100000000 would read as 0 if cast to int, but it fails here.
        if (!Zera({Zero1, Zero64, Zero2, Zero3, Zero4, Zero5, Zero6, Zero7, Zero8}, {Falsz1, Falsz2}) ||
            !WordBool(Filled, BFilled))
            return E_INVALIDARG;
        return Chron([&] {
            return FSchemat->AddRectangle(Left, Top, Right, Bottom, LineWidth, LineStyle, LineColor, BFilled,
                                          FillColor, SchemaType, ElementId, *ObjectId);
        });
    }
    HRESULT STDMETHODCALLTYPE AddPolyline(int Zero1, int LineWidth, int LineStyle, int LineColor,
                                          int FillColor, VARIANT_BOOL Closed, VARIANT_BOOL Falsz1,
                                          int SchemaType, int ElementId, std::int64_t Zero64, int ShapeKind,
                                          int ShapeVariant, int Zero2, int Zero3, int Zero4, int Zero5,
                                          int Zero6, int Zero7, VARIANT_BOOL Falsz2, int Zero8, int Zero9,
                                          int Zero10, VARIANT_BOOL Falsz3, int* ObjectId) override {
        bool BClosed = false;
        if (!ObjectId)
            return E_POINTER;
        // Eleven integers and three VARIANT_BOOLs are fixed here, more than in any other method.
        // ShapeKind and ShapeVariant sit among them and are passed on, not checked.
        if (!Zera({Zero1, Zero64, Zero2, Zero3, Zero4, Zero5, Zero6, Zero7, Zero8, Zero9, Zero10},
                  {Falsz1, Falsz2, Falsz3}) ||
            !WordBool(Closed, BClosed))
            return E_INVALIDARG;
        return Chron([&] {
            return FSchemat->AddPolyline(LineWidth, LineStyle, LineColor, FillColor, BClosed, SchemaType,
                                         ElementId, ShapeKind, ShapeVariant, *ObjectId);
        });
    }
    HRESULT STDMETHODCALLTYPE GetElementID(int* ElementId) override {
        if (!ElementId)
            return E_POINTER;
        return Chron([&] { return FSchemat->GetElementID(*ElementId); });
    }
    HRESULT STDMETHODCALLTYPE FinishDrawing() override {
        return Chron([&] { return FSchemat->FinishDrawing(); });
    }
    HRESULT STDMETHODCALLTYPE BeginUpdate() override {
        return Chron([&] { return FSchemat->BeginUpdate(); });
    }
    HRESULT STDMETHODCALLTYPE EndUpdate() override {
        return Chron([&] { return FSchemat->EndUpdate(); });
    }
    HRESULT STDMETHODCALLTYPE AddElementText(int Zero1, BSTR Text, double X, double Y, double Height,
                                             double Zero2, BSTR FontName, int HorzAlign, int VertAlign,
                                             int Zero3, double Angle, int Zero4, int TextFlags,
                                             int SchemaType, int ElementId, int Zero5, int Zero6, int Zero7,
                                             int Zero8, int Zero9, VARIANT_BOOL Falsz1, VARIANT_BOOL Falsz2,
                                             int* ObjectId) override {
        if (!ObjectId)
            return E_POINTER;
        // This has the same shape as AddText, with SchemaType and ElementId in place of
        // TextElementId, and one more fixed integer and one more fixed False.
        if (!Zera({Zero1, Zero3, Zero4, Zero5, Zero6, Zero7, Zero8, Zero9}, {Falsz1, Falsz2}) || Zero2 != 0.0)
            return E_INVALIDARG;
        return Chron([&] {
            return FSchemat->AddElementText(TBstr::Utf8(Text), X, Y, Height, TBstr::Utf8(FontName), HorzAlign,
                                            VertAlign, Angle, TextFlags, SchemaType, ElementId, *ObjectId);
        });
    }
    // ShowProgress and AttachObject have no fixed arguments, so they forward as they come.
    HRESULT STDMETHODCALLTYPE ShowProgress(BSTR Text, int Value) override {
        return Chron([&] { return FSchemat->ShowProgress(TBstr::Utf8(Text), Value); });
    }
    HRESULT STDMETHODCALLTYPE AttachObject(int ParentObjectId, int ObjectId, int Mode) override {
        return Chron([&] { return FSchemat->AttachObject(ParentObjectId, ObjectId, Mode); });
    }
    // ConnectLine's only fixed argument is a False, hence the empty integer list.
    HRESULT STDMETHODCALLTYPE ConnectLine(int TargetObjectId, int LineObjectId, int PointIndex,
                                          VARIANT_BOOL Falsz) override {
        if (!Zera({}, {Falsz}))
            return E_INVALIDARG;
        return Chron([&] { return FSchemat->ConnectLine(TargetObjectId, LineObjectId, PointIndex); });
    }

private:
    std::shared_ptr<TStandinSchemaManager> FManager;
    std::shared_ptr<::IOLESchema> FSchemat;
};

class TSerwerSchemaManager : public TObiektCom<Com::ISchemaManager> {
public:
    explicit TSerwerSchemaManager(std::shared_ptr<TStandinSchemaManager> AManager)
        : TObiektCom(Com::IID_ISchemaManager), FManager(std::move(AManager)) {}

    HRESULT STDMETHODCALLTYPE GetActiveSchema(Com::IOLESchema** Schema) override {
        // After the null check the out is cleared, so every failure path, an exception inside
        // Chron included, leaves the client a null.
        if (!Schema)
            return E_POINTER;
        *Schema = nullptr;
        return Chron([&] {
            std::shared_ptr<::IOLESchema> Schemat;
            const HRESULT Status = FManager->GetActiveSchema(Schemat);
            if (SUCCEEDED(Status))
                *Schema = new TSerwerSchema(FManager, std::move(Schemat));
            return Status;
        });
    }
    HRESULT STDMETHODCALLTYPE GetInfoText(int Index, BSTR* Text) override {
        // One out text. Teksty does the null check, the clearing and the conversion to a BSTR.
        return Teksty({Text}, [&](std::string* ATeksty) { return FManager->GetInfoText(Index, ATeksty[0]); });
    }
    HRESULT STDMETHODCALLTYPE ReleaseSchema() override {
        return Chron([&] { return FManager->ReleaseSchema(); });
    }
    HRESULT STDMETHODCALLTYPE GetLogonInfo(BSTR* Database, BSTR* UserName, BSTR* Password) override {
        return Teksty({Database, UserName, Password}, [&](std::string* ATeksty) {
            return FManager->GetLogonInfo(ATeksty[0], ATeksty[1], ATeksty[2]);
        });
    }
    HRESULT STDMETHODCALLTYPE GetContextInfo(BSTR* Info1, BSTR* Info2, BSTR* Info3, BSTR* Info4,
                                             int* Value) override {
        // Value is checked before Teksty, so a null int* returns before any BSTR out is touched.
        if (!Value)
            return E_POINTER;
        return Teksty({Info1, Info2, Info3, Info4}, [&](std::string* ATeksty) {
            return FManager->GetContextInfo(ATeksty[0], ATeksty[1], ATeksty[2], ATeksty[3], *Value);
        });
    }
    HRESULT STDMETHODCALLTYPE GetSystemLogonInfo(BSTR* Database, BSTR* UserName, BSTR* Password) override {
        return Teksty({Database, UserName, Password}, [&](std::string* ATeksty) {
            return FManager->GetSystemLogonInfo(ATeksty[0], ATeksty[1], ATeksty[2]);
        });
    }

private:
    // A call with out texts: every out BSTR is set (nullptr on failure); on success each holds a
    // new BSTR that the caller frees.
    template <typename F> HRESULT Teksty(std::initializer_list<BSTR*> AWyjscia, F AWywolanie) {
        for (BSTR* Wyjscie : AWyjscia) {
            if (!Wyjscie)
                return E_POINTER;
            *Wyjscie = nullptr;
        }
        return Chron([&] {
            // One string per out, in the listed order; the lambda writes them by index.
            std::vector<std::string> Teksty(AWyjscia.size());
            const HRESULT Status = AWywolanie(Teksty.data());
            // On failure the outs stay null, and freeing a null BSTR with SysFreeString does
            // nothing.
            if (FAILED(Status))
                return Status;
            std::vector<TBstr> Bstr;
            Bstr.reserve(Teksty.size());
            for (const auto& Tekst : Teksty)
                Bstr.emplace_back(Tekst); // all made before any is handed out: nothing leaks on bad_alloc
            auto Wyjscie = AWyjscia.begin();
            // Each made BSTR goes to its out pointer in the order the outs were listed: ATeksty[0]
            // goes to the first.
            for (auto& B : Bstr)
                **Wyjscie++ = B.Oddaj();
            return Status;
        });
    }

    std::shared_ptr<TStandinSchemaManager> FManager;
};

// The stand-in's options from the file named by VORNGIS_STANDIN_OPCJE.
TOpcjeHosta OpcjeSerwera() {
    const char* Plik = std::getenv("VORNGIS_STANDIN_OPCJE");
    // An unset or empty variable means no option file. The options then come from OpcjeHosta, with
    // the trace still forced on.
    if (!Plik || !*Plik) {
        TOpcjeHosta Opcje = OpcjeHosta();
        Opcje.SladZawsze = true;
        return Opcje;
    }
    // Binary mode lets the "\r" of CRLF lines reach the loop, where it is trimmed, so files with
    // either line ending read the same.
    std::ifstream Wejscie(Plik, std::ios::binary);
    if (!Wejscie)
        throw std::runtime_error(std::string("Nie można odczytać opcji zastępczego hosta ") + Plik);
    std::vector<std::string> Argumenty;
    for (std::string Linia; std::getline(Wejscie, Linia);) {
        if (!Linia.empty() && Linia.back() == '\r')
            Linia.pop_back();
        // Blank lines are dropped, so a trailing newline adds no empty argument.
        if (!Linia.empty())
            Argumenty.push_back(Linia);
    }
    // Anything ParsujOpcjeHosta leaves in Argumenty is refused, naming the first leftover.
    // CreateInstance's Chron turns that into E_FAIL with this text.
    TOpcjeHosta Opcje = ParsujOpcjeHosta(Argumenty);
    if (!Argumenty.empty())
        throw std::invalid_argument("Nieznana opcja zastępczego hosta " + Argumenty.front());
    Opcje.SladZawsze = true; // the server records what reached it, a failed run included
    return Opcje;
}

// A static object that is never deleted. AddRef and Release return constants and count nothing;
// the module's lifetime rests on GObiekty alone.
class TFabryka : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID AIid, void** AObiekt) override {
        if (!AObiekt)
            return E_POINTER;
        // No AddRef here, since the factory counts no references.
        if (IsEqualIID(AIid, IID_IUnknown) || IsEqualIID(AIid, IID_IClassFactory)) {
            *AObiekt = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *AObiekt = nullptr;
        return E_NOINTERFACE;
    }
    // One factory for the life of the module.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* AZewnetrzny, REFIID AIid, void** AObiekt) override {
        if (!AObiekt)
            return E_POINTER;
        *AObiekt = nullptr;
        // Aggregation is refused because TObiektCom's QueryInterface never delegates to an outer
        // unknown.
        if (AZewnetrzny)
            return CLASS_E_NOAGGREGATION;
        return Chron([&] {
            // Options are read for each new instance, so a bad option file fails creation with its
            // text. The manager starts with the creator's one reference.
            auto* Manager = new TSerwerSchemaManager(std::make_shared<TStandinSchemaManager>(OpcjeSerwera()));
            const HRESULT Status = Manager->QueryInterface(AIid, AObiekt);
            // Releasing the creator's reference leaves only the client's. If QueryInterface
            // refused the id, this Release reaches zero and deletes the manager. Example: asking
            // for IID_IClassFactory gives E_NOINTERFACE and leaves no live object.
            Manager->Release();
            return Status;
        });
    }
    // Locks count together with live objects in GObiekty, so a locked server stays loaded with no
    // object alive.
    HRESULT STDMETHODCALLTYPE LockServer(BOOL AZablokuj) override {
        if (AZablokuj)
            ++GObiekty;
        else
            --GObiekty;
        return S_OK;
    }
};

// DllGetClassObject hands out this object's address for every request it accepts.
TFabryka GFabryka;

// The class key below HKEY_CLASSES_ROOT, used both by registration and by removal.
const wchar_t* const KluczKlasy = L"CLSID\\{10DC5A95-F82B-4082-A6A6-002826F8B192}";

// The size in bytes includes the terminating null, which REG_SZ needs. Example: L"Apartment" is 9
// characters, so 20 bytes are written.
HRESULT Zapisz(HKEY AKlucz, const wchar_t* ANazwa, const std::wstring& AWartosc) {
    return HRESULT_FROM_WIN32(RegSetValueExW(AKlucz, ANazwa, 0, REG_SZ,
                                             reinterpret_cast<const BYTE*>(AWartosc.c_str()),
                                             static_cast<DWORD>((AWartosc.size() + 1) * sizeof(wchar_t))));
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE AModul, DWORD APowod, LPVOID) {
    if (APowod == DLL_PROCESS_ATTACH) {
        GModul = AModul;
        // Thread attach and detach notices are turned off, since nothing here handles them.
        DisableThreadLibraryCalls(AModul);
    }
    return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID AKlasa, REFIID AIid, void** AObiekt) {
    if (!AObiekt)
        return E_POINTER;
    *AObiekt = nullptr;
    // Only the host's class id is served; any other class gets CLASS_E_CLASSNOTAVAILABLE.
    if (!IsEqualCLSID(AKlasa, Com::CLSID_SchemaManager))
        return CLASS_E_CLASSNOTAVAILABLE;
    // The factory answers only IUnknown and IClassFactory.
    return GFabryka.QueryInterface(AIid, AObiekt);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() {
    // S_FALSE while any object or lock is alive keeps COM from unloading the DLL while they still
    // need it.
    return GObiekty == 0 ? S_OK : S_FALSE;
}

namespace {

// Written as the class key's default value only when that value is absent. UsunSwojeWpisy deletes
// the value only when it equals this text, so another server's description stays.
const wchar_t* const OpisKlasy = L"vornGIS SchemaManager (zastępczy host)";

std::wstring SciezkaModulu() {
    // The buffer starts at MAX_PATH and doubles while GetModuleFileNameW fills it completely,
    // which is how that call shows truncation. Example: a 300-character path returns 260 at first,
    // then 300 in a 520 buffer, and the string is cut to 300.
    std::wstring Sciezka(MAX_PATH, L'\0');
    for (;;) {
        const DWORD Dlugosc = GetModuleFileNameW(GModul, Sciezka.data(), static_cast<DWORD>(Sciezka.size()));
        // Zero means failure. The callers turn this exception into an HRESULT taken from
        // GetLastError.
        if (Dlugosc == 0)
            throw std::runtime_error("GetModuleFileNameW");
        if (Dlugosc < Sciezka.size()) {
            Sciezka.resize(Dlugosc);
            return Sciezka;
        }
        Sciezka.resize(Sciezka.size() * 2);
    }
}

// The default text value of a key below AKlucz (AKlucz itself when APodklucz is null);
// nothing when the key or the value does not exist.
std::optional<std::wstring> Wartosc(HKEY AKlucz, const wchar_t* APodklucz) {
    DWORD Rozmiar = 0;
    // The first call only asks for the size in bytes. RRF_NOEXPAND lets REG_EXPAND_SZ be read as
    // written, alongside REG_SZ.
    if (RegGetValueW(AKlucz, APodklucz, nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr,
                     nullptr, &Rozmiar) != ERROR_SUCCESS)
        return std::nullopt;
    // The buffer is the reported bytes plus one character, and the second call is given the
    // buffer's full size in bytes.
    std::wstring Tekst(Rozmiar / sizeof(wchar_t) + 1, L'\0');
    Rozmiar = static_cast<DWORD>(Tekst.size() * sizeof(wchar_t));
    if (RegGetValueW(AKlucz, APodklucz, nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr,
                     Tekst.data(), &Rozmiar) != ERROR_SUCCESS)
        return std::nullopt;
    // The text is cut at the first null, dropping the terminator and the spare character. An empty
    // value gives an empty string, which still counts as present.
    Tekst.resize(wcsnlen(Tekst.c_str(), Tekst.size()));
    return Tekst;
}

// An ordinal comparison that ignores case, with no locale. Lengths must match, so "C:\a.dll"
// matches "c:\A.DLL", but a short 8.3 name of the same file does not.
bool TaSamaSciezka(const std::wstring& A, const std::wstring& B) {
    return CompareStringOrdinal(A.c_str(), static_cast<int>(A.size()), B.c_str(), static_cast<int>(B.size()),
                                TRUE) == CSTR_EQUAL;
}

// Removes what registering wrote and nothing else: the InprocServer32 key while it names this
// DLL, the class's description while it is ours, and the class key when nothing else is left
// in it. What another server (the real host) registered under the class stays as it is.
HRESULT UsunSwojeWpisy(const std::wstring& ASciezka) {
    HKEY Klasa = nullptr;
    // A missing class key means there is nothing to remove, which counts as success.
    LSTATUS Status = RegOpenKeyExW(HKEY_CLASSES_ROOT, KluczKlasy, 0, KEY_READ | KEY_WRITE, &Klasa);
    if (Status == ERROR_FILE_NOT_FOUND)
        return S_OK;
    if (Status != ERROR_SUCCESS)
        return HRESULT_FROM_WIN32(Status);
    // Only an InprocServer32 naming this DLL is deleted, together with everything under it. A
    // different path leaves Status at success and the key untouched.
    if (const auto Serwer = Wartosc(Klasa, L"InprocServer32"); Serwer && TaSamaSciezka(*Serwer, ASciezka))
        Status = RegDeleteTreeW(Klasa, L"InprocServer32");
    // The description is examined only if the step before it did not fail.
    if (Status == ERROR_SUCCESS)
        if (const auto Opis = Wartosc(Klasa, nullptr); Opis && *Opis == OpisKlasy)
            Status = RegDeleteValueW(Klasa, nullptr);
    DWORD Podklucze = 0, Wartosci = 0;
    // The key counts as empty only when the query succeeds and shows no subkeys and no values. A
    // description left by another server keeps the key.
    const bool Pusta = Status == ERROR_SUCCESS &&
                       RegQueryInfoKeyW(Klasa, nullptr, nullptr, nullptr, &Podklucze, nullptr, nullptr,
                                        &Wartosci, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
                       Podklucze == 0 && Wartosci == 0;
    // The handle is closed before the key itself is deleted by path.
    RegCloseKey(Klasa);
    if (Status == ERROR_SUCCESS && Pusta)
        Status = RegDeleteKeyW(HKEY_CLASSES_ROOT, KluczKlasy);
    // ERROR_FILE_NOT_FOUND counts as done, so unregistering twice, or after the key was removed
    // elsewhere, still succeeds.
    return Status == ERROR_SUCCESS || Status == ERROR_FILE_NOT_FOUND ? S_OK : HRESULT_FROM_WIN32(Status);
}

} // namespace

// HKEY_CLASSES_ROOT\CLSID\{class id}\InprocServer32: this DLL, apartment threaded. Refused
// (SELFREG_E_CLASS) when the class names another server already, in-process or local: the real
// host's registration is never overwritten.
extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
    std::wstring Sciezka;
    try {
        Sciezka = SciezkaModulu();
    } catch (const std::exception&) {
        return HRESULT_FROM_WIN32(GetLastError());
    }
    HKEY Klasa = nullptr, Serwer = nullptr;
    // RegCreateKeyExW also opens an existing key, so a class already registered by another server
    // is examined below before anything is written.
    HRESULT Status = HRESULT_FROM_WIN32(RegCreateKeyExW(HKEY_CLASSES_ROOT, KluczKlasy, 0, nullptr, 0,
                                                        KEY_READ | KEY_WRITE, nullptr, &Klasa, nullptr));
    if (FAILED(Status))
        return Status;
    // True when the subkey exists and its default value is not this DLL's path; a subkey with no
    // default value counts as another server's. Example: an InprocServer32 naming this DLL from an
    // earlier registration gives false, so registering again succeeds.
    const auto InnySerwer = [&](const wchar_t* APodklucz) {
        const auto Nazwa = Wartosc(Klasa, APodklucz);
        HKEY Klucz = nullptr;
        // The subkey's existence is tested apart from its value, because Wartosc returns nothing
        // both for a missing key and for a key without a value.
        const bool Jest = RegOpenKeyExW(Klasa, APodklucz, 0, KEY_READ, &Klucz) == ERROR_SUCCESS;
        if (Klucz)
            RegCloseKey(Klucz);
        return Jest && !(Nazwa && TaSamaSciezka(*Nazwa, Sciezka));
    };
    // LocalServer32 is checked too, because an out-of-process registration also answers this class
    // id.
    if (InnySerwer(L"LocalServer32") || InnySerwer(L"InprocServer32")) {
        RegCloseKey(Klasa);
        return SELFREG_E_CLASS;
    }
    // An existing description is kept, whoever wrote it.
    if (!Wartosc(Klasa, nullptr))
        Status = Zapisz(Klasa, nullptr, OpisKlasy);
    // Each step runs only if all steps before it succeeded, and the first failure is what is
    // returned.
    if (SUCCEEDED(Status))
        Status = HRESULT_FROM_WIN32(
            RegCreateKeyExW(Klasa, L"InprocServer32", 0, nullptr, 0, KEY_WRITE, nullptr, &Serwer, nullptr));
    if (SUCCEEDED(Status))
        Status = Zapisz(Serwer, nullptr, Sciezka);
    // Apartment tells COM to create these objects in a single-threaded apartment and to marshal
    // calls that come from other apartments.
    if (SUCCEEDED(Status))
        Status = Zapisz(Serwer, L"ThreadingModel", L"Apartment");
    // Serwer stays null if its creation failed, so only a key that was opened gets closed.
    if (Serwer)
        RegCloseKey(Serwer);
    RegCloseKey(Klasa);
    // A failed registration removes what it wrote, following the same rules as unregistering. The
    // original failure is returned, not the cleanup's status.
    if (FAILED(Status))
        UsunSwojeWpisy(Sciezka);
    return Status;
}

// Removes only what DllRegisterServer wrote (see UsunSwojeWpisy).
extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
    try {
        return UsunSwojeWpisy(SciezkaModulu());
    } catch (const std::exception&) {
        return HRESULT_FROM_WIN32(GetLastError());
    }
}

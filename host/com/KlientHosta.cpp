#include "KlientHosta.h"

#include "StandinHost.h"

namespace {

constexpr VARIANT_BOOL Falsz = VARIANT_FALSE;

VARIANT_BOOL WordBool(bool A) {
    return A ? VARIANT_TRUE : VARIANT_FALSE;
}

// Hands an out value over only when the host reports success.
template <typename T> HRESULT Oddaj(HRESULT AStatus, const T& AWartosc, T& ACel) {
    if (SUCCEEDED(AStatus))
        ACel = AWartosc;
    return AStatus;
}

HRESULT OddajTeksty(HRESULT AStatus, std::initializer_list<std::pair<const TBstr*, std::string*>> ATeksty) {
    if (SUCCEEDED(AStatus))
        for (const auto& [Bstr, Cel] : ATeksty)
            *Cel = Bstr->Utf8();
    return AStatus;
}

} // namespace

std::string KomunikatBrakuHosta() {
    return "Nie można połączyć się z programem vornGIS: program nie jest uruchomiony albo nie jest "
           "zainstalowany (klasa {10DC5A95-F82B-4082-A6A6-002826F8B192} nie jest zarejestrowana). "
           "Uruchom program z vornGIS albo podaj opcje zastępczego hosta (--help).";
}

// ---------------------------------------------------------------------------------------

TComSchema::TComSchema(TComPtr<Com::IOLESchema> ASchemat) : FSchemat(std::move(ASchemat)) {}

HRESULT TComSchema::AddLine(double X1, double Y1, double X2, double Y2, int LineWidth, int LineStyle,
                            TColor LineColor, int& ObjectId) {
    int Id = 0;
    return Oddaj(FSchemat->AddLine(0, X1, Y1, X2, Y2, LineWidth, LineStyle, LineColor, Falsz, 0, 0, 0, 0, 0,
                                   0, Falsz, &Id),
                 Id, ObjectId);
}

HRESULT TComSchema::AddText(const std::string& Text, double X, double Y, double Height,
                            const std::string& FontName, int HorzAlign, int VertAlign, double Angle,
                            int TextFlags, int TextElementId, int& ObjectId) {
    const TBstr BText(Text), BFontName(FontName);
    int Id = 0;
    return Oddaj(FSchemat->AddText(0, BText.Wartosc(), X, Y, Height, 0.0, BFontName.Wartosc(), HorzAlign,
                                   VertAlign, 0, Angle, 0, TextFlags, TextElementId, 0, 0, 0, 0, Falsz, &Id),
                 Id, ObjectId);
}

HRESULT TComSchema::BeginPoints() {
    return FSchemat->BeginPoints();
}

HRESULT TComSchema::AddPoint(double X, double Y) {
    return FSchemat->AddPoint(X, Y);
}

HRESULT TComSchema::AddPolygon(int LineWidth, int LineStyle, TColor LineColor, TColor FillColor, bool Closed,
                               bool Filled, int& ObjectId) {
    int Id = 0;
    return Oddaj(FSchemat->AddPolygon(0, LineWidth, LineStyle, LineColor, FillColor, WordBool(Closed),
                                      WordBool(Filled), 0, 0, 0, 0, 0, Falsz, &Id),
                 Id, ObjectId);
}

HRESULT TComSchema::AddRectangle(double Left, double Top, double Right, double Bottom, int LineWidth,
                                 int LineStyle, TColor LineColor, bool Filled, TColor FillColor,
                                 int SchemaType, int ElementId, int& ObjectId) {
    int Id = 0;
    return Oddaj(FSchemat->AddRectangle(0, Left, Top, Right, Bottom, LineWidth, LineStyle, LineColor,
                                        WordBool(Filled), FillColor, SchemaType, ElementId, std::int64_t{0},
                                        0, 0, 0, 0, 0, 0, 0, Falsz, Falsz, &Id),
                 Id, ObjectId);
}

HRESULT TComSchema::AddPolyline(int LineWidth, int LineStyle, TColor LineColor, TColor FillColor, bool Closed,
                                int SchemaType, int ElementId, int ShapeKind, int ShapeVariant,
                                int& ObjectId) {
    int Id = 0;
    return Oddaj(FSchemat->AddPolyline(0, LineWidth, LineStyle, LineColor, FillColor, WordBool(Closed), Falsz,
                                       SchemaType, ElementId, std::int64_t{0}, ShapeKind, ShapeVariant, 0, 0,
                                       0, 0, 0, 0, Falsz, 0, 0, 0, Falsz, &Id),
                 Id, ObjectId);
}

HRESULT TComSchema::GetElementID(int& ElementId) {
    int Id = 0;
    return Oddaj(FSchemat->GetElementID(&Id), Id, ElementId);
}

HRESULT TComSchema::FinishDrawing() {
    return FSchemat->FinishDrawing();
}

HRESULT TComSchema::BeginUpdate() {
    return FSchemat->BeginUpdate();
}

HRESULT TComSchema::EndUpdate() {
    return FSchemat->EndUpdate();
}

HRESULT TComSchema::AddElementText(const std::string& Text, double X, double Y, double Height,
                                   const std::string& FontName, int HorzAlign, int VertAlign, double Angle,
                                   int TextFlags, int SchemaType, int ElementId, int& ObjectId) {
    const TBstr BText(Text), BFontName(FontName);
    int Id = 0;
    return Oddaj(FSchemat->AddElementText(0, BText.Wartosc(), X, Y, Height, 0.0, BFontName.Wartosc(),
                                          HorzAlign, VertAlign, 0, Angle, 0, TextFlags, SchemaType, ElementId,
                                          0, 0, 0, 0, 0, Falsz, Falsz, &Id),
                 Id, ObjectId);
}

HRESULT TComSchema::ShowProgress(const std::string& Text, int Value) {
    const TBstr BText(Text);
    return FSchemat->ShowProgress(BText.Wartosc(), Value);
}

HRESULT TComSchema::AttachObject(int ParentObjectId, int ObjectId, int Mode) {
    return FSchemat->AttachObject(ParentObjectId, ObjectId, Mode);
}

HRESULT TComSchema::ConnectLine(int TargetObjectId, int LineObjectId, int PointIndex) {
    return FSchemat->ConnectLine(TargetObjectId, LineObjectId, PointIndex, Falsz);
}

// ---------------------------------------------------------------------------------------

TComSchemaManager::TComSchemaManager(TComPtr<Com::ISchemaManager> AManager) : FManager(std::move(AManager)) {}

HRESULT TComSchemaManager::GetActiveSchema(std::shared_ptr<IOLESchema>& Schema) {
    Com::IOLESchema* Surowy = nullptr;
    const HRESULT Status = FManager->GetActiveSchema(&Surowy);
    TComPtr<Com::IOLESchema> Schemat(Surowy); // released even when the status is a failure
    if (SUCCEEDED(Status)) {
        if (!Schemat)
            return E_POINTER;
        Schema = std::make_shared<TComSchema>(std::move(Schemat));
    }
    return Status;
}

HRESULT TComSchemaManager::GetInfoText(int Index, std::string& Text) {
    TBstr BText;
    return OddajTeksty(FManager->GetInfoText(Index, BText.Wyjscie()), {{&BText, &Text}});
}

HRESULT TComSchemaManager::ReleaseSchema() {
    return FManager->ReleaseSchema();
}

HRESULT TComSchemaManager::GetLogonInfo(std::string& Database, std::string& UserName, std::string& Password) {
    TBstr BDatabase, BUserName, BPassword;
    return OddajTeksty(FManager->GetLogonInfo(BDatabase.Wyjscie(), BUserName.Wyjscie(), BPassword.Wyjscie()),
                       {{&BDatabase, &Database}, {&BUserName, &UserName}, {&BPassword, &Password}});
}

HRESULT TComSchemaManager::GetContextInfo(std::string& Info1, std::string& Info2, std::string& Info3,
                                          std::string& Info4, int& Value) {
    TBstr B1, B2, B3, B4;
    int Liczba = 0;
    const HRESULT Status =
        FManager->GetContextInfo(B1.Wyjscie(), B2.Wyjscie(), B3.Wyjscie(), B4.Wyjscie(), &Liczba);
    OddajTeksty(Status, {{&B1, &Info1}, {&B2, &Info2}, {&B3, &Info3}, {&B4, &Info4}});
    return Oddaj(Status, Liczba, Value);
}

HRESULT TComSchemaManager::GetSystemLogonInfo(std::string& Database, std::string& UserName,
                                              std::string& Password) {
    TBstr BDatabase, BUserName, BPassword;
    return OddajTeksty(
        FManager->GetSystemLogonInfo(BDatabase.Wyjscie(), BUserName.Wyjscie(), BPassword.Wyjscie()),
        {{&BDatabase, &Database}, {&BUserName, &UserName}, {&BPassword, &Password}});
}

// ---------------------------------------------------------------------------------------

std::shared_ptr<ISchemaManager> ComSchemaManager() {
    // COM stays initialised for the life of the process: the host's objects live as long.
    // A thread already initialised in the other model (RPC_E_CHANGED_MODE) can use COM as it is.
    const HRESULT Inicjalizacja = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (Inicjalizacja != RPC_E_CHANGED_MODE)
        OleCheck(Inicjalizacja, "CoInitializeEx");
    Com::ISchemaManager* Surowy = nullptr;
    const HRESULT Status =
        CoCreateInstance(Com::CLSID_SchemaManager, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                         Com::IID_ISchemaManager, reinterpret_cast<void**>(&Surowy));
    TComPtr<Com::ISchemaManager> Manager(Surowy);
    if (Status == REGDB_E_CLASSNOTREG)
        return nullptr;
    OleCheck(Status, "CoCreateInstance");
    if (!Manager)
        OleCheck(E_POINTER, "CoCreateInstance");
    return std::make_shared<TComSchemaManager>(std::move(Manager));
}

std::shared_ptr<ISchemaManager> CoSchemaManager() {
    if (auto Manager = ComSchemaManager())
        return Manager;
    if (OpcjeHosta().Podane)
        return UtworzStandin();
    throw EBrakHosta(KomunikatBrakuHosta());
}

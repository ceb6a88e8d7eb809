// The client of the host's COM server: the host's interfaces (vornGIS_TLB.h) over the
// host's COM objects (vornGIS_COM.h). Windows only.
//
// Every call goes early-bound to the method's position in the vtable and returns the host's
// status untouched: the callers check it with OleCheck as they check every host call. Texts
// travel as BSTRs, made from UTF-8 for the call and freed after it; texts handed out by the
// host are turned into UTF-8 and freed, on success and failure alike.
#pragma once

#include "Bstr.h"
#include "vornGIS_COM.h"
#include "vornGIS_TLB.h"

#include <memory>
#include <stdexcept>
#include <string>

// The host is neither running nor installed (its class is not registered), and the stand-in
// was not asked for.
class EBrakHosta : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The message of EBrakHosta.
std::string KomunikatBrakuHosta();

// Releases a COM object when its holder goes.
struct TZwolnijCom {
    void operator()(IUnknown* AObiekt) const { AObiekt->Release(); }
};
template <typename T> using TComPtr = std::unique_ptr<T, TZwolnijCom>;

class TComSchema : public IOLESchema {
public:
    explicit TComSchema(TComPtr<Com::IOLESchema> ASchemat);

    HRESULT AddLine(double X1, double Y1, double X2, double Y2, int LineWidth, int LineStyle,
                    TColor LineColor, int& ObjectId) override;
    HRESULT AddText(const std::string& Text, double X, double Y, double Height, const std::string& FontName,
                    int HorzAlign, int VertAlign, double Angle, int TextFlags, int TextElementId,
                    int& ObjectId) override;
    HRESULT BeginPoints() override;
    HRESULT AddPoint(double X, double Y) override;
    HRESULT AddPolygon(int LineWidth, int LineStyle, TColor LineColor, TColor FillColor, bool Closed,
                       bool Filled, int& ObjectId) override;
    HRESULT AddRectangle(double Left, double Top, double Right, double Bottom, int LineWidth, int LineStyle,
                         TColor LineColor, bool Filled, TColor FillColor, int SchemaType, int ElementId,
                         int& ObjectId) override;
    HRESULT AddPolyline(int LineWidth, int LineStyle, TColor LineColor, TColor FillColor, bool Closed,
                        int SchemaType, int ElementId, int ShapeKind, int ShapeVariant,
                        int& ObjectId) override;
    HRESULT GetElementID(int& ElementId) override;
    HRESULT FinishDrawing() override;
    HRESULT BeginUpdate() override;
    HRESULT EndUpdate() override;
    HRESULT AddElementText(const std::string& Text, double X, double Y, double Height,
                           const std::string& FontName, int HorzAlign, int VertAlign, double Angle,
                           int TextFlags, int SchemaType, int ElementId, int& ObjectId) override;
    HRESULT ShowProgress(const std::string& Text, int Value) override;
    HRESULT AttachObject(int ParentObjectId, int ObjectId, int Mode) override;
    HRESULT ConnectLine(int TargetObjectId, int LineObjectId, int PointIndex) override;

private:
    TComPtr<Com::IOLESchema> FSchemat;
};

class TComSchemaManager : public ISchemaManager {
public:
    explicit TComSchemaManager(TComPtr<Com::ISchemaManager> AManager);

    HRESULT GetActiveSchema(std::shared_ptr<IOLESchema>& Schema) override;
    HRESULT GetInfoText(int Index, std::string& Text) override;
    HRESULT ReleaseSchema() override;
    HRESULT GetLogonInfo(std::string& Database, std::string& UserName, std::string& Password) override;
    HRESULT GetContextInfo(std::string& Info1, std::string& Info2, std::string& Info3, std::string& Info4,
                           int& Value) override;
    HRESULT GetSystemLogonInfo(std::string& Database, std::string& UserName, std::string& Password) override;

private:
    TComPtr<Com::ISchemaManager> FManager;
};

// The host's manager through COM (CoInitializeEx, CoCreateInstance with the host's class id),
// or nullptr when the class is not registered. Other failures raise EOleSysError.
std::shared_ptr<ISchemaManager> ComSchemaManager();

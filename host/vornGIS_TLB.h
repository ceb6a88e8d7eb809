// The host GIS's automation interfaces as both programs call them.
//
// Every operation returns a status (HRESULT: negative is a failure); callers pass it
// to OleCheck at once, which raises EOleSysError naming the operation.
// The host's fixed zero and False arguments are not parameters here; every value the
// host receives from the programs is. Texts are UTF-8. Coordinates are schema units,
// colours Windows colour values (red in the lowest byte), 0x1FFFFFFF meaning no fill.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h> // HRESULT, S_OK, E_FAIL as COM defines them
#else
using HRESULT = std::int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
#endif

using TColor = std::int32_t;
constexpr TColor clBrakWypelnienia = 0x1FFFFFFF;

class EOleSysError : public std::runtime_error {
public:
    EOleSysError(const std::string& AOperacja, HRESULT AStatus);
    const std::string& Operacja() const { return FOperacja; }
    HRESULT Status() const { return FStatus; }

private:
    std::string FOperacja;
    HRESULT FStatus;
};

// Raises EOleSysError naming AOperacja when AStatus is a failure.
void OleCheck(HRESULT AStatus, const char* AOperacja);

// Schema document open in the host.
class IOLESchema {
public:
    virtual ~IOLESchema() = default;

    virtual HRESULT AddLine(double X1, double Y1, double X2, double Y2, int LineWidth, int LineStyle,
                            TColor LineColor, int& ObjectId) = 0;
    virtual HRESULT AddText(const std::string& Text, double X, double Y, double Height,
                            const std::string& FontName, int HorzAlign, int VertAlign, double Angle,
                            int TextFlags, int TextElementId, int& ObjectId) = 0;
    virtual HRESULT BeginPoints() = 0;
    virtual HRESULT AddPoint(double X, double Y) = 0;
    virtual HRESULT AddPolygon(int LineWidth, int LineStyle, TColor LineColor, TColor FillColor, bool Closed,
                               bool Filled, int& ObjectId) = 0;
    virtual HRESULT AddRectangle(double Left, double Top, double Right, double Bottom, int LineWidth,
                                 int LineStyle, TColor LineColor, bool Filled, TColor FillColor,
                                 int SchemaType, int ElementId, int& ObjectId) = 0;
    virtual HRESULT AddPolyline(int LineWidth, int LineStyle, TColor LineColor, TColor FillColor, bool Closed,
                                int SchemaType, int ElementId, int ShapeKind, int ShapeVariant,
                                int& ObjectId) = 0;
    virtual HRESULT GetElementID(int& ElementId) = 0;
    virtual HRESULT FinishDrawing() = 0;
    virtual HRESULT BeginUpdate() = 0;
    virtual HRESULT EndUpdate() = 0;
    virtual HRESULT AddElementText(const std::string& Text, double X, double Y, double Height,
                                   const std::string& FontName, int HorzAlign, int VertAlign, double Angle,
                                   int TextFlags, int SchemaType, int ElementId, int& ObjectId) = 0;
    virtual HRESULT ShowProgress(const std::string& Text, int Value) = 0;
    virtual HRESULT AttachObject(int ParentObjectId, int ObjectId, int Mode) = 0;
    virtual HRESULT ConnectLine(int TargetObjectId, int LineObjectId, int PointIndex) = 0;
};

// The host's application object.
class ISchemaManager {
public:
    virtual ~ISchemaManager() = default;

    virtual HRESULT GetActiveSchema(std::shared_ptr<IOLESchema>& Schema) = 0;
    virtual HRESULT GetInfoText(int Index, std::string& Text) = 0;
    virtual HRESULT ReleaseSchema() = 0;
    virtual HRESULT GetLogonInfo(std::string& Database, std::string& UserName, std::string& Password) = 0;
    virtual HRESULT GetContextInfo(std::string& Info1, std::string& Info2, std::string& Info3,
                                   std::string& Info4, int& Value) = 0;
    virtual HRESULT GetSystemLogonInfo(std::string& Database, std::string& UserName,
                                       std::string& Password) = 0;
};

// Declared by the host; neither program calls it.
class ISchemaServer {
public:
    virtual ~ISchemaServer() = default;
};

// The manager of the host that is present. On Windows the host's COM server (host/com), or
// the stand-in when the host's class is not registered and the stand-in's options were given;
// elsewhere the stand-in host, configured by the program's command line
// (host/standin/StandinHost.h).
std::shared_ptr<ISchemaManager> CoSchemaManager();

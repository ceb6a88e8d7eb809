// The host's COM interfaces as the host's type library lays them out: what the COM client
// calls and what the stand-in's COM server implements.
//
// Both derive from IDispatch and are called early-bound through the vtable. Every method sits
// at the position the host gives it after IDispatch's seven methods (the comment before it);
// the positions that neither program uses are placeholders (PozycjaN), declared to keep the
// layout and never called. Parameter kinds: Integer int (32 bits), the host's 64-bit
// zero std::int64_t, Double double, Boolean the type library's WordBool (VARIANT_BOOL, True
// is -1), WideString BSTR (the caller frees what it hands in, and what it receives through an
// out parameter), TColor int; out parameters go by pointer.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include <cstdint>

namespace Com {

static_assert(sizeof(int) == 4 && sizeof(VARIANT_BOOL) == 2);

// {10DC5A95-F82B-4082-A6A6-002826F8B192}: the host's class whose object is the ISchemaManager.
inline constexpr GUID CLSID_SchemaManager = {
    0x10DC5A95, 0xF82B, 0x4082, {0xA6, 0xA6, 0x00, 0x28, 0x26, 0xF8, 0xB1, 0x92}};
inline constexpr GUID IID_ISchemaManager = {
    0xD9887A50, 0x6882, 0x4762, {0xAC, 0x80, 0x72, 0xF8, 0x51, 0x86, 0x37, 0x7F}};
inline constexpr GUID IID_IOLESchema = {
    0x8707D0F7, 0x1509, 0x4D0A, {0x84, 0x15, 0x5E, 0x1F, 0x3F, 0xAB, 0x1A, 0xE3}};
// Declared by the host; no methods of its own, never called.
inline constexpr GUID IID_ISchemaServer = {
    0xE4A0E675, 0x5952, 0x42F7, {0xA4, 0x19, 0x13, 0x80, 0x56, 0xFD, 0x7A, 0xDC}};

// A position the programs never call; a server that has nothing there answers E_NOTIMPL.
#define VORN_POZYCJA(N)                                                                                      \
    virtual HRESULT STDMETHODCALLTYPE Pozycja##N() {                                                         \
        return E_NOTIMPL;                                                                                    \
    }

struct IOLESchema : public IDispatch {
    VORN_POZYCJA(1)
    // 2
    virtual HRESULT STDMETHODCALLTYPE AddLine(int Zero1, double X1, double Y1, double X2, double Y2,
                                              int LineWidth, int LineStyle, int LineColor,
                                              VARIANT_BOOL Falsz1, int Zero2, int Zero3, int Zero4, int Zero5,
                                              int Zero6, int Zero7, VARIANT_BOOL Falsz2, int* ObjectId) = 0;
    // 3
    virtual HRESULT STDMETHODCALLTYPE AddText(int Zero1, BSTR Text, double X, double Y, double Height,
                                              double Zero2, BSTR FontName, int HorzAlign, int VertAlign,
                                              int Zero3, double Angle, int Zero4, int TextFlags,
                                              int TextElementId, int Zero5, int Zero6, int Zero7, int Zero8,
                                              VARIANT_BOOL Falsz, int* ObjectId) = 0;
    // 4
    virtual HRESULT STDMETHODCALLTYPE BeginPoints() = 0;
    // 5
    virtual HRESULT STDMETHODCALLTYPE AddPoint(double X, double Y) = 0;
    // 6
    virtual HRESULT STDMETHODCALLTYPE AddPolygon(int Zero1, int LineWidth, int LineStyle, int LineColor,
                                                 int FillColor, VARIANT_BOOL Closed, VARIANT_BOOL Filled,
                                                 int Zero2, int Zero3, int Zero4, int Zero5, int Zero6,
                                                 VARIANT_BOOL Falsz, int* ObjectId) = 0;
    VORN_POZYCJA(7)
    VORN_POZYCJA(8)
    VORN_POZYCJA(9)
    VORN_POZYCJA(10)
    VORN_POZYCJA(11)
    VORN_POZYCJA(12)
    VORN_POZYCJA(13)
    VORN_POZYCJA(14)
    // 15
    virtual HRESULT STDMETHODCALLTYPE AddRectangle(int Zero1, double Left, double Top, double Right,
                                                   double Bottom, int LineWidth, int LineStyle, int LineColor,
                                                   VARIANT_BOOL Filled, int FillColor, int SchemaType,
                                                   int ElementId, std::int64_t Zero64, int Zero2, int Zero3,
                                                   int Zero4, int Zero5, int Zero6, int Zero7, int Zero8,
                                                   VARIANT_BOOL Falsz1, VARIANT_BOOL Falsz2,
                                                   int* ObjectId) = 0;
    // 16
    virtual HRESULT STDMETHODCALLTYPE AddPolyline(int Zero1, int LineWidth, int LineStyle, int LineColor,
                                                  int FillColor, VARIANT_BOOL Closed, VARIANT_BOOL Falsz1,
                                                  int SchemaType, int ElementId, std::int64_t Zero64,
                                                  int ShapeKind, int ShapeVariant, int Zero2, int Zero3,
                                                  int Zero4, int Zero5, int Zero6, int Zero7,
                                                  VARIANT_BOOL Falsz2, int Zero8, int Zero9, int Zero10,
                                                  VARIANT_BOOL Falsz3, int* ObjectId) = 0;
    // 17
    virtual HRESULT STDMETHODCALLTYPE GetElementID(int* ElementId) = 0;
    VORN_POZYCJA(18)
    VORN_POZYCJA(19)
    // 20
    virtual HRESULT STDMETHODCALLTYPE FinishDrawing() = 0;
    VORN_POZYCJA(21)
    // 22
    virtual HRESULT STDMETHODCALLTYPE BeginUpdate() = 0;
    VORN_POZYCJA(23)
    VORN_POZYCJA(24)
    VORN_POZYCJA(25)
    VORN_POZYCJA(26)
    VORN_POZYCJA(27)
    // 28
    virtual HRESULT STDMETHODCALLTYPE EndUpdate() = 0;
    VORN_POZYCJA(29)
    VORN_POZYCJA(30)
    VORN_POZYCJA(31)
    VORN_POZYCJA(32)
    VORN_POZYCJA(33)
    VORN_POZYCJA(34)
    VORN_POZYCJA(35)
    // 36
    virtual HRESULT STDMETHODCALLTYPE AddElementText(int Zero1, BSTR Text, double X, double Y, double Height,
                                                     double Zero2, BSTR FontName, int HorzAlign,
                                                     int VertAlign, int Zero3, double Angle, int Zero4,
                                                     int TextFlags, int SchemaType, int ElementId, int Zero5,
                                                     int Zero6, int Zero7, int Zero8, int Zero9,
                                                     VARIANT_BOOL Falsz1, VARIANT_BOOL Falsz2,
                                                     int* ObjectId) = 0;
    VORN_POZYCJA(37)
    VORN_POZYCJA(38)
    VORN_POZYCJA(39)
    VORN_POZYCJA(40)
    // 41
    virtual HRESULT STDMETHODCALLTYPE ShowProgress(BSTR Text, int Value) = 0;
    VORN_POZYCJA(42)
    VORN_POZYCJA(43)
    VORN_POZYCJA(44)
    VORN_POZYCJA(45)
    VORN_POZYCJA(46)
    VORN_POZYCJA(47)
    VORN_POZYCJA(48)
    VORN_POZYCJA(49)
    VORN_POZYCJA(50)
    VORN_POZYCJA(51)
    VORN_POZYCJA(52)
    VORN_POZYCJA(53)
    VORN_POZYCJA(54)
    VORN_POZYCJA(55)
    VORN_POZYCJA(56)
    // 57
    virtual HRESULT STDMETHODCALLTYPE AttachObject(int ParentObjectId, int ObjectId, int Mode) = 0;
    // 58
    virtual HRESULT STDMETHODCALLTYPE ConnectLine(int TargetObjectId, int LineObjectId, int PointIndex,
                                                  VARIANT_BOOL Falsz) = 0;
    VORN_POZYCJA(59)
    VORN_POZYCJA(60)
    VORN_POZYCJA(61)
    VORN_POZYCJA(62)
    VORN_POZYCJA(63)
    VORN_POZYCJA(64)
    VORN_POZYCJA(65)
    VORN_POZYCJA(66)
    VORN_POZYCJA(67)
};

struct ISchemaManager : public IDispatch {
    // 1
    virtual HRESULT STDMETHODCALLTYPE GetActiveSchema(IOLESchema** Schema) = 0;
    // 2
    virtual HRESULT STDMETHODCALLTYPE GetInfoText(int Index, BSTR* Text) = 0;
    VORN_POZYCJA(3)
    VORN_POZYCJA(4)
    VORN_POZYCJA(5)
    VORN_POZYCJA(6)
    VORN_POZYCJA(7)
    VORN_POZYCJA(8)
    // 9
    virtual HRESULT STDMETHODCALLTYPE ReleaseSchema() = 0;
    VORN_POZYCJA(10)
    VORN_POZYCJA(11)
    VORN_POZYCJA(12)
    VORN_POZYCJA(13)
    // 14
    virtual HRESULT STDMETHODCALLTYPE GetLogonInfo(BSTR* Database, BSTR* UserName, BSTR* Password) = 0;
    // 15
    virtual HRESULT STDMETHODCALLTYPE GetContextInfo(BSTR* Info1, BSTR* Info2, BSTR* Info3, BSTR* Info4,
                                                     int* Value) = 0;
    // 16
    virtual HRESULT STDMETHODCALLTYPE GetSystemLogonInfo(BSTR* Database, BSTR* UserName, BSTR* Password) = 0;
};

#undef VORN_POZYCJA

} // namespace Com

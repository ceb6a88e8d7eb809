// A BSTR held by its owner and freed with it, and its conversions to and from UTF-8.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <string>

class TBstr {
public:
    TBstr() = default;
    // Invalid UTF-8 becomes U+FFFD, as Windows converts it. Raises std::bad_alloc when
    // SysAllocStringLen fails.
    explicit TBstr(const std::string& ATekst);
    TBstr(TBstr&& A) noexcept : FBstr(A.Oddaj()) {}
    TBstr(const TBstr&) = delete;
    TBstr& operator=(const TBstr&) = delete;
    ~TBstr();

    BSTR Wartosc() const { return FBstr; }
    // For an out parameter: frees what it holds, then the callee fills it.
    BSTR* Wyjscie();
    // Hands the string over to the one who frees it (the caller of an out parameter).
    BSTR Oddaj();
    std::string Utf8() const { return Utf8(FBstr); }

    // The text of any BSTR (nullptr is the empty text).
    static std::string Utf8(BSTR ABstr);

private:
    BSTR FBstr = nullptr;
};

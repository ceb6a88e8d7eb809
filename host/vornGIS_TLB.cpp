#include "vornGIS_TLB.h"

#include <cstdio>

namespace {

std::string OpisBledu(const std::string& AOperacja, HRESULT AStatus)
{
    char Kod[16];
    std::snprintf(Kod, sizeof Kod, "0x%08X", static_cast<unsigned>(AStatus));
    return "Wywołanie hosta " + AOperacja + " nie powiodło się (" + Kod + ")";
}

} // namespace

EOleSysError::EOleSysError(const std::string& AOperacja, HRESULT AStatus)
    : std::runtime_error(OpisBledu(AOperacja, AStatus)), FOperacja(AOperacja), FStatus(AStatus)
{
}

void OleCheck(HRESULT AStatus, const char* AOperacja)
{
    if (AStatus < 0)
        throw EOleSysError(AOperacja, AStatus);
}

/*
 * Checks OleCheck: success statuses pass without a throw, and a failing status throws
 * EOleSysError, a std::runtime_error that keeps the operation name and the status and puts both
 * into its message, the status as eight upper-case hexadecimal digits.
 */
#include "vornGIS_TLB.h"

#include <gtest/gtest.h>

TEST(OleCheck, SuccessStatusesPass) {
    // Zero, one and the largest positive HRESULT: the bottom of the range that passes, the value
    // just above it, and the top.
    for (HRESULT Status : {S_OK, HRESULT{1}, HRESULT{0x7FFFFFFF}})
        EXPECT_NO_THROW(OleCheck(Status, "AddLine")) << Status;
}

TEST(OleCheck, FailureNamesOperationAndStatus) {
    struct TPrzypadek {
        HRESULT Status;
        const char* Operacja;
        const char* Komunikat;
    };
    // -1 is printed as 0xFFFFFFFF, its 32-bit pattern read as unsigned, just as E_FAIL is printed
    // as 0x80004005.
    const TPrzypadek Przypadki[] = {
        {E_FAIL, "AddLine", "Wywołanie hosta AddLine nie powiodło się (0x80004005)"},
        {static_cast<HRESULT>(0x80070057u), "ConnectLine",
         "Wywołanie hosta ConnectLine nie powiodło się (0x80070057)"},
        {-1, "GetLogonInfo", "Wywołanie hosta GetLogonInfo nie powiodło się (0xFFFFFFFF)"},
    };
    for (const auto& P : Przypadki) {
        try {
            OleCheck(P.Status, P.Operacja);
            ADD_FAILURE() << P.Operacja << " did not raise";
        } catch (const EOleSysError& E) {
            EXPECT_EQ(E.Operacja(), P.Operacja);
            EXPECT_EQ(E.Status(), P.Status);
            EXPECT_STREQ(E.what(), P.Komunikat);
        }
    }
}

TEST(OleCheck, RaisesAsRuntimeError) {
    EXPECT_THROW(OleCheck(E_FAIL, "EndUpdate"), std::runtime_error);
}

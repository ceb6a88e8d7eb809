#include "JednaKopia.h"

#include <windows.h>

#include <stdexcept>

TJednaKopia::TJednaKopia(const std::string& ANazwa) {
    FUchwyt = CreateMutexA(nullptr, FALSE, ANazwa.c_str());
    if (!FUchwyt && GetLastError() == ERROR_ACCESS_DENIED) {
        // The mutex exists, made by a copy that runs with other rights (elevated, say), and
        // this one may not open it: another copy runs.
        FInnaKopia = true;
        return;
    }
    if (!FUchwyt)
        throw std::runtime_error("Nie można utworzyć muteksu " + ANazwa + " (" +
                                 std::to_string(GetLastError()) + ")");
    FInnaKopia = GetLastError() == ERROR_ALREADY_EXISTS;
}

TJednaKopia::~TJednaKopia() {
    if (FUchwyt)
        CloseHandle(FUchwyt);
}

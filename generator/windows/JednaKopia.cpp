#include "JednaKopia.h"

#include <windows.h>

#include <stdexcept>

TJednaKopia::TJednaKopia(const std::string& ANazwa)
{
    FUchwyt = CreateMutexA(nullptr, FALSE, ANazwa.c_str());
    if (!FUchwyt)
        throw std::runtime_error("Nie można utworzyć muteksu " + ANazwa + " (" + std::to_string(GetLastError()) +
                                 ")");
    FInnaKopia = GetLastError() == ERROR_ALREADY_EXISTS;
}

TJednaKopia::~TJednaKopia()
{
    CloseHandle(FUchwyt);
}

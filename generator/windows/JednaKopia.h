// One copy of the generator per desktop: the named mutex "SchemaGenerator". Windows only.
#pragma once

#include <string>

class TJednaKopia {
public:
    // Creates the mutex (not owned, default security); its handle stays open for the object's
    // life, which is the program's. Raises std::runtime_error when it cannot be created.
    explicit TJednaKopia(const std::string& ANazwa = "SchemaGenerator");
    TJednaKopia(const TJednaKopia&) = delete;
    TJednaKopia& operator=(const TJednaKopia&) = delete;
    ~TJednaKopia();

    // True when the mutex existed already, also when it exists but may not be opened (a copy
    // running with other rights made it): another copy runs.
    bool InnaKopiaDziala() const { return FInnaKopia; }

private:
    void* FUchwyt = nullptr;
    bool FInnaKopia = false;
};

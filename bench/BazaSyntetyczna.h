// The synthetic networks the benchmarks draw: four sizes that roughly double in rows, each
// written once into a database file that lives as long as the object.
#pragma once

#include "Syntetyczna.h"

#include <QTemporaryDir>

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <string>

struct TRozmiarSieci {
    const char* Nazwa;
    TParametrySyntetyczne Parametry;
};

// From about 20 route nodes and 48 fibres up to 400 route nodes, 288 fibres and branch
// cables three levels deep; each size has roughly twice the rows of the one before.
const std::array<TRozmiarSieci, 4>& RozmiarySieci();

class TBazaSyntetyczna {
public:
    // Creates APlik (which must not exist) with the schema and the network; raises
    // std::runtime_error when the database cannot be written.
    TBazaSyntetyczna(const std::string& APlik, const TParametrySyntetyczne& AParametry);
    ~TBazaSyntetyczna();
    TBazaSyntetyczna(const TBazaSyntetyczna&) = delete;
    TBazaSyntetyczna& operator=(const TBazaSyntetyczna&) = delete;

    const std::string& Plik() const { return FPlik; }
    const TParametrySyntetyczne& Parametry() const { return FParametry; }
    // Rows in every table of the database together.
    long long Wiersze() const { return FWiersze; }

private:
    std::string FPlik;
    TParametrySyntetyczne FParametry;
    long long FWiersze = 0;
};

// The databases of the sizes of RozmiarySieci(), each created on first use in a temporary
// folder that goes with the object.
class TBazySyntetyczne {
public:
    TBazySyntetyczne(); // raises std::runtime_error without a temporary folder
    const TBazaSyntetyczna& Baza(std::size_t ARozmiar);

private:
    QTemporaryDir FFolder;
    std::map<std::size_t, std::unique_ptr<TBazaSyntetyczna>> FBazy;
};

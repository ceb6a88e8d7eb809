// A tiny host database for one test: the schema plus the rows the test inserts, in a
// temporary file, with the generator's data module logged on to it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "BazaTymczasowa.h"
#include "QsDataModule.h"

class TSwiatlowod;
struct sqlite3;

class TBazaModelu {
public:
    // AWiersze: SQL statements separated by ';' run on the fresh schema.
    explicit TBazaModelu(const std::string& AWiersze);
    // AWypelnij fills the fresh schema (for instance with the sample network).
    explicit TBazaModelu(const std::function<void(sqlite3*)>& AWypelnij);
    ~TBazaModelu();
    TBazaModelu(const TBazaModelu&) = delete;
    TBazaModelu& operator=(const TBazaModelu&) = delete;

    TdmKabel& Dm() { return *FDm; }
    const std::string& Sciezka() const { return FPlik.Sciezka(); }

    // Runs SQL on a second connection that gives up at once when the file is locked;
    // False when it could not write (a statement of the data module still holds the file).
    bool ZapiszObok(const std::string& ASql) const;

private:
    TBazaTymczasowa FPlik;
    std::unique_ptr<TdmKabel> FDm;
};

// Adds the main cable's route as the generation run does: one AddWezel per row of the
// route query, in the order of the rows.
void DodajTrase(TSwiatlowod& ASwiatlowod, TdmKabel& ADm);

// Sets the shared values back to their start values when made and when left, so a test
// can change options freely.
class TWspolneTestu {
public:
    TWspolneTestu();
    ~TWspolneTestu();
};

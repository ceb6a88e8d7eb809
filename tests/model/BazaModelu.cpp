#include "BazaModelu.h"

#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

#include "FunkcjeHosta.h"
#include "Schemat.h"
#include "Swiatlowod.h"
#include "TypySchematu.h"
#include "Wspolne.h"

namespace {

bool Wykonaj(sqlite3* ADb, const std::string& ASql, std::string* ABlad = nullptr) {
    char* blad = nullptr;
    const bool udane = sqlite3_exec(ADb, ASql.c_str(), nullptr, nullptr, &blad) == SQLITE_OK;
    if (!udane && ABlad)
        *ABlad = blad ? blad : "unknown error";
    sqlite3_free(blad);
    return udane;
}

std::atomic<int> LicznikBaz{0};

} // namespace

TBazaModelu::TBazaModelu(const std::string& AWiersze)
    : TBazaModelu([&AWiersze](sqlite3* ADb) {
          std::string blad;
          if (!Wykonaj(ADb, AWiersze, &blad))
              throw std::runtime_error("Building the test database failed: " + blad);
      }) {}

TBazaModelu::TBazaModelu(const std::function<void(sqlite3*)>& AWypelnij) {
    FSciezka = (std::filesystem::temp_directory_path() /
                ("vorn_model_" + std::to_string(::getpid()) + "_" + std::to_string(++LicznikBaz) + ".db"))
                   .string();
    std::filesystem::remove(FSciezka);
    sqlite3* db = nullptr;
    if (sqlite3_open(FSciezka.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("Cannot create " + FSciezka);
    }
    try {
        UtworzSchemat(db);
        AWypelnij(db);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
    FDm = std::make_unique<TdmKabel>();
    FDm->Logon(FSciezka, "test", "test");
}

TBazaModelu::~TBazaModelu() {
    FDm.reset();
    std::error_code blad;
    std::filesystem::remove(FSciezka, blad);
}

bool TBazaModelu::ZapiszObok(const std::string& ASql) const {
    sqlite3* db = nullptr;
    if (sqlite3_open(FSciezka.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, 0);
    const bool udane = Wykonaj(db, ASql);
    sqlite3_close(db);
    return udane;
}

void DodajTrase(TSwiatlowod& ASwiatlowod, TdmKabel& ADm) {
    TOracleQuery& q = ADm.qWezelKabel;
    q.SetVariable("ID_SWIATLOWOD", ASwiatlowod.Id());
    q.SetNull("ID_WEZEL_PARENT");
    q.Execute();
    try {
        for (; !q.Eof(); q.Next())
            ASwiatlowod.AddWezel(q.FieldAsInteger("ID_ELEMENT"), q.FieldAsInteger("ID_WEZEL"),
                                 MapujTypSchematu(q.FieldAsInteger("ID_TYP_SCHEMA")), q.Field("ELEMENT"),
                                 q.FieldAsInteger("ZAPAS_1"), q.FieldAsInteger("ZAPAS_2"),
                                 q.FieldAsInteger("ID"));
    } catch (...) {
        q.Close();
        throw;
    }
    q.Close();
}

TWspolneTestu::TWspolneTestu() {
    ResetujWspolne();
}

TWspolneTestu::~TWspolneTestu() {
    ResetujWspolne();
}

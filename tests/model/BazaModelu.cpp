#include "BazaModelu.h"

#include <sqlite3.h>

#include "FunkcjeHosta.h"
#include "Schemat.h"
#include "Swiatlowod.h"
#include "TypySchematu.h"
#include "Wspolne.h"

namespace {

bool Wykonaj(sqlite3* ADb, const std::string& ASql) {
    return sqlite3_exec(ADb, ASql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

TBazaModelu::TBazaModelu(const std::string& AWiersze)
    : TBazaModelu([&AWiersze](sqlite3* ADb) { WykonajSql(ADb, AWiersze); }) {}

TBazaModelu::TBazaModelu(const std::function<void(sqlite3*)>& AWypelnij)
    : FPlik([&AWypelnij](sqlite3* ADb) {
          UtworzSchemat(ADb);
          AWypelnij(ADb);
      }) {
    FDm = std::make_unique<TdmKabel>();
    FDm->Logon(FPlik.Sciezka(), "test", "test");
}

TBazaModelu::~TBazaModelu() {
    FDm.reset();
}

bool TBazaModelu::ZapiszObok(const std::string& ASql) const {
    sqlite3* db = nullptr;
    if (sqlite3_open(FPlik.Sciezka().c_str(), &db) != SQLITE_OK) {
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

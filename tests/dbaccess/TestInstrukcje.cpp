// Every statement of both programs goes through the translation and runs on the host
// database's schema (empty): the translation leaves nothing SQLite cannot prepare.
#include "Instrukcje.h"
#include "SesjaTestowa.h"

#include "Schemat.h"

#include <sqlite3.h>

namespace {

TEST(Instrukcje, EveryStatementRunsOnTheSchema) {
    TBazaTymczasowa plik;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(plik.Sciezka().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        UtworzSchemat(db);
        UtworzSchematSystemowy(db); // the system logon's table, here in the same file
        sqlite3_close(db);
    }
    TOracleSession sesja;
    sesja.LogonDatabase = BazaDoLogowania(plik.Sciezka());
    sesja.AutoCommit = false;
    sesja.LogOn();
    for (const TInstrukcja& instrukcja : WszystkieInstrukcje()) {
        SCOPED_TRACE(instrukcja.Nazwa);
        TOracleQuery q(&sesja);
        q.SetSQL(instrukcja.SQL);
        for (const char* nazwa : {"GNIAZDA", "WLOKNA", "WLOKNA_SPAWOW_PLANOWANYCH"})
            q.SetSubstitution(nazwa, "-1");
        try {
            q.Execute();
            while (!q.Eof())
                q.Next();
        } catch (const EOracleError& e) {
            // Variables left NULL may break a NOT NULL column of a write; nothing else may fail.
            EXPECT_THAT(e.what(), testing::HasSubstr("constraint failed"));
        }
    }
    sesja.Rollback();
}

} // namespace

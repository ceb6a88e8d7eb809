// Every statement of both programs, taken from the programs' own tables, goes through the
// translation and runs on the host database's schema (empty): the translation leaves nothing
// SQLite cannot prepare. (The statements that the generator's model builds around the ids it
// reads run in the whole-run tests, on the sample and synthetic networks.)
#include "QsDataModule.h"
#include "SesjaTestowa.h"
#include "frmMain.h"

#include "Schemat.h"

#include <sqlite3.h>

#include <set>

namespace {

TEST(Instrukcje, EveryStatementRunsOnTheSchema) {
    TBazaTymczasowa plik([](sqlite3* ADb) {
        UtworzSchemat(ADb);
        UtworzSchematSystemowy(ADb); // the system logon's table, here in the same file
    });
    TOracleSession sesja;
    sesja.LogonDatabase = BazaDoLogowania(plik.Sciezka());
    sesja.AutoCommit = false;
    sesja.LogOn();
    std::vector<TInstrukcjaSql> instrukcje = InstrukcjeModuluDanych();
    instrukcje.insert(instrukcje.end(), InstrukcjeEdytora().begin(), InstrukcjeEdytora().end());
    // The tables hold what the programs send: at least the 18 queries of the data module, the
    // port sort's 5 statements and the editor's 28.
    EXPECT_GE(instrukcje.size(), 51u);
    std::set<std::string> teksty;
    for (const TInstrukcjaSql& instrukcja : instrukcje) {
        SCOPED_TRACE(instrukcja.Nazwa);
        EXPECT_TRUE(teksty.insert(instrukcja.SQL).second) << "twice in the tables";
        TOracleQuery q(&sesja);
        q.SetSQL(std::string(instrukcja.SQL) + (instrukcja.ZLiczba ? "-1" : ""));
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

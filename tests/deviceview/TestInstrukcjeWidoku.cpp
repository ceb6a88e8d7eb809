// Every statement of the editor's table runs on the host database's schema (embedded, and
// through ODBC in the ODBC build): each bind variable given a value of its kind, the writes
// rolled back.
#include "InstrukcjeWidoku.h"
#include "Oracle.h"
#include "PomocnikTestow.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(TInstrukcjeWidoku, EveryStatementRunsOnTheHostSchema) {
    TBazaTestowa baza;
    baza.Urzadzenie(1);
    THostTestowy host(baza.Glowna(), baza.Systemowa());
    TOracleSession glowna, systemowa;
    for (const bool systemowy : {false, true}) {
        TOracleSession& sesja = systemowy ? systemowa : glowna;
        std::string db, uzytkownik, haslo;
        ASSERT_EQ(systemowy ? host.GetSystemLogonInfo(db, uzytkownik, haslo)
                            : host.GetLogonInfo(db, uzytkownik, haslo),
                  S_OK);
        sesja.LogonDatabase = db;
        sesja.LogonUsername = uzytkownik;
        sesja.LogonPassword = haslo;
        sesja.LogOn();
    }
    ASSERT_GE(InstrukcjeWidoku().size(), 25u);
    const QRegularExpression zmienna(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    for (const TInstrukcjaWidoku& instrukcja : InstrukcjeWidoku()) {
        SCOPED_TRACE(instrukcja.Nazwa);
        TOracleSession& sesja = instrukcja.Systemowa ? systemowa : glowna;
        std::string sql = instrukcja.Sql;
        if (instrukcja.Nazwa == "SqlWidokTyp")
            sql += "1";
        TOracleQuery q(&sesja);
        q.SetSQL(sql);
        for (const auto& dopasowanie : zmienna.globalMatch(QString::fromStdString(sql))) {
            const std::string nazwa = dopasowanie.captured(1).toLower().toStdString();
            if (nazwa == "obraz")
                q.SetBlob(nazwa, TBlob{1, 2, 3});
            else if (nazwa == "nr" || nazwa == "nazwa_pliku" || nazwa == "wzorzec")
                q.SetVariable(nazwa, std::string("x"));
            else
                q.SetVariable(nazwa, 0);
        }
        EXPECT_NO_THROW(q.Execute());
        sesja.Rollback();
    }
}

} // namespace

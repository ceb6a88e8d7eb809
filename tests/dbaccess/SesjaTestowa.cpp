/*
 * Helpers that log a test session on to a temporary database file and run one-off statements
 * through TOracleQuery. They flatten each result row into one pipe-joined string so tests can
 * compare rows as plain text. SetUp must log on before any helper runs.
 */
#include "SesjaTestowa.h"

#ifdef VORN_TEST_ODBC
#include "ZrodloOdbc.h"
#endif

std::string BazaDoLogowania(const std::string& APlik) {
#ifdef VORN_TEST_ODBC
    return ZrodloOdbc::NazwaBazy(APlik);
#else
    return APlik;
#endif
}

void Wykonaj(TOracleSession& ASesja, const std::string& ASQL) {
    TOracleQuery q(&ASesja);
    q.SetSQL(ASQL);
    q.Execute();
}

std::vector<std::string> Wiersze(TOracleQuery& AQuery) {
    std::vector<std::string> wynik;
    for (; !AQuery.Eof(); AQuery.Next()) {
        std::string wiersz;
        for (int i = 0; i < AQuery.FieldCount(); ++i) {
            const std::string nazwa = AQuery.FieldName(i);
            if (i > 0)
                wiersz += '|';
            // Each field is read by the name FieldName gives for its position. NULL is spelled out
            // because Field returns empty text for it.
            wiersz += AQuery.FieldIsNull(nazwa) ? "NULL" : AQuery.Field(nazwa);
        }
        wynik.push_back(wiersz);
    }
    return wynik;
}

std::vector<std::string> Wiersze(TOracleSession& ASesja, const std::string& ASQL) {
    TOracleQuery q(&ASesja);
    q.SetSQL(ASQL);
    q.Execute();
    return Wiersze(q);
}

void TSesjaTest::SetUp() {
    Sesja.LogonDatabase = BazaDoLogowania(Plik.Sciezka());
    Sesja.LogonUsername = "vorn";
    Sesja.LogonPassword = "tajne-haslo";
    Sesja.AutoCommit = true;
    Sesja.LogOn();
}

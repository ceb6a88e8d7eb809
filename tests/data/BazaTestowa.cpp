#include "BazaTestowa.h"

#include <sqlite3.h>

#include <cctype>

#include "Schemat.h"

namespace {

std::string Wielkimi(std::string ATekst) {
    for (char& znak : ATekst)
        znak = static_cast<char>(std::toupper(static_cast<unsigned char>(znak)));
    return ATekst;
}

} // namespace

std::function<void(sqlite3*)> SchematIWiersze(const std::string& AWiersze) {
    return [AWiersze](sqlite3* ADb) {
        UtworzSchemat(ADb);
        WykonajSql(ADb, AWiersze);
    };
}

std::vector<TWiersz> Wiersze(TOracleQuery& AQuery) {
    std::vector<TWiersz> wynik;
    for (AQuery.Execute(); !AQuery.Eof(); AQuery.Next()) {
        TWiersz wiersz;
        for (int i = 0; i < AQuery.FieldCount(); ++i) {
            const std::string nazwa = AQuery.FieldName(i);
            wiersz[Wielkimi(nazwa)] = AQuery.FieldIsNull(nazwa) ? Null : AQuery.Field(nazwa);
        }
        wynik.push_back(wiersz);
    }
    AQuery.Close();
    return wynik;
}

std::vector<std::string> Kolumna(TOracleQuery& AQuery, const std::string& APole) {
    std::vector<std::string> wynik;
    for (const TWiersz& wiersz : Wiersze(AQuery))
        wynik.push_back(wiersz.at(APole));
    return wynik;
}

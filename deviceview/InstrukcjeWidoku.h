// Every statement of the device view editor in one place: the element kinds with their
// statements, and the view's reading, saving and checking statements, each also listed by name
// in one table that the tests run through.
#pragma once

#include "InstrukcjaSql.h"

#include <QString>
#include <string>
#include <vector>

// Element kinds of the first parameter: passport type, caption and the element's statements.
struct TRodzajElementu {
    const char* Nazwa;
    int TypPaszportu;
    const char* Podpis;
    const char* Tabela;        // where the element's row is
    const char* SqlUrzadzenie; // nullptr: the designed statement stays
    const char* SqlPorty;
};

// The kind of this name (compared exactly), or nullptr.
const TRodzajElementu* RodzajElementu(const QString& ANazwa);

extern const char* const SqlUrzadzenie;
extern const char* const SqlUrzadzeniePorty;
extern const char* const SqlWidok_urz;
extern const char* const SqlWidokPorty;
extern const char* const SqlPodklad;
extern const char* const SqlWidokTyp;
extern const char* const SqlPodkladZapisId;
extern const char* const SqlPodkladZapis;
extern const char* const SqlWzorUrzadzeniaZapis;
extern const char* const SqlWidokNoweId;
extern const char* const SqlPowiazanieNoweId;
extern const char* const SqlWidokWstaw;
extern const char* const SqlPowiazanieWstaw;
extern const char* const SqlSprawdzObraz;
extern const char* const SqlNazwaPliku;
extern const char* const SqlUsunObraz;
extern const char* const SqlPortNoweId;
extern const char* const SqlPortyInsert;
extern const char* const SqlPortyUpdate;
extern const char* const SqlPortyDelete;
extern const char* const SqlFsId;
extern const char* const SqlZablokujWidok;
extern const char* const SqlZablokujPowiazania;
extern const char* const SqlWidokZapisany;
extern const char* const SqlFsUsun;

// One statement: its name, its text, and whether it runs in the system session.
struct TInstrukcjaWidoku {
    std::string Nazwa;
    const char* Sql;
    bool Systemowa = false;
};

// Every statement above, the element kinds' own included (SqlWidokTyp is completed with a
// view type's id where it is used).
const std::vector<TInstrukcjaWidoku>& InstrukcjeWidoku();

// The same table as the statement tables of the other programs have it, for the tests that
// run every program's statements (SqlWidokTyp is followed by a view type's id).
const std::vector<TInstrukcjaSql>& InstrukcjeEdytora();

#include "OracleDialect.h"

#include "StalePakietow.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <set>
#include <vector>

namespace OracleDialect {

namespace {

// The statement is read into lexemes; a parenthesised part becomes one lexeme holding
// its contents, so every rewrite works on one nesting level at a time.
enum class TRodzaj { Slowo, Liczba, Tekst, Zmienna, Znak, Grupa };

struct TLeksem {
    TRodzaj Rodzaj = TRodzaj::Znak;
    std::string Odstep; // blanks and comments before the lexeme, kept as written
    std::string Tekst;  // the lexeme; for a group empty
    std::vector<TLeksem> Dzieci;
    std::string OdstepZamkniecia; // blanks before a group's ")"
    std::string Podstawienie;     // the substitution variable whose value stands here
    // With Podstawienie: the integer whose place in that variable's list decides what stands
    // here once the list is known ("1 or" or nothing); empty when the list itself stands here.
    std::string Szukana;
};
// The blanks at the very end of the text are kept in a Znak lexeme with no text.

using TLista = std::vector<TLeksem>;

void Blad(const std::string& AOpis) {
    throw EOracleError("SQL translation: " + AOpis);
}

std::string Wielkie(std::string ATekst) {
    for (char& c : ATekst)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ATekst;
}

bool ZnakNazwy(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '$' || c == '#' || u >= 0x80;
}

bool PoczatekNazwy(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalpha(u) || c == '_' || u >= 0x80;
}

TLeksem Nowy(TRodzaj ARodzaj, std::string ATekst, std::string AOdstep = " ") {
    TLeksem l;
    l.Rodzaj = ARodzaj;
    l.Tekst = std::move(ATekst);
    l.Odstep = std::move(AOdstep);
    return l;
}

bool JestSlowem(const TLeksem& L, const char* AWielkie) {
    return L.Rodzaj == TRodzaj::Slowo && Wielkie(L.Tekst) == AWielkie;
}

bool JestZnakiem(const TLeksem& L, const char* AZnak) {
    return L.Rodzaj == TRodzaj::Znak && L.Tekst == AZnak;
}

// The outer-join mark "(+)".
bool JestPlusem(const TLeksem& L) {
    return L.Rodzaj == TRodzaj::Grupa && L.Dzieci.size() == 1 && JestZnakiem(L.Dzieci[0], "+");
}

// --- reading -------------------------------------------------------------------------

class TCzytnik {
public:
    explicit TCzytnik(const std::string& ASQL) : FSQL(ASQL) {}

    TLista Czytaj() { return CzytajPoziom(false); }

private:
    const std::string& FSQL;
    std::size_t FPoz = 0;

    std::string CzytajOdstep() {
        const std::size_t start = FPoz;
        for (;;) {
            if (FPoz < FSQL.size() && std::isspace(static_cast<unsigned char>(FSQL[FPoz]))) {
                ++FPoz;
            } else if (FSQL.compare(FPoz, 2, "--") == 0) {
                const std::size_t koniec = FSQL.find('\n', FPoz);
                FPoz = koniec == std::string::npos ? FSQL.size() : koniec + 1;
            } else if (FSQL.compare(FPoz, 2, "/*") == 0) {
                const std::size_t koniec = FSQL.find("*/", FPoz + 2);
                if (koniec == std::string::npos)
                    Blad("unterminated comment");
                FPoz = koniec + 2;
            } else {
                break;
            }
        }
        return FSQL.substr(start, FPoz - start);
    }

    TLista CzytajPoziom(bool AWGrupie) {
        TLista lista;
        for (;;) {
            std::string odstep = CzytajOdstep();
            if (FPoz >= FSQL.size()) {
                if (AWGrupie)
                    Blad("missing \")\"");
                if (!odstep.empty())
                    lista.push_back(Nowy(TRodzaj::Znak, "", odstep)); // trailing blanks
                return lista;
            }
            const char c = FSQL[FPoz];
            if (c == ')') {
                if (!AWGrupie)
                    Blad("unexpected \")\"");
                ++FPoz;
                TLeksem koniec = Nowy(TRodzaj::Znak, ")", odstep);
                lista.push_back(koniec); // marks the group's end for the caller
                return lista;
            }
            if (c == '(') {
                ++FPoz;
                TLeksem grupa = Nowy(TRodzaj::Grupa, "", odstep);
                grupa.Dzieci = CzytajPoziom(true);
                grupa.OdstepZamkniecia = grupa.Dzieci.back().Odstep;
                grupa.Dzieci.pop_back();
                lista.push_back(std::move(grupa));
                continue;
            }
            lista.push_back(CzytajLeksem(std::move(odstep)));
        }
    }

    TLeksem CzytajLeksem(std::string AOdstep) {
        const std::size_t start = FPoz;
        const char c = FSQL[FPoz];
        if (c == '\'') {
            ++FPoz;
            for (;;) {
                if (FPoz >= FSQL.size())
                    Blad("unterminated string literal");
                if (FSQL[FPoz] == '\'') {
                    if (FPoz + 1 < FSQL.size() && FSQL[FPoz + 1] == '\'') {
                        FPoz += 2;
                        continue;
                    }
                    ++FPoz;
                    break;
                }
                ++FPoz;
            }
            return Nowy(TRodzaj::Tekst, FSQL.substr(start, FPoz - start), std::move(AOdstep));
        }
        if (c == '"') {
            const std::size_t koniec = FSQL.find('"', FPoz + 1);
            if (koniec == std::string::npos)
                Blad("unterminated quoted name");
            FPoz = koniec + 1;
            return Nowy(TRodzaj::Slowo, FSQL.substr(start, FPoz - start), std::move(AOdstep));
        }
        if (c == ':' && FPoz + 1 < FSQL.size() && ZnakNazwy(FSQL[FPoz + 1])) {
            ++FPoz;
            while (FPoz < FSQL.size() && ZnakNazwy(FSQL[FPoz]))
                ++FPoz;
            return Nowy(TRodzaj::Zmienna, Wielkie(FSQL.substr(start, FPoz - start)), std::move(AOdstep));
        }
        const bool cyfra = std::isdigit(static_cast<unsigned char>(c));
        if (cyfra || (c == '.' && FPoz + 1 < FSQL.size() &&
                      std::isdigit(static_cast<unsigned char>(FSQL[FPoz + 1])))) {
            auto cyfry = [&] {
                while (FPoz < FSQL.size() && std::isdigit(static_cast<unsigned char>(FSQL[FPoz])))
                    ++FPoz;
            };
            cyfry();
            if (FPoz < FSQL.size() && FSQL[FPoz] == '.') {
                ++FPoz;
                cyfry();
            }
            if (FPoz < FSQL.size() && (FSQL[FPoz] == 'e' || FSQL[FPoz] == 'E')) {
                std::size_t p = FPoz + 1;
                if (p < FSQL.size() && (FSQL[p] == '+' || FSQL[p] == '-'))
                    ++p;
                if (p < FSQL.size() && std::isdigit(static_cast<unsigned char>(FSQL[p]))) {
                    FPoz = p;
                    cyfry();
                }
            }
            return Nowy(TRodzaj::Liczba, FSQL.substr(start, FPoz - start), std::move(AOdstep));
        }
        if (PoczatekNazwy(c)) {
            while (FPoz < FSQL.size() && ZnakNazwy(FSQL[FPoz]))
                ++FPoz;
            return Nowy(TRodzaj::Slowo, FSQL.substr(start, FPoz - start), std::move(AOdstep));
        }
        static const char* const dwuznaki[] = {"||", "<>", "<=", ">=", "!="};
        for (const char* d : dwuznaki) {
            if (FSQL.compare(FPoz, 2, d) == 0) {
                FPoz += 2;
                return Nowy(TRodzaj::Znak, d, std::move(AOdstep));
            }
        }
        ++FPoz;
        return Nowy(TRodzaj::Znak, std::string(1, c), std::move(AOdstep));
    }
};

// --- writing -------------------------------------------------------------------------

// Writes the lexemes into the last part of ASzablon; a substitution starts a new part.
void Pisz(const TLista& ALista, TSzablon& ASzablon) {
    for (const TLeksem& l : ALista) {
        ASzablon.Czesci.back() += l.Odstep;
        if (l.Rodzaj == TRodzaj::Grupa) {
            ASzablon.Czesci.back() += '(';
            Pisz(l.Dzieci, ASzablon);
            ASzablon.Czesci.back() += l.OdstepZamkniecia;
            ASzablon.Czesci.back() += ')';
        } else if (!l.Podstawienie.empty()) {
            ASzablon.Nazwy.push_back(l.Podstawienie);
            ASzablon.Szukane.push_back(l.Szukana);
            ASzablon.Czesci.emplace_back();
        } else {
            ASzablon.Czesci.back() += l.Tekst;
        }
    }
}

template <typename F> void NaKazdymPoziomie(TLista& ALista, const F& AFunkcja) {
    for (TLeksem& l : ALista)
        if (l.Rodzaj == TRodzaj::Grupa)
            NaKazdymPoziomie(l.Dzieci, AFunkcja);
    AFunkcja(ALista);
}

// Words that are never a column, a function name or an operand.
bool SlowoKluczowe(const TLeksem& L) {
    static const std::set<std::string> slowa = {
        "ALL",  "AND",   "AS",     "ASC",  "BETWEEN", "BY",        "CASE",   "DESC",   "DISTINCT",
        "ELSE", "END",   "EXISTS", "FROM", "GROUP",   "HAVING",    "IN",     "INTO",   "IS",
        "JOIN", "LEFT",  "LIKE",   "NOT",  "ON",      "OR",        "ORDER",  "SELECT", "SET",
        "THEN", "UNION", "VALUES", "WHEN", "WHERE",   "INTERSECT", "EXCEPT", "MINUS"};
    return L.Rodzaj == TRodzaj::Slowo && slowa.count(Wielkie(L.Tekst)) > 0;
}

// --- substitution variables ----------------------------------------------------------

// Marks the places of the substitution variables; they read as numbers from now on.
void Podstaw(TLista& ALista, const std::set<std::string>& APodstawiane) {
    NaKazdymPoziomie(ALista, [&](TLista& lista) {
        for (TLeksem& l : lista) {
            if (l.Rodzaj != TRodzaj::Zmienna)
                continue;
            const auto it = APodstawiane.find(l.Tekst.substr(1));
            if (it == APodstawiane.end())
                continue;
            l.Rodzaj = TRodzaj::Liczba;
            l.Podstawienie = *it;
        }
    });
}

// --- conditions on a bind variable's NULL ----------------------------------------------

// "( :V is NULL or REST )" with V's value known: FALSE OR REST is REST, TRUE OR REST is true.
// Only a group whose whole content is that disjunction (no comma: no argument list).
void UprosWarunkiPustych(TLista& L, const std::set<std::string>& ANiepuste) {
    for (TLeksem& grupa : L) {
        if (grupa.Rodzaj != TRodzaj::Grupa)
            continue;
        TLista& d = grupa.Dzieci;
        if (d.size() < 5 || d[0].Rodzaj != TRodzaj::Zmienna || !JestSlowem(d[1], "IS") ||
            !JestSlowem(d[2], "NULL") || !JestSlowem(d[3], "OR"))
            continue;
        if (std::any_of(d.begin(), d.end(), [](const TLeksem& l) { return JestZnakiem(l, ","); }))
            continue;
        const std::string odstep = d[0].Odstep;
        if (ANiepuste.count(d[0].Tekst.substr(1))) {
            d.erase(d.begin(), d.begin() + 4);
            d[0].Odstep = odstep;
        } else {
            d = {Nowy(TRodzaj::Liczba, "1", odstep)};
        }
    }
}

// --- a number tested against a list ---------------------------------------------------

// "( N in (:S) or REST )" with S a substitution variable and N an integer: whether N is in
// S's list is known only when the list is, so "N in (:S) or" becomes a place of its own that
// the template fills with "1 or" (TRUE OR REST is true) or with nothing (FALSE OR REST is
// REST). Without the constant test SQLite can use an index for REST.
// Only a group whose whole content is that disjunction (no comma: no argument list).
void WydzielTestyListy(TLista& L) {
    for (TLeksem& grupa : L) {
        if (grupa.Rodzaj != TRodzaj::Grupa)
            continue;
        TLista& d = grupa.Dzieci;
        const std::size_t minus = !d.empty() && JestZnakiem(d[0], "-") ? 1 : 0;
        if (d.size() < minus + 5 || d[minus].Rodzaj != TRodzaj::Liczba || !d[minus].Podstawienie.empty() ||
            !std::all_of(d[minus].Tekst.begin(), d[minus].Tekst.end(),
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) ||
            !JestSlowem(d[minus + 1], "IN") || d[minus + 2].Rodzaj != TRodzaj::Grupa ||
            d[minus + 2].Dzieci.size() != 1 || d[minus + 2].Dzieci[0].Podstawienie.empty() ||
            !JestSlowem(d[minus + 3], "OR"))
            continue;
        if (std::any_of(d.begin(), d.end(), [](const TLeksem& l) { return JestZnakiem(l, ","); }))
            continue;
        std::int64_t liczba = 0;
        const std::string& cyfry = d[minus].Tekst;
        if (std::from_chars(cyfry.data(), cyfry.data() + cyfry.size(), liczba).ec != std::errc())
            continue;
        TLeksem test = Nowy(TRodzaj::Znak, "", d[0].Odstep);
        test.Podstawienie = d[minus + 2].Dzieci[0].Podstawienie;
        test.Szukana = std::to_string(minus ? -liczba : liczba);
        d.erase(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(minus + 4));
        d.insert(d.begin(), std::move(test));
    }
}

// --- lists bound rather than pasted ---------------------------------------------------

// "IN (:S)" with S substituted: the list is bound as one JSON array of its integers,
// "IN (SELECT value FROM json_each(@S))", so that the statement's text, and with it its
// prepared form, stays the same for every list. The rows are the same: integers either way,
// compared with the affinity of the left operand either way.
void WiazListy(TLista& L) {
    for (std::size_t i = 1; i < L.size(); ++i) {
        TLeksem& grupa = L[i];
        if (grupa.Rodzaj != TRodzaj::Grupa || !JestSlowem(L[i - 1], "IN") || grupa.Dzieci.size() != 1 ||
            grupa.Dzieci[0].Podstawienie.empty())
            continue;
        TLeksem parametr = Nowy(TRodzaj::Grupa, "", "");
        parametr.Dzieci = {Nowy(TRodzaj::Slowo, PrzedrostekListy + grupa.Dzieci[0].Podstawienie, "")};
        grupa.Dzieci = {Nowy(TRodzaj::Slowo, "SELECT", grupa.Dzieci[0].Odstep), Nowy(TRodzaj::Slowo, "value"),
                        Nowy(TRodzaj::Slowo, "FROM"), Nowy(TRodzaj::Slowo, "json_each"), std::move(parametr)};
    }
}

// --- DDL -----------------------------------------------------------------------------

void PrzetlumaczDDL(TLista& L) {
    std::vector<std::size_t> slowa; // indexes of the meaningful lexemes
    for (std::size_t i = 0; i < L.size(); ++i)
        if (!(L[i].Rodzaj == TRodzaj::Znak && L[i].Tekst.empty()))
            slowa.push_back(i);
    auto slowo = [&](std::size_t k, const char* w) { return k < slowa.size() && JestSlowem(L[slowa[k]], w); };

    if (slowo(0, "TRUNCATE")) {
        if (!slowo(1, "TABLE") || slowa.size() < 3 || L[slowa[2]].Rodzaj != TRodzaj::Slowo)
            Blad("TRUNCATE is understood only as \"truncate table NAME\"");
        L[slowa[0]].Tekst = "DELETE";
        L[slowa[1]].Tekst = "FROM";
        return;
    }
    if (slowo(0, "CREATE") && slowo(1, "GLOBAL")) {
        // create global temporary table NAME (columns) on commit preserve rows
        const bool zgodne = slowo(2, "TEMPORARY") && slowo(3, "TABLE") && slowa.size() == 10 &&
                            L[slowa[4]].Rodzaj == TRodzaj::Slowo && L[slowa[5]].Rodzaj == TRodzaj::Grupa &&
                            slowo(6, "ON") && slowo(7, "COMMIT") && slowo(8, "PRESERVE") && slowo(9, "ROWS");
        if (!zgodne)
            Blad("a global temporary table is understood only with \"on commit preserve rows\"");
        // Rows of a TEMP table are private to the connection, like those of Oracle's table.
        TLista wynik;
        wynik.push_back(Nowy(TRodzaj::Slowo, "CREATE", L[slowa[0]].Odstep));
        wynik.push_back(Nowy(TRodzaj::Slowo, "TEMP"));
        wynik.push_back(Nowy(TRodzaj::Slowo, "TABLE"));
        wynik.push_back(L[slowa[4]]);
        wynik.push_back(L[slowa[5]]);
        L = std::move(wynik);
    }
}

// --- package constants and sequences --------------------------------------------------

void PrzetlumaczNazwyZKropka(TLista& L) {
    const auto& stale = StalePakietow::Wszystkie();
    std::set<std::string> pakiety;
    for (const auto& [nazwa, wartosc] : stale)
        pakiety.insert(nazwa.substr(0, nazwa.find('.')));

    for (std::size_t i = 0; i + 2 < L.size(); ++i) {
        if (L[i].Rodzaj != TRodzaj::Slowo || !JestZnakiem(L[i + 1], ".") || L[i + 2].Rodzaj != TRodzaj::Slowo)
            continue;
        const std::string pierwsza = Wielkie(L[i].Tekst);
        const std::string druga = Wielkie(L[i + 2].Tekst);
        const bool poprzedzonaKropka = i > 0 && JestZnakiem(L[i - 1], ".");
        TLista zamiana;
        if (druga == "NEXTVAL") {
            if (poprzedzonaKropka)
                Blad("a sequence is understood only as \"name.nextval\"");
            TLeksem grupa = Nowy(TRodzaj::Grupa, "", "");
            grupa.Dzieci.push_back(Nowy(TRodzaj::Tekst, "'" + pierwsza + "'", ""));
            zamiana = {Nowy(TRodzaj::Slowo, "nextval", L[i].Odstep), grupa};
        } else if (druga == "CURRVAL") {
            Blad("sequence CURRVAL is not supported");
        } else if (!poprzedzonaKropka && pakiety.count(pierwsza)) {
            const auto it = stale.find(pierwsza + "." + druga);
            if (it == stale.end())
                Blad("unknown package constant " + pierwsza + "." + druga);
            zamiana = {Nowy(TRodzaj::Liczba, std::to_string(it->second), L[i].Odstep)};
        } else {
            continue;
        }
        L.erase(L.begin() + static_cast<std::ptrdiff_t>(i), L.begin() + static_cast<std::ptrdiff_t>(i + 3));
        L.insert(L.begin() + static_cast<std::ptrdiff_t>(i), zamiana.begin(), zamiana.end());
    }
}

// --- outer joins ---------------------------------------------------------------------

bool KoniecKlauzuli(const TLeksem& L) {
    return JestSlowem(L, "WHERE") || JestSlowem(L, "GROUP") || JestSlowem(L, "HAVING") ||
           JestSlowem(L, "ORDER") || JestSlowem(L, "UNION") || JestSlowem(L, "INTERSECT") ||
           JestSlowem(L, "MINUS") || JestSlowem(L, "EXCEPT") || JestZnakiem(L, ";");
}

bool ZawieraPlus(const TLista& L, std::size_t AOd, std::size_t ADo) {
    for (std::size_t i = AOd; i < ADo; ++i)
        if (JestPlusem(L[i]))
            return true;
    return false;
}

// Aliases named as "alias.column" anywhere in the lexemes.
void ZbierzAliasy(const TLista& L, std::set<std::string>& AAliasy) {
    for (std::size_t i = 0; i < L.size(); ++i) {
        if (L[i].Rodzaj == TRodzaj::Grupa)
            ZbierzAliasy(L[i].Dzieci, AAliasy);
        else if (L[i].Rodzaj == TRodzaj::Slowo && i + 1 < L.size() && JestZnakiem(L[i + 1], ".") &&
                 !(i > 0 && JestZnakiem(L[i - 1], ".")))
            AAliasy.insert(Wielkie(L[i].Tekst));
    }
}

struct TWarunek {
    TLeksem Spojnik; // the AND before it (none for the first)
    bool MaSpojnik = false;
    TLista Leksemy;
};

// Rewrites one query block L[AFrom, AKoniec) whose FROM starts at AFrom and WHERE at AWhere.
// Tables marked with (+) become LEFT JOINs after the tables they depend on; their (+)
// conditions move into the ON clause, every other condition stays in WHERE.
void PrzetlumaczBlok(TLista& L, std::size_t AFrom, std::size_t AWhere, std::size_t AKoniec) {
    const std::string opis = "outer join (+): ";
    // The FROM list: items separated by commas.
    struct TPozycja {
        TLista Leksemy;
        std::string Nazwa; // alias, or the table name without one
    };
    std::vector<TPozycja> pozycje(1);
    for (std::size_t i = AFrom + 1; i < AWhere; ++i) {
        if (JestZnakiem(L[i], ",")) {
            pozycje.emplace_back();
            continue;
        }
        if (JestSlowem(L[i], "JOIN"))
            Blad(opis + "cannot be mixed with JOIN in one FROM clause");
        pozycje.back().Leksemy.push_back(L[i]);
    }
    for (TPozycja& p : pozycje) {
        if (p.Leksemy.empty() || p.Leksemy.back().Rodzaj != TRodzaj::Slowo)
            Blad(opis + "a FROM item without a name");
        p.Nazwa = Wielkie(p.Leksemy.back().Tekst);
    }
    auto indeksPozycji = [&](const std::string& ANazwa) -> int {
        for (std::size_t k = 0; k < pozycje.size(); ++k)
            if (pozycje[k].Nazwa == ANazwa)
                return static_cast<int>(k);
        return -1;
    };

    // The WHERE conditions: terms joined by AND at this level (an AND of BETWEEN stays inside).
    std::vector<TWarunek> warunki(1);
    bool between = false;
    for (std::size_t i = AWhere + 1; i < AKoniec; ++i) {
        if (JestSlowem(L[i], "OR"))
            Blad(opis + "cannot be placed in a WHERE clause with OR at its top level");
        if (JestSlowem(L[i], "BETWEEN"))
            between = true;
        if (JestSlowem(L[i], "AND")) {
            if (between) {
                between = false;
            } else {
                warunki.emplace_back();
                warunki.back().Spojnik = L[i];
                warunki.back().MaSpojnik = true;
                continue;
            }
        }
        warunki.back().Leksemy.push_back(L[i]);
    }

    // Outer tables in order of appearance, with their ON conditions and what they depend on.
    struct TZlaczenie {
        int Pozycja;
        std::vector<TLista> Warunki;
        std::set<std::string> Zaleznosci;
    };
    std::vector<TZlaczenie> zlaczenia;
    std::vector<TWarunek> pozostale;
    for (TWarunek& w : warunki) {
        if (!ZawieraPlus(w.Leksemy, 0, w.Leksemy.size())) {
            pozostale.push_back(std::move(w));
            continue;
        }
        std::string zewnetrzna;
        TLista bezPlusa;
        for (std::size_t i = 0; i < w.Leksemy.size(); ++i) {
            if (!JestPlusem(w.Leksemy[i])) {
                bezPlusa.push_back(w.Leksemy[i]);
                continue;
            }
            if (i < 3 || w.Leksemy[i - 1].Rodzaj != TRodzaj::Slowo || !JestZnakiem(w.Leksemy[i - 2], ".") ||
                w.Leksemy[i - 3].Rodzaj != TRodzaj::Slowo)
                Blad(opis + "the mark must follow a column written as alias.column");
            const std::string alias = Wielkie(w.Leksemy[i - 3].Tekst);
            if (!zewnetrzna.empty() && zewnetrzna != alias)
                Blad(opis + "one condition marks two tables");
            zewnetrzna = alias;
        }
        for (std::size_t i = 0; i < bezPlusa.size(); ++i) {
            const TLeksem& l = bezPlusa[i];
            const bool kwalifikowana = (i + 1 < bezPlusa.size() && JestZnakiem(bezPlusa[i + 1], ".")) ||
                                       (i > 0 && JestZnakiem(bezPlusa[i - 1], "."));
            const bool funkcja = i + 1 < bezPlusa.size() && bezPlusa[i + 1].Rodzaj == TRodzaj::Grupa;
            if (l.Rodzaj == TRodzaj::Slowo && !kwalifikowana && !funkcja && !SlowoKluczowe(l) &&
                !JestSlowem(l, "NULL"))
                Blad(opis + "a condition names column " + l.Tekst + " without its table");
        }
        const int poz = indeksPozycji(zewnetrzna);
        if (poz < 0)
            Blad(opis + "table " + zewnetrzna + " is not in the FROM clause");
        std::set<std::string> aliasy;
        ZbierzAliasy(bezPlusa, aliasy);
        aliasy.erase(zewnetrzna);
        for (const std::string& a : aliasy)
            if (indeksPozycji(a) < 0)
                Blad(opis + "table " + a + " is not in the FROM clause");
        auto it = std::find_if(zlaczenia.begin(), zlaczenia.end(),
                               [&](const TZlaczenie& z) { return z.Pozycja == poz; });
        if (it == zlaczenia.end()) {
            zlaczenia.push_back({poz, {}, {}});
            it = std::prev(zlaczenia.end());
        }
        it->Warunki.push_back(std::move(bezPlusa));
        it->Zaleznosci.insert(aliasy.begin(), aliasy.end());
    }

    // FROM: the inner tables as written, then each outer table once everything it needs stands before it.
    auto zewnetrzna = [&](int APoz) {
        return std::any_of(zlaczenia.begin(), zlaczenia.end(),
                           [&](const TZlaczenie& z) { return z.Pozycja == APoz; });
    };
    TLista from;
    from.push_back(L[AFrom]);
    std::set<std::string> umieszczone;
    bool pierwsza = true;
    for (std::size_t k = 0; k < pozycje.size(); ++k) {
        if (zewnetrzna(static_cast<int>(k)))
            continue;
        if (!pierwsza)
            from.push_back(Nowy(TRodzaj::Znak, ",", ""));
        pierwsza = false;
        from.insert(from.end(), pozycje[k].Leksemy.begin(), pozycje[k].Leksemy.end());
        umieszczone.insert(pozycje[k].Nazwa);
    }
    if (pierwsza)
        Blad(opis + "every table of the FROM clause is marked as outer");
    std::sort(zlaczenia.begin(), zlaczenia.end(),
              [](const TZlaczenie& a, const TZlaczenie& b) { return a.Pozycja < b.Pozycja; });
    std::vector<bool> zrobione(zlaczenia.size(), false);
    for (std::size_t ile = 0; ile < zlaczenia.size(); ++ile) {
        std::size_t k = 0;
        for (; k < zlaczenia.size(); ++k) {
            if (zrobione[k])
                continue;
            const bool gotowe = std::all_of(zlaczenia[k].Zaleznosci.begin(), zlaczenia[k].Zaleznosci.end(),
                                            [&](const std::string& a) { return umieszczone.count(a) > 0; });
            if (gotowe)
                break;
        }
        if (k == zlaczenia.size())
            Blad(opis + "the outer tables depend on each other in a circle");
        zrobione[k] = true;
        const TPozycja& p = pozycje[static_cast<std::size_t>(zlaczenia[k].Pozycja)];
        from.push_back(Nowy(TRodzaj::Slowo, "LEFT", "\n  "));
        from.push_back(Nowy(TRodzaj::Slowo, "JOIN"));
        for (std::size_t i = 0; i < p.Leksemy.size(); ++i) {
            TLeksem l = p.Leksemy[i];
            if (i == 0)
                l.Odstep = " ";
            from.push_back(std::move(l));
        }
        from.push_back(Nowy(TRodzaj::Slowo, "ON"));
        for (std::size_t w = 0; w < zlaczenia[k].Warunki.size(); ++w) {
            if (w > 0)
                from.push_back(Nowy(TRodzaj::Slowo, "AND"));
            for (std::size_t i = 0; i < zlaczenia[k].Warunki[w].size(); ++i) {
                TLeksem l = zlaczenia[k].Warunki[w][i];
                if (i == 0)
                    l.Odstep = " ";
                from.push_back(std::move(l));
            }
        }
        umieszczone.insert(p.Nazwa);
    }

    // WHERE: what is left, or nothing.
    TLista where;
    if (!pozostale.empty()) {
        where.push_back(L[AWhere]);
        for (std::size_t k = 0; k < pozostale.size(); ++k) {
            if (k > 0)
                where.push_back(pozostale[k].MaSpojnik ? pozostale[k].Spojnik : Nowy(TRodzaj::Slowo, "and"));
            where.insert(where.end(), pozostale[k].Leksemy.begin(), pozostale[k].Leksemy.end());
        }
    }
    from.insert(from.end(), where.begin(), where.end());
    L.erase(L.begin() + static_cast<std::ptrdiff_t>(AFrom), L.begin() + static_cast<std::ptrdiff_t>(AKoniec));
    L.insert(L.begin() + static_cast<std::ptrdiff_t>(AFrom), from.begin(), from.end());
}

void PrzetlumaczZlaczenia(TLista& L) {
    for (std::size_t i = 0; i < L.size(); ++i) {
        if (!JestSlowem(L[i], "FROM"))
            continue;
        std::size_t where = i + 1;
        while (where < L.size() && !KoniecKlauzuli(L[where]))
            ++where;
        if (where >= L.size() || !JestSlowem(L[where], "WHERE"))
            continue;
        std::size_t koniec = where + 1;
        while (koniec < L.size() && !KoniecKlauzuli(L[koniec]))
            ++koniec;
        if (ZawieraPlus(L, where + 1, koniec))
            PrzetlumaczBlok(L, i, where, koniec);
    }
}

bool ZostalPlus(const TLista& L) {
    for (const TLeksem& l : L)
        if (JestPlusem(l) || (l.Rodzaj == TRodzaj::Grupa && ZostalPlus(l.Dzieci)))
            return true;
    return false;
}

// --- concatenation -------------------------------------------------------------------

bool Arytmetyka(const TLeksem& L) {
    return JestZnakiem(L, "+") || JestZnakiem(L, "-") || JestZnakiem(L, "*") || JestZnakiem(L, "/");
}

const std::string OpisKonkatenacji = "concatenation ||: ";

// Start of the operand that ends at L[AOstatni].
std::size_t PoczatekArgumentu(const TLista& L, std::size_t AOstatni) {
    const TLeksem& l = L[AOstatni];
    std::size_t start = AOstatni;
    if (l.Rodzaj == TRodzaj::Grupa) {
        if (start > 0 && L[start - 1].Rodzaj == TRodzaj::Slowo && !SlowoKluczowe(L[start - 1]))
            --start; // a function call
    } else if (l.Rodzaj == TRodzaj::Slowo) {
        if (SlowoKluczowe(l))
            Blad(OpisKonkatenacji + "an operand the translation does not understand");
    } else if (l.Rodzaj != TRodzaj::Liczba && l.Rodzaj != TRodzaj::Tekst && l.Rodzaj != TRodzaj::Zmienna) {
        Blad(OpisKonkatenacji + "an operand the translation does not understand");
    }
    if (L[start].Rodzaj == TRodzaj::Slowo)
        while (start >= 2 && JestZnakiem(L[start - 1], ".") && L[start - 2].Rodzaj == TRodzaj::Slowo)
            start -= 2;
    return start;
}

// End (one past) of the operand that starts at L[APierwszy].
std::size_t KoniecArgumentu(const TLista& L, std::size_t APierwszy) {
    if (APierwszy >= L.size())
        Blad(OpisKonkatenacji + "missing operand");
    const TLeksem& l = L[APierwszy];
    if (l.Rodzaj == TRodzaj::Grupa || l.Rodzaj == TRodzaj::Liczba || l.Rodzaj == TRodzaj::Tekst ||
        l.Rodzaj == TRodzaj::Zmienna)
        return APierwszy + 1;
    if (l.Rodzaj != TRodzaj::Slowo || SlowoKluczowe(l))
        Blad(OpisKonkatenacji + "an operand the translation does not understand");
    std::size_t koniec = APierwszy + 1;
    while (koniec + 1 < L.size() && JestZnakiem(L[koniec], ".") && L[koniec + 1].Rodzaj == TRodzaj::Slowo)
        koniec += 2;
    if (koniec < L.size() && L[koniec].Rodzaj == TRodzaj::Grupa)
        ++koniec; // a function call
    return koniec;
}

void PrzetlumaczKonkatenacje(TLista& L) {
    for (std::size_t i = 0; i < L.size(); ++i) {
        if (!JestZnakiem(L[i], "||"))
            continue;
        if (i == 0)
            Blad(OpisKonkatenacji + "missing operand");
        const std::size_t start = PoczatekArgumentu(L, i - 1);
        std::vector<std::pair<std::size_t, std::size_t>> argumenty = {{start, i}};
        std::size_t koniec = i;
        while (koniec < L.size() && JestZnakiem(L[koniec], "||")) {
            const std::size_t od = koniec + 1;
            koniec = KoniecArgumentu(L, od);
            argumenty.emplace_back(od, koniec);
        }
        // Oracle gives || the precedence of + and -; SQLite binds it tighter. Refuse the mix.
        if ((start > 0 && Arytmetyka(L[start - 1])) || (koniec < L.size() && Arytmetyka(L[koniec])))
            Blad(OpisKonkatenacji + "next to an arithmetic operator");
        TLeksem grupa = Nowy(TRodzaj::Grupa, "", "");
        for (std::size_t a = 0; a < argumenty.size(); ++a) {
            if (a > 0)
                grupa.Dzieci.push_back(Nowy(TRodzaj::Znak, ",", ""));
            for (std::size_t k = argumenty[a].first; k < argumenty[a].second; ++k) {
                TLeksem l = L[k];
                if (k == argumenty[a].first)
                    l.Odstep.assign(a > 0 ? 1 : 0, ' ');
                grupa.Dzieci.push_back(std::move(l));
            }
        }
        TLeksem funkcja = Nowy(TRodzaj::Slowo, "ORA_CONCAT", L[start].Odstep);
        L.erase(L.begin() + static_cast<std::ptrdiff_t>(start),
                L.begin() + static_cast<std::ptrdiff_t>(koniec));
        L.insert(L.begin() + static_cast<std::ptrdiff_t>(start), {funkcja, grupa});
        i = start + 1;
    }
}

// --- NULL ordering -------------------------------------------------------------------

void PrzetlumaczSortowanie(TLista& L) {
    for (std::size_t i = 0; i + 1 < L.size(); ++i) {
        if (!JestSlowem(L[i], "ORDER") || !JestSlowem(L[i + 1], "BY"))
            continue;
        std::size_t poczatek = i + 2;
        for (std::size_t k = poczatek;; ++k) {
            const bool koniecListy = k >= L.size() || JestSlowem(L[k], "LIMIT") || JestZnakiem(L[k], ";") ||
                                     (L[k].Rodzaj == TRodzaj::Znak && L[k].Tekst.empty());
            if (!koniecListy && !JestZnakiem(L[k], ","))
                continue;
            if (k == poczatek)
                Blad("ORDER BY: an empty term");
            const bool jestNulls = k >= 2 && JestSlowem(L[k - 2], "NULLS");
            if (!jestNulls) {
                const bool malejaco = JestSlowem(L[k - 1], "DESC");
                const TLista dodatek = {Nowy(TRodzaj::Slowo, "NULLS"),
                                        Nowy(TRodzaj::Slowo, malejaco ? "FIRST" : "LAST")};
                L.insert(L.begin() + static_cast<std::ptrdiff_t>(k), dodatek.begin(), dodatek.end());
                k += 2;
            }
            if (koniecListy) {
                i = k;
                break;
            }
            poczatek = k + 1;
        }
    }
}

// --- the order of tied rows ---------------------------------------------------------------

// Oracle leaves the order of rows that tie on every ORDER BY term open; SQLite returns them
// in whatever order its plan meets them, and the plan changes with the caches' rewrites and
// with an index. So that one statement gives one order whatever the plan, the statement's own
// ORDER BY is followed by every selected column, left to right, by its position ("1, 2, ..."):
// tied rows come in the order of their values, and rows that still tie are equal in every
// column the caller can read.
void RozstrzygnijRemisy(TLista& L) {
    std::size_t order = L.size();
    for (std::size_t i = 0; i + 1 < L.size(); ++i)
        if (JestSlowem(L[i], "ORDER") && JestSlowem(L[i + 1], "BY"))
            order = i;
    if (order == L.size())
        return;
    std::size_t select = 0;
    while (select < order && !JestSlowem(L[select], "SELECT"))
        ++select;
    if (select == order)
        return; // not a query
    std::size_t k = select + 1;
    if (k < order && (JestSlowem(L[k], "DISTINCT") || JestSlowem(L[k], "ALL")))
        ++k;
    int kolumny = 1;
    for (const std::size_t start = k; k < order && !JestSlowem(L[k], "FROM"); ++k) {
        kolumny += JestZnakiem(L[k], ",");
        // "*" or "t.*" as a column, not a product: the count of columns is unknown.
        const bool poczatekKolumny = k == start || JestZnakiem(L[k - 1], ",") || JestZnakiem(L[k - 1], ".");
        if (JestZnakiem(L[k], "*") && poczatekKolumny)
            Blad("ORDER BY: the order of tied rows needs the selected columns named, not *");
    }
    std::size_t koniec = order + 2;
    while (koniec < L.size() && !JestSlowem(L[koniec], "LIMIT") && !JestZnakiem(L[koniec], ";") &&
           !(L[koniec].Rodzaj == TRodzaj::Znak && L[koniec].Tekst.empty()))
        ++koniec;
    TLista klucze;
    for (int c = 1; c <= kolumny; ++c) {
        klucze.push_back(Nowy(TRodzaj::Znak, ",", ""));
        klucze.push_back(Nowy(TRodzaj::Liczba, std::to_string(c)));
    }
    L.insert(L.begin() + static_cast<std::ptrdiff_t>(koniec), klucze.begin(), klucze.end());
}

// --- constructs with no translation ----------------------------------------------------

void OdrzucNieznane(const TLista& L) {
    static const std::set<std::string> nieznane = {"ROWNUM", "ROWID", "SYSDATE", "NVL",   "NVL2",
                                                   "DECODE", "MINUS", "PRIOR",   "MERGE", "CONNECT"};
    for (std::size_t i = 0; i < L.size(); ++i) {
        if (L[i].Rodzaj == TRodzaj::Grupa) {
            OdrzucNieznane(L[i].Dzieci);
            continue;
        }
        const bool kwalifikowana =
            (i > 0 && JestZnakiem(L[i - 1], ".")) || (i + 1 < L.size() && JestZnakiem(L[i + 1], "."));
        if (L[i].Rodzaj == TRodzaj::Slowo && !kwalifikowana && nieznane.count(Wielkie(L[i].Tekst)))
            Blad("Oracle construct " + Wielkie(L[i].Tekst) + " has no translation");
        // Oracle's 7/2 is 3.5 and a zero divisor an error; SQLite's is 3, and NULL.
        if (JestZnakiem(L[i], "/"))
            Blad("division \"/\" has no translation: Oracle divides exactly and refuses a zero divisor, "
                 "SQLite cuts the quotient of two integers and gives NULL for a zero divisor");
    }
}

// --- empty text ------------------------------------------------------------------------

// Oracle's '' is NULL (so length('') is NULL, and '' = '' is not true); SQLite's is a text.
void PustyTekstJakoNull(TLista& L) {
    for (TLeksem& l : L)
        if (l.Rodzaj == TRodzaj::Tekst && l.Tekst == "''") {
            l.Rodzaj = TRodzaj::Slowo;
            l.Tekst = "NULL";
        }
}

} // namespace

std::string SprawdzListeLiczb(const std::string& AName, const std::string& AValue) {
    const std::string blad =
        "Substitution variable " + Wielkie(AName) + " accepts only a comma-separated list of integers";
    std::string wynik;
    std::size_t p = 0;
    const auto blank = [&] {
        while (p < AValue.size() && (AValue[p] == ' ' || AValue[p] == '\t'))
            ++p;
    };
    for (;;) {
        blank();
        const std::size_t start = p;
        if (p < AValue.size() && AValue[p] == '-')
            ++p;
        const std::size_t cyfry = p;
        while (p < AValue.size() && std::isdigit(static_cast<unsigned char>(AValue[p])))
            ++p;
        std::int64_t liczba = 0;
        if (p == cyfry || std::from_chars(AValue.data() + start, AValue.data() + p, liczba).ec != std::errc())
            throw EOracleError(blad);
        wynik += std::to_string(liczba);
        blank();
        if (p == AValue.size())
            return wynik;
        if (AValue[p] != ',')
            throw EOracleError(blad);
        ++p;
        wynik += ',';
    }
}

std::string ListaJson(const std::string& AName, const std::string& AValue) {
    return '[' + SprawdzListeLiczb(AName, AValue) + ']';
}

std::string TSzablon::Wypelnij(const std::map<std::string, std::string>& APodstawienia) const {
    std::string wynik = Czesci.front();
    for (std::size_t i = 0; i < Nazwy.size(); ++i) {
        const auto it = APodstawienia.find(Nazwy[i]);
        if (it == APodstawienia.end())
            Blad("substitution variable " + Nazwy[i] + " has no value");
        const std::string lista = SprawdzListeLiczb(it->first, it->second);
        if (Szukane[i].empty())
            wynik += lista;
        else if (("," + lista + ",").find("," + Szukane[i] + ",") != std::string::npos)
            wynik += "1 or";
        wynik += Czesci[i + 1];
    }
    return wynik;
}

std::string PrzetlumaczNaSQLite(const std::string& ASQL,
                                const std::map<std::string, std::string>& APodstawienia) {
    std::set<std::string> podstawiane;
    for (const auto& para : APodstawienia)
        podstawiane.insert(para.first);
    return PrzetlumaczSzablon(ASQL, podstawiane).Wypelnij(APodstawienia);
}

TSzablon PrzetlumaczSzablon(const std::string& ASQL, const std::set<std::string>& APodstawiane,
                            const std::set<std::string>* ANiepuste) {
    TLista lista = TCzytnik(ASQL).Czytaj();
    Podstaw(lista, APodstawiane);
    if (ANiepuste) {
        NaKazdymPoziomie(lista, [ANiepuste](TLista& L) { UprosWarunkiPustych(L, *ANiepuste); });
        NaKazdymPoziomie(lista, WydzielTestyListy);
    }
    OdrzucNieznane(lista);
    NaKazdymPoziomie(lista, PustyTekstJakoNull);
    PrzetlumaczDDL(lista);
    NaKazdymPoziomie(lista, PrzetlumaczNazwyZKropka);
    NaKazdymPoziomie(lista, PrzetlumaczZlaczenia);
    if (ZostalPlus(lista))
        Blad("outer join (+) in a place the translation cannot handle");
    NaKazdymPoziomie(lista, PrzetlumaczKonkatenacje);
    NaKazdymPoziomie(lista, PrzetlumaczSortowanie);
    RozstrzygnijRemisy(lista);
    if (ANiepuste)
        NaKazdymPoziomie(lista, WiazListy);
    TSzablon wynik;
    wynik.Czesci.emplace_back();
    Pisz(lista, wynik);
    return wynik;
}

} // namespace OracleDialect

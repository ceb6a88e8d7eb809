// The translation of the statements' Oracle dialect, text in and text out.
#include "OracleDialect.h"
#include "StalePakietow.h"

#include <gtest/gtest.h>

#include <sstream>

using OracleDialect::PrzetlumaczNaSQLite;
using OracleDialect::SprawdzListeLiczb;

namespace {

// Layout is free in SQL: compare with every run of blanks as one space.
std::string Zwiez(const std::string& ASQL) {
    // Reading with >> splits on any whitespace, newlines and tabs included, and drops leading and
    // trailing blanks, so "select\n  a" gives "select a" and blank input gives "". A blank present
    // or absent still counts, so "(x" and "( x" stay different.
    std::istringstream we(ASQL);
    std::string slowo, wynik;
    while (we >> slowo)
        wynik += (wynik.empty() ? "" : " ") + slowo;
    return wynik;
}

// Every table case goes through here, so expected texts are written with single spaces only.
std::string Tlumacz(const std::string& ASQL, const std::map<std::string, std::string>& APodstawienia = {}) {
    return Zwiez(PrzetlumaczNaSQLite(ASQL, APodstawienia));
}

// Opis is printed when the case fails, Wejscie is translated and compacted, and Wynik is the text
// it must equal.
struct TPrzypadek {
    const char* Opis;
    std::string Wejscie;
    std::string Wynik;
};

// Among the cases, each chain joined by || becomes one ORA_CONCAT call with its operands in order,
// also inside a call's arguments. An empty '' becomes NULL, while '''' and 'it''s' stay texts. A
// condition marked (+) leaves WHERE for the ON of a LEFT JOIN of the marked table. Bind names are
// upper-cased outside literals.
class TlumaczenieTest : public testing::TestWithParam<TPrzypadek> {};

// Where marked tables are listed before the ones they join to, as in C, B, A, the FROM keeps the
// unmarked A. B and then C follow it in that order, and each ON gathers all of its table's
// conditions, constants included, so c.K (+) = 5 becomes AND c.K = 5.
TEST_P(TlumaczenieTest, GivesTheExpectedText) {
    EXPECT_EQ(Tlumacz(GetParam().Wejscie), GetParam().Wynik) << GetParam().Opis;
}

// The expected texts take the package constants as decimal text from StalePakietow, so the cases
// hold whatever their values are. A name such as PASSPORT_TYPES.STUDNIA is matched in any case,
// while wk.id or s.x is left as a column.
const std::string Studnia = std::to_string(StalePakietow::PASSPORT_TYPES_STUDNIA);
const std::string Slup = std::to_string(StalePakietow::PASSPORT_TYPES_SLUP);
const std::string Swiatlowod = std::to_string(StalePakietow::ELEMENT_TYPES_SWIATLOWOD);

// Each outermost ORDER BY term gets NULLS LAST, or NULLS FIRST after desc, unless a placement is
// already written. The term list is then followed by 1 up to the number of selected columns,
// placed before any LIMIT. So "order by 3 desc, 2 asc, 1" over three columns ends "1 NULLS LAST,
// 1, 2, 3". An ORDER BY in a subquery gets only the placements. The lambda names the cases p0, p1
// and so on, because gtest does not accept the blanks in Opis in a test name.
INSTANTIATE_TEST_SUITE_P(
    Konstrukcje, TlumaczenieTest,
    testing::Values(
        TPrzypadek{"plain statement unchanged", "select nazwa, kolor from kolor",
                   "select nazwa, kolor from kolor"},
        TPrzypadek{"bind names to upper case, literals untouched",
                   "select ':abc' from PORT where id_element = :urzadzenie_id or x = :Urzadzenie_Id",
                   "select ':abc' from PORT where id_element = :URZADZENIE_ID or x = :URZADZENIE_ID"},
        TPrzypadek{
            "global temporary table",
            "create global temporary table PORT_NR_TEMPORARY (NR VARCHAR2(100)) ON COMMIT PRESERVE ROWS",
            "CREATE TEMP TABLE PORT_NR_TEMPORARY (NR VARCHAR2(100))"},
        TPrzypadek{"truncate", "truncate table PORT_NR_TEMPORARY", "DELETE FROM PORT_NR_TEMPORARY"},
        TPrzypadek{"drop table unchanged", "drop table PORT_NR_TEMPORARY", "drop table PORT_NR_TEMPORARY"},
        TPrzypadek{"package constants in any case",
                   "select 1 from dual where a = PASSPORT_TYPES.STUDNIA and b = passport_types.Slup and "
                   "c = f(element_types.SWIATLOWOD)",
                   "select 1 from dual where a = " + Studnia + " and b = " + Slup + " and c = f(" +
                       Swiatlowod + ")"},
        TPrzypadek{"table.column is not a constant", "select wk.id, s.x from WEZEL_KABEL_V wk, slup s",
                   "select wk.id, s.x from WEZEL_KABEL_V wk, slup s"},
        TPrzypadek{"sequence, lower case", "select wzor_urz_podklad_seq.nextval as noweid from dual",
                   "select nextval('WZOR_URZ_PODKLAD_SEQ') as noweid from dual"},
        TPrzypadek{"sequence, upper case", "SELECT WIDOK_URZADZENIA_SEQ.NEXTVAL AS NOWEID FROM DUAL",
                   "SELECT nextval('WIDOK_URZADZENIA_SEQ') AS NOWEID FROM DUAL"},
        TPrzypadek{"concatenation of a well's description",
                   "select\n 'X='||s.x ||' Y='|| s.Y as WSPOLRZEDNE, s.OZNACZENIE, v.MIASTO || ', ' "
                   "||v.ADRES AS ADRES\n"
                   "from\n  studnia s,\n  wezel_adres_v v\nwhere\n  s.ID = v.ID_ELEMENT\n"
                   "  and v.ID_PASSPORT_TYPE = PASSPORT_TYPES.STUDNIA\n  and s.id=:ID_STUDNIA",
                   "select ORA_CONCAT('X=', s.x, ' Y=', s.Y) as WSPOLRZEDNE, s.OZNACZENIE, "
                   "ORA_CONCAT(v.MIASTO, ', ', v.ADRES) AS ADRES from studnia s, wezel_adres_v v where "
                   "s.ID = v.ID_ELEMENT and v.ID_PASSPORT_TYPE = " +
                       Studnia + " and s.id=:ID_STUDNIA"},
        TPrzypadek{
            "concatenation without blanks",
            "select NAZWA, DRUGA_NAZWA, 'X ='||X||' Y='||Y as WSPOLRZEDNE from LOKALIZACJA where ID = 7",
            "select NAZWA, DRUGA_NAZWA, ORA_CONCAT('X =', X, ' Y=', Y) as WSPOLRZEDNE from LOKALIZACJA "
            "where ID = 7"},
        TPrzypadek{"concatenation of calls, groups and binds, and inside a call",
                   "select upper(a) || b.c || (x) || :p, length(a || 'b') from t",
                   "select ORA_CONCAT(upper(a), b.c, (x), :P), length(ORA_CONCAT(a, 'b')) from t"},
        TPrzypadek{"NULL placement of the port sort",
                   "select NR from PORT_NR_TEMPORARY order by NrPart(NR, 1), TO_NUMBER(NrPart(NR, 2))",
                   "select NR from PORT_NR_TEMPORARY order by NrPart(NR, 1) NULLS LAST, "
                   "TO_NUMBER(NrPart(NR, 2)) NULLS LAST, 1"},
        TPrzypadek{"NULL placement with directions",
                   "select a, b, c from t union select a, b, c from u order by 3 desc, 2 asc, 1",
                   "select a, b, c from t union select a, b, c from u order by 3 desc NULLS FIRST, "
                   "2 asc NULLS LAST, 1 NULLS LAST, 1, 2, 3"},
        TPrzypadek{"NULL placement already written", "select a from t order by a nulls first",
                   "select a from t order by a nulls first, 1"},
        TPrzypadek{"tied rows: every selected column after the statement's own terms, groups and "
                   "DISTINCT counted right",
                   "select Distinct(NR_WLOKNO) As NR, f(a, b), (select x, y from u) z from WLOKNO order by "
                   "NR2INTEGERLEFT(NR_WLOKNO) desc",
                   "select Distinct(NR_WLOKNO) As NR, f(a, b), (select x, y from u) z from WLOKNO order by "
                   "NR2INTEGERLEFT(NR_WLOKNO) desc NULLS FIRST, 1, 2, 3"},
        TPrzypadek{"tied rows: a product and count(*) are columns like any other",
                   "select a*b, count(*) from t group by a, b order by 2",
                   "select a*b, count(*) from t group by a, b order by 2 NULLS LAST, 1, 2"},
        TPrzypadek{"tied rows: the columns go before a LIMIT that follows the ORDER BY",
                   "select a, b from t order by a limit 3",
                   "select a, b from t order by a NULLS LAST, 1, 2 limit 3"},
        TPrzypadek{"tied rows: an ORDER BY inside a subquery only keeps its own terms",
                   "select a from t where b in (select c from u order by c)",
                   "select a from t where b in (select c from u order by c NULLS LAST)"},
        TPrzypadek{
            "outer join with a test on the outer table kept in WHERE",
            "select p1.NR from WLOKNO_WKV wk, GNIAZDO g1, PORT p1 where wk.ID_GNIAZDO_1 = g1.ID (+) "
            "and g1.ID_PORT = p1.ID (+) and p1.ID_WEZEL IN (select ID_WEZEL from GNIAZDO where ID = "
            ":ID_GNIAZDO)",
            "select p1.NR from WLOKNO_WKV wk LEFT JOIN GNIAZDO g1 ON wk.ID_GNIAZDO_1 = g1.ID "
            "LEFT JOIN PORT p1 ON g1.ID_PORT = p1.ID where p1.ID_WEZEL IN (select ID_WEZEL from GNIAZDO "
            "where ID = :ID_GNIAZDO)"},
        TPrzypadek{
            "outer table listed before the table it needs, mark on the left, two conditions",
            "select 1 from C c, B b, A a where b.ID (+) = a.B_ID and c.B_ID (+) = b.ID and c.K (+) = 5 "
            "and c.X (+) = a.X",
            "select 1 from A a LEFT JOIN B b ON b.ID = a.B_ID LEFT JOIN C c ON c.B_ID = b.ID AND c.K = 5 "
            "AND c.X = a.X"},
        TPrzypadek{"the empty text is NULL, as in Oracle, also inside calls and concatenations",
                   "select length(''), 'a' || '' || b, nazwa from t where x = '' or y in ('', 'b')",
                   "select length(NULL), ORA_CONCAT('a', NULL, b), nazwa from t where x = NULL or y in "
                   "(NULL, 'b')"},
        TPrzypadek{"a quote inside a text is no empty text", "select 'it''s', '''', ' ' from t",
                   "select 'it''s', '''', ' ' from t"},
        TPrzypadek{"a doubled quote stays inside its literal, also before || and a bind",
                   "select NR from PORT where NR = 'O''1' and X = 'A''' || :p and Y = ''''",
                   "select NR from PORT where NR = 'O''1' and X = ORA_CONCAT('A''', :P) and Y = ''''"},
        TPrzypadek{"outer join in a subquery only",
                   "select x from t where t.id in (select a.id from A a, B b where a.id = b.id (+))",
                   "select x from t where t.id in (select a.id from A a LEFT JOIN B b ON a.id = b.id)"}),
    [](const testing::TestParamInfo<TPrzypadek>& AInfo) { return "p" + std::to_string(AInfo.index); });

// The eight marked tables g1 to p2 leave the FROM list, which keeps s, t, wk, w1 and w2 in their
// order. Each marked table becomes a LEFT JOIN in the order of its condition, and the unmarked
// conditions stay in WHERE.
TEST(Tlumaczenie, FibresStatementBecomesLeftJoins) {
    const std::string qWlokna = R"(select
  s.NR,
  wk.ID_SWIATLOWOD,
  (select ID_ELEMENT from WEZEL_V where (ID = g1.ID_WEZEL and ID_TYP_WEZLA = g1.ID_TYP_WEZLA)) as ID_URZADZENIE_1,
  STATUSWLOKNA(wk.ID, p1.ID, p2.ID) AS STATUS_EKSPLOATACJI,
  B_PASEK,
  GETTRASADLAWLOKNA(wk.ID) AS TRASA
from
  SWIATLOWOD s,
  TYP_SWIATLOWODU t,
  WLOKNO_WKV wk,
  WEZEL_V w1,
  GNIAZDO g1,
  WEZEL_V wg1,
  PASSPORT_TYPE pt1,
  PORT p1,
  WEZEL_V w2,
  GNIAZDO g2,
  WEZEL_V wg2,
  PASSPORT_TYPE pt2,
  PORT p2
where
  s.ID = wk.ID_SWIATLOWOD
  and s.ID_TYP_SWIATLOWODU = t.ID
  and wk.ID_WEZEL_1 = w1.ID
  and wk.ID_GNIAZDO_1 = g1.ID (+)
  and g1.ID_WEZEL = wg1.ID (+)
  and wg1.ID_PASSPORT_TYPE = pt1.ID (+)
  and g1.ID_PORT = p1.ID (+)
  and wk.ID_WEZEL_2 = w2.ID
  and wk.ID_GNIAZDO_2 = g2.ID (+)
  and g2.ID_WEZEL = wg2.ID (+)
  and wg2.ID_PASSPORT_TYPE = pt2.ID (+)
  and g2.ID_PORT = p2.ID (+)
  and ( :ID_SWIATLOWOD is NULL or wk.ID_SWIATLOWOD = :ID_SWIATLOWOD )
  and ( :ID_WEZEL is NULL or wk.ID_WEZEL_1 = :ID_WEZEL or wk.ID_WEZEL_2 = :ID_WEZEL )
  and ( -1 in (:GNIAZDA) or wk.ID_GNIAZDO_1 in (:GNIAZDA) or wk.ID_GNIAZDO_2 in (:GNIAZDA) )
  and wk.ID not in (:WLOKNA)
  and ( -1 in (:WLOKNA_SPAWOW_PLANOWANYCH) or wk.ID in (:WLOKNA_SPAWOW_PLANOWANYCH) )
  and ( (wk.ID_WEZEL_1 <> wk.ID_WEZEL_2) or ( (wk.ID_GNIAZDO_1 is not NULL) or (wk.ID_GNIAZDO_2 is not NULL) ) )
order by
  wk.ID_SWIATLOWOD, NR2INTEGERLEFT(NR_WLOKNO)
)";
    // WLOKNA "4001, 4002" is pasted as "4001,4002". ID_SWIATLOWOD and ID_WEZEL have no
    // substitution, so they stay binds.
    const std::string wynik =
        Tlumacz(qWlokna, {{"GNIAZDA", "-1"}, {"WLOKNA", "4001, 4002"}, {"WLOKNA_SPAWOW_PLANOWANYCH", "-1"}});
    // Two ordering terms each get NULLS LAST, then 1 to 6 follow for the six selected columns. The
    // scalar subquery counts as one of them.
    const std::string oczekiwany =
        "select s.NR, wk.ID_SWIATLOWOD, (select ID_ELEMENT from WEZEL_V where (ID = g1.ID_WEZEL and "
        "ID_TYP_WEZLA = g1.ID_TYP_WEZLA)) as ID_URZADZENIE_1, STATUSWLOKNA(wk.ID, p1.ID, p2.ID) AS "
        "STATUS_EKSPLOATACJI, B_PASEK, GETTRASADLAWLOKNA(wk.ID) AS TRASA "
        "from SWIATLOWOD s, TYP_SWIATLOWODU t, WLOKNO_WKV wk, WEZEL_V w1, WEZEL_V w2 "
        "LEFT JOIN GNIAZDO g1 ON wk.ID_GNIAZDO_1 = g1.ID "
        "LEFT JOIN WEZEL_V wg1 ON g1.ID_WEZEL = wg1.ID "
        "LEFT JOIN PASSPORT_TYPE pt1 ON wg1.ID_PASSPORT_TYPE = pt1.ID "
        "LEFT JOIN PORT p1 ON g1.ID_PORT = p1.ID "
        "LEFT JOIN GNIAZDO g2 ON wk.ID_GNIAZDO_2 = g2.ID "
        "LEFT JOIN WEZEL_V wg2 ON g2.ID_WEZEL = wg2.ID "
        "LEFT JOIN PASSPORT_TYPE pt2 ON wg2.ID_PASSPORT_TYPE = pt2.ID "
        "LEFT JOIN PORT p2 ON g2.ID_PORT = p2.ID "
        "where s.ID = wk.ID_SWIATLOWOD and s.ID_TYP_SWIATLOWODU = t.ID and wk.ID_WEZEL_1 = w1.ID "
        "and wk.ID_WEZEL_2 = w2.ID "
        "and ( :ID_SWIATLOWOD is NULL or wk.ID_SWIATLOWOD = :ID_SWIATLOWOD ) "
        "and ( :ID_WEZEL is NULL or wk.ID_WEZEL_1 = :ID_WEZEL or wk.ID_WEZEL_2 = :ID_WEZEL ) "
        "and ( -1 in (-1) or wk.ID_GNIAZDO_1 in (-1) or wk.ID_GNIAZDO_2 in (-1) ) "
        "and wk.ID not in (4001,4002) "
        "and ( -1 in (-1) or wk.ID in (-1) ) "
        "and ( (wk.ID_WEZEL_1 <> wk.ID_WEZEL_2) or ( (wk.ID_GNIAZDO_1 is not NULL) or (wk.ID_GNIAZDO_2 is "
        "not "
        "NULL) ) ) "
        "order by wk.ID_SWIATLOWOD NULLS LAST, NR2INTEGERLEFT(NR_WLOKNO) NULLS LAST, 1, 2, 3, 4, 5, 6";
    EXPECT_EQ(wynik, oczekiwany);
}

// Only whole names are replaced: :WLOKNA_X stays because the name runs on, and ':WLOKNA' stays
// because it is inside a literal. :wlokna takes the WLOKNA value because names are upper-cased
// first, and "9101, 9002" loses its blank.
TEST(Tlumaczenie, SubstitutionReplacesWholeNamesOnly) {
    const std::string sql = "select 1 from t where a in (:WLOKNA) and b in (:WLOKNA_SPAWOW_PLANOWANYCH) "
                            "and c in (:wlokna) and d = ':WLOKNA' and e = :WLOKNA_X";
    EXPECT_EQ(Tlumacz(sql, {{"WLOKNA", "12,15,3"}, {"WLOKNA_SPAWOW_PLANOWANYCH", "9101, 9002"}}),
              "select 1 from t where a in (12,15,3) and b in (9101,9002) and c in (12,15,3) "
              "and d = ':WLOKNA' and e = :WLOKNA_X");
}

TEST(Tlumaczenie, SubstitutionIsCheckedAgainWhenTranslating) {
    // The value is checked inside the translation too, since "1) or (1=1" would otherwise close
    // the IN list and add a condition.
    EXPECT_THROW(PrzetlumaczNaSQLite("select 1 from t where a in (:L)", {{"L", "1) or (1=1"}}), EOracleError);
}

// A statement is translated once for every value of its substitution variables: the values
// are pasted into the places the translation left, each checked as it is pasted.
TEST(Tlumaczenie, TemplateTakesAnyListAtItsPlaces) {
    // With no set of non-NULL names passed, each named substitution leaves a place in the text. :N
    // is not named, so it stays a bind.
    const OracleDialect::TSzablon szablon = OracleDialect::PrzetlumaczSzablon(
        "select a || b from t where c in (:L) and d not in (:M) and e in (:l) and f = :N order by g",
        {"L", "M"});
    // Nazwy lists the places in text order, one per occurrence, so L appears twice and :l counts
    // as L.
    EXPECT_EQ(szablon.Nazwy, (std::vector<std::string>{"L", "M", "L"}));
    // Each value is checked and pasted without blanks, "1, 2" as "1,2"; the ORDER BY rules apply
    // as in the table.
    EXPECT_EQ(szablon.Wypelnij({{"L", "1, 2"}, {"M", "-1"}}),
              "select ORA_CONCAT(a, b) from t where c in (1,2) and d not in (-1) and e in (1,2) and f = :N "
              "order by g NULLS LAST, 1");
    // The same template takes other lists without translating again.
    EXPECT_EQ(szablon.Wypelnij({{"L", "7"}, {"M", "3,4"}}),
              "select ORA_CONCAT(a, b) from t where c in (7) and d not in (3,4) and e in (7) and f = :N "
              "order by g NULLS LAST, 1");
    // A missing value for M is refused, as is a value that is not an integer list.
    EXPECT_THROW(szablon.Wypelnij({{"L", "7"}}), EOracleError);
    EXPECT_THROW(szablon.Wypelnij({{"L", "7) or (1=1"}, {"M", "1"}}), EOracleError);
}

// "( :V is NULL or REST )" once V's NULL is known: REST alone, or true.
TEST(Tlumaczenie, ConditionOnANullVariableWithItsValueKnown) {
    // Passing a set makes every variable's NULL known: names in the set are non-NULL and all
    // others are NULL. A is in the set, so its test drops and REST stays. b is not, so the whole
    // group becomes (1).
    const std::set<std::string> niepuste = {"A"};
    auto tlumacz = [&](const std::string& ASQL) {
        return OracleDialect::PrzetlumaczSzablon(ASQL, {}, &niepuste).Wypelnij({});
    };
    EXPECT_EQ(tlumacz("select 1 from t where ( :A is NULL or x = :A ) and (:b is null or y = :B or z = :B)"),
              "select 1 from t where ( x = :A ) and (1)");
    // Keywords match in any case, and REST keeps its own parentheses inside the outer ones. Only
    // "( :V is NULL or REST )" with the parentheses around the whole is rewritten.
    EXPECT_EQ(tlumacz("select 1 from t where (:a IS NULL OR (x = :a and y > 2))"),
              "select 1 from t where ((x = :A and y > 2))");
    // Other forms stay as written.
    for (const std::string sql :
         {"select 1 from t where (:A is not null or x = 1)", "select 1 from t where (x = 1 or :A is null)",
          "select coalesce(:B is null or x, 1) from t", "select 1 from t where :B is null or x = 1"})
        EXPECT_EQ(tlumacz(sql), PrzetlumaczNaSQLite(sql)) << sql;
    // Not knowing the values, the translation keeps the test.
    EXPECT_EQ(
        OracleDialect::PrzetlumaczSzablon("select 1 from t where (:A is null or x = :A)", {}).Wypelnij({}),
        "select 1 from t where (:A is null or x = :A)");
}

// "( N in (:S) or REST )": once S's list is known, "1 or REST" when N is in it, else REST.
TEST(Tlumaczenie, NumberTestedAgainstASubstitutedList) {
    // The set is empty, which here turns on the rewrite of "( N in (:S) or REST )" against the
    // substituted lists G and H.
    const std::set<std::string> niepuste;
    const OracleDialect::TSzablon szablon = OracleDialect::PrzetlumaczSzablon(
        "select 1 from t where ( -1 in (:G) or a = 2 ) and (7 IN (:h) OR c = 1)", {"G", "H"}, &niepuste);
    // "4, 5" lacks -1, so the test drops and leaves its blanks, "(  a = 2 )". "7" holds 7, so the
    // test becomes 1.
    EXPECT_EQ(szablon.Wypelnij({{"G", "4, 5"}, {"H", "7"}}),
              "select 1 from t where (  a = 2 ) and (1 or c = 1)");
    // "3,-1" holds -1. "-7,70" does not hold 7, because numbers are compared whole and not as
    // text.
    EXPECT_EQ(szablon.Wypelnij({{"G", "3,-1"}, {"H", "-7,70"}}),
              "select 1 from t where ( 1 or a = 2 ) and ( c = 1)");
    // The list is checked before it is compared.
    EXPECT_THROW(szablon.Wypelnij({{"G", "1) or (1=1"}, {"H", "7"}}), EOracleError);
    // Other forms keep the test, with the list pasted where it is not the whole of an IN list.
    const std::vector<std::pair<std::string, std::string>> inne = {
        {"select 1 from t where (-1 not in (:G) or a = 1)",
         "select 1 from t where (-1 not in (SELECT value FROM json_each(@G)) or a = 1)"},
        {"select 1 from t where (1.5 in (:G) or a = 1)",
         "select 1 from t where (1.5 in (SELECT value FROM json_each(@G)) or a = 1)"},
        {"select 1 from t where (-1 in (:G, 2) or a = 1)", "select 1 from t where (-1 in (-1, 2) or a = 1)"},
        {"select 1 from t where (-1 in (:G))",
         "select 1 from t where (-1 in (SELECT value FROM json_each(@G)))"},
        {"select 1 from t where -1 in (:G) or a = 1",
         "select 1 from t where -1 in (SELECT value FROM json_each(@G)) or a = 1"},
        {"select 1 from t where (:G in (:G) or a = 1)",
         "select 1 from t where (-1 in (SELECT value FROM json_each(@G)) or a = 1)"},
    };
    // Each listed form keeps its test: NOT IN, a decimal number, a list with more items, a group
    // without REST, and no parentheses. Where :G is the whole IN list it is bound as @G. Where it
    // is only part of a list, or stands outside one like the left :G, the value is pasted.
    for (const auto& [sql, wynik] : inne)
        EXPECT_EQ(OracleDialect::PrzetlumaczSzablon(sql, {"G"}, &niepuste).Wypelnij({{"G", "-1"}}), wynik)
            << sql;
    // Not knowing the values, the translation keeps the test and pastes the list.
    EXPECT_EQ(PrzetlumaczNaSQLite("select 1 from t where (-1 in (:G) or a in (:G))", {{"G", "2"}}),
              "select 1 from t where (-1 in (2) or a in (2))");
}

// A list that is the whole of an IN list is bound as a JSON array, so that the statement's
// text is the same for every list; a list pasted elsewhere varies the text.
TEST(Tlumaczenie, ListAfterInIsBound) {
    const std::set<std::string> niepuste;
    // NOT IN is matched in any case and with blanks inside its parentheses.
    const OracleDialect::TSzablon szablon = OracleDialect::PrzetlumaczSzablon(
        "select f(:L) from t where a in (:L) and b NOT IN ( :M ) and c in (select d from u where e in (:L))",
        {"L", "M"}, &niepuste);
    // Only f(:L) leaves a place to paste. The IN lists of L and M are bound, so M has no place at
    // all.
    EXPECT_EQ(szablon.Nazwy, (std::vector<std::string>{"L"}));
    // "1,2" for M reaches the statement only through its binding, never through the text.
    EXPECT_EQ(
        szablon.Wypelnij({{"L", "3"}, {"M", "1,2"}}),
        "select f(3) from t where a in (SELECT value FROM json_each(@L)) and b NOT IN ( SELECT value FROM "
        "json_each(@M) ) and c in (select d from u where e in (SELECT value FROM json_each(@L)))");
    // ListaJson checks the list as SprawdzListeLiczb does and drops the blanks: " 9101, -2 " gives
    // "[9101,-2]".
    EXPECT_EQ(OracleDialect::ListaJson("L", " 9101, -2 "), "[9101,-2]");
    EXPECT_THROW(OracleDialect::ListaJson("L", "1) or (1=1"), EOracleError);
}

// Wartosc is the list checked, and Wynik is its normalised form.
struct TLista {
    std::string Wartosc;
    std::string Wynik; // empty: refused
};

class ListaLiczbTest : public testing::TestWithParam<TLista> {};

TEST_P(ListaLiczbTest, AcceptsOnlyIntegerLists) {
    const TLista& p = GetParam();
    // For a refused value, the message must name the variable and must not echo the value.
    if (p.Wynik.empty()) {
        try {
            SprawdzListeLiczb("WLOKNA", p.Wartosc);
            FAIL() << "accepted \"" << p.Wartosc << "\"";
        } catch (const EOracleError& e) {
            EXPECT_NE(std::string(e.what()).find("WLOKNA"), std::string::npos);
            // Values of up to two characters are exempt, since text such as "a" can appear in the
            // message's own words.
            if (p.Wartosc.size() > 2) {
                EXPECT_EQ(std::string(e.what()).find(p.Wartosc), std::string::npos) << "value echoed";
            }
        }
    } else {
        EXPECT_EQ(SprawdzListeLiczb("WLOKNA", p.Wartosc), p.Wynik);
    }
}

// Accepted items are integers with at most one minus, and blanks or tabs may stand around the
// commas. Refused are empty items and commas at either end, a blank inside a number, decimals,
// "--1", hex, a parenthesis, and 99999999999999999999, which is larger than any 64-bit integer.
INSTANTIATE_TEST_SUITE_P(Wartosci, ListaLiczbTest,
                         testing::Values(TLista{"-1", "-1"}, TLista{"12,15,3", "12,15,3"},
                                         TLista{"9101, 9002", "9101,9002"}, TLista{" 7 ", "7"},
                                         TLista{"1 ,\t2", "1,2"}, TLista{"1;drop table x", ""},
                                         TLista{"a", ""}, TLista{"1,,2", ""}, TLista{"", ""}, TLista{" ", ""},
                                         TLista{"1,", ""}, TLista{",1", ""}, TLista{"1 2", ""},
                                         TLista{"1.5", ""}, TLista{"--1", ""}, TLista{"0x10", ""},
                                         TLista{"1)", ""}, TLista{"99999999999999999999", ""},
                                         TLista{"1 or 1=1", ""}));

// Each case pairs a statement with text that the error message must contain.
class OdmowaTest : public testing::TestWithParam<std::pair<std::string, std::string>> {};

// Each refusal names the construct it could not translate.
TEST_P(OdmowaTest, RaisesNamingTheConstruct) {
    // Any statement that translates fails the case and prints what it became.
    try {
        const std::string wynik = PrzetlumaczNaSQLite(GetParam().first);
        FAIL() << "translated into: " << wynik;
    } catch (const EOracleError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().second), std::string::npos) << e.what();
    }
}

// Refused: a (+) under OR, on both sides, beside an unqualified column or an unlisted table, in
// both directions between two tables, next to an explicit join, in the select list, or inside
// parentheses. Also refused: * with ORDER BY, NVL, ROWNUM, any division, || next to unary minus, +
// or -, or with no operand, ON COMMIT DELETE ROWS, TRUNCATE without TABLE, CURRVAL, an unknown
// package constant, an open literal and unbalanced parentheses.
INSTANTIATE_TEST_SUITE_P(
    Konstrukcje, OdmowaTest,
    testing::Values(
        std::pair<std::string, std::string>{"select a.x from a, b where a.id = b.id (+) or a.y = 1", "(+)"},
        std::pair<std::string, std::string>{"select a.x from a, b where a.id (+) = b.id (+)", "(+)"},
        std::pair<std::string, std::string>{"select a.x from a, b where id = b.id (+)", "(+)"},
        std::pair<std::string, std::string>{"select a.x from a where a.id = c.id (+)", "(+)"},
        std::pair<std::string, std::string>{"select a.x from a, b where a.id = b.id (+) and b.k = a.k (+)",
                                            "(+)"},
        std::pair<std::string, std::string>{
            "select a.x from a left join b on a.id = b.id where a.y = b.z (+)", "(+)"},
        std::pair<std::string, std::string>{"select a.x (+) from a", "(+)"},
        std::pair<std::string, std::string>{"select a.x from a, b where (a.id = b.id (+))", "(+)"},
        std::pair<std::string, std::string>{"select * from t order by a", "*"},
        std::pair<std::string, std::string>{"select a, t.* from t order by a", "*"},
        std::pair<std::string, std::string>{"select nvl(a, 0) from t", "NVL"},
        std::pair<std::string, std::string>{"select a from t where rownum < 2", "ROWNUM"},
        std::pair<std::string, std::string>{"select 7 / 2 from dual", "division \"/\""},
        std::pair<std::string, std::string>{"select a.x from t a where a.n/a.m > (1/2)", "division \"/\""},
        std::pair<std::string, std::string>{"select f(a / 2) from t", "division \"/\""},
        std::pair<std::string, std::string>{"select a || -1 from t", "||"},
        std::pair<std::string, std::string>{"select a || b + 1 from t", "||"},
        std::pair<std::string, std::string>{"select 1 - a || b from t", "||"},
        std::pair<std::string, std::string>{"select a || from t", "||"},
        std::pair<std::string, std::string>{"create global temporary table X (a int) on commit delete rows",
                                            "temporary"},
        std::pair<std::string, std::string>{"truncate X", "TRUNCATE"},
        std::pair<std::string, std::string>{"select seq.currval from dual", "CURRVAL"},
        std::pair<std::string, std::string>{"select PASSPORT_TYPES.NIEZNANY from dual",
                                            "PASSPORT_TYPES.NIEZNANY"},
        std::pair<std::string, std::string>{"select x from t where y = 'abc", "string literal"},
        std::pair<std::string, std::string>{"select (a from t", ")"},
        std::pair<std::string, std::string>{"select a) from t", ")"}),
    [](const testing::TestParamInfo<std::pair<std::string, std::string>>& AInfo) {
        // Both suites are instantiated as Konstrukcje, and gtest keeps their p names apart by the
        // test class.
        return "p" + std::to_string(AInfo.index);
    });

} // namespace

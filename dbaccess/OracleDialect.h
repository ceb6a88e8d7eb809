// Translation of the statements' Oracle dialect into SQLite: pure text in, text out.
//
// Rewritten constructs:
//  - substitution variables (:NAME declared as substitution) -> their checked integer list
//    (in a statement translated for the caches, a list after IN is bound instead, see below);
//  - "create global temporary table X (...) on commit preserve rows" -> "CREATE TEMP TABLE X (...)";
//  - "truncate table X" -> "DELETE FROM X";
//  - package constants (PASSPORT_TYPES.STUDNIA, element_types.SWIATLOWOD, ...) -> their values;
//  - "seq.nextval" -> "nextval('SEQ')";
//  - outer-join marks "a.x = b.y (+)" -> "LEFT JOIN b ON a.x = b.y", per query block;
//  - "a || b || c" -> "ORA_CONCAT(a, b, c)" (NULL as empty text, numbers as Oracle writes them);
//  - every ORDER BY term gets Oracle's NULL placement: NULLS LAST ascending, NULLS FIRST descending;
//  - the statement's ORDER BY is followed by every selected column by position (", 1, 2, ..."),
//    so that rows tied on its terms come in the order of their values, whatever the plan;
//  - bind names in upper case (SQLite's are case-sensitive, Oracle's are not);
//  - the literal '' -> NULL, which it is in Oracle (so length('') is NULL).
// Anything the translation cannot place raises EOracleError naming the construct; so does the
// division "/", which means exact division in Oracle and integer division in SQLite.
#pragma once

#include "Oracle.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace OracleDialect {

// Checks the value of substitution variable AName: a comma-separated list of integers,
// blanks allowed around the commas ("-1", "12,15,3", "9101, 9002"). Returns the list in
// the form pasted into the statement ("9101,9002"); raises EOracleError otherwise.
std::string SprawdzListeLiczb(const std::string& AName, const std::string& AValue);

// A substitution variable's list bound rather than pasted is the parameter named with this
// prefix and the variable's name ("@GNIAZDA"); its value is the checked list as a JSON array
// ("[9101,9002]"), made by ListaJson (which raises as SprawdzListeLiczb does).
inline constexpr char PrzedrostekListy = '@';
std::string ListaJson(const std::string& AName, const std::string& AValue);

// A statement translated once for any values of its substitution variables: the SQLite
// text around them and their names, in the order they appear.
class TSzablon {
public:
    // The SQLite text with the values of APodstawienia (upper-case names) pasted in, each
    // checked again before it is pasted; raises EOracleError when one has no value.
    std::string Wypelnij(const std::map<std::string, std::string>& APodstawienia) const;

    std::vector<std::string> Czesci; // one more than Nazwy
    std::vector<std::string> Nazwy;
    // Per place: empty where the list is pasted; else the integer whose presence in the list
    // writes "1 or" there (and its absence nothing).
    std::vector<std::string> Szukane;
};

// Translates ASQL into SQLite, leaving a place for the value of every substitution
// variable named in APodstawiane (upper-case names; other variables stay bind variables).
// The translation never depends on those values, only on where they stand.
// With ANiepuste, the names of the bind variables whose values are not NULL (all others are
// NULL), a parenthesised condition "( :V is NULL or REST )" is written as "( REST )" when
// V is not NULL and as "( 1 )" when it is: the same truth, but SQLite can use an index for
// REST only when the test of V is gone. For the same reason, with ANiepuste, a group
// "( N in (:S) or REST )" with S substituted and N an integer keeps a place where the filled
// statement has "1 or" when N is in S's list and nothing when it is not; and "IN (:S)"
// becomes "IN (SELECT value FROM json_each(@S))": the list is bound, not pasted, as a JSON
// array (see ListaJson), and the statement's text is the same for every list.
TSzablon PrzetlumaczSzablon(const std::string& ASQL, const std::set<std::string>& APodstawiane,
                            const std::set<std::string>* ANiepuste = nullptr);

// Translates ASQL into SQLite. APodstawienia maps upper-case substitution variable names
// to their values; each value is checked again before it is pasted.
std::string PrzetlumaczNaSQLite(const std::string& ASQL,
                                const std::map<std::string, std::string>& APodstawienia = {});

} // namespace OracleDialect

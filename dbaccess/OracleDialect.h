// Translation of the statements' Oracle dialect into SQLite: pure text in, text out.
//
// Rewritten constructs:
//  - substitution variables (:NAME declared as substitution) -> their checked integer list;
//  - "create global temporary table X (...) on commit preserve rows" -> "CREATE TEMP TABLE X (...)";
//  - "truncate table X" -> "DELETE FROM X";
//  - package constants (PASSPORT_TYPES.STUDNIA, element_types.SWIATLOWOD, ...) -> their values;
//  - "seq.nextval" -> "nextval('SEQ')";
//  - outer-join marks "a.x = b.y (+)" -> "LEFT JOIN b ON a.x = b.y", per query block;
//  - "a || b || c" -> "ORA_CONCAT(a, b, c)" (NULL as empty text, numbers as Oracle writes them);
//  - every ORDER BY term gets Oracle's NULL placement: NULLS LAST ascending, NULLS FIRST descending;
//  - bind names in upper case (SQLite's are case-sensitive, Oracle's are not).
// Anything the translation cannot place raises EOracleError naming the construct.
#pragma once

#include "Oracle.h"

#include <map>
#include <string>

namespace OracleDialect {

// Checks the value of substitution variable AName: a comma-separated list of integers,
// blanks allowed around the commas ("-1", "12,15,3", "9101, 9002"). Returns the list in
// the form pasted into the statement ("9101,9002"); raises EOracleError otherwise.
std::string SprawdzListeLiczb(const std::string& AName, const std::string& AValue);

// Translates ASQL into SQLite. APodstawienia maps upper-case substitution variable names
// to their values; each value is checked again before it is pasted.
std::string PrzetlumaczNaSQLite(const std::string& ASQL,
                                const std::map<std::string, std::string>& APodstawienia = {});

} // namespace OracleDialect

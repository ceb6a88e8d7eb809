/*
 * Holds the consistency rules as a function-local static vector, built on the first call and
 * returned by reference afterwards. Each entry pairs a description with a query whose single
 * result is the number of rows breaking the rule, so a database passes a rule when that number is
 * 0. The queries only read, so they can be run in any order against a database that has these
 * tables.
 */
#include "Spojnosc.h"

// Two patterns recur. Joins to a referenced row are LEFT JOINs tested with "ID IS NULL", so a
// missing row counts as a break. Comparisons use IS NOT rather than <>, so a NULL on one side
// counts too: a socket with ID_TYP_WEZLA 5 whose node row has NULL there is counted, where <>
// would give NULL and let it pass. The node kinds 3, 5 and 23 go with MUFA, URZADZENIE and
// PRZELACZNICA, as the UNION ALL subqueries pair them.
const std::vector<TRegula>& RegulySpojnosci() {
    // Worked cases. A route with LP 1, 2, 4 has max 4 against a count of 3, and one with 1, 2, 2
    // has 2 distinct values against 3, so both are counted. A fibre number '07' casts to 7, whose
    // text '7' differs from '07', so it is counted, like '12a'. The socket rule accepts a device
    // standing in the fibre's end node or one level below it, through the parent c. In the last
    // rule each comparison is 1 when a sequence value is below its table's largest id (0 for an
    // empty table, by COALESCE), so the sum counts failing sequences out of four.
    static const std::vector<TRegula> reguly = {
        // Scalar subqueries: the host raises an error when one finds several rows.
        {"WEZEL_V by (ID, ID_TYP_WEZLA) finds one row",
         "SELECT count(*) FROM (SELECT ID, ID_TYP_WEZLA FROM WEZEL_V GROUP BY ID, ID_TYP_WEZLA HAVING "
         "count(*) > 1)"},
        {"one node row of kind 5 per URZADZENIE",
         "SELECT count(*) FROM (SELECT ID_ELEMENT FROM WEZEL WHERE ID_TYP_WEZLA = 5 GROUP BY ID_ELEMENT"
         " HAVING count(*) > 1)"},
        {"one WEZEL_V row per (schema kind 6 or 8, element)",
         "SELECT count(*) FROM (SELECT ID_TYP_SCHEMA, ID_ELEMENT FROM WEZEL_V WHERE ID_TYP_SCHEMA IN (6, 8)"
         " GROUP BY ID_TYP_SCHEMA, ID_ELEMENT HAVING count(*) > 1)"},
        {"one view per (view type, passport type, element)",
         "SELECT count(*) FROM (SELECT wu.WU_TYP, p.ID_PASSPORT_TYPE, p.ID_ELEMENT FROM WIDOK_URZADZENIA wu"
         " JOIN WIDOK_URZADZENIA_POWIAZANIE p ON p.ID_WIDOK = wu.ID"
         " GROUP BY wu.WU_TYP, p.ID_PASSPORT_TYPE, p.ID_ELEMENT HAVING count(*) > 1)"},
        // The joins and look-ups of the statements.
        {"every node row has a passport type with a schema kind",
         "SELECT count(*) FROM WEZEL_V WHERE ID_TYP_SCHEMA IS NULL"},
        {"a socket's ID_TYP_WEZLA is that of its device's node row",
         "SELECT count(*) FROM GNIAZDO g LEFT JOIN WEZEL w ON w.ID = g.ID_WEZEL"
         " WHERE w.ID IS NULL OR w.ID_TYP_WEZLA IS NOT g.ID_TYP_WEZLA OR w.ID_TYP_WEZLA NOT IN (3, 5, 23)"},
        {"a socket's port belongs to the same device node row",
         "SELECT count(*) FROM GNIAZDO g LEFT JOIN PORT p ON p.ID = g.ID_PORT"
         " WHERE p.ID IS NULL OR p.ID_WEZEL IS NOT g.ID_WEZEL"},
        {"a port of an URZADZENIE names it", "SELECT count(*) FROM PORT p JOIN WEZEL w ON w.ID = p.ID_WEZEL"
                                             " WHERE (w.ID_TYP_WEZLA = 5) <> (p.ID_URZADZENIE IS NOT NULL) "
                                             "OR (w.ID_TYP_WEZLA = 5 AND p.ID_URZADZENIE <> w.ID_ELEMENT)"},
        {"a device's ID_WEZEL is the parent of its own node row",
         "SELECT count(*) FROM (SELECT ID, ID_WEZEL, 5 AS T FROM URZADZENIE UNION ALL"
         " SELECT ID, ID_WEZEL, 3 FROM MUFA UNION ALL SELECT ID, ID_WEZEL, 23 FROM PRZELACZNICA) d"
         " LEFT JOIN WEZEL w ON w.ID_ELEMENT = d.ID AND w.ID_TYP_WEZLA = d.T"
         " WHERE w.ID IS NULL OR w.ID_WEZEL_PARENT IS NOT d.ID_WEZEL"},
        {"a device row's ELEMENT is the device's number",
         "SELECT count(*) FROM WEZEL w LEFT JOIN (SELECT ID, NR, 5 AS T FROM URZADZENIE UNION ALL"
         " SELECT ID, NR, 3 FROM MUFA UNION ALL SELECT ID, NR, 23 FROM PRZELACZNICA) d"
         " ON d.ID = w.ID_ELEMENT AND d.T = w.ID_TYP_WEZLA"
         " WHERE w.ID_TYP_WEZLA IN (3, 5, 23) AND (d.ID IS NULL OR d.NR IS NOT w.ELEMENT)"},
        {"route points are not of a device kind and stand nowhere",
         "SELECT count(*) FROM WEZEL_KABEL k JOIN WEZEL w ON w.ID = k.ID_WEZEL"
         " WHERE w.ID_TYP_WEZLA IN (3, 5, 23) OR w.ID_WEZEL_PARENT IS NOT NULL"},
        {"LP runs 1..n along each route",
         "SELECT count(*) FROM (SELECT ID_ELEMENT, ID_TYP_ELEMENTU FROM WEZEL_KABEL GROUP BY ID_ELEMENT, "
         "ID_TYP_ELEMENTU"
         " HAVING min(LP) <> 1 OR max(LP) <> count(*) OR count(DISTINCT LP) <> count(*))"},
        {"distances grow along each route",
         "SELECT count(*) FROM WEZEL_KABEL a JOIN WEZEL_KABEL b ON b.ID_ELEMENT = a.ID_ELEMENT"
         " AND b.ID_TYP_ELEMENTU = a.ID_TYP_ELEMENTU AND b.LP = a.LP + 1"
         " WHERE b.ODLEGLOSC_TRASOWA < a.ODLEGLOSC_TRASOWA OR b.ODLEGLOSC_KABLOWA < a.ODLEGLOSC_KABLOWA"
         " OR b.ODLEGLOSC_OPTYCZNA < a.ODLEGLOSC_OPTYCZNA"},
        {"every fibre has both ends on its cable's route",
         "SELECT count(*) FROM WLOKNO f WHERE NOT EXISTS (SELECT 1 FROM WEZEL_KABEL k WHERE k.ID_ELEMENT = "
         "f.ID_SWIATLOWOD"
         " AND k.ID_TYP_ELEMENTU = 101 AND k.ID_WEZEL = f.ID_WEZEL_1) OR NOT EXISTS (SELECT 1 FROM "
         "WEZEL_KABEL k"
         " WHERE k.ID_ELEMENT = f.ID_SWIATLOWOD AND k.ID_TYP_ELEMENTU = 101 AND k.ID_WEZEL = f.ID_WEZEL_2)"},
        {"a fibre's socket is in a device standing in the fibre's node at that end",
         "SELECT count(*) FROM (SELECT ID_WEZEL_1 AS W, ID_GNIAZDO_1 AS G FROM WLOKNO UNION ALL"
         " SELECT ID_WEZEL_2, ID_GNIAZDO_2 FROM WLOKNO) f JOIN GNIAZDO g ON g.ID = f.G"
         " JOIN WEZEL d ON d.ID = g.ID_WEZEL LEFT JOIN WEZEL c ON c.ID = d.ID_WEZEL_PARENT"
         " WHERE d.ID_WEZEL_PARENT IS NOT f.W AND c.ID_WEZEL_PARENT IS NOT f.W"},
        {"every socket a fibre names exists", "SELECT count(*) FROM WLOKNO f WHERE (f.ID_GNIAZDO_1 IS NOT "
                                              "NULL AND NOT EXISTS (SELECT 1 FROM GNIAZDO g"
                                              " WHERE g.ID = f.ID_GNIAZDO_1)) OR (f.ID_GNIAZDO_2 IS NOT NULL "
                                              "AND NOT EXISTS (SELECT 1 FROM GNIAZDO g"
                                              " WHERE g.ID = f.ID_GNIAZDO_2))"},
        {"every cable has a type and a route", "SELECT count(*) FROM SWIATLOWOD s WHERE NOT EXISTS (SELECT 1 "
                                               "FROM TYP_SWIATLOWODU t WHERE t.ID = s.ID_TYP_SWIATLOWODU)"
                                               " OR NOT EXISTS (SELECT 1 FROM WEZEL_KABEL k WHERE "
                                               "k.ID_ELEMENT = s.ID AND k.ID_TYP_ELEMENTU = 101)"},
        {"a fibre number is an integer", "SELECT count(*) FROM WLOKNO WHERE NR_WLOKNO IS NULL OR "
                                         "CAST(NR_WLOKNO AS INTEGER) || '' <> NR_WLOKNO"},
        {"sequences start above the largest id of their tables",
         "SELECT (SELECT VALUE FROM EMU_SEQUENCE WHERE NAME = 'WZOR_URZ_PODKLAD_SEQ') < (SELECT "
         "COALESCE(MAX(ID), 0) FROM WZOR_URZ_PODKLAD)"
         " + ((SELECT VALUE FROM EMU_SEQUENCE WHERE NAME = 'WIDOK_URZADZENIA_SEQ') < (SELECT "
         "COALESCE(MAX(ID), 0) FROM WIDOK_URZADZENIA))"
         " + ((SELECT VALUE FROM EMU_SEQUENCE WHERE NAME = 'WIDOK_URZADZENIA_POW_SEQ') < (SELECT "
         "COALESCE(MAX(ID), 0) FROM WIDOK_URZADZENIA_POWIAZANIE))"
         " + ((SELECT VALUE FROM EMU_SEQUENCE WHERE NAME = 'WIDOK_URZADZENIA_PORT_SEQ') < (SELECT "
         "COALESCE(MAX(ID), 0) FROM WIDOK_URZADZENIA_PORT))"},
    };
    // The vector is static, so the returned reference stays valid for the rest of the run and
    // every call sees the same rules in the same order.
    return reguly;
}

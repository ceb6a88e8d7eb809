// The generator's data module: one connection and every fixed statement of the generator.
#include "QsDataModule.h"

#include <exception>

namespace {

// Statements in the host database's dialect, sent as written.

constexpr const char* SqlWezelKabel = R"SQL(select
  wk.id, wk.ID_WEZEL, wk.ZAPAS_1, wk.ZAPAS_2, w.ID_ELEMENT, w.ID_TYP_SCHEMA, w.ELEMENT, LP
from
  WEZEL_KABEL_V wk,
  WEZEL_V w
where
  wk.ID_WEZEL = w.ID
  and wk.ID_ELEMENT = :ID_SWIATLOWOD
  and wk.ID_TYP_ELEMENTU = 101
  and (
    Exists (
      select
        ID
      from
        WEZEL_KABEL_V
      where
        ID_ELEMENT = :ID_SWIATLOWOD
        and ID_TYP_ELEMENTU = 101
        and lp = 1
        and ID_WEZEL = :ID_WEZEL_PARENT
    )
    or
    :ID_WEZEL_PARENT is NULL
  )
union
select
  wk.id, wk.ID_WEZEL, wk.ZAPAS_1, wk.ZAPAS_2, w.ID_ELEMENT, w.ID_TYP_SCHEMA, w.ELEMENT, -LP
from
  WEZEL_KABEL_V wk,
  WEZEL_V w
where
  wk.ID_WEZEL = w.ID
  and wk.ID_ELEMENT = :ID_SWIATLOWOD
  and wk.ID_TYP_ELEMENTU = 101
  and :ID_WEZEL_PARENT is not NULL
  and not Exists (
      select
        ID
      from
        WEZEL_KABEL_V
      where
        ID_ELEMENT = :ID_SWIATLOWOD
        and ID_TYP_ELEMENTU = 101
        and lp = 1
        and ID_WEZEL = :ID_WEZEL_PARENT
  )
order by
  LP)SQL";

// Fibres of optical cables with both end nodes and, where present, socket, port and device at each
// end. Each filter turns itself off: a null :ID_SWIATLOWOD or :ID_WEZEL matches every row, and a
// list holding -1 matches every socket or fibre. For example, :GNIAZDA = (7, 9) keeps fibres with
// socket 7 or 9 at either end, while (-1) keeps all. Fibre IDs in :WLOKNA are left out. The (+)
// outer joins keep fibres without a socket, with that end's socket, port and device columns null.
// The last condition drops a fibre whose two ends are the same node unless at least one end has a
// socket.
constexpr const char* SqlWlokna = R"SQL(select
  s.NR,
  wk.ID_SWIATLOWOD,
  t.NAZWA,
  wk.ID_GNIAZDO_1 as ID_GNIAZDO_1, wk.ID_WEZEL_1,
  wk.ID_GNIAZDO_2 as ID_GNIAZDO_2, wk.ID_WEZEL_2,
  wk.ID as ID_WLOKNO, wk.NR_WLOKNO, wk.NR_ODCINKA, wk.KOLOR, wk.KOLORTUBY, wk.TUBA,
  g1.NR as NR_GNIAZDO_1, g1.ID_TYP_GNIAZDA as ID_TYP_GNIAZDA_1, pt1.ID_TYP_SCHEMA as ID_TYP_SCHEMA_URZADZENIE_1, p1.ID as ID_PORT_1, p1.NR as NR_PORT_1,
  g2.NR as NR_GNIAZDO_2, g2.ID_TYP_GNIAZDA as ID_TYP_GNIAZDA_2, pt2.ID_TYP_SCHEMA as ID_TYP_SCHEMA_URZADZENIE_2, p2.ID as ID_PORT_2, p2.NR as NR_PORT_2,
  (select ID_ELEMENT from WEZEL_V where (ID = g1.ID_WEZEL and ID_TYP_WEZLA = g1.ID_TYP_WEZLA)) as ID_URZADZENIE_1,
  (select ID_ELEMENT from WEZEL_V where (ID = g2.ID_WEZEL and ID_TYP_WEZLA = g2.ID_TYP_WEZLA)) as ID_URZADZENIE_2,
  (select ELEMENT from WEZEL_V where ID = g1.ID_WEZEL and ID_TYP_WEZLA = g1.ID_TYP_WEZLA) as NR_URZADZENIE_1,
  (select ELEMENT from WEZEL_V where ID = g2.ID_WEZEL and ID_TYP_WEZLA = g2.ID_TYP_WEZLA) as NR_URZADZENIE_2,
  w1.ID_ELEMENT as ID_ELEMENT_1, w1.ELEMENT as ELEMENT_1,
  w2.ID_ELEMENT as ID_ELEMENT_2, w2.ELEMENT as ELEMENT_2,
  w1.ID_TYP_SCHEMA as ID_TYP_SCHEMA_WEZEL_1,
  w2.ID_TYP_SCHEMA as ID_TYP_SCHEMA_WEZEL_2,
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
  wk.ID_SWIATLOWOD, NR2INTEGERLEFT(NR_WLOKNO))SQL";

// Returns the same columns as SqlWlokna up to STATUS_EKSPLOATACJI, without B_PASEK and TRASA. It
// keeps fibres whose port at either end belongs to the node, of node type 5, that holds socket
// :ID_GNIAZDO. There is no order by, so rows come in the database's order.
constexpr const char* SqlWloknaSplitera = R"SQL(SELECT   s.NR
  ,wk.ID_SWIATLOWOD,
  t.NAZWA,
  wk.ID_GNIAZDO_1 as ID_GNIAZDO_1, wk.ID_WEZEL_1,
  wk.ID_GNIAZDO_2 as ID_GNIAZDO_2, wk.ID_WEZEL_2,
  wk.ID as ID_WLOKNO, wk.NR_WLOKNO, wk.NR_ODCINKA, wk.KOLOR, wk.KOLORTUBY, wk.TUBA,
  g1.NR as NR_GNIAZDO_1, g1.ID_TYP_GNIAZDA as ID_TYP_GNIAZDA_1, pt1.ID_TYP_SCHEMA as ID_TYP_SCHEMA_URZADZENIE_1, p1.ID as ID_PORT_1, p1.NR as NR_PORT_1,
  g2.NR as NR_GNIAZDO_2, g2.ID_TYP_GNIAZDA as ID_TYP_GNIAZDA_2, pt2.ID_TYP_SCHEMA as ID_TYP_SCHEMA_URZADZENIE_2, p2.ID as ID_PORT_2, p2.NR as NR_PORT_2,
  (select ID_ELEMENT from WEZEL_V where (ID = g1.ID_WEZEL and ID_TYP_WEZLA = g1.ID_TYP_WEZLA)) as ID_URZADZENIE_1,
  (select ID_ELEMENT from WEZEL_V where (ID = g2.ID_WEZEL and ID_TYP_WEZLA = g2.ID_TYP_WEZLA)) as ID_URZADZENIE_2,
  (select ELEMENT from WEZEL_V where ID = g1.ID_WEZEL and ID_TYP_WEZLA = g1.ID_TYP_WEZLA) as NR_URZADZENIE_1,
  (select ELEMENT from WEZEL_V where ID = g2.ID_WEZEL and ID_TYP_WEZLA = g2.ID_TYP_WEZLA) as NR_URZADZENIE_2,
  w1.ID_ELEMENT as ID_ELEMENT_1, w1.ELEMENT as ELEMENT_1,
  w2.ID_ELEMENT as ID_ELEMENT_2, w2.ELEMENT as ELEMENT_2,
  w1.ID_TYP_SCHEMA as ID_TYP_SCHEMA_WEZEL_1,
  w2.ID_TYP_SCHEMA as ID_TYP_SCHEMA_WEZEL_2,
  STATUSWLOKNA(wk.ID, p1.ID, p2.ID) AS STATUS_EKSPLOATACJI
FROM
  SWIATLOWOD s,
  WLOKNO_WKV wk,
  TYP_SWIATLOWODU t,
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
WHERE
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
  and
  (
      p1.ID_WEZEL IN (
        select   g.ID_WEZEL
        from     GNIAZDO g, WEZEL w
        where    g.ID_WEZEL = w.ID
          and w.ID_TYP_WEZLA = 5
          and g.ID = :ID_GNIAZDO
        )
    or
      p2.ID_WEZEL IN (
        select  g.ID_WEZEL
        from    GNIAZDO g, WEZEL w
        where   g.ID_WEZEL = w.ID
          and w.ID_TYP_WEZLA = 5
          and g.ID = :ID_GNIAZDO
        )
  ))SQL";

// Rows of trasa_sw_pol with status 2 where either of the two fibres belongs to :ID_SWIATLOWOD. The
// node of the first socket must have :ID_WEZEL as its parent. Each row gives both fibre IDs and
// the device and socket data of the first socket only.
constexpr const char* SqlSpawyPlanowane = R"SQL(select
  w.id_wezel_parent as ID_WEZEL,
  w.id_element as ID_URZADZENIE,
  g1.id_port,
  g1.id as ID_GNIAZDO,
  w.ID_TYP_SCHEMA as ID_TYP_SCHEMA_URZADZENIE,
  g1.id_typ_gniazda,
  w.element as NR_URZADZENIE,
  t.id_wlokno_1,
  t.id_wlokno_2
from
  trasa_sw_pol t,
  status s,
  gniazdo g1,
  wezel_v w,
  wlokno w1,
  wlokno w2
where
  t.id_status = s.id
  and t.id_gniazdo_1 = g1.id
  and g1.id_wezel = w.id
  and t.id_wlokno_1 = w1.id
  and t.id_wlokno_2 = w2.id
  and (w1.id_swiatlowod = :ID_SWIATLOWOD or w2.id_swiatlowod = :ID_SWIATLOWOD)
  and w.id_wezel_parent = :ID_WEZEL
  and s.id = 2)SQL";

// Each fibre number of one cable once, ordered through NR2INTEGERLEFT rather than as plain text.
constexpr const char* SqlNumeryWlokien =
    R"SQL(select Distinct(NR_WLOKNO) As NR from WLOKNO where ID_SWIATLOWOD = :ID_SWIATLOWOD order by NR2INTEGERLEFT(NR_WLOKNO))SQL";

// WSPOLRZEDNE is one text built from the coordinates, "X=… Y=…", and ADRES joins city and address
// with a comma. The node is found through its address row of the STUDNIA passport type.
constexpr const char* SqlGetStudniaInfo = R"SQL(select
 'X='||s.x ||' Y='|| s.Y as WSPOLRZEDNE, s.OZNACZENIE, v.MIASTO || ', ' ||v.ADRES AS ADRES
from
  studnia s,
  wezel_adres_v v
where
  s.ID = v.ID_ELEMENT
  and v.ID_PASSPORT_TYPE = PASSPORT_TYPES.STUDNIA
  and s.id=:ID_STUDNIA)SQL";

// Returns WSPOLRZEDNE as a constant null, so a caller reading that column gets null for this
// element type.
constexpr const char* SqlGetSzafaUlInfo = R"SQL(select
 s.OZNACZENIE, v.MIASTO || ', ' ||v.ADRES AS ADRES, null as WSPOLRZEDNE
from
  kart_szafa_ul_v s,
  wezel_adres_v v
where
  s.ID = v.ID_ELEMENT
  and v.ID_PASSPORT_TYPE = PASSPORT_TYPES.SZAFA_UL
  and s.id=:ID_SZAFA_UL)SQL";

// This statement has no OZNACZENIE column, unlike the two before it.
constexpr const char* SqlGetSlupInfo = R"SQL(select
  'X='||s.x ||' Y='|| s.Y as WSPOLRZEDNE, v.MIASTO || ', ' ||v.ADRES AS ADRES
from
  slup s,
  wezel_adres_v v
where
  s.ID = v.ID_ELEMENT
  and v.ID_PASSPORT_TYPE = PASSPORT_TYPES.SLUP
  and s.id=:ID_SLUP)SQL";

// One WEZEL_KABEL_V row of the cable, plus three lengths that database functions compute from the
// cable, this row and :ID_WEZEL_KABEL_PARENT. :ID_WEZEL_KABEL both selects the row and is passed
// to each function.
constexpr const char* SqlGetWezelKabelInfo = R"SQL(select
  wk.id, wk.ID_WEZEL, wk.ODLEGLOSC_TRASOWA, wk.ODLEGLOSC_KABLOWA, wk.ODLEGLOSC_OPTYCZNA,
  (SELECT WEZEL_KABEL_DLUG_TRASOWA ( element_types.SWIATLOWOD , :ID_SWIATLOWOD , :ID_WEZEL_KABEL , :ID_WEZEL_KABEL_PARENT ) FROM dual) as dlugosc_trasowa,
  (SELECT WEZEL_KABEL_DLUG_KABLOWA ( element_types.SWIATLOWOD , :ID_SWIATLOWOD , :ID_WEZEL_KABEL , :ID_WEZEL_KABEL_PARENT ) FROM dual) as dlugosc_kablowa,
  (SELECT WEZEL_KABEL_DLUG_OPTYCZNA ( element_types.SWIATLOWOD , :ID_SWIATLOWOD , :ID_WEZEL_KABEL , :ID_WEZEL_KABEL_PARENT ) FROM dual) as dlugosc_optyczna
from
  WEZEL_KABEL_V wk
 where
  wk.ID = :ID_WEZEL_KABEL
  and wk.ID_ELEMENT = :ID_SWIATLOWOD
  and wk.ID_TYP_ELEMENTU = 101)SQL";

// Sockets of devices in type-5 nodes that URZADZENIE_WLOKNO links to :ID_GNIAZDO, with the link
// read in both directions. The union lists each socket once. The inner join to PORT leaves out
// sockets without a port.
constexpr const char* SqlWloknaMiedzySpliterami = R"SQL(select
  u.ID as ID_URZADZENIE, u.NR as NR_URZADZENIE, g.ID as ID_GNIAZDO, g.NR as NR_GNIAZDO, g.ID_PORT, p.NR as NR_PORT
from
  GNIAZDO g,
  PORT p,
  WEZEL w,
  URZADZENIE u
where
  g.ID_PORT = p.ID
  and g.ID_WEZEL = w.ID
  and (w.ID_ELEMENT = u.ID and w.ID_TYP_WEZLA = 5)
  and g.ID in (
    select
      ID_GNIAZDO_1 as ID_GNIAZDO
    from
      URZADZENIE_WLOKNO
    where
      ID_GNIAZDO_2 = :ID_GNIAZDO
    union
    select
      ID_GNIAZDO_2 as ID_GNIAZDO
    from
      URZADZENIE_WLOKNO
    where
      ID_GNIAZDO_1 = :ID_GNIAZDO
  ))SQL";

// Same as SqlWloknaMiedzySpliterami, but the link is read from PATCHCORD's ID_GNIAZDO_1A and
// ID_GNIAZDO_2A columns.
constexpr const char* SqlPatchcordMiedzySpliterami = R"SQL(select
  u.ID as ID_URZADZENIE, u.NR as NR_URZADZENIE, g.ID as ID_GNIAZDO, g.NR as NR_GNIAZDO, g.ID_PORT, p.NR as NR_PORT
from
  GNIAZDO g,
  PORT p,
  WEZEL w,
  URZADZENIE u
where
  g.ID_PORT = p.ID
  and g.ID_WEZEL = w.ID
  and (w.ID_ELEMENT = u.ID and w.ID_TYP_WEZLA = 5)
  and g.ID in (
    select
      ID_GNIAZDO_1A as ID_GNIAZDO
    from
      PATCHCORD
    where
      ID_GNIAZDO_2A = :ID_GNIAZDO
    union
    select
      ID_GNIAZDO_2A as ID_GNIAZDO
    from
      PATCHCORD
    where
      ID_GNIAZDO_1A = :ID_GNIAZDO
  ))SQL";

// Every socket that has a port, on the device :ID_URZADZENIE, counted only through nodes of node
// type 5.
constexpr const char* SqlGetGniazdaSplitera = R"SQL( select
  g.ID, g.NR, g.ID_PORT, p.NR as NR_PORT
from
  GNIAZDO g,
  PORT p,
  WEZEL w,
  URZADZENIE u
where
  g.ID_PORT = p.ID
  and g.ID_WEZEL = w.ID
  and (w.ID_ELEMENT = u.ID and w.ID_TYP_WEZLA = 5)
  and u.ID = :ID_URZADZENIE)SQL";

// TRASA_SW_POL rows that have a patchcord and both sockets set, touching any socket in :GNIAZDA at
// either end. This list has no -1 shortcut: it matches only the socket IDs it names.
constexpr const char* SqlPatchcordy = R"SQL(select
  swp.SYMBOL,
  swp.ID_PATCHCORD,
  swp.ID_GNIAZDO_1 as ID_GNIAZDO_1, swp.ID_WEZEL_1,
  swp.ID_GNIAZDO_2 as ID_GNIAZDO_2, swp.ID_WEZEL_2,
  g1.NR as NR_GNIAZDO_1, g1.ID_TYP_GNIAZDA as ID_TYP_GNIAZDA_1, pt1.ID_TYP_SCHEMA as ID_TYP_SCHEMA_URZADZENIE_1, p1.ID as ID_PORT_1, p1.NR as NR_PORT_1,
  g2.NR as NR_GNIAZDO_2, g2.ID_TYP_GNIAZDA as ID_TYP_GNIAZDA_2, pt2.ID_TYP_SCHEMA as ID_TYP_SCHEMA_URZADZENIE_2, p2.ID as ID_PORT_2, p2.NR as NR_PORT_2,
  (select ID_ELEMENT from WEZEL_V where (ID = g1.ID_WEZEL and ID_TYP_WEZLA = g1.ID_TYP_WEZLA)) as ID_URZADZENIE_1,
  (select ID_ELEMENT from WEZEL_V where (ID = g2.ID_WEZEL and ID_TYP_WEZLA = g2.ID_TYP_WEZLA)) as ID_URZADZENIE_2,
  (select ELEMENT from WEZEL_V where ID = g1.ID_WEZEL and ID_TYP_WEZLA = g1.ID_TYP_WEZLA) as NR_URZADZENIE_1,
  (select ELEMENT from WEZEL_V where ID = g2.ID_WEZEL and ID_TYP_WEZLA = g2.ID_TYP_WEZLA) as NR_URZADZENIE_2
from
  TRASA_SW_POL swp,
  GNIAZDO g1,
  WEZEL_V wg1,
  PASSPORT_TYPE pt1,
  PORT p1,
  GNIAZDO g2,
  WEZEL_V wg2,
  PASSPORT_TYPE pt2,
  PORT p2
where
  swp.ID_GNIAZDO_1 = g1.ID (+)
  and g1.ID_WEZEL = wg1.ID (+)
  and wg1.ID_PASSPORT_TYPE = pt1.ID (+)
  and g1.ID_PORT = p1.ID (+)
  and swp.ID_GNIAZDO_2 = g2.ID (+)
  and g2.ID_WEZEL = wg2.ID (+)
  and wg2.ID_PASSPORT_TYPE = pt2.ID (+)
  and g2.ID_PORT = p2.ID (+)
  and swp.ID_PATCHCORD is not NULL
  and swp.id_gniazdo_1 is not null
  and swp.id_gniazdo_2 is not null
  and ( swp.ID_GNIAZDO_1 in (:GNIAZDA) or swp.ID_GNIAZDO_2 in (:GNIAZDA) ))SQL";

// Every colour row, unfiltered and unordered. It is read through qKolory, the one data set among
// the module's queries.
constexpr const char* SqlKolory = R"SQL(select nazwa, kolor from kolor)SQL";

// Copper cables: the optical route statement for element type 111, without nodes of schema type 1.
constexpr const char* SqlWezelKabel_CU = R"SQL(select
  wk.ID, wk.ID_WEZEL, wk.ZAPAS_1, wk.ZAPAS_2, w.ID_ELEMENT, w.ID_TYP_SCHEMA, w.ELEMENT, LP
from
  WEZEL_KABEL_V wk,
  WEZEL_V w
where
  wk.ID_WEZEL = w.ID
  and wk.ID_ELEMENT = :ID_SWIATLOWOD
  and wk.ID_TYP_ELEMENTU = 111
  and (
    Exists (
      select
        ID
      from
        WEZEL_KABEL_V
      where
        ID_ELEMENT = :ID_SWIATLOWOD
        and ID_TYP_ELEMENTU = 111
        and lp = 1
        and ID_WEZEL = :ID_WEZEL_PARENT
    )
    or
    :ID_WEZEL_PARENT is NULL
  )
  and w.ID_TYP_SCHEMA <> 1
union
select
  wk.ID, wk.ID_WEZEL, wk.ZAPAS_1, wk.ZAPAS_2, w.ID_ELEMENT, w.ID_TYP_SCHEMA, w.ELEMENT, -LP
from
  WEZEL_KABEL_V wk,
  WEZEL_V w
where
  wk.ID_WEZEL = w.ID
  and wk.ID_ELEMENT = :ID_SWIATLOWOD
  and wk.ID_TYP_ELEMENTU = 111
  and :ID_WEZEL_PARENT is not NULL
  and not Exists (
      select
        ID
      from
        WEZEL_KABEL_V
      where
        ID_ELEMENT = :ID_SWIATLOWOD
        and ID_TYP_ELEMENTU = 111
        and lp = 1
        and ID_WEZEL = :ID_WEZEL_PARENT
  )
  and w.ID_TYP_SCHEMA <> 1
order by
  LP)SQL";

// Pair numbers of one copper cable. The bind keeps the name :ID_SWIATLOWOD, the same as in
// SqlNumeryWlokien.
constexpr const char* SqlNumeryPar_CU =
    R"SQL(select Distinct(NR) As NR from PARA_CU where ID_KABEL_CU = :ID_SWIATLOWOD order by NR2INTEGERLEFT(NR))SQL";

// Returns the column names of SqlWlokna: ID_KABEL_CU is aliased ID_SWIATLOWOD and NR is aliased
// NR_WLOKNO. KOLOR and KOLORTUBY are constant 0, TUBA is 1, and B_PASEK and TRASA are null. The
// filters, with their null and -1 rules, are the same as in SqlWlokna.
constexpr const char* SqlPary_CU = R"SQL(select
  s.NR,
  wk.ID_KABEL_CU AS ID_SWIATLOWOD,
  t.nazwa,
  wk.ID_GNIAZDO_1 as ID_GNIAZDO_1, wk.ID_WEZEL_1,
  wk.ID_GNIAZDO_2 as ID_GNIAZDO_2, wk.ID_WEZEL_2,
  wk.ID as ID_WLOKNO, wk.NR AS NR_WLOKNO, wk.NR_ODCINKA, 0 AS KOLOR, 0 AS KOLORTUBY,1 AS TUBA,
  g1.NR as NR_GNIAZDO_1, g1.ID_TYP_GNIAZDA as ID_TYP_GNIAZDA_1, pt1.ID_TYP_SCHEMA as ID_TYP_SCHEMA_URZADZENIE_1, p1.ID as ID_PORT_1, p1.NR as NR_PORT_1,
  g2.NR as NR_GNIAZDO_2, g2.ID_TYP_GNIAZDA as ID_TYP_GNIAZDA_2, pt2.ID_TYP_SCHEMA as ID_TYP_SCHEMA_URZADZENIE_2, p2.ID as ID_PORT_2, p2.NR as NR_PORT_2,
  (select ID_ELEMENT from WEZEL_V where (ID = g1.ID_WEZEL and ID_TYP_WEZLA = g1.ID_TYP_WEZLA)) as ID_URZADZENIE_1,
  (select ID_ELEMENT from WEZEL_V where (ID = g2.ID_WEZEL and ID_TYP_WEZLA = g2.ID_TYP_WEZLA)) as ID_URZADZENIE_2,
  (select ELEMENT from WEZEL_V where ID = g1.ID_WEZEL and ID_TYP_WEZLA = g1.ID_TYP_WEZLA) as NR_URZADZENIE_1,
  (select ELEMENT from WEZEL_V where ID = g2.ID_WEZEL and ID_TYP_WEZLA = g2.ID_TYP_WEZLA) as NR_URZADZENIE_2,
  w1.ID_ELEMENT as ID_ELEMENT_1, w1.ELEMENT as ELEMENT_1,
  w2.ID_ELEMENT as ID_ELEMENT_2, w2.ELEMENT as ELEMENT_2,
  w1.ID_TYP_SCHEMA as ID_TYP_SCHEMA_WEZEL_1,
  w2.ID_TYP_SCHEMA as ID_TYP_SCHEMA_WEZEL_2,
  STATUSWLOKNA(wk.ID, p1.ID, p2.ID) AS STATUS_EKSPLOATACJI,
  null AS B_PASEK,
  null as TRASA
from
  Kabel_cu s,
  typ_kabla_cu t,
  PARA_CU_WKV wk,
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
  s.ID = wk.ID_KABEL_CU
  and s.id_typ_kabla_cu = t.id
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
  and ( :ID_SWIATLOWOD is NULL or wk.ID_KABEL_CU = :ID_SWIATLOWOD )
  and ( :ID_WEZEL is NULL or wk.ID_WEZEL_1 = :ID_WEZEL or wk.ID_WEZEL_2 = :ID_WEZEL )
  and ( -1 in (:GNIAZDA) or wk.ID_GNIAZDO_1 in (:GNIAZDA) or wk.ID_GNIAZDO_2 in (:GNIAZDA) )
  and wk.ID not in (:WLOKNA)
  and ( -1 in (:WLOKNA_SPAWOW_PLANOWANYCH) or wk.ID in (:WLOKNA_SPAWOW_PLANOWANYCH) )
  and ( (wk.ID_WEZEL_1 <> wk.ID_WEZEL_2) or ( (wk.ID_GNIAZDO_1 is not NULL) or (wk.ID_GNIAZDO_2 is not NULL) ) )
order by
  wk.ID_KABEL_CU, NR2INTEGERLEFT(NR_WLOKNO))SQL";

// Cross-connections of kros_cu touching the sockets in :ID_GNIAZDO. Both id_wezel_1 and id_wezel_2
// come from the row's single ID_WEZEL. The columns differ from SqlWloknaSplitera: there are no
// cable or fibre columns.
constexpr const char* SqlWloknaSplitera_CU = R"SQL(select
  swp.ID,
  swp.ID_GNIAZDO_1 as ID_GNIAZDO_1, swp.ID_WEZEL as id_wezel_1,
  swp.ID_GNIAZDO_2 as ID_GNIAZDO_2, swp.ID_WEZEL as id_wezel_2,
  g1.NR as NR_GNIAZDO_1, g1.ID_TYP_GNIAZDA as ID_TYP_GNIAZDA_1, pt1.ID_TYP_SCHEMA as ID_TYP_SCHEMA_URZADZENIE_1, p1.ID as ID_PORT_1, p1.NR as NR_PORT_1,
  g2.NR as NR_GNIAZDO_2, g2.ID_TYP_GNIAZDA as ID_TYP_GNIAZDA_2, pt2.ID_TYP_SCHEMA as ID_TYP_SCHEMA_URZADZENIE_2, p2.ID as ID_PORT_2, p2.NR as NR_PORT_2,
  (select ID_ELEMENT from WEZEL_V where (ID = g1.ID_WEZEL and ID_TYP_WEZLA = g1.ID_TYP_WEZLA)) as ID_URZADZENIE_1,
  (select ID_ELEMENT from WEZEL_V where (ID = g2.ID_WEZEL and ID_TYP_WEZLA = g2.ID_TYP_WEZLA)) as ID_URZADZENIE_2,
  (select ELEMENT from WEZEL_V where ID = g1.ID_WEZEL and ID_TYP_WEZLA = g1.ID_TYP_WEZLA) as NR_URZADZENIE_1,
  (select ELEMENT from WEZEL_V where ID = g2.ID_WEZEL and ID_TYP_WEZLA = g2.ID_TYP_WEZLA) as NR_URZADZENIE_2
  from
  kros_cu swp,
  GNIAZDO g1,
  WEZEL_V wg1,
  PASSPORT_TYPE pt1,
  PORT p1,
  GNIAZDO g2,
  WEZEL_V wg2,
  PASSPORT_TYPE pt2,
  PORT p2
  where
  swp.ID_GNIAZDO_1 = g1.ID (+)
  and g1.ID_WEZEL = wg1.ID (+)
  and wg1.ID_PASSPORT_TYPE = pt1.ID (+)
  and g1.ID_PORT = p1.ID (+)
  and swp.ID_GNIAZDO_2 = g2.ID (+)
  and g2.ID_WEZEL = wg2.ID (+)
  and wg2.ID_PASSPORT_TYPE = pt2.ID (+)
  and g2.ID_PORT = p2.ID (+)
  and swp.ID is not NULL
  and ( swp.ID_GNIAZDO_1 in (:ID_GNIAZDO) or swp.ID_GNIAZDO_2 in (:ID_GNIAZDO) ))SQL";

// Switchboard port sort: the numbers go through a temporary table private to the
// connection so that the database's NrPart gives the order.
constexpr const char* SqlUtworzTabelePortow =
    "create global temporary table PORT_NR_TEMPORARY (NR VARCHAR2(100)) ON COMMIT PRESERVE ROWS";
// Empties the table at the start of each sort, so rows left by an earlier call whose cleanup
// failed are not read again.
constexpr const char* SqlWyczyscTabelePortow = "truncate table PORT_NR_TEMPORARY";
// Logon sets auto-commit, so each insert is committed at once. The rows still stay visible to this
// connection because the table was created with ON COMMIT PRESERVE ROWS.
constexpr const char* SqlWstawPort = "insert into PORT_NR_TEMPORARY (NR) values (:NR)";
// Odd parts of NrPart are compared as text and even parts as numbers, up to part 12. Numbers that
// are equal in those twelve parts come in the database's order. If an even part cannot be read by
// TO_NUMBER, the statement fails, and SortujPortyPrzelacznicy catches that.
constexpr const char* SqlPosortujPorty =
    "select NR from PORT_NR_TEMPORARY order by NrPart(NR, 1), TO_NUMBER(NrPart(NR, 2)), NrPart(NR, 3), "
    "TO_NUMBER(NrPart(NR, 4)), NrPart(NR, 5), TO_NUMBER(NrPart(NR, 6)), NrPart(NR, 7), "
    "TO_NUMBER(NrPart(NR, 8)), NrPart(NR, 9), TO_NUMBER(NrPart(NR,10)), NrPart(NR,11), "
    "TO_NUMBER(NrPart(NR,12))";
// Runs after the truncate at the end of every sort: a global temporary table that still holds this
// session's rows cannot be dropped.
constexpr const char* SqlUsunTabelePortow = "drop table PORT_NR_TEMPORARY";

// Runs a statement whose failure changes nothing for the caller.
void WykonajBezBledow(TOracleQuery& AQuery, const char* ASQL) {
    // Only std::exception and types derived from it are swallowed; any other exception still
    // reaches the caller.
    try {
        AQuery.SetSQL(ASQL);
        // The statement stays set in AQuery afterwards, so a caller must set its own statement
        // again before reusing the query.
        AQuery.Execute();
    } catch (const std::exception&) {
    }
}

} // namespace

// OracleSession is declared before every query in TdmKabel, so it is built first, and each query
// can be given its address here. qTemp and qWejscie get their statements where they run: in
// SortujPortyPrzelacznicy and KluczPortuWejsciowego.
TdmKabel::TdmKabel()
    : qWezelKabel(&OracleSession), qWlokna(&OracleSession), qWloknaSplitera(&OracleSession),
      qSpawyPlanowane(&OracleSession), qNumeryWlokien(&OracleSession), qGetStudniaInfo(&OracleSession),
      qGetSzafaUlInfo(&OracleSession), qGetSlupInfo(&OracleSession), qGetWezelKabelInfo(&OracleSession),
      qWloknaMiedzySpliterami(&OracleSession), qGetGniazdaSplitera(&OracleSession),
      qPatchcordy(&OracleSession), qPatchcordMiedzySpliterami(&OracleSession), qKolory(&OracleSession),
      qTemp(&OracleSession), qTempWezel(&OracleSession), qWejscie(&OracleSession),
      qWezelKabel_CU(&OracleSession), qNumeryPar_CU(&OracleSession), qPary_CU(&OracleSession),
      qWloknaSplitera_CU(&OracleSession) {
    qWezelKabel.SetSQL(SqlWezelKabel);
    qWlokna.SetSQL(SqlWlokna);
    qWloknaSplitera.SetSQL(SqlWloknaSplitera);
    qSpawyPlanowane.SetSQL(SqlSpawyPlanowane);
    qNumeryWlokien.SetSQL(SqlNumeryWlokien);
    qGetStudniaInfo.SetSQL(SqlGetStudniaInfo);
    qGetSzafaUlInfo.SetSQL(SqlGetSzafaUlInfo);
    qGetSlupInfo.SetSQL(SqlGetSlupInfo);
    qGetWezelKabelInfo.SetSQL(SqlGetWezelKabelInfo);
    qWloknaMiedzySpliterami.SetSQL(SqlWloknaMiedzySpliterami);
    qGetGniazdaSplitera.SetSQL(SqlGetGniazdaSplitera);
    qPatchcordy.SetSQL(SqlPatchcordy);
    qPatchcordMiedzySpliterami.SetSQL(SqlPatchcordMiedzySpliterami);
    // qKolory is a TOracleDataSet and not a TOracleQuery, but it takes its statement the same way.
    qKolory.SetSQL(SqlKolory);
    // The copper statements are held in their own queries alongside the optical ones, with
    // matching bind names.
    qWezelKabel_CU.SetSQL(SqlWezelKabel_CU);
    qNumeryPar_CU.SetSQL(SqlNumeryPar_CU);
    qPary_CU.SetSQL(SqlPary_CU);
    qWloknaSplitera_CU.SetSQL(SqlWloknaSplitera_CU);
}

// Exceptions must not leave a destructor; one that did would end the program. So a failing log-off
// is swallowed, and nothing is tried for a session that is not connected.
TdmKabel::~TdmKabel() {
    try {
        if (OracleSession.Connected())
            OracleSession.LogOff();
    } catch (const std::exception&) {
        // nothing more can be done with a connection that will not close
    }
}

// The credentials stay on the session after the call, and a failing LogOn raises before any probe
// is run.
void TdmKabel::Logon(const std::string& AServerName, const std::string& AUserName,
                     const std::string& APassword) {
    OracleSession.LogonDatabase = AServerName;
    OracleSession.LogonUsername = AUserName;
    OracleSession.LogonPassword = APassword;
    // Every statement commits itself. The port sort relies on this together with its table's ON
    // COMMIT PRESERVE ROWS.
    OracleSession.AutoCommit = true;
    OracleSession.LogOn();
    // An embedded database file of another kind (an empty one, another program's database) would
    // fail later at the first statement with only "no such table"; say at once what it is. Through
    // ODBC the logon only logs on: there a failed read means a missing right as often as anything.
    if (OracleSession.Odbc())
        return;
    // The probe only asks whether SWIATLOWOD can be read; the rows it returns are never looked at.
    try {
        TOracleQuery proba(&OracleSession);
        proba.SetSQL("select ID from SWIATLOWOD where ID = -1");
        proba.Execute();
    } catch (const EOracleError& E) {
        // Logs off before either throw, so a refused database does not stay connected.
        OracleSession.LogOff();
        // The bare throw rethrows the original exception with its own type and text; only a
        // missing object gets the message below.
        if (E.Rodzaj() != TRodzajBledu::BrakObiektu)
            throw; // a locked or damaged database says so itself
        // The original message follows the new text, and the error kind is kept, so callers that
        // test Rodzaj see BrakObiektu as before.
        throw EOracleError("To nie jest baza danych hosta: nie można odczytać tabeli SWIATLOWOD. " +
                               std::string(E.what()),
                           E.Rodzaj());
    }
}

// Every call creates, empties, fills, reads, empties again and drops the temporary table, on qTemp
// alone. Each input number is inserted, so duplicates come back as often as they were given. An
// empty input returns an empty vector.
std::vector<std::string> TdmKabel::SortujPortyPrzelacznicy(const std::vector<std::string>& ANrArray) {
    std::vector<std::string> wynik;
    try {
        // The table may exist already; every later step tells whether it is usable.
        WykonajBezBledow(qTemp, SqlUtworzTabelePortow);
        try {
            // Drops variables left on qTemp by earlier use before the truncate, which takes none.
            qTemp.ClearVariables();
            qTemp.SetSQL(SqlWyczyscTabelePortow);
            qTemp.Execute();
            // The insert is set once, and only NR changes between executions.
            qTemp.SetSQL(SqlWstawPort);
            for (const std::string& nr : ANrArray) {
                qTemp.SetVariable("NR", nr);
                qTemp.Execute();
            }
            // The read takes no variables, so NR is cleared before it.
            qTemp.ClearVariables();
            qTemp.SetSQL(SqlPosortujPorty);
            qTemp.Execute();
            // Numbers are appended in the order the database returns them. If a read fails
            // partway, the numbers read so far stay in wynik.
            for (; !qTemp.Eof(); qTemp.Next())
                wynik.push_back(qTemp.Field("NR"));
            qTemp.Close();
        } catch (const std::exception&) {
            // the caller keeps its own order for what the sort did not return
        }
        // The cleanup runs whether or not the sort worked, because the inner catch lets control
        // reach this point.
        qTemp.ClearVariables();
        WykonajBezBledow(qTemp, SqlWyczyscTabelePortow);
        // Dropping after the truncate leaves no table behind for the next call, which creates it
        // again.
        WykonajBezBledow(qTemp, SqlUsunTabelePortow);
        qTemp.Close();
    } catch (const std::exception&) {
        // never raises: what was read so far is the answer
    }
    // May hold fewer numbers than ANrArray. For example, if 5 numbers go in and the read fails
    // after 2, 2 are returned.
    return wynik;
}

// The list is built once, on the first call, as a function-local static, and the reference stays
// valid for the rest of the program. Each entry carries the same constant text that the
// constructor gives its query, so the listed text and the sent text are the same strings. The
// first eighteen labels are the names of the query members. The port-sort entries follow in the
// order SortujPortyPrzelacznicy sends them.
const std::vector<TInstrukcjaSql>& InstrukcjeModuluDanych() {
    static const std::vector<TInstrukcjaSql> Instrukcje = {
        {"qWezelKabel", SqlWezelKabel},
        {"qWlokna", SqlWlokna},
        {"qWloknaSplitera", SqlWloknaSplitera},
        {"qSpawyPlanowane", SqlSpawyPlanowane},
        {"qNumeryWlokien", SqlNumeryWlokien},
        {"qGetStudniaInfo", SqlGetStudniaInfo},
        {"qGetSzafaUlInfo", SqlGetSzafaUlInfo},
        {"qGetSlupInfo", SqlGetSlupInfo},
        {"qGetWezelKabelInfo", SqlGetWezelKabelInfo},
        {"qWloknaMiedzySpliterami", SqlWloknaMiedzySpliterami},
        {"qPatchcordMiedzySpliterami", SqlPatchcordMiedzySpliterami},
        {"qGetGniazdaSplitera", SqlGetGniazdaSplitera},
        {"qPatchcordy", SqlPatchcordy},
        {"qKolory", SqlKolory},
        {"qWezelKabel_CU", SqlWezelKabel_CU},
        {"qNumeryPar_CU", SqlNumeryPar_CU},
        {"qPary_CU", SqlPary_CU},
        {"qWloknaSplitera_CU", SqlWloknaSplitera_CU},
        {"port sort: create", SqlUtworzTabelePortow},
        {"port sort: empty", SqlWyczyscTabelePortow},
        {"port sort: insert", SqlWstawPort},
        {"port sort: read", SqlPosortujPorty},
        {"port sort: drop", SqlUsunTabelePortow},
    };
    return Instrukcje;
}

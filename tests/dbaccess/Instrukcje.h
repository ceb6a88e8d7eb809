// Every statement text of both programs, as they send it to the database.
#pragma once

#include <string>
#include <vector>

struct TInstrukcja {
    const char* Nazwa;
    const char* SQL;
};

// In the order a run may send them: the port sort creates its table before using it.
inline const std::vector<TInstrukcja>& WszystkieInstrukcje() {
    static const std::vector<TInstrukcja> instrukcje = {
        {"qWezelKabel", R"(select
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
  LP)"},
        {"qWlokna", R"(select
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
  wk.ID_SWIATLOWOD, NR2INTEGERLEFT(NR_WLOKNO))"},
        {"qWloknaSplitera", R"(SELECT   s.NR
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
  ))"},
        {"qSpawyPlanowane", R"(select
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
  and s.id = 2)"},
        {"qNumeryWlokien", R"(select Distinct(NR_WLOKNO) As NR from WLOKNO where ID_SWIATLOWOD = :ID_SWIATLOWOD order by NR2INTEGERLEFT(NR_WLOKNO))"},
        {"qGetStudniaInfo", R"(select
 'X='||s.x ||' Y='|| s.Y as WSPOLRZEDNE, s.OZNACZENIE, v.MIASTO || ', ' ||v.ADRES AS ADRES
from
  studnia s,
  wezel_adres_v v
where
  s.ID = v.ID_ELEMENT
  and v.ID_PASSPORT_TYPE = PASSPORT_TYPES.STUDNIA
  and s.id=:ID_STUDNIA)"},
        {"qGetSzafaUlInfo", R"(select
 s.OZNACZENIE, v.MIASTO || ', ' ||v.ADRES AS ADRES, null as WSPOLRZEDNE
from
  kart_szafa_ul_v s,
  wezel_adres_v v
where
  s.ID = v.ID_ELEMENT
  and v.ID_PASSPORT_TYPE = PASSPORT_TYPES.SZAFA_UL
  and s.id=:ID_SZAFA_UL)"},
        {"qGetSlupInfo", R"(select
  'X='||s.x ||' Y='|| s.Y as WSPOLRZEDNE, v.MIASTO || ', ' ||v.ADRES AS ADRES
from
  slup s,
  wezel_adres_v v
where
  s.ID = v.ID_ELEMENT
  and v.ID_PASSPORT_TYPE = PASSPORT_TYPES.SLUP
  and s.id=:ID_SLUP)"},
        {"qGetWezelKabelInfo", R"(select
  wk.id, wk.ID_WEZEL, wk.ODLEGLOSC_TRASOWA, wk.ODLEGLOSC_KABLOWA, wk.ODLEGLOSC_OPTYCZNA,
  (SELECT WEZEL_KABEL_DLUG_TRASOWA ( element_types.SWIATLOWOD , :ID_SWIATLOWOD , :ID_WEZEL_KABEL , :ID_WEZEL_KABEL_PARENT ) FROM dual) as dlugosc_trasowa,
  (SELECT WEZEL_KABEL_DLUG_KABLOWA ( element_types.SWIATLOWOD , :ID_SWIATLOWOD , :ID_WEZEL_KABEL , :ID_WEZEL_KABEL_PARENT ) FROM dual) as dlugosc_kablowa,
  (SELECT WEZEL_KABEL_DLUG_OPTYCZNA ( element_types.SWIATLOWOD , :ID_SWIATLOWOD , :ID_WEZEL_KABEL , :ID_WEZEL_KABEL_PARENT ) FROM dual) as dlugosc_optyczna
from
  WEZEL_KABEL_V wk
 where
  wk.ID = :ID_WEZEL_KABEL
  and wk.ID_ELEMENT = :ID_SWIATLOWOD
  and wk.ID_TYP_ELEMENTU = 101)"},
        {"qWloknaMiedzySpliterami", R"(select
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
  ))"},
        {"qPatchcordMiedzySpliterami", R"(select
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
  ))"},
        {"qGetGniazdaSplitera", R"( select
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
  and u.ID = :ID_URZADZENIE)"},
        {"qPatchcordy", R"(select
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
  and ( swp.ID_GNIAZDO_1 in (:GNIAZDA) or swp.ID_GNIAZDO_2 in (:GNIAZDA) ))"},
        {"qKolory", R"(select nazwa, kolor from kolor)"},
        {"qNumeryPar_CU", R"(select Distinct(NR) As NR from PARA_CU where ID_KABEL_CU = :ID_SWIATLOWOD order by NR2INTEGERLEFT(NR))"},
        {"qPary_CU", R"(select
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
  wk.ID_KABEL_CU, NR2INTEGERLEFT(NR_WLOKNO))"},
        {"qWloknaSplitera_CU", R"(select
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
  and ( swp.ID_GNIAZDO_1 in (:ID_GNIAZDO) or swp.ID_GNIAZDO_2 in (:ID_GNIAZDO) ))"},
        {"qWejscie", R"(Select Distinct t.ID_PORT_1 As idport,
                p.nr As nazwaport,
                Count(t.ID_PORT_1) As liczbaport
  From TRANSLACJE_SDH t
 JOIN PORT p on t.id_port_1 = p.id
 Where t.ID_URZADZENIE = 7
 Group by t.ID_PORT_1, p.nr
UNION
Select Distinct t.ID_PORT_2 As idport,
                p.nr As nazwaport,
                Count(t.ID_PORT_2) As liczbaport
  From TRANSLACJE_SDH t
 JOIN PORT p on t.id_port_2 = p.id
 Where t.ID_URZADZENIE = 7
 Group by t.ID_PORT_2, p.nr
order by 3 desc, 2 asc)"},
        {"qWezelKabel_CU", R"(select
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
  LP)"},
        {"kabel", R"(SELECT T.NAZWA, NR FROM SWIATLOWOD S JOIN TYP_SWIATLOWODU T ON T.ID = S.ID_TYP_SWIATLOWODU WHERE S.ID = 7)"},
        {"kabelCU", R"(SELECT T.NAZWA, NR FROM KABEL_CU K JOIN TYP_KABLA_CU T ON T.ID = K.ID_TYP_KABLA_CU WHERE K.ID = 7)"},
        {"portyUrzadzenia", R"(select nr, id as idport from PORT t
where id_urzadzenie = 7
order by id)"},
        {"lokalizacja", R"(select NAZWA, DRUGA_NAZWA, 'X ='||X||' Y='||Y as WSPOLRZEDNE from LOKALIZACJA where ID = 7)"},
        {"dlugoscKabla", R"(SELECT DLUGOSC FROM SWIATLOWOD WHERE ID = 7)"},
        {"wezelUrzadzenia", R"(SELECT * FROM WEZEL_V WHERE ID = 7 AND ID_TYP_WEZLA IN (3, 5, 23))"},
        {"wloknoUrzadzenia", R"(select ID from URZADZENIE_WLOKNO where ID_URZADZENIE=7 and (ID_GNIAZDO_1=8 or ID_GNIAZDO_2=8))"},
        {"trasaUrzadzenia", R"(SELECT * FROM TRASA_SW_POL WHERE ID_WEZEL_SW_1=(SELECT ID FROM WEZEL WHERE ID_ELEMENT = 7 AND ID_TYP_WEZLA = 5 )
AND (ID_GNIAZDO_1 = 8 OR ID_GNIAZDO_2 = 8 )
UNION
SELECT * FROM TRASA_SW_POL WHERE ID_WEZEL_SW_2=(SELECT ID FROM WEZEL WHERE ID_ELEMENT = 7 AND ID_TYP_WEZLA = 5 )
AND (ID_GNIAZDO_1 = 8 OR ID_GNIAZDO_2 = 8 ))"},
        {"spawPlanowany", R"(select ID_GNIAZDO_1, ID_WLOKNO_1, ID_WLOKNO_2 from TRASA_SW_POL where (ID_STATUS=2) And ( (ID_WLOKNO_1 = 7) Or (ID_WLOKNO_2 = 7) ))"},
        {"splitter", R"(select t.nazwa as utyp, tum.nazwa as umodel, k.id as kartoteka, u.id_status as status, u.id_Wezel from urzadzenie u
left join typ_urzadzenia_model tum on tum.id = u.id_typ_urzadzenia_model
left join typ_urzadzenia t on t.id = u.id_typ_urzadzenia
left join kartoteka_urzadzen k on u.ID_kartoteka_urzadzen = k.id 
where u.id = 7)"},
        {"mufa", R"(select tm.Nazwa as utyp, m.id_status as status, m.id_wezel from mufa m
left join typ_mufy tm on m.id_typ_mufy = tm.id where m.id = 7)"},
        {"przelacznica", R"(select tp.Nazwa as utyp, p.id_status as status, p.id_wezel from Przelacznica p
left join typ_przelacznicy tp on p.id_typ_przelacznicy = tp.id where p.id = 7)"},
        {"wezel", R"(select * from wezel where id = 7)"},
        {"qUrzadzenie", R"(select u.wysokosc, u.szerokosc, u.glebokosc, snu.nazwa, snu.u, snu.dziura, u.id_passport_type, u.nr from urzadzenie u
left join szafa_nr_u snu on snu.id = u.id_wymiar
where u.id = :URZADZENIE_ID)"},
        {"qUrzadzeniePorty", R"(select ID, NR, RZAD, KOLUMNA, 1 AS RODZAJ from PORT
where id_wezel in (
select id from WEZEL_V
where id_typ_schema = 8
and id_element = :URZADZENIE_ID
union
select id from WEZEL_V
where id_wezel_parent = (select id from wezel_v where id_typ_schema = 8
and id_element = :URZADZENIE_ID)
)
union
select ID, NR, NULL AS RZAD, NULL AS KOLUMNA, 2 AS RODZAJ from EL_URZADZENIE_PORTY 
where id_akt_urz = :URZADZENIE_ID)"},
        {"qUrzadzenieWzor", R"(select u.wysokosc, u.szerokosc, u.glebokosc, snu.nazwa, snu.u, snu.dziura, 891 as id_passport_type, m.nazwa as nr from wzor_urz u
left join szafa_nr_u snu on snu.id = u.id_wymiar
left join typ_urzadzenia_model m on m.id = u.id_typ_urzadzenia_model
where u.id = :URZADZENIE_ID)"},
        {"qUrzadzeniePortyWzor", R"(select ID, NR, RZAD, KOLUMNA, 1 AS RODZAJ from wzor_urz_port
where id_wzor_urz = :URZADZENIE_ID
union
select ID, NR, NULL AS RZAD, NULL AS KOLUMNA, 2 AS RODZAJ from wzor_urz_elport
where id_wzor_urz = :URZADZENIE_ID)"},
        {"qUrzadzenieWzorPrzel", R"(select null as wysokosc, null as szerokosc, null as glebokosc, snu.nazwa, snu.u, snu.dziura, -201 as id_passport_type, u.nazwa as nr from wzor_przelacznicy u
left join szafa_nr_u snu on snu.id = u.id_wymiar
where u.id = :URZADZENIE_ID)"},
        {"qUrzadzeniePortyWzorPrzel", R"(select ID, NR, RZAD, KOLUMNA, 1 AS RODZAJ from wzor_przelacznicy_port
where id_wzor_przelacznicy = :URZADZENIE_ID)"},
        {"qUrzadzeniePrzel", R"(select null as wysokosc, null as szerokosc, null as glebokosc, snu.nazwa, snu.u, snu.dziura, -201 as id_passport_type, nr from przelacznica u
left join szafa_nr_u snu on snu.id = u.id_wymiar
where u.id = :URZADZENIE_ID)"},
        {"qUrzadzeniePortyPrzel", R"(select ID, NR, RZAD, KOLUMNA, 1 AS RODZAJ from port
where id_wezel in (
select id from WEZEL_V
where id_typ_schema = 6
and id_element = :urzadzenie_id
union
select id from WEZEL_V
where id_wezel_parent = (select id from wezel_v where id_typ_schema = 6
and id_element = :urzadzenie_id)
))"},
        {"qWidok_urz", R"(SELECT WU.ID, WU.WU_TYP, WU.SZEROKOSC AS SZEROKOSC, WU.WYSOKOSC AS WYSOKOSC, WU.ID_PODKLAD, WUP.ID AS WUPID,
WUP.ID_PASSPORT_TYPE, WUP.ID_ELEMENT, WUT.NAZWA AS NAZWA_WIDOKU, WUT.SZEROKOSC AS KOLUMNA_SZEROKOSC, WUT.WYSOKOSC AS KOLUMNA_WYSOKOSC
FROM WIDOK_URZADZENIA WU 
JOIN WIDOK_URZADZENIA_POWIAZANIE WUP ON WUP.ID_WIDOK = WU.ID
JOIN WIDOK_URZADZENIA_TYP WUT ON WUT.ID = WU.WU_TYP
WHERE WU.WU_TYP = :WU_TYP
AND WUP.ID_PASSPORT_TYPE = :ID_PASSPORT_TYPE
AND WUP.ID_ELEMENT = :ID_ELEMENT)"},
        {"typWidoku", R"(select * from widok_urzadzenia_typ where id = 7)"},
        {"qWidokPorty", R"(select id, nr, pozycja_x, pozycja_y, rozmiar_x, rozmiar_y, b_rodzaj from widok_urzadzenia_port where id_widok = :ID_WIDOK)"},
        {"qPodklad", R"(select id, nazwa_pliku, obraz from wzor_urz_podklad where id = :id)"},
        {"qPodkladZapisId", R"(select wzor_urz_podklad_seq.nextval as noweid from dual)"},
        {"qPodkladZapis", R"(insert into wzor_urz_podklad (id, nazwa_pliku, obraz) values (:id, :nazwa_pliku, :obraz))"},
        {"qWzorUrzadzeniaZapis", R"(update widok_urzadzenia set 
szerokosc = :szerokosc,
wysokosc = :wysokosc,
id_podklad = :id_podklad
where id = :id)"},
        {"qSprawdzObraz", R"(select count(id) as sumliczba from widok_urzadzenia where id_podklad = :id_podklad)"},
        {"qNazwaPliku", R"(select nazwa_pliku from wzor_urz_podklad where id = :podklad_id)"},
        {"qUsunObraz", R"(delete from wzor_urz_podklad where id = :id_podklad)"},
        {"qPortNoweId", R"(select widok_urzadzenia_port_seq.nextval as noweid from dual)"},
        {"qPortyInsert", R"(insert into widok_urzadzenia_port (id, id_widok, nr, pozycja_x, pozycja_y, rozmiar_x, rozmiar_y, b_rodzaj)
values (:id, :id_widok, :nr, :pozycja_x, :pozycja_y, :rozmiar_x, :rozmiar_y, :b_rodzaj))"},
        {"qPortyUpdate", R"(update widok_urzadzenia_port set
pozycja_x = :pozycja_x,
pozycja_y = :pozycja_y,
rozmiar_x = :rozmiar_x,
rozmiar_y = :rozmiar_y
where id = :port_id)"},
        {"qPortyDelete", R"(delete from widok_urzadzenia_port where id = :port_id)"},
        {"widokId", R"(SELECT WIDOK_URZADZENIA_SEQ.NEXTVAL AS NOWEID FROM DUAL)"},
        {"powiazanieId", R"(SELECT WIDOK_URZADZENIA_POW_SEQ.NEXTVAL AS NOWEID FROM DUAL)"},
        {"widokInsert", R"(insert into widok_urzadzenia (id, wu_typ, szerokosc, wysokosc, id_podklad)
values (:id, :wu_typ, :szerokosc, :wysokosc, :id_podklad))"},
        {"powiazanieInsert", R"(insert into widok_urzadzenia_powiazanie (id, id_passport_type, id_element, id_widok)
values (:id, :id_passport_type, :id_element, :id_widok))"},
        {"qFsId", R"(select id from vorn_scan where file_name like :pattern)"},
        {"qFsUsun", R"(delete from vorn_scan where id = :scan_id)"},
        {"sortCreate", R"(create global temporary table PORT_NR_TEMPORARY (NR VARCHAR2(100)) ON COMMIT PRESERVE ROWS)"},
        {"sortTruncate", R"(truncate table PORT_NR_TEMPORARY)"},
        {"sortInsert", R"(insert into PORT_NR_TEMPORARY (NR) values (:NR))"},
        {"sortSelect", R"(select NR from PORT_NR_TEMPORARY order by NrPart(NR, 1), TO_NUMBER(NrPart(NR, 2)), NrPart(NR, 3), TO_NUMBER(NrPart(NR, 4)), NrPart(NR, 5), TO_NUMBER(NrPart(NR, 6)), NrPart(NR, 7), TO_NUMBER(NrPart(NR, 8)), NrPart(NR, 9), TO_NUMBER(NrPart(NR,10)), NrPart(NR,11), TO_NUMBER(NrPart(NR,12)))"},
        {"sortDrop", R"(drop table PORT_NR_TEMPORARY)"},
    };
    return instrukcje;
}

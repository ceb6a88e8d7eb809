#include "InstrukcjeWidoku.h"

#include <string>

const char* const SqlUrzadzenie = "select u.wysokosc, u.szerokosc, u.glebokosc, snu.nazwa, snu.u, "
                                  "snu.dziura, u.id_passport_type, u.nr from urzadzenie u\n"
                                  "left join szafa_nr_u snu on snu.id = u.id_wymiar\n"
                                  "where u.id = :URZADZENIE_ID";
const char* const SqlUrzadzeniePorty =
    "select ID, NR, RZAD, KOLUMNA, 1 AS RODZAJ from PORT\n"
    "where id_wezel in (\n"
    "select id from WEZEL_V\n"
    "where id_typ_schema = 8\n"
    "and id_element = :URZADZENIE_ID\n"
    "union\n"
    "select id from WEZEL_V\n"
    "where id_wezel_parent = (select id from wezel_v where id_typ_schema = 8\n"
    "and id_element = :URZADZENIE_ID)\n"
    ")\n"
    "union\n"
    "select ID, NR, NULL AS RZAD, NULL AS KOLUMNA, 2 AS RODZAJ from EL_URZADZENIE_PORTY \n"
    "where id_akt_urz = :URZADZENIE_ID";

const char* const SqlWidok_urz = "SELECT WU.ID, WU.WU_TYP, WU.SZEROKOSC AS SZEROKOSC, WU.WYSOKOSC AS "
                                 "WYSOKOSC, WU.ID_PODKLAD, WUP.ID AS WUPID,\n"
                                 "WUP.ID_PASSPORT_TYPE, WUP.ID_ELEMENT, WUT.NAZWA AS NAZWA_WIDOKU, "
                                 "WUT.SZEROKOSC AS KOLUMNA_SZEROKOSC, WUT.WYSOKOSC AS KOLUMNA_WYSOKOSC\n"
                                 "FROM WIDOK_URZADZENIA WU \n"
                                 "JOIN WIDOK_URZADZENIA_POWIAZANIE WUP ON WUP.ID_WIDOK = WU.ID\n"
                                 "JOIN WIDOK_URZADZENIA_TYP WUT ON WUT.ID = WU.WU_TYP\n"
                                 "WHERE WU.WU_TYP = :WU_TYP\n"
                                 "AND WUP.ID_PASSPORT_TYPE = :ID_PASSPORT_TYPE\n"
                                 "AND WUP.ID_ELEMENT = :ID_ELEMENT";
const char* const SqlWidokPorty = "select id, nr, pozycja_x, pozycja_y, rozmiar_x, rozmiar_y, b_rodzaj from "
                                  "widok_urzadzenia_port where id_widok = :ID_WIDOK";
const char* const SqlPodklad = "select id, nazwa_pliku, obraz from wzor_urz_podklad where id = :id";
const char* const SqlWidokTyp = "select * from widok_urzadzenia_typ where id = ";

// Saving
const char* const SqlPodkladZapisId = "select wzor_urz_podklad_seq.nextval as noweid from dual";
const char* const SqlPodkladZapis =
    "insert into wzor_urz_podklad (id, nazwa_pliku, obraz) values (:id, :nazwa_pliku, :obraz)";
const char* const SqlWzorUrzadzeniaZapis = "update widok_urzadzenia set \n"
                                           "szerokosc = :szerokosc,\n"
                                           "wysokosc = :wysokosc,\n"
                                           "id_podklad = :id_podklad\n"
                                           "where id = :id";
const char* const SqlWidokNoweId = "SELECT WIDOK_URZADZENIA_SEQ.NEXTVAL AS NOWEID FROM DUAL";
const char* const SqlPowiazanieNoweId = "SELECT WIDOK_URZADZENIA_POW_SEQ.NEXTVAL AS NOWEID FROM DUAL";
const char* const SqlWidokWstaw =
    "insert into widok_urzadzenia (id, wu_typ, szerokosc, wysokosc, id_podklad)\n"
    "values (:id, :wu_typ, :szerokosc, :wysokosc, :id_podklad)";
const char* const SqlPowiazanieWstaw =
    "insert into widok_urzadzenia_powiazanie (id, id_passport_type, id_element, id_widok)\n"
    "values (:id, :id_passport_type, :id_element, :id_widok)";
const char* const SqlSprawdzObraz =
    "select count(id) as sumliczba from widok_urzadzenia where id_podklad = :id_podklad";
const char* const SqlNazwaPliku = "select nazwa_pliku from wzor_urz_podklad where id = :podklad_id";
const char* const SqlUsunObraz = "delete from wzor_urz_podklad where id = :id_podklad";
const char* const SqlPortNoweId = "select widok_urzadzenia_port_seq.nextval as noweid from dual";
const char* const SqlPortyInsert =
    "insert into widok_urzadzenia_port (id, id_widok, nr, pozycja_x, pozycja_y, rozmiar_x, rozmiar_y, "
    "b_rodzaj)\n"
    "values (:id, :id_widok, :nr, :pozycja_x, :pozycja_y, :rozmiar_x, :rozmiar_y, :b_rodzaj)";
const char* const SqlPortyUpdate = "update widok_urzadzenia_port set\n"
                                   "pozycja_x = :pozycja_x,\n"
                                   "pozycja_y = :pozycja_y,\n"
                                   "rozmiar_x = :rozmiar_x,\n"
                                   "rozmiar_y = :rozmiar_y\n"
                                   "where id = :port_id";
const char* const SqlPortyDelete = "delete from widok_urzadzenia_port where id = :port_id";
const char* const SqlFsId = "select id from vorn_scan where file_name like :wzorzec";
// The check that nobody saved the view since it was read: the first write of the save's
// transaction takes the view's row (the database's write lock where rows are not locked one
// by one), so the view read next stays as read until the commit.
const char* const SqlZablokujWidok = "update widok_urzadzenia set szerokosc = szerokosc where id = :id";
const char* const SqlZablokujPowiazania = "update widok_urzadzenia_powiazanie set id_widok = id_widok\n"
                                          "where id_passport_type = :id_passport_type and id_element = "
                                          ":id_element";
const char* const SqlWidokZapisany =
    "select szerokosc, wysokosc, id_podklad from widok_urzadzenia where id = :id";
const char* const SqlFsUsun = "delete from vorn_scan where id = :scan_id";

namespace {

const TRodzajElementu RodzajeElementow[] = {
    {"WZOR_URZ", 891, "Wzorzec urządzenia", "wzor_urz",
     "select u.wysokosc, u.szerokosc, u.glebokosc, snu.nazwa, snu.u, snu.dziura, 891 as id_passport_type, "
     "m.nazwa as nr from wzor_urz u\n"
     "left join szafa_nr_u snu on snu.id = u.id_wymiar\n"
     "left join typ_urzadzenia_model m on m.id = u.id_typ_urzadzenia_model\n"
     "where u.id = :URZADZENIE_ID",
     "select ID, NR, RZAD, KOLUMNA, 1 AS RODZAJ from wzor_urz_port\n"
     "where id_wzor_urz = :URZADZENIE_ID\n"
     "union\n"
     "select ID, NR, NULL AS RZAD, NULL AS KOLUMNA, 2 AS RODZAJ from wzor_urz_elport\n"
     "where id_wzor_urz = :URZADZENIE_ID"},
    {"WZOR_PRZEL", -201, "Wzorzec przełącznicy", "wzor_przelacznicy",
     "select null as wysokosc, null as szerokosc, null as glebokosc, snu.nazwa, snu.u, snu.dziura, -201 as "
     "id_passport_type, u.nazwa as nr from wzor_przelacznicy u\n"
     "left join szafa_nr_u snu on snu.id = u.id_wymiar\n"
     "where u.id = :URZADZENIE_ID",
     "select ID, NR, RZAD, KOLUMNA, 1 AS RODZAJ from wzor_przelacznicy_port\n"
     "where id_wzor_przelacznicy = :URZADZENIE_ID"},
    {"URZADZENIE", 200, "Urządzenie", "urzadzenie", nullptr, nullptr},
    {"PRZELACZNICA", 201, "Przełącznica", "przelacznica",
     "select null as wysokosc, null as szerokosc, null as glebokosc, snu.nazwa, snu.u, snu.dziura, -201 as "
     "id_passport_type, nr from przelacznica u\n"
     "left join szafa_nr_u snu on snu.id = u.id_wymiar\n"
     "where u.id = :URZADZENIE_ID",
     "select ID, NR, RZAD, KOLUMNA, 1 AS RODZAJ from port\n"
     "where id_wezel in (\n"
     "select id from WEZEL_V\n"
     "where id_typ_schema = 6\n"
     "and id_element = :urzadzenie_id\n"
     "union\n"
     "select id from WEZEL_V\n"
     "where id_wezel_parent = (select id from wezel_v where id_typ_schema = 6\n"
     "and id_element = :urzadzenie_id)\n"
     ")"},
};

} // namespace

const TRodzajElementu* RodzajElementu(const QString& ANazwa) {
    for (const TRodzajElementu& rodzaj : RodzajeElementow)
        if (ANazwa == QLatin1String(rodzaj.Nazwa))
            return &rodzaj;
    return nullptr;
}

const std::vector<TInstrukcjaWidoku>& InstrukcjeWidoku() {
    static const std::vector<TInstrukcjaWidoku> instrukcje = [] {
        std::vector<TInstrukcjaWidoku> wynik{
            {"SqlUrzadzenie", SqlUrzadzenie, false},
            {"SqlUrzadzeniePorty", SqlUrzadzeniePorty, false},
            {"SqlWidok_urz", SqlWidok_urz, false},
            {"SqlWidokPorty", SqlWidokPorty, false},
            {"SqlPodklad", SqlPodklad, false},
            {"SqlWidokTyp", SqlWidokTyp, false},
            {"SqlPodkladZapisId", SqlPodkladZapisId, false},
            {"SqlPodkladZapis", SqlPodkladZapis, false},
            {"SqlWzorUrzadzeniaZapis", SqlWzorUrzadzeniaZapis, false},
            {"SqlWidokNoweId", SqlWidokNoweId, false},
            {"SqlPowiazanieNoweId", SqlPowiazanieNoweId, false},
            {"SqlWidokWstaw", SqlWidokWstaw, false},
            {"SqlPowiazanieWstaw", SqlPowiazanieWstaw, false},
            {"SqlSprawdzObraz", SqlSprawdzObraz, false},
            {"SqlNazwaPliku", SqlNazwaPliku, false},
            {"SqlUsunObraz", SqlUsunObraz, false},
            {"SqlPortNoweId", SqlPortNoweId, false},
            {"SqlPortyInsert", SqlPortyInsert, false},
            {"SqlPortyUpdate", SqlPortyUpdate, false},
            {"SqlPortyDelete", SqlPortyDelete, false},
            {"SqlFsId", SqlFsId, true},
            {"SqlZablokujWidok", SqlZablokujWidok, false},
            {"SqlZablokujPowiazania", SqlZablokujPowiazania, false},
            {"SqlWidokZapisany", SqlWidokZapisany, false},
            {"SqlFsUsun", SqlFsUsun, true},
        };
        for (const TRodzajElementu& rodzaj : RodzajeElementow)
            if (rodzaj.SqlUrzadzenie) {
                wynik.push_back({std::string(rodzaj.Nazwa) + " SqlUrzadzenie", rodzaj.SqlUrzadzenie});
                wynik.push_back({std::string(rodzaj.Nazwa) + " SqlUrzadzeniePorty", rodzaj.SqlPorty});
            }
        return wynik;
    }();
    return instrukcje;
}

const std::vector<TInstrukcjaSql>& InstrukcjeEdytora() {
    static const std::vector<TInstrukcjaSql> instrukcje = [] {
        std::vector<TInstrukcjaSql> wynik;
        for (const TInstrukcjaWidoku& i : InstrukcjeWidoku())
            wynik.push_back({i.Nazwa.c_str(), i.Sql, i.Nazwa == "SqlWidokTyp"});
        return wynik;
    }();
    return instrukcje;
}

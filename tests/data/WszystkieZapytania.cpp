#include "WszystkieZapytania.h"

#include <exception>
#include <initializer_list>

#include "Oracle.h"
#include "QsDataModule.h"
#include "TypySchematu.h"

namespace {

std::string Linie(std::initializer_list<std::string> ALinie) {
    std::string tekst;
    for (const std::string& linia : ALinie)
        tekst += (tekst.empty() ? "" : "\n") + linia;
    return tekst;
}

class TUruchamianie {
public:
    explicit TUruchamianie(std::vector<std::string>& ABledy) : FBledy(ABledy) {}

    // Executes the statement and touches every field of every row.
    void Uruchom(const std::string& ANazwa, TOracleQuery& AQuery) {
        try {
            for (AQuery.Execute(); !AQuery.Eof(); AQuery.Next())
                for (int i = 0; i < AQuery.FieldCount(); ++i)
                    AQuery.FieldIsNull(AQuery.FieldName(i));
            AQuery.Close();
        } catch (const std::exception& e) {
            FBledy.push_back(ANazwa + ": " + e.what());
            AQuery.Close();
        }
    }

    void Uruchom(const std::string& ANazwa, TOracleQuery& AQuery, const std::string& ASQL) {
        AQuery.SetSQL(ASQL);
        Uruchom(ANazwa, AQuery);
    }

    void Sprawdz(const std::string& ANazwa, bool AWarunek, const std::string& AOpis) {
        if (!AWarunek)
            FBledy.push_back(ANazwa + ": " + AOpis);
    }

    template <class F> void Wywolaj(const std::string& ANazwa, F AFunkcja) {
        try {
            AFunkcja();
        } catch (const std::exception& e) {
            FBledy.push_back(ANazwa + ": " + e.what());
        }
    }

private:
    std::vector<std::string>& FBledy;
};

// First column of the first row as an integer; 0 when there is no row or it is NULL.
int Liczba(TOracleSession& ASesja, const std::string& ASQL) {
    TOracleQuery q(&ASesja);
    q.SetSQL(ASQL);
    q.Execute();
    const int wynik = q.Eof() ? 0 : q.FieldAsInteger(q.FieldName(0));
    q.Close();
    return wynik;
}

std::string D(int ALiczba) {
    return std::to_string(ALiczba);
}

void Generator(TdmKabel& ADm, TUruchamianie& AU) {
    TOracleSession& s = ADm.OracleSession;
    const int kabel =
        Liczba(s, "select min(ID_ELEMENT) as ID from WEZEL_KABEL_V where ID_TYP_ELEMENTU = 101");
    const std::string k = D(kabel);
    const int pierwszy =
        Liczba(s, "select ID_WEZEL from WEZEL_KABEL_V where ID_TYP_ELEMENTU = 101 and ID_ELEMENT = " + k +
                      " and LP = 1");
    const int ostatni =
        Liczba(s, "select ID_WEZEL from WEZEL_KABEL_V where ID_TYP_ELEMENTU = 101 and ID_ELEMENT = " + k +
                      " order by LP desc");
    const int wkPierwszy = Liczba(
        s, "select ID from WEZEL_KABEL_V where ID_TYP_ELEMENTU = 101 and ID_ELEMENT = " + k + " and LP = 1");
    const int wkOstatni =
        Liczba(s, "select ID from WEZEL_KABEL_V where ID_TYP_ELEMENTU = 101 and ID_ELEMENT = " + k +
                      " order by LP desc");
    const int splitter = Liczba(s, "select min(ID_ELEMENT) from WEZEL where ID_TYP_WEZLA = 5");
    const int wezelSplittera = Liczba(s, "select min(ID) from WEZEL where ID_TYP_WEZLA = 5");
    const int gniazdo = Liczba(s, "select min(ID) from GNIAZDO where ID_WEZEL = " + D(wezelSplittera));
    const int gniazdoMax = Liczba(s, "select max(ID) from GNIAZDO");
    const int wlokno = Liczba(s, "select min(ID) from WLOKNO where ID_SWIATLOWOD = " + k);
    const int wezelUrzadzenia = Liczba(s, "select min(ID) from WEZEL where ID_TYP_WEZLA in (3, 5, 23)");
    const std::string gniazda = D(gniazdo) + "," + D(gniazdoMax);

    AU.Uruchom("cable row", ADm.qTemp,
               "SELECT T.NAZWA, NR FROM SWIATLOWOD S JOIN TYP_SWIATLOWODU T ON T.ID = S.ID_TYP_SWIATLOWODU "
               "WHERE S.ID = " +
                   k);

    for (int rodzic : {0, pierwszy, ostatni}) {
        ADm.qWezelKabel.SetVariable("ID_SWIATLOWOD", kabel);
        if (rodzic == 0)
            ADm.qWezelKabel.SetNull("ID_WEZEL_PARENT");
        else
            ADm.qWezelKabel.SetVariable("ID_WEZEL_PARENT", rodzic);
        AU.Uruchom("qWezelKabel", ADm.qWezelKabel);
    }

    for (int wezel : {0, ostatni}) {
        ADm.qWlokna.SetVariable("ID_SWIATLOWOD", kabel);
        if (wezel == 0)
            ADm.qWlokna.SetNull("ID_WEZEL");
        else
            ADm.qWlokna.SetVariable("ID_WEZEL", wezel);
        ADm.qWlokna.SetSubstitution("GNIAZDA", wezel == 0 ? "-1" : gniazda);
        ADm.qWlokna.SetSubstitution("WLOKNA", wezel == 0 ? "-1" : D(wlokno));
        ADm.qWlokna.SetSubstitution("WLOKNA_SPAWOW_PLANOWANYCH", "-1");
        AU.Uruchom("qWlokna", ADm.qWlokna);
    }

    ADm.qWloknaSplitera.SetVariable("ID_GNIAZDO", gniazdo);
    AU.Uruchom("qWloknaSplitera", ADm.qWloknaSplitera);
    ADm.qSpawyPlanowane.SetVariable("ID_SWIATLOWOD", kabel);
    ADm.qSpawyPlanowane.SetVariable("ID_WEZEL", ostatni);
    AU.Uruchom("qSpawyPlanowane", ADm.qSpawyPlanowane);
    ADm.qNumeryWlokien.SetVariable("ID_SWIATLOWOD", kabel);
    AU.Uruchom("qNumeryWlokien", ADm.qNumeryWlokien);
    ADm.qGetStudniaInfo.SetVariable("ID_STUDNIA", Liczba(s, "select min(ID) from STUDNIA"));
    AU.Uruchom("qGetStudniaInfo", ADm.qGetStudniaInfo);
    ADm.qGetSzafaUlInfo.SetVariable("ID_SZAFA_UL", Liczba(s, "select min(ID) from KART_SZAFA_UL_V"));
    AU.Uruchom("qGetSzafaUlInfo", ADm.qGetSzafaUlInfo);
    ADm.qGetSlupInfo.SetVariable("ID_SLUP", Liczba(s, "select min(ID) from SLUP"));
    AU.Uruchom("qGetSlupInfo", ADm.qGetSlupInfo);
    for (int rodzic : {0, wkPierwszy}) {
        ADm.qGetWezelKabelInfo.SetVariable("ID_SWIATLOWOD", kabel);
        ADm.qGetWezelKabelInfo.SetVariable("ID_WEZEL_KABEL", wkOstatni);
        if (rodzic == 0)
            ADm.qGetWezelKabelInfo.SetNull("ID_WEZEL_KABEL_PARENT");
        else
            ADm.qGetWezelKabelInfo.SetVariable("ID_WEZEL_KABEL_PARENT", rodzic);
        AU.Uruchom("qGetWezelKabelInfo", ADm.qGetWezelKabelInfo);
    }
    ADm.qWloknaMiedzySpliterami.SetVariable("ID_GNIAZDO", gniazdo);
    AU.Uruchom("qWloknaMiedzySpliterami", ADm.qWloknaMiedzySpliterami);
    ADm.qPatchcordMiedzySpliterami.SetVariable("ID_GNIAZDO", gniazdo);
    AU.Uruchom("qPatchcordMiedzySpliterami", ADm.qPatchcordMiedzySpliterami);
    ADm.qGetGniazdaSplitera.SetVariable("ID_URZADZENIE", splitter);
    AU.Uruchom("qGetGniazdaSplitera", ADm.qGetGniazdaSplitera);
    ADm.qPatchcordy.SetSubstitution("GNIAZDA", gniazda);
    AU.Uruchom("qPatchcordy", ADm.qPatchcordy);
    AU.Wywolaj("qKolory", [&] {
        ADm.qKolory.Open();
        ADm.qKolory.Locate("KOLOR", 255);
        ADm.qKolory.Close();
    });

    const std::vector<std::string> posortowane = ADm.SortujPortyPrzelacznicy({"2", "A1", "1"});
    AU.Sprawdz("port sort", posortowane == std::vector<std::string>{"A1", "1", "2"}, "the sort failed");
    for (int urzadzenie : {splitter, Liczba(s, "select min(ID_URZADZENIE) from TRANSLACJE_SDH")})
        AU.Wywolaj("SDH input port", [&] { KluczPortuWejsciowego(urzadzenie, ADm); });

    AU.Uruchom("location", ADm.qTemp,
               "select NAZWA, DRUGA_NAZWA, 'X ='||X||' Y='||Y as WSPOLRZEDNE from LOKALIZACJA where ID = " +
                   D(Liczba(s, "select min(ID) from LOKALIZACJA")));
    AU.Uruchom("cable length", ADm.qTemp, "SELECT DLUGOSC FROM SWIATLOWOD WHERE ID = " + k);
    AU.Uruchom("device node", ADm.qTempWezel,
               "SELECT * FROM WEZEL_V WHERE ID = " + D(wezelUrzadzenia) + " AND ID_TYP_WEZLA IN (3, 5, 23)");
    const std::string u = D(splitter);
    const std::string g = D(gniazdo);
    AU.Uruchom("device fibre", ADm.qTemp,
               "select ID from URZADZENIE_WLOKNO where ID_URZADZENIE=" + u + " and (ID_GNIAZDO_1=" + g +
                   " or ID_GNIAZDO_2=" + g + ")");
    AU.Uruchom(
        "patchcord at a socket", ADm.qTemp,
        Linie({"SELECT * FROM TRASA_SW_POL WHERE ID_WEZEL_SW_1=(SELECT ID FROM WEZEL WHERE ID_ELEMENT = " +
                   u + " AND ID_TYP_WEZLA = 5 )",
               "AND (ID_GNIAZDO_1 = " + g + " OR ID_GNIAZDO_2 = " + g + " )", "UNION",
               "SELECT * FROM TRASA_SW_POL WHERE ID_WEZEL_SW_2=(SELECT ID FROM WEZEL WHERE ID_ELEMENT = " +
                   u + " AND ID_TYP_WEZLA = 5 )",
               "AND (ID_GNIAZDO_1 = " + g + " OR ID_GNIAZDO_2 = " + g + " )"}));
    AU.Uruchom("planned splice of a fibre", ADm.qTemp,
               "select ID_GNIAZDO_1, ID_WLOKNO_1, ID_WLOKNO_2 from TRASA_SW_POL where (ID_STATUS=2) And ( "
               "(ID_WLOKNO_1 = " +
                   D(wlokno) + ") Or (ID_WLOKNO_2 = " + D(wlokno) + ") )");
    AU.Uruchom(
        "splitter device", ADm.qTemp,
        Linie({"select t.nazwa as utyp, tum.nazwa as umodel, k.id as kartoteka, u.id_status as status, "
               "u.id_Wezel from urzadzenie u",
               "left join typ_urzadzenia_model tum on tum.id = u.id_typ_urzadzenia_model",
               "left join typ_urzadzenia t on t.id = u.id_typ_urzadzenia",
               "left join kartoteka_urzadzen k on u.ID_kartoteka_urzadzen = k.id ", "where u.id = " + u}));
    AU.Uruchom("splice closure", ADm.qTemp,
               Linie({"select tm.Nazwa as utyp, m.id_status as status, m.id_wezel from mufa m",
                      "left join typ_mufy tm on m.id_typ_mufy = tm.id where m.id = " +
                          D(Liczba(s, "select min(ID) from MUFA"))}));
    AU.Uruchom("switchboard", ADm.qTemp,
               Linie({"select tp.Nazwa as utyp, p.id_status as status, p.id_wezel from Przelacznica p",
                      "left join typ_przelacznicy tp on p.id_typ_przelacznicy = tp.id where p.id = " +
                          D(Liczba(s, "select min(ID) from PRZELACZNICA"))}));
    AU.Uruchom("node row", ADm.qTemp, "select * from wezel where id = " + D(wezelUrzadzenia));

    // Copper cables: held by the data module, used only in copper mode.
    const int kabelCu = Liczba(s, "select min(ID) from KABEL_CU");
    AU.Uruchom(
        "copper cable row", ADm.qTemp,
        "SELECT T.NAZWA, NR FROM KABEL_CU K JOIN TYP_KABLA_CU T ON T.ID = K.ID_TYP_KABLA_CU WHERE K.ID = " +
            D(kabelCu));
    ADm.qWezelKabel_CU.SetVariable("ID_SWIATLOWOD", kabelCu);
    ADm.qWezelKabel_CU.SetNull("ID_WEZEL_PARENT");
    AU.Uruchom("qWezelKabel_CU", ADm.qWezelKabel_CU);
    ADm.qNumeryPar_CU.SetVariable("ID_SWIATLOWOD", kabelCu);
    AU.Uruchom("qNumeryPar_CU", ADm.qNumeryPar_CU);
    ADm.qPary_CU.SetVariable("ID_SWIATLOWOD", kabelCu);
    ADm.qPary_CU.SetNull("ID_WEZEL");
    ADm.qPary_CU.SetSubstitution("GNIAZDA", "-1");
    ADm.qPary_CU.SetSubstitution("WLOKNA", "-1");
    ADm.qPary_CU.SetSubstitution("WLOKNA_SPAWOW_PLANOWANYCH", "-1");
    AU.Uruchom("qPary_CU", ADm.qPary_CU);
    ADm.qWloknaSplitera_CU.SetVariable("ID_GNIAZDO", gniazdo);
    AU.Uruchom("qWloknaSplitera_CU", ADm.qWloknaSplitera_CU);
}

void Edytor(TOracleSession& ASesja, TOracleSession& ASystem, TUruchamianie& AU) {
    TOracleQuery q(&ASesja);
    const int urzadzenie = Liczba(ASesja, "select min(ID_ELEMENT) from WEZEL_V where ID_TYP_SCHEMA = 8");
    const int przelacznica = Liczba(ASesja, "select min(ID) from PRZELACZNICA");
    const int widok = Liczba(ASesja, "select min(ID_WIDOK) from WIDOK_URZADZENIA_POWIAZANIE");
    const std::string w = D(widok);
    const int typWidoku = Liczba(ASesja, "select WU_TYP from WIDOK_URZADZENIA where ID = " + w);
    const int paszport =
        Liczba(ASesja, "select ID_PASSPORT_TYPE from WIDOK_URZADZENIA_POWIAZANIE where ID_WIDOK = " + w);
    const int element =
        Liczba(ASesja, "select ID_ELEMENT from WIDOK_URZADZENIA_POWIAZANIE where ID_WIDOK = " + w);
    const int podklad = Liczba(ASesja, "select min(ID) from WZOR_URZ_PODKLAD");

    const struct {
        const char* FNazwa;
        int FId;
        std::string FUrzadzenie;
        std::string FPorty;
    } elementy[] = {
        {"URZADZENIE", urzadzenie,
         Linie({"select u.wysokosc, u.szerokosc, u.glebokosc, snu.nazwa, snu.u, snu.dziura, "
                "u.id_passport_type, "
                "u.nr from urzadzenie u",
                "left join szafa_nr_u snu on snu.id = u.id_wymiar", "where u.id = :URZADZENIE_ID"}),
         Linie({"select ID, NR, RZAD, KOLUMNA, 1 AS RODZAJ from PORT", "where id_wezel in (",
                "select id from WEZEL_V", "where id_typ_schema = 8", "and id_element = :URZADZENIE_ID",
                "union", "select id from WEZEL_V",
                "where id_wezel_parent = (select id from wezel_v where id_typ_schema = 8",
                "and id_element = :URZADZENIE_ID)", ")", "union",
                "select ID, NR, NULL AS RZAD, NULL AS KOLUMNA, 2 AS RODZAJ from EL_URZADZENIE_PORTY ",
                "where id_akt_urz = :URZADZENIE_ID"})},
        {"WZOR_URZ", Liczba(ASesja, "select min(ID) from WZOR_URZ"),
         Linie({"select u.wysokosc, u.szerokosc, u.glebokosc, snu.nazwa, snu.u, snu.dziura, 891 as "
                "id_passport_type, "
                "m.nazwa as nr from wzor_urz u",
                "left join szafa_nr_u snu on snu.id = u.id_wymiar",
                "left join typ_urzadzenia_model m on m.id = u.id_typ_urzadzenia_model",
                "where u.id = :URZADZENIE_ID"}),
         Linie({"select ID, NR, RZAD, KOLUMNA, 1 AS RODZAJ from wzor_urz_port",
                "where id_wzor_urz = :URZADZENIE_ID", "union",
                "select ID, NR, NULL AS RZAD, NULL AS KOLUMNA, 2 AS RODZAJ from wzor_urz_elport",
                "where id_wzor_urz = :URZADZENIE_ID"})},
        {"WZOR_PRZEL", Liczba(ASesja, "select min(ID) from WZOR_PRZELACZNICY"),
         Linie({"select null as wysokosc, null as szerokosc, null as glebokosc, snu.nazwa, snu.u, "
                "snu.dziura, -201 as "
                "id_passport_type, u.nazwa as nr from wzor_przelacznicy u",
                "left join szafa_nr_u snu on snu.id = u.id_wymiar", "where u.id = :URZADZENIE_ID"}),
         Linie({"select ID, NR, RZAD, KOLUMNA, 1 AS RODZAJ from wzor_przelacznicy_port",
                "where id_wzor_przelacznicy = :URZADZENIE_ID"})},
        {"PRZELACZNICA", przelacznica,
         Linie({"select null as wysokosc, null as szerokosc, null as glebokosc, snu.nazwa, snu.u, "
                "snu.dziura, -201 as "
                "id_passport_type, nr from przelacznica u",
                "left join szafa_nr_u snu on snu.id = u.id_wymiar", "where u.id = :URZADZENIE_ID"}),
         Linie({"select ID, NR, RZAD, KOLUMNA, 1 AS RODZAJ from port", "where id_wezel in (",
                "select id from WEZEL_V", "where id_typ_schema = 6", "and id_element = :urzadzenie_id",
                "union", "select id from WEZEL_V",
                "where id_wezel_parent = (select id from wezel_v where id_typ_schema = 6",
                "and id_element = :urzadzenie_id)", ")"})},
    };
    for (const auto& e : elementy) {
        q.SetSQL(e.FUrzadzenie);
        q.ClearVariables();
        q.SetVariable("URZADZENIE_ID", e.FId);
        AU.Uruchom(std::string("qUrzadzenie ") + e.FNazwa, q);
        q.SetSQL(e.FPorty);
        AU.Uruchom(std::string("qUrzadzeniePorty ") + e.FNazwa, q);
    }

    q.ClearVariables();
    q.SetSQL(Linie(
        {"SELECT WU.ID, WU.WU_TYP, WU.SZEROKOSC AS SZEROKOSC, WU.WYSOKOSC AS WYSOKOSC, WU.ID_PODKLAD, WUP.ID "
         "AS WUPID,",
         "WUP.ID_PASSPORT_TYPE, WUP.ID_ELEMENT, WUT.NAZWA AS NAZWA_WIDOKU, WUT.SZEROKOSC AS "
         "KOLUMNA_SZEROKOSC, WUT.WYSOKOSC AS KOLUMNA_WYSOKOSC",
         "FROM WIDOK_URZADZENIA WU ", "JOIN WIDOK_URZADZENIA_POWIAZANIE WUP ON WUP.ID_WIDOK = WU.ID",
         "JOIN WIDOK_URZADZENIA_TYP WUT ON WUT.ID = WU.WU_TYP", "WHERE WU.WU_TYP = :WU_TYP",
         "AND WUP.ID_PASSPORT_TYPE = :ID_PASSPORT_TYPE", "AND WUP.ID_ELEMENT = :ID_ELEMENT"}));
    q.SetVariable("WU_TYP", typWidoku);
    q.SetVariable("ID_PASSPORT_TYPE", paszport);
    q.SetVariable("ID_ELEMENT", element);
    AU.Uruchom("qWidok_urz", q);
    q.ClearVariables();
    AU.Uruchom("view type", q, "select * from widok_urzadzenia_typ where id = " + D(typWidoku));
    q.SetSQL("select id, nr, pozycja_x, pozycja_y, rozmiar_x, rozmiar_y, b_rodzaj from widok_urzadzenia_port "
             "where "
             "id_widok = :ID_WIDOK");
    q.SetVariable("ID_WIDOK", widok);
    AU.Uruchom("qWidokPorty", q);
    q.ClearVariables();
    q.SetSQL("select id, nazwa_pliku, obraz from wzor_urz_podklad where id = :id");
    q.SetVariable("id", podklad);
    AU.Wywolaj("qPodklad", [&] {
        q.Execute();
        if (!q.Eof())
            q.FieldAsBlob("obraz");
        q.Close();
    });

    // Saving, rolled back at the end.
    const auto noweId = [&](const char* ANazwa, const std::string& ASQL) {
        int id = 0;
        AU.Wywolaj(ANazwa, [&] { id = Liczba(ASesja, ASQL); });
        AU.Sprawdz(ANazwa, id > 0, "no new id");
        return id;
    };
    const int nowyPodklad =
        noweId("qPodkladZapisId", "select wzor_urz_podklad_seq.nextval as noweid from dual");
    q.ClearVariables();
    q.SetSQL("insert into wzor_urz_podklad (id, nazwa_pliku, obraz) values (:id, :nazwa_pliku, :obraz)");
    q.SetVariable("id", nowyPodklad);
    q.SetVariable("nazwa_pliku", "VORN_WZOR_00000000000000000999.jpg");
    q.SetBlob("obraz", TBlob{0xFF, 0xD8, 0xFF, 0xD9});
    AU.Uruchom("qPodkladZapis", q);
    const int nowyWidok = noweId("view id", "SELECT WIDOK_URZADZENIA_SEQ.NEXTVAL AS NOWEID FROM DUAL");
    const int nowePowiazanie =
        noweId("link id", "SELECT WIDOK_URZADZENIA_POW_SEQ.NEXTVAL AS NOWEID FROM DUAL");
    q.ClearVariables();
    q.SetSQL(Linie({"insert into widok_urzadzenia (id, wu_typ, szerokosc, wysokosc, id_podklad)",
                    "values (:id, :wu_typ, :szerokosc, :wysokosc, :id_podklad)"}));
    q.SetVariable("ID", nowyWidok);
    q.SetVariable("WU_TYP", typWidoku);
    q.SetVariable("szerokosc", 483.0);
    q.SetVariable("wysokosc", 44.0);
    q.SetNull("ID_PODKLAD");
    AU.Uruchom("insert view", q);
    q.ClearVariables();
    q.SetSQL(Linie({"insert into widok_urzadzenia_powiazanie (id, id_passport_type, id_element, id_widok)",
                    "values (:id, :id_passport_type, :id_element, :id_widok)"}));
    q.SetVariable("id", nowePowiazanie);
    q.SetVariable("id_passport_type", 891);
    q.SetVariable("id_element", element);
    q.SetVariable("id_widok", nowyWidok);
    AU.Uruchom("insert view link", q);
    q.ClearVariables();
    q.SetSQL(Linie({"update widok_urzadzenia set ", "szerokosc = :szerokosc,", "wysokosc = :wysokosc,",
                    "id_podklad = :id_podklad", "where id = :id"}));
    q.SetVariable("szerokosc", 483.0);
    q.SetVariable("wysokosc", 44.0);
    q.SetVariable("id_podklad", nowyPodklad);
    q.SetVariable("id", widok);
    AU.Uruchom("qWzorUrzadzeniaZapis", q);
    q.ClearVariables();
    q.SetSQL("select count(id) as sumliczba from widok_urzadzenia where id_podklad = :id_podklad");
    q.SetVariable("id_podklad", podklad);
    AU.Uruchom("qSprawdzObraz", q);
    q.ClearVariables();
    q.SetSQL("select nazwa_pliku from wzor_urz_podklad where id = :podklad_id");
    q.SetVariable("podklad_id", podklad);
    AU.Uruchom("qNazwaPliku", q);
    q.ClearVariables();
    q.SetSQL("delete from wzor_urz_podklad where id = :id_podklad");
    q.SetVariable("id_podklad", nowyPodklad);
    AU.Uruchom("qUsunObraz", q);
    const int nowyPort =
        noweId("qPortNoweId", "select widok_urzadzenia_port_seq.nextval as noweid from dual");
    q.ClearVariables();
    q.SetSQL(Linie(
        {"insert into widok_urzadzenia_port (id, id_widok, nr, pozycja_x, pozycja_y, rozmiar_x, rozmiar_y, "
         "b_rodzaj)",
         "values (:id, :id_widok, :nr, :pozycja_x, :pozycja_y, :rozmiar_x, :rozmiar_y, :b_rodzaj)"}));
    q.SetVariable("id", nowyPort);
    q.SetVariable("id_widok", widok);
    q.SetVariable("nr", "O'1");
    q.SetVariable("pozycja_x", 10);
    q.SetVariable("pozycja_y", 5);
    q.SetVariable("rozmiar_x", 10);
    q.SetVariable("rozmiar_y", 8);
    q.SetVariable("b_rodzaj", 1);
    AU.Uruchom("qPortyInsert", q);
    q.ClearVariables();
    q.SetSQL(Linie({"update widok_urzadzenia_port set", "pozycja_x = :pozycja_x,", "pozycja_y = :pozycja_y,",
                    "rozmiar_x = :rozmiar_x,", "rozmiar_y = :rozmiar_y", "where id = :port_id"}));
    q.SetVariable("pozycja_x", 12);
    q.SetVariable("pozycja_y", 6);
    q.SetVariable("rozmiar_x", 10);
    q.SetVariable("rozmiar_y", 8);
    q.SetVariable("port_id", nowyPort);
    AU.Uruchom("qPortyUpdate", q);
    q.ClearVariables();
    q.SetSQL("delete from widok_urzadzenia_port where id = :port_id");
    q.SetVariable("port_id", nowyPort);
    AU.Uruchom("qPortyDelete", q);
    AU.Wywolaj("rollback", [&] { ASesja.Rollback(); });

    // The system logon's scanned files, while the main session has written nothing pending.
    TOracleQuery fs(&ASystem);
    fs.SetSQL("select id from vorn_scan where file_name like :pattern");
    fs.SetVariable("pattern", "VORN_WZOR_00000000000000000001.%");
    AU.Uruchom("qFsId", fs);
    fs.ClearVariables();
    fs.SetSQL("delete from vorn_scan where id = :scan_id");
    fs.SetVariable("scan_id", Liczba(ASystem, "select min(ID) from VORN_SCAN"));
    AU.Uruchom("qFsUsun", fs);
    AU.Wywolaj("system rollback", [&] { ASystem.Rollback(); });
}

} // namespace

std::vector<std::string> UruchomWszystkieZapytania(const std::string& AGlowna,
                                                   const std::string& ASystemowa) {
    std::vector<std::string> bledy;
    TUruchamianie u(bledy);
    u.Wywolaj("generator", [&] {
        TdmKabel dm;
        dm.Logon(AGlowna, "generator", "");
        Generator(dm, u);
    });
    u.Wywolaj("editor", [&] {
        TOracleSession sesja;
        sesja.LogonDatabase = AGlowna;
        sesja.LogOn();
        TOracleSession system;
        system.LogonDatabase = ASystemowa;
        system.LogOn();
        Edytor(sesja, system, u);
    });
    return bledy;
}

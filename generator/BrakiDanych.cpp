#include "BrakiDanych.h"

#include "OtwarteZapytanie.h"
#include "QsDataModule.h"
#include "Swiatlowod.h"

#include <map>
#include <set>

namespace {

// Route points of the cables in KABLE whose node has no WEZEL row: the route statement joins
// WEZEL_KABEL_V with WEZEL_V.
const char* const SqlBrakiTrasy = R"SQL(
select wk.ID, wk.ID_ELEMENT, wk.ID_WEZEL, wk.LP
from WEZEL_KABEL_V wk
where wk.ID_ELEMENT in (:KABLE)
  and wk.ID_TYP_ELEMENTU = 101
  and not exists (select w.ID from WEZEL_V w where w.ID = wk.ID_WEZEL)
order by wk.ID_ELEMENT, wk.ID
)SQL";

// Sockets of the devices that the fibres of the cables in KABLE end in: the node model looks
// for other cables at every socket of such a device.
// (Written without a join on "g1.ID = d.ID_GNIAZDO_1 or g1.ID = d.ID_GNIAZDO_2", which no index
// serves: the lists are built once each.)
const std::string GniazdaUrzadzen =
    "(select g2.ID from GNIAZDO g2 where g2.ID_WEZEL in (select g1.ID_WEZEL from GNIAZDO g1 "
    "where g1.ID in (select d.ID_GNIAZDO_1 from WLOKNO_WKV d where d.ID_SWIATLOWOD in (:KABLE)) "
    "or g1.ID in (select d.ID_GNIAZDO_2 from WLOKNO_WKV d where d.ID_SWIATLOWOD in (:KABLE))))";

// Fibres of the drawn cables or at their devices with an end node that is empty or has no
// WEZEL row: the fibre statements join both end nodes with WEZEL_V.
const std::string SqlBrakiKoncow = "select o.ID, o.ID_SWIATLOWOD, o.NR_WLOKNO, o.ID_WEZEL_1, o.ID_WEZEL_2, "
                                   "(select w.ID from WEZEL_V w where w.ID = o.ID_WEZEL_1) as JEST_WEZEL_1, "
                                   "(select w.ID from WEZEL_V w where w.ID = o.ID_WEZEL_2) as JEST_WEZEL_2, "
                                   "(select s.NR from SWIATLOWOD s where s.ID = o.ID_SWIATLOWOD) as NR_KABLA "
                                   "from WLOKNO_WKV o "
                                   "where ( o.ID_SWIATLOWOD in (:KABLE) or o.ID_GNIAZDO_1 in " +
                                   GniazdaUrzadzen + " or o.ID_GNIAZDO_2 in " + GniazdaUrzadzen +
                                   " ) "
                                   "and ( not exists (select w.ID from WEZEL_V w where w.ID = o.ID_WEZEL_1) "
                                   "or not exists (select w.ID from WEZEL_V w where w.ID = o.ID_WEZEL_2) ) "
                                   "order by o.ID_SWIATLOWOD, o.ID";

// Fibres at the drawn devices whose cable has no SWIATLOWOD row or no type row: the fibre
// statements join SWIATLOWOD and TYP_SWIATLOWODU, so the whole branch cable is lost.
const std::string SqlBrakiKabli =
    "select o.ID, o.ID_SWIATLOWOD, "
    "(select count(s.ID) from SWIATLOWOD s where s.ID = o.ID_SWIATLOWOD) as JEST_KABEL, "
    "(select s.NR from SWIATLOWOD s where s.ID = o.ID_SWIATLOWOD) as NR_KABLA, "
    "(select s.ID_TYP_SWIATLOWODU from SWIATLOWOD s where s.ID = o.ID_SWIATLOWOD) as ID_TYPU "
    "from WLOKNO_WKV o "
    "where ( o.ID_GNIAZDO_1 in " +
    GniazdaUrzadzen + " or o.ID_GNIAZDO_2 in " + GniazdaUrzadzen +
    " ) "
    "and not exists (select t.ID from SWIATLOWOD s, TYP_SWIATLOWODU t "
    "where s.ID = o.ID_SWIATLOWOD and t.ID = s.ID_TYP_SWIATLOWODU) "
    "order by o.ID_SWIATLOWOD, o.ID";

void ZbierzKable(const TSwiatlowod& ASwiatlowod, std::map<int, std::string>& AKable) {
    AKable.emplace(ASwiatlowod.Id(), ASwiatlowod.Nr());
    for (const auto& wezel : ASwiatlowod.WezelArray())
        for (const auto& galaz : wezel->SwiatlowodArray())
            ZbierzKable(*galaz, AKable);
}

std::string Lista(const std::map<int, std::string>& AKable) {
    std::string lista;
    for (const auto& [id, nr] : AKable)
        lista += (lista.empty() ? "" : ",") + std::to_string(id);
    return lista;
}

std::string Lista(const std::vector<std::string>& AIdy) {
    std::string lista;
    for (const std::string& id : AIdy)
        lista += (lista.empty() ? "" : ", ") + id;
    return lista;
}

std::vector<std::string> BrakiTras(TdmKabel& ADataModule, const std::map<int, std::string>& AKable) {
    std::vector<std::string> braki;
    TOracleQuery q(&ADataModule.OracleSession);
    q.SetSQL(SqlBrakiTrasy);
    q.SetSubstitution("KABLE", Lista(AKable));
    for (q.Execute(); !q.Eof(); q.Next()) {
        const int idKabla = q.FieldAsInteger("ID_ELEMENT");
        const auto kabel = AKable.find(idKabla);
        const std::string wezel =
            q.FieldIsNull("ID_WEZEL")
                ? "ma pusty WEZEL_KABEL.ID_WEZEL"
                : "wskazuje węzeł WEZEL.ID " + q.Field("ID_WEZEL") + ", którego nie ma w tabeli WEZEL";
        braki.push_back(OpisKabla(kabel != AKable.end() ? kabel->second : "", idKabla) + ": punkt trasy " +
                        q.Field("LP") + " (WEZEL_KABEL.ID " + q.Field("ID") + ") " + wezel +
                        "; pominięty na rysunku.");
    }
    return braki;
}

} // namespace

std::string OpisKabla(const std::string& ANr, int AId) {
    return "Światłowód " + (ANr.empty() ? std::string() : ANr + " ") + "(SWIATLOWOD.ID " +
           std::to_string(AId) + ")";
}

std::string BrakTypuKabla(TdmKabel& ADataModule, int AIdKabla) {
    TOracleQuery q(&ADataModule.OracleSession);
    q.SetSQL("select NR, ID_TYP_SWIATLOWODU from SWIATLOWOD where ID = :ID");
    q.SetVariable("ID", AIdKabla);
    q.Execute();
    if (q.Eof())
        return {};
    const std::string kabel = OpisKabla(q.Field("NR"), AIdKabla);
    if (q.FieldIsNull("ID_TYP_SWIATLOWODU"))
        return kabel + ": typ światłowodu nie jest podany (pusty SWIATLOWOD.ID_TYP_SWIATLOWODU).";
    return kabel + ": brak typu światłowodu TYP_SWIATLOWODU.ID " + q.Field("ID_TYP_SWIATLOWODU") +
           " (wskazanego przez SWIATLOWOD.ID_TYP_SWIATLOWODU).";
}

std::vector<std::string> BrakiTrasy(TdmKabel& ADataModule, int AIdKabla, const std::string& ANrKabla) {
    return BrakiTras(ADataModule, {{AIdKabla, ANrKabla}});
}

std::vector<std::string> ZnajdzBraki(TdmKabel& ADataModule, const TSwiatlowod& ASwiatlowod) {
    std::map<int, std::string> kable;
    ZbierzKable(ASwiatlowod, kable);
    std::vector<std::string> braki = BrakiTras(ADataModule, kable);

    TOracleQuery q(&ADataModule.OracleSession);
    q.SetSQL(SqlBrakiKoncow);
    q.SetSubstitution("KABLE", Lista(kable));
    for (q.Execute(); !q.Eof(); q.Next()) {
        std::string konce;
        for (const char* koniec : {"1", "2"}) {
            const std::string kolumna = std::string("ID_WEZEL_") + koniec;
            if (!q.FieldIsNull(std::string("JEST_WEZEL_") + koniec))
                continue;
            konce += konce.empty() ? "" : ", ";
            konce += q.FieldIsNull(kolumna)
                         ? "pusty WLOKNO." + kolumna
                         : "WLOKNO." + kolumna + " " + q.Field(kolumna) + " bez wiersza w tabeli WEZEL";
        }
        braki.push_back(OpisKabla(q.Field("NR_KABLA"), q.FieldAsInteger("ID_SWIATLOWOD")) + ": włókno " +
                        q.Field("NR_WLOKNO") + " (WLOKNO.ID " + q.Field("ID") + ") ma " + konce +
                        "; pominięte na rysunku.");
    }
    q.Close();

    // One message per lost cable, with its fibres at the drawing's devices.
    q.SetSQL(SqlBrakiKabli);
    std::vector<std::pair<std::string, std::vector<std::string>>> utracone;
    for (q.Execute(); !q.Eof(); q.Next()) {
        std::string powod;
        if (q.FieldIsNull("ID_SWIATLOWOD"))
            powod = "Włókna z pustym WLOKNO.ID_SWIATLOWOD";
        else if (q.FieldAsInteger("JEST_KABEL") == 0)
            powod =
                "Światłowód SWIATLOWOD.ID " + q.Field("ID_SWIATLOWOD") + ": brak wiersza w tabeli SWIATLOWOD";
        else if (q.FieldIsNull("ID_TYPU"))
            powod = OpisKabla(q.Field("NR_KABLA"), q.FieldAsInteger("ID_SWIATLOWOD")) +
                    ": typ światłowodu nie jest podany (pusty SWIATLOWOD.ID_TYP_SWIATLOWODU)";
        else
            powod = OpisKabla(q.Field("NR_KABLA"), q.FieldAsInteger("ID_SWIATLOWOD")) +
                    ": brak typu światłowodu TYP_SWIATLOWODU.ID " + q.Field("ID_TYPU");
        if (utracone.empty() || utracone.back().first != powod)
            utracone.emplace_back(powod, std::vector<std::string>());
        utracone.back().second.push_back(q.Field("ID"));
    }
    for (const auto& [powod, wlokna] : utracone)
        braki.push_back(powod + "; światłowód odchodzący od urządzeń rysunku pominięty (WLOKNO.ID " +
                        Lista(wlokna) + ").");
    return braki;
}

#include "BrakiDanych.h"

#include "OtwarteZapytanie.h"
#include "QsDataModule.h"
#include "Swiatlowod.h"
#include "Wspolne.h"

#include <functional>
#include <map>
#include <set>
#include <tuple>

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

// The route points the route statement reads for the cables in KABLE.
const char* const SqlPunktyTrasy = R"SQL(
select wk.ID, wk.ID_ELEMENT, wk.ID_WEZEL, wk.LP
from WEZEL_KABEL_V wk, WEZEL_V w
where w.ID = wk.ID_WEZEL
  and wk.ID_ELEMENT in (:KABLE)
  and wk.ID_TYP_ELEMENTU = 101
order by wk.ID_ELEMENT, wk.LP, wk.ID
)SQL";

// The fibres the drawing reads, as conditions on WLOKNO_WKV o: every fibre of the main cable,
// and of the other cables only those met at the drawing's sockets or named by its planned
// splices. A branch cable shows no other fibre, so nothing else it lacks is a gap of the drawing.
const char* const WloknaGlownego = "o.ID_SWIATLOWOD = :ID_SWIATLOWOD";
const char* const WloknaWGniazdach = "o.ID_GNIAZDO_1 in (:LISTA) or o.ID_GNIAZDO_2 in (:LISTA)";
const char* const WloknaSpawowPlanowanych = "o.ID in (:LISTA)";

// Fibres with an end node that is empty or has no WEZEL row: the fibre statements join both
// end nodes with WEZEL_V.
std::string SqlBrakiKoncow(const char* AWlokna) {
    return std::string("select o.ID, o.ID_SWIATLOWOD, o.NR_WLOKNO, o.ID_WEZEL_1, o.ID_WEZEL_2, "
                       "(select w.ID from WEZEL_V w where w.ID = o.ID_WEZEL_1) as JEST_WEZEL_1, "
                       "(select w.ID from WEZEL_V w where w.ID = o.ID_WEZEL_2) as JEST_WEZEL_2, "
                       "(select s.NR from SWIATLOWOD s where s.ID = o.ID_SWIATLOWOD) as NR_KABLA "
                       "from WLOKNO_WKV o where ( ") +
           AWlokna +
           " ) and ( not exists (select w.ID from WEZEL_V w where w.ID = o.ID_WEZEL_1) "
           "or not exists (select w.ID from WEZEL_V w where w.ID = o.ID_WEZEL_2) )";
}

// Fibres whose cable has no SWIATLOWOD row or no type row: the fibre statements join SWIATLOWOD
// and TYP_SWIATLOWODU, so the whole branch cable is lost.
std::string SqlBrakiKabli(const char* AWlokna) {
    return std::string(
               "select o.ID, o.ID_SWIATLOWOD, "
               "(select count(s.ID) from SWIATLOWOD s where s.ID = o.ID_SWIATLOWOD) as JEST_KABEL, "
               "(select s.NR from SWIATLOWOD s where s.ID = o.ID_SWIATLOWOD) as NR_KABLA, "
               "(select s.ID_TYP_SWIATLOWODU from SWIATLOWOD s where s.ID = o.ID_SWIATLOWOD) as ID_TYPU "
               "from WLOKNO_WKV o where ( ") +
           AWlokna +
           " ) and not exists (select t.ID from SWIATLOWOD s, TYP_SWIATLOWODU t "
           "where s.ID = o.ID_SWIATLOWOD and t.ID = s.ID_TYP_SWIATLOWODU)";
}

// The device of a fibre's socket as the fibre statements read it: the WEZEL row of the
// socket's device, of the socket's kind. Without it the model draws that end at its node.
std::string UrzadzenieGniazda(const char* AKoniec) {
    return std::string("(select w.ID from GNIAZDO g, WEZEL_V w where g.ID = o.ID_GNIAZDO_") + AKoniec +
           " and w.ID = g.ID_WEZEL and w.ID_TYP_WEZLA = g.ID_TYP_WEZLA and w.ID_ELEMENT is not null)";
}

// Fibres of the cables in KABLE with a socket whose device cannot be read.
const std::string SqlBrakiGniazd =
    "select o.ID, o.ID_SWIATLOWOD, o.NR_WLOKNO, o.ID_GNIAZDO_1, o.ID_GNIAZDO_2, "
    "(select s.NR from SWIATLOWOD s where s.ID = o.ID_SWIATLOWOD) as NR_KABLA, "
    "(select count(g.ID) from GNIAZDO g where g.ID = o.ID_GNIAZDO_1) as JEST_GNIAZDO_1, "
    "(select g.ID_WEZEL from GNIAZDO g where g.ID = o.ID_GNIAZDO_1) as WEZEL_GNIAZDA_1, "
    "(select g.ID_TYP_WEZLA from GNIAZDO g where g.ID = o.ID_GNIAZDO_1) as TYP_WEZLA_GNIAZDA_1, "
    "(select count(g.ID) from GNIAZDO g where g.ID = o.ID_GNIAZDO_2) as JEST_GNIAZDO_2, "
    "(select g.ID_WEZEL from GNIAZDO g where g.ID = o.ID_GNIAZDO_2) as WEZEL_GNIAZDA_2, "
    "(select g.ID_TYP_WEZLA from GNIAZDO g where g.ID = o.ID_GNIAZDO_2) as TYP_WEZLA_GNIAZDA_2, " +
    UrzadzenieGniazda("1") + " as URZADZENIE_1, " + UrzadzenieGniazda("2") +
    " as URZADZENIE_2 "
    "from WLOKNO_WKV o where o.ID_SWIATLOWOD in (:KABLE) "
    "and ( (o.ID_GNIAZDO_1 is not null and not exists " +
    UrzadzenieGniazda("1") + ") or (o.ID_GNIAZDO_2 is not null and not exists " + UrzadzenieGniazda("2") +
    ") )";

// Patchcords at the drawing's sockets (LISTA) with a socket whose device cannot be read: the
// model draws no patchcord with an end missing.
std::string SqlBrakiPatchcordow() {
    std::string sql = "select swp.ID, swp.SYMBOL";
    std::string warunek;
    for (const std::string k : {"1", "2"}) {
        const std::string urzadzenie = "(select w.ID from GNIAZDO g, WEZEL_V w where g.ID = swp.ID_GNIAZDO_" +
                                       k +
                                       " and w.ID = g.ID_WEZEL and w.ID_TYP_WEZLA = g.ID_TYP_WEZLA and "
                                       "w.ID_ELEMENT is not null)";
        sql += ", swp.ID_GNIAZDO_" + k + ", (select count(g.ID) from GNIAZDO g where g.ID = swp.ID_GNIAZDO_" +
               k + ") as JEST_GNIAZDO_" + k +
               ", (select g.ID_WEZEL from GNIAZDO g where g.ID = swp.ID_GNIAZDO_" + k +
               ") as WEZEL_GNIAZDA_" + k +
               ", (select g.ID_TYP_WEZLA from GNIAZDO g where g.ID = swp.ID_GNIAZDO_" + k +
               ") as TYP_WEZLA_GNIAZDA_" + k + ", " + urzadzenie + " as URZADZENIE_" + k;
        warunek += (warunek.empty() ? "" : " or ") + std::string("not exists ") + urzadzenie;
    }
    return sql +
           " from TRASA_SW_POL swp where swp.ID_PATCHCORD is not null and swp.ID_GNIAZDO_1 is not null "
           "and swp.ID_GNIAZDO_2 is not null and ( swp.ID_GNIAZDO_1 in (:LISTA) or swp.ID_GNIAZDO_2 in "
           "(:LISTA) ) "
           "and ( " +
           warunek + " )";
}

// Planned splices (TRASA_SW_POL, status 2) of a fibre of the main cable ID_SWIATLOWOD that the
// planned-splice statement cannot read: its socket has no GNIAZDO row, the socket's device no
// WEZEL row, or one of its two fibres no WLOKNO row.
const char* const SqlBrakiSpawowPlanowanych = R"SQL(
select t.ID, t.ID_GNIAZDO_1, t.ID_WLOKNO_1, t.ID_WLOKNO_2,
  (select count(g.ID) from GNIAZDO g where g.ID = t.ID_GNIAZDO_1) as JEST_GNIAZDO,
  (select g.ID_WEZEL from GNIAZDO g where g.ID = t.ID_GNIAZDO_1) as WEZEL_GNIAZDA,
  (select count(w.ID) from GNIAZDO g, WEZEL_V w where g.ID = t.ID_GNIAZDO_1 and w.ID = g.ID_WEZEL) as JEST_URZADZENIE,
  (select count(f.ID) from WLOKNO f where f.ID = t.ID_WLOKNO_1) as JEST_WLOKNO_1,
  (select count(f.ID) from WLOKNO f where f.ID = t.ID_WLOKNO_2) as JEST_WLOKNO_2
from TRASA_SW_POL t
where t.ID_STATUS = 2
  and ( exists (select f.ID from WLOKNO f where f.ID = t.ID_WLOKNO_1 and f.ID_SWIATLOWOD = :ID_SWIATLOWOD)
     or exists (select f.ID from WLOKNO f where f.ID = t.ID_WLOKNO_2 and f.ID_SWIATLOWOD = :ID_SWIATLOWOD) )
  and ( not exists (select w.ID from GNIAZDO g, WEZEL_V w where g.ID = t.ID_GNIAZDO_1 and w.ID = g.ID_WEZEL)
     or not exists (select f.ID from WLOKNO f where f.ID = t.ID_WLOKNO_1)
     or not exists (select f.ID from WLOKNO f where f.ID = t.ID_WLOKNO_2) )
order by t.ID
)SQL";

// "GNIAZDO.ID_WEZEL 999, GNIAZDO.ID_TYP_WEZLA 5" for the socket columns of end AKoniec of a
// gap statement's row.
std::string WezelGniazda(const TOracleQuery& AQuery, const std::string& AKoniec) {
    auto wartosc = [&](const std::string& APole) {
        return AQuery.FieldIsNull(APole) ? std::string("pusty") : AQuery.Field(APole);
    };
    return "GNIAZDO.ID_WEZEL " + wartosc("WEZEL_GNIAZDA_" + AKoniec) + ", GNIAZDO.ID_TYP_WEZLA " +
           wartosc("TYP_WEZLA_GNIAZDA_" + AKoniec);
}

// What the prepared drawing holds.
struct TRysunek {
    std::map<int, std::string> Kable;      // every drawn cable: id -> number
    std::map<int, std::set<int>> Wlokna;   // the drawn fibres of each cable
    std::set<int> Gniazda;                 // the sockets of the drawing's devices
    std::set<int> WloknaSpawowPlanowanych; // fibres named by its planned splices
};

void Zbierz(const TSwiatlowod& ASwiatlowod, TRysunek& ARysunek) {
    ARysunek.Kable.emplace(ASwiatlowod.Id(), ASwiatlowod.Nr());
    std::set<int>& wlokna = ARysunek.Wlokna[ASwiatlowod.Id()];
    for (const auto& wlokno : ASwiatlowod.WloknoArray())
        wlokna.insert(wlokno->Id());
    for (const auto& wezel : ASwiatlowod.WezelArray()) {
        for (const auto& urzadzenie : wezel->UrzadzenieArray())
            for (const auto& port : urzadzenie->PortArray())
                for (const TGniazdo* gniazdo : {port->Gniazdo(), port->GniazdoEx()}) {
                    if (!gniazdo)
                        continue;
                    ARysunek.Gniazda.insert(gniazdo->Id());
                    if (gniazdo->IsSpawPlanowany())
                        for (int id :
                             {gniazdo->IDWlokno1SpawuPlanowanego(), gniazdo->IDWlokno2SpawuPlanowanego()})
                            if (id != -1)
                                ARysunek.WloknaSpawowPlanowanych.insert(id);
                }
        for (const auto& galaz : wezel->SwiatlowodArray())
            Zbierz(*galaz, ARysunek);
    }
}

// Ids as lists for a substitution variable, each of at most 1000 ids: Oracle takes no
// longer list of values.
std::vector<std::string> Listy(const std::set<int>& AIdy) {
    std::vector<std::string> listy;
    std::size_t wLiscie = 0;
    for (int id : AIdy) {
        if (listy.empty() || wLiscie == 1000) {
            listy.emplace_back();
            wLiscie = 0;
        }
        listy.back() += (wLiscie == 0 ? "" : ",") + std::to_string(id);
        ++wLiscie;
    }
    return listy;
}

std::vector<std::string> Listy(const std::map<int, std::string>& AKable) {
    std::set<int> idy;
    for (const auto& kabel : AKable)
        idy.insert(kabel.first);
    return Listy(idy);
}

// "a", "a i b", "a, b i c".
std::string Wyliczenie(const std::vector<std::string>& AElementy) {
    std::string tekst;
    for (std::size_t i = 0; i < AElementy.size(); ++i)
        tekst += (i == 0 ? "" : i + 1 == AElementy.size() ? " i " : ", ") + AElementy[i];
    return tekst;
}

std::string Lista(const std::vector<std::string>& AIdy) {
    std::string lista;
    for (const std::string& id : AIdy)
        lista += (lista.empty() ? "" : ", ") + id;
    return lista;
}

std::string NazwaKabla(const std::map<int, std::string>& AKable, int AIdKabla) {
    const auto kabel = AKable.find(AIdKabla);
    return OpisKabla(kabel != AKable.end() ? kabel->second : "", AIdKabla);
}

std::vector<std::string> BrakiTras(TdmKabel& ADataModule, const std::map<int, std::string>& AKable) {
    std::vector<std::string> braki;
    TOracleQuery q(&ADataModule.OracleSession);
    q.SetSQL(SqlBrakiTrasy);
    for (const std::string& lista : Listy(AKable)) {
        q.SetSubstitution("KABLE", lista);
        for (q.Execute(); !q.Eof(); q.Next()) {
            const std::string wezel =
                q.FieldIsNull("ID_WEZEL")
                    ? "ma pusty WEZEL_KABEL.ID_WEZEL"
                    : "wskazuje węzeł WEZEL.ID " + q.Field("ID_WEZEL") + ", którego nie ma w tabeli WEZEL";
            braki.push_back(NazwaKabla(AKable, q.FieldAsInteger("ID_ELEMENT")) + ": punkt trasy " +
                            q.Field("LP") + " (WEZEL_KABEL.ID " + q.Field("ID") + ") " + wezel +
                            "; pominięty na rysunku.");
        }
        q.Close();
    }
    return braki;
}

// Route points that the drawing cannot place as they stand: two points of one route at one
// node (the node is drawn once, at the first), and two points with one number LP (the route
// statement orders by it, so their order is the database's whim).
std::vector<std::string> PowtorzeniaTras(TdmKabel& ADataModule, const std::map<int, std::string>& AKable) {
    struct TPunkt {
        std::string Id, Lp;
    };
    std::vector<std::string> braki;
    auto dopisz = [&](int AIdKabla, const std::map<std::string, std::vector<TPunkt>>& AWezly,
                      const std::map<int, std::vector<TPunkt>>& ANumery,
                      const std::vector<std::string>& AKolejnoscWezlow) {
        for (const std::string& wezel : AKolejnoscWezlow) {
            const std::vector<TPunkt>& punkty = AWezly.at(wezel);
            if (punkty.size() < 2)
                continue;
            std::vector<std::string> opisy;
            for (const TPunkt& p : punkty)
                opisy.push_back(p.Lp + " (WEZEL_KABEL.ID " + p.Id + ")");
            braki.push_back(NazwaKabla(AKable, AIdKabla) + ": punkty trasy " + Wyliczenie(opisy) +
                            " prowadzą do tego samego węzła WEZEL.ID " + wezel +
                            "; rysunek pokazuje go raz.");
        }
        for (const auto& [lp, punkty] : ANumery) {
            (void)lp;
            if (punkty.size() < 2)
                continue;
            std::vector<std::string> idy;
            for (const TPunkt& p : punkty)
                idy.push_back(p.Id);
            braki.push_back(NazwaKabla(AKable, AIdKabla) + ": punkty trasy WEZEL_KABEL.ID " +
                            Wyliczenie(idy) + " mają ten sam numer WEZEL_KABEL.LP " + punkty.front().Lp +
                            "; ich kolejność na rysunku jest przypadkowa.");
        }
    };

    TOracleQuery q(&ADataModule.OracleSession);
    q.SetSQL(SqlPunktyTrasy);
    for (const std::string& lista : Listy(AKable)) {
        q.SetSubstitution("KABLE", lista);
        int kabel = 0;
        std::map<std::string, std::vector<TPunkt>> wezly;
        std::map<int, std::vector<TPunkt>> numery;
        std::vector<std::string> kolejnosc; // the nodes in route order
        for (q.Execute(); !q.Eof(); q.Next()) {
            const int idKabla = q.FieldAsInteger("ID_ELEMENT");
            if (idKabla != kabel && !kolejnosc.empty()) {
                dopisz(kabel, wezly, numery, kolejnosc);
                wezly.clear();
                numery.clear();
                kolejnosc.clear();
            }
            kabel = idKabla;
            const TPunkt punkt{q.Field("ID"), q.Field("LP")};
            std::vector<TPunkt>& wWezle = wezly[q.Field("ID_WEZEL")];
            if (wWezle.empty())
                kolejnosc.push_back(q.Field("ID_WEZEL"));
            wWezle.push_back(punkt);
            numery[q.FieldAsInteger("LP")].push_back(punkt);
        }
        if (!kolejnosc.empty())
            dopisz(kabel, wezly, numery, kolejnosc);
        q.Close();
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
    TRysunek rysunek;
    Zbierz(ASwiatlowod, rysunek);
    std::vector<std::string> braki = BrakiTras(ADataModule, rysunek.Kable);
    for (std::string& brak : PowtorzeniaTras(ADataModule, rysunek.Kable))
        braki.push_back(std::move(brak));

    // The statement ASql builds, for each part of the fibres the drawing reads; ANaWiersz sees
    // every fibre once.
    TOracleQuery q(&ADataModule.OracleSession);
    auto dlaWlokienRysunku = [&](const std::function<std::string(const char*)>& ASql,
                                 const std::function<void()>& ANaWiersz) {
        std::set<int> widziane;
        auto przejdz = [&] {
            for (q.Execute(); !q.Eof(); q.Next())
                if (widziane.insert(q.FieldAsInteger("ID")).second)
                    ANaWiersz();
            q.Close();
        };
        q.SetSQL(ASql(WloknaGlownego));
        q.SetVariable("ID_SWIATLOWOD", ASwiatlowod.Id());
        przejdz();
        q.SetSQL(ASql(WloknaWGniazdach));
        for (const std::string& lista : Listy(rysunek.Gniazda)) {
            q.SetSubstitution("LISTA", lista);
            przejdz();
        }
        q.SetSQL(ASql(WloknaSpawowPlanowanych));
        for (const std::string& lista : Listy(rysunek.WloknaSpawowPlanowanych)) {
            q.SetSubstitution("LISTA", lista);
            przejdz();
        }
    };

    // Messages by cable, then fibre.
    std::map<std::pair<int, int>, std::string> konce;
    dlaWlokienRysunku(SqlBrakiKoncow, [&] {
        std::string opis;
        for (const char* koniec : {"1", "2"}) {
            const std::string kolumna = std::string("ID_WEZEL_") + koniec;
            if (!q.FieldIsNull(std::string("JEST_WEZEL_") + koniec))
                continue;
            opis += opis.empty() ? "" : ", ";
            opis += q.FieldIsNull(kolumna)
                        ? "pusty WLOKNO." + kolumna
                        : "WLOKNO." + kolumna + " " + q.Field(kolumna) + " bez wiersza w tabeli WEZEL";
        }
        konce[{q.FieldAsInteger("ID_SWIATLOWOD"), q.FieldAsInteger("ID")}] =
            OpisKabla(q.Field("NR_KABLA"), q.FieldAsInteger("ID_SWIATLOWOD")) + ": włókno " +
            q.Field("NR_WLOKNO") + " (WLOKNO.ID " + q.Field("ID") + ") ma " + opis +
            "; pominięte na rysunku.";
    });
    for (auto& [miejsce, brak] : konce)
        braki.push_back(std::move(brak));

    // Drawn fibres with a socket whose device cannot be read: that end is drawn at its node.
    std::map<std::tuple<int, int, int>, std::string> gniazda;
    q.SetSQL(SqlBrakiGniazd);
    for (const std::string& lista : Listy(rysunek.Kable)) {
        q.SetSubstitution("KABLE", lista);
        for (q.Execute(); !q.Eof(); q.Next()) {
            const int idKabla = q.FieldAsInteger("ID_SWIATLOWOD");
            const int idWlokna = q.FieldAsInteger("ID");
            if (!rysunek.Wlokna[idKabla].count(idWlokna))
                continue;
            for (const char* koniec : {"1", "2"}) {
                const std::string k = koniec;
                if (q.FieldIsNull("ID_GNIAZDO_" + k) || !q.FieldIsNull("URZADZENIE_" + k))
                    continue;
                const std::string kolumna = "WLOKNO.ID_GNIAZDO_" + k;
                const std::string gniazdo =
                    q.FieldAsInteger("JEST_GNIAZDO_" + k) == 0
                        ? "ma " + kolumna + " " + q.Field("ID_GNIAZDO_" + k) + " bez wiersza w tabeli GNIAZDO"
                        : "kończy się w gnieździe GNIAZDO.ID " + q.Field("ID_GNIAZDO_" + k) + " (" + kolumna +
                              "), którego urządzenia nie ma w tabeli WEZEL (" + WezelGniazda(q, k) + ")";
                gniazda[{idKabla, idWlokna, k == "1" ? 1 : 2}] =
                    OpisKabla(q.Field("NR_KABLA"), idKabla) + ": włókno " + q.Field("NR_WLOKNO") +
                    " (WLOKNO.ID " + q.Field("ID") + ") " + gniazdo +
                    "; ten koniec włókna narysowany bez gniazda.";
            }
        }
        q.Close();
    }
    for (auto& [miejsce, brak] : gniazda)
        braki.push_back(std::move(brak));

    // Planned splices of the main cable's fibres that the drawing cannot read.
    if (Wspolne().SpawyPlanowane) {
        q.SetSQL(SqlBrakiSpawowPlanowanych);
        q.SetVariable("ID_SWIATLOWOD", ASwiatlowod.Id());
        for (q.Execute(); !q.Eof(); q.Next()) {
            std::string powod;
            if (q.FieldAsInteger("JEST_GNIAZDO") == 0)
                powod = "TRASA_SW_POL.ID_GNIAZDO_1 " +
                        (q.FieldIsNull("ID_GNIAZDO_1") ? "pusty" : q.Field("ID_GNIAZDO_1")) +
                        " bez wiersza w tabeli GNIAZDO";
            else if (q.FieldAsInteger("JEST_URZADZENIE") == 0)
                powod = "gniazdo GNIAZDO.ID " + q.Field("ID_GNIAZDO_1") +
                        " (TRASA_SW_POL.ID_GNIAZDO_1), którego urządzenia nie ma w tabeli WEZEL "
                        "(GNIAZDO.ID_WEZEL " +
                        (q.FieldIsNull("WEZEL_GNIAZDA") ? "pusty" : q.Field("WEZEL_GNIAZDA")) + ")";
            for (const std::string k : {"1", "2"})
                if (q.FieldAsInteger("JEST_WLOKNO_" + k) == 0)
                    powod += (powod.empty() ? "" : ", ") + std::string("włókno WLOKNO.ID ") +
                             q.Field("ID_WLOKNO_" + k) + " (TRASA_SW_POL.ID_WLOKNO_" + k +
                             ") bez wiersza w tabeli WLOKNO";
            braki.push_back("Spaw planowany TRASA_SW_POL.ID " + q.Field("ID") + " (WLOKNO.ID " +
                            q.Field("ID_WLOKNO_1") + " i " + q.Field("ID_WLOKNO_2") + "): " + powod +
                            "; pominięty na rysunku.");
        }
        q.Close();
    }

    // Patchcords at the drawing's sockets with an end whose device cannot be read.
    if (Wspolne().Patchcordy) {
        std::map<std::pair<int, int>, std::string> patchcordy;
        q.SetSQL(SqlBrakiPatchcordow());
        for (const std::string& lista : Listy(rysunek.Gniazda)) {
            q.SetSubstitution("LISTA", lista);
            for (q.Execute(); !q.Eof(); q.Next())
                for (const std::string k : {"1", "2"}) {
                    if (!q.FieldIsNull("URZADZENIE_" + k))
                        continue;
                    const std::string kolumna = "TRASA_SW_POL.ID_GNIAZDO_" + k;
                    const std::string gniazdo =
                        q.FieldAsInteger("JEST_GNIAZDO_" + k) == 0
                            ? kolumna + " " + q.Field("ID_GNIAZDO_" + k) + " bez wiersza w tabeli GNIAZDO"
                            : "gniazdo GNIAZDO.ID " + q.Field("ID_GNIAZDO_" + k) + " (" + kolumna +
                                  "), którego urządzenia nie ma w tabeli WEZEL (" + WezelGniazda(q, k) + ")";
                    patchcordy[{q.FieldAsInteger("ID"), k == "1" ? 1 : 2}] =
                        "Patchcord " + q.Field("SYMBOL") + " (TRASA_SW_POL.ID " + q.Field("ID") +
                        "): " + gniazdo + "; patchcord pominięty na rysunku.";
                }
            q.Close();
        }
        for (auto& [miejsce, brak] : patchcordy)
            braki.push_back(std::move(brak));
    }

    // One message per lost cable, with its fibres at the drawing's devices (a fibre without a
    // cable id first).
    std::map<std::tuple<bool, int, int>, std::string> powody;
    dlaWlokienRysunku(SqlBrakiKabli, [&] {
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
        powody[{!q.FieldIsNull("ID_SWIATLOWOD"), q.FieldAsInteger("ID_SWIATLOWOD"), q.FieldAsInteger("ID")}] =
            powod;
    });
    std::vector<std::pair<std::string, std::vector<std::string>>> utracone;
    for (const auto& [miejsce, powod] : powody) {
        if (utracone.empty() || utracone.back().first != powod)
            utracone.emplace_back(powod, std::vector<std::string>());
        utracone.back().second.push_back(std::to_string(std::get<2>(miejsce)));
    }
    for (const auto& [powod, wlokna] : utracone)
        braki.push_back(powod + "; światłowód odchodzący od urządzeń rysunku pominięty (WLOKNO.ID " +
                        Lista(wlokna) + ").");
    return braki;
}

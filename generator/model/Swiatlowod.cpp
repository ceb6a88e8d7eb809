#include "Swiatlowod.h"
#include "WierszWlokna.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "OracleData.h"
#include "OtwarteZapytanie.h"
#include "QsDataModule.h"
#include "TypySchematu.h"
#include "Wspolne.h"

TSwiatlowod::TSwiatlowod(TdmKabel* ADataModule, std::shared_ptr<IOLESchema> ASchema, int AId,
                         const std::string& ANr, const std::string& /*AWezelNr*/,
                         const std::string& AOznaczenie, const TWezelInfoArray& AWezelInfoArray)
    : TElementSchematu(std::move(ASchema), AId, -1, Wspolne().TypSchematuKabla, ANr, AOznaczenie),
      FDataModule(ADataModule), FWezelInfoArray(AWezelInfoArray) {
    TOracleQuery& q = FDataModule->qNumeryWlokien;
    TOtwarteZapytanie zamkniecie(q);
    q.SetVariable("ID_SWIATLOWOD", FId);
    q.Execute();
    for (; !q.Eof(); q.Next()) {
        // A number that is not an integer (such as "A1") has no row of its own to count;
        // it is left out rather than stopping the whole drawing.
        try {
            FWloknoNrArray.push_back(StrToInt(q.Field("NR")));
        } catch (const EConvertError&) {
        }
    }
}

TSwiatlowod::~TSwiatlowod() {
    FWezelArray.clear();
    FWloknoArray.clear();
}

TWezel* TSwiatlowod::AddWezel(int AId, int AWezelID, int ASchemaType, const std::string& ANr, int AZapas1,
                              int AZapas2, int AIdWezelKabel) {
    if (TWezel* istniejacy = FindWezelByIDWezel(AWezelID))
        return istniejacy;

    // Position of a node in the route records (copied to ARecord when found); without
    // records every node goes to the end.
    auto znajdzInfoWezla = [this](int AIdWezla, TWezelInfo& ARecord) -> int {
        if (FWezelInfoArray.empty())
            return static_cast<int>(FWezelArray.size());
        for (std::size_t i = 0; i < FWezelInfoArray.size(); ++i)
            if (FWezelInfoArray[i].Id == AIdWezla) {
                ARecord = FWezelInfoArray[i];
                return static_cast<int>(i);
            }
        return static_cast<int>(FWezelInfoArray.size());
    };

    TWezelInfo r;
    r.Id = AId;
    r.IdWezelKabel = AIdWezelKabel;
    r.Zapas1 = AZapas1;
    r.Zapas2 = AZapas2;
    const int k = znajdzInfoWezla(AId, r);

    // T: the route record of the parent or of the node the new one goes before; it gives
    // the parent row of the length query.
    TWezelInfo t;
    bool tZnany = false;
    auto znajdzT = [&](int AIdWezla) {
        const int pozycja = znajdzInfoWezla(AIdWezla, t);
        if (pozycja < static_cast<int>(FWezelInfoArray.size()))
            tZnany = true;
        return pozycja;
    };

    if (FParentWezel) {
        const int p = znajdzT(FParentWezel->Id());
        // The route records run from the node towards the parent: the sides swap. The parent
        // node keeps its reserves: they are those of the cable it belongs to, and this cable
        // shows its own reserve at the parent from its records (ZapasPrzyRodzicu).
        if (k < p)
            std::swap(r.Zapas1, r.Zapas2);
    }

    std::size_t pozycja = FWezelArray.size();
    for (std::size_t i = 0; i < FWezelArray.size(); ++i)
        if (k < znajdzT(FWezelArray[i]->Id())) {
            pozycja = i;
            break;
        }

    if (Wspolne().PokazDlugosci) {
        TOracleQuery& q = FDataModule->qGetWezelKabelInfo;
        TOtwarteZapytanie zamkniecie(q);
        q.SetVariable("ID_SWIATLOWOD", FId);
        q.SetVariable("ID_WEZEL_KABEL", r.IdWezelKabel);
        if (FParentWezel && tZnany)
            q.SetVariable("ID_WEZEL_KABEL_PARENT", t.IdWezelKabel);
        else
            q.SetNull("ID_WEZEL_KABEL_PARENT");
        q.Execute();
        if (!q.Eof()) {
            r.DlugoscTrasowa = q.FieldAsFloat("DLUGOSC_TRASOWA");
            r.DlugoscKablowa = q.FieldAsFloat("DLUGOSC_KABLOWA");
            r.DlugoscOptyczna = q.FieldAsFloat("DLUGOSC_OPTYCZNA");
            r.OdlegloscTrasowa = q.FieldAsFloat("ODLEGLOSC_TRASOWA");
            r.OdlegloscKablowa = q.FieldAsFloat("ODLEGLOSC_KABLOWA");
            r.OdlegloscOptyczna = q.FieldAsFloat("ODLEGLOSC_OPTYCZNA");
        }
    }

    std::string oznaczenie;
    std::string wspolrzedne;
    auto czytajOpis = [&](TOracleQuery& q, const char* AZmienna, bool AZOznaczeniem) {
        TOtwarteZapytanie zamkniecie(q);
        q.SetVariable(AZmienna, r.Id);
        q.Execute();
        if (q.Eof())
            return;
        oznaczenie = AZOznaczeniem ? q.Field("OZNACZENIE") + "; " + q.Field("ADRES") : q.Field("ADRES");
        wspolrzedne = q.Field("WSPOLRZEDNE");
    };
    if (ASchemaType == tsStudnia) {
        czytajOpis(FDataModule->qGetStudniaInfo, "ID_STUDNIA", true);
    } else if (ASchemaType == tsLokalizacja) {
        TOracleQuery& q = FDataModule->qTemp;
        TOtwarteZapytanie zamkniecie(q);
        q.SetSQL("select NAZWA, DRUGA_NAZWA, 'X ='||X||' Y='||Y as WSPOLRZEDNE from LOKALIZACJA where ID = " +
                 std::to_string(r.Id));
        q.Execute();
        if (!q.Eof()) {
            const std::string nazwa = q.Field("NAZWA");
            const std::string drugaNazwa = q.Field("DRUGA_NAZWA");
            if (nazwa.empty())
                oznaczenie = drugaNazwa;
            else if (drugaNazwa.empty())
                oznaczenie = nazwa;
            else
                oznaczenie = nazwa + " [" + drugaNazwa + "]";
            wspolrzedne = q.Field("WSPOLRZEDNE");
        }
    } else if (ASchemaType == 72) { // street cabinet
        czytajOpis(FDataModule->qGetSzafaUlInfo, "ID_SZAFA_UL", true);
    } else if (ASchemaType == tsSlup) {
        czytajOpis(FDataModule->qGetSlupInfo, "ID_SLUP", false);
    }

    auto wezel = std::make_unique<TWezel>(FDataModule, FSchema, r, AWezelID, ASchemaType, ANr, oznaczenie,
                                          wspolrzedne);
    TWezel* wynik = wezel.get();
    FWezelArray.insert(FWezelArray.begin() + static_cast<std::ptrdiff_t>(pozycja), std::move(wezel));
    return wynik;
}

void TSwiatlowod::AddWezelDuplikat(TWezel* AWezel) {
    if (!FindWezelDuplikatByID(AWezel->Id()))
        FWezelDuplikatArray.push_back(AWezel);
}

TWezel* TSwiatlowod::FindWezelByIDWezel(int AWezelID) const {
    for (const auto& wezel : FWezelArray)
        if (wezel->WezelID() == AWezelID)
            return wezel.get();
    return nullptr;
}

TWezel* TSwiatlowod::FindWezelByID(int AID) const {
    for (const auto& wezel : FWezelArray)
        if (wezel->Id() == AID)
            return wezel.get();
    return nullptr;
}

TWezel* TSwiatlowod::FindWezelDuplikatByID(int AID) const {
    for (TWezel* wezel : FWezelDuplikatArray)
        if (wezel->Id() == AID)
            return wezel;
    return nullptr;
}

bool TSwiatlowod::FindWezelNested(const TWezel* AWezel) const {
    for (const auto& wezel : FWezelArray) {
        if (wezel.get() == AWezel)
            return true;
        for (const auto& swiatlowod : wezel->SwiatlowodArray())
            if (swiatlowod->FindWezelNested(AWezel))
                return true;
    }
    return false;
}

int TSwiatlowod::GetWezelIndex(const TWezel* AWezel) const {
    for (std::size_t i = 0; i < FWezelArray.size(); ++i)
        if (FWezelArray[i].get() == AWezel)
            return static_cast<int>(i);
    for (std::size_t i = 0; i < FWezelDuplikatArray.size(); ++i)
        if (FWezelDuplikatArray[i] == AWezel)
            return static_cast<int>(i);
    return -1;
}

bool TSwiatlowod::PrepareWezly() {
    // Indexed loops: preparing a node adds branch cables, never nodes of this cable,
    // but nothing here may rely on references staying valid across the calls.
    const std::size_t liczba = FWezelArray.size();
    for (std::size_t i = 0; i < liczba; ++i) {
        TWezel* wezel = FWezelArray[i].get();
        if (IsMain() && i == 0)
            wezel->SetIsFirstWezel(true);
        if (!wezel->PrepareSwiatlowody(FParentWezel))
            return false;
        for (std::size_t j = 0; j < wezel->SwiatlowodArray().size(); ++j)
            if (!wezel->SwiatlowodArray()[j]->PrepareWezly())
                return false;
        PrzetworzKomunikaty();
    }
    return true;
}

bool TSwiatlowod::PrepareWlokna() {
    TSpawPlanowanyInfoArray spawy;

    if (Wspolne().SpawyPlanowane) {
        TOracleQuery& q = FDataModule->qSpawyPlanowane;
        for (std::size_t i = 0; i < FWezelArray.size(); ++i) {
            TOtwarteZapytanie zamkniecie(q);
            q.SetVariable("ID_SWIATLOWOD", FId);
            q.SetVariable("ID_WEZEL", FWezelArray[i]->WezelID());
            q.Execute();
            for (; !q.Eof(); q.Next()) {
                TSpawPlanowanyInfo p;
                p.IdWezel = q.FieldAsInteger("ID_WEZEL");
                p.IdUrzadzenie = q.FieldAsInteger("ID_URZADZENIE");
                p.IdPort = q.FieldAsInteger("ID_PORT");
                p.IdGniazdo = q.FieldAsInteger("ID_GNIAZDO");
                p.IdTypSchemaUrzadzenie = MapujTypSchematu(q.FieldAsInteger("ID_TYP_SCHEMA_URZADZENIE"));
                p.IdTypGniazda = MapujTypGniazda(q.FieldAsInteger("ID_TYP_GNIAZDA"));
                p.NrUrzadzenie = q.Field("NR_URZADZENIE");
                p.IdWlokno1 = q.FieldAsInteger("ID_WLOKNO_1");
                p.IdWlokno2 = q.FieldAsInteger("ID_WLOKNO_2");
                p.IDSpawuZastepowanego = -1;
                spawy.push_back(p);
            }
        }
    }

    // The planned splice socket joining the two planned fibres. AOdKonca1: the socket
    // is the first end of the fibre read, so the planned fibres are linked the other way round.
    auto gniazdoSpawu = [this](const TSpawPlanowanyInfo& p, bool AOdKonca1) -> TGniazdo* {
        TGniazdo* g = AddGniazdo(p.IdWezel, p.IdUrzadzenie, p.IdPort, p.IdGniazdo, p.IdTypSchemaUrzadzenie,
                                 p.IdTypGniazda, p.NrUrzadzenie, "", "");
        if (!g)
            return nullptr;
        g->FIDWlokno1SpawuPlanowanego = p.IdWlokno1;
        g->FIDWlokno2SpawuPlanowanego = p.IdWlokno2;
        TWlokno* w1 = FindWlokno(p.IdWlokno1);
        g->SetWlokno1(w1);
        if (w1)
            (AOdKonca1 ? w1->FGniazdo1 : w1->FGniazdo2) = g;
        TWlokno* w2 = FindWlokno(p.IdWlokno2);
        g->SetWlokno2(w2);
        if (w2)
            (AOdKonca1 ? w2->FGniazdo2 : w2->FGniazdo1) = g;
        return g;
    };
    auto zastepowany = [&spawy](int AIdGniazda) {
        return std::any_of(spawy.begin(), spawy.end(), [AIdGniazda](const TSpawPlanowanyInfo& p) {
            return p.IDSpawuZastepowanego == AIdGniazda;
        });
    };

    // The cable's fibres are read once, in the statement's order; every route node then takes
    // the rows that end in it, in that order: the rows the statement gives with the node
    // bound, without a statement (a round trip) per node.
    TOracleDataSet q(&FDataModule->OracleSession);
    q.SetSQL(FDataModule->qWlokna.SQL());
    q.SetVariable("ID_SWIATLOWOD", FId);
    q.SetNull("ID_WEZEL");
    q.SetSubstitution("GNIAZDA", "-1");
    q.SetSubstitution("WLOKNA", "-1");
    q.SetSubstitution("WLOKNA_SPAWOW_PLANOWANYCH", "-1");
    q.Open();
    try {
        std::vector<std::pair<int, int>> konceWierszy; // ID_WEZEL_1 and ID_WEZEL_2 of every row
        for (; !q.Eof(); q.Next())
            konceWierszy.emplace_back(q.FieldAsInteger("ID_WEZEL_1"), q.FieldAsInteger("ID_WEZEL_2"));
        for (std::size_t i = 0; i < FWezelArray.size(); ++i) {
            const int idWezla = FWezelArray[i]->WezelID();
            q.First();
            for (std::size_t wiersz = 0; wiersz < konceWierszy.size(); ++wiersz, q.Next()) {
                if (konceWierszy[wiersz].first != idWezla && konceWierszy[wiersz].second != idWezla)
                    continue;
                SprawdzWierszWlokna(q);
                TGniazdo* s1 = nullptr;
                TGniazdo* s2 = nullptr;
                const int idWlokna = q.FieldAsInteger("ID_WLOKNO");
                const int idUrzadzenia1 = q.FieldAsInteger("ID_URZADZENIE_1");
                const int idUrzadzenia2 = q.FieldAsInteger("ID_URZADZENIE_2");
                const bool brakGniazda1 = q.FieldIsNull("ID_GNIAZDO_1");
                const bool brakGniazda2 = q.FieldIsNull("ID_GNIAZDO_2");
                // A socket whose device cannot be read (no socket row, or no device row of the
                // socket's kind) would make up a device: that end stays at its node, as one at a
                // socket off the route does, and the run's list of gaps names it.
                const bool bezUrzadzenia1 = q.FieldIsNull("ID_URZADZENIE_1");
                const bool bezUrzadzenia2 = q.FieldIsNull("ID_URZADZENIE_2");
                const int idGniazda1 = q.FieldAsInteger("ID_GNIAZDO_1");
                const int idGniazda2 = q.FieldAsInteger("ID_GNIAZDO_2");
                const int idWezla1 = q.FieldAsInteger("ID_WEZEL_1");
                const int idWezla2 = q.FieldAsInteger("ID_WEZEL_2");

                for (TSpawPlanowanyInfo& p : spawy) {
                    const bool wloknoSpawu = idWlokna == p.IdWlokno1 || idWlokna == p.IdWlokno2;
                    const bool urzadzenie1 = !bezUrzadzenia1 && p.IdUrzadzenie == idUrzadzenia1;
                    const bool urzadzenie2 = !bezUrzadzenia2 && p.IdUrzadzenie == idUrzadzenia2;
                    if (wloknoSpawu && (urzadzenie1 || urzadzenie2)) {
                        // A socket that cannot be made (its port is full) is passed over.
                        if (TGniazdo* g = gniazdoSpawu(p, urzadzenie1)) {
                            if (urzadzenie1) {
                                s1 = g;
                                if (!brakGniazda1)
                                    p.IDSpawuZastepowanego = idGniazda1;
                            } else {
                                s2 = g;
                                if (!brakGniazda2)
                                    p.IDSpawuZastepowanego = idGniazda2;
                            }
                            PrzetworzKomunikaty();
                            break;
                        }
                    } else if (brakGniazda1 && brakGniazda2) {
                        if (idWezla1 == p.IdWezel)
                            if (TGniazdo* g = gniazdoSpawu(p, false))
                                s1 = g;
                        if (idWezla2 == p.IdWezel)
                            if (TGniazdo* g = gniazdoSpawu(p, false))
                                s2 = g;
                    }
                    PrzetworzKomunikaty();
                }

                if (!s1 && !brakGniazda1 && !bezUrzadzenia1 && !zastepowany(idGniazda1))
                    s1 =
                        AddGniazdo(idWezla1, idUrzadzenia1, q.FieldAsInteger("ID_PORT_1"), idGniazda1,
                                   MapujTypSchematu(q.FieldAsInteger("ID_TYP_SCHEMA_URZADZENIE_1")),
                                   MapujTypGniazda(q.FieldAsInteger("ID_TYP_GNIAZDA_1")),
                                   q.Field("NR_URZADZENIE_1"), q.Field("NR_PORT_1"), q.Field("NR_GNIAZDO_1"));
                if (!s2 && !brakGniazda2 && !bezUrzadzenia2 && !zastepowany(idGniazda2))
                    s2 =
                        AddGniazdo(idWezla2, idUrzadzenia2, q.FieldAsInteger("ID_PORT_2"), idGniazda2,
                                   MapujTypSchematu(q.FieldAsInteger("ID_TYP_SCHEMA_URZADZENIE_2")),
                                   MapujTypGniazda(q.FieldAsInteger("ID_TYP_GNIAZDA_2")),
                                   q.Field("NR_URZADZENIE_2"), q.Field("NR_PORT_2"), q.Field("NR_GNIAZDO_2"));

                if (!AddNewWlokno(idWlokna, q.FieldAsInteger("STATUS_EKSPLOATACJI"), q.Field("NR_WLOKNO"),
                                  q.Field("NR_ODCINKA"), q.Field("TUBA"), q.Field("TRASA"),
                                  q.FieldAsInteger("KOLOR"), q.FieldAsInteger("KOLORTUBY"), s1, s2, nullptr,
                                  FindWezelByIDWezel(idWezla1), FindWezelByIDWezel(idWezla2), -1, -1,
                                  q.FieldAsInteger("B_PASEK") == 1)) {
                    Wspolne().NrSwiatlowoduZBledem = FNr;
                    return false;
                }
            }
            PrzetworzKomunikaty();
        }
    } catch (const EOracleError& E) {
        // The data set stands on the row whose value could not be read.
        if (q.Eof())
            throw;
        throw EOracleError(MiejsceWlokna(q) + E.what());
    }
    return true;
}

bool TSwiatlowod::AddNewWlokno(int AId, int AStatusEksploatacji, const std::string& ANr,
                               const std::string& ANrOdcinka, const std::string& ATuba,
                               const std::string& ATrasa, TColor AKolor, TColor AKolorTuby,
                               TGniazdo* AGniazdo1, TGniazdo* AGniazdo2, TWezel* AWezelParent,
                               TWezel* AWezel1, TWezel* AWezel2, int AWezel1ID, int AWezel2ID, bool ABPasek) {
    if (AWezel1ID >= 0 || AWezel2ID >= 0) {
        if (AGniazdo2 && AGniazdo2->Urzadzenie())
            AWezel2 = AGniazdo2->Urzadzenie()->WezelParent();
        if (!AWezel2)
            AWezel2 = FindWezelByIDWezel(AWezel1ID);
        if (!AWezel2)
            AWezel2 = FindWezelByIDWezel(AWezel2ID);
        if (AWezelParent) {
            if (!AWezel2)
                AWezel2 = AWezelParent->FindWezel(AWezel1ID);
            if (AWezel2 == AWezel1)
                AWezel2 = nullptr;
            if (!AWezel2)
                AWezel2 = AWezelParent->FindWezel(AWezel2ID);
        }
    }
    if (FindWlokno(AId))
        return true;
    if (!AWezel1 || !AWezel2) {
        Wspolne().NrSwiatlowoduZBledem = FNr;
        return false;
    }

    FWloknoArray.push_back(std::make_unique<TWlokno>(FSchema, AId, AStatusEksploatacji, AGniazdo1, AGniazdo2,
                                                     AWezel1, AWezel2, ANr, ANrOdcinka, ATuba, ATrasa, AKolor,
                                                     AKolorTuby, this, ABPasek));
    TWlokno* w = FWloknoArray.back().get();

    // Spliced fibres share one operating status.
    for (TGniazdo* gniazdo : {AGniazdo1, AGniazdo2}) {
        if (!gniazdo)
            continue;
        for (TWlokno* inne : {gniazdo->Wlokno1(), gniazdo->Wlokno2()}) {
            if (!inne)
                continue;
            if (inne->StatusEksploatacji() != 0)
                w->SetStatusEksploatacji(inne->StatusEksploatacji());
            else
                inne->SetStatusEksploatacji(w->StatusEksploatacji());
        }
    }

    // Two fibres of this cable ending in one socket: a splice within the cable.
    if (TGniazdo* gniazdo2 = w->Gniazdo2()) {
        for (std::size_t i = 0; i + 1 < FWloknoArray.size(); ++i) {
            TWlokno* wczesniejsze = FWloknoArray[i].get();
            if (wczesniejsze->Gniazdo2() == gniazdo2) {
                gniazdo2->FSpawTegoSamegoKabla = true;
                gniazdo2->SetWlokno2(wczesniejsze);
                break;
            }
        }
    }

    // Every node strictly between the two ends, in route order, sees the fibre pass.
    bool wTrasie = AWezel1 == FParentWezel;
    for (const auto& wezel : FWezelArray) {
        if (wezel.get() == AWezel1)
            wTrasie = true;
        if (wezel.get() == AWezel2)
            break;
        if (wTrasie && wezel.get() != AWezel1)
            wezel->AddWloknoPrzelotowe(w);
    }
    return true;
}

TGniazdo* TSwiatlowod::AddGniazdo(int AWezelId, int AUrzadzenieId, int APortId, int AGniazdoId,
                                  int AUrzadzenieSchemaTypeId, int AGniazdoSchemaTypeId,
                                  const std::string& AUrzadzenieNr, const std::string& APortNr,
                                  const std::string& AGniazdoNr) {
    TWezel* wezel = FindWezelByIDWezel(AWezelId);
    return wezel ? wezel->AddGniazdo(AUrzadzenieId, APortId, AGniazdoId, AUrzadzenieSchemaTypeId,
                                     AGniazdoSchemaTypeId, AUrzadzenieNr, APortNr, AGniazdoNr)
                 : nullptr;
}

TWlokno* TSwiatlowod::FindWlokno(int AWloknoId) const {
    for (const auto& wlokno : FWloknoArray)
        if (wlokno->Id() == AWloknoId)
            return wlokno.get();
    return nullptr;
}

TWlokno* TSwiatlowod::FindWloknoByNr(const std::string& ANr, const std::string& ANrOdcinka) const {
    for (const auto& wlokno : FWloknoArray)
        if (RowneBezWielkosciLiter(wlokno->Nr(), ANr) &&
            RowneBezWielkosciLiter(wlokno->NrOdcinka(), ANrOdcinka))
            return wlokno.get();
    return nullptr;
}

// The slot of a fibre: how many numbers before the first place of its own number in
// FWloknoNrArray belong to a loaded fibre (one whose number text is exactly that number).
int TSwiatlowod::GetWloknoIndex(const TWlokno* AWlokno) const {
    if (FWloknoNrArray.empty())
        return 0;
    int numer = 0;
    try {
        numer = StrToInt(AWlokno->Nr());
    } catch (const EConvertError&) {
        return 0; // a number that is not an integer gets the first slot
    }
    const TIndeksyWlokien& indeksy = IndeksyWlokien();
    const auto slot = indeksy.Sloty.find(numer);
    return slot == indeksy.Sloty.end() ? indeksy.Wszystkie : slot->second;
}

const TSwiatlowod::TIndeksyWlokien& TSwiatlowod::IndeksyWlokien() const {
    TIndeksyWlokien& indeksy = FIndeksyWlokien;
    const bool aktualne =
        indeksy.Numery == FWloknoNrArray && indeksy.Wlokna.size() == FWloknoArray.size() &&
        std::equal(FWloknoArray.begin(), FWloknoArray.end(), indeksy.Wlokna.begin(),
                   [](const std::unique_ptr<TWlokno>& A, const TWlokno* B) { return A.get() == B; });
    if (aktualne)
        return indeksy;

    indeksy.Numery = FWloknoNrArray;
    indeksy.Wlokna.clear();
    std::unordered_set<std::string> numeryWlokien;
    for (const auto& wlokno : FWloknoArray) {
        indeksy.Wlokna.push_back(wlokno.get());
        numeryWlokien.insert(wlokno->Nr());
    }
    indeksy.Sloty.clear();
    int licznik = 0;
    for (int numer : FWloknoNrArray) {
        indeksy.Sloty.emplace(numer, licznik); // the first place counts
        if (numeryWlokien.count(std::to_string(numer)))
            ++licznik;
    }
    indeksy.Wszystkie = licznik;
    return indeksy;
}

TWezelArray TSwiatlowod::FindWezlyWlokna(const TWlokno* AWlokno) const {
    TWezelArray wynik;
    for (const auto& wezel : FWezelArray) {
        if (!Wspolne().StudniePrzelotowe && wezel->IsPrzelotowy())
            continue;
        if (wezel.get() == AWlokno->Wezel1()) {
            wynik.assign(1, wezel.get());
        } else if (!wynik.empty()) {
            wynik.push_back(wezel.get());
            if (wezel.get() == AWlokno->Wezel2())
                break;
        }
    }
    if (wynik.empty())
        wynik = {AWlokno->Wezel1(), AWlokno->Wezel2()};
    return wynik;
}

void TSwiatlowod::CalculateRect() {
    for (std::size_t i = 0; i < FWloknoArray.size(); ++i) {
        const TDoubleRect& r = FWloknoArray[i]->Rect();
        if (i == 0) {
            FRect = r;
        } else {
            FRect.Left = std::min(FRect.Left, r.Left);
            FRect.Top = std::max(FRect.Top, r.Top);
            FRect.Right = std::max(FRect.Right, r.Right);
            FRect.Bottom = std::min(FRect.Bottom, r.Bottom);
        }
    }
    FRect.Left -= 10;
    FRect.Top += 10;
    FRect.Right += 10;
    FRect.Bottom -= 10;
    FRectNieaktualny = false;
}

bool TSwiatlowod::PrzeliczajRectNatychmiast = false;

const TDoubleRect& TSwiatlowod::Rect() const {
    // Recomputing is idempotent for a cable with fibres (the only kind that is ever
    // marked stale), so doing it late gives what doing it at every change would.
    if (FRectNieaktualny)
        const_cast<TSwiatlowod*>(this)->CalculateRect();
    return FRect;
}

void TSwiatlowod::UniewaznijRect() {
    if (PrzeliczajRectNatychmiast)
        CalculateRect();
    else
        FRectNieaktualny = true;
}

std::vector<TWlokno*> TSwiatlowod::SortujWloknaWgGniazd() const {
    std::vector<TWlokno*> pozostale;
    for (const auto& wlokno : FWloknoArray)
        pozostale.push_back(wlokno.get());
    std::vector<TWlokno*> wynik;
    wynik.reserve(pozostale.size());
    while (!pozostale.empty()) {
        // The fibre on the highest socket (not a segment splice); the first of equals.
        std::size_t wybrany = 0;
        const TGniazdo* najwyzsze = nullptr;
        for (std::size_t i = 0; i < pozostale.size(); ++i) {
            const TGniazdo* gniazdo = pozostale[i]->Gniazdo1();
            if (gniazdo && !gniazdo->IsSpawSegmentu() &&
                (!najwyzsze || gniazdo->CenterY() > najwyzsze->CenterY())) {
                najwyzsze = gniazdo;
                wybrany = i;
            }
        }
        wynik.push_back(pozostale[wybrany]);
        pozostale.erase(pozostale.begin() + static_cast<std::ptrdiff_t>(wybrany));
    }
    return wynik;
}

void TSwiatlowod::Arrange(double ATop) {
    const bool przelotowe = Wspolne().StudniePrzelotowe;
    TWezel* poprzedni = nullptr;
    for (const auto& wezel : FWezelArray) {
        if (!przelotowe && wezel->IsPrzelotowy())
            continue;
        wezel->Arrange(poprzedni, FParentWezel, ATop);
        poprzedni = wezel.get();
    }

    if (IsMain()) {
        for (const auto& wlokno : FWloknoArray)
            wlokno->Arrange();
    } else {
        for (TWlokno* wlokno : SortujWloknaWgGniazd())
            wlokno->Arrange();
    }

    for (const auto& wezel : FWezelArray)
        wezel->ArrangePorty();
    for (const auto& wezel : FWezelArray)
        wezel->ArrangeSwiatlowody();
    for (const auto& wezel : FWezelArray)
        wezel->PrzylaczWlokna();

    CalculateRect();
    PrzetworzKomunikaty();
}

void TSwiatlowod::PrzylaczWlokna() {
    auto wezelGniazda = [](const TGniazdo* AGniazdo) -> const TWezel* {
        return AGniazdo->Urzadzenie() ? AGniazdo->Urzadzenie()->WezelParent() : nullptr;
    };
    for (std::size_t i = 0; i < FWloknoArray.size(); ++i) {
        TWlokno* w = FWloknoArray[i].get();
        const bool punkty = !w->PointArray().empty();
        const TDoublePoint pierwszy = w->GetFirstPoint();
        const TDoublePoint ostatni = w->GetLastPoint();

        if (const TGniazdo* g1 = w->Gniazdo1()) {
            w->AddPrzylacze1Point(DoublePoint(g1->CenterX(), g1->CenterY()));
            bool doToru = punkty && (w->IsWloknoSplitera() || g1->IsGniazdoPrzelacznicy());
            if (punkty && !doToru && w->IsOdejscieSegmentu() && g1->Wlokno1() &&
                g1->Wlokno1()->Swiatlowod() == w->Swiatlowod()) {
                doToru = true;
                // Round the socket of a later fibre of the node that lies on this track.
                for (std::size_t j = i + 1; j < FWloknoArray.size(); ++j) {
                    const TGniazdo* v = FWloknoArray[j]->Gniazdo1();
                    if (!v || wezelGniazda(v) != wezelGniazda(g1))
                        continue;
                    if (std::fabs(v->CenterY() - pierwszy.Y) < 1e-6) {
                        w->AddPrzylacze1Point(DoublePoint(g1->CenterX(), v->CenterY() + 1.25));
                        w->AddPrzylacze1Point(DoublePoint(v->CenterX() + 1.25, v->CenterY() + 1.25));
                        w->AddPrzylacze1Point(DoublePoint(v->CenterX() + 1.25, v->CenterY()));
                        doToru = false;
                        break;
                    }
                }
            }
            if (doToru)
                w->AddPrzylacze1Point(DoublePoint(g1->CenterX(), pierwszy.Y));
        } else {
            w->AddPrzylacze1Point(DoublePoint(w->Wezel1()->Rect().Right - 2.5, pierwszy.Y));
        }

        if (const TGniazdo* g2 = w->Gniazdo2()) {
            const int rodzaj = g2->Urzadzenie() ? g2->Urzadzenie()->SchemaType() : 0;
            bool doToru = false;
            if (rodzaj == tsPrzelacznica || rodzaj == tsSplitter)
                doToru = punkty;
            else
                doToru = g2->Wlokno1() && g2->Wlokno2() &&
                         g2->Wlokno1()->Swiatlowod() == g2->Wlokno2()->Swiatlowod() && punkty &&
                         std::fabs(ostatni.Y - g2->CenterY()) > 1.6666666666666667;
            if (doToru)
                w->AddPrzylacze2Point(DoublePoint(g2->CenterX(), ostatni.Y));
            w->AddPrzylacze2Point(DoublePoint(g2->CenterX(), g2->CenterY()));
        } else {
            w->AddPrzylacze2Point(DoublePoint(w->Wezel2()->Rect().Left + 2.5, ostatni.Y));
        }
        PrzetworzKomunikaty();
    }
}

void TSwiatlowod::Move(double AOffsetX) {
    // A node's move carries the rest of its chain, so only the nodes that start a chain
    // are moved here: moving each node would shift the k-th one k + 1 times.
    for (const auto& wezel : FWezelArray)
        if (!wezel->PreviousWezel())
            wezel->Move(AOffsetX);
    CalculateRect();
}

bool TSwiatlowod::CalcCollisionOffset(const TDoubleRectArray& ADoubleRectArray, TDoublePoint& APoint) const {
    APoint = DoublePoint(0, 0);
    bool wynik = false;
    for (const auto& wezel : FWezelArray) {
        TDoublePoint q;
        if (wezel->CalcCollisionOffset(ADoubleRectArray, q)) {
            APoint.X = std::max(APoint.X, q.X);
            APoint.Y = std::max(APoint.Y, q.Y);
            wynik = true;
        }
    }
    return wynik;
}

int UsunKolizjeWezlow(TSwiatlowod& ASwiatlowod) {
    const auto& wezly = ASwiatlowod.WezelArray();
    int testy = 0;
    for (std::size_t i = wezly.size(); i-- > 1;) {
        // Only a move of node i changes the rectangles below it: they are taken anew after each.
        TDoubleRectArray prostokaty = wezly[i]->GetAllSwiatlowodRects();
        for (std::size_t j = 0; j < i; ++j) {
            TDoublePoint p;
            ++testy;
            if (wezly[j]->CalcCollisionOffset(prostokaty, p)) {
                wezly[i]->Move(p.X);
                prostokaty = wezly[i]->GetAllSwiatlowodRects();
            }
        }
    }
    return testy;
}

namespace {

// Brings every stale cable rectangle of the tree up to date, so that the field itself
// holds the final value for whoever reads it after the layout.
void OdswiezRect(const TSwiatlowod& ASwiatlowod) {
    ASwiatlowod.Rect();
    for (const auto& wezel : ASwiatlowod.WezelArray())
        for (const auto& galaz : wezel->SwiatlowodArray())
            OdswiezRect(*galaz);
}

} // namespace

void UlozSchemat(TSwiatlowod& ASwiatlowod) {
    ASwiatlowod.Arrange(0.0);
    ASwiatlowod.PrzylaczWlokna();
    UsunKolizjeWezlow(ASwiatlowod);
    OdswiezRect(ASwiatlowod);
}

double TSwiatlowod::GetMinY() const {
    double wynik = Rect().Bottom;
    for (const auto& wezel : FWezelArray)
        wynik = std::min(wynik, wezel->GetMinY());
    return wynik;
}

// ---------------------------------------------------------------------------------------
// Painting.

void RozpocznijPunkty(IOLESchema& ASchema, const TDoublePointArray& APunkty) {
    OleCheck(ASchema.BeginPoints(), "BeginPoints");
    for (const TDoublePoint& punkt : APunkty)
        OleCheck(ASchema.AddPoint(punkt.X, punkt.Y), "AddPoint");
}

namespace {
// Written without the C library's locale, then with the user's separator in place of ".".
std::string Formatuj(double AWartosc, std::chars_format AFormat, int APrecyzja) {
    char bufor[64];
    const auto wynik = std::to_chars(bufor, bufor + sizeof bufor, AWartosc, AFormat, APrecyzja);
    std::string tekst(bufor, wynik.ptr);
    const std::size_t kropka = tekst.find('.');
    if (kropka != std::string::npos)
        tekst.replace(kropka, 1, Wspolne().SeparatorDziesietny);
    return tekst;
}

// Gaps of the section marks (schema units).
constexpr double KlamraZewnetrzna = MarginesWezla; // outer edge of a bracket from the node
constexpr double KlamraWewnetrzna = 11.875;        // inner edge
constexpr double TubaZewnetrzna = 19.791666666666668;
constexpr double TubaWewnetrzna = 13.125;
// Rectangles and texts of the reserves (zapas) at both ends of a cable run.
constexpr int tsZapas = 38;

TDoublePoint Srodek(const TDoubleRect& ARect) {
    return DoublePoint(ARect.Left + (ARect.Right - ARect.Left) / 2,
                       ARect.Top - (ARect.Top - ARect.Bottom) / 2);
}
} // namespace

std::string FormatujLiczbe(double AWartosc) {
    return Formatuj(AWartosc, std::chars_format::general, 15);
}

std::string FormatujDlugosc(double AWartosc) {
    return Formatuj(AWartosc, std::chars_format::fixed, 2);
}

void TSwiatlowod::Paint(int AIndex, int ACount, double ALeftOffset, double ARightOffset) {
    for (const auto& wezel : FWezelArray)
        wezel->Paint();

    if (!Wspolne().WloknaSwiatlowodu) {
        const TPolozenieGalezi polozenie{AIndex, ACount, ALeftOffset, ARightOffset};
        if (FParentWezel && !FWezelArray.empty())
            RysujOdcinekKabla(FParentWezel, FWezelArray.front().get(), polozenie);
        for (std::size_t j = 0; j < FWezelArray.size(); ++j) {
            if (!FWezelArray[j]->IsRysowany())
                continue;
            const auto k =
                std::find_if(FWezelArray.begin() + static_cast<std::ptrdiff_t>(j) + 1, FWezelArray.end(),
                             [](const auto& wezel) { return wezel->IsRysowany(); });
            if (k != FWezelArray.end())
                RysujOdcinekKabla(FWezelArray[j].get(), k->get(), polozenie);
            PrzetworzKomunikaty();
        }
    }

    for (const auto& wlokno : FWloknoArray)
        wlokno->Paint();

    TWezelArray wezly;
    for (const auto& wezel : FWezelArray)
        wezly.push_back(wezel.get());
    RysujOpisyOdcinkow(wezly);
    RysujOpisyOdcinkow(FWezelDuplikatArray);
}

void TSwiatlowod::RysujOdcinekKabla(const TWezel* AWezel1, const TWezel* AWezel2,
                                    const TPolozenieGalezi& APolozenie) {
    const TDoubleRect& a = AWezel1->Rect();
    const TDoubleRect& b = AWezel2->Rect();
    const double wejscieB = b.Left - MarginesWezla;
    TDoublePointArray punkty;
    TDoubleRect r1;
    double ty = 0;
    if (a.Bottom > b.Top) {
        // B lies wholly below A: the run goes down to B.
        bool wPionie = false;
        if (!IsMain()) {
            if (AWezel1->IsFirstWezel())
                wPionie = true;
            else if (!FWloknoArray.empty()) {
                const TWlokno& pierwsze = *FWloknoArray.front();
                wPionie = pierwsze.IsOdejscieSegmentu() || pierwsze.IsWlokno2Splitera() ||
                          pierwsze.IsWlokno2PortuPrzelacznicy();
            }
        }
        const double cyB = AWezel2->CenterY();
        if (wPionie) {
            // Straight down from A's bottom edge, spread across A's (widened) width.
            const double x = a.Right + APolozenie.RightOffset -
                             ((a.Right - a.Left + APolozenie.LeftOffset + APolozenie.RightOffset) /
                              (APolozenie.Count + 1)) *
                                 APolozenie.Index;
            punkty = {DoublePoint(x, a.Bottom), DoublePoint(x, cyB), DoublePoint(wejscieB, cyB)};
            r1 = DoubleRect(x - 10, a.Bottom, x, a.Bottom - 10);
        } else {
            // Out of A's right side, spread across A's height, each branch one step further right.
            const double y = a.Top - ((a.Top - a.Bottom) / (APolozenie.Count + 1)) * APolozenie.Index;
            const double f = (APolozenie.Count - APolozenie.Index) * 12.5;
            punkty = {DoublePoint(a.Right + 10, y), DoublePoint(a.Right + f + 20, y),
                      DoublePoint(a.Right + f + 20, cyB), DoublePoint(wejscieB, cyB)};
            r1 = DoubleRect(a.Right + f + 20, y, a.Right + f + 30, y - 10);
        }
        ty = cyB;
    } else {
        const double cyA = AWezel1->CenterY();
        punkty = {DoublePoint(a.Right + 10, cyA), DoublePoint(wejscieB, cyA)};
        r1 = DoubleRect(a.Right + 10, cyA + 10, a.Right + 20, cyA);
        ty = cyA;
    }
    // The cable's number and B's reserve stand in the 10 units before the run's end.
    const double przedWejsciemB = b.Left - 31.041666666666668;
    const TDoubleRect r2 = DoubleRect(przedWejsciemB, ty + 10, wejscieB, ty);

    RozpocznijPunkty(*FSchema, punkty);
    OleCheck(FSchema->AddPolyline(3, 0, 0, clBrakWypelnienia, false, FSchemaType, FId, 2, 1, FSchemaID),
             "AddPolyline");
    int id = 0;
    OleCheck(FSchema->AddText(FNr, przedWejsciemB, ty, Wspolne().FontSizeSwiatlowod, "Courier New", 2, 0, 0,
                              0, 0, id),
             "AddText");
    for (const TDoubleRect& r : {r1, r2})
        OleCheck(FSchema->AddRectangle(r.Left, r.Top, r.Right, r.Bottom, 3, 0, 0, false, clBrakWypelnienia,
                                       tsZapas, -1, id),
                 "AddRectangle");
    // The parent node's own reserves belong to the cable of the parent node, not to this one.
    const bool odRodzica = AWezel1 == FParentWezel;
    const std::pair<TDoubleRect, int> zapasy[] = {{r1, odRodzica ? ZapasPrzyRodzicu() : AWezel1->Zapas2()},
                                                  {r2, AWezel2->Zapas1()}};
    for (const auto& [r, zapas] : zapasy) {
        const TDoublePoint srodek = Srodek(r);
        OleCheck(FSchema->AddText(std::to_string(zapas), srodek.X, srodek.Y, 5.0, "Courier New", 1, 1, 0, 0,
                                  0, id),
                 "AddText");
    }

    // The fibres passing through A continue the run across it. Those through the parent node
    // belong to the parent's cable, which draws them with its own run from there.
    if (odRodzica)
        return;
    for (const TWlokno* wlokno : AWezel1->WloknoPrzelotoweArray()) {
        if (wlokno->PointArray().empty())
            continue;
        const double y0 = wlokno->PointArray().front().Y;
        RozpocznijPunkty(*FSchema,
                         {DoublePoint(AWezel1->IsFirstWezel() ? a.Left : a.Left - MarginesWezla, y0),
                          DoublePoint(a.Right + 10, y0)});
        OleCheck(FSchema->AddPolyline(0, 0, wlokno->Kolor(), clBrakWypelnienia, false, 10048, wlokno->Id(), 0,
                                      0, id),
                 "AddPolyline");
    }
}

void TSwiatlowod::RysujOpisyOdcinkow(const TWezelArray& AWezly) {
    const TWartosciWspolne& wspolne = Wspolne();
    const double h = wspolne.FontSizeSwiatlowod;
    // The drawn fibres with the places of their end nodes, looked up once for all the nodes.
    struct TZasiegWlokna {
        TWlokno* Wlokno;
        int Od;
        int Do;
    };
    std::vector<TZasiegWlokna> zasiegi;
    for (const auto& wlokno : FWloknoArray)
        if (!wlokno->PointArray().empty())
            zasiegi.push_back(
                {wlokno.get(), GetWezelIndex(wlokno->Wezel1()), GetWezelIndex(wlokno->Wezel2())});
    // Put in fibre number order once for all the nodes when every number is a number: the
    // fibres entering a node, taken in that order, are then as SortujWlokna orders them (by
    // number, equal numbers as they came). Otherwise every node sorts its own, and a bad
    // number raises at the node where it first enters.
    bool posortowane = true;
    try {
        std::vector<std::pair<int, TZasiegWlokna>> klucze;
        klucze.reserve(zasiegi.size());
        for (const TZasiegWlokna& zasieg : zasiegi)
            klucze.emplace_back(StrToInt(zasieg.Wlokno->Nr()), zasieg);
        std::stable_sort(klucze.begin(), klucze.end(),
                         [](const auto& A, const auto& B) { return A.first < B.first; });
        for (std::size_t i = 0; i < klucze.size(); ++i)
            zasiegi[i] = klucze[i].second;
    } catch (const EConvertError&) {
        posortowane = false;
    }
    for (const TWezel* wezel : AWezly) {
        if (!wezel->IsRysowany())
            continue;
        // The fibres that enter the node from the section before it.
        const int k = GetWezelIndex(wezel);
        TWloknoArray wchodzace;
        for (const TZasiegWlokna& zasieg : zasiegi)
            if (zasieg.Od < k && k <= zasieg.Do)
                wchodzace.push_back(zasieg.Wlokno);
        if (wchodzace.empty()) {
            PrzetworzKomunikaty();
            continue;
        }
        if (!posortowane) {
            for (const TWlokno* wlokno : wchodzace)
                wlokno->NrCalkowity(); // a number that is not an integer: the error names the fibre
            wchodzace = SortujWlokna(wchodzace);
        }
        const double yT = wchodzace.front()->GetLastPoint().Y;
        const double yB = wchodzace.back()->GetLastPoint().Y;
        const TDoubleRect& n = wezel->Rect();
        const TWezel* poprzedni = wezel->PreviousWezel();
        const TWezel* rodzic = poprzedni ? nullptr : wezel->ParentWezel();
        // Third point of a branch fibre: the foot of its run down from the parent node.
        const auto xZejscia = [](const TWlokno* AWlokno) {
            const TDoublePointArray& punkty = AWlokno->PointArray();
            return punkty[std::min<std::size_t>(2, punkty.size() - 1)].X;
        };

        const auto klamra = [&](double ALewa, double AGora, double APrawa, double ADol) {
            int id = 0;
            OleCheck(
                FSchema->AddRectangle(ALewa, AGora, APrawa, ADol, 1, 0, 0, false, 0, FSchemaType, FId, id),
                "AddRectangle");
        };
        klamra(n.Left - KlamraZewnetrzna, yT + 2.5, n.Left - KlamraWewnetrzna, yB - 2.5);
        if (poprzedni) {
            const TDoubleRect& p = poprzedni->Rect();
            klamra(p.Right + KlamraZewnetrzna, yT + 2.5, p.Right + KlamraWewnetrzna, yB - 2.5);
            const double xm = p.Right + (n.Left - p.Right) / 2;
            const double yb = std::min(p.Bottom, n.Bottom);
            RysujOznaczenieIDlugosc(xm, yb - h, yb - 2 * h);
            if (wspolne.PokazDlugosci) {
                if (IsMain())
                    RysujDlugosci(xm, yT, wezel->OdlegloscTrasowa(), wezel->OdlegloscKablowa(),
                                  wezel->OdlegloscOptyczna());
                else
                    RysujDlugosci(xm, yT, wezel->DlugoscTrasowa(), wezel->DlugoscKablowa(),
                                  wezel->DlugoscOptyczna());
            }
        } else if (rodzic) {
            const double dol = rodzic->Rect().Bottom;
            klamra(xZejscia(wchodzace.front()) - 2.5, dol - KlamraZewnetrzna,
                   xZejscia(wchodzace.back()) + 2.5, dol - KlamraWewnetrzna);
        }

        // Tube markers: one line per run of fibres of the same tube.
        std::size_t g = 0;
        for (std::size_t p = 0; p < wchodzace.size(); ++p) {
            if (p + 1 < wchodzace.size() &&
                RowneBezWielkosciLiter(wchodzace[p + 1]->Tuba(), wchodzace[g]->Tuba()))
                continue;
            const TColor kolor = wchodzace[g]->KolorTuby();
            const double y1 = wchodzace[g]->GetLastPoint().Y + 1.25;
            const double y2 = wchodzace[p]->GetLastPoint().Y - 1.25;
            const auto kreska = [&](double AX1, double AY1, double AX2, double AY2) {
                int id = 0;
                OleCheck(FSchema->AddLine(AX1, AY1, AX2, AY2, 1, 0, kolor, id), "AddLine");
            };
            kreska(n.Left - TubaZewnetrzna, y1, n.Left - TubaWewnetrzna, y2);
            if (poprzedni) {
                const double prawa = poprzedni->Rect().Right;
                kreska(prawa + TubaZewnetrzna, y1, prawa + TubaWewnetrzna, y2);
            } else if (rodzic) {
                const TDoubleRect& pw = rodzic->Rect();
                kreska(xZejscia(wchodzace[g]) - 1.25, pw.Bottom - TubaZewnetrzna,
                       xZejscia(wchodzace[p]) + 1.25, pw.Bottom - TubaWewnetrzna);
                const double xm = pw.Right + (n.Left - pw.Right) / 2;
                const double yb = std::min(pw.Bottom, n.Bottom);
                RysujOznaczenieIDlugosc(xm, yb - h, yb - 2 * h - 2.5);
                if (wspolne.PokazDlugosci)
                    RysujDlugosci(xm, yT, wezel->DlugoscTrasowa(), wezel->DlugoscKablowa(),
                                  wezel->DlugoscOptyczna());
            }
            g = p + 1;
        }
        PrzetworzKomunikaty();
    }
}

void TSwiatlowod::RysujOznaczenieIDlugosc(double AX, double AYOznaczenia, double AYDlugosci) {
    const double h = Wspolne().FontSizeSwiatlowod;
    int id = 0;
    OleCheck(FSchema->AddText(FOznaczenie, AX, AYOznaczenia, h, "Courier New", 1, 0, 0, 0, 0, id), "AddText");
    OleCheck(FSchema->AddText(FormatujLiczbe(PobierzDlugoscKabla(FId)), AX, AYDlugosci, h, "Courier New", 1,
                              0, 0, 0, 0, id),
             "AddText");
}

void TSwiatlowod::RysujDlugosci(double AX, double AY, double ATrasowa, double AKablowa, double AOptyczna) {
    const double h = Wspolne().FontSizeSwiatlowod;
    const std::pair<const char*, double> wiersze[] = {
        {"Dł. tr.: ", ATrasowa}, {"Dł. inst.: ", AKablowa}, {"Dł. opt.: ", AOptyczna}};
    double y = AY + 2.5;
    for (const auto& [etykieta, wartosc] : wiersze) {
        int id = 0;
        OleCheck(
            FSchema->AddText(etykieta + FormatujDlugosc(wartosc), AX, y, h, "Courier New", 1, 0, 0, 0, 0, id),
            "AddText");
        y += h;
    }
}

int TSwiatlowod::ZapasPrzyRodzicu() const {
    for (std::size_t i = 0; i < FWezelInfoArray.size(); ++i)
        if (FWezelInfoArray[i].Id == FParentWezel->Id())
            return i == 0 ? FWezelInfoArray[i].Zapas2 : FWezelInfoArray[i].Zapas1;
    return 0;
}

double TSwiatlowod::PobierzDlugoscKabla(int AId) {
    TOracleQuery& q = FDataModule->qTemp;
    TOtwarteZapytanie zamkniecie(q);
    // The id is the model's own integer: nothing from outside reaches the statement's text.
    q.ClearVariables();
    q.SetSQL("SELECT DLUGOSC FROM SWIATLOWOD WHERE ID = " + std::to_string(AId));
    q.Execute();
    return q.Eof() ? 0.0 : q.FieldAsFloat("DLUGOSC");
}

void TSwiatlowod::PaintSwiatlowodProsty(double ATop) {
    for (const auto& wezel : FWezelArray)
        wezel->PaintWezelProsty(ATop, wezel.get());
    if (FWezelArray.size() < 2)
        return;

    const TWezel* koniec = FWezelArray.back().get();
    if (!Wspolne().StudniePrzelotowe) {
        const auto ostatni = std::find_if(FWezelArray.rbegin(), FWezelArray.rend(),
                                          [](const auto& wezel) { return !wezel->IsPrzelotowy(); });
        if (ostatni != FWezelArray.rend())
            koniec = ostatni->get();
    }
    const TWezel& pierwszy = *FWezelArray.front();
    const double y = pierwszy.CenterY() + ATop;
    RozpocznijPunkty(*FSchema, {DoublePoint(pierwszy.CenterX(), y), DoublePoint(koniec->CenterX(), y)});
    OleCheck(FSchema->AddPolyline(0, 0, 0, clBrakWypelnienia, false, FSchemaType, FId, 2, 1, FSchemaID),
             "AddPolyline");
    int id = 0;
    OleCheck(FSchema->AddText(FNr, pierwszy.CenterX() + 30, y, 5.0, "Courier New", 0, 0, 0, 0, 0, id),
             "AddText");
    OleCheck(
        FSchema->AddText(FOznaczenie, pierwszy.CenterX() + 30, y - 6, 5.0, "Courier New", 0, 0, 0, 0, 0, id),
        "AddText");
}

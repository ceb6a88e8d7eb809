#include "Wezel.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "OtwarteZapytanie.h"
#include "QsDataModule.h"
#include "Swiatlowod.h"
#include "TypySchematu.h"
#include "Wspolne.h"

TWezel::TWezel(TdmKabel* ADataModule, std::shared_ptr<IOLESchema> ASchema, const TWezelInfo& AWezelInfo,
               int AWezelID, int ASchemaType, const std::string& ANr, const std::string& AOznaczenie,
               const std::string& AWspolrzedne)
    : TElementSchematu(std::move(ASchema), AWezelInfo.Id, AWezelID, ASchemaType, ANr, AOznaczenie),
      FDataModule(ADataModule), FZapas1(AWezelInfo.Zapas1), FZapas2(AWezelInfo.Zapas2),
      FIdWezelKabel(AWezelInfo.IdWezelKabel), FOdlegloscTrasowa(AWezelInfo.OdlegloscTrasowa),
      FOdlegloscKablowa(AWezelInfo.OdlegloscKablowa), FOdlegloscOptyczna(AWezelInfo.OdlegloscOptyczna),
      FDlugoscTrasowa(AWezelInfo.DlugoscTrasowa), FDlugoscKablowa(AWezelInfo.DlugoscKablowa),
      FDlugoscOptyczna(AWezelInfo.DlugoscOptyczna), FWspolrzedne(AWspolrzedne) {}

TWezel::~TWezel() {
    FSwiatlowodArray.clear();
    FUrzadzenieArray.clear();
    FWloknoMiedzySpliteramiArray.clear();
    FPatchcordArray.clear();
    FKrosArray.clear();
}

void TWezel::AddWlokno1(TWlokno* AWlokno) {
    FWlokno1Array.push_back(AWlokno);
}

void TWezel::AddWlokno2(TWlokno* AWlokno) {
    FWlokno2Array.push_back(AWlokno);
}

void TWezel::AddWloknoPrzelotowe(TWlokno* AWlokno) {
    FWloknoPrzelotoweArray.push_back(AWlokno);
}

TGniazdo* TWezel::AddGniazdo(int AUrzadzenieId, int APortId, int AGniazdoId, int AUrzadzenieSchemaTypeId,
                             int AGniazdoSchemaTypeId, const std::string& AUrzadzenieNr,
                             const std::string& APortNr, const std::string& AGniazdoNr) {
    auto znajdzUrzadzenie = [this](int ASchemaType, int AId) -> TUrzadzenie* {
        for (const auto& urzadzenie : FUrzadzenieArray)
            if (urzadzenie->SchemaType() == ASchemaType && urzadzenie->Id() == AId)
                return urzadzenie.get();
        return nullptr;
    };

    TUrzadzenie* urzadzenie = znajdzUrzadzenie(AUrzadzenieSchemaTypeId, AUrzadzenieId);
    if (!urzadzenie) {
        FUrzadzenieArray.push_back(std::make_unique<TUrzadzenie>(
            FDataModule, FSchema, AUrzadzenieId, AUrzadzenieSchemaTypeId, AUrzadzenieNr, this));
        urzadzenie = FUrzadzenieArray.back().get();

        // A device standing inside another device: the container is drawn in the node too.
        TOracleQuery& q = FDataModule->qTempWezel;
        TOtwarteZapytanie zamkniecie(q);
        q.SetSQL("SELECT * FROM WEZEL_V WHERE ID = " + std::to_string(urzadzenie->WezelID()) +
                 " AND ID_TYP_WEZLA IN (3, 5, 23)");
        q.Execute();
        if (!q.Eof()) {
            const int typKontenera = MapujTypSchematu(q.FieldAsInteger("ID_TYP_SCHEMA"));
            const int idKontenera = q.FieldAsInteger("ID_ELEMENT");
            if (!znajdzUrzadzenie(typKontenera, idKontenera) && Id() != urzadzenie->UrzadzenieParentID())
                FUrzadzenieArray.push_back(std::make_unique<TUrzadzenie>(
                    FDataModule, FSchema, idKontenera, typKontenera, q.Field("ELEMENT"), this));
        }
    }
    return urzadzenie->AddGniazdo(APortId, AGniazdoId, AGniazdoSchemaTypeId, APortNr, AGniazdoNr, false);
}

TWezel* TWezel::FindWezel(int AId) const {
    for (const TWezel* wezel = this; wezel; wezel = wezel->NextWezel())
        for (const auto& swiatlowod : wezel->SwiatlowodArray())
            if (TWezel* znaleziony = swiatlowod->FindWezelByIDWezel(AId))
                return znaleziony;
    return nullptr;
}

bool TWezel::FindGniazdo(const TGniazdo* AGniazdo) const {
    return std::any_of(FUrzadzenieArray.begin(), FUrzadzenieArray.end(),
                       [AGniazdo](const auto& urzadzenie) { return urzadzenie->FindGniazdo(AGniazdo); });
}

double TWezel::GetMinY() const {
    double wynik = FRect.Bottom;
    for (const auto& swiatlowod : FSwiatlowodArray)
        wynik = std::min(wynik, swiatlowod->GetMinY());
    return wynik;
}

int TWezel::GetWezlyPrzechodzaceCount() const {
    int wynik = 0;
    for (const auto& swiatlowod : FSwiatlowodArray) {
        const int liczba = static_cast<int>(swiatlowod->WezelArray().size());
        if (liczba > 1)
            wynik = std::max(wynik, liczba);
    }
    return wynik;
}

bool TWezel::IsWlokno1Segmentu(const TWlokno* AWlokno) const {
    if (!AWlokno)
        return false;
    return std::any_of(FWlokno2Array.begin(), FWlokno2Array.end(), [AWlokno](const TWlokno* wlokno) {
        return wlokno != AWlokno && wlokno->Swiatlowod() == AWlokno->Swiatlowod() &&
               wlokno->Nr() == AWlokno->Nr();
    });
}

bool TWezel::IsPrzelotowy() const {
    return FWlokno2Array.empty() &&
           std::none_of(FWlokno1Array.begin(), FWlokno1Array.end(),
                        [this](const TWlokno* wlokno) { return wlokno->Wezel2() == this; });
}

namespace {

int GetFieldId(const TOracleQuery& AQuery, const std::string& AKolumna) {
    return AQuery.FieldIsNull(AKolumna) ? -1 : AQuery.FieldAsInteger(AKolumna);
}

// Appends a decimal id to a list of ids.
void Dopisz(std::string& ALista, int AId, const char* ASeparator = ",") {
    if (!ALista.empty())
        ALista += ASeparator;
    ALista += std::to_string(AId);
}

} // namespace

bool TWezel::PrepareSwiatlowody(TWezel* AWezelParent) {
    // The discovery of a whole drawing starts at the main cable's first node: far sockets
    // used by an earlier drawing in this process must not hide fibres of this one.
    if (FFirstWezel)
        Wspolne().ObsluzoneGniazda.clear();

    // Devices added during a pass (far ends of patchcords, containers, other splitters)
    // and devices sent back by a patchcord within themselves wait for the next pass.
    while (!AllUrzadzeniaPrepared()) {
        const std::size_t liczba = FUrzadzenieArray.size();
        for (std::size_t i = 0; i < liczba; ++i) {
            TUrzadzenie* urzadzenie = FUrzadzenieArray[i].get();
            if (!urzadzenie->Prepared() && !PrepareUrzadzenie(urzadzenie, AWezelParent))
                return false;
        }
    }
    UporzadkujSplittery();
    return !Wspolne().SpawyPlanowane || PrepareSpawyPlanowane(AWezelParent);
}

bool TWezel::PrepareUrzadzenie(TUrzadzenie* AUrzadzenie, TWezel* AWezelParent) {
    AUrzadzenie->FPrepared = true;
    std::string gniazda;
    std::string wlokna;
    for (const auto& port : AUrzadzenie->PortArray())
        for (const TGniazdo* gniazdo : {port->Gniazdo(), port->GniazdoEx()})
            if (gniazdo && !gniazdo->IsSpawPlanowany())
                AddGniazdoToLists(gniazdo, gniazda, wlokna);

    if (!gniazda.empty()) {
        if (!PrepareWloknaUrzadzenia(AUrzadzenie, gniazda, wlokna, AWezelParent))
            return false;
        if (Wspolne().Patchcordy && !AUrzadzenie->PatchcordPrepared())
            PreparePatchcordyUrzadzenia(AUrzadzenie, gniazda);
    }
    return AUrzadzenie->SchemaType() != tsSplitter || PrepareSplitter(AUrzadzenie, AWezelParent);
}

void TWezel::AddGniazdoToLists(const TGniazdo* AGniazdo, std::string& AGniazda, std::string& AWlokna) const {
    if (AGniazdo->Wlokno1() && !AGniazdo->Wlokno2()) {
        Dopisz(AGniazda, AGniazdo->Id());
        Dopisz(AWlokna, AGniazdo->Wlokno1()->Id());
    } else if (AGniazdo->Wlokno2() && !AGniazdo->Wlokno1()) {
        Dopisz(AGniazda, AGniazdo->Id());
        Dopisz(AWlokna, AGniazdo->Wlokno2()->Id());
    } else if (AGniazdo->SpawTegoSamegoKabla() && AGniazdo->Wlokno2()) {
        Dopisz(AWlokna, AGniazdo->Wlokno2()->Id());
    } else if (!AGniazdo->Wlokno1() && !AGniazdo->Wlokno2() && GniazdoMaPatchcord(AGniazdo)) {
        Dopisz(AGniazda, AGniazdo->Id());
        if (AWlokna.empty())
            AWlokna = "-1"; // excludes no fibre
    }
}

bool TWezel::GniazdoMaPatchcord(const TGniazdo* AGniazdo) const {
    return std::any_of(FPatchcordArray.begin(), FPatchcordArray.end(), [AGniazdo](const auto& patchcord) {
        return patchcord->Gniazdo1() == AGniazdo || patchcord->Gniazdo2() == AGniazdo;
    });
}

bool TWezel::AllUrzadzeniaPrepared() const {
    return std::all_of(FUrzadzenieArray.begin(), FUrzadzenieArray.end(),
                       [](const auto& urzadzenie) { return urzadzenie->Prepared(); });
}

bool TWezel::PrepareWloknaUrzadzenia(TUrzadzenie* AUrzadzenie, const std::string& AGniazda,
                                     const std::string& AWlokna, TWezel* AWezelParent) {
    TOracleQuery& q = FDataModule->qWlokna;
    TOtwarteZapytanie zamkniecie(q);
    q.SetNull("ID_SWIATLOWOD");
    q.SetNull("ID_WEZEL");
    q.SetSubstitution("GNIAZDA", AGniazda);
    q.SetSubstitution("WLOKNA", AWlokna);
    q.SetSubstitution("WLOKNA_SPAWOW_PLANOWANYCH", "-1");
    std::set<std::string>& obsluzone = Wspolne().ObsluzoneGniazda;
    for (q.Execute(); !q.Eof(); q.Next()) {
        const bool bliska1 = AUrzadzenie->FindGniazdo(GetFieldId(q, "ID_GNIAZDO_1")) != nullptr;
        const std::string bliska = bliska1 ? "1" : "2";
        const std::string daleka = bliska1 ? "2" : "1";
        // A far socket already used leads back into what has been drawn.
        const std::string gniazdoDalekie = q.Field("ID_GNIAZDO_" + daleka);
        if (gniazdoDalekie != "-1" && obsluzone.count(gniazdoDalekie))
            continue;
        const TKoniecWlokna koniec = PrepareKoniecWlokna(AUrzadzenie, q, bliska, daleka);
        if (!gniazdoDalekie.empty())
            obsluzone.insert(gniazdoDalekie);
        if (!DodajWlokno(koniec, q, AWezelParent, true))
            return false;
    }
    return true;
}

void TWezel::PreparePatchcordyUrzadzenia(TUrzadzenie* AUrzadzenie, const std::string& AGniazda) {
    TOracleQuery& q = FDataModule->qPatchcordy;
    TOtwarteZapytanie zamkniecie(q);
    q.SetSubstitution("GNIAZDA", AGniazda);
    for (q.Execute(); !q.Eof(); q.Next()) {
        const bool bliska1 = AUrzadzenie->FindGniazdo(GetFieldId(q, "ID_GNIAZDO_1")) != nullptr;
        const auto [bliskie, dalekie] =
            PreparePatchcord(AUrzadzenie, q, bliska1 ? "1" : "2", bliska1 ? "2" : "1");
        // A patchcord within the device: search the device once more, now with the
        // patched sockets that carry no fibre.
        if (bliskie && dalekie && bliskie->Urzadzenie() == dalekie->Urzadzenie()) {
            AUrzadzenie->FPatchcordPrepared = true;
            AUrzadzenie->FPrepared = false;
        }
    }
}

TWezel::TKoniecWlokna TWezel::PrepareKoniecWlokna(TUrzadzenie* AUrzadzenie, const TOracleQuery& AQuery,
                                                  const std::string& ABliska, const std::string& ADaleka) {
    auto pole = [&](const std::string& ANazwa) { return AQuery.Field(ANazwa + ADaleka); };
    auto liczba = [&](const std::string& ANazwa) { return AQuery.FieldAsInteger(ANazwa + ADaleka); };

    TKoniecWlokna wynik;
    const int idWezla = liczba("ID_WEZEL_");
    wynik.Swiatlowod = FindOrAddSwiatlowod(
        AQuery.FieldAsInteger("ID_SWIATLOWOD"), AQuery.FieldAsInteger("ID_WLOKNO"), idWezla,
        AQuery.Field("NR"), AQuery.Field("NR_WLOKNO"), AQuery.Field("NR_ODCINKA"), AQuery.Field("NAZWA"));
    wynik.Wezel = wynik.Swiatlowod->FindWezelByIDWezel(idWezla);
    if (!wynik.Wezel)
        wynik.Wezel = wynik.Swiatlowod->AddWezel(liczba("ID_ELEMENT_"), idWezla,
                                                 MapujTypSchematu(liczba("ID_TYP_SCHEMA_WEZEL_")),
                                                 pole("ELEMENT_"), 0, 0, 0);
    const int idBliskiego = GetFieldId(AQuery, "ID_GNIAZDO_" + ABliska);
    if (idBliskiego > -1)
        wynik.GniazdoBliskie = AUrzadzenie->FindGniazdo(idBliskiego);
    const int idDalekiego = GetFieldId(AQuery, "ID_GNIAZDO_" + ADaleka);
    if (idDalekiego > -1)
        wynik.GniazdoDalekie = wynik.Wezel->AddGniazdo(
            liczba("ID_URZADZENIE_"), liczba("ID_PORT_"), idDalekiego,
            MapujTypSchematu(liczba("ID_TYP_SCHEMA_URZADZENIE_")), MapujTypGniazda(liczba("ID_TYP_GNIAZDA_")),
            pole("NR_URZADZENIE_"), pole("NR_PORT_"), pole("NR_GNIAZDO_"));
    return wynik;
}

bool TWezel::DodajWlokno(const TKoniecWlokna& AKoniec, const TOracleQuery& AQuery, TWezel* AWezelParent,
                         bool AZTrasaIPaskiem) {
    if (!AKoniec.Swiatlowod)
        return true;
    const bool dodane = AKoniec.Swiatlowod->AddNewWlokno(
        AQuery.FieldAsInteger("ID_WLOKNO"), AQuery.FieldAsInteger("STATUS_EKSPLOATACJI"),
        AQuery.Field("NR_WLOKNO"), AQuery.Field("NR_ODCINKA"), AQuery.Field("TUBA"),
        AZTrasaIPaskiem ? AQuery.Field("TRASA") : std::string(), AQuery.FieldAsInteger("KOLOR"),
        AQuery.FieldAsInteger("KOLORTUBY"), AKoniec.GniazdoBliskie, AKoniec.GniazdoDalekie, AWezelParent,
        this, AKoniec.Wezel, AQuery.FieldAsInteger("ID_WEZEL_1"), AQuery.FieldAsInteger("ID_WEZEL_2"),
        AZTrasaIPaskiem && AQuery.FieldAsInteger("B_PASEK") == 1);
    if (!dodane)
        Wspolne().NrSwiatlowoduZBledem = AKoniec.Swiatlowod->Nr();
    return dodane;
}

TSwiatlowod* TWezel::FindOrAddSwiatlowod(int AId, int AIdWlokna, int AWezelID, const std::string& ANr,
                                         const std::string& ANrWlokna, const std::string& ANrOdcinka,
                                         const std::string& ANazwa) {
    // The same database cable can leave the node more than once; each time it is a branch
    // cable of its own, told apart by the fibre or by the far node.
    for (const auto& swiatlowod : FSwiatlowodArray) {
        if (swiatlowod->Id() != AId)
            continue;
        if (swiatlowod->IsMain())
            return swiatlowod.get();
        if (const TWlokno* wlokno = swiatlowod->FindWloknoByNr(ANrWlokna, ANrOdcinka)) {
            if (wlokno->Id() == AIdWlokna)
                return swiatlowod.get();
        } else if (swiatlowod->FindWezelByIDWezel(AWezelID) ||
                   std::any_of(swiatlowod->WezelDuplikatArray().begin(),
                               swiatlowod->WezelDuplikatArray().end(),
                               [AWezelID](const TWezel* wezel) { return wezel->WezelID() == AWezelID; })) {
            return swiatlowod.get();
        }
    }

    TWezelInfoArray trasa;
    {
        TOracleQuery& q = FDataModule->qWezelKabel;
        TOtwarteZapytanie zamkniecie(q);
        q.SetVariable("ID_SWIATLOWOD", AId);
        q.SetVariable("ID_WEZEL_PARENT", FWezelID);
        for (q.Execute(); !q.Eof(); q.Next()) {
            TWezelInfo info;
            info.Id = q.FieldAsInteger("ID_ELEMENT");
            info.IdWezelKabel = q.FieldAsInteger("ID");
            info.Zapas1 = q.FieldAsInteger("ZAPAS_1");
            info.Zapas2 = q.FieldAsInteger("ZAPAS_2");
            trasa.push_back(info);
        }
    }
    FSwiatlowodArray.push_back(
        std::make_unique<TSwiatlowod>(FDataModule, FSchema, AId, ANr, FNr, ANazwa, trasa));
    TSwiatlowod* wynik = FSwiatlowodArray.back().get();
    wynik->SetParentWezel(this);
    return wynik;
}

std::pair<TGniazdo*, TGniazdo*> TWezel::PreparePatchcord(TUrzadzenie* AUrzadzenie, const TOracleQuery& AQuery,
                                                         const std::string& ABliska,
                                                         const std::string& ADaleka) {
    auto pole = [&](const std::string& ANazwa) { return AQuery.Field(ANazwa + ADaleka); };
    auto liczba = [&](const std::string& ANazwa) { return AQuery.FieldAsInteger(ANazwa + ADaleka); };

    TGniazdo* bliskie = nullptr;
    TGniazdo* dalekie = nullptr;
    const int idBliskiego = GetFieldId(AQuery, "ID_GNIAZDO_" + ABliska);
    if (idBliskiego > -1)
        bliskie = AUrzadzenie->FindGniazdo(idBliskiego);
    // Both ends of a patchcord are in this node.
    const int idDalekiego = GetFieldId(AQuery, "ID_GNIAZDO_" + ADaleka);
    if (idDalekiego > -1)
        dalekie = AddGniazdo(liczba("ID_URZADZENIE_"), liczba("ID_PORT_"), idDalekiego,
                             MapujTypSchematu(liczba("ID_TYP_SCHEMA_URZADZENIE_")),
                             MapujTypGniazda(liczba("ID_TYP_GNIAZDA_")), pole("NR_URZADZENIE_"),
                             pole("NR_PORT_"), pole("NR_GNIAZDO_"));
    FindOrAddPatchcord(AQuery.FieldAsInteger("ID_PATCHCORD"), AQuery.Field("SYMBOL"), bliskie, dalekie,
                       AUrzadzenie);
    return {bliskie, dalekie};
}

TPatchcord* TWezel::FindOrAddPatchcord(int AId, const std::string& ASymbol, TGniazdo* AGniazdo1,
                                       TGniazdo* AGniazdo2, TUrzadzenie* AUrzadzenie) {
    for (const auto& patchcord : FPatchcordArray)
        if (patchcord->Id() == AId && patchcord->Nr() == ASymbol)
            return patchcord.get();
    FPatchcordArray.push_back(
        std::make_unique<TPatchcord>(FSchema, AId, ASymbol, AGniazdo1, AGniazdo2, AUrzadzenie));
    return FPatchcordArray.back().get();
}

bool TWezel::PrepareSplitter(TUrzadzenie* AUrzadzenie, TWezel* AWezelParent) {
    TUrzadzenie* const d = AUrzadzenie;
    if (d->PortArray().empty() || !d->PortArray()[0]->Gniazdo())
        return true;

    // Fibres at the splitter's own ports.
    {
        TOracleQuery& q = FDataModule->qWloknaSplitera;
        TOtwarteZapytanie zamkniecie(q);
        q.SetVariable("ID_GNIAZDO", d->PortArray()[0]->Gniazdo()->Id());
        for (q.Execute(); !q.Eof(); q.Next()) {
            const int idWezla1 = q.FieldAsInteger("ID_WEZEL_1");
            const int idWezla2 = q.FieldAsInteger("ID_WEZEL_2");
            if (idWezla1 == idWezla2)
                break; // the rest of the rows is not used
            if (FWezelID != idWezla1 && FWezelID != idWezla2)
                continue;
            const std::string bliska = FWezelID == idWezla1 ? "1" : "2";
            const std::string daleka = FWezelID == idWezla1 ? "2" : "1";
            d->AddGniazdo(q.FieldAsInteger("ID_PORT_" + bliska), q.FieldAsInteger("ID_GNIAZDO_" + bliska),
                          MapujTypGniazda(q.FieldAsInteger("ID_TYP_GNIAZDA_" + bliska)),
                          q.Field("NR_PORT_" + bliska), q.Field("NR_GNIAZDO_" + bliska), FFirstWezel);
            const TGniazdo* wlasne = d->FindGniazdo(q.FieldAsInteger("ID_GNIAZDO_" + bliska));
            if (wlasne && (wlasne->Wlokno1() || wlasne->Wlokno2()))
                continue;
            if (!DodajWlokno(PrepareKoniecWlokna(d, q, bliska, daleka), q, AWezelParent, false))
                return false;
        }
    }

    TGniazdoInfoArray gniazda;
    {
        TOracleQuery& q = FDataModule->qGetGniazdaSplitera;
        TOtwarteZapytanie zamkniecie(q);
        q.SetVariable("ID_URZADZENIE", d->Id());
        for (q.Execute(); !q.Eof(); q.Next())
            gniazda.push_back(
                {q.FieldAsInteger("ID_PORT"), q.Field("NR_PORT"), q.FieldAsInteger("ID"), q.Field("NR")});
    }

    auto gniazdoSplitera = [&](const TGniazdoInfo& I) {
        return AddGniazdo(d->Id(), I.PortId, I.GniazdoId, tsSplitter, tsGniazdoZlacze, d->Nr(), I.PortNr,
                          I.GniazdoNr);
    };
    auto gniazdoInnegoSplitera = [&](const TOracleQuery& q) {
        return AddGniazdo(q.FieldAsInteger("ID_URZADZENIE"), q.FieldAsInteger("ID_PORT"),
                          q.FieldAsInteger("ID_GNIAZDO"), tsSplitter, tsGniazdoZlacze,
                          q.Field("NR_URZADZENIE"), q.Field("NR_PORT"), q.Field("NR_GNIAZDO"));
    };
    for (const TGniazdoInfo& I : gniazda) {
        const std::string g = std::to_string(I.GniazdoId);
        {
            TOracleQuery& q = FDataModule->qWloknaMiedzySpliterami;
            TOtwarteZapytanie zamkniecie(q);
            q.SetVariable("ID_GNIAZDO", I.GniazdoId);
            for (q.Execute(); !q.Eof(); q.Next()) {
                TGniazdo* gniazdo1 = gniazdoSplitera(I);
                TGniazdo* gniazdo2 = gniazdoInnegoSplitera(q);
                int idWlokna = -1;
                {
                    TOracleQuery& t = FDataModule->qTemp;
                    TOtwarteZapytanie zamkniecieTemp(t);
                    t.SetSQL("select ID from URZADZENIE_WLOKNO where ID_URZADZENIE=" +
                             std::to_string(q.FieldAsInteger("ID_URZADZENIE")) + " and (ID_GNIAZDO_1=" + g +
                             " or ID_GNIAZDO_2=" + g + ")");
                    t.Execute();
                    if (!t.Eof())
                        idWlokna = t.FieldAsInteger("ID");
                }
                if (idWlokna != -1)
                    FWloknoMiedzySpliteramiArray.push_back(
                        std::make_unique<TWloknoMiedzySpliterami>(FSchema, idWlokna, gniazdo1, gniazdo2));
            }
        }
        {
            TOracleQuery& q = FDataModule->qPatchcordMiedzySpliterami;
            TOtwarteZapytanie zamkniecie(q);
            q.SetVariable("ID_GNIAZDO", I.GniazdoId);
            for (q.Execute(); !q.Eof(); q.Next()) {
                TGniazdo* gniazdo1 = gniazdoSplitera(I);
                TGniazdo* gniazdo2 = gniazdoInnegoSplitera(q);
                const std::string u = std::to_string(q.FieldAsInteger("ID_URZADZENIE"));
                const std::string warunek = "AND (ID_GNIAZDO_1 = " + g + " OR ID_GNIAZDO_2 = " + g + " )";
                TOracleQuery& t = FDataModule->qTemp;
                TOtwarteZapytanie zamkniecieTemp(t);
                t.SetSQL("SELECT * FROM TRASA_SW_POL WHERE ID_WEZEL_SW_1=(SELECT ID FROM WEZEL WHERE "
                         "ID_ELEMENT = " +
                         u + " AND ID_TYP_WEZLA = 5 )\n" + warunek +
                         "\nUNION\n"
                         "SELECT * FROM TRASA_SW_POL WHERE ID_WEZEL_SW_2=(SELECT ID FROM WEZEL WHERE "
                         "ID_ELEMENT = " +
                         u + " AND ID_TYP_WEZLA = 5 )\n" + warunek);
                t.Execute();
                if (!t.Eof() && t.FieldAsInteger("ID_PATCHCORD") != 0)
                    d->WezelParent()->FindOrAddPatchcord(t.FieldAsInteger("ID_PATCHCORD"), t.Field("SYMBOL"),
                                                         gniazdo1, gniazdo2, d);
            }
        }
    }

    // Free ports are shown only for splitters registered so.
    if (Wspolne().WolnePortySplittera && d->IdKartotekaUrzadzenia() == -3)
        for (const TGniazdoInfo& I : gniazda)
            if (!d->FindGniazdo(I.GniazdoId))
                gniazdoSplitera(I);

    // The input port first, the outputs in the order of their numbers.
    const std::string klucz = KluczPortuWejsciowego(d->Id(), *FDataModule);
    TPort* wejscie = nullptr;
    for (const auto& port : d->PortArray())
        if (RowneBezWielkosciLiter(port->Nr() + std::to_string(port->Id()), klucz))
            wejscie = port.get();
    std::vector<TPort*> wyjscia;
    for (const auto& port : d->PortArray())
        if (port.get() != wejscie)
            wyjscia.push_back(port.get());
    std::vector<TPort*> kolejnosc = SortujPorty(wyjscia, *FDataModule);
    if (wejscie)
        kolejnosc.insert(kolejnosc.begin(), wejscie);
    std::vector<std::unique_ptr<TPort>> porty;
    for (TPort* port : kolejnosc)
        for (auto& wlasny : d->FPortArray)
            if (wlasny.get() == port)
                porty.push_back(std::move(wlasny));
    d->FPortArray = std::move(porty);

    const auto& porty2 = d->PortArray();
    if (!porty2.empty() && porty2[0]->Gniazdo() && porty2[0]->Gniazdo()->Wlokno1())
        d->FNrWloknaWejsciowegoSplitera = porty2[0]->Gniazdo()->Wlokno1()->Nr();
    for (std::size_t i = 1; i < porty2.size(); ++i)
        d->AddWloknoSplitera(porty2[0]->Gniazdo(), porty2[i]->Gniazdo());
    return true;
}

void TWezel::UporzadkujSplittery() {
    // The splitter with the smallest input fibre takes the place of the first splitter;
    // the others keep their order.
    std::size_t pierwszy = FUrzadzenieArray.size();
    std::string najmniejszy;
    for (std::size_t i = 0; i < FUrzadzenieArray.size(); ++i) {
        const TUrzadzenie& urzadzenie = *FUrzadzenieArray[i];
        if (urzadzenie.SchemaType() != tsSplitter)
            continue;
        if (pierwszy == FUrzadzenieArray.size()) {
            pierwszy = i;
            najmniejszy = urzadzenie.NrWloknaWejsciowegoSplitera();
            continue;
        }
        const std::string& nr = urzadzenie.NrWloknaWejsciowegoSplitera();
        if (!nr.empty() && (najmniejszy.empty() || PorownajNumery(nr, najmniejszy) < 0)) {
            najmniejszy = nr;
            std::swap(FUrzadzenieArray[i], FUrzadzenieArray[pierwszy]);
        }
    }
}

bool TWezel::PrepareSpawyPlanowane(TWezel* AWezelParent) {
    for (std::size_t i = 0; i < FUrzadzenieArray.size(); ++i) {
        TUrzadzenie* d = FUrzadzenieArray[i].get();
        std::string wlokna;
        for (const auto& port : d->PortArray())
            for (const TGniazdo* gniazdo : {port->Gniazdo(), port->GniazdoEx()})
                if (gniazdo && gniazdo->IsSpawPlanowany() && !gniazdo->Wlokno2())
                    Dopisz(wlokna, gniazdo->IDWlokno2SpawuPlanowanego(), ", ");
        if (wlokna.empty())
            continue;

        TOracleQuery& q = FDataModule->qWlokna;
        TOtwarteZapytanie zamkniecie(q);
        q.SetNull("ID_SWIATLOWOD");
        q.SetNull("ID_WEZEL");
        q.SetSubstitution("GNIAZDA", "-1");
        q.SetSubstitution("WLOKNA", "-1");
        q.SetSubstitution("WLOKNA_SPAWOW_PLANOWANYCH", wlokna);
        for (q.Execute(); !q.Eof(); q.Next()) {
            TKoniecWlokna koniec = PrepareKoniecWlokna(d, q, "1", "2");
            // The planned fibre is drawn to the socket of its planned splice.
            {
                TOracleQuery& t = FDataModule->qTemp;
                TOtwarteZapytanie zamkniecieTemp(t);
                const std::string w = std::to_string(q.FieldAsInteger("ID_WLOKNO"));
                t.SetSQL(
                    "select ID_GNIAZDO_1, ID_WLOKNO_1, ID_WLOKNO_2 from TRASA_SW_POL where (ID_STATUS=2) And "
                    "( (ID_WLOKNO_1 = " +
                    w + ") Or (ID_WLOKNO_2 = " + w + ") )");
                t.Execute();
                if (!t.Eof())
                    koniec.GniazdoBliskie = d->FindGniazdo(t.FieldAsInteger("ID_GNIAZDO_1"));
            }
            if (koniec.GniazdoBliskie && !DodajWlokno(koniec, q, AWezelParent, true))
                return false;
        }
    }
    return true;
}

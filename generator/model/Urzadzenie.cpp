#include "Urzadzenie.h"

#include <string>
#include <utility>

#include "OtwarteZapytanie.h"
#include "QsDataModule.h"
#include "Swiatlowod.h"
#include "TypySchematu.h"
#include "Wezel.h"
#include "Wlokno.h"

// ---------------------------------------------------------------- TGniazdo

TGniazdo::TGniazdo(std::shared_ptr<IOLESchema> ASchema, int AId, int AWezelID, int ASchemaType,
                   const std::string& ANr, TPort* APortParent)
    : TElementSchematu(std::move(ASchema), AId, AWezelID, ASchemaType, ANr, ""), FPortParent(APortParent) {}

TUrzadzenie* TGniazdo::Urzadzenie() const {
    return FPortParent ? FPortParent->UrzadzenieParent() : nullptr;
}

void TGniazdo::SetWlokno1(TWlokno* AWlokno) {
    FWlokno1 = AWlokno;
    // Internal splitter fibres have no cable and never make a segment.
    if (AWlokno && AWlokno->Swiatlowod() && Urzadzenie())
        Urzadzenie()->FindGniazdoSegmentu2(this);
}

void TGniazdo::SetWlokno2(TWlokno* AWlokno) {
    FWlokno2 = AWlokno;
    if (AWlokno && AWlokno->Swiatlowod() && Urzadzenie())
        Urzadzenie()->FindGniazdoSegmentu1(this);
}

TWlokno* TGniazdo::OdejscieSegmentu() const {
    return IsSpawSegmentuDrugiego() ? FWlokno1 : FWlokno2;
}

bool TGniazdo::IsSpaw() const {
    return FSchemaType == tsGniazdoSpaw;
}

bool TGniazdo::IsGniazdoPrzelacznicy() const {
    const TUrzadzenie* urzadzenie = Urzadzenie();
    return urzadzenie && urzadzenie->SchemaType() == tsPrzelacznica && !IsSpaw();
}

bool TGniazdo::IsPortWejsciowySplitera() const {
    const TUrzadzenie* urzadzenie = Urzadzenie();
    return urzadzenie && urzadzenie->SchemaType() == tsSplitter && !urzadzenie->PortArray().empty() &&
           urzadzenie->PortArray()[0]->Gniazdo() == this;
}

bool TGniazdo::IsPortWyjsciowySplitera() const {
    const TUrzadzenie* urzadzenie = Urzadzenie();
    if (!urzadzenie || urzadzenie->SchemaType() != tsSplitter)
        return false;
    const auto& porty = urzadzenie->PortArray();
    for (std::size_t i = 1; i < porty.size(); ++i)
        if (porty[i]->Gniazdo() == this)
            return true;
    return false;
}

bool TGniazdo::IsSpawSegmentu() const {
    const TUrzadzenie* urzadzenie = Urzadzenie();
    const TWezel* wezel = urzadzenie ? urzadzenie->WezelParent() : nullptr;
    if (!wezel || wezel->ParentWezel() || wezel->IsFirstWezel())
        return false;
    return FGniazdoSegmentu1 || FGniazdoSegmentu2 || FDwaWloknaWychodzace;
}

bool TGniazdo::IsSpawSegmentuDrugiego() const {
    const TUrzadzenie* urzadzenie = Urzadzenie();
    const TWezel* wezel = urzadzenie ? urzadzenie->WezelParent() : nullptr;
    if (!wezel || wezel->ParentWezel())
        return false;
    return FGniazdoSegmentu1 || (FWlokno1 && FWlokno1->PointArray().empty() && IsSpawSegmentu() && FWlokno2);
}

// ---------------------------------------------------------------- TPort

TPort::TPort(std::shared_ptr<IOLESchema> ASchema, int AId, const std::string& ANr,
             TUrzadzenie* AUrzadzenieParent)
    : TElementSchematu(std::move(ASchema), AId, -1, tsPort, ANr, ""), FUrzadzenieParent(AUrzadzenieParent) {}

TGniazdo* TPort::AddGniazdo(int AGniazdoID, int ASchemaTypeId, const std::string& AGniazdoNr) {
    if (FGniazdo && FGniazdo->Id() == AGniazdoID)
        return FGniazdo.get();
    if (FGniazdoEx && FGniazdoEx->Id() == AGniazdoID)
        return FGniazdoEx.get();
    std::unique_ptr<TGniazdo>& miejsce = !FGniazdo ? FGniazdo : FGniazdoEx;
    if (miejsce)
        return nullptr; // a port holds at most two sockets
    miejsce = std::make_unique<TGniazdo>(FSchema, AGniazdoID, -1, ASchemaTypeId, AGniazdoNr, this);
    return miejsce.get();
}

bool TPort::IsSpaw() const {
    return FGniazdo && FGniazdo->IsSpaw();
}

// ---------------------------------------------------------------- TUrzadzenie

TUrzadzenie::TUrzadzenie(TdmKabel* ADataModule, std::shared_ptr<IOLESchema> ASchema, int AId, int ASchemaType,
                         const std::string& ANr, TWezel* AWezelParent)
    : TElementSchematu(std::move(ASchema), AId, 0, ASchemaType, ANr, ""), FDataModule(ADataModule),
      FWezelParent(AWezelParent) {
    TOracleQuery& q = FDataModule->qTemp;
    TOtwarteZapytanie zamkniecie(q);
    const std::string id = std::to_string(AId);
    bool zapytano = true;
    if (ASchemaType == tsSplitter) {
        q.SetSQL("select t.nazwa as utyp, tum.nazwa as umodel, k.id as kartoteka, u.id_status as status, "
                 "u.id_Wezel from urzadzenie u\n"
                 "left join typ_urzadzenia_model tum on tum.id = u.id_typ_urzadzenia_model\n"
                 "left join typ_urzadzenia t on t.id = u.id_typ_urzadzenia\n"
                 "left join kartoteka_urzadzen k on u.ID_kartoteka_urzadzen = k.id \n"
                 "where u.id = " +
                 id);
        q.Execute();
        if (!q.Eof()) {
            FOznaczenie = q.Field("utyp") + " " + q.Field("umodel");
            FIdKartotekaUrzadzenia = q.FieldAsInteger("kartoteka");
        }
    } else if (ASchemaType == tsMufa) {
        q.SetSQL("select tm.Nazwa as utyp, m.id_status as status, m.id_wezel from mufa m\n"
                 "left join typ_mufy tm on m.id_typ_mufy = tm.id where m.id = " +
                 id);
        q.Execute();
        if (!q.Eof())
            FOznaczenie = q.Field("utyp");
    } else if (ASchemaType == tsPrzelacznica) {
        q.SetSQL("select tp.Nazwa as utyp, p.id_status as status, p.id_wezel from Przelacznica p\n"
                 "left join typ_przelacznicy tp on p.id_typ_przelacznicy = tp.id where p.id = " +
                 id);
        q.Execute();
        if (!q.Eof())
            FOznaczenie = q.Field("utyp");
    } else {
        // Other kinds have no table of their own: they keep status 0 and node row 0
        // rather than reading whatever the shared query held before.
        zapytano = false;
    }
    if (zapytano && !q.Eof()) {
        FStatus = q.FieldAsInteger("status");
        FWezelID = q.FieldAsInteger("id_wezel");
    }
    q.SetSQL("select * from wezel where id = " + std::to_string(FWezelID));
    q.Execute();
    if (!q.Eof())
        FUrzadzenieParentID = q.FieldAsInteger("ID_ELEMENT");
}

TUrzadzenie::~TUrzadzenie() {
    FPortArray.clear();
    FWloknoSpliteraArray.clear();
}

TGniazdo* TUrzadzenie::AddGniazdo(int APortId, int AGniazdoId, int AGniazdoSchemaTypeId,
                                  const std::string& APortNr, const std::string& AGniazdoNr, bool AFirst) {
    TPort* port = nullptr;
    for (const auto& p : FPortArray)
        if (p->Id() == APortId) {
            port = p.get();
            break;
        }
    if (!port) {
        auto nowy = std::make_unique<TPort>(FSchema, APortId, APortNr, this);
        port = nowy.get();
        FPortArray.insert(AFirst ? FPortArray.begin() : FPortArray.end(), std::move(nowy));
    }
    return port->AddGniazdo(AGniazdoId, AGniazdoSchemaTypeId, AGniazdoNr);
}

TGniazdo* TUrzadzenie::FindGniazdo(int AGniazdoID) const {
    for (const auto& port : FPortArray) {
        if (port->Gniazdo() && port->Gniazdo()->Id() == AGniazdoID)
            return port->Gniazdo();
        if (port->GniazdoEx() && port->GniazdoEx()->Id() == AGniazdoID)
            return port->GniazdoEx();
    }
    return nullptr;
}

bool TUrzadzenie::FindGniazdo(const TGniazdo* AGniazdo) const {
    if (!AGniazdo)
        return false;
    for (const auto& port : FPortArray)
        if (port->Gniazdo() == AGniazdo || port->GniazdoEx() == AGniazdo)
            return true;
    return false;
}

namespace {

// Both fibres lie on the same cable object (a missing fibre never does).
bool TenSamKabel(const TWlokno* A, const TWlokno* B) {
    return A && B && A->Swiatlowod() == B->Swiatlowod();
}

// The same fibre of the same database cable: cable ids and number texts equal.
bool TenSamNumerWlokna(const TWlokno* A, const TWlokno* B) {
    return A->Swiatlowod() && B->Swiatlowod() && A->Swiatlowod()->Id() == B->Swiatlowod()->Id() &&
           A->Nr() == B->Nr();
}

} // namespace

void TUrzadzenie::FindGniazdoSegmentu1(TGniazdo* AGniazdo) {
    if (!AGniazdo->IsSpaw() || !AGniazdo->Wlokno2() || AGniazdo->GniazdoSegmentu2() ||
        TenSamKabel(AGniazdo->Wlokno1(), AGniazdo->Wlokno2()))
        return;
    for (const auto& port : FPortArray) {
        TGniazdo* kandydat = port->Gniazdo();
        if (kandydat && kandydat != AGniazdo && kandydat->IsSpaw() && kandydat->Wlokno1() &&
            TenSamNumerWlokna(kandydat->Wlokno1(), AGniazdo->Wlokno2())) {
            kandydat->FGniazdoSegmentu2 = AGniazdo;
            AGniazdo->FGniazdoSegmentu1 = kandydat;
            return;
        }
    }
}

void TUrzadzenie::FindGniazdoSegmentu2(TGniazdo* AGniazdo) {
    if (!AGniazdo->IsSpaw() || !AGniazdo->Wlokno1() || AGniazdo->GniazdoSegmentu1() ||
        TenSamKabel(AGniazdo->Wlokno1(), AGniazdo->Wlokno2()))
        return;
    for (const auto& port : FPortArray) {
        TGniazdo* kandydat = port->Gniazdo();
        if (kandydat && kandydat != AGniazdo && kandydat->IsSpaw() && kandydat->Wlokno2() &&
            TenSamNumerWlokna(kandydat->Wlokno2(), AGniazdo->Wlokno1())) {
            kandydat->FGniazdoSegmentu1 = AGniazdo;
            AGniazdo->FGniazdoSegmentu2 = kandydat;
            return;
        }
    }
}

void TUrzadzenie::AddWloknoSplitera(TGniazdo* AGniazdo1, TGniazdo* AGniazdo2) {
    FWloknoSpliteraArray.push_back(std::make_unique<TWlokno>(FSchema, -1, 0, AGniazdo1, AGniazdo2, nullptr,
                                                             nullptr, "", "", "", "", 0, 0, nullptr, false));
}

TPortArray TUrzadzenie::GetSpawyPrzelacznicy() const {
    TPortArray wynik;
    if (FSchemaType == tsPrzelacznica)
        for (const auto& port : FPortArray)
            if (port->IsSpaw())
                wynik.push_back(port.get());
    return wynik;
}

TPortArray TUrzadzenie::GetPortyPrzelacznicy() const {
    TPortArray wynik;
    if (FSchemaType == tsPrzelacznica)
        for (const auto& port : FPortArray)
            if (!port->IsSpaw())
                wynik.push_back(port.get());
    return wynik;
}

TPortArray TUrzadzenie::GetPortyDuplexowePrzelacznicy() const {
    TPortArray wynik;
    for (TPort* port : GetPortyPrzelacznicy())
        if (port->GniazdoEx())
            wynik.push_back(port);
    return wynik;
}

bool TUrzadzenie::IsWlokno1Segmentu(const TWlokno* AWlokno) const {
    return FWezelParent && FWezelParent->IsWlokno1Segmentu(AWlokno);
}

bool TUrzadzenie::IsWlokno2Segmentu(const TWlokno* AWlokno) const {
    if (!FWezelParent || !AWlokno)
        return false;
    for (const TWlokno* wlokno : FWezelParent->Wlokno1Array())
        if (wlokno->Swiatlowod() == AWlokno->Swiatlowod() && wlokno->Nr() == AWlokno->Nr())
            return true;
    return false;
}

bool TUrzadzenie::IsWlokno2Przelacznicy() const {
    if (FSchemaType != tsPrzelacznica)
        return false;
    for (const auto& port : FPortArray)
        if ((port->Gniazdo() && port->Gniazdo()->Wlokno2()) ||
            (port->GniazdoEx() && port->GniazdoEx()->Wlokno2()))
            return true;
    return false;
}

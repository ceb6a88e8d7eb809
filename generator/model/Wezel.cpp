#include "Wezel.h"

#include <algorithm>
#include <utility>

#include "OtwarteZapytanie.h"
#include "QsDataModule.h"
#include "Swiatlowod.h"
#include "TypySchematu.h"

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

bool TWezel::PrepareSwiatlowody(TWezel* /*AWezelParent*/) {
    return true; // branch discovery at the node is added next
}

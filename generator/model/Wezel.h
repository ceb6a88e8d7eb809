// A node on a cable's route: a well, location, pole, street cabinet or other route point,
// with the devices in it and the cables that branch off there.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ElementSchematu.h"
#include "Patchcord.h"
#include "Urzadzenie.h"
#include "Wlokno.h"

class TdmKabel;
class TOracleQuery;
class TSwiatlowod;
class TWezel;

using TWezelArray = std::vector<TWezel*>;

// Margin left of a node for the incoming cable run when the cable is drawn as one line:
// 505/24 schema units.
constexpr double MarginesWezla = 21.041666666666668;
using TSwiatlowodArray = std::vector<TSwiatlowod*>;
using TUrzadzenieArray = std::vector<TUrzadzenie*>;

// One node of a cable route: ids, reserves, distances and lengths.
struct TWezelInfo {
    int Id = 0;
    int IdWezelKabel = 0;
    int Zapas1 = 0;
    int Zapas2 = 0;
    double OdlegloscTrasowa = 0.0;
    double OdlegloscKablowa = 0.0;
    double OdlegloscOptyczna = 0.0;
    double DlugoscTrasowa = 0.0;
    double DlugoscKablowa = 0.0;
    double DlugoscOptyczna = 0.0;
};
using TWezelInfoArray = std::vector<TWezelInfo>;

// One socket of a splitter as the splitter reading lists them.
struct TGniazdoInfo {
    int PortId = 0;
    std::string PortNr;
    int GniazdoId = 0;
    std::string GniazdoNr;
};
using TGniazdoInfoArray = std::vector<TGniazdoInfo>;

class TWezel : public TElementSchematu {
public:
    TWezel(TdmKabel* ADataModule, std::shared_ptr<IOLESchema> ASchema, const TWezelInfo& AWezelInfo,
           int AWezelID, int ASchemaType, const std::string& ANr, const std::string& AOznaczenie,
           const std::string& AWspolrzedne);
    // Frees branch cables, devices, fibres between splitters, patchcords, cross-connects;
    // never fibres of cables.
    ~TWezel() override;

    const std::vector<std::unique_ptr<TUrzadzenie>>& UrzadzenieArray() const { return FUrzadzenieArray; }
    const std::vector<std::unique_ptr<TSwiatlowod>>& SwiatlowodArray() const { return FSwiatlowodArray; }
    const TWloknoArray& Wlokno1Array() const { return FWlokno1Array; }
    const TWloknoArray& Wlokno2Array() const { return FWlokno2Array; }
    const TWloknoArray& WloknoPrzelotoweArray() const { return FWloknoPrzelotoweArray; }
    const std::vector<std::unique_ptr<TWloknoMiedzySpliterami>>& WloknoMiedzySpliteramiArray() const {
        return FWloknoMiedzySpliteramiArray;
    }
    const std::vector<std::unique_ptr<TPatchcord>>& PatchcordArray() const { return FPatchcordArray; }
    const std::vector<std::unique_ptr<TKros>>& KrosArray() const { return FKrosArray; }
    bool IsFirstWezel() const { return FFirstWezel; }
    void SetIsFirstWezel(bool AValue) { FFirstWezel = AValue; }
    TdmKabel* DataModule() const { return FDataModule; }
    TWezel* PreviousWezel() const { return FPreviousWezel; }
    TWezel* NextWezel() const { return FNextWezel; }
    void SetNextWezel(TWezel* AValue) { FNextWezel = AValue; }
    TWezel* ParentWezel() const { return FParentWezel; }
    int Zapas1() const { return FZapas1; }
    void SetZapas1(int AValue) { FZapas1 = AValue; }
    int Zapas2() const { return FZapas2; }
    void SetZapas2(int AValue) { FZapas2 = AValue; }
    int IdWezelKabel() const { return FIdWezelKabel; }
    void SetIdWezelKabel(int AValue) { FIdWezelKabel = AValue; }
    double OdlegloscTrasowa() const { return FOdlegloscTrasowa; }
    double OdlegloscKablowa() const { return FOdlegloscKablowa; }
    double OdlegloscOptyczna() const { return FOdlegloscOptyczna; }
    double DlugoscTrasowa() const { return FDlugoscTrasowa; }
    void SetDlugoscTrasowa(double AValue) { FDlugoscTrasowa = AValue; }
    double DlugoscKablowa() const { return FDlugoscKablowa; }
    void SetDlugoscKablowa(double AValue) { FDlugoscKablowa = AValue; }
    double DlugoscOptyczna() const { return FDlugoscOptyczna; }
    void SetDlugoscOptyczna(double AValue) { FDlugoscOptyczna = AValue; }
    const std::string& Wspolrzedne() const { return FWspolrzedne; }

    void AddWlokno1(TWlokno* AWlokno);
    void AddWlokno2(TWlokno* AWlokno);
    void AddWloknoPrzelotowe(TWlokno* AWlokno);
    // The socket in the node's device, creating the device (and its container), port and
    // socket as needed; nil when the port already holds two other sockets.
    TGniazdo* AddGniazdo(int AUrzadzenieId, int APortId, int AGniazdoId, int AUrzadzenieSchemaTypeId,
                         int AGniazdoSchemaTypeId, const std::string& AUrzadzenieNr,
                         const std::string& APortNr, const std::string& AGniazdoNr);
    // A node, by WezelID, of the branch cables of this node and then of the nodes along
    // the NextWezel chain; direct branch cables only.
    TWezel* FindWezel(int AId) const;
    bool FindGniazdo(const TGniazdo* AGniazdo) const;
    double GetMinY() const;
    int GetWezlyPrzechodzaceCount() const;
    bool IsWlokno1Segmentu(const TWlokno* AWlokno) const;
    bool IsPrzelotowy() const;
    // Discovers what leaves the node: fibres of other cables spliced or patched to the
    // sockets of its devices (each creating or extending a branch cable), patchcords,
    // splitters with their fibres, and planned splices. AWezelParent: the node the cable
    // holding this node branches off (nil on the main cable). False, with
    // NrSwiatlowoduZBledem set, when a branch cable refused one of its fibres.
    bool PrepareSwiatlowody(TWezel* AWezelParent);

    // Layout: the node's box after APreviousWezel (or below-right of AParentWezel), its
    // devices, the numbering of its branch cables' fibres; then the branch cables below
    // it, the ports, and each fibre's bends at the node.
    void Arrange(TWezel* APreviousWezel, TWezel* AParentWezel, double ATop);
    void NumerujWlokna();
    void SortujSwiatlowody();
    void ArrangeSwiatlowody();
    void ArrangePorty();
    void ArrangeWlokno(TWlokno* AWlokno);
    void PrzylaczWlokna();
    // Grows the box around the devices, re-attaches the fibre ends and shifts the rest
    // of the chain by the growth.
    void CalculateRect();
    void MoveUrzadzenie(const TUrzadzenie* AUrzadzenie, double AOffsetX);

    // Collisions and moves; only X ever changes. A rectangle A collides with R when
    // A.Right > R.Left and A.Top > R.Bottom.
    TDoubleRectArray GetAllSwiatlowodRects() const;
    bool CalcCollisionOffset(const TDoubleRectArray& ARectArray, TDoublePoint& APoint) const;
    void CheckCollision(const TDoubleRect& ARect);
    void CheckParentCollision();
    // Moves the node with its devices, fibre ends and branch cables, and the rest of its chain.
    void Move(double AOffsetX);
    void MoveTo(double ALeft);
    void MovePrzylacza1(double AOffsetX);
    void PrzesunWezel(double AOffset);

    // The branch cable with id AId that can hold the fibre, created (with its route read
    // from this node outwards) when none of the node's branch cables fits.
    TSwiatlowod* FindOrAddSwiatlowod(int AId, int AIdWlokna, int AWezelID, const std::string& ANr,
                                     const std::string& ANrWlokna, const std::string& ANrOdcinka,
                                     const std::string& ANazwa);
    TPatchcord* FindOrAddPatchcord(int AId, const std::string& ASymbol, TGniazdo* AGniazdo1,
                                   TGniazdo* AGniazdo2, TUrzadzenie* AUrzadzenie);

    // Painting. A pass-through node is drawn only when pass-through wells are.
    bool IsRysowany() const;
    // The box (its SchemaID), the symbol of the node's kind, the description and lengths,
    // then the devices, branch cables, fibres between splitters, patchcords, cross-connects.
    void Paint();
    // The node of the straight drawing: a square at the height of the first node of
    // ACurrentWezel's chain, ATop lower, with its branch cables' straight drawings.
    void PaintWezelProsty(double ATop, TWezel* ACurrentWezel);

private:
    // One fibre row resolved: the branch cable, its node at the far end and the sockets.
    struct TKoniecWlokna {
        TSwiatlowod* Swiatlowod = nullptr;
        TWezel* Wezel = nullptr;
        TGniazdo* GniazdoBliskie = nullptr;
        TGniazdo* GniazdoDalekie = nullptr;
    };

    bool PrepareUrzadzenie(TUrzadzenie* AUrzadzenie, TWezel* AWezelParent);
    bool PrepareWloknaUrzadzenia(TUrzadzenie* AUrzadzenie, const std::string& AGniazda,
                                 const std::string& AWlokna, TWezel* AWezelParent);
    void PreparePatchcordyUrzadzenia(TUrzadzenie* AUrzadzenie, const std::string& AGniazda);
    bool PrepareSplitter(TUrzadzenie* AUrzadzenie, TWezel* AWezelParent);
    void UporzadkujSplittery();
    bool PrepareSpawyPlanowane(TWezel* AWezelParent);
    // ABliska / ADaleka: column suffix ("1" or "2") of the near and far end of the row.
    TKoniecWlokna PrepareKoniecWlokna(TUrzadzenie* AUrzadzenie, const TOracleQuery& AQuery,
                                      const std::string& ABliska, const std::string& ADaleka);
    // The near and the far socket of a patchcord row, with the patchcord between them.
    std::pair<TGniazdo*, TGniazdo*> PreparePatchcord(TUrzadzenie* AUrzadzenie, const TOracleQuery& AQuery,
                                                     const std::string& ABliska, const std::string& ADaleka);
    // Adds the row's fibre to the resolved cable; False (NrSwiatlowoduZBledem set) when refused.
    bool DodajWlokno(const TKoniecWlokna& AKoniec, const TOracleQuery& AQuery, TWezel* AWezelParent,
                     bool AZTrasaIPaskiem);
    void AddGniazdoToLists(const TGniazdo* AGniazdo, std::string& AGniazda, std::string& AWlokna) const;
    bool GniazdoMaPatchcord(const TGniazdo* AGniazdo) const;
    bool AllUrzadzeniaPrepared() const;
    // A description line of the node, attached to its box.
    void RysujWiersz(int AWiersz, const std::string& ATekst);

public:
    TdmKabel* FDataModule;
    std::vector<std::unique_ptr<TSwiatlowod>> FSwiatlowodArray;
    std::vector<std::unique_ptr<TUrzadzenie>> FUrzadzenieArray;
    TWloknoArray FWlokno1Array;
    TWloknoArray FWlokno2Array;
    TWloknoArray FWloknoPrzelotoweArray;
    std::vector<std::unique_ptr<TWloknoMiedzySpliterami>> FWloknoMiedzySpliteramiArray;
    std::vector<std::unique_ptr<TPatchcord>> FPatchcordArray;
    std::vector<std::unique_ptr<TKros>> FKrosArray;
    bool FFirstWezel = false;
    TWezel* FPreviousWezel = nullptr;
    TWezel* FNextWezel = nullptr;
    TWezel* FParentWezel = nullptr;
    int FZapas1;
    int FZapas2;
    int FIdWezelKabel;
    double FOdlegloscTrasowa;
    double FOdlegloscKablowa;
    double FOdlegloscOptyczna;
    double FDlugoscTrasowa;
    double FDlugoscKablowa;
    double FDlugoscOptyczna;
    std::string FWspolrzedne;
};

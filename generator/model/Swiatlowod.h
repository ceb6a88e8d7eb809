// The cable model: one cable of the drawing (the main cable or a branch cable) with the
// nodes of its route and its fibres. Chief header of the model: includes every class.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ElementSchematu.h"
#include "Patchcord.h"
#include "Urzadzenie.h"
#include "Wezel.h"
#include "Wlokno.h"

class TdmKabel;

// One planned splice read while loading the fibres.
struct TSpawPlanowanyInfo {
    int IdWezel = 0;
    int IdUrzadzenie = 0;
    int IdPort = 0;
    int IdGniazdo = 0;
    int IdTypSchemaUrzadzenie = 0;
    int IdTypGniazda = 0;
    std::string NrUrzadzenie;
    int IdWlokno1 = 0;
    int IdWlokno2 = 0;
    int IDSpawuZastepowanego = -1;
};
using TSpawPlanowanyInfoArray = std::vector<TSpawPlanowanyInfo>;

class TSwiatlowod : public TElementSchematu {
public:
    // Reads the cable's fibre numbers. AWezelNr is accepted and not used. AWezelInfoArray
    // gives a branch cable the route order of its nodes (empty for the main cable).
    TSwiatlowod(TdmKabel* ADataModule, std::shared_ptr<IOLESchema> ASchema, int AId, const std::string& ANr,
                const std::string& AWezelNr, const std::string& AOznaczenie,
                const TWezelInfoArray& AWezelInfoArray = {});
    // Frees the nodes, then the fibres.
    ~TSwiatlowod() override;

    const std::vector<std::unique_ptr<TWezel>>& WezelArray() const { return FWezelArray; }
    const TWezelArray& WezelDuplikatArray() const { return FWezelDuplikatArray; }
    const std::vector<std::unique_ptr<TWlokno>>& WloknoArray() const { return FWloknoArray; }
    TWezel* ParentWezel() const { return FParentWezel; }
    void SetParentWezel(TWezel* AValue) { FParentWezel = AValue; }
    const TWezelInfoArray& WezelInfoArray() const { return FWezelInfoArray; }
    const std::vector<int>& WloknoNrArray() const { return FWloknoNrArray; }
    TdmKabel* DataModule() const { return FDataModule; }

    // Adds a node to the route (at its place in the route records of a branch cable),
    // or returns the node already there with that AWezelID.
    TWezel* AddWezel(int AId, int AWezelID, int ASchemaType, const std::string& ANr, int AZapas1, int AZapas2,
                     int AIdWezelKabel);
    void AddWezelDuplikat(TWezel* AWezel);
    TWezel* FindWezelByIDWezel(int AWezelID) const;
    TWezel* FindWezelByID(int AID) const;
    TWezel* FindWezelDuplikatByID(int AID) const;
    bool FindWezelNested(const TWezel* AWezel) const;
    int GetWezelIndex(const TWezel* AWezel) const;
    bool IsMain() const { return FParentWezel == nullptr; }

    // Loads the main cable's fibres node by node; False (with NrSwiatlowoduZBledem set)
    // when a fibre's end node is not on the route.
    bool PrepareWlokna();
    // Prepares every node and, recursively, the branch cables; False passes on a node's failure.
    bool PrepareWezly();
    // Adds one fibre unless one with that id is there; False (with NrSwiatlowoduZBledem
    // set) when an end node cannot be found.
    bool AddNewWlokno(int AId, int AStatusEksploatacji, const std::string& ANr, const std::string& ANrOdcinka,
                      const std::string& ATuba, const std::string& ATrasa, TColor AKolor, TColor AKolorTuby,
                      TGniazdo* AGniazdo1, TGniazdo* AGniazdo2, TWezel* AWezelParent, TWezel* AWezel1,
                      TWezel* AWezel2, int AWezel1ID, int AWezel2ID, bool ABPasek);
    TGniazdo* AddGniazdo(int AWezelId, int AUrzadzenieId, int APortId, int AGniazdoId,
                         int AUrzadzenieSchemaTypeId, int AGniazdoSchemaTypeId,
                         const std::string& AUrzadzenieNr, const std::string& APortNr,
                         const std::string& AGniazdoNr);
    TWlokno* FindWlokno(int AWloknoId) const;
    TWlokno* FindWloknoByNr(const std::string& ANr, const std::string& ANrOdcinka) const;
    int GetWloknoIndex(const TWlokno* AWlokno) const;
    // The drawn nodes the fibre runs through, in route order.
    TWezelArray FindWezlyWlokna(const TWlokno* AWlokno) const;

    // Layout with the nodes' tops at ATop: nodes left to right, fibres, ports, branch
    // cables below their nodes, connector points of the branch cables.
    void Arrange(double ATop);
    // The short connector lines joining every fibre to its sockets or node edges.
    void PrzylaczWlokna();
    // Moves every node (and so all the cable holds) right by AOffsetX.
    void Move(double AOffsetX);
    // How far the given rectangles reach into the cable's nodes; False when none collides.
    bool CalcCollisionOffset(const TDoubleRectArray& ADoubleRectArray, TDoublePoint& APoint) const;

    // The cable's rectangle from its fibres' rectangles, widened by a margin of 10.
    void CalculateRect();
    // The rectangle as CalculateRect would give it now: a fibre that changes only marks
    // it stale, and it is recomputed here, once, when read.
    const TDoubleRect& Rect() const;
    void UniewaznijRect();
    // The lowest Y of the cable and everything below it.
    double GetMinY() const;
    // The order in which a branch cable's fibres are laid out: fibres on sockets (other
    // than segment splices) from the highest socket down, then the rest as loaded.
    std::vector<TWlokno*> SortujWloknaWgGniazd() const;

    // Painting: the nodes, the cable runs between drawn nodes when the fibres are not drawn
    // one by one, the fibres, and the section marks at every drawn node. AIndex (from 1) of
    // ACount places a branch cable among those of its parent node; the offsets widen the
    // parent node's span. The main cable is painted with (1, 1, 0, 0).
    void Paint(int AIndex, int ACount, double ALeftOffset, double ARightOffset);
    // The straight drawing of the cable at height ATop below the unrolled drawing.
    void PaintSwiatlowodProsty(double ATop);

    // Recompute the rectangle at every change of a fibre instead of when read; the two
    // ways give equal layouts (a check for tests, off otherwise).
    static bool PrzeliczajRectNatychmiast;

    TdmKabel* FDataModule;
    std::vector<std::unique_ptr<TWezel>> FWezelArray;
    TWezelArray FWezelDuplikatArray;
    std::vector<std::unique_ptr<TWlokno>> FWloknoArray;
    TWezel* FParentWezel = nullptr;
    TWezelInfoArray FWezelInfoArray;
    std::vector<int> FWloknoNrArray;
    mutable bool FRectNieaktualny = false;

private:
    // The slots GetWloknoIndex hands out, worked out once for the fibre numbers and the
    // loaded fibres they were built from and rebuilt when either list has changed.
    struct TIndeksyWlokien {
        std::vector<int> Numery;            // FWloknoNrArray then
        std::vector<const TWlokno*> Wlokna; // FWloknoArray then
        std::unordered_map<int, int> Sloty; // number -> slot at its first place in Numery
        int Wszystkie = 0;                  // slot of a number not in Numery
    };
    const TIndeksyWlokien& IndeksyWlokien() const;
    mutable TIndeksyWlokien FIndeksyWlokien;

    struct TPolozenieGalezi {
        int Index;
        int Count;
        double LeftOffset;
        double RightOffset;
    };
    void RysujOdcinekKabla(const TWezel* AWezel1, const TWezel* AWezel2, const TPolozenieGalezi& APolozenie);
    void RysujOpisyOdcinkow(const TWezelArray& AWezly);
    // The cable type and its length (read anew) centred between two nodes.
    void RysujOznaczenieIDlugosc(double AX, double AYOznaczenia, double AYDlugosci);
    // The three section lengths, from AY upwards.
    void RysujDlugosci(double AX, double AY, double ATrasowa, double AKablowa, double AOptyczna);
    // A branch cable's reserve at its parent node, on the side its route leaves: from its route
    // record of the parent (side 2, or side 1 when the records run towards the parent); 0 when
    // the records lack the parent.
    int ZapasPrzyRodzicu() const;
    // The cable's length from the database; 0 without its row.
    double PobierzDlugoscKabla(int AId);
};

// Painting helpers of the model.
// BeginPoints and one AddPoint per point, in order.
void RozpocznijPunkty(IOLESchema& ASchema, const TDoublePointArray& APunkty);
// A number in the general format: up to 15 significant digits, no trailing zeros, the
// user's decimal separator (Wspolne().SeparatorDziesietny).
std::string FormatujLiczbe(double AWartosc);
// A length with two decimals ("%.2f"), the user's decimal separator.
std::string FormatujDlugosc(double AWartosc);

// The collision pass of a laid-out main cable: every route node against each earlier
// node, the later one moved right by the overlap. Returns the number of pairs tested.
int UsunKolizjeWezlow(TSwiatlowod& ASwiatlowod);

// The whole layout of a prepared main cable: Arrange(0), PrzylaczWlokna and the collision pass.
void UlozSchemat(TSwiatlowod& ASwiatlowod);

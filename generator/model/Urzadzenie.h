// Devices standing in a node, their ports and the sockets of the ports.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ElementSchematu.h"

class TdmKabel;
class TWezel;
class TWlokno;
class TSwiatlowod;
class TUrzadzenie;
class TPort;
class TGniazdo;

using TPortArray = std::vector<TPort*>;
using TGniazdoArray = std::vector<TGniazdo*>;

constexpr int tsPort = 10051;
constexpr int tsGniazdoSpaw = 35;
constexpr int tsGniazdoZlacze = 30;

class TGniazdo : public TElementSchematu {
public:
    TGniazdo(std::shared_ptr<IOLESchema> ASchema, int AId, int AWezelID, int ASchemaType,
             const std::string& ANr, TPort* APortParent);

    TPort* PortParent() const { return FPortParent; }
    TWlokno* Wlokno1() const { return FWlokno1; }
    TWlokno* Wlokno2() const { return FWlokno2; }
    // Both setters link the socket with its segment partner when the fibre belongs to a cable.
    void SetWlokno1(TWlokno* AWlokno);
    void SetWlokno2(TWlokno* AWlokno);
    bool DwaWloknaWychodzace() const { return FDwaWloknaWychodzace; }
    bool SpawTegoSamegoKabla() const { return FSpawTegoSamegoKabla; }
    TGniazdo* GniazdoSegmentu1() const { return FGniazdoSegmentu1; }
    TGniazdo* GniazdoSegmentu2() const { return FGniazdoSegmentu2; }
    int IDWlokno1SpawuPlanowanego() const { return FIDWlokno1SpawuPlanowanego; }
    int IDWlokno2SpawuPlanowanego() const { return FIDWlokno2SpawuPlanowanego; }
    TWlokno* OdejscieSegmentu() const;

    // The device holding the socket (through its port); never nil for a socket made by a port.
    TUrzadzenie* Urzadzenie() const;

    bool IsSpaw() const;
    bool IsGniazdoPrzelacznicy() const;
    bool IsPortWejsciowySplitera() const;
    bool IsPortWyjsciowySplitera() const;
    bool IsSpawSegmentu() const;
    bool IsSpawSegmentuDrugiego() const;
    bool IsSpawPlanowany() const { return FIDWlokno2SpawuPlanowanego != -1; }

    // Layout: a square of 5/3 around the centre; moving also drags the splitter's internal
    // fibre and the patchcords that start or end at the socket.
    void Arrange(double ACenterX, double ACenterY);
    void Move(double AOffsetX);

    // A filled square in the colour of the socket's kind; a splice adds its number, which
    // then stands for the socket (its SchemaID) and is attached to the device.
    void Paint();

    TPort* FPortParent;
    TWlokno* FWlokno1 = nullptr;
    TWlokno* FWlokno2 = nullptr;
    bool FDwaWloknaWychodzace = false;
    bool FSpawTegoSamegoKabla = false;
    TGniazdo* FGniazdoSegmentu1 = nullptr;
    TGniazdo* FGniazdoSegmentu2 = nullptr;
    int FIDWlokno1SpawuPlanowanego = -1;
    int FIDWlokno2SpawuPlanowanego = -1;
};

class TPort : public TElementSchematu {
public:
    TPort(std::shared_ptr<IOLESchema> ASchema, int AId, const std::string& ANr,
          TUrzadzenie* AUrzadzenieParent);

    TGniazdo* Gniazdo() const { return FGniazdo.get(); }
    TGniazdo* GniazdoEx() const { return FGniazdoEx.get(); }
    TUrzadzenie* UrzadzenieParent() const { return FUrzadzenieParent; }
    int IndeksPortuSplitera() const { return FIndeksPortuSplitera; }

    // The port's socket with that id, a new first or second socket, or nil when both
    // places already hold other sockets.
    TGniazdo* AddGniazdo(int AGniazdoID, int ASchemaTypeId, const std::string& AGniazdoNr);
    bool IsSpaw() const;

    // Layout: a square of 2 around the centre (wider for a duplex switchboard port) with
    // the sockets inside; moving carries the sockets.
    void Arrange(double ACenterX, double ACenterY);
    void Move(double AOffsetX);

    // A switchboard port draws its outline (its SchemaID); then the number, unless the port
    // is a splice, and the sockets, attached to the outline or else to the device.
    void Paint();

    std::unique_ptr<TGniazdo> FGniazdo;
    std::unique_ptr<TGniazdo> FGniazdoEx;
    TUrzadzenie* FUrzadzenieParent;
    int FIndeksPortuSplitera = 0;
};

class TUrzadzenie : public TElementSchematu {
public:
    // Reads the device's type name, status and node row from the database.
    TUrzadzenie(TdmKabel* ADataModule, std::shared_ptr<IOLESchema> ASchema, int AId, int ASchemaType,
                const std::string& ANr, TWezel* AWezelParent);
    ~TUrzadzenie() override;

    const std::vector<std::unique_ptr<TPort>>& PortArray() const { return FPortArray; }
    TWezel* WezelParent() const { return FWezelParent; }
    const std::vector<std::unique_ptr<TWlokno>>& WloknoSpliteraArray() const { return FWloknoSpliteraArray; }
    bool Prepared() const { return FPrepared; }
    bool PatchcordPrepared() const { return FPatchcordPrepared; }
    bool KrosPrepared() const { return FKrosPrepared; }
    const std::string& NrWloknaWejsciowegoSplitera() const { return FNrWloknaWejsciowegoSplitera; }
    int Status() const { return FStatus; }
    int UrzadzenieParentID() const { return FUrzadzenieParentID; }
    int IdKartotekaUrzadzenia() const { return FIdKartotekaUrzadzenia; }

    // Finds or creates the port (at the front when AFirst), then the port's socket.
    TGniazdo* AddGniazdo(int APortId, int AGniazdoId, int AGniazdoSchemaTypeId, const std::string& APortNr,
                         const std::string& AGniazdoNr, bool AFirst);
    TGniazdo* FindGniazdo(int AGniazdoID) const;
    bool FindGniazdo(const TGniazdo* AGniazdo) const;
    void FindGniazdoSegmentu1(TGniazdo* AGniazdo);
    void FindGniazdoSegmentu2(TGniazdo* AGniazdo);
    void AddWloknoSplitera(TGniazdo* AGniazdo1, TGniazdo* AGniazdo2);
    TPortArray GetSpawyPrzelacznicy() const;
    TPortArray GetPortyPrzelacznicy() const;
    TPortArray GetPortyDuplexowePrzelacznicy() const;
    bool IsWlokno1Segmentu(const TWlokno* AWlokno) const;
    bool IsWlokno2Segmentu(const TWlokno* AWlokno) const;
    bool IsWlokno2Przelacznicy() const;

    // Layout inside the node: the start rectangle, the ports where the fibres meet them,
    // growing around the ports, growing a containing device, horizontal moves.
    void Arrange(double ALeft, double ATop);
    void ArrangePorty();
    void CalculateRect();
    void Expand();
    void Move(double AOffsetX);
    double GetBottomPortY() const;
    double GetTopWloknoIndex() const;

    // The outline (its SchemaID) and the two identifier texts, the ports with their
    // sockets, and for a splitter its symbol and internal fibres.
    void Paint();

    TdmKabel* FDataModule;
    std::vector<std::unique_ptr<TPort>> FPortArray;
    TWezel* FWezelParent;
    std::vector<std::unique_ptr<TWlokno>> FWloknoSpliteraArray;
    bool FPrepared = false;
    bool FPatchcordPrepared = false;
    bool FKrosPrepared = false;
    std::string FNrWloknaWejsciowegoSplitera;
    int FStatus = 0;
    int FUrzadzenieParentID = 0;
    int FIdKartotekaUrzadzenia = 0;
};

/*
 * Builds, lays out and paints the devices of a node: a TUrzadzenie owns TPort objects, each port
 * owns up to two TGniazdo sockets, and fibres hang on a socket as its Wlokno1 and Wlokno2. The
 * device's constructor reads its label, status and node row through the data module's shared qTemp
 * query. Giving a socket a fibre makes the device look for the partner socket that, with it, joins
 * two segments of one fibre, and the link is stored on both sockets. For layout, Arrange sizes the
 * device from the indexes of its fibres, then ArrangePorty puts the ports on the heights of their
 * fibres' end points, so the fibres' points must be set first, and ends in CalculateRect, which
 * widens the device and tells the parent node. Paint draws the outline, the texts, the ports with
 * their sockets, and a splitter's triangle and internal fibres, attaching each drawn object to the
 * object it belongs to.
 */
#include "Urzadzenie.h"

#include <algorithm>
#include <string>
#include <utility>

#include "OtwarteZapytanie.h"
#include "QsDataModule.h"
#include "Swiatlowod.h"
#include "TypySchematu.h"
#include "Wezel.h"
#include "Wlokno.h"
#include "Wspolne.h"

// ---------------------------------------------------------------- TGniazdo

TGniazdo::TGniazdo(std::shared_ptr<IOLESchema> ASchema, int AId, int AWezelID, int ASchemaType,
                   const std::string& ANr, TPort* APortParent)
    : TElementSchematu(std::move(ASchema), AId, AWezelID, ASchemaType, ANr, ""), FPortParent(APortParent) {}

// The device is reached through the parent port, so a socket without a port has no device, and
// every device test below then answers false.
TUrzadzenie* TGniazdo::Urzadzenie() const {
    return FPortParent ? FPortParent->UrzadzenieParent() : nullptr;
}

// The link can be completed by either setter, because each one searches from its own side; the
// pair forms when the second of the two sockets gets its fibre, whichever that is.
void TGniazdo::SetWlokno1(TWlokno* AWlokno) {
    FWlokno1 = AWlokno;
    // Internal splitter fibres have no cable and never make a segment.
    if (AWlokno && AWlokno->Swiatlowod() && Urzadzenie())
        Urzadzenie()->FindGniazdoSegmentu2(this);
}

// Mirror of SetWlokno1: the search looks for a socket whose Wlokno1 is the same numbered fibre as
// this socket's Wlokno2.
void TGniazdo::SetWlokno2(TWlokno* AWlokno) {
    FWlokno2 = AWlokno;
    if (AWlokno && AWlokno->Swiatlowod() && Urzadzenie())
        Urzadzenie()->FindGniazdoSegmentu1(this);
}

// On the second socket of a segment pair the fibre that continues the route is Wlokno1; on every
// other socket it is Wlokno2.
TWlokno* TGniazdo::OdejscieSegmentu() const {
    return IsSpawSegmentuDrugiego() ? FWlokno1 : FWlokno2;
}

bool TGniazdo::IsSpaw() const {
    return FSchemaType == tsGniazdoSpaw;
}

// A frame socket that is not a splice; false when the socket has no device.
bool TGniazdo::IsGniazdoPrzelacznicy() const {
    const TUrzadzenie* urzadzenie = Urzadzenie();
    return urzadzenie && urzadzenie->SchemaType() == tsPrzelacznica && !IsSpaw();
}

// By convention port 0 of a splitter is its input. AddGniazdo with AFirst puts a port there, and
// ArrangePorty and TPort::Paint rely on the same index.
bool TGniazdo::IsPortWejsciowySplitera() const {
    const TUrzadzenie* urzadzenie = Urzadzenie();
    return urzadzenie && urzadzenie->SchemaType() == tsSplitter && !urzadzenie->PortArray().empty() &&
           urzadzenie->PortArray()[0]->Gniazdo() == this;
}

// Every port from index 1 on is an output, so a splitter's only port is never an output.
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

// Only nodes of the main cable count (their node has no ParentWezel), and never the route's first
// node; the socket must then be linked in either direction or have two leaving fibres.
bool TGniazdo::IsSpawSegmentu() const {
    const TUrzadzenie* urzadzenie = Urzadzenie();
    const TWezel* wezel = urzadzenie ? urzadzenie->WezelParent() : nullptr;
    if (!wezel || wezel->ParentWezel() || wezel->IsFirstWezel())
        return false;
    return FGniazdoSegmentu1 || FGniazdoSegmentu2 || FDwaWloknaWychodzace;
}

// Unlike IsSpawSegmentu, the first test does not exclude the first node. The second case covers an
// unlinked splice whose Wlokno1 has no drawn points while a Wlokno2 is present; through
// IsSpawSegmentu it still needs a node other than the first.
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

// A repeated id returns the socket already there, so loading the same socket twice adds nothing.
// Otherwise the first empty slot is filled. Example: ids 5 then 7 fill FGniazdo then FGniazdoEx, 5
// again returns FGniazdo, and 9 returns nullptr.
TGniazdo* TPort::AddGniazdo(int AGniazdoID, int ASchemaTypeId, const std::string& AGniazdoNr) {
    if (FGniazdo && FGniazdo->Id() == AGniazdoID)
        return FGniazdo.get();
    if (FGniazdoEx && FGniazdoEx->Id() == AGniazdoID)
        return FGniazdoEx.get();
    std::unique_ptr<TGniazdo>& miejsce = !FGniazdo ? FGniazdo : FGniazdoEx;
    if (miejsce)
        return nullptr; // a port holds at most two sockets
    // A socket made here carries node id -1 and points back to this port, which is how it finds
    // its device.
    miejsce = std::make_unique<TGniazdo>(FSchema, AGniazdoID, -1, ASchemaTypeId, AGniazdoNr, this);
    return miejsce.get();
}

// Only the first socket decides whether the port is a splice port.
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
    // For a splitter the label is the type name and the model name joined by one space, and the
    // record card id is kept as well. Without a row the label keeps its earlier value.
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
    // All three queries alias the status and node columns under the same names, so one read serves
    // whichever branch ran.
    if (zapytano && !q.Eof()) {
        FStatus = q.FieldAsInteger("status");
        FWezelID = q.FieldAsInteger("id_wezel");
    }
    // Runs for every kind. FWezelID is either the value just read or the 0 given to the base
    // constructor. The node row's ID_ELEMENT becomes FUrzadzenieParentID, which Expand compares
    // with the parent node's id.
    q.SetSQL("select * from wezel where id = " + std::to_string(FWezelID));
    q.Execute();
    if (!q.Eof())
        FUrzadzenieParentID = q.FieldAsInteger("ID_ELEMENT");
}

// The ports, and the sockets they own, are cleared before the splitter's internal fibres, which
// were built on pointers to those sockets.
TUrzadzenie::~TUrzadzenie() {
    FPortArray.clear();
    FWloknoSpliteraArray.clear();
}

// The port is found by id or created. With AFirst a new port goes to the front, which is how a
// splitter's input becomes port 0. The result is nullptr when the port already holds two sockets
// with other ids.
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

// Searches the first and then the second socket of each port, in port order, and returns the first
// match; nullptr when none matches.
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
    // Compares cable objects. A socket whose two fibres lie on the same cable object is skipped by
    // the segment searches below.
    return A && B && A->Swiatlowod() == B->Swiatlowod();
}

// The same fibre of the same database cable: cable ids and number texts equal.
bool TenSamNumerWlokna(const TWlokno* A, const TWlokno* B) {
    // Compares database cable ids rather than objects, so fibres on two objects of one cable still
    // match. Callers pass non-null fibres.
    return A->Swiatlowod() && B->Swiatlowod() && A->Swiatlowod()->Id() == B->Swiatlowod()->Id() &&
           A->Nr() == B->Nr();
}

} // namespace

// Starts from a splice socket whose Wlokno2 leaves for another cable object and which has no
// second-segment partner yet. It scans only the first socket of each port for another splice whose
// Wlokno1 is the same numbered fibre of the same cable. The first match is linked both ways and
// ends the search.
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

// Mirror of FindGniazdoSegmentu1: this socket becomes the first of the pair and the candidate,
// matched by its Wlokno2, becomes the second.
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

// The device owns these internal fibres. ArrangePorty gives them connector points and Paint draws
// them; passing no cable keeps the setters from starting a segment search for them.
void TUrzadzenie::AddWloknoSplitera(TGniazdo* AGniazdo1, TGniazdo* AGniazdo2) {
    FWloknoSpliteraArray.push_back(std::make_unique<TWlokno>(FSchema, -1, 0, AGniazdo1, AGniazdo2, nullptr,
                                                             nullptr, "", "", "", "", 0, 0, nullptr, false));
}

// The ports of a frame split into splice ports and the rest; for any other kind of device both
// lists are empty.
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

// Non-splice frame ports that hold a second socket.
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

// Matches the node's first fibres by cable object and number text, not by fibre object.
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

// ---------------------------------------------------------------- layout

namespace {

constexpr double Trzecia = 10.0 / 3; // device start width, insets, first port offset
constexpr double OdstepPortow = 2.5;
constexpr double OdstepGrup = 7.5;

// Yields 0 when there is no fibre or no cable, so two fibres without a cable count as the same
// cable.
int IdKabla(const TWlokno* AWlokno) {
    return AWlokno && AWlokno->Swiatlowod() ? AWlokno->Swiatlowod()->Id() : 0;
}

// The fibres lie on different cables or on different segments of one cable.
bool InnyKabelLubSegment(const TWlokno* A, const TWlokno* B) {
    // Both fibres must be non-null, because the segment number is read from each.
    return IdKabla(A) != IdKabla(B) || A->GetNrSegmentu() != B->GetNrSegmentu();
}

// The fibre's number as a decimal integer; False when there is no fibre or no number.
bool NumerWlokna(const TWlokno* AWlokno, int& ANumer) {
    // StrToInt throws EConvertError on text that is not an integer, so "12" gives 12 while "12a"
    // or an empty number gives false.
    if (!AWlokno)
        return false;
    try {
        ANumer = StrToInt(AWlokno->Nr());
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

double YPierwszego(const TWlokno* AWlokno) {
    return AWlokno ? AWlokno->GetFirstPoint().Y : 0.0;
}

// Example: a two-letter number whose first letter takes two bytes in UTF-8 has three bytes and
// counts as 2.
std::size_t LiczbaZnakow(const std::string& ATekst) {
    // UTF-8: count every byte that does not continue a character.
    return static_cast<std::size_t>(
        std::count_if(ATekst.begin(), ATekst.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

using TKluczWlokna = TWlokno* (*)(const TGniazdo*);

// Ports in groups, in their current order: group 0 holds the ports whose socket lacks the
// key fibre, every further group one cable segment. Groups from 1 on are sorted by the
// number of the sort fibre: the smallest remaining port is taken each time (a later one
// only when strictly smaller; an unreadable number ends the scan), and the last
// remaining port fills its place.
std::vector<TPortArray> GrupujPorty(const TPortArray& APorty, TKluczWlokna AKlucz, TKluczWlokna ASortowanie) {
    // A port joins the first group from 1 on whose first port's key fibre has the same cable id
    // and segment number as its own, and otherwise starts a new group, so groups keep the order of
    // their first ports.
    std::vector<TPortArray> grupy(1);
    for (TPort* port : APorty) {
        const TWlokno* klucz = port->Gniazdo() ? AKlucz(port->Gniazdo()) : nullptr;
        if (!klucz) {
            grupy[0].push_back(port);
            continue;
        }
        auto grupa = std::find_if(grupy.begin() + 1, grupy.end(), [klucz, AKlucz](const TPortArray& AGrupa) {
            return !InnyKabelLubSegment(AKlucz(AGrupa.front()->Gniazdo()), klucz);
        });
        if (grupa == grupy.end())
            grupy.push_back({port});
        else
            grupa->push_back(port);
    }
    // False when the port has no first socket or its sort fibre's number is missing or unreadable.
    auto kluczSortowania = [ASortowanie](const TPort* APort, int& ANumer) {
        return APort->Gniazdo() && NumerWlokna(ASortowanie(APort->Gniazdo()), ANumer);
    };
    // Example of the selection: numbers 3, 1, 2. The first pass picks 1, and 2 takes its place,
    // leaving 3, 2; then 2 is picked, then 3, which gives 1, 2, 3. When the first remaining number
    // is unreadable, that port is taken at once.
    for (std::size_t g = 1; g < grupy.size(); ++g) {
        TPortArray pozostale = grupy[g];
        TPortArray wynik;
        while (!pozostale.empty()) {
            std::size_t najmniejszy = 0;
            int numerNajmniejszego = 0;
            if (kluczSortowania(pozostale[0], numerNajmniejszego)) {
                for (std::size_t i = 1; i < pozostale.size(); ++i) {
                    int numer = 0;
                    if (!kluczSortowania(pozostale[i], numer))
                        break;
                    if (numer < numerNajmniejszego) {
                        najmniejszy = i;
                        numerNajmniejszego = numer;
                    }
                }
            }
            wynik.push_back(pozostale[najmniejszy]);
            // The chosen slot is filled by the last port, which changes the scan order of what
            // remains.
            pozostale[najmniejszy] = pozostale.back();
            pozostale.pop_back();
        }
        grupy[g] = std::move(wynik);
    }
    return grupy;
}

TWlokno* Wlokno1Gniazda(const TGniazdo* AGniazdo) {
    return AGniazdo->Wlokno1();
}

TWlokno* Wlokno2Gniazda(const TGniazdo* AGniazdo) {
    return AGniazdo->Wlokno2();
}

// Key functions for GrupujPorty: the socket's first fibre, second fibre, or the fibre leaving its
// segment.
TWlokno* OdejscieGniazda(const TGniazdo* AGniazdo) {
    return AGniazdo->OdejscieSegmentu();
}

} // namespace

// A square of side 5/3 around the centre. In these rectangles Y grows upward, so Top holds the
// larger value.
void TGniazdo::Arrange(double ACenterX, double ACenterY) {
    constexpr double pol = 5.0 / 6;
    FRect = DoubleRect(ACenterX - pol, ACenterY + pol, ACenterX + pol, ACenterY - pol);
}

// Patchcord ends are set to the socket's new centre rather than shifted, point 0 when this is the
// patchcord's first socket and point 1 when it is the second. Patchcords with fewer than two
// points are left alone.
void TGniazdo::Move(double AOffsetX) {
    FRect.Left += AOffsetX;
    FRect.Right += AOffsetX;
    TUrzadzenie* urzadzenie = Urzadzenie();
    if (!urzadzenie)
        return;
    // An output of a splitter carries the splitter's internal fibre as its Wlokno1.
    if (urzadzenie->SchemaType() == tsSplitter && !IsPortWejsciowySplitera() && FWlokno1) {
        for (TDoublePoint& punkt : FWlokno1->FPrzylacze1PointArray)
            punkt.X += AOffsetX;
        for (TDoublePoint& punkt : FWlokno1->FPrzylacze2PointArray)
            punkt.X += AOffsetX;
    }
    if (!urzadzenie->WezelParent())
        return;
    for (const auto& patchcord : urzadzenie->WezelParent()->PatchcordArray()) {
        if (patchcord->FPointArray.size() < 2)
            continue;
        if (patchcord->Gniazdo1() == this)
            patchcord->FPointArray[0].X = CenterX();
        if (patchcord->Gniazdo2() == this)
            patchcord->FPointArray[1].X = CenterX();
    }
}

// A 2 by 2 square. A frame port with a second socket is widened to 3.5 right of the given centre,
// and its two sockets sit 1.25 either side of the widened port's centre, 2.5 apart.
void TPort::Arrange(double ACenterX, double ACenterY) {
    FRect = DoubleRect(ACenterX - 1, ACenterY + 1, ACenterX + 1, ACenterY - 1);
    if (FGniazdoEx && FUrzadzenieParent && FUrzadzenieParent->SchemaType() == tsPrzelacznica)
        FRect.Right = ACenterX + 3.5;
    if (FGniazdoEx) {
        if (FGniazdo)
            FGniazdo->Arrange(CenterX() - 1.25, CenterY());
        FGniazdoEx->Arrange(CenterX() + 1.25, CenterY());
    } else if (FGniazdo) {
        FGniazdo->Arrange(CenterX(), CenterY());
    }
}

// The sockets move with the port, and with them their splitter connector points and patchcord
// ends.
void TPort::Move(double AOffsetX) {
    FRect.Left += AOffsetX;
    FRect.Right += AOffsetX;
    if (FGniazdo)
        FGniazdo->Move(AOffsetX);
    if (FGniazdoEx)
        FGniazdoEx->Move(AOffsetX);
}

// A splitter away from the first node gets a fixed square of side 20/3, starting 10/3 right of
// ALeft with its top 40/3 above ATop. The parent node's top is set 5 above it, and no fibres are
// scanned.
void TUrzadzenie::Arrange(double ALeft, double ATop) {
    const bool pierwszyWezel = FWezelParent && FWezelParent->IsFirstWezel();
    if (FSchemaType == tsSplitter && !pierwszyWezel) {
        FRect.Left = ALeft + Trzecia;
        FRect.Right = FRect.Left + 20.0 / 3;
        FRect.Top = ATop + 40.0 / 3;
        if (FWezelParent)
            FWezelParent->FRect.Top = FRect.Top + 5;
        FRect.Bottom = FRect.Top - 20.0 / 3;
        return;
    }
    // The starting box is 10/3 wide and 40/3 tall below ATop. CalculateRect later widens it around
    // the ports.
    FRect = DoubleRect(ALeft, ATop, ALeft + Trzecia, ATop - 40.0 / 3);

    // Index range of the fibres that leave the device (first node) or arrive at it.
    int b = 0;
    int c = 0;
    bool jest = false;
    for (const auto& port : FPortArray) {
        const TGniazdo* gniazdo = port->Gniazdo();
        // At the first node fibres leave the device, so Wlokno2 counts; at other nodes they
        // arrive, so Wlokno1 counts. Only each port's first socket is looked at.
        const TWlokno* wlokno = gniazdo ? (pierwszyWezel ? gniazdo->Wlokno2() : gniazdo->Wlokno1()) : nullptr;
        if (!wlokno)
            continue;
        const int indeks = wlokno->GetIndex();
        b = jest ? std::min(b, indeks) : indeks;
        c = jest ? std::max(c, indeks) : indeks;
        jest = true;
    }

    // For these kinds the box is fixed near ATop: Top = ATop + 5 and Bottom = ATop + 7.5 - 20/3,
    // about ATop + 0.83, which is above ATop until CalculateRect grows it.
    if (FSchemaType == tsPrzelacznica || FSchemaType == 116 || FSchemaType == tsSplitter) {
        FRect.Top = ATop + 5;
        FRect.Bottom = FRect.Top + 2.5 - Trzecia;
    } else {
        // Each fibre index takes 2.5 of height. Example: indexes 2 to 5 give Top = ATop - 5 and
        // Bottom = ATop - 12.5 - 20/3; with no fibre b = c = 0, so Top = ATop and Bottom = ATop -
        // 20/3.
        FRect.Top = ATop - b * 2.5;
        FRect.Bottom = ATop - c * 2.5 - Trzecia;
    }
    FRect.Bottom -= Trzecia;
}

void TUrzadzenie::ArrangePorty() {
    const bool pierwszyWezel = FWezelParent && FWezelParent->IsFirstWezel();
    double x = FRect.Left + Trzecia;

    if (FSchemaType == tsSplitter) {
        double yMax = CenterY();
        double yMin = yMax;
        std::vector<int> sloty(FPortArray.size(), 0);
        // At the first node output i simply takes slot i. Elsewhere outputs are grouped by their
        // Wlokno2 cable segment, with consecutive slots inside a group and 3 empty slots after
        // every non-empty group. Example: an empty group 0, a group of two and a group of one give
        // slots 1, 2 and 6.
        if (pierwszyWezel) {
            for (std::size_t i = 1; i < FPortArray.size(); ++i)
                sloty[i] = static_cast<int>(i);
        } else {
            TPortArray wyjscia;
            for (std::size_t i = 1; i < FPortArray.size(); ++i)
                wyjscia.push_back(FPortArray[i].get());
            int slot = 1;
            for (const TPortArray& grupa : GrupujPorty(wyjscia, Wlokno2Gniazda, Wlokno2Gniazda)) {
                for (TPort* port : grupa)
                    for (std::size_t i = 1; i < FPortArray.size(); ++i)
                        if (FPortArray[i].get() == port)
                            sloty[i] = slot++;
                if (!grupa.empty())
                    slot += 3;
            }
        }
        // Output x is Left + (slot + 2) * 2.5 + 10/3. Each later output sits 2.5 higher. yMax and
        // yMin start at the device centre, so the input lies midway between the outputs' span and
        // that centre.
        for (std::size_t i = 1; i < FPortArray.size(); ++i) {
            TPort& port = *FPortArray[i];
            port.FIndeksPortuSplitera = sloty[i];
            port.Arrange(FRect.Left + (sloty[i] + 2) * 2.5 + Trzecia, FRect.Top + (i - 1) * 2.5 - Trzecia);
            yMax = std::max(yMax, port.CenterY());
            yMin = std::min(yMin, port.CenterY());
        }
        if (!FPortArray.empty())
            FPortArray[0]->Arrange(FRect.Left + 2.5, yMax - (yMax - yMin) / 2);
        // Each internal fibre runs from the input's centre to a point 6.5 to its right at the
        // output's height, and its second connector starts at the output's centre.
        for (const auto& wlokno : FWloknoSpliteraArray) {
            const TGniazdo* s1 = wlokno->Gniazdo1();
            const TGniazdo* s2 = wlokno->Gniazdo2();
            if (!s1 || !s2)
                continue;
            wlokno->AddPrzylacze1Point(DoublePoint(s1->CenterX(), s1->CenterY()));
            wlokno->AddPrzylacze1Point(DoublePoint(s1->CenterX() + 6.5, s2->CenterY()));
            wlokno->AddPrzylacze2Point(DoublePoint(s2->CenterX(), s2->CenterY()));
        }
        CalculateRect();
        return;
    }

    // On a frame only the splice ports take part in the main pass; the other ports are placed
    // after it. At the first node ports are grouped and sorted by Wlokno1; elsewhere they are
    // grouped by the leaving fibre and sorted by Wlokno2.
    TPortArray wszystkie;
    if (FSchemaType == tsPrzelacznica) {
        wszystkie = GetSpawyPrzelacznicy();
    } else {
        for (const auto& port : FPortArray)
            wszystkie.push_back(port.get());
    }
    TPortArray lista;
    for (const TPortArray& grupa : GrupujPorty(wszystkie, pierwszyWezel ? Wlokno1Gniazda : OdejscieGniazda,
                                               pierwszyWezel ? Wlokno1Gniazda : Wlokno2Gniazda))
        lista.insert(lista.end(), grupa.begin(), grupa.end());

    // Main pass: every port on the track of its fibre, groups apart.
    const TKluczWlokna porownywane = pierwszyWezel ? Wlokno1Gniazda : Wlokno2Gniazda;
    TPortArray drugieSegmenty;
    TPortArray naWprost;
    TPortArray krzyzowe;
    const TGniazdo* poprzednie = nullptr;
    double y = CenterY(); // a first port of the first node without a leaving fibre sits mid-device
    // Each placed port moves x on by 2.5. An extra 7.5 comes before a port whose compared fibre
    // lies on another cable or segment than the previously placed port's.
    auto umiesc = [&](TPort* APort, const TGniazdo* AGniazdo) {
        const TWlokno* a = poprzednie ? porownywane(poprzednie) : nullptr;
        const TWlokno* b = porownywane(AGniazdo);
        if (a && b && InnyKabelLubSegment(a, b))
            x += OdstepGrup;
        APort->Arrange(x, y);
        x += OdstepPortow;
        poprzednie = AGniazdo;
    };
    for (TPort* port : lista) {
        const TGniazdo* g = port->Gniazdo();
        if (!g)
            continue;
        // Second sockets of segment pairs are held back so that they can be lined up with their
        // partners in the last pass.
        if (g->IsSpawSegmentuDrugiego()) {
            drugieSegmenty.push_back(port);
            continue;
        }
        if (pierwszyWezel) {
            // At the first node the height comes from the first point of Wlokno2, or of Wlokno1
            // when Wlokno2 has no points. Without a Wlokno2 the height of the previous port is
            // kept.
            if (g->Wlokno2()) {
                if (!g->Wlokno2()->PointArray().empty())
                    y = g->Wlokno2()->GetFirstPoint().Y;
                else if (g->Wlokno1())
                    y = g->Wlokno1()->GetFirstPoint().Y;
            }
            umiesc(port, g);
            continue;
        }
        const TWlokno* w1 = g->Wlokno1();
        if (!w1) {
            y = CenterY();
            umiesc(port, g);
            continue;
        }
        // When Wlokno2 stays on the same cable object, the port goes to the straight list (same
        // number) or the crossed list; otherwise it is placed at the height where Wlokno1 ends.
        if (IsWlokno1Segmentu(w1)) {
            if (g->Wlokno2() && g->Wlokno2()->Swiatlowod() == w1->Swiatlowod()) {
                (g->Wlokno2()->Nr() == w1->Nr() ? naWprost : krzyzowe).push_back(port);
                continue;
            }
            y = w1->GetLastPoint().Y;
            umiesc(port, g);
            continue;
        }
        // The fibre ends here: such ports share one column.
        y = w1->GetLastPoint().Y;
        // Placed without umiesc, so x advances only when Wlokno2 starts at the same node as w1,
        // and the port does not count as placed for group gaps.
        port->Arrange(x, y);
        if (g->Wlokno2() && g->Wlokno2()->Wezel1() == w1->Wezel1())
            x += OdstepPortow;
    }
    // True only when umiesc placed at least one port.
    bool umieszczone = poprzednie != nullptr;

    if (FSchemaType == tsPrzelacznica) {
        // The frame's non-splice ports go in the order SortujPorty returns them. When any exist, x
        // moves past the main-pass ports and y goes below them, each with a 2.5 margin.
        const TPortArray porty = SortujPorty(GetPortyPrzelacznicy(), *FDataModule);
        y = FRect.Top - Trzecia;
        if (!porty.empty()) {
            if (umieszczone)
                x += OdstepGrup;
            for (const TPort* port : lista) {
                x = std::max(x, port->CenterX() + 2.5);
                y = std::min(y, port->CenterY() - 2.5);
            }
            umieszczone = true;
        }
        // At the first node these ports instead go 2.5 above the highest main-pass port, or 2.5
        // above Top - 10/3 when there is none.
        if (pierwszyWezel) {
            y = FRect.Top - Trzecia;
            if (!lista.empty()) {
                y = lista.front()->CenterY();
                for (const TPort* port : lista)
                    y = std::max(y, port->CenterY());
            }
            y += 2.5;
        }
        std::size_t najdluzszy = 0;
        for (TPort* port : porty) {
            port->Arrange(x, y);
            x += port->GniazdoEx() ? 5 : 2.5;
            najdluzszy = std::max(najdluzszy, LiczbaZnakow(port->Nr()));
        }
        // Upright numbers longer than two characters need more room: each extra character raises
        // the top by 5/3, so a five-character number adds 5. The parent node's rectangle is then
        // recomputed.
        if (najdluzszy > 2) {
            FRect.Top += static_cast<double>(najdluzszy - 2) * (5.0 / 3);
            if (FWezelParent)
                FWezelParent->CalculateRect();
        }
    }

    // Straight splices share one column, each at the height where its Wlokno1 ends.
    if (!naWprost.empty()) {
        if (umieszczone)
            x += OdstepGrup;
        umieszczone = true;
        for (TPort* port : naWprost)
            port->Arrange(x, port->Gniazdo()->Wlokno1()->GetLastPoint().Y);
    }

    // Crossed splices take one column each, with an extra port step before them and a port step
    // plus a group gap after them.
    if (!krzyzowe.empty()) {
        x += OdstepPortow;
        if (umieszczone)
            x += OdstepGrup;
        umieszczone = true;
        for (TPort* port : krzyzowe) {
            port->Arrange(x, port->Gniazdo()->Wlokno1()->GetLastPoint().Y);
            x += OdstepPortow;
        }
        x += OdstepPortow + OdstepGrup;
    }

    if (!drugieSegmenty.empty()) {
        x += OdstepPortow;
        if (umieszczone)
            x += OdstepGrup;
        for (std::size_t i = 0; i < drugieSegmenty.size(); ++i) {
            TPort* port = drugieSegmenty[i];
            const TGniazdo* g = port->Gniazdo();
            if (i > 0) {
                const TWlokno* a = drugieSegmenty[i - 1]->Gniazdo()->Wlokno1();
                const TWlokno* b = g->Wlokno1();
                if (a && b && IdKabla(a) != IdKabla(b))
                    x += OdstepGrup;
            }
            // The second socket of a linked pair takes its partner's height, so the two line up;
            // an unlinked one takes the first point of its Wlokno2, or 0 when it has none.
            y = g->GniazdoSegmentu1() ? g->GniazdoSegmentu1()->CenterY() : YPierwszego(g->Wlokno2());
            port->Arrange(x, y);
            x += OdstepPortow;
        }
    }

    CalculateRect();
}

// First every port moves right so that the leftmost one has a 2.5 margin inside the device.
// Example: Left 0 and a port starting at -1 give a shift of 3.5. The rectangle is then grown,
// never shrunk, to hold every port with a 2.5 margin.
void TUrzadzenie::CalculateRect() {
    double przesuniecie = 0;
    for (const auto& port : FPortArray)
        if (port->Rect().Left - 2.5 < FRect.Left)
            przesuniecie = std::max(przesuniecie, FRect.Left - port->Rect().Left + 2.5);
    for (const auto& port : FPortArray)
        port->Move(przesuniecie);

    const double szerokosc = FRect.Right - FRect.Left;
    for (const auto& port : FPortArray) {
        const TDoubleRect& r = port->Rect();
        FRect.Left = std::min(FRect.Left, r.Left - 2.5);
        FRect.Top = std::max(FRect.Top, r.Top + 2.5);
        FRect.Right = std::max(FRect.Right, r.Right + 2.5);
        FRect.Bottom = std::min(FRect.Bottom, r.Bottom - 2.5);
    }
    // The node receives the gain in width plus 20 through MoveUrzadzenie and then recomputes its
    // own rectangle.
    if (FWezelParent) {
        FWezelParent->MoveUrzadzenie(this, (FRect.Right - FRect.Left) - szerokosc + 20);
        FWezelParent->CalculateRect();
    }
}

// Applies only when the node row's ID_ELEMENT names something other than the parent node. Each
// device of the node with that id grows to enclose this one with a margin of 3; without a match
// nothing changes.
void TUrzadzenie::Expand() {
    if (!FWezelParent || FUrzadzenieParentID == FWezelParent->Id())
        return;
    for (const auto& kontener : FWezelParent->UrzadzenieArray()) {
        if (kontener->Id() != FUrzadzenieParentID)
            continue;
        TDoubleRect& r = kontener->FRect;
        r.Left = std::min(r.Left, FRect.Left - 3);
        r.Right = std::max(r.Right, FRect.Right + 3);
        r.Top = std::max(r.Top, FRect.Top + 3);
        r.Bottom = std::min(r.Bottom, FRect.Bottom - 3);
    }
}

void TUrzadzenie::Move(double AOffsetX) {
    FRect.Left += AOffsetX;
    FRect.Right += AOffsetX;
    for (const auto& port : FPortArray)
        port->Move(AOffsetX);
}

// The lowest port centre, or Top when there are no ports or none lies lower.
double TUrzadzenie::GetBottomPortY() const {
    double wynik = FRect.Top;
    for (const auto& port : FPortArray)
        wynik = std::min(wynik, port->CenterY());
    return wynik;
}

// Only the first port with a first socket decides: its Wlokno1's index, or 0 without that fibre or
// without any such port.
double TUrzadzenie::GetTopWloknoIndex() const {
    for (const auto& port : FPortArray)
        if (const TGniazdo* gniazdo = port->Gniazdo())
            return gniazdo->Wlokno1() ? gniazdo->Wlokno1()->GetIndex() : 0;
    return 0;
}

// ---------------------------------------------------------------- painting

namespace {

constexpr TColor KolorCzerwony = 0x0000FF;
constexpr TColor KolorZielony = 0x008000;
constexpr TColor KolorNiebieski = 0xFF0000;
constexpr TColor KolorCzarny = 0x000000;
constexpr TColor KolorSzary = 0x808080;

constexpr const char* CzcionkaUrzadzen = "Courier New";
constexpr double WysokoscNumeru = 2.0;

// The closed outline of a rectangle with the look of a device (shape 4, variant 2).
int RysujObrys(IOLESchema& ASchema, const TDoubleRect& ARect, TColor AKolor, int ASchemaType,
               int AElementId) {
    OleCheck(ASchema.BeginPoints(), "BeginPoints");
    OleCheck(ASchema.AddPoint(ARect.Left, ARect.Top), "AddPoint");
    OleCheck(ASchema.AddPoint(ARect.Right, ARect.Top), "AddPoint");
    OleCheck(ASchema.AddPoint(ARect.Right, ARect.Bottom), "AddPoint");
    OleCheck(ASchema.AddPoint(ARect.Left, ARect.Bottom), "AddPoint");
    int objectId = 0;
    OleCheck(
        ASchema.AddPolyline(0, 0, AKolor, clBrakWypelnienia, true, ASchemaType, AElementId, 4, 2, objectId),
        "AddPolyline");
    return objectId;
}

void Przylacz(IOLESchema& ASchema, int AParentObjectId, int AObjectId) {
    OleCheck(ASchema.AttachObject(AParentObjectId, AObjectId, 0), "AttachObject");
}

void DodajPunkty(IOLESchema& ASchema, const TDoublePointArray& APunkty) {
    for (const TDoublePoint& punkt : APunkty)
        OleCheck(ASchema.AddPoint(punkt.X, punkt.Y), "AddPoint");
}

} // namespace

// A planned splice is green whatever the device. Otherwise frame splices are red and other frame
// sockets black, splitter sockets blue, and sockets of any other device red. Only splices get a
// number above them and a direct attachment to the device.
void TGniazdo::Paint() {
    const TUrzadzenie* urzadzenie = Urzadzenie();
    const int rodzaj = urzadzenie ? urzadzenie->SchemaType() : 0;
    TColor kolor = KolorCzerwony;
    if (IsSpawPlanowany())
        kolor = KolorZielony;
    else if (rodzaj == tsPrzelacznica)
        kolor = IsSpaw() ? KolorCzerwony : KolorCzarny;
    else if (rodzaj == tsSplitter)
        kolor = KolorNiebieski;

    OleCheck(FSchema->AddRectangle(FRect.Left, FRect.Top, FRect.Right, FRect.Bottom, 0, 0, kolor, true, kolor,
                                   FSchemaType, FId, FSchemaID),
             "AddRectangle");
    if (!IsSpaw())
        return;
    OleCheck(FSchema->AddElementText(FNr, CenterX(), FRect.Top, WysokoscNumeru, CzcionkaUrzadzen, 1, 0, 0.0,
                                     0, FSchemaType, FId, FSchemaID),
             "AddElementText");
    Przylacz(*FSchema, urzadzenie ? urzadzenie->SchemaID() : 0, FSchemaID);
}

// On a frame each port gets its own blue outline, attached to the device, and becomes the parent
// of its number and sockets; on other devices these attach to the device's object.
void TPort::Paint() {
    int cel = FUrzadzenieParent->SchemaID();
    const int rodzaj = FUrzadzenieParent->SchemaType();
    if (rodzaj == tsPrzelacznica) {
        FSchemaID = RysujObrys(*FSchema, FRect, KolorNiebieski, tsPort, FId);
        Przylacz(*FSchema, FUrzadzenieParent->SchemaID(), FSchemaID);
        cel = FSchemaID;
    }

    if (!IsSpaw()) {
        // The input of a splitter in the route's first node is written upright above the
        // port; every other number is turned by -90 degrees.
        const TWezel* wezel = FUrzadzenieParent->WezelParent();
        const bool wejscieNaPoczatku = rodzaj == tsSplitter && !FUrzadzenieParent->PortArray().empty() &&
                                       FUrzadzenieParent->PortArray()[0].get() == this && wezel &&
                                       wezel->IsFirstWezel();
        int tekstId = 0;
        OleCheck(FSchema->AddElementText(FNr, CenterX(), FRect.Top, WysokoscNumeru, CzcionkaUrzadzen,
                                         wejscieNaPoczatku ? 1 : 2, wejscieNaPoczatku ? 0 : 1,
                                         wejscieNaPoczatku ? 0.0 : -90.0, 0, tsPort, FId, tekstId),
                 "AddElementText");
        Przylacz(*FSchema, cel, tekstId);
    }

    if (FGniazdoEx) {
        // With a second socket both sockets are painted, the first before the second, and each is
        // attached to the parent chosen above.
        FGniazdo->Paint();
        FGniazdoEx->Paint();
        Przylacz(*FSchema, cel, FGniazdo->SchemaID());
        Przylacz(*FSchema, cel, FGniazdoEx->SchemaID());
    } else if (FGniazdo) {
        FGniazdo->Paint();
        Przylacz(*FSchema, cel, FGniazdo->SchemaID());
    }
}

// The outline is drawn first because the ports read the device's SchemaID to attach to it. A
// tsMufa with FStatus 2 is outlined red and every other device grey.
void TUrzadzenie::Paint() {
    const TColor kolor = FSchemaType == tsMufa && FStatus == 2 ? KolorCzerwony : KolorSzary;
    FSchemaID = RysujObrys(*FSchema, FRect, kolor, FSchemaType, FId);

    const double wysokosc = Wspolne().FontSizeUrzadzenie;
    int numerId = 0;
    int oznaczenieId = 0;
    // Upright texts are turned 90 degrees at the right edge, with the label one text height
    // further right; otherwise both are centred under the bottom edge, the label one text height
    // lower.
    if (Wspolne().IdentyfikatoryUrzadzenPionowo) {
        OleCheck(FSchema->AddText(FNr, FRect.Right, FRect.Bottom, wysokosc, CzcionkaUrzadzen, 2, 1, 90.0, 0,
                                  0, numerId),
                 "AddText");
        OleCheck(FSchema->AddText(FOznaczenie, FRect.Right + wysokosc, FRect.Bottom, wysokosc,
                                  CzcionkaUrzadzen, 2, 1, 90.0, 0, 0, oznaczenieId),
                 "AddText");
    } else {
        OleCheck(FSchema->AddText(FNr, CenterX(), FRect.Bottom, wysokosc, CzcionkaUrzadzen, 1, 2, 0.0, 0, 0,
                                  numerId),
                 "AddText");
        OleCheck(FSchema->AddText(FOznaczenie, CenterX(), FRect.Bottom - wysokosc, wysokosc, CzcionkaUrzadzen,
                                  1, 2, 0.0, 0, 0, oznaczenieId),
                 "AddText");
    }
    Przylacz(*FSchema, FSchemaID, oznaczenieId);

    for (const auto& port : FPortArray) {
        port->Paint();
        Przylacz(*FSchema, FSchemaID, port->SchemaID());
    }

    // The splitter's triangle runs from the input port's centre to two points 7 to its right, 0.5
    // inside the device's top and bottom.
    if (FSchemaType == tsSplitter && !FPortArray.empty()) {
        const double x = FPortArray[0]->CenterX();
        const double y = FPortArray[0]->CenterY();
        OleCheck(FSchema->BeginPoints(), "BeginPoints");
        OleCheck(FSchema->AddPoint(x, y), "AddPoint");
        OleCheck(FSchema->AddPoint(x + 7, FRect.Top - 0.5), "AddPoint");
        OleCheck(FSchema->AddPoint(x + 7, FRect.Bottom + 0.5), "AddPoint");
        int trojkatId = 0;
        OleCheck(FSchema->AddPolygon(0, 0, KolorCzarny, clBrakWypelnienia, true, false, trojkatId),
                 "AddPolygon");
    }

    // Each internal fibre is drawn as one shape through its first connector points, its own points
    // and its second connector points, in that order.
    for (const auto& wlokno : FWloknoSpliteraArray) {
        OleCheck(FSchema->BeginPoints(), "BeginPoints");
        DodajPunkty(*FSchema, wlokno->Przylacze1PointArray());
        DodajPunkty(*FSchema, wlokno->PointArray());
        DodajPunkty(*FSchema, wlokno->Przylacze2PointArray());
        int wloknoId = 0;
        OleCheck(FSchema->AddPolygon(0, 0, KolorCzarny, clBrakWypelnienia, false, false, wloknoId),
                 "AddPolygon");
    }
}

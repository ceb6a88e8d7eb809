/*
 * Builds and draws one node of a fibre schematic: it reads from the database which devices,
 * sockets, cables, fibres, patchcords and splitter links meet at the node, lays them out as
 * rectangles and polylines, and paints them through the schema interface. Discovery runs first:
 * PrepareSwiatlowody repeats passes over the devices, and each pass turns fibre and patchcord rows
 * into cables (TSwiatlowod), far nodes, far sockets and patchcords, then links splitters, reorders
 * them and adds planned splices. Layout comes next: Arrange places the node after its previous or
 * parent node and numbers its fibres, then ArrangeSwiatlowody, ArrangePorty, ArrangeWlokno and
 * CalculateRect refine it. Move shifts the node with everything it holds and every later node of
 * its chain, then checks collisions again. The nodes share the Wspolne() settings, including the
 * set of far sockets already used.
 */
#include "Wezel.h"
#include "WierszWlokna.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "OtwarteZapytanie.h"
#include "QsDataModule.h"
#include "Swiatlowod.h"
#include "TypySchematu.h"
#include "Wspolne.h"

// Id() comes from the info row and WezelID() from AWezelID. The spare lengths, route distances and
// lengths are copied as given and only the lengths are read back, by Paint.
TWezel::TWezel(TdmKabel* ADataModule, std::shared_ptr<IOLESchema> ASchema, const TWezelInfo& AWezelInfo,
               int AWezelID, int ASchemaType, const std::string& ANr, const std::string& AOznaczenie,
               const std::string& AWspolrzedne)
    : TElementSchematu(std::move(ASchema), AWezelInfo.Id, AWezelID, ASchemaType, ANr, AOznaczenie),
      FDataModule(ADataModule), FZapas1(AWezelInfo.Zapas1), FZapas2(AWezelInfo.Zapas2),
      FIdWezelKabel(AWezelInfo.IdWezelKabel), FOdlegloscTrasowa(AWezelInfo.OdlegloscTrasowa),
      FOdlegloscKablowa(AWezelInfo.OdlegloscKablowa), FOdlegloscOptyczna(AWezelInfo.OdlegloscOptyczna),
      FDlugoscTrasowa(AWezelInfo.DlugoscTrasowa), FDlugoscKablowa(AWezelInfo.DlugoscKablowa),
      FDlugoscOptyczna(AWezelInfo.DlugoscOptyczna), FWspolrzedne(AWspolrzedne) {}

// Releases the owned arrays in a fixed order, cables first and cross-connects last, instead of
// leaving it to member destruction.
TWezel::~TWezel() {
    FSwiatlowodArray.clear();
    FUrzadzenieArray.clear();
    FWloknoMiedzySpliteramiArray.clear();
    FPatchcordArray.clear();
    FKrosArray.clear();
}

// The three lists hold pointers they do not own. Fibres in the Wlokno1 list have their last point
// tied to the node's left side (CalculateRect, Move, MovePrzylacza1), and fibres in the Wlokno2
// list have their first points tied to the right side.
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
    // A device matches only on both schema type and id, so the same id under another schema type
    // counts as another device.
    auto znajdzUrzadzenie = [this](int ASchemaType, int AId) -> TUrzadzenie* {
        for (const auto& urzadzenie : FUrzadzenieArray)
            if (urzadzenie->SchemaType() == ASchemaType && urzadzenie->Id() == AId)
                return urzadzenie.get();
        return nullptr;
    };

    TUrzadzenie* urzadzenie = znajdzUrzadzenie(AUrzadzenieSchemaTypeId, AUrzadzenieId);
    if (!urzadzenie) {
        // New devices go to the back, so a pass in PrepareSwiatlowody that is already running does
        // not reach them.
        FUrzadzenieArray.push_back(std::make_unique<TUrzadzenie>(
            FDataModule, FSchema, AUrzadzenieId, AUrzadzenieSchemaTypeId, AUrzadzenieNr, this));
        urzadzenie = FUrzadzenieArray.back().get();

        // A device standing inside another device: the container is drawn in the node too.
        TOracleQuery& q = FDataModule->qTempWezel;
        TOtwarteZapytanie zamkniecie(q);
        // The row is looked up by the new device's WezelID and limited to three node types. No row
        // means no container is added.
        q.SetSQL("SELECT * FROM WEZEL_V WHERE ID = " + std::to_string(urzadzenie->WezelID()) +
                 " AND ID_TYP_WEZLA IN (3, 5, 23)");
        q.Execute();
        if (!q.Eof()) {
            const int typKontenera = MapujTypSchematu(q.FieldAsInteger("ID_TYP_SCHEMA"));
            const int idKontenera = q.FieldAsInteger("ID_ELEMENT");
            // The container is skipped when it is already listed, or when this node's own Id
            // equals the new device's parent id.
            if (!znajdzUrzadzenie(typKontenera, idKontenera) && Id() != urzadzenie->UrzadzenieParentID())
                FUrzadzenieArray.push_back(std::make_unique<TUrzadzenie>(
                    FDataModule, FSchema, idKontenera, typKontenera, q.Field("ELEMENT"), this));
        }
    }
    // AFirst is false, so a port this call creates goes to the back of the device's port list.
    return urzadzenie->AddGniazdo(APortId, AGniazdoId, AGniazdoSchemaTypeId, APortNr, AGniazdoNr, false);
}

// Only this node and the nodes after it in the chain (NextWezel) are searched, never earlier ones.
// For each node, every cable is asked for a node with that WezelID, and the first hit wins.
TWezel* TWezel::FindWezel(int AId) const {
    for (const TWezel* wezel = this; wezel; wezel = wezel->NextWezel())
        for (const auto& swiatlowod : wezel->SwiatlowodArray())
            if (TWezel* znaleziony = swiatlowod->FindWezelByIDWezel(AId))
                return znaleziony;
    return nullptr;
}

// Sockets are compared by pointer, not by id.
bool TWezel::FindGniazdo(const TGniazdo* AGniazdo) const {
    return std::any_of(FUrzadzenieArray.begin(), FUrzadzenieArray.end(),
                       [AGniazdo](const auto& urzadzenie) { return urzadzenie->FindGniazdo(AGniazdo); });
}

// Y grows upward (Top lies above Bottom), so the minimum is the lowest point of the node and its
// cables. With no cables it is the node's own bottom.
double TWezel::GetMinY() const {
    double wynik = FRect.Bottom;
    for (const auto& swiatlowod : FSwiatlowodArray)
        wynik = std::min(wynik, swiatlowod->GetMinY());
    return wynik;
}

// Cables with a single node do not count. For cables with 1, 3 and 2 nodes the result is 3; if
// every cable has one node it is 0.
int TWezel::GetWezlyPrzechodzaceCount() const {
    int wynik = 0;
    for (const auto& swiatlowod : FSwiatlowodArray) {
        const int liczba = static_cast<int>(swiatlowod->WezelArray().size());
        if (liczba > 1)
            wynik = std::max(wynik, liczba);
    }
    return wynik;
}

// True when another leaving fibre has the same cable and the same number. A null fibre gives
// false. The pointer check keeps a fibre from matching itself.
bool TWezel::IsWlokno1Segmentu(const TWlokno* AWlokno) const {
    if (!AWlokno)
        return false;
    return std::any_of(FWlokno2Array.begin(), FWlokno2Array.end(), [AWlokno](const TWlokno* wlokno) {
        return wlokno != AWlokno && wlokno->Swiatlowod() == AWlokno->Swiatlowod() &&
               wlokno->Nr() == AWlokno->Nr();
    });
}

// A pass-through node has no leaving fibres and no arriving fibre that ends here. A node with
// neither list filled counts as pass-through.
bool TWezel::IsPrzelotowy() const {
    return FWlokno2Array.empty() &&
           std::none_of(FWlokno1Array.begin(), FWlokno1Array.end(),
                        [this](const TWlokno* wlokno) { return wlokno->Wezel2() == this; });
}

namespace {

// -1 stands for a null socket column, and the callers test it with "> -1".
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
        // The count is fixed before the pass and the loop uses indices, because PrepareUrzadzenie
        // can append devices to FUrzadzenieArray. Any device appended now is handled by the next
        // run of the while loop.
        const std::size_t liczba = FUrzadzenieArray.size();
        for (std::size_t i = 0; i < liczba; ++i) {
            TUrzadzenie* urzadzenie = FUrzadzenieArray[i].get();
            // A device is prepared once per pass, unless a patchcord within it clears FPrepared
            // again. That can happen only once, because PatchcordPrepared stays set afterwards, so
            // the loop ends.
            if (!urzadzenie->Prepared() && !PrepareUrzadzenie(urzadzenie, AWezelParent))
                return false;
        }
    }
    // Splitters are reordered only after every device, and so every splitter's input fibre number,
    // is known.
    UporzadkujSplittery();
    return !Wspolne().SpawyPlanowane || PrepareSpawyPlanowane(AWezelParent);
}

bool TWezel::PrepareUrzadzenie(TUrzadzenie* AUrzadzenie, TWezel* AWezelParent) {
    // Marked before the work, so that PreparePatchcordyUrzadzenia can set it back to false and
    // force one more pass.
    AUrzadzenie->FPrepared = true;
    std::string gniazda;
    std::string wlokna;
    // Sockets of planned splices stay out of the lists; PrepareSpawyPlanowane handles them at the
    // end.
    for (const auto& port : AUrzadzenie->PortArray())
        for (const TGniazdo* gniazdo : {port->Gniazdo(), port->GniazdoEx()})
            if (gniazdo && !gniazdo->IsSpawPlanowany())
                AddGniazdoToLists(gniazdo, gniazda, wlokna);

    // A device with no socket that qualifies makes no query. A splitter still goes on to
    // PrepareSplitter.
    if (!gniazda.empty()) {
        if (!PrepareWloknaUrzadzenia(AUrzadzenie, gniazda, wlokna, AWezelParent))
            return false;
        // Patchcords are read at most once per device, and only when the Patchcordy setting is on.
        if (Wspolne().Patchcordy && !AUrzadzenie->PatchcordPrepared())
            PreparePatchcordyUrzadzenia(AUrzadzenie, gniazda);
    }
    return AUrzadzenie->SchemaType() != tsSplitter || PrepareSplitter(AUrzadzenie, AWezelParent);
}

// The cases follow the socket's fibres. With exactly one fibre, the socket id and that fibre's id
// are listed. A same-cable splice with both fibres lists only its second fibre. A socket with no
// fibre but with a patchcord lists the socket. Any other socket with both fibres lists nothing.
// For example, socket 10 with fibre 50 and socket 11 with only a patchcord give "10,11" and "50".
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
        // Makes the fibre list non-empty when only patched sockets were found. A later fibre still
        // gets appended after it, as in "-1,50".
        if (AWlokna.empty())
            AWlokna = "-1"; // excludes no fibre
    }
}

// A linear search over this node's patchcords, checking both ends by pointer.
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
    // The shared qWlokna query is filtered only by the substituted socket and fibre lists. Its
    // cable and node variables are nulled, and the planned-splice list gets "-1".
    TOracleQuery& q = FDataModule->qWlokna;
    TOtwarteZapytanie zamkniecie(q);
    q.SetNull("ID_SWIATLOWOD");
    q.SetNull("ID_WEZEL");
    q.SetSubstitution("GNIAZDA", AGniazda);
    q.SetSubstitution("WLOKNA", AWlokna);
    q.SetSubstitution("WLOKNA_SPAWOW_PLANOWANYCH", "-1");
    std::set<std::string>& obsluzone = Wspolne().ObsluzoneGniazda;
    try {
        for (q.Execute(); !q.Eof(); q.Next()) {
            SprawdzWierszWlokna(q);
            // Whichever end's socket belongs to this device is the near end. A row whose first
            // socket is not on this device is read from side 2.
            const bool bliska1 = AUrzadzenie->FindGniazdo(GetFieldId(q, "ID_GNIAZDO_1")) != nullptr;
            const std::string bliska = bliska1 ? "1" : "2";
            const std::string daleka = bliska1 ? "2" : "1";
            // A far socket already used leads back into what has been drawn.
            const std::string gniazdoDalekie = q.Field("ID_GNIAZDO_" + daleka);
            // The set is shared by every node and emptied only when the first node starts
            // discovery, so a far socket reached from another node also stops this row. A "-1" far
            // socket never blocks.
            if (gniazdoDalekie != "-1" && obsluzone.count(gniazdoDalekie))
                continue;
            const TKoniecWlokna koniec = PrepareKoniecWlokna(AUrzadzenie, q, bliska, daleka);
            // The far socket is recorded only after its end is built, so the same row is not
            // stopped by its own socket.
            if (!gniazdoDalekie.empty())
                obsluzone.insert(gniazdoDalekie);
            // A false result from any row stops discovery for the whole drawing.
            if (!DodajWlokno(koniec, q, AWezelParent, true))
                return false;
        }
    } catch (const EOracleError& E) {
        // The query stands on the row whose value could not be read.
        if (q.Eof())
            throw;
        // Adds the fibre's location to the message while the query still stands on the failing
        // row. At Eof the original error is thrown again unchanged.
        throw EOracleError(MiejsceWlokna(q) + E.what());
    }
    return true;
}

void TWezel::PreparePatchcordyUrzadzenia(TUrzadzenie* AUrzadzenie, const std::string& AGniazda) {
    TOracleQuery& q = FDataModule->qPatchcordy;
    TOtwarteZapytanie zamkniecie(q);
    q.SetSubstitution("GNIAZDA", AGniazda);
    for (q.Execute(); !q.Eof(); q.Next()) {
        // The near side is chosen as in PrepareWloknaUrzadzenia. The far socket is created in this
        // node, so its device joins FUrzadzenieArray and is prepared in the next pass.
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
    // Column names take the far side's digit as a suffix. With ADaleka "2", liczba("ID_WEZEL_")
    // reads ID_WEZEL_2.
    auto pole = [&](const std::string& ANazwa) { return AQuery.Field(ANazwa + ADaleka); };
    auto liczba = [&](const std::string& ANazwa) { return AQuery.FieldAsInteger(ANazwa + ADaleka); };

    TKoniecWlokna wynik;
    const int idWezla = liczba("ID_WEZEL_");
    // The cable columns have no side suffix. FindOrAddSwiatlowod may return an existing cable
    // instance or a new one.
    wynik.Swiatlowod = FindOrAddSwiatlowod(
        AQuery.FieldAsInteger("ID_SWIATLOWOD"), AQuery.FieldAsInteger("ID_WLOKNO"), idWezla,
        AQuery.Field("NR"), AQuery.Field("NR_WLOKNO"), AQuery.Field("NR_ODCINKA"), AQuery.Field("NAZWA"));
    wynik.Wezel = wynik.Swiatlowod->FindWezelByIDWezel(idWezla);
    // An unknown far node is added to the cable with its three trailing values set to 0.
    if (!wynik.Wezel)
        wynik.Wezel = wynik.Swiatlowod->AddWezel(liczba("ID_ELEMENT_"), idWezla,
                                                 MapujTypSchematu(liczba("ID_TYP_SCHEMA_WEZEL_")),
                                                 pole("ELEMENT_"), 0, 0, 0);
    const int idBliskiego = GetFieldId(AQuery, "ID_GNIAZDO_" + ABliska);
    // A null near socket column leaves GniazdoBliskie empty.
    if (idBliskiego > -1)
        wynik.GniazdoBliskie = AUrzadzenie->FindGniazdo(idBliskiego);
    // A far socket whose device cannot be read makes up no device: the fibre ends at the far
    // node, and the run's list of gaps names it.
    const int idDalekiego = GetFieldId(AQuery, "ID_GNIAZDO_" + ADaleka);
    // The far socket, its port and its device are made in the far node, not in this one.
    if (idDalekiego > -1 && !AQuery.FieldIsNull("ID_URZADZENIE_" + ADaleka))
        wynik.GniazdoDalekie = wynik.Wezel->AddGniazdo(
            liczba("ID_URZADZENIE_"), liczba("ID_PORT_"), idDalekiego,
            MapujTypSchematu(liczba("ID_TYP_SCHEMA_URZADZENIE_")), MapujTypGniazda(liczba("ID_TYP_GNIAZDA_")),
            pole("NR_URZADZENIE_"), pole("NR_PORT_"), pole("NR_GNIAZDO_"));
    return wynik;
}

bool TWezel::DodajWlokno(const TKoniecWlokna& AKoniec, const TOracleQuery& AQuery, TWezel* AWezelParent,
                         bool AZTrasaIPaskiem) {
    // An end without a cable adds nothing and counts as success.
    if (!AKoniec.Swiatlowod)
        return true;
    SprawdzWierszWlokna(AQuery);
    // Splitter fibres pass false here, so they get no route text and no stripe. The stripe is
    // drawn only when B_PASEK equals 1.
    const bool dodane = AKoniec.Swiatlowod->AddNewWlokno(
        AQuery.FieldAsInteger("ID_WLOKNO"), AQuery.FieldAsInteger("STATUS_EKSPLOATACJI"),
        AQuery.Field("NR_WLOKNO"), AQuery.Field("NR_ODCINKA"), AQuery.Field("TUBA"),
        AZTrasaIPaskiem ? AQuery.Field("TRASA") : std::string(), AQuery.FieldAsInteger("KOLOR"),
        AQuery.FieldAsInteger("KOLORTUBY"), AKoniec.GniazdoBliskie, AKoniec.GniazdoDalekie, AWezelParent,
        this, AKoniec.Wezel, AQuery.FieldAsInteger("ID_WEZEL_1"), AQuery.FieldAsInteger("ID_WEZEL_2"),
        AZTrasaIPaskiem && AQuery.FieldAsInteger("B_PASEK") == 1);
    // The failing cable's number is kept in the shared settings, where it outlasts this call.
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
        // Only cables with the same database id are candidates.
        if (swiatlowod->Id() != AId)
            continue;
        // The main cable never splits into branches, so its id alone is enough to match it.
        if (swiatlowod->IsMain())
            return swiatlowod.get();
        // The fibre is matched by number and segment. A fibre with the same number and segment but
        // another id belongs to another instance of the cable, so the search goes on. For example,
        // cable 7 holding fibre "1"/"A" with id 100 does not take a row for fibre "1"/"A" with id
        // 200, and a second cable 7 is made.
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

    // The route of the new cable instance: its nodes as seen from this node (FWezelID), each with
    // its own id and both spare lengths.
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
    // This node's number is passed along with the cable's own number and name.
    FSwiatlowodArray.push_back(
        std::make_unique<TSwiatlowod>(FDataModule, FSchema, AId, ANr, FNr, ANazwa, trasa));
    TSwiatlowod* wynik = FSwiatlowodArray.back().get();
    // The parent link is set before the cable is returned and used by the caller.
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
    // Unlike a fibre end, the far socket goes into this node through this->AddGniazdo, which may
    // also add its device and that device's container.
    const int idBliskiego = GetFieldId(AQuery, "ID_GNIAZDO_" + ABliska);
    if (idBliskiego > -1)
        bliskie = AUrzadzenie->FindGniazdo(idBliskiego);
    // Both ends of a patchcord are in this node. A far socket whose device cannot be read makes
    // up no device: the patchcord keeps that end empty and is not drawn; the run's list of gaps
    // names it.
    const int idDalekiego = GetFieldId(AQuery, "ID_GNIAZDO_" + ADaleka);
    if (idDalekiego > -1 && !AQuery.FieldIsNull("ID_URZADZENIE_" + ADaleka))
        dalekie = AddGniazdo(liczba("ID_URZADZENIE_"), liczba("ID_PORT_"), idDalekiego,
                             MapujTypSchematu(liczba("ID_TYP_SCHEMA_URZADZENIE_")),
                             MapujTypGniazda(liczba("ID_TYP_GNIAZDA_")), pole("NR_URZADZENIE_"),
                             pole("NR_PORT_"), pole("NR_GNIAZDO_"));
    // The patchcord is made even when one end or both ends are null. A repeated row with the same
    // id and symbol returns the patchcord already held.
    FindOrAddPatchcord(AQuery.FieldAsInteger("ID_PATCHCORD"), AQuery.Field("SYMBOL"), bliskie, dalekie,
                       AUrzadzenie);
    return {bliskie, dalekie};
}

TPatchcord* TWezel::FindOrAddPatchcord(int AId, const std::string& ASymbol, TGniazdo* AGniazdo1,
                                       TGniazdo* AGniazdo2, TUrzadzenie* AUrzadzenie) {
    // A patchcord matches only when both its id and its symbol match.
    for (const auto& patchcord : FPatchcordArray)
        if (patchcord->Id() == AId && patchcord->Nr() == ASymbol)
            return patchcord.get();
    FPatchcordArray.push_back(
        std::make_unique<TPatchcord>(FSchema, AId, ASymbol, AGniazdo1, AGniazdo2, AUrzadzenie));
    return FPatchcordArray.back().get();
}

bool TWezel::PrepareSplitter(TUrzadzenie* AUrzadzenie, TWezel* AWezelParent) {
    TUrzadzenie* const d = AUrzadzenie;
    // A splitter without a socket on its first port is left as it is. That still counts as
    // success.
    if (d->PortArray().empty() || !d->PortArray()[0]->Gniazdo())
        return true;

    // Fibres at the splitter's own ports.
    {
        TOracleQuery& q = FDataModule->qWloknaSplitera;
        TOtwarteZapytanie zamkniecie(q);
        // Rows are selected by the socket on the splitter's first port.
        q.SetVariable("ID_GNIAZDO", d->PortArray()[0]->Gniazdo()->Id());
        for (q.Execute(); !q.Eof(); q.Next()) {
            const int idWezla1 = q.FieldAsInteger("ID_WEZEL_1");
            const int idWezla2 = q.FieldAsInteger("ID_WEZEL_2");
            // The first row whose two node ids are equal ends the loop.
            if (idWezla1 == idWezla2)
                break; // the rest of the rows is not used
            // Fibres that do not touch this node are skipped.
            if (FWezelID != idWezla1 && FWezelID != idWezla2)
                continue;
            const std::string bliska = FWezelID == idWezla1 ? "1" : "2";
            const std::string daleka = FWezelID == idWezla1 ? "2" : "1";
            // At the main cable's first node, a port this call creates goes to the front of the
            // port list (AFirst is FFirstWezel).
            d->AddGniazdo(q.FieldAsInteger("ID_PORT_" + bliska), q.FieldAsInteger("ID_GNIAZDO_" + bliska),
                          MapujTypGniazda(q.FieldAsInteger("ID_TYP_GNIAZDA_" + bliska)),
                          q.Field("NR_PORT_" + bliska), q.Field("NR_GNIAZDO_" + bliska), FFirstWezel);
            const TGniazdo* wlasne = d->FindGniazdo(q.FieldAsInteger("ID_GNIAZDO_" + bliska));
            // A socket that already has a fibre, for example one found by PrepareWloknaUrzadzenia,
            // gets no second copy.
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

    // Both helpers go through this node's AddGniazdo, which returns the existing socket when the
    // device and port are already known, so calling them once per row is fine.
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
                // For every row, both the splitter's socket and the other splitter's socket are
                // made present, even when no internal fibre id is found later.
                TGniazdo* gniazdo1 = gniazdoSplitera(I);
                TGniazdo* gniazdo2 = gniazdoInnegoSplitera(q);
                int idWlokna = -1;
                {
                    TOracleQuery& t = FDataModule->qTemp;
                    TOtwarteZapytanie zamkniecieTemp(t);
                    // The internal fibre of the other splitter that touches socket g. Only the
                    // first row is used.
                    t.SetSQL("select ID from URZADZENIE_WLOKNO where ID_URZADZENIE=" +
                             std::to_string(q.FieldAsInteger("ID_URZADZENIE")) + " and (ID_GNIAZDO_1=" + g +
                             " or ID_GNIAZDO_2=" + g + ")");
                    t.Execute();
                    if (!t.Eof())
                        idWlokna = t.FieldAsInteger("ID");
                }
                // A link between splitters is recorded only when that fibre exists.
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
                // Routes in TRASA_SW_POL that start or end at the other device's node of one fixed
                // node type and touch socket g.
                t.SetSQL("SELECT * FROM TRASA_SW_POL WHERE ID_WEZEL_SW_1=(SELECT ID FROM WEZEL WHERE "
                         "ID_ELEMENT = " +
                         u + " AND ID_TYP_WEZLA = 5 )\n" + warunek +
                         "\nUNION\n"
                         "SELECT * FROM TRASA_SW_POL WHERE ID_WEZEL_SW_2=(SELECT ID FROM WEZEL WHERE "
                         "ID_ELEMENT = " +
                         u + " AND ID_TYP_WEZLA = 5 )\n" + warunek);
                t.Execute();
                // An ID_PATCHCORD of 0 means no patchcord. Otherwise the patchcord goes to the
                // splitter's parent node, where duplicates are merged.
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
    // The owned port pointers are moved into the new order, so the TPort objects and every pointer
    // to them stay valid.
    std::vector<std::unique_ptr<TPort>> porty;
    for (TPort* port : kolejnosc)
        for (auto& wlasny : d->FPortArray)
            if (wlasny.get() == port)
                porty.push_back(std::move(wlasny));
    d->FPortArray = std::move(porty);

    const auto& porty2 = d->PortArray();
    // The input fibre number is what UporzadkujSplittery sorts by. It stays empty when the input
    // socket has no first fibre.
    if (!porty2.empty() && porty2[0]->Gniazdo() && porty2[0]->Gniazdo()->Wlokno1())
        d->FNrWloknaWejsciowegoSplitera = porty2[0]->Gniazdo()->Wlokno1()->Nr();
    // One internal fibre runs from the input socket to each output socket, so a splitter with n
    // ports gets n-1 of them.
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
        // An empty number never wins, and an empty current minimum always loses. Trace: for
        // splitters S1 "5", S2 "3" and S3 "4" at positions 0, 2 and 3, S2 swaps with position 0,
        // and then S3 ("4" is not below "3") stays.
        if (!nr.empty() && (najmniejszy.empty() || PorownajNumery(nr, najmniejszy) < 0)) {
            najmniejszy = nr;
            // The splitter that was displaced takes the winner's old position.
            std::swap(FUrzadzenieArray[i], FUrzadzenieArray[pierwszy]);
        }
    }
}

bool TWezel::PrepareSpawyPlanowane(TWezel* AWezelParent) {
    // Indices are used because PrepareKoniecWlokna may add devices while the loop runs.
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
        // The socket and fibre lists get "-1", so the query is driven only by the planned fibre
        // list.
        q.SetSubstitution("GNIAZDA", "-1");
        q.SetSubstitution("WLOKNA", "-1");
        q.SetSubstitution("WLOKNA_SPAWOW_PLANOWANYCH", wlokna);
        for (q.Execute(); !q.Eof(); q.Next()) {
            // Side 1 is always taken as near and side 2 as far here. The near socket may be
            // replaced just below.
            TKoniecWlokna koniec = PrepareKoniecWlokna(d, q, "1", "2");
            // The planned fibre is drawn to the socket of its planned splice.
            {
                TOracleQuery& t = FDataModule->qTemp;
                TOtwarteZapytanie zamkniecieTemp(t);
                const std::string w = std::to_string(q.FieldAsInteger("ID_WLOKNO"));
                // The socket on the first side of the fibre's route with ID_STATUS 2. If no route
                // is found, the near socket from PrepareKoniecWlokna stays.
                t.SetSQL(
                    "select ID_GNIAZDO_1, ID_WLOKNO_1, ID_WLOKNO_2 from TRASA_SW_POL where (ID_STATUS=2) And "
                    "( (ID_WLOKNO_1 = " +
                    w + ") Or (ID_WLOKNO_2 = " + w + ") )");
                t.Execute();
                if (!t.Eof())
                    koniec.GniazdoBliskie = d->FindGniazdo(t.FieldAsInteger("ID_GNIAZDO_1"));
            }
            // A planned fibre whose socket is not on this device is dropped without failing.
            if (koniec.GniazdoBliskie && !DodajWlokno(koniec, q, AWezelParent, true))
                return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- layout

namespace {

// Only the right and bottom edges of R count: branches hang below and grow to the right.
bool Koliduje(const TDoubleRect& A, const TDoubleRect& R) {
    // A collides with R when A reaches past R's left edge and A's top is above R's bottom. For
    // example, A.Right 100 with R.Left 90, and A.Top -50 with R.Bottom -60, collide.
    return A.Right > R.Left && A.Top > R.Bottom;
}

bool MaSplitter(const TWezel& AWezel) {
    return std::any_of(AWezel.UrzadzenieArray().begin(), AWezel.UrzadzenieArray().end(),
                       [](const auto& urzadzenie) { return urzadzenie->SchemaType() == tsSplitter; });
}

int IdKablaWlokna(const TWlokno* AWlokno) {
    // A fibre without a cable sorts as cable id 0.
    return AWlokno->Swiatlowod() ? AWlokno->Swiatlowod()->Id() : 0;
}

} // namespace

void TWezel::Arrange(TWezel* APreviousWezel, TWezel* AParentWezel, double ATop) {
    // Links the chain both ways, so that Move can push later nodes and PaintWezelProsty can walk
    // back to the first node.
    if (APreviousWezel) {
        FPreviousWezel = APreviousWezel;
        APreviousWezel->FNextWezel = this;
    }
    FParentWezel = AParentWezel;

    if (APreviousWezel) {
        // Room for the fibres that run down into the previous node's branch cables.
        std::size_t k = 0;
        // The main cable's first node adds no room for fibres that run down.
        if (!APreviousWezel->IsFirstWezel())
            for (const auto& swiatlowod : APreviousWezel->SwiatlowodArray())
                for (const auto& wezel : swiatlowod->WezelArray())
                    k += wezel->Wlokno2Array().size();
        // For example, a previous right edge of 200 and 4 fibres running down give a left edge of
        // 200 + 135 + 10 = 345.
        FRect.Left = APreviousWezel->Rect().Right + 135 + 2.5 * static_cast<double>(k);
    } else if (AParentWezel) {
        FRect.Left = AParentWezel->Rect().Right + 72.5;
    } else {
        FRect.Left = 0;
    }
    FRect.Top = ATop;
    // A starting width that the devices below then widen.
    FRect.Right = FRect.Left + 20.0 / 3;

    if (APreviousWezel) {
        // Nodes after the first one in a chain share the previous node's bottom.
        FRect.Bottom = APreviousWezel->Rect().Bottom;
    } else {
        // Without a previous node, the height comes from a fibre count m: the through fibres, plus
        // the arriving fibres for a branch node, or, for a root node, the leaving fibres whose
        // cable is not one of this node's cables.
        std::size_t m = FWloknoPrzelotoweArray.size();
        if (AParentWezel) {
            m += FWlokno1Array.size();
        } else {
            for (const TWlokno* wlokno : FWlokno2Array)
                if (std::none_of(FSwiatlowodArray.begin(), FSwiatlowodArray.end(),
                                 [wlokno](const auto& swiatlowod) {
                                     return swiatlowod.get() == wlokno->Swiatlowod();
                                 }))
                    ++m;
        }
        // For example, m = 8 gives max(13.33, 20) = 20, so the bottom lies 30 below the top. Fewer
        // than 6 fibres give the minimum height.
        const double wysokosc = std::max(40.0 / 3, 2.5 * static_cast<double>(m));
        FRect.Bottom = FRect.Top - wysokosc - 10;
    }

    double x = FRect.Left + 5;
    // Devices stand in a row, 5 in from the left and 5 below the top, with a gap of 10/3 between
    // them.
    for (const auto& urzadzenie : FUrzadzenieArray) {
        urzadzenie->Arrange(x, ATop - 5);
        x = urzadzenie->Rect().Right + 10.0 / 3;
    }
    double prawa = FRect.Right;
    for (const auto& urzadzenie : FUrzadzenieArray)
        prawa = std::max(prawa, urzadzenie->Rect().Right);
    FRect.Right = prawa + 5;

    // The collision check needs the final rectangle, and numbering the fibres needs the cables
    // that discovery has already filled.
    CheckParentCollision();
    NumerujWlokna();
}

void TWezel::NumerujWlokna() {
    std::vector<TWlokno*> pozostale;
    // Second fibres of a splitter get no global index.
    for (const auto& swiatlowod : FSwiatlowodArray)
        for (const auto& wlokno : swiatlowod->WloknoArray())
            if (!wlokno->IsWlokno2Splitera())
                pozostale.push_back(wlokno.get());

    // A before B: smaller cable id; then the lower segment; then the lower fibre number
    // (a number that is not an integer raises EConvertError).
    auto przed = [](const TWlokno* A, const TWlokno* B) {
        if (IdKablaWlokna(A) != IdKablaWlokna(B))
            return IdKablaWlokna(A) < IdKablaWlokna(B);
        const std::string segmentA = A->GetNrSegmentu();
        const std::string segmentB = B->GetNrSegmentu();
        if (segmentA != segmentB)
            return PorownajNumery(segmentA, segmentB) < 0;
        return A->NrCalkowity() < B->NrCalkowity();
    };
    std::vector<TWlokno*> kolejne;
    kolejne.reserve(pozostale.size());
    // A selection sort: it takes the smallest remaining fibre and fills its place with the last
    // one, so przed does not need to be a strict weak ordering.
    while (!pozostale.empty()) {
        std::size_t wybrany = 0;
        for (std::size_t i = 1; i < pozostale.size(); ++i)
            if (przed(pozostale[i], pozostale[wybrany]))
                wybrany = i;
        kolejne.push_back(pozostale[wybrany]);
        pozostale[wybrany] = pozostale.back();
        pozostale.pop_back();
    }

    int indeks = 0;
    for (std::size_t i = 0; i < kolejne.size(); ++i) {
        // A gap of three indices separates cables and segments. Cable 1 segment A fibres 1 and 2,
        // cable 1 segment B fibre 1, and cable 2 fibre 1 get 0, 1, 5 and 9.
        if (i > 0 && (IdKablaWlokna(kolejne[i]) != IdKablaWlokna(kolejne[i - 1]) ||
                      kolejne[i]->GetNrSegmentu() != kolejne[i - 1]->GetNrSegmentu()))
            indeks += 3;
        kolejne[i]->SetGlobalIndex(indeks++);
    }
}

void TWezel::SortujSwiatlowody() {
    std::vector<std::unique_ptr<TSwiatlowod>> pozostale = std::move(FSwiatlowodArray);
    FSwiatlowodArray.clear();
    while (!pozostale.empty()) {
        // The cable of the fibre with the highest first socket; the first cable otherwise.
        std::size_t wybrany = 0;
        bool jest = false;
        double najwyzej = 0;
        for (std::size_t i = 0; i < pozostale.size(); ++i)
            for (const auto& wlokno : pozostale[i]->WloknoArray())
                if (const TGniazdo* gniazdo = wlokno->Gniazdo1())
                    if (!jest || gniazdo->CenterY() > najwyzej) {
                        jest = true;
                        najwyzej = gniazdo->CenterY();
                        wybrany = i;
                    }
        FSwiatlowodArray.push_back(std::move(pozostale[wybrany]));
        pozostale[wybrany] = std::move(pozostale.back());
        pozostale.pop_back();
    }
}

void TWezel::ArrangeSwiatlowody() {
    SortujSwiatlowody();
    // Y grows upward, so each branch cable is placed below the node and below the cable before it.
    double y = FRect.Bottom - 125;
    for (const auto& swiatlowod : FSwiatlowodArray) {
        swiatlowod->Arrange(y);
        for (const auto& wezel : swiatlowod->WezelArray()) {
            // Lowers y to the lowest node of this cable and of the cables that hang from those
            // nodes, one level deep.
            y = std::min(y, wezel->Rect().Bottom);
            for (const auto& galaz : wezel->SwiatlowodArray())
                for (const auto& wezelGalezi : galaz->WezelArray())
                    y = std::min(y, wezelGalezi->Rect().Bottom);
        }
        // For example, a cable with 2 nodes whose lowest bottom is -300 places the next cable at
        // -300 - 375 = -675.
        y -= 125 * static_cast<double>(swiatlowod->WezelArray().size() + 1);
    }
}

void TWezel::ArrangePorty() {
    for (const auto& urzadzenie : FUrzadzenieArray)
        urzadzenie->ArrangePorty();
    for (std::size_t j = 0; j < FPatchcordArray.size(); ++j)
        FPatchcordArray[j]->Arrange(static_cast<int>(j) + 1);
    for (std::size_t k = 0; k < FKrosArray.size(); ++k)
        FKrosArray[k]->Arrange(static_cast<int>(k));
    // Devices grow only after their ports, patchcords and cross-connects have been placed.
    for (const auto& urzadzenie : FUrzadzenieArray)
        urzadzenie->Expand();
    // Adds 2.5 to the top for each patchcord and each cross-connect; for example, 3 patchcords and
    // 1 cross-connect raise it by 10.
    FRect.Top +=
        2.5 * static_cast<double>(FPatchcordArray.size()) + 2.5 * static_cast<double>(FKrosArray.size());
}

void TWezel::ArrangeWlokno(TWlokno* AWlokno) {
    // Points are appended to a copy, which then replaces the fibre's points. ostatni() gives (0,0)
    // while the copy is empty.
    TDoublePointArray p = AWlokno->PointArray();
    auto ostatni = [&p]() { return p.empty() ? DoublePoint(0, 0) : p.back(); };
    const TGniazdo* g1 = AWlokno->Gniazdo1();
    const bool kabelGlowny = AWlokno->Swiatlowod() && AWlokno->Swiatlowod()->IsMain();

    // A fibre that leaves this node. Case 1: on the first node, a branch-cable fibre drops
    // straight down from 10 below the node toward the far node's top, stepped by 2.5 per fibre
    // index. It drops from its socket's x when that socket carries two leaving fibres, is a
    // splitter port or sits on a splice port, and otherwise from a column picked by the index.
    if (AWlokno->Wezel1() == this) {
        const int idx = AWlokno->GetIndex();
        const TWezel* wezel2 = AWlokno->Wezel2();
        const bool urzadzenia2 = wezel2 && !wezel2->UrzadzenieArray().empty();
        const double top2 = wezel2 ? wezel2->Rect().Top : 0;
        if (IsFirstWezel() && !kabelGlowny) {
            // The drop stops 25/3 above a far node that has devices and 10/3 above one that has
            // none.
            const double y1 = top2 - (urzadzenia2 ? 25.0 / 3 : 10.0 / 3);
            const bool wGniezdzie =
                g1 && (g1->DwaWloknaWychodzace() || g1->IsPortWejsciowySplitera() ||
                       g1->IsPortWyjsciowySplitera() || (g1->PortParent() && g1->PortParent()->IsSpaw()));
            const double x = wGniezdzie ? g1->CenterX() : FRect.Left + idx * 2.5 + 25.0 / 3;
            p.push_back(DoublePoint(x, FRect.Bottom - 10));
            p.push_back(DoublePoint(x, y1 - idx * 2.5));
        } else if (!kabelGlowny && (AWlokno->IsOdejscieSegmentu() || AWlokno->IsWlokno2Splitera() ||
                                    AWlokno->IsWlokno2PortuPrzelacznicy())) {
            const double y1 = top2 - (urzadzenia2 ? 65.0 / 3 : 10.0 / 3);
            p.push_back(DoublePoint(g1->CenterX(), FRect.Bottom - 10));
            p.push_back(DoublePoint(g1->CenterX(), y1 - idx * 2.5));
        } else {
            double y0 = FRect.Top - 25.0 / 3;
            // Rows start lower in a node that holds a splitter, unless it is the main cable's
            // first node.
            if (!IsFirstWezel() && MaSplitter(*this))
                y0 -= 40.0 / 3;
            // A branch fibre without a first socket leaves on its row like a fibre of
            // the main cable rather than from the origin.
            if (kabelGlowny || !g1)
                p.push_back(DoublePoint(FRect.Right + 10, y0 - idx * 2.5));
            else
                p.push_back(DoublePoint(FRect.Right + 10, g1->CenterY()));
            const TDoublePoint poprzedni = ostatni();
            p.push_back(DoublePoint(poprzedni.X + AWlokno->GlobalIndex() * 2.5, poprzedni.Y));
        }
    } else if (AWlokno->Wezel2() == this) {
        int k = AWlokno->GetIndex();
        if (const TWezel* wezel1 = AWlokno->Wezel1())
            for (const auto& swiatlowod : wezel1->SwiatlowodArray()) {
                if (swiatlowod.get() == AWlokno->Swiatlowod())
                    break;
                if (swiatlowod->FindWezelByID(FId))
                    k += static_cast<int>(swiatlowod->WloknoArray().size());
            }
        const double y2 = FRect.Top - (FUrzadzenieArray.empty() ? 10.0 / 3 : 65.0 / 3);
        const TWezel* wezel1 = AWlokno->Wezel1();
        // A node whose top lies above the far node's bottom is reached by a straight horizontal
        // line at the last point's height.
        if (wezel1 && FRect.Top > wezel1->Rect().Bottom) {
            p.push_back(DoublePoint(FRect.Left - 10, ostatni().Y));
        } else {
            p.push_back(DoublePoint(ostatni().X, y2 - k * 2.5));
            if (wezel1) {
                const TDoublePoint koniec = ostatni();
                for (const auto& swiatlowod : wezel1->SwiatlowodArray()) {
                    if (swiatlowod->WezelArray().empty())
                        continue;
                    TWezel* pierwszy = swiatlowod->WezelArray().front().get();
                    // Branches of the far node whose first node stands above the drop and which
                    // start right of the far node are pushed 62.5 past the drop. MoveTo only moves
                    // right.
                    if (pierwszy->Rect().Top > koniec.Y && koniec.X > wezel1->Rect().Right)
                        pierwszy->MoveTo(koniec.X + 62.5);
                }
            }
            p.push_back(DoublePoint(FRect.Left - 10, y2 - k * 2.5));
        }
        // The node's bottom drops to 10 below the fibre's lowest point and never rises here.
        FRect.Bottom = std::min(FRect.Bottom, ostatni().Y - 10);
    }
    AWlokno->FPointArray = std::move(p);
}

void TWezel::PrzylaczWlokna() {
    for (const auto& swiatlowod : FSwiatlowodArray)
        swiatlowod->PrzylaczWlokna();
}

void TWezel::CalculateRect() {
    // The old right edge is kept so that the next node can be shifted by exactly the amount this
    // node grew.
    const double poprzedniaPrawa = FRect.Right;
    for (const auto& urzadzenie : FUrzadzenieArray) {
        const TDoubleRect& r = urzadzenie->Rect();
        // The node only grows here: each device gets a margin of 5 on every side.
        FRect.Left = std::min(FRect.Left, r.Left - 5);
        FRect.Top = std::max(FRect.Top, r.Top + 5);
        FRect.Right = std::max(FRect.Right, r.Right + 5);
        FRect.Bottom = std::min(FRect.Bottom, r.Bottom - 5);
    }
    // The first two points of each leaving fibre move to 2.5 right of the first socket's device,
    // or to 10 right of the node without one. Fibres with fewer than two points are skipped.
    for (TWlokno* wlokno : FWlokno2Array) {
        if (wlokno->PointArray().size() < 2)
            continue;
        const TGniazdo* g1 = wlokno->Gniazdo1();
        const double x = g1 && g1->Urzadzenie() ? g1->Urzadzenie()->Rect().Right + 2.5 : FRect.Right + 10;
        wlokno->FPointArray[0].X = x;
        wlokno->FPointArray[1].X = x;
    }
    // The end of each arriving fibre moves to 2.5 left of the second socket's device, or to 10
    // left of the node.
    for (TWlokno* wlokno : FWlokno1Array) {
        if (wlokno->PointArray().empty())
            continue;
        const TGniazdo* g2 = wlokno->Gniazdo2();
        wlokno->FPointArray.back().X =
            g2 && g2->Urzadzenie() ? g2->Urzadzenie()->Rect().Left - 2.5 : FRect.Left - 10;
    }
    // For example, a right edge that grows from 100 to 112 moves the next node, and through it the
    // rest of the chain, by 12.
    if (FNextWezel)
        FNextWezel->Move(FRect.Right - poprzedniaPrawa);
}

// Shifts only the devices after the given one, for example after it grew. A device that is not in
// this node changes nothing.
void TWezel::MoveUrzadzenie(const TUrzadzenie* AUrzadzenie, double AOffsetX) {
    auto it = std::find_if(FUrzadzenieArray.begin(), FUrzadzenieArray.end(),
                           [AUrzadzenie](const auto& urzadzenie) { return urzadzenie.get() == AUrzadzenie; });
    if (it == FUrzadzenieArray.end())
        return;
    for (++it; it != FUrzadzenieArray.end(); ++it)
        (*it)->Move(AOffsetX);
}

// Collects the rectangles of this node's cables and, recursively, of the cables that hang from
// their nodes. The nodes' own rectangles are not included.
TDoubleRectArray TWezel::GetAllSwiatlowodRects() const {
    TDoubleRectArray wynik;
    for (const auto& swiatlowod : FSwiatlowodArray) {
        wynik.push_back(swiatlowod->Rect());
        for (const auto& wezel : swiatlowod->WezelArray()) {
            const TDoubleRectArray nizej = wezel->GetAllSwiatlowodRects();
            wynik.insert(wynik.end(), nizej.begin(), nizej.end());
        }
    }
    return wynik;
}

// The offset is the largest overlap in x and in y over this node's rectangle, its cables'
// rectangles and the cables' own checks. It stays (0,0) when nothing collides.
bool TWezel::CalcCollisionOffset(const TDoubleRectArray& ARectArray, TDoublePoint& APoint) const {
    APoint = DoublePoint(0, 0);
    bool wynik = false;
    auto sprawdz = [&](const TDoubleRect& A) {
        for (const TDoubleRect& r : ARectArray)
            if (Koliduje(A, r)) {
                wynik = true;
                APoint.X = std::max(APoint.X, A.Right - r.Left);
                APoint.Y = std::max(APoint.Y, A.Top - r.Bottom);
            }
    };
    sprawdz(FRect);
    for (const auto& swiatlowod : FSwiatlowodArray) {
        sprawdz(swiatlowod->Rect());
        TDoublePoint q;
        if (swiatlowod->CalcCollisionOffset(ARectArray, q)) {
            wynik = true;
            APoint.X = std::max(APoint.X, q.X);
            APoint.Y = std::max(APoint.Y, q.Y);
        }
    }
    return wynik;
}

// Only the first collision found moves the node, by the overlap plus 10. Any further overlap is
// left to the CheckParentCollision that Move itself runs.
void TWezel::CheckCollision(const TDoubleRect& ARect) {
    for (const TDoubleRect& r : GetAllSwiatlowodRects())
        if (Koliduje(ARect, r)) {
            Move(ARect.Right - r.Left + 10);
            return;
        }
}

void TWezel::CheckParentCollision() {
    if (!FParentWezel)
        return;
    // Climbs to the root node, whose cables hold every branch.
    const TWezel* korzen = FParentWezel;
    while (korzen->ParentWezel())
        korzen = korzen->ParentWezel();
    // Only the root's cables before the one that contains this node are checked, so earlier
    // branches push later ones, and never the other way round.
    for (const auto& swiatlowod : korzen->SwiatlowodArray()) {
        if (swiatlowod->FindWezelNested(this))
            break;
        for (const auto& wezel : swiatlowod->WezelArray())
            wezel->CheckCollision(TDoubleRect(FRect)); // a copy: the check may move this node too
    }
}

void TWezel::Move(double AOffsetX) {
    // Arriving fibres move only their last point, while leaving fibres, cables and the following
    // nodes move whole.
    FRect.Left += AOffsetX;
    FRect.Right += AOffsetX;
    for (const auto& urzadzenie : FUrzadzenieArray)
        urzadzenie->Move(AOffsetX);
    for (TWlokno* wlokno : FWlokno1Array)
        wlokno->MoveLastPoint(AOffsetX);
    for (TWlokno* wlokno : FWlokno2Array)
        wlokno->Move(AOffsetX);
    for (const auto& swiatlowod : FSwiatlowodArray)
        swiatlowod->Move(AOffsetX);
    // Recursion runs along the chain, and every moved node checks its collisions again, which can
    // move further nodes.
    if (FNextWezel)
        FNextWezel->Move(AOffsetX);
    CheckParentCollision();
}

void TWezel::MoveTo(double ALeft) {
    // Moves only to the right; a left edge that is already further right is kept.
    if (ALeft > FRect.Left)
        Move(ALeft - FRect.Left);
}

// Moves only the ends of the arriving fibres. The node itself stays where it is.
void TWezel::MovePrzylacza1(double AOffsetX) {
    for (TWlokno* wlokno : FWlokno1Array)
        wlokno->MoveLastPoint(AOffsetX);
}

// Moves only the node's rectangle, without its devices, fibres or cables.
void TWezel::PrzesunWezel(double AOffset) {
    FRect.Left += AOffset;
    FRect.Right += AOffset;
}

// ---------------------------------------------------------------------------------------
// Painting.

bool TWezel::IsRysowany() const {
    // Pass-through nodes are drawn only when the StudniePrzelotowe setting asks for them.
    return Wspolne().StudniePrzelotowe || !IsPrzelotowy();
}

// Row n stands n font heights above the top; with font size 4, row 2 stands at Top + 8. The text
// is attached to the node's outline, so FSchemaID must already exist.
void TWezel::RysujWiersz(int AWiersz, const std::string& ATekst) {
    const int f = Wspolne().FontSizeWezel;
    int id = 0;
    OleCheck(
        FSchema->AddText(ATekst, CenterX(), FRect.Top + AWiersz * f, f, "Courier New", 1, 0, 0, 0, 0, id),
        "AddText");
    OleCheck(FSchema->AttachObject(FSchemaID, id, 0), "AttachObject");
}

void TWezel::Paint() {
    // A node that is not drawn also leaves its devices, cables and patchcords undrawn.
    if (!IsRysowany())
        return; // nor anything the node holds
    const TWartosciWspolne& wspolne = Wspolne();

    // With the cable drawn as one line the box takes in the run's ends on both sides.
    double l = 0;
    double r = 0;
    // The box is widened only when the cable is drawn as a single line: 10 on the right, and
    // MarginesWezla on the left except at the first node.
    if (!wspolne.WloknaSwiatlowodu) {
        r = 10;
        l = IsFirstWezel() ? 0 : MarginesWezla;
    }
    RozpocznijPunkty(*FSchema,
                     {DoublePoint(FRect.Left - l, FRect.Top), DoublePoint(FRect.Right + r, FRect.Top),
                      DoublePoint(FRect.Right + r, FRect.Bottom), DoublePoint(FRect.Left - l, FRect.Bottom),
                      DoublePoint(FRect.Left - l, FRect.Top)});
    // The outline comes first because its FSchemaID is what the symbol, the texts and the devices
    // are attached to.
    OleCheck(FSchema->AddPolyline(0, 0, 0, clBrakWypelnienia, true, FSchemaType, FId, 4, 2, FSchemaID),
             "AddPolyline");

    // The symbol of the node's kind above the description.
    const double e = (FRect.Left - l) + (FRect.Right - FRect.Left + l + r) / 2;
    // The symbol sits above the description rows: with 3 rows and font size 5, its base lies at
    // Top + 15. It is 20 wide and 15 high around the box's centre.
    const double b = FRect.Top + wspolne.LiczbaWierszyOpisuWezla * wspolne.FontSizeWezel;
    int symbol = 0;
    if (FSchemaType == tsSlup) {
        OleCheck(FSchema->AddRectangle(e - 10, b, e + 10, b + 15, 0, 0, 0, false, clBrakWypelnienia,
                                       FSchemaType, FId, symbol),
                 "AddRectangle");
    } else {
        if (FSchemaType == tsLokalizacja) // a house
            RozpocznijPunkty(*FSchema,
                             {DoublePoint(e, b + 20), DoublePoint(e + 10, b + 10),
                              DoublePoint(e - 10, b + 10), DoublePoint(e - 10, b), DoublePoint(e + 10, b),
                              DoublePoint(e + 10, b + 10), DoublePoint(e - 10, b + 10)});
        else // a triangle
            RozpocznijPunkty(*FSchema, {DoublePoint(e - 10, b), DoublePoint(e, b + 15),
                                        DoublePoint(e + 10, b), DoublePoint(e - 10, b)});
        OleCheck(FSchema->AddPolyline(0, 0, 0, clBrakWypelnienia, true, FSchemaType, FId, 0, 0, symbol),
                 "AddPolyline");
    }
    OleCheck(FSchema->AttachObject(FSchemaID, symbol, -1), "AttachObject");

    int wiersz = 0;
    RysujWiersz(wiersz++, FNr);
    RysujWiersz(wiersz++, FOznaczenie);
    if (wspolne.Wspolrzedne)
        RysujWiersz(wiersz++, FWspolrzedne);
    // Lengths are shown only for a node without a parent node.
    if (wspolne.PokazDlugosci && !FParentWezel) {
        ++wiersz; // one line left empty
        RysujWiersz(wiersz++, "Dł. tr.: " + FormatujDlugosc(FDlugoscTrasowa));
        RysujWiersz(wiersz++, "Dł. inst.: " + FormatujDlugosc(FDlugoscKablowa));
        RysujWiersz(wiersz++, "Dł. opt.: " + FormatujDlugosc(FDlugoscOptyczna));
    }

    for (const auto& urzadzenie : FUrzadzenieArray) {
        urzadzenie->Paint();
        OleCheck(FSchema->AttachObject(FSchemaID, urzadzenie->SchemaID(), 0), "AttachObject");
    }
    // Each cable gets its position (from 1), the cable count and the margins, so that it can fit
    // its lines to the widened box.
    const int liczba = static_cast<int>(FSwiatlowodArray.size());
    for (int j = 0; j < liczba; ++j)
        FSwiatlowodArray[static_cast<std::size_t>(j)]->Paint(j + 1, liczba, l, r);
    for (const auto& wlokno : FWloknoMiedzySpliteramiArray)
        wlokno->Paint();
    for (const auto& patchcord : FPatchcordArray)
        patchcord->Paint();
    for (const auto& kros : FKrosArray)
        kros->Paint();
    // Called once after the whole node has been drawn.
    PrzetworzKomunikaty();
}

// A plain view: a 40 by 40 square with two text lines, and one bent line to the first node of each
// cable. It does not use the node's rectangle.
void TWezel::PaintWezelProsty(double ATop, TWezel* ACurrentWezel) {
    if (!IsRysowany())
        return;
    // Every node of one chain stands at the height of the chain's first node.
    const TWezel* pierwszy = ACurrentWezel;
    while (pierwszy->PreviousWezel())
        pierwszy = pierwszy->PreviousWezel();
    const double cx = CenterX();
    // The height comes from the first node of ACurrentWezel's chain, so every node of that chain
    // shares one row.
    const double y = ATop + pierwszy->CenterY();

    RozpocznijPunkty(*FSchema, {DoublePoint(cx - 20, y + 20), DoublePoint(cx + 20, y + 20),
                                DoublePoint(cx + 20, y - 20), DoublePoint(cx - 20, y - 20)});
    OleCheck(FSchema->AddPolyline(0, 0, 0, clBrakWypelnienia, true, FSchemaType, FId, 4, 2, FSchemaID),
             "AddPolyline");
    int id = 0;
    // The id of a text is written over and never attached, so the texts do not follow the square.
    OleCheck(FSchema->AddText(FNr, cx, y + 20, 6.0, "Courier New", 1, 0, 0, 0, 0, id), "AddText");
    OleCheck(FSchema->AddText(FOznaczenie, cx, y + 25, 6.0, "Courier New", 1, 0, 0, 0, 0, id), "AddText");

    for (const auto& swiatlowod : FSwiatlowodArray) {
        swiatlowod->PaintSwiatlowodProsty(ATop);
        if (swiatlowod->WezelArray().empty())
            continue;
        const TWezel& q = *swiatlowod->WezelArray().front();
        const TDoublePoint p = DoublePoint(q.CenterX(), ATop + q.CenterY());
        // The line runs from this node's centre to a point 40 left of the cable's first node and
        // then to that node's centre. The cable's number is written at the bend.
        RozpocznijPunkty(*FSchema, {DoublePoint(cx, y), DoublePoint(p.X - 40, p.Y), p});
        OleCheck(FSchema->AddPolyline(0, 0, 0, clBrakWypelnienia, false, swiatlowod->SchemaType(),
                                      swiatlowod->Id(), 2, 1, id),
                 "AddPolyline");
        OleCheck(FSchema->AddText(swiatlowod->Nr(), p.X - 40, p.Y, 5.0, "Courier New", 0, 0, 0, 0, 0, id),
                 "AddText");
    }
}

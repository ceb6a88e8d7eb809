// Devices, ports and sockets: construction from the database, finding and creating
// sockets, segment partners, switchboard port lists and the socket predicates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BazaModelu.h"
#include "SiecTestowa.h"
#include "Swiatlowod.h"
#include "TypySchematu.h"
#include "Wspolne.h"

namespace {

std::vector<int> IdPortow(const TPortArray& APorty) {
    std::vector<int> wynik;
    for (const TPort* port : APorty)
        wynik.push_back(port->Id());
    return wynik;
}

std::vector<int> IdPortow(const TUrzadzenie& AUrzadzenie) {
    std::vector<int> wynik;
    for (const auto& port : AUrzadzenie.PortArray())
        wynik.push_back(port->Id());
    return wynik;
}

// Fixture whose database is the shared network plus three devices. Splitter 401 has status 1, node
// 21, no model and catalogue entry -3. Splitter 403 has model 1 and no catalogue entry. Closure
// 202 has status 2 and node 12. FKabel is cable 1, "K1", bound to the same data module.
class UrzadzenieTest : public ::testing::Test {
protected:
    TWspolneTestu FWspolne;
    TBazaModelu FBaza{std::string(SiecTestowa) + R"SQL(
INSERT INTO TYP_URZADZENIA (ID, NAZWA) VALUES (1, 'Splitter 1x8');
INSERT INTO TYP_URZADZENIA_MODEL (ID, NAZWA) VALUES (1, 'PLC-8');
INSERT INTO KARTOTEKA_URZADZEN (ID, NAZWA) VALUES (-3, 'z wolnymi portami');
INSERT INTO URZADZENIE (ID, NR, ID_STATUS, ID_WEZEL, ID_TYP_URZADZENIA, ID_TYP_URZADZENIA_MODEL,
                        ID_KARTOTEKA_URZADZEN) VALUES
  (401, 'SP-1', 1, 21, 1, NULL, -3), (403, 'SP-3', 0, 12, 1, 1, NULL);
INSERT INTO MUFA (ID, NR, ID_STATUS, ID_WEZEL, ID_TYP_MUFY) VALUES (202, 'M-2', 2, 12, 1);
)SQL"};
    TSwiatlowod FKabel{&FBaza.Dm(), nullptr, 1, "K1", "", ""};

    // Loads FKabel's route before every test, so Wezel() has nodes to return; the tests use
    // indexes 0 to 2 of that route.
    void SetUp() override { DodajTrase(FKabel, FBaza.Dm()); }
    // Indexes the route directly with no bounds check, so it is only valid after SetUp and for
    // indexes the route holds.
    TWezel* Wezel(int AIndex) { return FKabel.WezelArray()[AIndex].get(); }
    // Adds a fibre with the given id, number, end nodes and sockets, then looks it up by id.
    // EXPECT_TRUE only records a failed add and goes on, so the returned pointer comes from
    // FindWlokno and can be null in that case.
    TWlokno* Dodaj(TSwiatlowod& AKabel, int AId, const std::string& ANr, TWezel* AWezel1, TWezel* AWezel2,
                   TGniazdo* AGniazdo1, TGniazdo* AGniazdo2) {
        EXPECT_TRUE(AKabel.AddNewWlokno(AId, 0, ANr, "", "", "", 0, 0, AGniazdo1, AGniazdo2, nullptr, AWezel1,
                                        AWezel2, -1, -1, false));
        return AKabel.FindWlokno(AId);
    }
};

} // namespace

// Table-driven check of the constructor. Nr and WezelParent always come from the arguments ("NR"
// and Wezel(1)); every other value comes from the rows of the device's kind. An id with no row
// (499), or a kind that has no table of its own (116), leaves the designation empty and the
// numbers at zero.
TEST_F(UrzadzenieTest, ConstructionReadsTheDevice) {
    struct TPrzypadek {
        int Id, SchemaType;
        const char* Oznaczenie;
        int Status, WezelID, ParentID, Kartoteka;
    };
    const TPrzypadek przypadki[] = {
        {401, tsSplitter, "Splitter 1x8 ", 1, 21, 201, -3}, // no model: the blank stays
        {403, tsSplitter, "Splitter 1x8 PLC-8", 0, 12, 102, 0},
        {202, tsMufa, "MTOK-96", 2, 12, 102, 0},
        {301, tsPrzelacznica, "ODF 24", 0, 13, 103, 0},
        {499, tsSplitter, "", 0, 0, 0, 0}, // no row
        {201, 116, "", 0, 0, 0, 0},        // a kind without its own table reads nothing
    };
    for (const TPrzypadek& p : przypadki) {
        // Tags any failure with the device id of the row being checked.
        SCOPED_TRACE(p.Id);
        TUrzadzenie urzadzenie(&FBaza.Dm(), nullptr, p.Id, p.SchemaType, "NR", Wezel(1));
        EXPECT_EQ(urzadzenie.Id(), p.Id);
        EXPECT_EQ(urzadzenie.SchemaType(), p.SchemaType);
        EXPECT_EQ(urzadzenie.Nr(), "NR");
        EXPECT_EQ(urzadzenie.Oznaczenie(), p.Oznaczenie);
        EXPECT_EQ(urzadzenie.Status(), p.Status);
        EXPECT_EQ(urzadzenie.WezelID(), p.WezelID);
        EXPECT_EQ(urzadzenie.UrzadzenieParentID(), p.ParentID);
        EXPECT_EQ(urzadzenie.IdKartotekaUrzadzenia(), p.Kartoteka);
        EXPECT_EQ(urzadzenie.WezelParent(), Wezel(1));
        // A freshly built device has none of its preparation flags set.
        EXPECT_FALSE(urzadzenie.Prepared());
        EXPECT_FALSE(urzadzenie.PatchcordPrepared());
        EXPECT_FALSE(urzadzenie.KrosPrepared());
        EXPECT_EQ(urzadzenie.NrWloknaWejsciowegoSplitera(), "");
    }
}

// Stores text in the numeric status column so that reading closure 202 throws EOracleError from
// the constructor. The second write then succeeds only if the constructor's query was closed on
// that error path too.
TEST_F(UrzadzenieTest, DatabaseErrorInConstructionLeavesNoQueryOpen) {
    ASSERT_TRUE(FBaza.ZapiszObok("UPDATE MUFA SET ID_STATUS = 'zepsuty' WHERE ID = 202"));
    EXPECT_THROW(TUrzadzenie(&FBaza.Dm(), nullptr, 202, tsMufa, "M-2", Wezel(1)), EOracleError);
    EXPECT_TRUE(FBaza.ZapiszObok("INSERT INTO STATUS (ID, NAZWA) VALUES (9, 'x')"))
        << "a query was left open";
}

// Two sockets with the same port id 3101 share one port: the first becomes Gniazdo and the second
// GniazdoEx. Adding either again returns the existing socket. A third socket id for that port is
// refused with nullptr, and no port is added for it.
TEST_F(UrzadzenieTest, DuplexPortHoldsTwoSocketsAtMost) {
    TUrzadzenie urzadzenie(&FBaza.Dm(), nullptr, 301, tsPrzelacznica, "ODF-1", Wezel(2));
    TGniazdo* pierwsze = urzadzenie.AddGniazdo(3101, 4011, 30, "1", "1a", false);
    TGniazdo* drugie = urzadzenie.AddGniazdo(3101, 4013, 30, "1", "1b", false);
    ASSERT_NE(drugie, nullptr);
    TPort* port = urzadzenie.PortArray()[0].get();
    EXPECT_EQ(port->Gniazdo(), pierwsze);
    EXPECT_EQ(port->GniazdoEx(), drugie);
    EXPECT_EQ(urzadzenie.AddGniazdo(3101, 4013, 30, "1", "1b", false), drugie);
    EXPECT_EQ(urzadzenie.AddGniazdo(3101, 4011, 30, "1", "1a", false), pierwsze);
    EXPECT_EQ(urzadzenie.AddGniazdo(3101, 4099, 30, "1", "1c", false), nullptr);
    EXPECT_EQ(urzadzenie.PortArray().size(), 1u);
    EXPECT_EQ(urzadzenie.FindGniazdo(4013), drugie);
    EXPECT_EQ(urzadzenie.FindGniazdo(4099), nullptr);
    EXPECT_TRUE(urzadzenie.FindGniazdo(drugie));

    EXPECT_EQ(drugie->Id(), 4013);
    EXPECT_EQ(drugie->Nr(), "1b");
    // AddGniazdo takes no node id, so both the socket and its port report -1.
    EXPECT_EQ(drugie->WezelID(), -1);
    EXPECT_EQ(drugie->SchemaType(), 30);
    EXPECT_EQ(drugie->PortParent(), port);
    EXPECT_EQ(drugie->IDWlokno1SpawuPlanowanego(), -1);
    EXPECT_FALSE(drugie->IsSpawPlanowany());
    EXPECT_EQ(port->Nr(), "1");
    // The port's schema type is its own (10051), not the socket type 30 passed to AddGniazdo.
    EXPECT_EQ(port->SchemaType(), 10051);
    EXPECT_EQ(port->WezelID(), -1);
}

// The last argument puts a newly created port at the front: 4101, added third, ends up first. For
// a port that already exists (4103) the flag moves nothing.
TEST_F(UrzadzenieTest, FirstPortGoesToTheFrontOnlyWhenNew) {
    TUrzadzenie splitter(&FBaza.Dm(), nullptr, 401, tsSplitter, "SP-1", Wezel(1));
    splitter.AddGniazdo(4102, 5102, 30, "1", "1", false);
    splitter.AddGniazdo(4103, 5103, 30, "2", "2", false);
    splitter.AddGniazdo(4101, 5101, 30, "IN", "IN", true);
    EXPECT_EQ(IdPortow(splitter), (std::vector<int>{4101, 4102, 4103}));
    splitter.AddGniazdo(4103, 5103, 30, "2", "2", true); // found: stays in place
    EXPECT_EQ(IdPortow(splitter), (std::vector<int>{4101, 4102, 4103}));
}

// Classifies a switchboard's ports. A port whose socket is type 35 is listed among splices (3102).
// Type 30 ports and a port with no socket are listed as ports (3101, 3103, 3104), in storage
// order. Only the port holding two sockets counts as duplex. A closure gives empty lists whatever
// its sockets hold.
TEST_F(UrzadzenieTest, SwitchboardPortLists) {
    TUrzadzenie przelacznica(&FBaza.Dm(), nullptr, 301, tsPrzelacznica, "ODF-1", Wezel(2));
    przelacznica.AddGniazdo(3101, 4011, 30, "1", "1", false);
    przelacznica.AddGniazdo(3101, 4013, 30, "1", "1b", false);
    przelacznica.AddGniazdo(3102, 4012, 35, "S1", "S1", false);
    // Writes straight into FPortArray to get a port that has no socket, since AddGniazdo always
    // creates one.
    przelacznica.FPortArray.push_back(
        std::make_unique<TPort>(nullptr, 3103, "3", &przelacznica)); // no socket
    przelacznica.AddGniazdo(3104, 4014, 30, "4", "4", false);
    EXPECT_EQ(IdPortow(przelacznica.GetSpawyPrzelacznicy()), std::vector<int>{3102});
    EXPECT_EQ(IdPortow(przelacznica.GetPortyPrzelacznicy()), (std::vector<int>{3101, 3103, 3104}));
    EXPECT_EQ(IdPortow(przelacznica.GetPortyDuplexowePrzelacznicy()), std::vector<int>{3101});

    TUrzadzenie mufa(&FBaza.Dm(), nullptr, 201, tsMufa, "M-1", Wezel(1));
    mufa.AddGniazdo(2011, 3011, 35, "1", "1", false);
    mufa.AddGniazdo(2012, 3012, 30, "2", "2", false);
    EXPECT_TRUE(mufa.GetSpawyPrzelacznicy().empty());
    EXPECT_TRUE(mufa.GetPortyPrzelacznicy().empty());
}

// Ports are added out of order (A10, A2, B1) so that SortujPorty has to reorder them.
TEST_F(UrzadzenieTest, SwitchboardPortsInTheDatabasesNumberOrder) {
    TUrzadzenie przelacznica(&FBaza.Dm(), nullptr, 301, tsPrzelacznica, "ODF-1", Wezel(2));
    przelacznica.AddGniazdo(3110, 4110, 30, "A10", "1", false);
    przelacznica.AddGniazdo(3102, 4102, 30, "A2", "1", false);
    przelacznica.AddGniazdo(3201, 4201, 30, "B1", "1", false);
    // Letters compare as text, digit groups as numbers: A2, A10, B1.
    EXPECT_EQ(IdPortow(SortujPorty(przelacznica.GetPortyPrzelacznicy(), FBaza.Dm())),
              (std::vector<int>{3102, 3110, 3201}));
}

// IsWlokno2Przelacznicy turns true only once a fibre leaves the second socket of a duplex port.
// Fibre 701 only arrives at the first socket, which is not enough. A closure whose splice socket
// has a leaving fibre still answers false.
TEST_F(UrzadzenieTest, LeavingFibreOfASwitchboard) {
    TUrzadzenie przelacznica(&FBaza.Dm(), nullptr, 301, tsPrzelacznica, "ODF-1", Wezel(2));
    TGniazdo* zlacze = przelacznica.AddGniazdo(3101, 4011, 30, "1", "1", false);
    TGniazdo* ex = przelacznica.AddGniazdo(3101, 4013, 30, "1", "1b", false);
    Dodaj(FKabel, 701, "1", Wezel(0), Wezel(2), nullptr, zlacze); // arrives only
    EXPECT_FALSE(przelacznica.IsWlokno2Przelacznicy());
    Dodaj(FKabel, 702, "2", Wezel(2), Wezel(0), ex, nullptr); // leaves the second socket
    EXPECT_TRUE(przelacznica.IsWlokno2Przelacznicy());

    TUrzadzenie mufa(&FBaza.Dm(), nullptr, 201, tsMufa, "M-1", Wezel(1));
    TGniazdo* spaw = mufa.AddGniazdo(2011, 3011, 35, "1", "1", false);
    Dodaj(FKabel, 703, "3", Wezel(1), Wezel(2), spaw, nullptr);
    EXPECT_FALSE(mufa.IsWlokno2Przelacznicy());
}

// An arriving and a leaving fibre in one closure become segment partners only if their cable ids
// match and their numbers are equal as text. "01" and "1" differ. A second cable object with the
// same id 1 still matches. Each case builds its own cables and closure, so no fibres are carried
// over between cases.
TEST_F(UrzadzenieTest, SegmentPartnersMatchCableIdAndNumberText) {
    struct TPrzypadek {
        const char* NrPrzychodzacego;
        const char* NrWychodzacego;
        bool InnyKabel; // the leaving fibre is a second cable object with the same id
        bool Partnerzy;
    };
    const TPrzypadek przypadki[] = {
        {"6", "6", false, true},
        {"6", "6", true, true},
        {"01", "1", false, false},
        {"6", "7", false, false},
    };
    // Pre-incremented, so the cases use fibre ids 701 to 708 with no repeats.
    int id = 700;
    for (const TPrzypadek& p : przypadki) {
        SCOPED_TRACE(std::string(p.NrPrzychodzacego) + "/" + p.NrWychodzacego);
        TSwiatlowod kabel(&FBaza.Dm(), nullptr, 1, "K1", "", "");
        DodajTrase(kabel, FBaza.Dm());
        TSwiatlowod drugiObiekt(&FBaza.Dm(), nullptr, 1, "K1", "", "");
        DodajTrase(drugiObiekt, FBaza.Dm());
        TWezel* s2 = kabel.WezelArray()[1].get();
        TUrzadzenie mufa(&FBaza.Dm(), nullptr, 201, tsMufa, "M-1", s2);
        TGniazdo* koniec = mufa.AddGniazdo(2011, 3011, 35, "1", "1", false);
        TGniazdo* poczatek = mufa.AddGniazdo(2012, 3012, 35, "2", "2", false);
        Dodaj(kabel, ++id, p.NrPrzychodzacego, kabel.WezelArray()[0].get(), s2, nullptr, koniec);
        // Chooses which cable object receives the leaving fibre; both share id 1 and number K1.
        TSwiatlowod& wychodzacy = p.InnyKabel ? drugiObiekt : kabel;
        Dodaj(wychodzacy, ++id, p.NrWychodzacego, wychodzacy.WezelArray()[1].get(),
              wychodzacy.WezelArray()[2].get(), poczatek, nullptr);
        EXPECT_EQ(koniec->GniazdoSegmentu2() == poczatek, p.Partnerzy);
        EXPECT_EQ(poczatek->GniazdoSegmentu1() == koniec, p.Partnerzy);
        // Each socket links in one direction only: the arriving end gets only Segmentu2, the
        // leaving start gets only Segmentu1.
        EXPECT_EQ(koniec->GniazdoSegmentu1(), nullptr);
        EXPECT_EQ(poczatek->GniazdoSegmentu2(), nullptr);
        EXPECT_EQ(poczatek->IsSpawSegmentu(), p.Partnerzy);
    }
}

// Here spaw holds both an arriving and a leaving fibre of the same cable object. The numbers all
// match, yet neither spaw nor koniec gets a partner.
TEST_F(UrzadzenieTest, SpliceWhoseFibresShareACableObjectIsNoSegment) {
    TWezel* s2 = Wezel(1);
    TUrzadzenie mufa(&FBaza.Dm(), nullptr, 201, tsMufa, "M-1", s2);
    TGniazdo* koniec = mufa.AddGniazdo(2011, 3011, 35, "1", "1", false);
    TGniazdo* spaw = mufa.AddGniazdo(2012, 3012, 35, "2", "2", false);
    Dodaj(FKabel, 701, "6", Wezel(0), s2, nullptr, koniec);
    Dodaj(FKabel, 702, "6", Wezel(0), s2, nullptr, spaw); // arrives at the splice
    Dodaj(FKabel, 703, "6", s2, Wezel(2), spaw, nullptr); // and leaves it, same cable
    EXPECT_EQ(spaw->GniazdoSegmentu1(), nullptr);
    EXPECT_EQ(koniec->GniazdoSegmentu2(), nullptr);
}

// IsSpawSegmentu also depends on the node. It is false on the cable's first node, and false on a
// node that has a parent node; IsSpawSegmentuDrugiego is false there too. Both node settings are
// put back afterwards, since the node belongs to the fixture's FKabel.
TEST_F(UrzadzenieTest, SegmentSpliceOnlyOnLaterNodesOfTheMainCable) {
    TWezel* s2 = Wezel(1);
    TUrzadzenie mufa(&FBaza.Dm(), nullptr, 201, tsMufa, "M-1", s2);
    TGniazdo* koniec = mufa.AddGniazdo(2011, 3011, 35, "1", "1", false);
    TGniazdo* poczatek = mufa.AddGniazdo(2012, 3012, 35, "2", "2", false);
    TWlokno* przychodzace = Dodaj(FKabel, 701, "6", Wezel(0), s2, nullptr, koniec);
    TWlokno* wychodzace = Dodaj(FKabel, 702, "6", s2, Wezel(2), poczatek, nullptr);
    ASSERT_EQ(poczatek->GniazdoSegmentu1(), koniec);

    EXPECT_TRUE(koniec->IsSpawSegmentu());
    EXPECT_TRUE(poczatek->IsSpawSegmentu());
    EXPECT_TRUE(poczatek->IsSpawSegmentuDrugiego());
    EXPECT_FALSE(koniec->IsSpawSegmentuDrugiego()); // no partner before it and no leaving fibre
    // Which fibre counts as the segment's departure differs by side: Wlokno1 for the starting
    // socket, Wlokno2 for the ending one.
    EXPECT_EQ(poczatek->OdejscieSegmentu(), poczatek->Wlokno1());
    EXPECT_EQ(koniec->OdejscieSegmentu(), koniec->Wlokno2());
    EXPECT_TRUE(wychodzace->IsOdejscieSegmentu());
    EXPECT_FALSE(przychodzace->IsOdejscieSegmentu()); // no first socket

    s2->SetIsFirstWezel(true);
    EXPECT_FALSE(koniec->IsSpawSegmentu());
    s2->SetIsFirstWezel(false);
    // Writes the public field directly to make s2 look like a node of a branch cable.
    s2->FParentWezel = Wezel(0); // a node of a branch cable
    EXPECT_FALSE(koniec->IsSpawSegmentu());
    EXPECT_FALSE(poczatek->IsSpawSegmentuDrugiego());
    s2->FParentWezel = nullptr;
}

// Splitter internal fibres have id -1, no cable and no nodes. Each output socket holds its fibre
// as Wlokno1. The input receives the first fibre as Wlokno2 and the second as Wlokno1, after which
// DwaWloknaWychodzace reports true. No segment links are made even though the sockets are type 35.
TEST_F(UrzadzenieTest, SplitterFibresHaveNoCableAndLinkBothSockets) {
    TUrzadzenie splitter(&FBaza.Dm(), nullptr, 401, tsSplitter, "SP-1", Wezel(1));
    TGniazdo* wejscie = splitter.AddGniazdo(4101, 5101, 35, "IN", "IN", false);
    TGniazdo* wyjscie1 = splitter.AddGniazdo(4102, 5102, 35, "1", "1", false);
    TGniazdo* wyjscie2 = splitter.AddGniazdo(4103, 5103, 35, "2", "2", false);
    splitter.AddWloknoSplitera(wejscie, wyjscie1);
    splitter.AddWloknoSplitera(wejscie, wyjscie2);
    ASSERT_EQ(splitter.WloknoSpliteraArray().size(), 2u);
    const TWlokno* pierwsze = splitter.WloknoSpliteraArray()[0].get();
    const TWlokno* drugie = splitter.WloknoSpliteraArray()[1].get();
    EXPECT_EQ(pierwsze->Id(), -1);
    EXPECT_EQ(pierwsze->Swiatlowod(), nullptr);
    EXPECT_EQ(pierwsze->Wezel1(), nullptr);
    EXPECT_EQ(wyjscie1->Wlokno1(), pierwsze);
    EXPECT_EQ(wyjscie2->Wlokno1(), drugie);
    EXPECT_EQ(wejscie->Wlokno2(), pierwsze);
    EXPECT_EQ(wejscie->Wlokno1(), drugie);
    EXPECT_TRUE(wejscie->DwaWloknaWychodzace());
    // Internal fibres run no segment search even between splices.
    EXPECT_EQ(wyjscie1->GniazdoSegmentu1(), nullptr);
    EXPECT_EQ(wejscie->GniazdoSegmentu2(), nullptr);
}

// Answered from the device's node, with no sockets involved. A fibre counts as the first segment
// fibre when another fibre leaving the node has the same number; a and b are both "5". It counts
// as the second when a fibre arriving there has that number. d, numbered "9", has neither.
TEST_F(UrzadzenieTest, DeviceAsksItsNodeAboutSegmentFibres) {
    TWezel* s2 = Wezel(1);
    TUrzadzenie mufa(&FBaza.Dm(), nullptr, 201, tsMufa, "M-1", s2);
    TWlokno* a = Dodaj(FKabel, 701, "5", s2, Wezel(2), nullptr, nullptr);
    TWlokno* b = Dodaj(FKabel, 702, "5", s2, Wezel(2), nullptr, nullptr);
    Dodaj(FKabel, 703, "5", Wezel(0), s2, nullptr, nullptr); // arrives
    TWlokno* d = Dodaj(FKabel, 704, "9", s2, Wezel(2), nullptr, nullptr);
    EXPECT_TRUE(mufa.IsWlokno1Segmentu(a)); // b leaves with the same number
    EXPECT_TRUE(mufa.IsWlokno1Segmentu(b));
    EXPECT_FALSE(mufa.IsWlokno1Segmentu(d)); // the only leaving fibre numbered 9
    EXPECT_TRUE(mufa.IsWlokno2Segmentu(a));  // c arrives with the same number
    EXPECT_FALSE(mufa.IsWlokno2Segmentu(d));
}

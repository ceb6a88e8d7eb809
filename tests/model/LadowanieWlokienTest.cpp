// Loading the main cable's fibres: sockets at the ends, planned splices, same-cable
// splices, shared status, pass-through nodes and the failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BazaModelu.h"
#include "Oracle.h"
#include "SiecTestowa.h"
#include "Swiatlowod.h"
#include "TypySchematu.h"
#include "WierszWlokna.h"
#include "Wspolne.h"

namespace {

// Fibres of K1 (id, number, segment, end nodes, end sockets, status):
//  501 "1"          S-1 -> L-3   - / 4011          passes S-2
//  502 "2"          S-1 -> S-2   - / 3011  status 3
//  503 "3"          S-2 -> L-3   3011 / 4012  status 1 (spliced to 502)
//  504 "4"          S-1 -> S-2   - / 3012
//  505 "5"          L-3 -> S-2   - / 3012  (the same splice as 504, the other way)
//  506 "6" "6/1"    S-1 -> S-2   - / 3013
//  507 "6" "6/2"    S-2 -> L-3   3014 / -  (next segment of fibre 6)
//  508 "8"          S-2 -> L-3   3015 / -
//  509 "9"          S-2 -> L-3   3015 / -  (second fibre leaving 3015)
//  510 "10"         S-1 -> S-2   - / -
constexpr const char* WloknaK1 = R"SQL(
INSERT INTO WLOKNO (ID, ID_SWIATLOWOD, NR_WLOKNO, NR_ODCINKA, ID_WEZEL_1, ID_WEZEL_2, ID_GNIAZDO_1,
                    ID_GNIAZDO_2, KOLOR, KOLORTUBY, TUBA, B_PASEK, STATUS_EKSPL) VALUES
  (501, 1, '1', NULL, 11, 13, NULL, 4011, 255, 65280, '1', 1, 0),
  (502, 1, '2', NULL, 11, 12, NULL, 3011, 0, 0, '1', 0, 3),
  (503, 1, '3', NULL, 12, 13, 3011, 4012, 0, 0, '1', 0, 1),
  (504, 1, '4', NULL, 11, 12, NULL, 3012, 0, 0, '1', 0, 0),
  (505, 1, '5', NULL, 13, 12, NULL, 3012, 0, 0, '1', 0, 0),
  (506, 1, '6', '6/1', 11, 12, NULL, 3013, 0, 0, '1', 0, 0),
  (507, 1, '6', '6/2', 12, 13, 3014, NULL, 0, 0, '1', 0, 0),
  (508, 1, '8', NULL, 12, 13, 3015, NULL, 0, 0, '1', 0, 0),
  (509, 1, '9', NULL, 12, 13, 3015, NULL, 0, 0, '1', 0, 0),
  (510, 1, '10', NULL, 11, 12, NULL, NULL, 0, 0, '1', 0, 0);
)SQL";

std::vector<int> Id(const TWloknoArray& AWlokna) {
    std::vector<int> wynik;
    for (const TWlokno* wlokno : AWlokna)
        wynik.push_back(wlokno->Id());
    return wynik;
}

std::vector<int> Id(const std::vector<std::unique_ptr<TWlokno>>& AWlokna) {
    std::vector<int> wynik;
    for (const auto& wlokno : AWlokna)
        wynik.push_back(wlokno->Id());
    return wynik;
}

int IdGniazda(const TGniazdo* AGniazdo) {
    return AGniazdo ? AGniazdo->Id() : -1;
}

class LadowanieWlokienTest : public ::testing::Test {
protected:
    TWspolneTestu FWspolne;

    static std::unique_ptr<TSwiatlowod> Zaladowany(TBazaModelu& ABaza, bool AOczekiwanyWynik = true) {
        auto kabel = std::make_unique<TSwiatlowod>(&ABaza.Dm(), nullptr, 1, "K1", "", "ZW-NOTKtsd 12J");
        DodajTrase(*kabel, ABaza.Dm());
        EXPECT_EQ(kabel->PrepareWlokna(), AOczekiwanyWynik);
        return kabel;
    }
};

} // namespace

TEST_F(LadowanieWlokienTest, EveryFibreOnceWithItsSocketsAndNodes) {
    TBazaModelu baza(std::string(SiecTestowa) + WloknaK1);
    const auto kabel = Zaladowany(baza);

    // Node by node (S-1, S-2, L-3), by fibre number within a node; a fibre read again
    // at its second node adds nothing.
    EXPECT_EQ(Id(kabel->WloknoArray()), (std::vector<int>{501, 502, 504, 506, 510, 503, 505, 507, 508, 509}));

    struct TKonce {
        int Id, Wezel1, Wezel2, Gniazdo1, Gniazdo2;
    };
    const TKonce konce[] = {
        {501, 101, 103, -1, 4011}, {502, 101, 102, -1, 3011}, {503, 102, 103, 3011, 4012},
        {504, 101, 102, -1, 3012}, {505, 103, 102, -1, 3012}, {506, 101, 102, -1, 3013},
        {507, 102, 103, 3014, -1}, {508, 102, 103, 3015, -1}, {509, 102, 103, 3015, -1},
        {510, 101, 102, -1, -1},
    };
    for (const TKonce& k : konce) {
        SCOPED_TRACE(k.Id);
        const TWlokno* w = kabel->FindWlokno(k.Id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Wezel1()->Id(), k.Wezel1);
        EXPECT_EQ(w->Wezel2()->Id(), k.Wezel2);
        EXPECT_EQ(IdGniazda(w->Gniazdo1()), k.Gniazdo1);
        EXPECT_EQ(IdGniazda(w->Gniazdo2()), k.Gniazdo2);
        EXPECT_EQ(w->Swiatlowod(), kabel.get());
        EXPECT_EQ(w->SchemaType(), 31);
    }

    const TWlokno* w501 = kabel->FindWlokno(501);
    EXPECT_EQ(w501->Nr(), "1");
    EXPECT_EQ(w501->Kolor(), 255);
    EXPECT_EQ(w501->KolorTuby(), 65280);
    EXPECT_EQ(w501->Tuba(), "1");
    EXPECT_TRUE(w501->Pasek());
    EXPECT_FALSE(kabel->FindWlokno(502)->Pasek());

    // Devices, ports and sockets appear where the fibres end, in the order met.
    const TWezel& s1 = *kabel->WezelArray()[0];
    const TWezel& s2 = *kabel->WezelArray()[1];
    const TWezel& l3 = *kabel->WezelArray()[2];
    EXPECT_TRUE(s1.UrzadzenieArray().empty());
    ASSERT_EQ(s2.UrzadzenieArray().size(), 1u);
    const TUrzadzenie& mufa = *s2.UrzadzenieArray()[0];
    EXPECT_EQ(mufa.Id(), 201);
    EXPECT_EQ(mufa.SchemaType(), tsMufa);
    EXPECT_EQ(mufa.Nr(), "M-1");
    std::vector<int> porty;
    for (const auto& port : mufa.PortArray())
        porty.push_back(port->Id());
    EXPECT_EQ(porty, (std::vector<int>{2011, 2012, 2013, 2014, 2015}));
    EXPECT_EQ(mufa.FindGniazdo(3011)->SchemaType(), 35);
    ASSERT_EQ(l3.UrzadzenieArray().size(), 1u);
    EXPECT_EQ(l3.UrzadzenieArray()[0]->SchemaType(), tsPrzelacznica);
    EXPECT_EQ(l3.UrzadzenieArray()[0]->FindGniazdo(4011)->SchemaType(), 30);
    EXPECT_EQ(l3.UrzadzenieArray()[0]->FindGniazdo(4011)->Nr(), "1");
    EXPECT_EQ(l3.UrzadzenieArray()[0]->PortArray()[0]->Nr(), "1");

    // Fibre lists of the nodes.
    EXPECT_EQ(Id(s1.Wlokno2Array()), (std::vector<int>{501, 502, 504, 506, 510}));
    EXPECT_TRUE(s1.Wlokno1Array().empty());
    EXPECT_EQ(Id(s2.Wlokno1Array()), (std::vector<int>{502, 504, 506, 510, 505}));
    EXPECT_EQ(Id(s2.Wlokno2Array()), (std::vector<int>{503, 507, 508, 509}));
    EXPECT_EQ(Id(l3.Wlokno1Array()), (std::vector<int>{501, 503, 507, 508, 509}));
    EXPECT_EQ(Id(l3.Wlokno2Array()), (std::vector<int>{505}));
    // Only fibre 501 passes a node (S-2); 505 runs against the route and passes none.
    EXPECT_TRUE(s1.WloknoPrzelotoweArray().empty());
    EXPECT_EQ(Id(s2.WloknoPrzelotoweArray()), (std::vector<int>{501}));
    EXPECT_TRUE(l3.WloknoPrzelotoweArray().empty());
    EXPECT_FALSE(s2.IsPrzelotowy());
}

TEST_F(LadowanieWlokienTest, SocketLinksSplicesAndStatus) {
    TBazaModelu baza(std::string(SiecTestowa) + WloknaK1);
    const auto kabel = Zaladowany(baza);
    const TUrzadzenie& mufa = *kabel->WezelArray()[1]->UrzadzenieArray()[0];
    auto w = [&](int AId) { return kabel->FindWlokno(AId); };

    // 502 ends in 3011 and 503 leaves it.
    const TGniazdo* g3011 = mufa.FindGniazdo(3011);
    EXPECT_EQ(g3011->Wlokno1(), w(502));
    EXPECT_EQ(g3011->Wlokno2(), w(503));
    // Status is shared across the splice: 502 has 3, so 503 (1) takes 3.
    EXPECT_EQ(w(502)->StatusEksploatacji(), 3);
    EXPECT_EQ(w(503)->StatusEksploatacji(), 3);
    EXPECT_EQ(w(504)->StatusEksploatacji(), 0);
    EXPECT_EQ(w(505)->StatusEksploatacji(), 0);

    // 504 and 505 both end in 3012: a splice of the same cable, the earlier one leaving.
    const TGniazdo* g3012 = mufa.FindGniazdo(3012);
    EXPECT_TRUE(g3012->SpawTegoSamegoKabla());
    EXPECT_EQ(g3012->Wlokno2(), w(504));
    EXPECT_EQ(g3012->Wlokno1(), w(505));
    EXPECT_FALSE(g3011->SpawTegoSamegoKabla());

    // Fibre 6 is cut in S-2: its two segments' splices are partners.
    const TGniazdo* g3013 = mufa.FindGniazdo(3013);
    const TGniazdo* g3014 = mufa.FindGniazdo(3014);
    EXPECT_EQ(g3013->GniazdoSegmentu2(), g3014);
    EXPECT_EQ(g3014->GniazdoSegmentu1(), g3013);
    EXPECT_EQ(g3013->GniazdoSegmentu1(), nullptr);
    EXPECT_EQ(g3011->GniazdoSegmentu1(), nullptr); // 502 and 503 differ in number
    EXPECT_EQ(g3011->GniazdoSegmentu2(), nullptr);

    // 508 leaves 3015 first; 509 becomes the second leaving fibre.
    const TGniazdo* g3015 = mufa.FindGniazdo(3015);
    EXPECT_EQ(g3015->Wlokno2(), w(508));
    EXPECT_EQ(g3015->Wlokno1(), w(509));
    EXPECT_TRUE(g3015->DwaWloknaWychodzace());
    EXPECT_FALSE(g3011->DwaWloknaWychodzace());
}

TEST_F(LadowanieWlokienTest, RowSlotsSkipMissingNumbers) {
    TBazaModelu baza(std::string(SiecTestowa) + WloknaK1);
    const auto kabel = Zaladowany(baza);
    // Numbers 1, 2, 3, 4, 5, 6, 8, 9, 10 (no 7): fibre 10 has eight loaded numbers before it.
    EXPECT_EQ(kabel->WloknoNrArray(), (std::vector<int>{1, 2, 3, 4, 5, 6, 8, 9, 10}));
    EXPECT_EQ(kabel->FindWlokno(501)->GetIndex(), 0);
    EXPECT_EQ(kabel->FindWlokno(508)->GetIndex(), 6);
    EXPECT_EQ(kabel->FindWlokno(510)->GetIndex(), 8);
    EXPECT_EQ(kabel->FindWlokno(507)->GetIndex(), 5); // both segments of 6 share a row
}

TEST_F(LadowanieWlokienTest, FindWloknoByNrIgnoresCaseOfLetters) {
    TBazaModelu baza(std::string(SiecTestowa) + WloknaK1 +
                     "UPDATE WLOKNO SET NR_ODCINKA = '6/a' WHERE ID = 507;");
    const auto kabel = Zaladowany(baza);
    EXPECT_EQ(kabel->FindWloknoByNr("6", "6/A"), kabel->FindWlokno(507));
    EXPECT_EQ(kabel->FindWloknoByNr("6", "6/1"), kabel->FindWlokno(506));
    EXPECT_EQ(kabel->FindWloknoByNr("1", ""), kabel->FindWlokno(501)); // two empty texts match
    EXPECT_EQ(kabel->FindWloknoByNr("6", ""), nullptr);
    EXPECT_EQ(kabel->FindWloknoByNr("7", ""), nullptr);
}

TEST_F(LadowanieWlokienTest, FibreEndingOffTheRouteFailsNamingTheCable) {
    TBazaModelu baza(std::string(SiecTestowa) + WloknaK1 +
                     "INSERT INTO WLOKNO (ID, ID_SWIATLOWOD, NR_WLOKNO, ID_WEZEL_1, ID_WEZEL_2) "
                     "VALUES (511, 1, '7', 11, 19);");
    const auto kabel = Zaladowany(baza, false);
    EXPECT_EQ(Wspolne().NrSwiatlowoduZBledem, "K1");
    EXPECT_EQ(kabel->FindWlokno(511), nullptr);
    // Fibres read before the failing one stay in the model.
    EXPECT_NE(kabel->FindWlokno(506), nullptr);
    EXPECT_TRUE(baza.ZapiszObok("INSERT INTO STATUS (ID, NAZWA) VALUES (9, 'x')")) << "a query was left open";
}

// A value of a fibre row that cannot be read names the fibre, its cable and the column.
TEST_F(LadowanieWlokienTest, UnreadableValueNamesTheFibreAndItsCable) {
    struct TPrzypadek {
        const char* Uszkodzenie;
        const char* Komunikat;
    };
    const TPrzypadek przypadki[] = {
        {"UPDATE WLOKNO SET KOLOR = 'zielony' WHERE ID = 506;",
         "Światłowód K1 (SWIATLOWOD.ID 1), włókno WLOKNO.ID 506: Pole KOLOR: wartość 'zielony' nie jest "
         "liczbą"},
        {"UPDATE WLOKNO SET KOLORTUBY = 4294967296 WHERE ID = 503;",
         "Światłowód K1 (SWIATLOWOD.ID 1), włókno WLOKNO.ID 503: Pole KOLORTUBY: wartość 4294967296 jest "
         "poza "
         "zakresem liczb całkowitych"},
    };
    for (const TPrzypadek& p : przypadki) {
        SCOPED_TRACE(p.Uszkodzenie);
        TBazaModelu baza(std::string(SiecTestowa) + WloknaK1 + p.Uszkodzenie);
        TSwiatlowod kabel(&baza.Dm(), nullptr, 1, "K1", "", "");
        DodajTrase(kabel, baza.Dm());
        try {
            kabel.PrepareWlokna();
            ADD_FAILURE() << "no error";
        } catch (const EOracleError& E) {
            EXPECT_EQ(std::string(E.what()), p.Komunikat);
        }
    }
}

// A socket whose device cannot be read (no GNIAZDO row, or no device row of the socket's kind)
// gives no device, port or socket: the fibre ends at its node, as a fibre without a socket does.
TEST_F(LadowanieWlokienTest, SocketWhoseDeviceCannotBeReadLeavesTheEndAtItsNode) {
    const char* const uszkodzenia[] = {
        "UPDATE WLOKNO SET ID_GNIAZDO_2 = 99999999 WHERE ID = 503;", // no socket row
        "UPDATE GNIAZDO SET ID_WEZEL = 99 WHERE ID = 4012;",         // no device row
        "UPDATE GNIAZDO SET ID_TYP_WEZLA = 3 WHERE ID = 4012;",      // the device row is of another kind
    };
    for (const char* uszkodzenie : uszkodzenia) {
        SCOPED_TRACE(uszkodzenie);
        TBazaModelu baza(std::string(SiecTestowa) + WloknaK1 + uszkodzenie);
        const auto kabel = Zaladowany(baza);
        const TWlokno* w503 = kabel->FindWlokno(503);
        ASSERT_NE(w503, nullptr);
        EXPECT_EQ(w503->Wezel2()->Id(), 103);
        EXPECT_EQ(w503->Gniazdo2(), nullptr);
        EXPECT_EQ(IdGniazda(w503->Gniazdo1()), 3011);
        // L-3 holds ODF-1 alone, with the socket of 501 and nothing made up.
        const TWezel& l3 = *kabel->WezelArray()[2];
        ASSERT_EQ(l3.UrzadzenieArray().size(), 1u);
        const TUrzadzenie& odf = *l3.UrzadzenieArray()[0];
        EXPECT_EQ(odf.Id(), 301);
        ASSERT_EQ(odf.PortArray().size(), 1u);
        EXPECT_EQ(IdGniazda(odf.PortArray()[0]->Gniazdo()), 4011);
        EXPECT_EQ(odf.PortArray()[0]->GniazdoEx(), nullptr);
        EXPECT_EQ(kabel->FindWlokno(501)->Gniazdo2(), odf.PortArray()[0]->Gniazdo());
    }
}

// A fibre row that cannot be drawn stops the loading with an error naming the fibre, its
// cable, the column and the value.
TEST_F(LadowanieWlokienTest, FibreJoinedToItselfOrWithoutAColourIsAnError) {
    struct TPrzypadek {
        const char* Uszkodzenie;
        const char* Komunikat;
    };
    const TPrzypadek przypadki[] = {
        {"UPDATE WLOKNO SET ID_GNIAZDO_1 = 3011 WHERE ID = 502;",
         "Światłowód K1 (SWIATLOWOD.ID 1), włókno WLOKNO.ID 502: oba końce włókna są w jednym gnieździe "
         "GNIAZDO.ID 3011 (WLOKNO.ID_GNIAZDO_1 = WLOKNO.ID_GNIAZDO_2); włókno nie może być połączone samo "
         "ze sobą."},
        {"UPDATE WLOKNO SET KOLOR = -1 WHERE ID = 506;",
         "Światłowód K1 (SWIATLOWOD.ID 1), włókno WLOKNO.ID 506: kolor WLOKNO.KOLOR -1 jest spoza zakresu "
         "kolorów od 0 do 16777215 (0xFFFFFF)."},
        {"UPDATE WLOKNO SET KOLOR = 16777216 WHERE ID = 506;",
         "Światłowód K1 (SWIATLOWOD.ID 1), włókno WLOKNO.ID 506: kolor WLOKNO.KOLOR 16777216 jest spoza "
         "zakresu kolorów od 0 do 16777215 (0xFFFFFF)."},
        // A system colour of Windows is no colour of a fibre.
        {"UPDATE WLOKNO SET KOLORTUBY = -16777208 WHERE ID = 503;",
         "Światłowód K1 (SWIATLOWOD.ID 1), włókno WLOKNO.ID 503: kolor WLOKNO.KOLORTUBY -16777208 jest "
         "spoza zakresu kolorów od 0 do 16777215 (0xFFFFFF)."},
    };
    for (const TPrzypadek& p : przypadki) {
        SCOPED_TRACE(p.Uszkodzenie);
        TBazaModelu baza(std::string(SiecTestowa) + WloknaK1 + p.Uszkodzenie);
        TSwiatlowod kabel(&baza.Dm(), nullptr, 1, "K1", "", "");
        DodajTrase(kabel, baza.Dm());
        try {
            kabel.PrepareWlokna();
            ADD_FAILURE() << "no error";
        } catch (const EBledneDane& E) {
            EXPECT_EQ(std::string(E.what()), p.Komunikat);
        }
        EXPECT_TRUE(baza.ZapiszObok("INSERT INTO STATUS (ID, NAZWA) VALUES (9, 'x')"))
            << "a query was left open";
    }

    // The ends of the range are colours.
    TBazaModelu baza(std::string(SiecTestowa) + WloknaK1 +
                     "UPDATE WLOKNO SET KOLOR = 16777215, KOLORTUBY = 0 WHERE ID = 501;");
    const auto kabel = Zaladowany(baza);
    EXPECT_EQ(kabel->FindWlokno(501)->Kolor(), 16777215);
    EXPECT_EQ(kabel->FindWlokno(501)->KolorTuby(), 0);
}

// A fibre without a number, or with one that is not an integer, is named when its number is needed.
TEST(NumerWlokna, EmptyOrNotAnIntegerNamesTheFibreAndItsCable) {
    TBazaModelu baza(SiecTestowa);
    TSwiatlowod kabel(&baza.Dm(), nullptr, 1, "K1", "", "");
    const std::pair<const char*, const char*> przypadki[] = {
        {"", "Światłowód K1 (SWIATLOWOD.ID 1): włókno WLOKNO.ID 77 nie ma numeru (pusty WLOKNO.NR_WLOKNO)."},
        {"7a",
         "Światłowód K1 (SWIATLOWOD.ID 1): włókno WLOKNO.ID 77 ma numer WLOKNO.NR_WLOKNO '7a', który nie "
         "jest liczbą całkowitą."},
    };
    for (const auto& [numer, komunikat] : przypadki) {
        const TWlokno wlokno(nullptr, 77, 0, nullptr, nullptr, nullptr, nullptr, numer, "", "1", "", 0, 0,
                             &kabel, false);
        try {
            wlokno.NrCalkowity();
            ADD_FAILURE() << "no error for \"" << numer << "\"";
        } catch (const EConvertError& E) {
            EXPECT_EQ(std::string(E.what()), komunikat);
        }
    }
    EXPECT_EQ(
        TWlokno(nullptr, 78, 0, nullptr, nullptr, nullptr, nullptr, " 12", "", "1", "", 0, 0, &kabel, false)
            .NrCalkowity(),
        12);
}

TEST_F(LadowanieWlokienTest, DatabaseErrorRaisesAndLeavesNoQueryOpen) {
    // A colour that is not a number fails while the fibre query stands on a row.
    TBazaModelu baza(std::string(SiecTestowa) + WloknaK1 +
                     "UPDATE WLOKNO SET KOLOR = 'zielony' WHERE ID = 506;");
    TSwiatlowod kabel(&baza.Dm(), nullptr, 1, "K1", "", "");
    DodajTrase(kabel, baza.Dm());
    EXPECT_THROW(kabel.PrepareWlokna(), EOracleError);
    EXPECT_TRUE(baza.ZapiszObok("INSERT INTO STATUS (ID, NAZWA) VALUES (9, 'x')")) << "a query was left open";
}

// Planned splice in M-1 at S-2: socket 3016 is to join fibre 502 of K1 (now ending in
// 3011) with fibre 601 of K2. 512 also ends in 3011; 520 has no sockets at all.
constexpr const char* SpawPlanowany = R"SQL(
INSERT INTO WLOKNO (ID, ID_SWIATLOWOD, NR_WLOKNO, ID_WEZEL_1, ID_WEZEL_2, ID_GNIAZDO_1, ID_GNIAZDO_2) VALUES
  (502, 1, '2', 11, 12, NULL, 3011),
  (512, 1, '12', 11, 12, NULL, 3011),
  (520, 1, '20', 11, 12, NULL, NULL),
  (601, 2, '1', 12, 13, NULL, NULL);
INSERT INTO TRASA_SW_POL (ID, ID_STATUS, ID_GNIAZDO_1, ID_WLOKNO_1, ID_WLOKNO_2) VALUES (1, 2, 3016, 502, 601);
)SQL";

TEST_F(LadowanieWlokienTest, PlannedSpliceReplacesThePresentSocket) {
    TBazaModelu baza(std::string(SiecTestowa) + SpawPlanowany);
    const auto kabel = Zaladowany(baza);
    const TUrzadzenie& mufa = *kabel->WezelArray()[1]->UrzadzenieArray()[0];
    const TGniazdo* planowany = mufa.FindGniazdo(3016);
    ASSERT_NE(planowany, nullptr);
    EXPECT_TRUE(planowany->IsSpawPlanowany());
    EXPECT_EQ(planowany->IDWlokno1SpawuPlanowanego(), 502);
    EXPECT_EQ(planowany->IDWlokno2SpawuPlanowanego(), 601);
    EXPECT_EQ(planowany->SchemaType(), 35);
    EXPECT_EQ(planowany->Wlokno1(), kabel->FindWlokno(502));
    EXPECT_EQ(planowany->Wlokno2(), nullptr); // 601 is not a fibre of this cable
    EXPECT_EQ(kabel->FindWlokno(502)->Gniazdo2(), planowany);
    // The replaced socket is made for no fibre, also not for one read later.
    EXPECT_EQ(mufa.FindGniazdo(3011), nullptr);
    EXPECT_EQ(kabel->FindWlokno(512)->Gniazdo2(), nullptr);
    // A fibre without sockets ending in the node of a planned splice is drawn to it.
    EXPECT_EQ(kabel->FindWlokno(520)->Gniazdo1(), nullptr);
    EXPECT_EQ(kabel->FindWlokno(520)->Gniazdo2(), planowany);
}

TEST_F(LadowanieWlokienTest, WithoutPlannedSplicesEveryEndGetsItsPresentSocket) {
    Wspolne().SpawyPlanowane = false;
    TBazaModelu baza(std::string(SiecTestowa) + SpawPlanowany);
    const auto przed = baza.Dm().OracleSession.StatementCount();
    const auto kabel = Zaladowany(baza);
    const TUrzadzenie& mufa = *kabel->WezelArray()[1]->UrzadzenieArray()[0];
    EXPECT_EQ(mufa.FindGniazdo(3016), nullptr);
    const TGniazdo* g3011 = mufa.FindGniazdo(3011);
    ASSERT_NE(g3011, nullptr);
    EXPECT_FALSE(g3011->IsSpawPlanowany());
    EXPECT_EQ(kabel->FindWlokno(502)->Gniazdo2(), g3011);
    EXPECT_EQ(kabel->FindWlokno(512)->Gniazdo2(), g3011);
    EXPECT_EQ(kabel->FindWlokno(520)->Gniazdo1(), nullptr);
    EXPECT_EQ(kabel->FindWlokno(520)->Gniazdo2(), nullptr);
    // Statements: fibre numbers; the route and the descriptions of its three nodes; the
    // cable's fibres, once for all three nodes; M-1's two reads and its node-row check.
    // None for planned splices.
    EXPECT_EQ(baza.Dm().OracleSession.StatementCount() - przed, 1 + 4 + 1 + 3);
}

TEST_F(LadowanieWlokienTest, PlannedSpliceAtTheFirstEndOfAFibre) {
    // 540 leaves M-1 from 3011; the planned splice 3016 is to take that end.
    TBazaModelu baza(std::string(SiecTestowa) + R"SQL(
INSERT INTO WLOKNO (ID, ID_SWIATLOWOD, NR_WLOKNO, ID_WEZEL_1, ID_WEZEL_2, ID_GNIAZDO_1, ID_GNIAZDO_2) VALUES
  (540, 1, '1', 12, 13, 3011, NULL), (601, 2, '1', 12, 13, NULL, NULL);
INSERT INTO TRASA_SW_POL (ID, ID_STATUS, ID_GNIAZDO_1, ID_WLOKNO_1, ID_WLOKNO_2) VALUES (1, 2, 3016, 540, 601);
)SQL");
    const auto kabel = Zaladowany(baza);
    const TUrzadzenie& mufa = *kabel->WezelArray()[1]->UrzadzenieArray()[0];
    const TGniazdo* planowany = mufa.FindGniazdo(3016);
    ASSERT_NE(planowany, nullptr);
    EXPECT_EQ(kabel->FindWlokno(540)->Gniazdo1(), planowany);
    // Read again at L-3, the row links the splice's own fibres: 540 first, 601 (not on
    // this cable) second.
    EXPECT_EQ(planowany->Wlokno1(), kabel->FindWlokno(540));
    EXPECT_EQ(planowany->Wlokno2(), nullptr);
    EXPECT_EQ(mufa.FindGniazdo(3011), nullptr);
}

TEST_F(LadowanieWlokienTest, PlannedSpliceWithoutRoomOnItsPortIsPassedOver) {
    // Port 2016 already holds 3017 and 3018 when fibre 502 is read, so the planned
    // splice socket 3016 cannot be made: 502 keeps its present socket.
    TBazaModelu baza(std::string(SiecTestowa) + R"SQL(
INSERT INTO GNIAZDO (ID, NR, ID_TYP_GNIAZDA, ID_PORT, ID_WEZEL, ID_TYP_WEZLA) VALUES
  (3017, '6a', -1, 2016, 21, 3), (3018, '6b', -1, 2016, 21, 3);
INSERT INTO WLOKNO (ID, ID_SWIATLOWOD, NR_WLOKNO, ID_WEZEL_1, ID_WEZEL_2, ID_GNIAZDO_1, ID_GNIAZDO_2) VALUES
  (530, 1, '0', 11, 12, NULL, 3017), (531, 1, '1', 11, 12, NULL, 3018),
  (502, 1, '2', 11, 12, NULL, 3011), (601, 2, '1', 12, 13, NULL, NULL);
INSERT INTO TRASA_SW_POL (ID, ID_STATUS, ID_GNIAZDO_1, ID_WLOKNO_1, ID_WLOKNO_2) VALUES (1, 2, 3016, 502, 601);
)SQL");
    const auto kabel = Zaladowany(baza);
    const TUrzadzenie& mufa = *kabel->WezelArray()[1]->UrzadzenieArray()[0];
    EXPECT_EQ(mufa.FindGniazdo(3016), nullptr);
    ASSERT_NE(mufa.FindGniazdo(3011), nullptr);
    EXPECT_EQ(kabel->FindWlokno(502)->Gniazdo2(), mufa.FindGniazdo(3011));
    EXPECT_EQ(kabel->FindWlokno(531)->Gniazdo2(), mufa.FindGniazdo(3018));
}

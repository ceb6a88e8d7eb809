// The row slot of a fibre follows the cable's number list and its loaded fibres as they
// change: fibres added later, a number list replaced, numbers repeated or written differently.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BazaModelu.h"
#include "SiecTestowa.h"
#include "Swiatlowod.h"
#include "Wspolne.h"

namespace {

class IndeksWloknaTest : public ::testing::Test {
protected:
    TWspolneTestu FWspolne;
    TBazaModelu FBaza{std::string(SiecTestowa) + R"SQL(
INSERT INTO WLOKNO (ID, ID_SWIATLOWOD, NR_WLOKNO, ID_WEZEL_1, ID_WEZEL_2) VALUES
  (701, 1, '1', 11, 12), (702, 1, '2', 11, 12), (703, 1, '3', 11, 12), (705, 1, '5', 11, 12);
)SQL"};
    TSwiatlowod FKabel{&FBaza.Dm(), nullptr, 1, "K1", "", ""};

    void SetUp() override { DodajTrase(FKabel, FBaza.Dm()); }

    TWlokno* Dodaj(int AId, const std::string& ANr) {
        TWezel* s1 = FKabel.WezelArray()[0].get();
        TWezel* s2 = FKabel.WezelArray()[1].get();
        EXPECT_TRUE(FKabel.AddNewWlokno(AId, 0, ANr, "", "", "", 0, 0, nullptr, nullptr, nullptr, s1, s2, -1,
                                        -1, false));
        return FKabel.FindWlokno(AId);
    }
};

} // namespace

TEST_F(IndeksWloknaTest, SlotFollowsFibresAddedLater) {
    ASSERT_EQ(FKabel.WloknoNrArray(), (std::vector<int>{1, 2, 3, 5}));
    TWlokno* w2 = Dodaj(702, "2");
    TWlokno* w5 = Dodaj(705, "5");
    EXPECT_EQ(w5->GetIndex(), 1); // 2 is the only loaded number before 5
    TWlokno* w1 = Dodaj(701, "1");
    EXPECT_EQ(w5->GetIndex(), 2); // now 1 and 2
    EXPECT_EQ(w2->GetIndex(), 1);
    EXPECT_EQ(w1->GetIndex(), 0);
}

TEST_F(IndeksWloknaTest, SlotFollowsTheNumberList) {
    TWlokno* w1 = Dodaj(701, "1");
    TWlokno* w2 = Dodaj(702, "2");
    TWlokno* w5 = Dodaj(705, "5");
    struct TPrzypadek {
        std::vector<int> Numery;
        int Slot1, Slot2, Slot5;
    };
    const TPrzypadek przypadki[] = {
        {{1, 2, 3, 5}, 0, 1, 2}, {{5, 2, 1}, 2, 1, 0},
        {{2, 5, 2, 1}, 3, 0, 1}, // a repeated number counts at each place, its slot is the first
        {{7, 8}, 0, 0, 0},       // nothing loaded among them: every slot is the count of all, 0
        {{}, 0, 0, 0},
    };
    for (const TPrzypadek& p : przypadki) {
        SCOPED_TRACE(testing::PrintToString(p.Numery));
        FKabel.FWloknoNrArray = p.Numery;
        EXPECT_EQ(w1->GetIndex(), p.Slot1);
        EXPECT_EQ(w2->GetIndex(), p.Slot2);
        EXPECT_EQ(w5->GetIndex(), p.Slot5);
    }
}

TEST_F(IndeksWloknaTest, NumbersOutsideTheListAndOtherSpellings) {
    Dodaj(701, "1");
    Dodaj(702, "2");
    TWlokno* w5 = Dodaj(705, "5");
    TWlokno* w3 = Dodaj(709, "03"); // reads as 3, but the text "3" of the list is not loaded
    TWlokno* w9 = Dodaj(799, "9");
    TWlokno* a1 = Dodaj(798, "A1");
    EXPECT_EQ(w3->GetIndex(), 2);
    EXPECT_EQ(w5->GetIndex(), 2);
    EXPECT_EQ(w9->GetIndex(), 3); // not in the list: after every loaded number (1, 2, 5)
    EXPECT_EQ(a1->GetIndex(), 0); // not a number: the first slot
}

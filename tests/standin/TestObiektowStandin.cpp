// The drawn objects as the stand-in hands them out: every successful drawing call, in
// ObjectId order, the same as its call in the trace, also when read between calls.
#include "StandinHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The trace lines of the calls that issued an ObjectId, in call order.
std::vector<std::string> SladObiektow(const TStandinSchema& AS) {
    // Only calls that issued an object carry a nonzero ObjectId. BeginPoints, AddPoint,
    // AttachObject and the failed AddLine are left out, so this list lines up with Obiekty().
    std::vector<std::string> Wynik;
    for (const TWywolanieHosta& W : AS.Wywolania())
        if (W.ObjectId != 0)
            Wynik.push_back(W.Json());
    return Wynik;
}

// The objects are turned into their trace lines so both lists compare as text.
std::vector<std::string> Json(const std::vector<TWywolanieHosta>& AObiekty) {
    std::vector<std::string> Wynik;
    for (const TWywolanieHosta& O : AObiekty)
        Wynik.push_back(O.Json());
    return Wynik;
}

} // namespace

TEST(StandinObjects, ObjectsReadBetweenCallsFollowTheDrawing) {
    TStandinSchema S(0, {});
    // The second AddLine call fails and this first one succeeds. That failure is what shows a
    // failed call being traced without issuing an ObjectId.
    S.UstawAwarie("AddLine", 2);
    int Id = 0;
    S.AddLine(0, 0, 1, 1, 1, 0, 0, Id);
    // The object can be read right after its call, before any later drawing.
    ASSERT_EQ(S.Obiekty().size(), 1u);
    ASSERT_EQ(S.Wywolania().size(), 1u);

    S.BeginPoints();
    S.AddPoint(1, 2);
    S.AddPoint(3, 4);
    S.AddPolygon(0, 0, 5, 5, true, true, Id);
    EXPECT_EQ(S.AddLine(2, 2, 3, 3, 1, 0, 0, Id), E_FAIL); // issues nothing
    S.AddElementText("W-1", 5, 6, 2.0, "Courier New", 0, 0, 90, 0, 10048, 7, Id);
    S.AttachObject(3, 1, 0);
    // The first line gets 1 and the polygon 2. The failed line takes no number, so the text gets
    // 3. AttachObject leaves Id as it was.
    EXPECT_EQ(Id, 3);

    const auto& Obiekty = S.Obiekty();
    ASSERT_EQ(Obiekty.size(), 3u);
    EXPECT_EQ(Json(Obiekty), SladObiektow(S));
    for (int I = 1; I <= 3; ++I) {
        EXPECT_EQ(Obiekty[static_cast<std::size_t>(I - 1)].ObjectId, I);
        ASSERT_NE(S.Obiekt(I), nullptr);
        EXPECT_EQ(S.Obiekt(I)->Json(), Obiekty[static_cast<std::size_t>(I - 1)].Json());
    }
    EXPECT_EQ(S.Obiekt(2)->Punkty, (std::vector<TPunktHosta>{{1, 2}, {3, 4}}));
    EXPECT_EQ(S.Obiekt(3)->Tekst("Text"), "W-1");
    EXPECT_EQ(S.Obiekt(4), nullptr);
    // The count includes the failed call.
    EXPECT_EQ(S.LiczbaWywolan("AddLine"), 2);
    EXPECT_EQ(S.LiczbaWywolan("AddPoint"), 2);
    EXPECT_EQ(S.LiczbaWywolan("AddRectangle"), 0);
    // The calls in order are AddLine, BeginPoints, AddPoint, AddPoint, AddPolygon, the failed
    // AddLine, AddElementText and AttachObject. Index 5 is therefore the failed line and index 7
    // the attach.
    EXPECT_EQ(S.LiczbaWszystkichWywolan(), 8u);
    ASSERT_EQ(S.Wywolania().size(), 8u);
    EXPECT_EQ(S.Wywolania()[5].Status, E_FAIL);
    EXPECT_EQ(S.Wywolania()[5].Double("X2"), 3.0);
    EXPECT_EQ(S.Wywolania()[7].Int("ParentObjectId"), 3);
}

TEST(StandinObjects, ManagerCallsTakeTheirPlaceAmongTheDocumentsCalls) {
    TOpcjeHosta Opcje;
    Opcje.Database = "a.db";
    Opcje.User = "jan";
    TStandinSchemaManager Manager(Opcje);
    Manager.UstawAwarie("GetInfoText", 2);
    std::shared_ptr<IOLESchema> Schema;
    ASSERT_EQ(Manager.GetActiveSchema(Schema), S_OK);
    int Id = 0;
    Schema->AddLine(0, 0, 1, 1, 1, 0, 0, Id);
    std::string Tekst;
    EXPECT_EQ(Manager.GetInfoText(1, Tekst), S_OK);
    EXPECT_EQ(Manager.GetInfoText(2, Tekst), E_FAIL);
    Schema->BeginUpdate();

    const auto& W = Manager.Wywolania();
    // The manager's own calls and the schema's calls share one trace, in the order they were made.
    ASSERT_EQ(W.size(), 5u);
    const char* const Operacje[] = {"GetActiveSchema", "AddLine", "GetInfoText", "GetInfoText",
                                    "BeginUpdate"};
    for (std::size_t I = 0; I < W.size(); ++I)
        EXPECT_EQ(W[I].Operacja, Operacje[I]);
    EXPECT_EQ(W[3].Int("Index"), 2);
    EXPECT_EQ(W[3].Status, E_FAIL);
    EXPECT_EQ(W[1].ObjectId, 1);
    EXPECT_EQ(Manager.LiczbaWywolan("GetInfoText"), 2);
    // A failed call's trace line ends with "failed":true instead of a status.
    EXPECT_EQ(Manager.Slad()[3], R"({"op":"GetInfoText","Index":2,"failed":true})");
}

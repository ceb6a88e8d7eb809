// Replaying a recorded run through a host: the tool of the Windows check, tried here on the
// stand-in itself (the trace that goes in must come out).
#include "OdtworzenieSladu.h"
#include "StandinHost.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The stand-in that hands out what the trace records, writing nothing.
TStandinSchemaManager StandinDlaSladu(const std::vector<std::string>& ALinie) {
    auto Argumenty = OpcjeStandinDlaSladu(ALinie);
    TOpcjeHosta Opcje = ParsujOpcjeHosta(Argumenty);
    // Any argument still in the vector after ParsujOpcjeHosta fails the check, so every option
    // derived from the trace must be one the parser takes up.
    EXPECT_TRUE(Argumenty.empty());
    return TStandinSchemaManager(Opcje);
}

class Odtworzenie : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override { unsetenv("VORNGIS_STANDIN_FAIL"); }
};

TEST_P(Odtworzenie, TheTraceComesOutAsItWentIn) {
    const auto Linie = CzytajLinie(GetParam());
    ASSERT_FALSE(Linie.empty());
    auto Standin = StandinDlaSladu(Linie);
    EXPECT_EQ(OdtworzSlad(Standin, Linie), std::vector<std::string>{});
    EXPECT_EQ(PorownajSlady(Linie, Standin.Slad()), std::vector<std::string>{});
}

// Each trace file becomes its own case: the shared example trace and the boundary trace from the
// test data folder.
INSTANTIATE_TEST_SUITE_P(Slady, Odtworzenie,
                         testing::Values(VORN_SLAD_PRZYKLADU, VORN_DANE_TESTOW "/SladGraniczny.jsonl"));

TEST(OdtworzenieRoznic, AnObjectIdOrAFailureOtherThanRecordedIsADifference) {
    const std::vector<std::string> Linie = {
        R"({"op":"GetActiveSchema"})",
        R"({"op":"AddLine","X1":0,"Y1":0,"X2":1,"Y2":1,"LineWidth":1,"LineStyle":0,"LineColor":0,"ObjectId":2})",
        R"({"op":"AttachObject","ParentObjectId":1,"ObjectId":1,"Mode":0,"failed":true})",
    };
    // With default options AddLine yields an id other than the recorded 2, and AttachObject
    // succeeds where the trace has "failed":true; the first line matches, so exactly two
    // differences come back, each named by its trace line counted from 1.
    TStandinSchemaManager Standin(TOpcjeHosta{});
    const auto Roznice = OdtworzSlad(Standin, Linie);
    ASSERT_EQ(Roznice.size(), 2u);
    EXPECT_EQ(Roznice[0], "wiersz 2 AddLine: ObjectId inne niż w śladzie");
    EXPECT_EQ(Roznice[1], "wiersz 3 AttachObject: udane, a w śladzie nieudane");
}

TEST(OdtworzenieRoznic, AFailedHostCallRaisesTheStandInsException) {
    const std::vector<std::string> Linie = {
        R"({"op":"GetActiveSchema"})",
        R"({"op":"AddLine","X1":0,"Y1":0,"X2":1,"Y2":1,"LineWidth":1,"LineStyle":0,"LineColor":0,"ObjectId":1})",
    };
    TStandinSchemaManager Standin(TOpcjeHosta{});
    // With a failure set for AddLine, replay gives no list of differences; the EOleSysError
    // reaches the caller carrying the same message OleCheck builds for E_FAIL.
    Standin.UstawAwarie("AddLine", 1);
    try {
        OdtworzSlad(Standin, Linie);
        FAIL() << "no exception";
    } catch (const EOleSysError& E) {
        EXPECT_STREQ(E.what(), "Wywołanie hosta AddLine nie powiodło się (0x80004005)");
    }
}

TEST(OdtworzenieRoznic, TracesDifferLineByLine) {
    // A length mismatch is reported first, as "wierszy 3 zamiast 2"; then each differing line
    // shows expected and received, while the extra "d" gets no entry of its own.
    EXPECT_EQ(PorownajSlady({"a", "b"}, {"a", "c", "d"}),
              (std::vector<std::string>{"wierszy 3 zamiast 2", "wiersz 2:\n  oczekiwany b\n  otrzymany  c"}));
}

} // namespace

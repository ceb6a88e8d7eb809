// The stand-in's recording core on its own, linked without Qt as the COM server links it.
#include "StandinHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

std::filesystem::path Katalog()
{
    const auto Wynik = std::filesystem::temp_directory_path() /
                       ("rdzen-standin-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                        "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(Wynik);
    return Wynik;
}

TEST(RdzenStandin, WritesTheTraceAndRefusesPicturesWithoutQt)
{
    const auto Folder = Katalog();
    const std::string Slad = (Folder / "slad.jsonl").string();
    const std::string Obraz = (Folder / "rysunek.png").string();
    TStandinSchema Schemat(7, {Slad, Obraz});
    int Id = 0;
    ASSERT_EQ(Schemat.AddLine(0, 0, 3.5, -1, 1, 0, 255, Id), S_OK);
    EXPECT_EQ(Id, 1);
    try {
        Schemat.ZapiszDokumenty();
        FAIL() << "a picture without Qt must be refused";
    } catch (const std::runtime_error& E) {
        EXPECT_NE(std::string(E.what()).find(Obraz), std::string::npos) << E.what();
    }
    std::ifstream Plik(Slad);
    std::string Linia;
    ASSERT_TRUE(std::getline(Plik, Linia));
    EXPECT_EQ(Linia, R"({"op":"AddLine","X1":0,"Y1":0,"X2":3.5,"Y2":-1,"LineWidth":1,"LineStyle":0,)"
                     R"("LineColor":255,"ObjectId":1})");
    std::filesystem::remove_all(Folder);
}

// Windows falls back to the stand-in only when its options were on the command line.
TEST(RdzenStandin, TellsWhetherHostOptionsWereGiven)
{
    const struct {
        std::vector<std::string> Argumenty;
        bool Podane;
    } Przypadki[] = {
        {{}, false},
        {{"--batch", "x"}, false},
        {{"--element", "3"}, true},
        {{"--document=a.jsonl"}, true},
        {{"--", "--database", "x.db"}, false},
    };
    for (auto P : Przypadki) {
        const auto Opis = ::testing::PrintToString(P.Argumenty);
        EXPECT_EQ(ParsujOpcjeHosta(P.Argumenty).Podane, P.Podane) << Opis;
    }
}

} // namespace

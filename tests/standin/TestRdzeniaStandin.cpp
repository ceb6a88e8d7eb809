// The stand-in's recording core on its own, linked without Qt as the COM server links it.
#include "DokumentStandin.h"
#include "StandinHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

std::string Zawartosc(const std::string& APlik)
{
    std::ifstream Plik(APlik, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(Plik), {});
}

// A trace written again with more calls of the same document keeps the lines it wrote before
// (they are not made again) and adds the new ones; a file that is no longer as this writer left
// it is written whole.
TEST(RdzenStandin, TraceWrittenAgainAddsOnlyTheNewLines)
{
    const auto Folder = Katalog();
    const std::string Slad = (Folder / "slad.jsonl").string();
    const auto Linia = [](std::size_t I) { return "linia " + std::to_string(I); };
    const auto Linie = [&](std::size_t ALiczba) {
        std::string Wynik;
        for (std::size_t I = 0; I < ALiczba; ++I)
            Wynik += Linia(I) + "\n";
        return Wynik;
    };
    std::size_t Najmniejsza = 0; // the first line made by the last write
    const auto Liczaca = [&](std::size_t I) {
        Najmniejsza = std::min(Najmniejsza, I);
        return Linia(I);
    };
    const auto Zapisz = [&](std::size_t ALiczba, TZapisanySlad& AStan) {
        Najmniejsza = ALiczba;
        ZapiszSlad(Slad, ALiczba, Liczaca, &AStan);
    };
    TZapisanySlad Stan;
    Zapisz(3, Stan);
    EXPECT_EQ(Zawartosc(Slad), Linie(3));
    EXPECT_EQ(Stan.Linie, 3u);
    EXPECT_EQ(Stan.Rozmiar, 24u); // "linia N\n" three times

    Zapisz(5, Stan);
    EXPECT_EQ(Najmniejsza, 3u);
    EXPECT_EQ(Zawartosc(Slad), Linie(5));
    EXPECT_EQ(Stan.Rozmiar, 40u);

    // Another size: somebody else wrote it.
    std::ofstream(Slad, std::ios::binary) << "obcy\n";
    Zapisz(6, Stan);
    EXPECT_EQ(Najmniejsza, 0u);
    EXPECT_EQ(Zawartosc(Slad), Linie(6));

    // The same size at another time.
    std::ofstream(Slad, std::ios::binary) << std::string(48, 'x');
    std::filesystem::last_write_time(Slad, Stan.Czas - std::chrono::hours(1));
    Zapisz(7, Stan);
    EXPECT_EQ(Najmniejsza, 0u);
    EXPECT_EQ(Zawartosc(Slad), Linie(7));

    // Fewer lines than the file has, or another writer's knowledge of none: whole.
    Zapisz(2, Stan);
    EXPECT_EQ(Najmniejsza, 0u);
    EXPECT_EQ(Zawartosc(Slad), Linie(2));
    TZapisanySlad Inny;
    Zapisz(4, Inny);
    EXPECT_EQ(Najmniejsza, 0u);
    EXPECT_EQ(Zawartosc(Slad), Linie(4));

    // A write that failed leaves nothing known of the file.
    const std::string Brak = (Folder / "brak" / "slad.jsonl").string();
    EXPECT_THROW(ZapiszSlad(Brak, 5, Linia, &Inny), std::runtime_error);
    EXPECT_EQ(Inny.Linie, 0u);
    for (const auto& Wpis : std::filesystem::directory_iterator(Folder))
        EXPECT_EQ(Wpis.path().filename(), "slad.jsonl"); // no temporary file left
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

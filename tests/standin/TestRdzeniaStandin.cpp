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
#include <vector>

namespace {

std::filesystem::path Katalog() {
    const auto Wynik = std::filesystem::temp_directory_path() /
                       ("rdzen-standin-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                        "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(Wynik);
    return Wynik;
}

TEST(RdzenStandin, WritesTheTraceAndRefusesPicturesWithoutQt) {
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

std::string Zawartosc(const std::string& APlik) {
    std::ifstream Plik(APlik, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(Plik), {});
}

std::vector<std::string> Wpisy(const std::filesystem::path& AFolder) {
    std::vector<std::string> Wynik;
    for (const auto& Wpis : std::filesystem::directory_iterator(AFolder))
        Wynik.push_back(Wpis.path().filename().string());
    std::sort(Wynik.begin(), Wynik.end());
    return Wynik;
}

// A trace being written goes to a temporary file beside; each further write makes only the
// lines of the new calls, and the good earlier file stays until the trace goes in place whole.
// A trace dropped before that leaves the earlier file and nothing else.
TEST(RdzenStandin, TraceGoesInPlaceOnceWhole) {
    const auto Folder = Katalog();
    const std::string Slad = (Folder / "slad.jsonl").string();
    const auto Linia = [](std::size_t I) { return "linia " + std::to_string(I); };
    std::size_t Najmniejsza = 0; // the first line made by the last write
    const auto Liczaca = [&](std::size_t I) {
        Najmniejsza = std::min(Najmniejsza, I);
        return Linia(I);
    };
    std::ofstream(Slad, std::ios::binary) << "dobry\n";
    {
        TZapisSladu Zapis(Slad);
        Najmniejsza = 3;
        Zapis.Dopisz(3, Liczaca);
        EXPECT_EQ(Najmniejsza, 0u);
        Najmniejsza = 5;
        Zapis.Dopisz(5, Liczaca);
        EXPECT_EQ(Najmniejsza, 3u);
        EXPECT_EQ(Zapis.Linie(), 5u);
        EXPECT_EQ(Zawartosc(Slad), "dobry\n");
        EXPECT_EQ(Wpisy(Folder).size(), 2u); // and the temporary file
        Zapis.Zatwierdz();
    }
    EXPECT_EQ(Zawartosc(Slad), "linia 0\nlinia 1\nlinia 2\nlinia 3\nlinia 4\n");
    EXPECT_EQ(Wpisy(Folder), std::vector<std::string>{"slad.jsonl"});
    {
        TZapisSladu Porzucony(Slad);
        Porzucony.Dopisz(2, Linia);
    }
    EXPECT_EQ(Zawartosc(Slad), "linia 0\nlinia 1\nlinia 2\nlinia 3\nlinia 4\n");
    EXPECT_EQ(Wpisy(Folder), std::vector<std::string>{"slad.jsonl"});
    // A write that cannot start leaves nothing.
    EXPECT_THROW(ZapiszSlad((Folder / "brak" / "slad.jsonl").string(), 5, Linia), std::runtime_error);
    EXPECT_EQ(Wpisy(Folder), std::vector<std::string>{"slad.jsonl"});
    std::filesystem::remove_all(Folder);
}

// A run's trace is written once, complete: at the end of the update it is written as far as
// the calls go but not put in place (the earlier file stays); the release of the schema adds
// its own line and puts the whole in place.
TEST(RdzenStandin, RunsTraceGoesInPlaceAtTheRelease) {
    const auto Folder = Katalog();
    const std::string Slad = (Folder / "slad.jsonl").string();
    std::ofstream(Slad, std::ios::binary) << "dobry\n";
    TOpcjeHosta Opcje;
    Opcje.Documents = {Slad};
    {
        TStandinSchemaManager Manager(Opcje);
        std::shared_ptr<IOLESchema> Schema;
        ASSERT_EQ(Manager.GetActiveSchema(Schema), S_OK);
        Schema->BeginUpdate();
        int Id = 0;
        Schema->AddLine(0, 0, 1, 1, 0, 0, 0, Id);
        Schema->FinishDrawing();
        Schema->EndUpdate();
        EXPECT_EQ(Zawartosc(Slad), "dobry\n");
        Manager.ReleaseSchema();
        EXPECT_EQ(Zawartosc(Slad),
                  "{\"op\":\"GetActiveSchema\"}\n{\"op\":\"BeginUpdate\"}\n"
                  "{\"op\":\"AddLine\",\"X1\":0,\"Y1\":0,\"X2\":1,\"Y2\":1,\"LineWidth\":0,"
                  "\"LineStyle\":0,\"LineColor\":0,\"ObjectId\":1}\n"
                  "{\"op\":\"FinishDrawing\"}\n{\"op\":\"EndUpdate\"}\n{\"op\":\"ReleaseSchema\"}\n");
        EXPECT_EQ(Wpisy(Folder), std::vector<std::string>{"slad.jsonl"});
    }
    EXPECT_EQ(Wpisy(Folder), std::vector<std::string>{"slad.jsonl"});
    std::filesystem::remove_all(Folder);
}

// Windows falls back to the stand-in only when its options were on the command line.
TEST(RdzenStandin, TellsWhetherHostOptionsWereGiven) {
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

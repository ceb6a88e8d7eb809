// The hostdb program: its command line, the system file beside the database, and that
// it never overwrites a file without --force.
#include "BazaTestowa.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class Program : public ::testing::Test {
protected:
    Program() : FKatalog(fs::temp_directory_path() / ("test_hostdb_" + std::to_string(::getpid()))) {
        fs::create_directories(FKatalog);
    }
    ~Program() override { fs::remove_all(FKatalog); }

    // Runs hostdb with AArgumenty (no shell characters in them) and returns its exit code.
    int Uruchom(const std::string& AArgumenty) {
        const std::string polecenie = std::string(HOSTDB_PROGRAM) + " " + AArgumenty + " >" +
                                      (FKatalog / "wyjscie.txt").string() + " 2>&1";
        const int wynik = std::system(polecenie.c_str());
        return WIFEXITED(wynik) ? WEXITSTATUS(wynik) : -1;
    }
    std::string Wyjscie() {
        std::ifstream plik(FKatalog / "wyjscie.txt");
        return {std::istreambuf_iterator<char>(plik), std::istreambuf_iterator<char>()};
    }
    std::string Plik(const std::string& ANazwa) { return (FKatalog / ANazwa).string(); }

    fs::path FKatalog;
};

TEST_F(Program, BadCommandLinesExitWithTwo) {
    const std::vector<std::string> zle = {
        "",
        "sample",
        "draw " + Plik("a.db"),
        "sample " + Plik("a.db") + " " + Plik("b.db"),
        "sample " + Plik("a.db") + " --frobnicate",
        "sample " + Plik("a.db") + " --nodes 3",
        "sample " + Plik("a.db") + " --segments",
        "synthetic " + Plik("a.db") + " --nodes 3 --fibres 10",
        "synthetic " + Plik("a.db") + " --nodes 1 --fibres 10 --branches 1",
        "synthetic " + Plik("a.db") + " --nodes 3 --fibres x --branches 1",
        "synthetic " + Plik("a.db") + " --nodes 3 --fibres 10 --branches 11",
        "synthetic " + Plik("a.db") + " --nodes 3 --fibres 10 --branches 1 --depth 0",
        "synthetic " + Plik("a.db") + " --nodes 3 --fibres 10 --branches",
        "synthetic " + Plik("a.db") + " --nodes 3 --fibres 10 --branches 1 --seed -4",
    };
    for (const auto& argumenty : zle) {
        EXPECT_EQ(Uruchom(argumenty), 2) << argumenty;
        EXPECT_NE(Wyjscie().find("Usage:"), std::string::npos) << argumenty;
        EXPECT_FALSE(fs::exists(Plik("a.db"))) << argumenty;
    }
}

TEST_F(Program, HelpExitsWithZero) {
    EXPECT_EQ(Uruchom("--help"), 0);
    EXPECT_NE(Wyjscie().find("-system"), std::string::npos);
}

TEST_F(Program, SampleWritesBothFilesAndSummarises) {
    ASSERT_EQ(Uruchom("sample " + Plik("siec.db")), 0) << Wyjscie();
    EXPECT_NE(Wyjscie().find("Sample cable: id 1, number K-001"), std::string::npos);
    EXPECT_NE(Wyjscie().find("WLOKNO: 53"), std::string::npos);
    TBazaTestowa glowna(false, Plik("siec.db"));
    EXPECT_EQ(glowna.Liczba("SELECT count(*) FROM WLOKNO"), 53);
    TBazaTestowa systemowa(false, Plik("siec-system.db"));
    EXPECT_EQ(systemowa.Liczba("SELECT count(*) FROM VORN_SCAN"), 4);
    for (const auto& wpis : fs::directory_iterator(FKatalog))
        EXPECT_EQ(wpis.path().string().find(".tmp"), std::string::npos) << wpis.path();
}

TEST_F(Program, NeverOverwritesWithoutForce) {
    for (const std::string istniejacy : {"baza.db", "baza-system.db"}) {
        SCOPED_TRACE(istniejacy);
        fs::remove(Plik("baza.db"));
        fs::remove(Plik("baza-system.db"));
        std::ofstream(Plik(istniejacy)) << "keep me";
        EXPECT_EQ(Uruchom("schema " + Plik("baza.db")), 1);
        EXPECT_NE(Wyjscie().find("--force"), std::string::npos);
        std::ifstream plik(Plik(istniejacy));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(plik), std::istreambuf_iterator<char>()),
                  "keep me");
        EXPECT_EQ(fs::exists(Plik("baza.db")), istniejacy == "baza.db");
    }
    ASSERT_EQ(Uruchom("synthetic " + Plik("baza.db") + " --nodes 3 --fibres 12 --branches 2 --force"), 0)
        << Wyjscie();
    TBazaTestowa baza(false, Plik("baza.db"));
    EXPECT_EQ(baza.Liczba("SELECT count(*) FROM WLOKNO"), 12 + 2 * 6);
    EXPECT_TRUE(fs::exists(Plik("baza-system.db")));
}

TEST_F(Program, SystemFileNameGetsTheSuffixBeforeTheExtension) {
    ASSERT_EQ(Uruchom("schema " + Plik("bez_rozszerzenia")), 0) << Wyjscie();
    EXPECT_TRUE(fs::exists(Plik("bez_rozszerzenia-system")));
    ASSERT_EQ(Uruchom("schema " + Plik("a.b.sqlite")), 0) << Wyjscie();
    EXPECT_TRUE(fs::exists(Plik("a.b-system.sqlite")));
}

TEST_F(Program, SyntheticFilesAreTheSameForTheSameSeed) {
    const std::string parametry = " --nodes 6 --fibres 40 --branches 3 --depth 2 --seed ";
    ASSERT_EQ(Uruchom("synthetic " + Plik("s1.db") + parametry + "42"), 0) << Wyjscie();
    ASSERT_EQ(Uruchom("synthetic " + Plik("s2.db") + parametry + "42"), 0) << Wyjscie();
    ASSERT_EQ(Uruchom("synthetic " + Plik("s3.db") + parametry + "43"), 0) << Wyjscie();
    auto zawartosc = [&](const std::string& ANazwa) {
        std::ifstream plik(Plik(ANazwa), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(plik), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(zawartosc("s1.db"), zawartosc("s2.db"));
    EXPECT_NE(zawartosc("s1.db"), zawartosc("s3.db"));
}

TEST_F(Program, AFileThatCannotBeWrittenExitsWithOne) {
    EXPECT_EQ(Uruchom("sample " + Plik("brak/siec.db")), 1);
    EXPECT_NE(Wyjscie().find("hostdb: "), std::string::npos);
    EXPECT_FALSE(fs::exists(Plik("brak")));
}

} // namespace

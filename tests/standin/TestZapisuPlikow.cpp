// How the documents reach the disk: pictures no larger than common readers open, tile sets
// replaced whole, the same rules for every writer, leftovers of killed runs removed, names that
// would collide refused, and the process's temporaries removed on the signals that end it.
#include "DokumentStandin.h"
#include "PelnyDysk.h"
#include "RysunekTestowy.h"
#include "StandinHost.h"
#include "ZapisPliku.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

class ZapisPlikow : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("VORNGIS_STANDIN_FAIL");
        ZapewnijAplikacje();
        ASSERT_TRUE(FKatalog.isValid());
    }
    std::string Plik(const std::string& ANazwa) const {
        return FKatalog.filePath(QString::fromStdString(ANazwa)).toStdString();
    }
    // Every name in the folder (hidden ones too), sorted.
    QStringList Wpisy(const std::string& AFolder = {}) const {
        return QDir(QString::fromStdString(AFolder.empty() ? Plik("") : Plik(AFolder)))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    // A whole run drawing into the documents: "" when all were written, else the error.
    std::string Narysuj(const std::vector<std::string>& APliki,
                        const std::function<void(TStandinSchema&)>& ARysuj, TOpcjeHosta AOpcje = {}) {
        AOpcje.Documents = APliki;
        try {
            TStandinSchemaManager Manager(AOpcje);
            std::shared_ptr<IOLESchema> Schema;
            Manager.GetActiveSchema(Schema);
            Schema->BeginUpdate();
            ARysuj(Manager.Schemat());
            Schema->FinishDrawing();
            Schema->EndUpdate();
            Manager.ReleaseSchema();
        } catch (const std::runtime_error& E) {
            return E.what();
        }
        return {};
    }

    QTemporaryDir FKatalog;
};

// A rectangle whose sheet (its extent and 5 units all round) is AW x AH units.
std::function<void(TStandinSchema&)> Arkusz(double AW, double AH) {
    return [AW, AH](TStandinSchema& S) {
        int Id = 0;
        S.AddRectangle(0, AH - 10, AW - 10, 0, 0, 0, 0, false, 0, 0, 0, Id);
    };
}

bool WGranicach(const QSize& ARozmiar) {
    return ARozmiar.width() <= 8192 && ARozmiar.height() <= 8192 &&
           static_cast<long long>(ARozmiar.width()) * ARozmiar.height() <= 32'000'000;
}

// At 254 dpi a unit is 10 px. A picture of at most 8192 px a side and 32 million pixels is one
// file; one pixel more across or down, and the pages go in tiles (A3 at 254 dpi: 4200 x 2970 px
// each, the field 400 x 257 mm, pages 390 mm and 247 mm apart). "fit" draws one picture within
// the limits: 1000 x 10 units at 8.192 px a unit.
TEST_F(ZapisPlikow, PngLimitAtItsEdges) {
    struct TPrzypadek {
        const char* Opis;
        double W, H;
        const char* Strona;
        QSize Obraz; // the one picture, or none
        int Kafle;   // else the tiles
    };
    const TPrzypadek Przypadki[] = {
        {"32 million pixels exactly", 800, 400, "A3-landscape", {8000, 4000}, 0},
        {"one row more", 800, 400.1, "A3-landscape", {}, 6}, // 3 columns of 2 rows
        {"8192 px across", 819.2, 100, "A3-landscape", {8192, 1000}, 0},
        {"8193 px across", 819.3, 100, "A3-landscape", {}, 3}, // 3 columns of 1 row
        {"fit", 1000, 10, "fit", {8192, 82}, 0},
    };
    for (const TPrzypadek& P : Przypadki) {
        fs::remove_all(Plik("t-kafle"));
        TOpcjeHosta Opcje;
        Opcje.Dpi = 254;
        Opcje.Page = P.Strona;
        ASSERT_EQ(Narysuj({Plik("t.png")}, Arkusz(P.W, P.H), Opcje), "") << P.Opis;
        const QSize Rozmiar = QImageReader(QString::fromStdString(Plik("t.png"))).size();
        if (P.Kafle == 0) {
            EXPECT_EQ(Rozmiar, P.Obraz) << P.Opis;
            EXPECT_EQ(Wpisy(), QStringList{"t.png"}) << P.Opis;
            continue;
        }
        EXPECT_EQ(Rozmiar, QSize(4200, 2970)) << P.Opis;
        const QStringList Kafle = Wpisy("t-kafle");
        EXPECT_EQ(Kafle.size(), P.Kafle) << P.Opis;
        for (const QString& Kafel : Kafle)
            EXPECT_EQ(QImageReader(QString::fromStdString(Plik("t-kafle/")) + Kafel).size(),
                      QSize(4200, 2970))
                << P.Opis << " " << Kafel.toStdString();
        // Qt's reader opens them with its default limit.
        EXPECT_FALSE(QImage(QString::fromStdString(NazwaKafla(Plik("t.png"), 2))).isNull()) << P.Opis;
    }
}

// A page too large for one picture goes in parts: A4 landscape at 701 dpi is 297 x 210 mm =
// 8196.7 x 5795.7 px, 8197 x 5796: two parts across, 4098 and 4099 px wide (23.8 million
// pixels each). The overview is one picture, at a lower resolution within the limits. The
// drawing, 300 units wide (8280 px), takes two pages across ((300 - 10) / 267 = 1.09).
TEST_F(ZapisPlikow, PageTooLargeForOnePictureGoesInParts) {
    TOpcjeHosta Opcje;
    Opcje.Dpi = 701;
    Opcje.Page = "A4-landscape";
    ASSERT_EQ(Narysuj({Plik("t.png")}, Arkusz(300, 100), Opcje), "");
    EXPECT_EQ(Wpisy("t-kafle"), (QStringList{"t-002-1.png", "t-002-2.png", "t-003-1.png", "t-003-2.png"}));
    for (const char* Strona : {"t-kafle/t-002", "t-kafle/t-003"}) {
        EXPECT_EQ(QImageReader(QString::fromStdString(Plik(Strona + std::string("-1.png")))).size(),
                  QSize(4098, 5796));
        EXPECT_EQ(QImageReader(QString::fromStdString(Plik(Strona + std::string("-2.png")))).size(),
                  QSize(4099, 5796));
    }
    const QSize Przeglad = QImageReader(QString::fromStdString(Plik("t.png"))).size();
    EXPECT_TRUE(WGranicach(Przeglad)) << Przeglad.width() << " x " << Przeglad.height();
    EXPECT_GT(Przeglad.width(), 6700); // 297 mm at 22.6 px a mm: just within 32 million pixels
    EXPECT_NEAR(Przeglad.width() * 210.0 / 297.0, Przeglad.height(), 1.0);
}

// A tile set is replaced whole: a later drawing of fewer tiles leaves none of the earlier
// one's, a drawing in one picture removes the folder. A folder of tiles that holds anything
// else is no tile set of this drawing: the PNG is refused and the folder left as it is.
TEST_F(ZapisPlikow, TileSetIsReplacedWhole) {
    TOpcjeHosta Opcje;
    Opcje.Dpi = 254;
    ASSERT_EQ(Narysuj({Plik("t.png")}, Arkusz(819.3, 100), Opcje), "");
    EXPECT_EQ(Wpisy("t-kafle"), (QStringList{"t-002.png", "t-003.png", "t-004.png"}));
    // Two short lines at the two ends: the sheet is as wide, the middle page shows nothing.
    ASSERT_EQ(Narysuj(
                  {Plik("t.png")},
                  [](TStandinSchema& S) {
                      int Id = 0;
                      S.AddLine(0, 0, 5, 0, 0, 0, 0, Id);
                      S.AddLine(805, 0, 809.3, 0, 0, 0, 0, Id);
                  },
                  Opcje),
              "");
    EXPECT_EQ(Wpisy("t-kafle"), (QStringList{"t-002.png", "t-003.png"}));
    EXPECT_EQ(Wpisy(), (QStringList{"t-kafle", "t.png"}));
    ASSERT_EQ(Narysuj({Plik("t.png")}, Arkusz(100, 100), Opcje), "");
    EXPECT_EQ(Wpisy(), QStringList{"t.png"});
    EXPECT_EQ(QImageReader(QString::fromStdString(Plik("t.png"))).size(), QSize(1000, 1000));

    fs::create_directory(Plik("t-kafle"));
    std::ofstream(Plik("t-kafle/notatki.txt")) << "moje";
    const std::string Przed = Czytaj(Plik("t.png"));
    for (const double W : {819.3, 100.0}) {
        const std::string Blad = Narysuj({Plik("t.png")}, Arkusz(W, 100), Opcje);
        EXPECT_NE(Blad.find("notatki.txt"), std::string::npos) << Blad;
        EXPECT_EQ(Czytaj(Plik("t.png")), Przed) << W;
        EXPECT_EQ(Czytaj(Plik("t-kafle/notatki.txt")), "moje") << W;
        EXPECT_EQ(Wpisy(), (QStringList{"t-kafle", "t.png"})) << W;
        EXPECT_EQ(Wpisy("t-kafle"), QStringList{"notatki.txt"}) << W;
    }
}

// The temporaries a killed run left (their process is gone) are removed by the next run that
// writes the document; a live process's are kept, and so is everything not named as one.
TEST_F(ZapisPlikow, LeftoversOfAKilledRunAreRemovedALiveOnesKept) {
    const pid_t Dziecko = fork();
    if (Dziecko == 0)
        _exit(0);
    ASSERT_GT(Dziecko, 0);
    ASSERT_EQ(waitpid(Dziecko, nullptr, 0), Dziecko);
    const std::string Martwy = std::to_string(Dziecko);
    const std::vector<std::string> Usuniete = {
        ".d.svg.zapis-" + Martwy + "-0~", ".d.jsonl.zapis-" + Martwy + "-7~",
        ".d.png.zapis-" + Martwy + "-1~", ".d-kafle.zapis-" + Martwy + "-2~"};
    const std::vector<std::string> Zostaja = {
        ".d.svg.zapis-1-0~",              // process 1 lives
        "d.svg.zapis-" + Martwy + "-0~",  // not a temporary's name
        ".d.svg.zapis-" + Martwy + "-x~", // nor this
        ".e.svg.zapis-" + Martwy + "-0~", // another document's
    };
    for (const auto& Nazwa : Usuniete)
        std::ofstream(Plik(Nazwa)) << "resztka";
    fs::remove(Plik(Usuniete.back()));
    fs::create_directory(Plik(Usuniete.back()));
    std::ofstream(Plik(Usuniete.back() + "/d-002.png")) << "kafel";
    for (const auto& Nazwa : Zostaja)
        std::ofstream(Plik(Nazwa)) << "obcy";
    ASSERT_EQ(Narysuj({Plik("d.svg"), Plik("d.jsonl"), Plik("d.png")}, Arkusz(20, 20)), "");
    QStringList Oczekiwane{"d.jsonl", "d.png", "d.svg"};
    for (const auto& Nazwa : Zostaja)
        Oczekiwane << QString::fromStdString(Nazwa);
    Oczekiwane.sort();
    EXPECT_EQ(Wpisy(), Oczekiwane);
}

// Every writer keeps the same rules: the mode of the file it replaces, a read-only file
// refused, a chain of links followed to the file (the links stay), names of 255 bytes, a FIFO
// refused at once, a device written in place (never renamed over).
TEST_F(ZapisPlikow, EveryWriterKeepsTheSameRules) {
    std::string Powod;
    for (const std::string R : {".jsonl", ".svg", ".png", ".pdf"}) {
        SCOPED_TRACE(R);
        const auto Stary = [&](const std::string& ANazwa, mode_t ATryb) {
            std::ofstream(Plik(ANazwa)) << "stary";
            ::chmod(Plik(ANazwa).c_str(), ATryb);
        };
        Stary("m" + R, 0600);
        Stary("r" + R, 0444);
        Stary("c" + R, 0644);
        fs::create_symlink("c" + R, Plik("b" + R));
        fs::create_symlink(Plik("b" + R), Plik("a" + R));
        std::string Dluga;
        while (Dluga.size() + 2 + R.size() <= 255)
            Dluga += "ż";
        Dluga += std::string(255 - Dluga.size() - R.size(), 'x') + R;
        ASSERT_EQ(Dluga.size(), 255u);
        ASSERT_EQ(::mkfifo(Plik("f" + R).c_str(), 0644), 0);
        const std::string Urzadzenie = ::mknod(Plik("n" + R).c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0
                                           ? Plik("n" + R)
                                           : std::string();
        if (Urzadzenie.empty())
            std::cout << "[  SKIPPED ] a device as the document: mknod " << std::strerror(errno) << std::endl;

        EXPECT_EQ(Narysuj({Plik("m" + R), Plik("a" + R), Plik(Dluga)}, Arkusz(20, 20)), "");
        struct stat Info {};
        ASSERT_EQ(::stat(Plik("m" + R).c_str(), &Info), 0);
        EXPECT_EQ(Info.st_mode & 07777, 0600u);
        EXPECT_NE(Czytaj(Plik("m" + R)), "stary");
        EXPECT_TRUE(fs::is_symlink(Plik("a" + R)));
        EXPECT_TRUE(fs::is_symlink(Plik("b" + R)));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Plik("c" + R))));
        EXPECT_NE(Czytaj(Plik("c" + R)), "stary");
        EXPECT_GT(fs::file_size(Plik(Dluga)), 20u);

        std::string Blad = Narysuj({Plik("r" + R)}, Arkusz(20, 20));
        EXPECT_NE(Blad.find(Plik("r" + R) + ": plik tylko do odczytu"), std::string::npos) << Blad;
        EXPECT_EQ(Czytaj(Plik("r" + R)), "stary");
        const auto Start = std::chrono::steady_clock::now();
        Blad = Narysuj({Plik("f" + R)}, Arkusz(20, 20));
        EXPECT_NE(Blad.find(Plik("f" + R) + ": to jest kolejka FIFO"), std::string::npos) << Blad;
        EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(60));
        EXPECT_TRUE(fs::is_fifo(Plik("f" + R)));
        if (!Urzadzenie.empty()) {
            EXPECT_EQ(Narysuj({Urzadzenie}, Arkusz(20, 20)), "");
            EXPECT_TRUE(fs::is_character_file(fs::symlink_status(Urzadzenie)));
        }
        // Nothing else was made: no temporary file is left, no tile folder.
        QStringList Oczekiwane{QString::fromStdString("m" + R), QString::fromStdString("r" + R),
                               QString::fromStdString("a" + R), QString::fromStdString("b" + R),
                               QString::fromStdString("c" + R), QString::fromStdString("f" + R),
                               QString::fromStdString(Dluga)};
        if (!Urzadzenie.empty())
            Oczekiwane << QString::fromStdString("n" + R);
        Oczekiwane.sort();
        EXPECT_EQ(Wpisy(), Oczekiwane);
        for (const QString& Nazwa : Wpisy())
            fs::remove(Plik(Nazwa.toStdString()));
    }
}

// Documents whose files would overwrite one another are refused before anything runs; so is a
// FIFO. Documents of one name in different kinds, or apart, are not.
TEST_F(ZapisPlikow, NamesThatWouldCollideAreRefused) {
    ASSERT_EQ(::mkfifo(Plik("fifo.svg").c_str(), 0644), 0);
    std::ofstream(Plik("a.svg")) << "a";
    fs::create_symlink("a.svg", Plik("l.svg"));
    fs::create_directory(Plik("inny"));
    const std::vector<std::vector<std::string>> Zle = {
        {Plik("xl.png"), Plik("xl-002.png")},     // named as one of its tiles
        {Plik("xl-003-2.png"), Plik("xl.png")},   // in any order, a part of a page too
        {Plik("xl.png"), Plik("xl-kafle/a.svg")}, // inside its folder of tiles
        {Plik("xl.png"), Plik("xl.PNG")},         // one folder of tiles
        {Plik("a.svg"), Plik("./a.svg")},         // the same file
        {Plik("a.svg"), Plik("inny/../a.svg")},
        {Plik("a.svg"), Plik("l.svg")}, // through a link
        {Plik("n.pdf"), Plik("x.svg"), Plik("n.pdf")},
        {Plik("fifo.svg")},
    };
    for (const auto& Pliki : Zle) {
        std::vector<std::string> Argumenty;
        for (const std::string& P : Pliki)
            Argumenty.insert(Argumenty.end(), {"--document", P});
        try {
            ParsujOpcjeHosta(Argumenty);
            ADD_FAILURE() << ::testing::PrintToString(Pliki) << " accepted";
        } catch (const std::invalid_argument& E) {
            EXPECT_EQ(std::string(E.what()).rfind("Opcja --document: \"", 0), 0u) << E.what();
        }
    }
    const std::vector<std::vector<std::string>> Dobre = {
        {Plik("xl.png"), Plik("xl.svg"), Plik("xl.jsonl"), Plik("xl.pdf")},
        {Plik("xl.png"), Plik("xl-2.png")},        // no tile's name
        {Plik("xl.png"), Plik("inny/xl-002.png")}, // in another folder
        {Plik("xl.png"), Plik("yl.png")},
    };
    for (const auto& Pliki : Dobre) {
        std::vector<std::string> Argumenty;
        for (const std::string& P : Pliki)
            Argumenty.insert(Argumenty.end(), {"--document", P});
        EXPECT_NO_THROW(ParsujOpcjeHosta(Argumenty)) << ::testing::PrintToString(Pliki);
    }
}

// A full disk is named with the system's reason, in every format, and the earlier file stays.
TEST_F(ZapisPlikow, FullDeviceIsNamedWithTheSystemsReason) {
    std::string Powod;
    const std::string Pelny = UrzadzeniePelne(Plik("pelny"), Powod);
    if (Pelny.empty())
        GTEST_SKIP() << Powod;
    for (const std::string R : {".jsonl", ".svg", ".png", ".pdf"}) {
        fs::create_symlink(Pelny, Plik("d" + R));
        const std::string Blad = Narysuj({Plik("d" + R)}, Arkusz(20, 20));
        EXPECT_NE(Blad.find(Plik("d" + R) + ": No space left on device"), std::string::npos) << Blad;
        EXPECT_TRUE(fs::is_character_file(fs::symlink_status(Pelny))) << R;
    }
}

// The signals that end a program remove its temporaries (a file being written, a folder of
// tiles being filled) and end it as the signal would; the earlier document stays. A signal
// the program ignores stays ignored.
TEST_F(ZapisPlikow, SignalsRemoveTheTemporaries) {
    struct TPrzypadek {
        int Sygnal;
        const char* Nazwa;
        bool Ignorowany;
    };
    for (const TPrzypadek& P : {TPrzypadek{SIGTERM, "TERM", false}, TPrzypadek{SIGINT, "INT", false},
                                TPrzypadek{SIGHUP, "HUP", false}, TPrzypadek{SIGHUP, "HUP", true}}) {
        for (const QString& Nazwa : Wpisy())
            fs::remove_all(Plik(Nazwa.toStdString()));
        std::ofstream(Plik("d.svg")) << "dobry";
        std::string Program = STANDIN_SYGNAL, Folder = Plik(""),
                    Ignorowany = P.Ignorowany ? "ignorowany" : "";
        std::string Sygnal = P.Nazwa;
        char* Argumenty[] = {Program.data(), Folder.data(), Sygnal.data(), Ignorowany.data(), nullptr};
        pid_t Proces = 0;
        ASSERT_EQ(posix_spawn(&Proces, Program.c_str(), nullptr, nullptr, Argumenty, environ), 0);
        int Stan = 0;
        ASSERT_EQ(waitpid(Proces, &Stan, 0), Proces);
        if (P.Ignorowany) {
            ASSERT_TRUE(WIFEXITED(Stan)) << P.Nazwa;
            EXPECT_EQ(WEXITSTATUS(Stan), 0);
            EXPECT_EQ(Czytaj(Plik("d.svg")), "nowy");
        } else {
            ASSERT_TRUE(WIFSIGNALED(Stan)) << P.Nazwa;
            EXPECT_EQ(WTERMSIG(Stan), P.Sygnal);
            EXPECT_EQ(Czytaj(Plik("d.svg")), "dobry") << P.Nazwa;
        }
        EXPECT_EQ(Wpisy(), QStringList{"d.svg"}) << P.Nazwa << (P.Ignorowany ? " ignored" : "");
    }
}

} // namespace

// The hostdb program: its command line, the system file beside the database, and that
// it never overwrites a file without --force.
#include "BazaTestowa.h"
#include "Program.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class Program : public ::testing::Test {
protected:
    // Each test gets its own folder under the system temporary directory, named with the process
    // id, and the destructor removes it with everything in it.
    Program() : FKatalog(fs::temp_directory_path() / ("test_hostdb_" + std::to_string(::getpid()))) {
        fs::create_directories(FKatalog);
    }
    ~Program() override { fs::remove_all(FKatalog); }

    // Runs hostdb with AArgumenty (words separated by spaces, '' an empty one) and returns its
    // exit code; Wyjscie() is what it wrote to its standard output and error.
    int Uruchom(const std::string& AArgumenty) {
        // Splitting on spaces drops empty pieces, so "''" is the only way to pass an empty
        // argument: "sample ''" gives the two arguments "sample" and "".
        QStringList argumenty =
            QString::fromStdString(AArgumenty).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (QString& argument : argumenty)
            if (argument == QStringLiteral("''"))
                argument.clear();
        const TWynikProgramu wynik = UruchomProgram(QStringLiteral(HOSTDB_PROGRAM), argumenty);
        // Standard output and standard error are joined, so checks on Wyjscie() cannot tell which
        // stream a message went to.
        FWyjscie = (wynik.Wyjscie + wynik.Bledy).toStdString();
        return wynik.Kod;
    }
    const std::string& Wyjscie() const { return FWyjscie; }
    std::string Plik(const std::string& ANazwa) { return (FKatalog / ANazwa).string(); }

    fs::path FKatalog;
    std::string FWyjscie;
};

TEST_F(Program, BadCommandLinesExitWithTwo) {
    // They cover a missing command or file, an unknown command, a second file, an unknown option,
    // options that sample does not take, missing, non-numeric or out-of-range values, and repeated
    // options.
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
        // The documented limits.
        "synthetic " + Plik("a.db") + " --nodes 1000001 --fibres 10 --branches 1",
        "synthetic " + Plik("a.db") + " --nodes 3 --fibres 1000001 --branches 1",
        "synthetic " + Plik("a.db") + " --nodes 3 --fibres 200000 --branches 100001",
        "synthetic " + Plik("a.db") + " --nodes 3 --fibres 10 --branches 1 --depth 101",
        "synthetic " + Plik("a.db") + " --nodes 3 --fibres 200000 --branches 5001 --depth 100",
        "synthetic " + Plik("a.db") + " --nodes 3 --fibres 200000 --branches 2501 --depth 100 --segments",
        "sample ''",
        // Each option once: twice is a mistake, not "the last one wins".
        "sample " + Plik("a.db") + " --force --force",
        "synthetic " + Plik("a.db") + " --nodes 3 --nodes 4 --fibres 10 --branches 1",
        "synthetic " + Plik("a.db") + " --nodes 3 --fibres 10 --branches 1 --segments --segments",
        "synthetic " + Plik("a.db") + " --nodes 3 --fibres 10 --branches 1 --seed 1 --seed 1",
    };
    for (const auto& argumenty : zle) {
        EXPECT_EQ(Uruchom(argumenty), 2) << argumenty;
        EXPECT_NE(Wyjscie().find("Usage:"), std::string::npos) << argumenty;
        // A rejected command line must not create the database, not even as an empty file.
        EXPECT_FALSE(fs::exists(Plik("a.db"))) << argumenty;
    }
}

TEST_F(Program, HelpExitsWithZero) {
    EXPECT_EQ(Uruchom("--help"), 0);
    EXPECT_NE(Wyjscie().find("-system"), std::string::npos);
}

TEST_F(Program, SampleWritesBothFilesAndSummarises) {
    // The sample data is fixed: cable 1 numbered K-001, 53 fibres, and a system file beside the
    // database with 4 rows in VORN_SCAN.
    ASSERT_EQ(Uruchom("sample " + Plik("siec.db")), 0) << Wyjscie();
    EXPECT_NE(Wyjscie().find("Sample cable: id 1, number K-001"), std::string::npos);
    EXPECT_NE(Wyjscie().find("WLOKNO: 53"), std::string::npos);
    TBazaTestowa glowna(false, Plik("siec.db"));
    EXPECT_EQ(glowna.Liczba("SELECT count(*) FROM WLOKNO"), 53);
    TBazaTestowa systemowa(false, Plik("siec-system.db"));
    EXPECT_EQ(systemowa.Liczba("SELECT count(*) FROM VORN_SCAN"), 4);
    // After a successful run, no path in the folder may contain ".tmp".
    for (const auto& wpis : fs::directory_iterator(FKatalog))
        EXPECT_EQ(wpis.path().string().find(".tmp"), std::string::npos) << wpis.path();
}

TEST_F(Program, NeverOverwritesWithoutForce) {
    // Either existing file blocks the run, so each is tried alone: first the database, then only
    // the system file.
    for (const std::string istniejacy : {"baza.db", "baza-system.db"}) {
        SCOPED_TRACE(istniejacy);
        fs::remove(Plik("baza.db"));
        fs::remove(Plik("baza-system.db"));
        std::ofstream(Plik(istniejacy)) << "keep me";
        // The refusal exits with 1 and mentions --force; the existing file keeps its text, and
        // baza.db exists afterwards only when the test made it, so the refusal creates neither
        // file.
        EXPECT_EQ(Uruchom("schema " + Plik("baza.db")), 1);
        EXPECT_NE(Wyjscie().find("--force"), std::string::npos);
        std::ifstream plik(Plik(istniejacy));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(plik), std::istreambuf_iterator<char>()),
                  "keep me");
        EXPECT_EQ(fs::exists(Plik("baza.db")), istniejacy == "baza.db");
    }
    // With --force, the same existing files are replaced and both are written.
    ASSERT_EQ(Uruchom("synthetic " + Plik("baza.db") + " --nodes 3 --fibres 12 --branches 2 --force"), 0)
        << Wyjscie();
    TBazaTestowa baza(false, Plik("baza.db"));
    EXPECT_EQ(baza.Liczba("SELECT count(*) FROM WLOKNO"), 12 + 2 * 6);
    EXPECT_TRUE(fs::exists(Plik("baza-system.db")));
}

TEST_F(Program, SystemFileNameGetsTheSuffixBeforeTheExtension) {
    ASSERT_EQ(Uruchom("schema " + Plik("bez_rozszerzenia")), 0) << Wyjscie();
    // With no extension, the suffix goes at the end of the name; with several dots, only the last
    // extension follows it: "a.b.sqlite" becomes "a.b-system.sqlite".
    EXPECT_TRUE(fs::exists(Plik("bez_rozszerzenia-system")));
    ASSERT_EQ(Uruchom("schema " + Plik("a.b.sqlite")), 0) << Wyjscie();
    EXPECT_TRUE(fs::exists(Plik("a.b-system.sqlite")));
}

TEST_F(Program, SyntheticFilesAreTheSameForTheSameSeed) {
    const std::string parametry = " --nodes 6 --fibres 40 --branches 3 --depth 2 --seed ";
    ASSERT_EQ(Uruchom("synthetic " + Plik("s1.db") + parametry + "42"), 0) << Wyjscie();
    ASSERT_EQ(Uruchom("synthetic " + Plik("s2.db") + parametry + "42"), 0) << Wyjscie();
    ASSERT_EQ(Uruchom("synthetic " + Plik("s3.db") + parametry + "43"), 0) << Wyjscie();
    // Each file is read whole as bytes, so seed 42 must give byte-identical databases and seed 43
    // different bytes.
    auto zawartosc = [&](const std::string& ANazwa) {
        std::ifstream plik(Plik(ANazwa), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(plik), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(zawartosc("s1.db"), zawartosc("s2.db"));
    EXPECT_NE(zawartosc("s1.db"), zawartosc("s3.db"));
}

// The largest networks within every limit pass the command line: they fail only at the
// folder that does not exist, after it (the largest file measured 1.7 GB).
TEST_F(Program, TheLimitsThemselvesAreAccepted) {
    // Against the rejected lines, these sit exactly on the limits: 5000 branches at depth 100
    // where 5001 fails, 100000 branches at a smaller depth where 100001 fails, and 2500 with
    // --segments where 2501 fails.
    for (const char* parametry : {" --nodes 1000000 --fibres 1000000 --branches 5000 --depth 100",
                                  " --nodes 1000000 --fibres 1000000 --branches 100000 --depth 5",
                                  " --nodes 2 --fibres 100000 --branches 2500 --depth 100 --segments"}) {
        // The folder "brak" does not exist, so the run ends with 1 and "cannot open" instead of
        // building a huge file; a rejected command line would have exited with 2.
        EXPECT_EQ(Uruchom("synthetic " + Plik("brak/a.db") + parametry), 1) << parametry;
        EXPECT_NE(Wyjscie().find("cannot open"), std::string::npos) << Wyjscie();
    }
}

// A target that exists and is not a regular file is refused before any work; it stays as it
// was and nothing is written beside it.
TEST_F(Program, RefusesATargetThatIsNotARegularFile) {
    struct TCel {
        const char* Nazwa;
        std::function<void(const std::string&)> Utworz;
        bool Systemowy; // the system file beside it is the odd one
    };
    // The targets are a folder, a named pipe, a link to a folder, and a folder in place of the
    // system file; for the last one, the odd path is siec-system.db rather than the database
    // itself.
    const TCel cele[] = {
        {"folder", [](const std::string& APlik) { fs::create_directory(APlik); }, false},
        {"fifo", [](const std::string& APlik) { ASSERT_EQ(::mkfifo(APlik.c_str(), 0600), 0); }, false},
        {"dowiazanie do folderu",
         [this](const std::string& APlik) {
             fs::create_directory(Plik("cel"));
             fs::create_directory_symlink(Plik("cel"), APlik);
         },
         false},
        {"folder systemowy", [](const std::string& APlik) { fs::create_directory(APlik); }, true},
    };
    for (const TCel& cel : cele) {
        SCOPED_TRACE(cel.Nazwa);
        // The folder is emptied and recreated for each case, so nothing left by one case is seen
        // by the next.
        fs::remove_all(FKatalog);
        fs::create_directories(FKatalog);
        const std::string plik = Plik("siec.db");
        const std::string inny = cel.Systemowy ? Plik("siec-system.db") : plik;
        cel.Utworz(inny);
        // The file type is taken before the run so that it can be checked unchanged afterwards.
        const fs::file_type rodzaj = fs::status(inny).type();
        // --force does not lift the refusal: a target that is not a regular file is never
        // replaced.
        EXPECT_EQ(Uruchom("sample " + plik + " --force"), 1);
        EXPECT_NE(Wyjscie().find(inny + " exists and is not a regular file"), std::string::npos) << Wyjscie();
        // The summary text appears only after the database is built, so its absence shows that the
        // refusal came first.
        EXPECT_EQ(Wyjscie().find("Rows per table"), std::string::npos) << "work was done";
        EXPECT_EQ(fs::status(inny).type(), rodzaj);
        for (const auto& wpis : fs::directory_iterator(FKatalog)) {
            const std::string nazwa = wpis.path().filename().string();
            // Only the target made here, and for the link case its folder "cel", may remain.
            EXPECT_TRUE(nazwa == "cel" || wpis.path() == inny) << nazwa;
        }
    }
}

// A symbolic link is written through: the file it names becomes the database and the link
// stays as it was; a link to nothing is refused and left alone.
TEST_F(Program, WritesThroughASymbolicLink) {
    fs::create_directory(Plik("dane"));
    std::ofstream(Plik("dane/prawdziwa.db")) << "stara";
    // The link holds a relative path, resolved from the link's folder, so siec.db points into
    // dane.
    fs::create_symlink("dane/prawdziwa.db", Plik("siec.db"));
    ASSERT_EQ(Uruchom("sample " + Plik("siec.db") + " --force"), 0) << Wyjscie();
    // The link itself must survive as a link with the same target, while the database is written
    // into the file it names.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Plik("siec.db"))));
    EXPECT_EQ(fs::read_symlink(Plik("siec.db")), fs::path("dane/prawdziwa.db"));
    {
        TBazaTestowa przez(false, Plik("dane/prawdziwa.db"));
        EXPECT_EQ(przez.Liczba("SELECT count(*) FROM WLOKNO"), 53);
    }
    // The system file is named from the link's own name, not from its target: siec-system.db is a
    // regular file in the test folder, and dane holds nothing but prawdziwa.db.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Plik("siec-system.db"))));
    for (const auto& wpis : fs::directory_iterator(Plik("dane")))
        EXPECT_EQ(wpis.path().filename(), "prawdziwa.db");

    // A link to a missing file is refused with exit code 1; the link stays and its target is not
    // created.
    fs::create_symlink("dane/nie-ma.db", Plik("pusta.db"));
    EXPECT_EQ(Uruchom("sample " + Plik("pusta.db") + " --force"), 1);
    EXPECT_NE(Wyjscie().find(Plik("pusta.db") + " is a symbolic link to no file"), std::string::npos)
        << Wyjscie();
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Plik("pusta.db"))));
    EXPECT_FALSE(fs::exists(Plik("dane/nie-ma.db")));
}

// An interrupt while the database is built removes the temporary files; the process ends
// as the signal says and no database appears.
TEST_F(Program, AnInterruptLeavesNoTemporaryFiles) {
    for (const int sygnal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(sygnal);
        const std::string plik = Plik("duza.db");
        // The program is started with fork and exec rather than Uruchom, because the test must
        // signal it while it runs.
        const pid_t proces = ::fork();
        ASSERT_GE(proces, 0);
        if (proces == 0) {
            // The child's standard output goes to /dev/null; the large parameters keep the build
            // running long enough to be interrupted, and _exit(127) ends the child if exec fails.
            const int nic = ::open("/dev/null", O_WRONLY);
            ::dup2(nic, 1);
            ::execl(HOSTDB_PROGRAM, HOSTDB_PROGRAM, "synthetic", plik.c_str(), "--nodes", "1000000",
                    "--fibres", "1000000", "--branches", "1000", "--force", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Lists the entries whose names start with "duza": the database and any temporary file
        // beside it.
        const auto tymczasowe = [&] {
            std::vector<std::string> nazwy;
            for (const auto& wpis : fs::directory_iterator(FKatalog))
                if (wpis.path().filename().string().starts_with("duza"))
                    nazwy.push_back(wpis.path().filename().string());
            return nazwy;
        };
        // Wait until the build has written its temporary file (as long as a program may run).
        for (int i = 0; i < LimitProgramuMs / 10 && tymczasowe().empty(); ++i)
            ::usleep(10000);
        // If no such file appeared within the limit, the child is not signalled and the test stops
        // here.
        ASSERT_FALSE(tymczasowe().empty());
        ::usleep(100000);
        ::kill(proces, sygnal);
        int stan = 0;
        ASSERT_EQ(::waitpid(proces, &stan, 0), proces);
        // The child must end by the signal itself, with the same signal number, not exit with a
        // code.
        EXPECT_TRUE(WIFSIGNALED(stan) && WTERMSIG(stan) == sygnal) << stan;
        // Neither a temporary file nor the database may remain after the interrupt.
        EXPECT_TRUE(tymczasowe().empty()) << testing::PrintToString(tymczasowe());
    }
}

TEST_F(Program, AFileThatCannotBeWrittenExitsWithOne) {
    // A missing folder fails after the command line is accepted, so the exit code is 1 with a
    // "hostdb: " message, and the folder is not created.
    EXPECT_EQ(Uruchom("sample " + Plik("brak/siec.db")), 1);
    EXPECT_NE(Wyjscie().find("hostdb: "), std::string::npos);
    EXPECT_FALSE(fs::exists(Plik("brak")));
}

} // namespace

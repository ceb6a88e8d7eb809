// The program as a process: command line, batch mode, single instance, settings per executable.
#include "BazaKabla.h"
#include "SchemaRegistryStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The exact standard-error text of a K1 generation error. WsadowoKomunikatNaStandardowyBlad
// compares the whole string, so this text and the program's output must change together, character
// for character.
const QString KomunikatK1 =
    QStringLiteral("Błąd podczas generowania światłowodu K1.\n"
                   "Nieprawidłowy typ zakończena światłowodu (dopuszczalne to: studnia, lokalizacja, słup).\n"
                   "Zmodyfikuj listę lokalizacji dla światłowodu.\n");

// Each test gets its own temporary folder with config and run subfolders, so settings and lock
// files never pass from one test to another. FBaza is only a path; tests that need data create the
// database with UtworzBazeKabla.
class Procesy : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FFolder.isValid());
        QDir(FFolder.path()).mkpath(QStringLiteral("config"));
        QDir(FFolder.path()).mkpath(QStringLiteral("run"));
        // The run folder becomes XDG_RUNTIME_DIR, so it gets owner-only permissions, as a run-time
        // folder is expected to have.
        QFile::setPermissions(Sciezka("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        FBaza = Sciezka("kabel.db");
    }

    QString Sciezka(const char* ANazwa) const { return FFolder.filePath(QString::fromUtf8(ANazwa)); }

    // Every run sees the test's config folder and XDG_RUNTIME_DIR set to the run subfolder.
    // Entries in ADodatki, given as "NAME=value", come after these.
    QProcessEnvironment Srodowisko(const QStringList& ADodatki = {}) const {
        return SrodowiskoProgramu(
            Sciezka("config"), QStringList{QStringLiteral("XDG_RUNTIME_DIR=") + Sciezka("run")} + ADodatki);
    }

    // Runs the program, or a copy of it named by AProgram, with the test's environment plus
    // ASrodowisko. The result holds the exit code (Kod), standard output (Wyjscie) and standard
    // error (Bledy).
    TWynikProgramu Uruchom(const QStringList& AArgumenty, const QStringList& ASrodowisko = {},
                           const QString& AProgram = QStringLiteral(FIBROLAY_PROGRAM)) const {
        return UruchomProgram(AProgram, AArgumenty, Srodowisko(ASrodowisko));
    }

    // Arguments for a batch run on FBaza for one element, K1 by default. Callers append --document
    // or --set to the returned list with <<.
    QStringList Wsad(int AElement = IdKablaK1) const {
        return {QStringLiteral("--batch"), QStringLiteral("--database"), FBaza, QStringLiteral("--element"),
                QString::number(AElement)};
    }

    // The INI file that a program titled ATytul keeps. For example, "fibrolay" gives
    // <tmp>/config/Vorn/fibrolay.conf.
    QString PlikUstawienProgramu(const QString& ATytul) const {
        return Sciezka("config") + QStringLiteral("/Vorn/") + ATytul + QStringLiteral(".conf");
    }

    QTemporaryDir FFolder;
    QString FBaza;
};

// Help exits with 0 and names every option and the password variable. It also names every setting
// from Ustawienia(), so a new setting fails this test until help lists it.
TEST_F(Procesy, PomocWymieniaKazdaOpcje) {
    const TWynikProgramu wynik = Uruchom({QStringLiteral("--help")});
    EXPECT_EQ(wynik.Kod, 0);
    for (const char* opcja : {"--batch", "--no-view", "--set", "--help", "--database", "--user", "--element",
                              "--document", "--system-database", "--system-user", "VORNGIS_PASSWORD"})
        EXPECT_TRUE(wynik.Wyjscie.contains(QLatin1String(opcja))) << opcja;
    for (const TUstawienie& u : Ustawienia())
        EXPECT_TRUE(wynik.Wyjscie.contains(QLatin1String(u.Nazwa))) << u.Nazwa;
}

class ZlyWiersz : public Procesy, public testing::WithParamInterface<std::vector<const char*>> {};

// The database is valid and --database FBaza is always appended, so the failure comes only from
// the listed arguments. Exit code 2, a "fibrolay: " prefix on standard error and empty standard
// output mark a command-line error.
TEST_P(ZlyWiersz, KonczySieKodemDwa) {
    UtworzBazeKabla(FBaza, TWariantBazy::WloknoNaTrasie);
    QStringList argumenty;
    for (const char* a : GetParam())
        argumenty << QString::fromUtf8(a);
    argumenty << QStringLiteral("--database") << FBaza;
    const TWynikProgramu wynik = Uruchom(argumenty);
    EXPECT_EQ(wynik.Kod, 2);
    EXPECT_TRUE(wynik.Bledy.startsWith(QStringLiteral("fibrolay: "))) << wynik.Bledy.toStdString();
    EXPECT_TRUE(wynik.Wyjscie.isEmpty());
}

// The cases are: an unknown option, a stray argument, an unknown setting, --set without --batch,
// font sizes 21 and -1, a boolean of 2 or with no value, a non-numeric element, a .doc document,
// --set with no argument, and an element larger than 2147483647. "--database a.db" is a duplicate
// because FBaza is appended after it. A setting or document given twice is rejected even when both
// values are equal.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, ZlyWiersz,
    testing::Values(std::vector<const char*>{"--nieznana"}, std::vector<const char*>{"--batch", "zbedny"},
                    std::vector<const char*>{"--batch", "--set", "Nieznane=1"},
                    std::vector<const char*>{"--set", "PokazDlugosci=1"},
                    std::vector<const char*>{"--batch", "--set", "FontSizeWezel=21"},
                    std::vector<const char*>{"--batch", "--set", "FontSizeWezel=-1"},
                    std::vector<const char*>{"--batch", "--set", "PokazDlugosci=2"},
                    std::vector<const char*>{"--batch", "--set", "PokazDlugosci"},
                    std::vector<const char*>{"--batch", "--element", "abc"},
                    std::vector<const char*>{"--batch", "--document", "x.doc"},
                    std::vector<const char*>{"--batch", "--set"},
                    std::vector<const char*>{"--batch", "--element", "1", "--element", "2"},
                    std::vector<const char*>{"--batch", "--element", "99999999999"},
                    std::vector<const char*>{"--batch", "--database", "a.db"},
                    // one value per setting and one of each document, as for every other option
                    std::vector<const char*>{"--batch", "--set", "FontSizeWezel=8", "--set",
                                             "FontSizeWezel=9"},
                    std::vector<const char*>{"--batch", "--set=PokazDlugosci=1", "--set", "PokazDlugosci=1"},
                    std::vector<const char*>{"--batch", "--document", "a.svg", "--document", "a.svg"}));

// A password in the database's name never reaches standard output or error: each PWD and
// PASSWORD value is shown as "***", whether the name goes through ODBC or is taken for a file.
TEST_F(Procesy, HasloWNazwieBazyNieTrafiaNaWyjscie) {
    // Each case expects exit 3 and the masked name, in quotes, on standard error.
    const struct {
        const char* Opis;
        QStringList Argumenty;
        int Kod;
        QString Fragment;
    } przypadki[] = {
        {"odbc",
         {QStringLiteral("--database"),
          QStringLiteral("odbc:Driver=NIE_MA_STEROWNIKA;PWD=CsSecret456;password={a;Sekret}")},
         3,
         QStringLiteral("\"Driver=NIE_MA_STEROWNIKA;PWD=***;password=***\"")},
        {"file",
         {QStringLiteral("--database"), Sciezka("brak;pwd=CsSecret456.db")},
         3,
         QStringLiteral("\"") + Sciezka("brak;pwd=***") +
             QStringLiteral("\": nie ma takiego pliku bazy danych")},
    };
    // The ODBC name shows that a braced value, semicolon included, is masked as one value:
    // "password={a;Sekret}" becomes "password=***". In the file name the mask runs to the end, so
    // "brak;pwd=CsSecret456.db" shows as "brak;pwd=***", without ".db". Each secret is searched
    // for in standard output and standard error together.
    for (const auto& p : przypadki) {
        const TWynikProgramu wynik =
            Uruchom(QStringList{QStringLiteral("--batch"), QStringLiteral("--element"), QStringLiteral("1")} +
                    p.Argumenty);
        EXPECT_EQ(wynik.Kod, p.Kod) << p.Opis << ": " << wynik.Bledy.toStdString();
        EXPECT_TRUE(wynik.Bledy.contains(p.Fragment)) << p.Opis << ": " << wynik.Bledy.toStdString();
        for (const char* sekret : {"CsSecret456", "Sekret"})
            EXPECT_FALSE((wynik.Wyjscie + wynik.Bledy).contains(QLatin1String(sekret)))
                << p.Opis << ": " << wynik.Bledy.toStdString();
    }
}

// A clean batch run exits with 0, writes nothing to standard error and writes the trace file given
// by --document.
TEST_F(Procesy, WsadowoRysujeIZapisujeDokument) {
    UtworzBazeKabla(FBaza, TWariantBazy::WloknoNaTrasie);
    const QString slad = Sciezka("wynik.jsonl");
    const TWynikProgramu wynik = Uruchom(Wsad() << QStringLiteral("--document") << slad);
    EXPECT_EQ(wynik.Kod, 0) << wynik.Bledy.toStdString();
    EXPECT_TRUE(wynik.Bledy.isEmpty()) << wynik.Bledy.toStdString();
    QFile plik(slad);
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    QStringList operacje;
    for (const QByteArray& wiersz : plik.readAll().split('\n'))
        if (!wiersz.isEmpty())
            operacje << QString::fromUtf8(wiersz).section(QLatin1Char('"'), 3, 3);
    EXPECT_TRUE(operacje.contains(QStringLiteral("BeginUpdate")));
    // indexOf gives -1 for a missing operation, so a missing ShowProgress fails this check too.
    EXPECT_LT(operacje.indexOf(QStringLiteral("BeginUpdate")),
              operacje.indexOf(QStringLiteral("ShowProgress")));
    EXPECT_LT(operacje.indexOf(QStringLiteral("FinishDrawing")),
              operacje.indexOf(QStringLiteral("EndUpdate")));
    EXPECT_EQ(operacje.count(QStringLiteral("EndUpdate")), 1);
}

// A drawing error that the program reports to the user exits with 1 and writes only the message to
// standard error.
TEST_F(Procesy, WsadowoKomunikatNaStandardowyBlad) {
    UtworzBazeKabla(FBaza, TWariantBazy::WloknoPozaTrasa);
    const TWynikProgramu wynik = Uruchom(Wsad());
    EXPECT_EQ(wynik.Kod, 1);
    EXPECT_EQ(wynik.Bledy, KomunikatK1);
    EXPECT_TRUE(wynik.Wyjscie.isEmpty());
}

// An empty Srodowisko adds no variable; Fragment must appear in standard error.
struct TPrzypadekBleduWsadu {
    const char* Opis;
    int Element;
    const char* Srodowisko;
    const char* Fragment;
};

class WsadowoBlad : public Procesy, public testing::WithParamInterface<TPrzypadekBleduWsadu> {};

// Errors of the element or of the host exit with 3, unlike the drawing error (1) and the
// command-line error (2).
TEST_P(WsadowoBlad, KodTrzy) {
    UtworzBazeKabla(FBaza, TWariantBazy::WloknoNaTrasie);
    QStringList srodowisko;
    if (*GetParam().Srodowisko)
        srodowisko << QString::fromUtf8(GetParam().Srodowisko);
    const TWynikProgramu wynik = Uruchom(Wsad(GetParam().Element), srodowisko);
    EXPECT_EQ(wynik.Kod, 3);
    EXPECT_TRUE(wynik.Bledy.contains(QString::fromUtf8(GetParam().Fragment))) << wynik.Bledy.toStdString();
}

// Opis becomes the test name through the lambda. The last two cases make the host call named in
// the variable fail, once during the run and once at start.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, WsadowoBlad,
    testing::Values(TPrzypadekBleduWsadu{"bez_kabla", IdBezKabla, "", "światłowodu"},
                    TPrzypadekBleduWsadu{"host_w_trakcie", IdKablaK1, "VORNGIS_STANDIN_FAIL=GetContextInfo:1",
                                         "GetContextInfo"},
                    TPrzypadekBleduWsadu{"host_na_starcie", IdKablaK1, "VORNGIS_STANDIN_FAIL=GetLogonInfo:1",
                                         "GetLogonInfo"}),
    [](const testing::TestParamInfo<TPrzypadekBleduWsadu>& AInfo) { return AInfo.param.Opis; });

// The fibre lies off its route, so the run exits with 1 whatever the settings. The point is that
// --set, in both its separate and its "=" form, leaves the settings file unchanged.
TEST_F(Procesy, WsadowoSetNieZmieniaZapisanychUstawien) {
    UtworzBazeKabla(FBaza, TWariantBazy::WloknoPozaTrasa);
    const QString plik = PlikUstawienProgramu(QStringLiteral("fibrolay"));
    QDir().mkpath(QFileInfo(plik).absolutePath());
    {
        // The scope ends here, which destroys this QSettings and writes the file before the
        // program reads it.
        QSettings ustawienia(plik, QSettings::IniFormat);
        ustawienia.setValue(QStringLiteral("SchemaSettings/FontSizeWezel"), 7);
    }
    const TWynikProgramu wynik =
        Uruchom(Wsad() << QStringLiteral("--set") << QStringLiteral("FontSizeWezel=12")
                       << QStringLiteral("--set=PokazDlugosci=1"));
    EXPECT_EQ(wynik.Kod, 1);
    QSettings ustawienia(plik, QSettings::IniFormat);
    EXPECT_EQ(ustawienia.value(QStringLiteral("SchemaSettings/FontSizeWezel")).toString(),
              QStringLiteral("7"));
    EXPECT_FALSE(ustawienia.contains(QStringLiteral("SchemaSettings/PokazDlugosci")));
}

// A corrupt stored setting names itself and the settings file; --set overrides it for one run.
TEST_F(Procesy, WsadowoZepsuteUstawienieNazwaPlikISetjeOmija) {
    // A stored "duzo" where an integer is expected stops the run with exit 3. The message names
    // the key and the full file path.
    UtworzBazeKabla(FBaza, TWariantBazy::WloknoNaTrasie);
    const QString plik = PlikUstawienProgramu(QStringLiteral("fibrolay"));
    QDir().mkpath(QFileInfo(plik).absolutePath());
    {
        QSettings ustawienia(plik, QSettings::IniFormat);
        ustawienia.setValue(QStringLiteral("SchemaSettings/FontSizeWezel"), QStringLiteral("duzo"));
    }
    const TWynikProgramu zepsute = Uruchom(Wsad());
    EXPECT_EQ(zepsute.Kod, 3);
    EXPECT_EQ(zepsute.Bledy,
              QStringLiteral("Ustawienie 'FontSizeWezel' w \"") + plik +
                  QStringLiteral("\" ma niepoprawną wartość \"duzo\": oczekiwano liczby całkowitej.\n"));
    // A --set value replaces the corrupt stored one for this run only; the file still holds "duzo"
    // afterwards.
    const TWynikProgramu omijane =
        Uruchom(Wsad() << QStringLiteral("--set") << QStringLiteral("FontSizeWezel=8"));
    EXPECT_EQ(omijane.Kod, 0) << omijane.Bledy.toStdString();
    QSettings ustawienia(plik, QSettings::IniFormat);
    EXPECT_EQ(ustawienia.value(QStringLiteral("SchemaSettings/FontSizeWezel")).toString(),
              QStringLiteral("duzo"));
}

// Settings follow the name of the executable that runs: the copy KOPIA.bin writes Kopia.conf, and
// fibrolay writes fibrolay.conf.
TEST_F(Procesy, KopiaPodInnaNazwaMaWlasneUstawienia) {
    UtworzBazeKabla(FBaza, TWariantBazy::WloknoPozaTrasa);
    const QString kopia = Sciezka("KOPIA.bin");
    ASSERT_TRUE(QFile::copy(QStringLiteral(FIBROLAY_PROGRAM), kopia));
    // The copy gets the original's permissions so that it can be executed.
    QFile::setPermissions(kopia, QFile::permissions(QStringLiteral(FIBROLAY_PROGRAM)));
    EXPECT_EQ(Uruchom(Wsad()).Kod, 1);
    EXPECT_TRUE(QFileInfo::exists(PlikUstawienProgramu(QStringLiteral("fibrolay"))));
    EXPECT_FALSE(QFileInfo::exists(PlikUstawienProgramu(QStringLiteral("Kopia"))));
    EXPECT_EQ(Uruchom(Wsad(), {}, kopia).Kod, 1);
    EXPECT_TRUE(QFileInfo::exists(PlikUstawienProgramu(QStringLiteral("Kopia"))));
}

TEST_F(Procesy, DrugaKopiaPokazujeKomunikatIZostawiaPierwsza) {
    UtworzBazeKabla(FBaza, TWariantBazy::WloknoNaTrasie);
    const QStringList okno = {QStringLiteral("--database"), FBaza, QStringLiteral("--element"),
                              QString::number(IdKablaK1)};
    // The lock of the desktop's user: SchemaGenerator-<user>.lock in the run-time folder.
    const QDir folderBlokady(Sciezka("run"), QStringLiteral("SchemaGenerator-*.lock"));
    const auto blokadaIstnieje = [&] { return !QDir(folderBlokady).entryList(QDir::Files).isEmpty(); };

    QProcess pierwszy;
    // With FIBROLAY_DIALOGI=stdout, dialog texts go to standard output, which makes the second
    // copy's message readable below.
    pierwszy.setProcessEnvironment(Srodowisko({QStringLiteral("FIBROLAY_DIALOGI=stdout")}));
    pierwszy.start(QStringLiteral(FIBROLAY_PROGRAM), okno);
    ASSERT_TRUE(pierwszy.waitForStarted(LimitProgramuMs));
    // The first copy holds its lock once it runs; give a slow machine plenty of room.
    for (int i = 0; i < LimitProgramuMs / 50 && !blokadaIstnieje() && pierwszy.state() == QProcess::Running;
         ++i)
        QTest::qWait(50);
    ASSERT_TRUE(blokadaIstnieje());

    // The second window finds the lock, shows the message and exits with 0 without drawing.
    const TWynikProgramu drugi = Uruchom(okno, {QStringLiteral("FIBROLAY_DIALOGI=stdout")});
    EXPECT_EQ(drugi.Kod, 0);
    EXPECT_EQ(drugi.Wyjscie, QStringLiteral("[vornGIS] Generator jest już uruchomiony. \n"
                                            "Uruchom generator po zakończeniu poprzedniego zadania.\n"));

    // A batch run takes no lock: it draws while the window is open.
    EXPECT_EQ(Uruchom(Wsad()).Kod, 0);

    EXPECT_EQ(pierwszy.state(), QProcess::Running);
    EXPECT_TRUE(blokadaIstnieje());
    // The first copy printed nothing, so it never showed the message itself.
    EXPECT_TRUE(pierwszy.readAllStandardOutput().isEmpty());
    // The window never closes on its own, so the test kills it and waits for it to finish before
    // the fixture removes its folder.
    pierwszy.kill();
    pierwszy.waitForFinished();
}

} // namespace

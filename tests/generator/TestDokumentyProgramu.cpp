// The documents of a batch run as a user meets them: each failure with its exit code and the
// files as they must be afterwards; the options of the pages in both programs' help; the SVG
// and the PNG of one drawing alike.
#include "BazaKabla.h"
#include "PelnyDysk.h"
#include "Przyklad.h"
#include "Schemat.h"
#include "ZrodloOdbc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <sys/stat.h>

namespace {

// What a tool (pdftotext, pdfinfo) writes on its standard output.
QString Wyjscie(const QString& AProgram, const QStringList& AArgumenty) {
    const TWynikProgramu wynik = UruchomProgram(AProgram, AArgumenty);
    EXPECT_EQ(wynik.Kod, 0) << AProgram.toStdString() << wynik.Bledy.toStdString();
    return wynik.Wyjscie;
}

class DokumentyProgramu : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FFolder.isValid());
        QDir(FFolder.path()).mkpath(QStringLiteral("config"));
        FBaza = Sciezka("kabel.db");
        UtworzBazeKabla(FBaza, TWariantBazy::WloknoNaTrasie);
    }

    QString Sciezka(const QString& ANazwa) const { return FFolder.filePath(ANazwa); }

    TWynikProgramu Uruchom(const QStringList& AArgumenty, const QStringList& ASrodowisko = {},
                           const QString& AProgram = QStringLiteral(FIBROLAY_PROGRAM)) const {
        return UruchomProgram(AProgram, AArgumenty,
                              SrodowiskoProgramu(Sciezka(QStringLiteral("config")), ASrodowisko),
                              FFolder.path());
    }

    // --batch on the cable with the four documents d.* (or those given).
    QStringList Wsad(int AElement = IdKablaK1, const QStringList& ADokumenty = {}) const {
        QStringList argumenty{QStringLiteral("--batch"), QStringLiteral("--database"), FBaza,
                              QStringLiteral("--element"), QString::number(AElement)};
        for (const QString& d : ADokumenty.isEmpty() ? Dokumenty() : ADokumenty)
            argumenty << QStringLiteral("--document") << d;
        return argumenty;
    }
    // The sample's database, written in the test's folder.
    QString Przyklad() const {
        const QString przyklad = Sciezka(QStringLiteral("przyklad.db"));
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(przyklad.toUtf8().constData(), &db), SQLITE_OK);
        UtworzSchemat(db);
        WypelnijPrzyklad(db);
        sqlite3_close(db);
        return przyklad;
    }
    QStringList Dokumenty() const {
        return {Sciezka(QStringLiteral("d.jsonl")), Sciezka(QStringLiteral("d.svg")),
                Sciezka(QStringLiteral("d.png")), Sciezka(QStringLiteral("d.pdf"))};
    }

    // Every file of the folder but the databases and settings, with its content.
    std::map<QString, QByteArray> Pliki() const {
        std::map<QString, QByteArray> wynik;
        for (const QFileInfo& info :
             QDir(FFolder.path()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (info.fileName().startsWith(QLatin1String("kabel")))
                continue;
            QFile plik(info.filePath());
            wynik[info.fileName()] = plik.open(QIODevice::ReadOnly) ? plik.readAll() : QByteArray("?");
        }
        return wynik;
    }
    void Wczesniejsze() const {
        for (const QString& d : Dokumenty()) {
            QFile plik(d);
            ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
            plik.write("dobry " + QFileInfo(d).fileName().toUtf8());
        }
    }

    QTemporaryDir FFolder;
    QString FBaza;
};

// A run that fails writes nothing: the good files of an earlier run stay as they were.
struct TPrzypadekNieudanego {
    const char* Opis;
    int Element;
    const char* Baza; // another database, "" for the cable's
    const char* Srodowisko;
    int Kod;
    const char* Fragment; // of the message
};

class NieudanyPrzebieg : public DokumentyProgramu,
                         public testing::WithParamInterface<TPrzypadekNieudanego> {};

TEST_P(NieudanyPrzebieg, ZostawiaWczesniejszeDokumenty) {
    const auto& p = GetParam();
    Wczesniejsze();
    const auto przed = Pliki();
    QStringList argumenty = Wsad(p.Element);
    if (*p.Baza) // the cable's database replaced by the other one (an option is given once)
        argumenty[argumenty.indexOf(QStringLiteral("--database")) + 1] = Sciezka(QString::fromUtf8(p.Baza));
    const TWynikProgramu wynik =
        Uruchom(argumenty, *p.Srodowisko ? QStringList{QString::fromUtf8(p.Srodowisko)} : QStringList{});
    EXPECT_EQ(wynik.Kod, p.Kod) << wynik.Bledy.toStdString();
    EXPECT_TRUE(wynik.Bledy.contains(QString::fromUtf8(p.Fragment))) << wynik.Bledy.toStdString();
    auto po = Pliki();
    po.erase(QStringLiteral("brak.db")); // what the database layer makes of a misspelt name is its own
    po.erase(QStringLiteral("brak-system.db"));
    EXPECT_EQ(po, przed);
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, NieudanyPrzebieg,
    testing::Values(TPrzypadekNieudanego{"zly_element", IdBezKabla, "", "", 3, "światłowodu"},
                    TPrzypadekNieudanego{"literowka_w_bazie", IdKablaK1, "brak.db", "", 3, ""},
                    TPrzypadekNieudanego{"awaria_hosta", IdKablaK1, "", "VORNGIS_STANDIN_FAIL=AddPolyline:1",
                                         3, "AddPolyline"},
                    TPrzypadekNieudanego{"koniec_aktualizacji", IdKablaK1, "",
                                         "VORNGIS_STANDIN_FAIL=EndUpdate:1", 3, "EndUpdate"},
                    // Out of memory: a clear message, code 3, no signal and no window.
                    TPrzypadekNieudanego{"brak_pamieci", IdKablaK1, "",
                                         "VORNGIS_STANDIN_FAIL=AddText:2:bad_alloc", 3, "Za mało pamięci"}),
    [](const testing::TestParamInfo<TPrzypadekNieudanego>& AInfo) { return AInfo.param.Opis; });

// One bad document among good ones: code 3 naming the file and the system's reason, the
// others written.
struct TPrzypadekZlegoDokumentu {
    const char* Opis;
    const char* Dokument;
    const char* Powod;
};

class ZlyDokument : public DokumentyProgramu, public testing::WithParamInterface<TPrzypadekZlegoDokumentu> {};

TEST_P(ZlyDokument, InneZapisaneKodTrzy) {
    // A full disk: a device that is always full, made here, reached through a link.
    std::string powod;
    const std::string pelny = UrzadzeniePelne(Sciezka(QStringLiteral("pelny")).toStdString(), powod);
    if (pelny.empty() && QString::fromUtf8(GetParam().Dokument) == QStringLiteral("pelny.svg"))
        GTEST_SKIP() << powod;
    if (!pelny.empty())
        std::filesystem::create_symlink(pelny, Sciezka(QStringLiteral("pelny.svg")).toStdString());
    const QString zly = Sciezka(QString::fromUtf8(GetParam().Dokument));
    const QStringList dobre = {Sciezka(QStringLiteral("d.jsonl")), Sciezka(QStringLiteral("d.png")),
                               Sciezka(QStringLiteral("d.pdf"))};
    const TWynikProgramu wynik = Uruchom(Wsad(IdKablaK1, QStringList(dobre) << zly));
    EXPECT_EQ(wynik.Kod, 3);
    EXPECT_TRUE(wynik.Bledy.contains(QStringLiteral("Nie zapisano 1 z 4 dokumentów schematu")))
        << wynik.Bledy.toStdString();
    EXPECT_TRUE(wynik.Bledy.contains(zly + QStringLiteral(": "))) << wynik.Bledy.toStdString();
    EXPECT_TRUE(wynik.Bledy.contains(QString::fromUtf8(GetParam().Powod))) << wynik.Bledy.toStdString();
    for (const QString& d : dobre)
        EXPECT_GT(QFileInfo(d).size(), 100) << d.toStdString();
    EXPECT_FALSE(QImage(dobre[1]).isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, ZlyDokument,
    testing::Values(TPrzypadekZlegoDokumentu{"pelny_dysk", "pelny.svg", "No space left on device"},
                    TPrzypadekZlegoDokumentu{"brak_folderu", "brak/d.svg", "No such file or directory"}),
    [](const testing::TestParamInfo<TPrzypadekZlegoDokumentu>& AInfo) { return AInfo.param.Opis; });

// Refused before anything runs: code 2, a message naming the option, nothing written.
class ZlaOpcjaDokumentu : public DokumentyProgramu,
                          public testing::WithParamInterface<std::vector<const char*>> {};

TEST_P(ZlaOpcjaDokumentu, KodDwaNicNieZapisane) {
    std::filesystem::create_symlink(FBaza.toStdString(), Sciezka(QStringLiteral("baza.svg")).toStdString());
    // A FIFO, in a folder of its own: reading the test's folder must not open it.
    QDir(FFolder.path()).mkpath(QStringLiteral("kolejka"));
    ASSERT_EQ(::mkfifo(Sciezka(QStringLiteral("kolejka/fifo.svg")).toUtf8().constData(), 0644), 0);
    const QByteArray baza = [&] {
        QFile plik(FBaza);
        return plik.open(QIODevice::ReadOnly) ? plik.readAll() : QByteArray();
    }();
    QStringList argumenty = Wsad();
    for (const char* a : GetParam())
        argumenty << QString::fromUtf8(a);
    const TWynikProgramu wynik = Uruchom(argumenty);
    EXPECT_EQ(wynik.Kod, 2);
    EXPECT_TRUE(wynik.Bledy.startsWith(QStringLiteral("fibrolay: Opcja --"))) << wynik.Bledy.toStdString();
    const auto pliki = Pliki();
    EXPECT_EQ(pliki.size(), 1u); // the link alone
    QFile plik(FBaza);
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    EXPECT_EQ(plik.readAll(), baza);
}

INSTANTIATE_TEST_SUITE_P(Przypadki, ZlaOpcjaDokumentu,
                         testing::Values(std::vector<const char*>{"--page", "A5-landscape"},
                                         std::vector<const char*>{"--page", "A3"},
                                         std::vector<const char*>{"--scale", "100"},
                                         std::vector<const char*>{"--scale", "1:0"},
                                         std::vector<const char*>{"--dpi", "10"},
                                         std::vector<const char*>{"--dpi", "wysoka"},
                                         std::vector<const char*>{"--document", "baza.svg"},
                                         // Names whose files would collide with those of d.*
                                         std::vector<const char*>{"--document", "d-002.png"},
                                         std::vector<const char*>{"--document", "d.PNG"},
                                         std::vector<const char*>{"--document", "./d.svg"},
                                         std::vector<const char*>{"--document", "d-kafle/x.pdf"},
                                         // The run never waits for a reader.
                                         std::vector<const char*>{"--document", "kolejka/fifo.svg"}));

TEST_F(DokumentyProgramu, PomocObuProgramowOpisujeStronySkaleIRozdzielczosc) {
    for (const QString& program : {QStringLiteral(FIBROLAY_PROGRAM), QStringLiteral(RACKFACE_PROGRAM)}) {
        const TWynikProgramu wynik = Uruchom({QStringLiteral("--help")}, {}, program);
        EXPECT_EQ(wynik.Kod, 0) << program.toStdString();
        for (const char* opcja : {"--page SIZE", "--scale 1:N", "--dpi N", "A3-landscape", "roll914"})
            EXPECT_TRUE(wynik.Wyjscie.contains(QLatin1String(opcja)))
                << program.toStdString() << " " << opcja;
    }
}

// Text from the database with control characters, NUL and bytes that are not UTF-8: kept in the
// trace, replaced one by one with U+FFFD in the SVG and in the PDF's title block.
TEST_F(DokumentyProgramu, WrogiTekstDajePoprawnyDokument) {
    WykonajNaBazie(
        FBaza,
        "UPDATE WEZEL SET ELEMENT = 'S-1' || char(27) || char(7) || CAST(x'ff41' AS TEXT) WHERE ID = 10");
    WykonajNaBazie(FBaza,
                   "UPDATE SWIATLOWOD SET NR = 'K' || char(27) || char(0) || '1' || CAST(x'ff' AS TEXT) || "
                   "CAST(x'c485' AS TEXT) WHERE ID = 1");
    const TWynikProgramu wynik = Uruchom(Wsad());
    ASSERT_EQ(wynik.Kod, 0) << wynik.Bledy.toStdString();
    QFile slad(Sciezka(QStringLiteral("d.jsonl")));
    ASSERT_TRUE(slad.open(QIODevice::ReadOnly));
    bool znaleziony = false;
    for (const QByteArray& linia : slad.readAll().split('\n')) {
        if (linia.isEmpty())
            continue;
        QJsonParseError blad;
        const QJsonDocument json = QJsonDocument::fromJson(linia, &blad);
        EXPECT_EQ(blad.error, QJsonParseError::NoError) << linia.toStdString();
        znaleziony = znaleziony ||
                     json.object()
                         .value(QStringLiteral("Text"))
                         .toString()
                         .startsWith(QStringLiteral("S-1\x1b\x07") + QChar(0xFFFD) + QStringLiteral("A"));
    }
    EXPECT_TRUE(znaleziony);
    QFile svg(Sciezka(QStringLiteral("d.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    int teksty = 0;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text" &&
            xml.readElementText().startsWith(QStringLiteral("S-1") + QChar(0xFFFD) + QChar(0xFFFD) +
                                             QChar(0xFFFD)))
            ++teksty;
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GE(teksty, 1);
    const QString strona =
        Wyjscie(QStringLiteral("pdftotext"),
                {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                 Sciezka(QStringLiteral("d.pdf")), QStringLiteral("-")});
    const QChar zastepczy(0xFFFD);
    EXPECT_TRUE(strona.contains(QStringLiteral("Kabel K") + zastepczy + zastepczy + QStringLiteral("1") +
                                zastepczy + QString::fromUtf8("ą, typ")))
        << strona.toStdString();
}

// Through ODBC (the SQLite ODBC driver on the cable's database) every page's title block
// names the cable as the inventory has it, as with the database file.
TEST_F(DokumentyProgramu, TabliczkaPrzezOdbcNazywaKabel) {
    WykonajNaBazie(FBaza, "UPDATE SWIATLOWOD SET NR = 'KŁ-Żółć/1' WHERE ID = 1");
    WykonajNaBazie(FBaza, "UPDATE TYP_SWIATLOWODU SET NAZWA = 'ZW-NOTKtsd 12J Łęczna' WHERE ID = 1");
    QStringList argumenty = Wsad(IdKablaK1, {Sciezka(QStringLiteral("d.pdf"))});
    argumenty[argumenty.indexOf(QStringLiteral("--database")) + 1] =
        QString::fromStdString(ZrodloOdbc::NazwaBazy(FBaza.toStdString()));
    const QString haslo = QStringLiteral("Tajne-Haslo-9");
    const TWynikProgramu wynik = Uruchom(argumenty, {QStringLiteral("VORNGIS_PASSWORD=") + haslo});
    ASSERT_EQ(wynik.Kod, 0) << wynik.Bledy.toStdString();
    EXPECT_FALSE(wynik.Bledy.contains(QStringLiteral("Ostrzeżenie"))) << wynik.Bledy.toStdString();
    EXPECT_FALSE(wynik.Bledy.contains(haslo) || wynik.Wyjscie.contains(haslo));
    const QString pdf = Sciezka(QStringLiteral("d.pdf"));
    const QString info = Wyjscie(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QStringLiteral("Title:           Schemat kabla KŁ-Żółć/1\n")))
        << info.toStdString();
    const QString strony = info.section(QStringLiteral("Pages:"), 1).section(u'\n', 0, 0).trimmed();
    EXPECT_GE(strony.toInt(), 2) << info.toStdString(); // the overview and a page of the drawing
    const QString tekst = Wyjscie(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_EQ(tekst.count(QStringLiteral("Kabel KŁ-Żółć/1, typ ZW-NOTKtsd 12J Łęczna")), strony.toInt());
    EXPECT_FALSE(tekst.contains(haslo) || info.contains(haslo));
}

// A disk that fills while the trace is written: the run fails with code 3 naming the file and
// the system's reason, and the good trace of an earlier run stays as it was, with no temporary
// file beside it. The disk is a small tmpfs of the test's own, in a private mount namespace.
TEST_F(DokumentyProgramu, PelnyDyskZostawiaWczesniejszySlad) {
    const QString folder = Sciezka(QStringLiteral("maly"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString skrypt = QStringLiteral("printf dobry > \"$1/d.jsonl\"\n"
                                          "head -c 4096 /dev/zero > \"$1/zapas\"\n"
                                          "cat /dev/zero > \"$1/wypelnienie\" 2>/dev/null\n"
                                          "rm \"$1/zapas\"\n"
                                          "d=\"$1\"; shift\n"
                                          "\"$@\" 2>&1\n"
                                          "echo \"kod=$?\"\n"
                                          "echo \"tresc=$(cat \"$d/d.jsonl\")\"\n"
                                          "echo \"pliki=$(ls -A \"$d\" | tr '\\n' ' ')\"\n");
    const TWynikMalegoDysku wynik = MalyDysk(folder, 256, skrypt,
                                             QStringList{QStringLiteral(FIBROLAY_PROGRAM)}
                                                 << Wsad(IdKablaK1, {folder + QStringLiteral("/d.jsonl")}),
                                             SrodowiskoProgramu(Sciezka(QStringLiteral("config"))));
    if (!wynik.Mozliwy)
        GTEST_SKIP() << wynik.Powod.toStdString();
    EXPECT_TRUE(wynik.Wyjscie.contains(QStringLiteral("kod=3\n"))) << wynik.Wyjscie.toStdString();
    EXPECT_TRUE(wynik.Wyjscie.contains(folder + QStringLiteral("/d.jsonl: No space left on device")))
        << wynik.Wyjscie.toStdString();
    EXPECT_TRUE(wynik.Wyjscie.contains(QStringLiteral("tresc=dobry\n"))) << wynik.Wyjscie.toStdString();
    EXPECT_TRUE(wynik.Wyjscie.contains(QStringLiteral("pliki=d.jsonl wypelnienie \n")))
        << wynik.Wyjscie.toStdString();
    EXPECT_TRUE(QDir(folder).isEmpty()); // the tmpfs was the command's own
}

// The SVG (drawn by Qt's SVG renderer) and the PNG of the sample agree but for the letters'
// shapes, the halo and the edges' shading: at 127 dpi, 5 px per unit, compared in blocks of
// 4 x 4 pixels, a block differs when a quarter of it turned black or white. A line missing or
// out of place makes many blocks differ, as the SVG upside down shows.
TEST_F(DokumentyProgramu, SvgIPngPrzykladuWygladajaTakSamo) {
    const QString przyklad = Przyklad();
    const TWynikProgramu dobry =
        Uruchom({QStringLiteral("--batch"), QStringLiteral("--database"), przyklad,
                 QStringLiteral("--element"), QString::number(IdKablaPrzykladu), QStringLiteral("--document"),
                 Sciezka(QStringLiteral("d.svg")), QStringLiteral("--document"),
                 Sciezka(QStringLiteral("d.png")), QStringLiteral("--dpi"), QStringLiteral("127")});
    ASSERT_EQ(dobry.Kod, 0) << dobry.Bledy.toStdString();
    const QImage png = QImage(Sciezka(QStringLiteral("d.png"))).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(png.isNull());
    QSvgRenderer renderer(Sciezka(QStringLiteral("d.svg")));
    ASSERT_TRUE(renderer.isValid());
    QImage svg(png.size(), QImage::Format_RGB32);
    svg.fill(Qt::white);
    {
        QPainter painter(&svg);
        renderer.render(&painter);
    }
    const auto rozne = [&](const QImage& ASvg, int& ANarysowane) {
        const int bok = 4;
        int wynik = 0;
        ANarysowane = 0;
        for (int y = 0; y + bok <= png.height(); y += bok)
            for (int x = 0; x + bok <= png.width(); x += bok) {
                int a = 0, b = 0;
                for (int dy = 0; dy < bok; ++dy)
                    for (int dx = 0; dx < bok; ++dx) {
                        a += qGray(png.pixel(x + dx, y + dy));
                        b += qGray(ASvg.pixel(x + dx, y + dy));
                    }
                if (a == 255 * bok * bok && b == 255 * bok * bok)
                    continue;
                ++ANarysowane;
                wynik += std::abs(a - b) > 255 * bok * bok / 4;
            }
        return wynik;
    };
    int narysowane = 0;
    const int roznych = rozne(svg, narysowane);
    ASSERT_GT(narysowane, 10000);
    EXPECT_LT(roznych, narysowane / 20) << roznych << " of " << narysowane << " drawn blocks differ";
    int narysowaneOdwrocone = 0;
    EXPECT_GT(rozne(svg.mirrored(false, true), narysowaneOdwrocone), narysowaneOdwrocone / 10);
}

} // namespace

// The system gives the program few threads or none, as at its limit of processes: every run
// ends; each document is written, or its failure is reported with the system's reason. A
// thread the system refused once made Qt's painting, and the program's end, wait for ever.
struct TPrzypadekWatkow {
    const char* Opis;
    int Watki;  // besides the program's first
    bool Kafle; // the sample on A4 at 360 dpi: the PNG in tiles
};

class MaloWatkow : public DokumentyProgramu, public testing::WithParamInterface<TPrzypadekWatkow> {};

TEST_P(MaloWatkow, KazdyDokumentZapisanyAlboZgloszony) {
    QStringList argumenty = Wsad();
    if (GetParam().Kafle) {
        argumenty = QStringList{
            QStringLiteral("--batch"),      QStringLiteral("--database"),      Przyklad(),
            QStringLiteral("--element"),    QString::number(IdKablaPrzykladu), QStringLiteral("--page"),
            QStringLiteral("A4-landscape"), QStringLiteral("--dpi"),           QStringLiteral("360")};
        for (const QString& d : Dokumenty())
            argumenty << QStringLiteral("--document") << d;
    }
    // An instrumented program must be told that the limiter comes before its runtime.
    const QString asan = qEnvironmentVariable("ASAN_OPTIONS");
    const TWynikProgramu wynik =
        Uruchom(argumenty, {QStringLiteral("LD_PRELOAD=") + QStringLiteral(OGRANICZNIK_WATKOW),
                            QStringLiteral("VORN_TEST_WATKI=%1").arg(GetParam().Watki),
                            QStringLiteral("ASAN_OPTIONS=") + asan + (asan.isEmpty() ? "" : ":") +
                                QStringLiteral("verify_asan_link_order=0")});
    const QString png = Sciezka(QStringLiteral("d.png"));
    if (GetParam().Watki == 0) {
        // No thread for Qt to paint in: the PNG is refused, the rest written here.
        EXPECT_EQ(wynik.Kod, 3) << wynik.Bledy.toStdString();
        EXPECT_TRUE(
            wynik.Bledy.contains(QStringLiteral("Nie można zapisać dokumentu schematu ") + png +
                                 QStringLiteral(": system nie daje wątku, w którym można rysować obraz "
                                                "(Resource temporarily unavailable)")))
            << wynik.Bledy.toStdString();
        EXPECT_FALSE(QFileInfo::exists(png));
    } else {
        ASSERT_EQ(wynik.Kod, 0) << wynik.Bledy.toStdString();
        EXPECT_FALSE(QImage(png).isNull());
    }
    if (GetParam().Kafle && GetParam().Watki > 0) {
        // The sample's 1164 x 952 mm on fields of 277 x 170 mm overlapping by 10 mm: 5 x 6
        // sheets, those with nothing on them left out; a tile is a whole A4 sheet at 360 dpi,
        // 297 x 210 mm = 4209.4 x 2976.4 px, rounded up.
        const QStringList kafle =
            QDir(Sciezka(QStringLiteral("d-kafle"))).entryList(QDir::Files | QDir::Hidden);
        EXPECT_GT(kafle.size(), 1);
        EXPECT_LE(kafle.size(), 30);
        EXPECT_TRUE(kafle.contains(QStringLiteral("d-002.png"))) << kafle.join(' ').toStdString();
        for (const QString& k : kafle)
            EXPECT_EQ(QImage(Sciezka(QStringLiteral("d-kafle/") + k)).size(), QSize(4210, 2977))
                << k.toStdString();
    }
    // Every call of the run in the trace, the last the schema's release; a failed run's trace
    // stays as written when it failed, at the drawing's end.
    QFile slad(Sciezka(QStringLiteral("d.jsonl")));
    ASSERT_TRUE(slad.open(QIODevice::ReadOnly));
    const QList<QByteArray> linie = slad.readAll().trimmed().split('\n');
    EXPECT_EQ(linie.first(), QByteArray(R"({"op":"GetActiveSchema"})"));
    EXPECT_EQ(linie.last(), GetParam().Watki == 0 ? QByteArray(R"({"op":"EndUpdate"})")
                                                  : QByteArray(R"({"op":"ReleaseSchema"})"));
    QFile svg(Sciezka(QStringLiteral("d.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    QFile pdf(Sciezka(QStringLiteral("d.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().trimmed().endsWith("%%EOF"));
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, MaloWatkow,
    testing::Values(TPrzypadekWatkow{"zaden", 0, false}, TPrzypadekWatkow{"jeden", 1, false},
                    TPrzypadekWatkow{"dwa", 2, false}, TPrzypadekWatkow{"trzy", 3, false},
                    TPrzypadekWatkow{"zaden_kafle", 0, true}, TPrzypadekWatkow{"jeden_kafle", 1, true},
                    TPrzypadekWatkow{"trzy_kafle", 3, true}),
    [](const testing::TestParamInfo<TPrzypadekWatkow>& AInfo) { return AInfo.param.Opis; });

// Few files to spare (the process's limit of open files): the PDF either is whole, its texts
// in embedded fonts, or is refused naming the file; a font Qt could not open no longer ends
// the program or prints its texts as boxes.
TEST_F(DokumentyProgramu, MaloPlikowPdfCalyAlboZgloszony) {
#ifdef __SANITIZE_ADDRESS__
    // The instrumented program's checker needs files of its own (a pipe to read an object's
    // type): with none to spare it reports types that are not wrong, and ends the program.
    GTEST_SKIP() << "a program built with the sanitizers needs files of its own";
#endif
    const QString pdf = Sciezka(QStringLiteral("d.pdf"));
    for (int pliki = 15; pliki <= 24; ++pliki) {
        QFile::remove(pdf);
        QStringList argumenty{QStringLiteral("-c"),
                              QStringLiteral("ulimit -n %1 && exec \"$0\" \"$@\"").arg(pliki),
                              QStringLiteral(FIBROLAY_PROGRAM)};
        argumenty << Wsad(IdKablaK1, {pdf});
        const TWynikProgramu wynik = Uruchom(argumenty, {}, QStringLiteral("/bin/sh"));
        if (wynik.Kod == 3) {
            EXPECT_TRUE(
                wynik.Bledy.contains(QStringLiteral("Nie można zapisać dokumentu schematu ") + pdf + ": "))
                << pliki << ": " << wynik.Bledy.toStdString();
            EXPECT_FALSE(QFileInfo::exists(pdf)) << pliki;
            continue;
        }
        ASSERT_EQ(wynik.Kod, 0) << pliki << ": " << wynik.Bledy.toStdString();
        // Embedded with its map to the letters; a subset (TrueType) or whole (CFF, Type 1).
        const QString wiersze = Wyjscie(QStringLiteral("pdffonts"), {pdf});
        EXPECT_TRUE(wiersze.contains(QRegularExpression(QStringLiteral(" yes (yes|no ) yes "))))
            << pliki << wiersze.toStdString();
    }
}

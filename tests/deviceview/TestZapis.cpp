// Saving: the picture, the view and its link, the ports, the clean-up of the old picture,
// one transaction that leaves nothing behind on failure, and closing with unsaved changes.
#include "TestEdytora.h"

#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <future>
#include <sqlite3.h>
#include <thread>

namespace {

using VS = std::vector<std::string>;

class TZapis : public TTestEdytora {
protected:
    // Picture 7 of view 50 with two scanned files made from it and two that are not.
    void PodkladZeSkanami() {
        Baza.Podklad(7, 300, 60);
        Baza.Podklad(8, 30, 6);
        Baza.Wykonaj(
            "insert into VORN_SCAN (ID, FILE_NAME) values "
            "(1, 'VORN_WZOR_00000000000000000007.jpg'), (2, 'VORN_WZOR_00000000000000000007.1.tif'), "
            "(3, 'VORN_WZOR_00000000000000000070.jpg'), (4, 'VORN_WZOR_00000000000000000008.jpg')",
            true);
    }
    QString ZapiszPng() const {
        const QString plik = Baza.Folder() + QStringLiteral("/nowy.png");
        QImage obraz(40, 20, QImage::Format_RGB32);
        obraz.fill(Qt::blue);
        obraz.save(plik, "PNG");
        return plik;
    }
    void WczytajNowyObraz() {
        PlikZdjecia = ZapiszPng();
        QTest::mouseClick(Okno->btnDodajZdjecie, Qt::LeftButton);
        ASSERT_TRUE(Okno->PodkladZmieniony);
    }
    void Zapisz() { QTest::mouseClick(Okno->btnZapisz, Qt::LeftButton); }
    // One message: the editor's, then the database's reason (in the backend's wording).
    void ZapisNieudany(const char* APowod) const {
        ASSERT_EQ(Komunikaty.size(), 1);
        EXPECT_TRUE(Komunikaty[0].startsWith(QStringLiteral("Błąd podczas zapisu danych\n\n")))
            << Komunikaty[0];
        EXPECT_TRUE(Komunikaty[0].contains(QString::fromUtf8(APowod))) << Komunikaty[0];
    }
    VS Skany() const { return Baza.Wiersze("select ID from VORN_SCAN order by ID", true); }
    VS PortyWidoku() const {
        return Baza.Wiersze("select ID, ID_WIDOK, NR, cast(POZYCJA_X as int), cast(POZYCJA_Y as int), "
                            "cast(ROZMIAR_X as int), "
                            "cast(ROZMIAR_Y as int), B_RODZAJ from WIDOK_URZADZENIA_PORT order by ID");
    }
};

TEST_F(TZapis, UnchangedPictureInsertsNoPictureAndCleansNothing) {
    Baza.Urzadzenie(1);
    PodkladZeSkanami();
    Baza.Widok(483, 44, 7);
    Baza.PortWidoku(1, "1", 10, 10, 10, 8);
    TMain& okno = OtworzUrzadzenie();
    Kliknij(QPoint(35, 35));
    QTest::mousePress(Obraz(), Qt::LeftButton, Qt::NoModifier, QPoint(35, 35));
    QTest::mouseRelease(Obraz(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 40));
    Zapisz();
    EXPECT_TRUE(Komunikaty.isEmpty()) << Komunikaty.join("\n");
    EXPECT_FALSE(okno.Zmodyfikowany);
    EXPECT_EQ(Baza.Wiersze("select ID from WZOR_URZ_PODKLAD order by ID"), VS({"7", "8"}));
    EXPECT_EQ(Baza.Tekst("select ID_PODKLAD from WIDOK_URZADZENIA where ID = 50"), "7");
    EXPECT_EQ(Skany(), VS({"1", "2", "3", "4"}));
    // moved by 165 and 5 pixels: 55 and 1 mm
    EXPECT_EQ(PortyWidoku(), VS({"1|50|1|65|11|10|8|1"}));
}

TEST_F(TZapis, RemovedPictureIsNulledAndItsRowAndScansGo) {
    Baza.Urzadzenie(1);
    PodkladZeSkanami();
    Baza.Widok(483, 44, 7);
    TMain& okno = OtworzUrzadzenie();
    okno.Usu1->trigger();
    Zapisz();
    EXPECT_TRUE(Komunikaty.isEmpty()) << Komunikaty.join("\n");
    EXPECT_EQ(Baza.Tekst("select ID_PODKLAD from WIDOK_URZADZENIA where ID = 50"), "NULL");
    EXPECT_EQ(Baza.Wiersze("select ID from WZOR_URZ_PODKLAD order by ID"), VS({"8"}));
    // "VORN_WZOR_00000000000000000007.%" matches the first two only
    EXPECT_EQ(Skany(), VS({"3", "4"}));
    EXPECT_EQ(okno.IdPodkladuZapisany, 0);
    EXPECT_FALSE(okno.PodkladZmieniony);
}

TEST_F(TZapis, PictureStillShownByAnotherViewStays) {
    Baza.Urzadzenie(1);
    PodkladZeSkanami();
    Baza.Widok(483, 44, 7);
    Baza.Wykonaj("insert into WIDOK_URZADZENIA (ID, WU_TYP, SZEROKOSC, WYSOKOSC, ID_PODKLAD) values (51, 1, "
                 "100, 40, 7)");
    TMain& okno = OtworzUrzadzenie();
    okno.Usu1->trigger();
    Zapisz();
    EXPECT_TRUE(Komunikaty.isEmpty()) << Komunikaty.join("\n");
    EXPECT_EQ(Baza.Tekst("select ID_PODKLAD from WIDOK_URZADZENIA where ID = 50"), "NULL");
    EXPECT_EQ(Baza.Wiersze("select ID from WZOR_URZ_PODKLAD order by ID"), VS({"7", "8"}));
    EXPECT_EQ(Skany(), VS({"1", "2", "3", "4"}));
}

struct TSprzatanie {
    const char* Opis;
    const char* NazwaPliku; // SQL value of the old picture's file name
    const char* Skany;      // SQL rows of VORN_SCAN
    std::vector<std::string> Zostaja;
};

void PrintTo(const TSprzatanie& AS, std::ostream* AOs) {
    *AOs << AS.Opis;
}

class TSprzatanieSkanow : public TZapis, public ::testing::WithParamInterface<TSprzatanie> {};

// The scanned files of the old picture are those named after it with any extension.
TEST_P(TSprzatanieSkanow, ScansMadeFromTheOldPictureGo) {
    const TSprzatanie& c = GetParam();
    Baza.Urzadzenie(0);
    Baza.Wykonaj(std::string("insert into WZOR_URZ_PODKLAD (ID, NAZWA_PLIKU, OBRAZ) values (9, ") +
                 c.NazwaPliku + ", null)");
    Baza.Widok(483, 44, 9);
    Baza.Wykonaj(std::string("insert into VORN_SCAN (ID, FILE_NAME) values ") + c.Skany, true);
    TMain& okno = OtworzUrzadzenie();
    // the row holds no picture: said once at load
    ASSERT_EQ(Komunikaty.size(), 1);
    EXPECT_TRUE(Komunikaty[0].startsWith("Nie można odczytać obrazu podkładu o id 9: ")) << Komunikaty[0];
    Komunikaty.clear();
    okno.Usu1->trigger();
    Zapisz();
    EXPECT_TRUE(Komunikaty.isEmpty()) << Komunikaty.join("\n");
    EXPECT_EQ(Baza.Liczba("select count(*) from WZOR_URZ_PODKLAD"), 0);
    EXPECT_EQ(Baza.Wiersze("select FILE_NAME from VORN_SCAN order by ID", true), c.Zostaja);
}

INSTANTIATE_TEST_SUITE_P(
    Nazwy, TSprzatanieSkanow,
    ::testing::Values(
        // the name travels as a bound value, quote and all
        TSprzatanie{"quote",
                    "'it''s.jpg'",
                    "(1, 'it''s.jpg'), (2, 'it''s.2.png'), (3, 'its.jpg'), (4, 'it''s-2.jpg')",
                    {"its.jpg", "it's-2.jpg"}},
        // matching is case-sensitive, as in the host database
        TSprzatanie{
            "case", "'Panel.jpg'", "(1, 'Panel.jpg'), (2, 'panel.jpg'), (3, 'Panel.tif')", {"panel.jpg"}},
        // without a file name nothing could tell its scans apart: none are touched
        TSprzatanie{"no name", "null", "(1, '.jpg'), (2, 'a.jpg')", {".jpg", "a.jpg"}}));

TEST_F(TZapis, NewPictureReplacesTheOldOne) {
    Baza.Urzadzenie(1);
    PodkladZeSkanami();
    Baza.Widok(100, 20, 7);
    TMain& okno = OtworzUrzadzenie();
    WczytajNowyObraz();
    Zapisz();
    EXPECT_TRUE(Komunikaty.isEmpty()) << Komunikaty.join("\n");
    // the sequence stood at 1000
    EXPECT_EQ(
        Baza.Wiersze("select ID, NAZWA_PLIKU, hex(substr(OBRAZ, 1, 2)) from WZOR_URZ_PODKLAD order by ID"),
        VS({"8|VORN_WZOR_00000000000000000008.jpg|FFD8", "1001|VORN_WZOR_00000000000000001001.jpg|FFD8"}));
    EXPECT_EQ(Baza.Tekst("select ID_PODKLAD from WIDOK_URZADZENIA where ID = 50"), "1001");
    EXPECT_EQ(Skany(), VS({"3", "4"}));
    EXPECT_EQ(okno.IdPodkladu, 1001);
    EXPECT_EQ(okno.IdPodkladuZapisany, 1001);
    // the stored picture is the view's size, 300 x 60 pixels
    const QImage zapisany = QImage::fromData(QByteArray::fromHex(
        QByteArray::fromStdString(Baza.Tekst("select hex(OBRAZ) from WZOR_URZ_PODKLAD where ID = 1001"))));
    EXPECT_EQ(zapisany.size(), QSize(300, 60));
    // saved again unchanged: no further picture
    okno.Zmodyfikowany = true;
    Zapisz();
    EXPECT_EQ(Baza.Liczba("select count(*) from WZOR_URZ_PODKLAD"), 2);
}

TEST_F(TZapis, PortDeletedAndPlacedAgainKeepsItsRow) {
    Baza.Urzadzenie(2);
    Baza.Widok(483, 44);
    Baza.PortWidoku(1, "1", 10, 10, 10, 8);
    Baza.PortWidoku(2, "2", 30, 10, 12, 9, 1);
    TMain& okno = OtworzUrzadzenie();
    Kliknij(QPoint(35, 35));
    QTest::mouseClick(okno.btnUsun, Qt::LeftButton);
    ASSERT_EQ(Wolne(), QStringList({"1"}));
    WybierzZMenu("1");
    Kliknij(QPoint(300, 60));
    Zapisz();
    EXPECT_TRUE(Komunikaty.isEmpty()) << Komunikaty.join("\n");
    EXPECT_EQ(PortyWidoku(), VS({"1|50|1|100|20|10|8|1", "2|50|2|30|10|12|9|1"}));
}

TEST_F(TZapis, PortDeletedAndNotPlacedAgainLosesItsRow) {
    Baza.Urzadzenie(2, 1);
    Baza.Widok(483, 44);
    Baza.PortWidoku(1, "1", 10, 10, 10, 8);
    Baza.PortWidoku(2, "2", 30, 10, 10, 8);
    Baza.PortWidoku(3, "E1", 50, 10, 10, 8, 2);
    TMain& okno = OtworzUrzadzenie();
    Przeciagnij(QPoint(1, 1), QPoint(100, 100)); // "1" and "2"
    ASSERT_EQ(ZaznaczoneNr(), QStringList({"1", "2"}));
    QTest::mouseClick(okno.btnUsun, Qt::LeftButton);
    Zapisz();
    EXPECT_TRUE(Komunikaty.isEmpty()) << Komunikaty.join("\n");
    EXPECT_EQ(PortyWidoku(), VS({"3|50|E1|50|10|10|8|2"}));
}

TEST_F(TZapis, ViewCreatedByTheFirstSaveIsUpdatedByTheSecond) {
    Baza.Urzadzenie(2);
    TMain& okno = Otworz({"URZADZENIE", "10", "1", "0"});
    ASSERT_EQ(okno.IdWidoku, 0);
    WybierzZMenu("2");
    Kliknij(QPoint(30, 30));
    Zapisz();
    EXPECT_TRUE(Komunikaty.isEmpty()) << Komunikaty.join("\n");
    EXPECT_EQ(okno.IdWidoku, 1001);
    EXPECT_EQ(Baza.Wiersze("select ID, WU_TYP, cast(SZEROKOSC as int), cast(WYSOKOSC as int), ID_PODKLAD "
                           "from WIDOK_URZADZENIA"),
              VS({"1001|1|483|44|NULL"}));
    EXPECT_EQ(Baza.Wiersze("select * from WIDOK_URZADZENIA_POWIAZANIE"), VS({"1001|200|10|1001"}));
    EXPECT_EQ(PortyWidoku(), VS({"1001|1001|2|10|10|10|8|1"}));

    okno.edMaksX->setText(QStringLiteral("300"));
    QTest::mouseClick(okno.btnUstawRozmiar, Qt::LeftButton);
    WybierzZMenu("1");
    Kliknij(QPoint(90, 30));
    Zapisz();
    EXPECT_TRUE(Komunikaty.isEmpty()) << Komunikaty.join("\n");
    EXPECT_EQ(Baza.Wiersze("select ID, WU_TYP, cast(SZEROKOSC as int), cast(WYSOKOSC as int), ID_PODKLAD "
                           "from WIDOK_URZADZENIA"),
              VS({"1001|1|300|44|NULL"}));
    EXPECT_EQ(Baza.Liczba("select count(*) from WIDOK_URZADZENIA_POWIAZANIE"), 1);
    EXPECT_EQ(PortyWidoku(), VS({"1001|1001|2|10|10|10|8|1", "1002|1001|1|30|10|10|8|1"}));
}

struct TSzerokosc {
    const char* Tekst;
    int Zapisana;
};

void PrintTo(const TSzerokosc& AS, std::ostream* AOs) {
    *AOs << "'" << AS.Tekst << "'";
}

class TZapisSzerokosci : public TZapis, public ::testing::WithParamInterface<TSzerokosc> {};

TEST_P(TZapisSzerokosci, SizesAreStoredInWholeMillimetres) {
    Baza.Urzadzenie(0);
    Baza.Widok(400, 40);
    TMain& okno = OtworzUrzadzenie();
    okno.edMaksX->setText(QString::fromUtf8(GetParam().Tekst));
    okno.edMaksY->setText(QStringLiteral("44,45"));
    Zapisz();
    EXPECT_TRUE(Komunikaty.isEmpty()) << Komunikaty.join("\n");
    EXPECT_EQ(Baza.Liczba("select SZEROKOSC from WIDOK_URZADZENIA where ID = 50"), GetParam().Zapisana);
    EXPECT_EQ(Baza.Liczba("select WYSOKOSC from WIDOK_URZADZENIA where ID = 50"), 44);
    // exactly the whole number, not a fraction cut when read back
    EXPECT_EQ(
        Baza.Tekst("select SZEROKOSC = " + std::to_string(GetParam().Zapisana) + " from WIDOK_URZADZENIA"),
        "1");
}

INSTANTIATE_TEST_SUITE_P(Szerokosci, TZapisSzerokosci,
                         ::testing::Values(TSzerokosc{"482,6", 483}, TSzerokosc{"482,4", 482},
                                           TSzerokosc{"12", 12}));

// Every kind of change at once; the insert of the newly placed port fails half way through.
TEST_F(TZapis, FailedSaveLeavesEverythingAsItWasAndSavingAgainStoresItOnce) {
    Baza.Urzadzenie(3);
    PodkladZeSkanami();
    Baza.Widok(483, 44, 7);
    Baza.PortWidoku(1, "1", 10, 10, 10, 8);
    Baza.PortWidoku(2, "2", 30, 10, 10, 8);
    TMain& okno = OtworzUrzadzenie();
    WczytajNowyObraz();
    Kliknij(QPoint(95, 35)); // "2"
    QTest::mouseClick(okno.btnUsun, Qt::LeftButton);
    WybierzZMenu("3");
    Kliknij(QPoint(300, 30));
    Kliknij(QPoint(35, 35)); // "1" moves by 115 and 25 pixels: to (10 + 38, 10 + 8) mm
    QTest::mousePress(Obraz(), Qt::LeftButton, Qt::NoModifier, QPoint(35, 35));
    QTest::mouseRelease(Obraz(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 60));

    // the editor holds no lock on the database while the user edits
    Baza.Wykonaj("create trigger AWARIA before insert on WIDOK_URZADZENIA_PORT begin select raise(abort, "
                 "'awaria'); end");
    const VS przed = Baza.StanEdytora();
    Zapisz();
    ZapisNieudany("awaria");
    EXPECT_EQ(Baza.StanEdytora(), przed);
    EXPECT_TRUE(okno.Zmodyfikowany);
    EXPECT_TRUE(okno.PodkladZmieniony);
    EXPECT_EQ(okno.IdPodkladu, 7);
    EXPECT_EQ(okno.IdPodkladuZapisany, 7);
    okno.close();
    EXPECT_EQ(
        Pytania,
        QStringList({"Zapis widoku urządzenia: Widok urządzenia został zmodyfikowany. Czy chcesz zapisać?"}));

    Baza.Wykonaj("drop trigger AWARIA");
    Komunikaty.clear();
    EXPECT_TRUE(okno.btnZapiszClick()); // the window is closed: no click on it
    EXPECT_TRUE(Komunikaty.isEmpty()) << Komunikaty.join("\n");
    EXPECT_FALSE(okno.Zmodyfikowany);
    // sequences, as in the host database, need not give back the numbers a failed save drew
    const std::string nowy = Baza.Tekst("select ID from WZOR_URZ_PODKLAD where ID <> 8");
    EXPECT_EQ(Baza.Liczba("select count(*) from WZOR_URZ_PODKLAD"), 2);
    EXPECT_EQ(Baza.Tekst("select NAZWA_PLIKU from WZOR_URZ_PODKLAD where ID = " + nowy),
              "VORN_WZOR_0000000000000000" + nowy + ".jpg");
    EXPECT_EQ(Baza.Tekst("select ID_PODKLAD from WIDOK_URZADZENIA where ID = 50"), nowy);
    EXPECT_EQ(Skany(), VS({"3", "4"}));
    EXPECT_EQ(Baza.Wiersze("select NR, cast(POZYCJA_X as int), cast(POZYCJA_Y as int) from "
                           "WIDOK_URZADZENIA_PORT order by ID"),
              VS({"1|48|18", "3|100|10"}));
    EXPECT_EQ(Baza.Tekst("select ID from WIDOK_URZADZENIA_PORT where NR = '1'"), "1");
}

// Another program holds the database's write lock for about a second while the first save
// of a new view draws its ids: the save waits for the lock and stores everything.
TEST_F(TZapis, FirstSaveOfANewViewWaitsOutABriefLock) {
    Baza.Urzadzenie(1);
    TMain& okno = Otworz({"URZADZENIE", "10", "1", "0"});
    WczytajNowyObraz();
    WybierzZMenu("1");
    Kliknij(QPoint(30, 30));
    std::promise<void> zablokowane;
    std::thread innyProgram([&] {
        sqlite3* db = nullptr;
        sqlite3_open_v2(Baza.Glowna().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        zablokowane.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    });
    zablokowane.get_future().wait();
    Zapisz();
    innyProgram.join();
    EXPECT_TRUE(Komunikaty.isEmpty()) << Komunikaty.join("\n");
    EXPECT_FALSE(okno.Zmodyfikowany);
    // the sequences stood at 1000: picture 1001, view 1001, link 1001, port 1001
    EXPECT_EQ(Baza.Wiersze("select ID, WU_TYP, cast(SZEROKOSC as int), cast(WYSOKOSC as int), ID_PODKLAD "
                           "from WIDOK_URZADZENIA"),
              VS({"1001|1|483|44|1001"}));
    EXPECT_EQ(Baza.Wiersze("select * from WIDOK_URZADZENIA_POWIAZANIE"), VS({"1001|200|10|1001"}));
    EXPECT_EQ(Baza.Wiersze("select ID from WZOR_URZ_PODKLAD"), VS({"1001"}));
    EXPECT_EQ(PortyWidoku(), VS({"1001|1001|1|10|10|10|8|1"}));
}

TEST_F(TZapis, FailedViewCreationLeavesNoPendingPictureAndNoViewId) {
    Baza.Urzadzenie(1);
    Baza.Wykonaj("create trigger AWARIA before insert on WIDOK_URZADZENIA_POWIAZANIE begin select "
                 "raise(abort, 'awaria'); end");
    TMain& okno = Otworz({"URZADZENIE", "10", "1", "0"});
    WczytajNowyObraz();
    WybierzZMenu("1");
    Kliknij(QPoint(30, 30));
    const VS przed = Baza.StanEdytora();
    Zapisz();
    // the database's failure is not the sizes'
    ZapisNieudany("awaria");
    EXPECT_EQ(Baza.StanEdytora(), przed);
    EXPECT_EQ(okno.IdWidoku, 0);
    EXPECT_EQ(okno.IdPodkladu, 0);
    EXPECT_TRUE(okno.Zmodyfikowany);

    Baza.Wykonaj("drop trigger AWARIA");
    Komunikaty.clear();
    Zapisz();
    EXPECT_TRUE(Komunikaty.isEmpty()) << Komunikaty.join("\n");
    EXPECT_GT(okno.IdWidoku, 1000);
    const std::string widok = std::to_string(okno.IdWidoku);
    EXPECT_EQ(Baza.Wiersze("select ID from WIDOK_URZADZENIA"), VS({widok}));
    EXPECT_EQ(Baza.Wiersze("select ID_PASSPORT_TYPE, ID_ELEMENT, ID_WIDOK from WIDOK_URZADZENIA_POWIAZANIE"),
              VS({"200|10|" + widok}));
    EXPECT_EQ(Baza.Liczba("select count(*) from WZOR_URZ_PODKLAD"), 1);
    EXPECT_EQ(Baza.Tekst("select ID_PODKLAD from WIDOK_URZADZENIA"), std::to_string(okno.IdPodkladu));
    EXPECT_EQ(Baza.Tekst("select ID from WZOR_URZ_PODKLAD"), std::to_string(okno.IdPodkladu));
    EXPECT_EQ(
        Baza.Wiersze(
            "select ID_WIDOK, NR, cast(POZYCJA_X as int), cast(POZYCJA_Y as int) from WIDOK_URZADZENIA_PORT"),
        VS({widok + "|1|10|10"}));
}

struct TZlyWymiar {
    const char* Szerokosc;
    const char* Powod; // the reason after the system's message
};

void PrintTo(const TZlyWymiar& AZ, std::ostream* AOs) {
    *AOs << "'" << AZ.Szerokosc << "'";
}

class TZleWymiary : public TZapis, public ::testing::WithParamInterface<TZlyWymiar> {};

TEST_P(TZleWymiary, AreReportedAndNothingIsStored) {
    Baza.Urzadzenie(1);
    Baza.Podklad(7, 300, 60);
    Baza.Widok(483, 44, 7);
    TMain& okno = OtworzUrzadzenie();
    WczytajNowyObraz();
    okno.edMaksX->setText(QString::fromUtf8(GetParam().Szerokosc));
    const VS przed = Baza.StanEdytora();
    Zapisz();
    EXPECT_EQ(Komunikaty, QStringList({"Nieprawidłowo wprowadzone wymiary urządzenia\n\n" +
                                       QString::fromUtf8(GetParam().Powod)}));
    EXPECT_EQ(Baza.StanEdytora(), przed);
    EXPECT_EQ(okno.IdPodkladu, 7);
    EXPECT_TRUE(okno.Zmodyfikowany);
    // corrected and saved: one new picture, nothing left over from the failed attempt
    okno.edMaksX->setText(QStringLiteral("483"));
    Zapisz();
    EXPECT_EQ(Komunikaty.size(), 1);
    EXPECT_EQ(Baza.Liczba("select count(*) from WZOR_URZ_PODKLAD"), 1);
    EXPECT_EQ(Baza.Tekst("select ID_PODKLAD from WIDOK_URZADZENIA where ID = 50"),
              Baza.Tekst("select ID from WZOR_URZ_PODKLAD"));
}

INSTANTIATE_TEST_SUITE_P(
    Wymiary, TZleWymiary,
    ::testing::Values(
        TZlyWymiar{"abc", "szerokość widoku: \"abc\" nie jest poprawną liczbą zmiennoprzecinkową"},
        TZlyWymiar{"482.6", "szerokość widoku: \"482.6\" nie jest poprawną liczbą zmiennoprzecinkową"},
        TZlyWymiar{"11", "szerokość widoku 11 mm: dozwolone od 12 do 1000 mm"},
        TZlyWymiar{"1001", "szerokość widoku 1001 mm: dozwolone od 12 do 1000 mm"}));

TEST_F(TZapis, CleanUpFailureIsSilent) {
    Baza.Urzadzenie(1);
    PodkladZeSkanami();
    Baza.Widok(483, 44, 7);
    TMain& okno = OtworzUrzadzenie();
    okno.Usu1->trigger();
    // the system database cannot be reached
    ASSERT_TRUE(QFile::rename(QString::fromStdString(Baza.Systemowa()),
                              Baza.Folder() + QStringLiteral("/gdzie-indziej.db")));
    Zapisz();
    EXPECT_TRUE(Komunikaty.isEmpty()) << Komunikaty.join("\n");
    EXPECT_TRUE(Bledy.isEmpty()) << Bledy.join("\n");
    EXPECT_FALSE(okno.Zmodyfikowany);
    EXPECT_EQ(Baza.Tekst("select ID_PODKLAD from WIDOK_URZADZENIA where ID = 50"), "NULL");
    // the clean-up stopped before the picture row
    EXPECT_EQ(Baza.Wiersze("select ID from WZOR_URZ_PODKLAD order by ID"), VS({"7", "8"}));
}

struct TZamkniecie {
    bool Zmiana;
    bool Tak;
    int Pytan;
    int Portow; // rows stored afterwards
};

void PrintTo(const TZamkniecie& AZ, std::ostream* AOs) {
    *AOs << (AZ.Zmiana ? "modified" : "unmodified") << (AZ.Tak ? ", Yes" : ", No");
}

class TZamykanie : public TZapis, public ::testing::WithParamInterface<TZamkniecie> {};

TEST_P(TZamykanie, AsksOnlyWithUnsavedChangesAndSavesOnYes) {
    const TZamkniecie& z = GetParam();
    Baza.Urzadzenie(1);
    Baza.Widok(483, 44);
    TMain& okno = OtworzUrzadzenie();
    if (z.Zmiana) {
        WybierzZMenu("1");
        Kliknij(QPoint(30, 30));
    }
    OdpowiedzTak = z.Tak;
    EXPECT_TRUE(okno.close());
    EXPECT_EQ(Pytania.size(), z.Pytan);
    EXPECT_EQ(Baza.Liczba("select count(*) from WIDOK_URZADZENIA_PORT"), z.Portow);
}

TEST_F(TZapis, WhenSavingOnCloseFailsTheWindowStaysOpenWithTheEdits) {
    Baza.Urzadzenie(2);
    Baza.Widok(483, 44);
    TMain& okno = OtworzUrzadzenie();
    WybierzZMenu("1");
    Kliknij(QPoint(30, 30));
    Baza.Wykonaj("create trigger AWARIA before insert on WIDOK_URZADZENIA_PORT begin select raise(abort, "
                 "'awaria'); end");
    OdpowiedzTak = true;
    EXPECT_FALSE(okno.close());
    EXPECT_TRUE(okno.isVisible());
    ZapisNieudany("awaria");
    EXPECT_TRUE(okno.Zmodyfikowany);
    EXPECT_EQ(NaWidoku(), QStringList({"1"}));
    EXPECT_EQ(Baza.Liczba("select count(*) from WIDOK_URZADZENIA_PORT"), 0);
    // the cause gone, the next close saves and closes
    Baza.Wykonaj("drop trigger AWARIA");
    EXPECT_TRUE(okno.close());
    EXPECT_EQ(Baza.Wiersze("select NR, cast(POZYCJA_X as int) from WIDOK_URZADZENIA_PORT"), VS({"1|10"}));
}

INSTANTIATE_TEST_SUITE_P(Zamykanie, TZamykanie,
                         ::testing::Values(TZamkniecie{false, true, 0, 0}, TZamkniecie{true, false, 1, 0},
                                           TZamkniecie{true, true, 1, 1}));

} // namespace
